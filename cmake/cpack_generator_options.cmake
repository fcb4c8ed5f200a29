# Read by cpack once per generator (CPACK_PROJECT_CONFIG_FILE): the installer is named
# apart from the zip, whose top folder keeps the plain name.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "Vantrel-${CPACK_PACKAGE_VERSION}-win64-setup")
endif()
