# What `cmake --install` puts where, and the packages CPack makes from it:
#   Linux:   the program, its desktop entry, its icons and its AppStream metainfo in their
#            FHS places under the prefix; `cpack` makes vantrel_<version>_amd64.deb.
#   Windows: the deployed folder (Vantrel.exe, the Qt and runtime DLLs, the plugins) at the
#            top of the prefix; `cpack` makes a zip of it and a per-user NSIS installer.
# Included by the top-level CMakeLists.txt once the application is built.

# The program's own reverse-DNS identifier, read where the program has it: it names the
# single-instance mutex (which the installer asks whether Vantrel runs) and the AppStream
# component.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/platform/single_instance.h app_id_line REGEX "kAppId = \"[^\"]+\"")
string(REGEX REPLACE ".*kAppId = \"([^\"]+)\".*" "\\1" VANTREL_APP_ID "${app_id_line}")
if(NOT VANTREL_APP_ID MATCHES "^[a-z]+\\.[a-z]+\\.[A-Za-z]+$")
  message(FATAL_ERROR "The application identifier was not found in src/platform/single_instance.h")
endif()

set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR Vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL https://vantrel.net)
set(CPACK_PACKAGE_CONTACT "Vantrel maintainers <maintainers@vantrel.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Focus and break timer in the system tray")
set(CPACK_PACKAGE_DESCRIPTION
  "Vantrel times your day as alternating Focus and Break segments, keeps today's totals
across restarts and reminds you to stand up when a Focus segment reaches its target,
as a system notification or a full-screen prompt. Its tray icon is a progress ring;
a locked screen starts a Break by itself. In English and Simplified Chinese.")
set(CPACK_STRIP_FILES ON)
# Settings that differ between the generators of one build (the file names).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_generator_options.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_PACKAGE_FILE_NAME Vantrel-${PROJECT_VERSION}-win64)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Vantrel)
  # The installer script is ours (resources/windows/NSIS.template.in): per user, no elevation.
  list(PREPEND CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/resources/windows)
  set(CPACK_VANTREL_APP_ID ${VANTREL_APP_ID})
  set(CPACK_VANTREL_ICON ${PROJECT_SOURCE_DIR}/resources/icons/vantrel.ico)
else()
  include(GNUInstallDirs)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/vantrel.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/${VANTREL_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/${size}x${size}/apps/vantrel.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/vantrel.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The shared libraries' packages are computed by dpkg-shlibdeps. The plugins Qt loads
  # come with them: the X11 platform plugin with libqt6gui6, the SVG icon engine with
  # libqt6svg6.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Qt's own dialog texts in Chinese.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()

include(CPack)
