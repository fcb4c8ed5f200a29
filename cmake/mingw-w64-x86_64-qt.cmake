# Cross build of the Windows program against the prebuilt MinGW Qt package. As the plain
# MinGW toolchain, except that the C++ runtime is the shared one the Qt DLLs already load
# (one libstdc++ in the process, not two), and that the Qt prefix is searched.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

set(CMAKE_EXE_LINKER_FLAGS_INIT "")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "")

# VANTREL_QT_MINGW: the unpacked package (the directory holding bin/, lib/, plugins/).
if(VANTREL_QT_MINGW)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VANTREL_QT_MINGW})
  list(APPEND CMAKE_PREFIX_PATH ${VANTREL_QT_MINGW})
endif()
