# `cmake --install` and the Debian package (`cpack -G DEB` in a build folder): the program in
# bin/, the asset pack in share/cradle/assets (found from the program's own path), a menu
# entry and its icon.
install(TARGETS cradle RUNTIME DESTINATION bin)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION share/cradle/assets)
# The menu entry gets its Name[xx], GenericName[xx], Comment[xx] and Keywords[xx] from the
# game's catalogues (tools/asset_gen/po/, listed in LINGUAS), by gettext's msgfmt; without
# gettext it stays English.
set(desktop_entry "${PROJECT_SOURCE_DIR}/host/desktop/share/cradle.desktop")
find_program(MSGFMT msgfmt)
if(MSGFMT)
  set(po_dir "${PROJECT_SOURCE_DIR}/tools/asset_gen/po")
  file(GLOB catalogues CONFIGURE_DEPENDS "${po_dir}/*.po")
  set(translated "${PROJECT_BINARY_DIR}/share/cradle.desktop")
  add_custom_command(OUTPUT "${translated}"
                     COMMAND ${MSGFMT} --desktop "--template=${desktop_entry}" -d "${po_dir}"
                             -o "${translated}"
                     DEPENDS "${desktop_entry}" ${catalogues} "${po_dir}/LINGUAS")
  add_custom_target(cradle_desktop_entry ALL DEPENDS "${translated}")
  set(desktop_entry "${translated}")
endif()
install(FILES "${desktop_entry}" DESTINATION share/applications)
install(FILES "${PROJECT_SOURCE_DIR}/assets/levelscreen_level_1.png" DESTINATION share/pixmaps
        RENAME cradle.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cradle)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Care game for young children")
set(CPACK_PACKAGE_DESCRIPTION "A portrait, touch-driven care game: the child drags a hair band, \
a spoon, a cloth, a bottle and more onto the baby and ticks each task off a checklist.")
set(CPACK_PACKAGE_CONTACT "Cradle developers <cradle@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dependencies on the SDL2 libraries from the binary
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)  # the debug overlay's font
set(CPACK_STRIP_FILES ON)
include(CPack)
