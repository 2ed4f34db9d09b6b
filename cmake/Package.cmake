# `cmake --install`: the program in CRADLE_INSTALL_GAMESDIR (games/), the asset pack in
# share/cradle/assets (found from the program's own path), the menu entry, the
# software-centre listing and the icons under the application's id (CRADLE_APP_ID, set in the
# top CMakeLists.txt), the manual page and the licence, each under its GNUInstallDirs folder.
# The Debian package is made from these by packaging/debian (tools/debian-package.sh).
set(share "${PROJECT_SOURCE_DIR}/host/desktop/share")
install(TARGETS cradle RUNTIME DESTINATION "${CRADLE_INSTALL_GAMESDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${CRADLE_INSTALL_ASSETSDIR}")
# The menu entry gets its Name[xx], GenericName[xx], Comment[xx] and Keywords[xx], and the
# listing its translated name, summary and description (xml:lang), from the game's catalogues
# (tools/asset_gen/po/, listed in LINGUAS), by gettext's msgfmt; without gettext both stay
# English. The listing's words are those that gettext's own rules and AppStream's (which also
# offer the keywords and the release notes) both translate, so the file is the same whichever
# rules the machine has; its <languages> are English and LINGUAS. CRADLE_SHARE_DIR holds both
# as installed.
set(CRADLE_SHARE_DIR "${PROJECT_BINARY_DIR}/share")
set(po_dir "${PROJECT_SOURCE_DIR}/tools/asset_gen/po")
file(STRINGS "${po_dir}/LINGUAS" linguas REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${po_dir}/LINGUAS")
set(CRADLE_LISTING_LANGUAGES "    <lang>en</lang>\n")
foreach(lang IN LISTS linguas)
  string(APPEND CRADLE_LISTING_LANGUAGES "    <lang>${lang}</lang>\n")
endforeach()
set(listing_template "${PROJECT_BINARY_DIR}/listing/${CRADLE_APP_ID}.metainfo.xml")
configure_file("${share}/${CRADLE_APP_ID}.metainfo.xml" "${listing_template}" @ONLY)
set(desktop_entry "${CRADLE_SHARE_DIR}/${CRADLE_APP_ID}.desktop")
set(listing "${CRADLE_SHARE_DIR}/${CRADLE_APP_ID}.metainfo.xml")
find_program(MSGFMT msgfmt)
if(MSGFMT)
  file(GLOB catalogues CONFIGURE_DEPENDS "${po_dir}/*.po")
  file(MAKE_DIRECTORY "${CRADLE_SHARE_DIR}")  # msgfmt makes no folders (Ninja does, Make not)
  set(aliases "${PROJECT_SOURCE_DIR}/cmake/LanguageAliases.cmake")
  add_custom_command(OUTPUT "${desktop_entry}"
                     COMMAND ${MSGFMT} --desktop "--template=${share}/${CRADLE_APP_ID}.desktop"
                             -d "${po_dir}" -o "${desktop_entry}"
                     COMMAND ${CMAKE_COMMAND} "-DFILE=${desktop_entry}" -DKIND=desktop -P ${aliases}
                     DEPENDS "${share}/${CRADLE_APP_ID}.desktop" ${catalogues} "${po_dir}/LINGUAS"
                             ${aliases})
  add_custom_command(OUTPUT "${listing}"
                     COMMAND ${MSGFMT} --xml "--template=${listing_template}" -d "${po_dir}"
                             -o "${listing}"
                     COMMAND ${CMAKE_COMMAND} "-DFILE=${listing}" -DKIND=xml -P ${aliases}
                     DEPENDS "${listing_template}" ${catalogues} "${po_dir}/LINGUAS" ${aliases})
  add_custom_target(cradle_desktop_entry ALL DEPENDS "${desktop_entry}" "${listing}")
else()
  configure_file("${share}/${CRADLE_APP_ID}.desktop" "${desktop_entry}" COPYONLY)
  configure_file("${listing_template}" "${listing}" COPYONLY)
endif()
install(FILES "${desktop_entry}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${listing}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES "${PROJECT_SOURCE_DIR}/host/icons/icon-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME ${CRADLE_APP_ID}.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/host/icons/icon.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME ${CRADLE_APP_ID}.svg)
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/cradle")

# The manual page is the program's own --help and --version, in section 6 (games), compressed
# the way Debian's tools do (no name or time in the header).
find_program(HELP2MAN help2man)
if(HELP2MAN)
  find_program(GZIP gzip REQUIRED)
  set(man "${PROJECT_BINARY_DIR}/man")
  file(MAKE_DIRECTORY "${man}")
  add_custom_command(
    OUTPUT "${man}/cradle.6.gz" DEPENDS cradle
    COMMAND ${HELP2MAN} --section=6 --no-info --no-discard-stderr
            "--name=care game for young children" "--output=${man}/cradle.6" $<TARGET_FILE:cradle>
    COMMAND ${GZIP} -9nf "${man}/cradle.6")
  add_custom_target(cradle_manual_page ALL DEPENDS "${man}/cradle.6.gz")
  install(FILES "${man}/cradle.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
else()
  message(STATUS "help2man missing: no manual page is installed")
endif()
