# The packages people install, made by scripts/package from Release builds: on Linux the Debian
# package (cpack -G DEB), on Windows the zip and the installer (the windows_packages target).

set(ORVELLE_MAINTAINER "the Orvelle authors <orvelle@example.org>"
    CACHE STRING "Who answers for the packages: \"name <address>\"")
set(ORVELLE_PUBLISHER "the Orvelle authors")
set(ORVELLE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(ORVELLE_PACKAGING_BUILD_DIR ${PROJECT_BINARY_DIR}/packaging)

# Compressed as Debian asks, best and without a time stamp, so that one input gives one output.
function(orvelle_gzip input output)
  execute_process(COMMAND gzip -9nc INPUT_FILE ${input} OUTPUT_FILE ${output}
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(TARGET orvelle AND NOT WIN32)
  set(staged ${ORVELLE_PACKAGING_BUILD_DIR}/debian)
  set(ORVELLE_DEBIAN_VERSION ${PROJECT_VERSION}-1)

  # The package's own desktop entry names the program and its icon as the system's search paths
  # find them; a source install names its files under its prefix instead.
  set(ORVELLE_EXEC orvelle)
  set(ORVELLE_ICON orvelle)
  configure_file(${PROJECT_SOURCE_DIR}/src/app/orvelle.desktop.in ${staged}/orvelle.desktop @ONLY)
  file(CREATE_LINK ../lib/orvelle/orvelle ${staged}/orvelle SYMBOLIC)
  configure_file(${ORVELLE_PACKAGING_DIR}/org.orvelle.Orvelle.metainfo.xml
                 ${staged}/org.orvelle.Orvelle.metainfo.xml @ONLY)
  configure_file(${ORVELLE_PACKAGING_DIR}/orvelle.1 ${staged}/orvelle.1 @ONLY)
  orvelle_gzip(${staged}/orvelle.1 ${staged}/orvelle.1.gz)
  configure_file(${ORVELLE_PACKAGING_DIR}/debian/changelog ${staged}/changelog.Debian @ONLY)
  orvelle_gzip(${staged}/changelog.Debian ${staged}/changelog.Debian.gz)
  # The program carries FLTK, linked in statically (src/vcl/fltk): its copyright goes along.
  execute_process(COMMAND ${FLTK_CONFIG} --version OUTPUT_VARIABLE fltk_version
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(ORVELLE_FLTK_VERSION "FLTK ${fltk_version}")
  configure_file(${ORVELLE_PACKAGING_DIR}/debian/copyright ${staged}/copyright @ONLY)

  # Only in the package: a plain `cmake --install` leaves these out.
  macro(orvelle_package_files destination)
    install(FILES ${ARGN} DESTINATION ${destination} COMPONENT debian EXCLUDE_FROM_ALL)
  endmacro()
  orvelle_package_files(bin ${staged}/orvelle)
  orvelle_package_files(share/applications ${staged}/orvelle.desktop)
  orvelle_package_files(share/metainfo ${staged}/org.orvelle.Orvelle.metainfo.xml)
  orvelle_package_files(share/man/man1 ${staged}/orvelle.1.gz)
  orvelle_package_files(share/doc/orvelle ${staged}/copyright ${staged}/changelog.Debian.gz)
  orvelle_package_files(share/lintian/overrides ${ORVELLE_PACKAGING_DIR}/debian/lintian-overrides
                        RENAME orvelle)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME orvelle)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_CONTACT "${ORVELLE_MAINTAINER}")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/cpack)
  set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
      GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENTS_ALL program debian)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_PACKAGE_SECTION x11)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The time box is drawn in DejaVu Sans Condensed Bold, or DejaVu Sans Mono where it is missing.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-extra)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analogue clock that floats over the desktop")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Orvelle shows an analogue clock without a window around it: only the hour
marks, the hands and the hub are there, and everything between them is
see-through, so a click there goes to the window beneath. The clock stays
above other windows and takes no room in the task bar.
.
Drag it with the left mouse button; the right button opens its menu, with
five sizes, the colours of the clock and of the time, a box with the digital
time and the second hand. Each user's settings are saved at once and kept
for the next start.
.
Where the Wayland compositor offers layer-shell (sway and the other wlroots
compositors, KDE Plasma) the clock runs as a native Wayland program, at the
place it was left; elsewhere it runs on X11, through XWayland on Wayland.")
  include(CPack)
endif()

if(TARGET orvelle AND WIN32)
  set(ORVELLE_DIST_DIR ${PROJECT_SOURCE_DIR}/dist CACHE PATH
      "Where the windows_packages target writes the zip and the installer")
  find_program(ORVELLE_MAKENSIS makensis)
  set(staged ${ORVELLE_PACKAGING_BUILD_DIR}/windows)

  # Text files as Windows editors expect them, with CR LF line ends.
  configure_file(${ORVELLE_PACKAGING_DIR}/windows/README.txt.in ${staged}/README.txt @ONLY
                 NEWLINE_STYLE CRLF)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  file(READ ${ORVELLE_PACKAGING_DIR}/windows/third-party.txt third_party)
  file(CONFIGURE OUTPUT ${staged}/LICENSE.txt CONTENT "${license}${third_party}" @ONLY
       NEWLINE_STYLE CRLF)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
               ${ORVELLE_PACKAGING_DIR}/windows/third-party.txt)

  set(zip ${ORVELLE_DIST_DIR}/orvelle-${PROJECT_VERSION}-windows.zip)
  set(setup ${ORVELLE_DIST_DIR}/orvelle-${PROJECT_VERSION}-setup.exe)
  set(nsis_script ${ORVELLE_PACKAGING_DIR}/windows/orvelle.nsi)
  set(shipped orvelle.exe Ov.hlp README.txt LICENSE.txt)
  add_custom_command(
      OUTPUT ${zip}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:orvelle> $<TARGET_FILE_DIR:orvelle>/Ov.hlp
              ${staged}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVELLE_DIST_DIR}
      COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
      COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${shipped}
      WORKING_DIRECTORY ${staged}
      DEPENDS orvelle ${staged}/README.txt ${staged}/LICENSE.txt
      COMMENT "The Windows zip: ${zip}"
      VERBATIM)
  add_custom_command(
      OUTPUT ${setup}
      COMMAND ${ORVELLE_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION}
              -DVERSION4=${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0 -DSTAGE=${staged}
              -DICON=${PROJECT_SOURCE_DIR}/icons/orvelle.ico -DOUTFILE=${setup} ${nsis_script}
      DEPENDS ${zip} ${nsis_script} ${PROJECT_SOURCE_DIR}/icons/orvelle.ico
      COMMENT "The Windows installer: ${setup}"
      VERBATIM)
  add_custom_target(windows_packages DEPENDS ${zip} ${setup})
endif()
