# Runs at install time, after the program, its help text and its icons: CMAKE_INSTALL_PREFIX is
# then the prefix actually installed into, whatever the build was configured with.
# Expects ORVELLE_DESKTOP_TEMPLATE, ORVELLE_UNINSTALL_SCRIPT and ORVELLE_AUTOSTART.

set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

function(write_installed path contents)
  get_filename_component(folder "${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(WRITE "${path}" "${contents}")
  message(STATUS "Installing: ${path}")
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} "${path}" PARENT_SCOPE)
endfunction()

# bin/ only links to the program, which must run from its own folder: the settings file is
# written beside the real executable.
set(link "${root}/bin/orvelle")
file(MAKE_DIRECTORY "${root}/bin")
file(CREATE_LINK ../lib/orvelle/orvelle "${link}" SYMBOLIC)
message(STATUS "Installing: ${link}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")

# The desktop entry names the installed files themselves, so it works from any prefix, on the
# search paths of the icon theme or not. Exec= quotes and escapes a path as the entry format
# asks, and doubles a per cent sign, which would start a field code.
set(ORVELLE_EXEC "${CMAKE_INSTALL_PREFIX}/bin/orvelle")
string(REPLACE "%" "%%" ORVELLE_EXEC "${ORVELLE_EXEC}")
if(ORVELLE_EXEC MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" ORVELLE_EXEC "${ORVELLE_EXEC}")
  set(ORVELLE_EXEC "\"${ORVELLE_EXEC}\"")
  string(REPLACE "\\" "\\\\" ORVELLE_EXEC "${ORVELLE_EXEC}")
endif()
set(ORVELLE_ICON "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/scalable/apps/orvelle.svg")
file(READ "${ORVELLE_DESKTOP_TEMPLATE}" entry)
string(CONFIGURE "${entry}" entry @ONLY)
write_installed("${root}/share/applications/orvelle.desktop" "${entry}")

if(ORVELLE_AUTOSTART)
  if("$ENV{XDG_CONFIG_HOME}" STREQUAL "")
    set(autostart "$ENV{HOME}/.config/autostart")
  else()
    set(autostart "$ENV{XDG_CONFIG_HOME}/autostart")
  endif()
  write_installed("${autostart}/orvelle.desktop" "${entry}")
endif()

# The uninstaller and the list of everything this install wrote, itself included, as the paths
# the installed files will have once DESTDIR is gone.
file(READ "${ORVELLE_UNINSTALL_SCRIPT}" uninstaller)
write_installed("${root}/lib/orvelle/uninstall" "${uninstaller}")
file(CHMOD "${root}/lib/orvelle/uninstall" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(list_file "${root}/lib/orvelle/installed-files")
set(written "")
foreach(path IN LISTS CMAKE_INSTALL_MANIFEST_FILES list_file)
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    string(REPLACE "$ENV{DESTDIR}" "" path "${path}")
  endif()
  string(APPEND written "${path}\n")
endforeach()
write_installed("${list_file}" "${written}")
