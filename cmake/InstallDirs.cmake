# Where `cmake --install` puts things, by GNUInstallDirs (CMAKE_INSTALL_DATADIR, _MANDIR, ...)
# and CRADLE_INSTALL_GAMESDIR for the program (games/, as Debian places games). The program
# finds an installed pack by the path from its own folder to the data folder, worked out here
# as a relative path (e.g. "../share/cradle/assets"): nothing of the building machine.
include(GNUInstallDirs)
set(CRADLE_INSTALL_GAMESDIR games CACHE PATH "Where the program is installed (relative to the prefix)")
set(CRADLE_INSTALL_ASSETSDIR "${CMAKE_INSTALL_DATADIR}/cradle/assets")
foreach(dir GAMESDIR ASSETSDIR)
  if(IS_ABSOLUTE "${CRADLE_INSTALL_${dir}}")
    set(full_${dir} "${CRADLE_INSTALL_${dir}}")
  else()
    set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${CRADLE_INSTALL_${dir}}")
  endif()
endforeach()
file(RELATIVE_PATH CRADLE_INSTALLED_ASSETS_FROM_PROGRAM "${full_GAMESDIR}" "${full_ASSETSDIR}")
