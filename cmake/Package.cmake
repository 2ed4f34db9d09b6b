# `cmake --install` and the Debian package (`cpack` in a build folder): the program in games/,
# the asset pack in share/cradle/assets (found from the program's own path), the menu entry,
# the software-centre listing and the icons under the application's id, the manual page, the
# copyright file and the changelog.
set(share "${PROJECT_SOURCE_DIR}/host/desktop/share")
install(TARGETS cradle RUNTIME DESTINATION games)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION share/cradle/assets)
# The menu entry gets its Name[xx], GenericName[xx], Comment[xx] and Keywords[xx], and the
# listing its translated name, summary, description and screenshot caption (xml:lang), from the
# game's catalogues (tools/asset_gen/po/, listed in LINGUAS), by gettext's msgfmt; without
# gettext both stay English. The listing's words are those that gettext's own rules and
# AppStream's (which also offer the keywords and the release notes) both translate, so the
# file is the same whichever rules the machine has. CRADLE_SHARE_DIR holds both as installed.
set(desktop_entry "${share}/${CRADLE_APP_ID}.desktop")
set(listing "${share}/${CRADLE_APP_ID}.metainfo.xml")
set(CRADLE_SHARE_DIR "${share}")
find_program(MSGFMT msgfmt)
if(MSGFMT)
  set(po_dir "${PROJECT_SOURCE_DIR}/tools/asset_gen/po")
  file(GLOB catalogues CONFIGURE_DEPENDS "${po_dir}/*.po")
  set(CRADLE_SHARE_DIR "${PROJECT_BINARY_DIR}/share")
  set(translated)
  foreach(kind desktop xml)
    set(template "${desktop_entry}")
    if(kind STREQUAL xml)
      set(template "${listing}")
    endif()
    get_filename_component(name "${template}" NAME)
    add_custom_command(OUTPUT "${CRADLE_SHARE_DIR}/${name}"
                       COMMAND ${MSGFMT} --${kind} "--template=${template}" -d "${po_dir}"
                               -o "${CRADLE_SHARE_DIR}/${name}"
                       COMMAND ${CMAKE_COMMAND} "-DFILE=${CRADLE_SHARE_DIR}/${name}" -DKIND=${kind}
                               -P "${PROJECT_SOURCE_DIR}/cmake/LanguageAliases.cmake"
                       DEPENDS "${template}" ${catalogues} "${po_dir}/LINGUAS"
                               "${PROJECT_SOURCE_DIR}/cmake/LanguageAliases.cmake")
    list(APPEND translated "${CRADLE_SHARE_DIR}/${name}")
  endforeach()
  add_custom_target(cradle_desktop_entry ALL DEPENDS ${translated})
  set(desktop_entry "${CRADLE_SHARE_DIR}/${CRADLE_APP_ID}.desktop")
  set(listing "${CRADLE_SHARE_DIR}/${CRADLE_APP_ID}.metainfo.xml")
endif()
install(FILES "${desktop_entry}" DESTINATION share/applications)
install(FILES "${listing}" DESTINATION share/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES "${PROJECT_SOURCE_DIR}/host/icons/icon-${size}.png"
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${CRADLE_APP_ID}.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/host/icons/icon.svg" DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${CRADLE_APP_ID}.svg)

# Who the package names as its maintainer: -DCRADLE_MAINTAINER="Name <mail>", else Debian's
# DEBFULLNAME and DEBEMAIL, else the project's own address.
if(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(maintainer "The Cradle developers <cradle@example.org>")
endif()
set(CRADLE_MAINTAINER "${maintainer}" CACHE STRING "Maintainer of the Debian package")

# Documentation files, compressed the way Debian's tools do (no name or time in the header).
set(doc "${CMAKE_BINARY_DIR}/package-doc")
configure_file("${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in" "${doc}/changelog" @ONLY)
find_program(GZIP gzip REQUIRED)
find_program(HELP2MAN help2man)
set(docs "${doc}/changelog.gz")
add_custom_command(OUTPUT "${doc}/changelog.gz" DEPENDS "${doc}/changelog"
                   COMMAND ${GZIP} -9nf -k "${doc}/changelog")
if(HELP2MAN)
  # The manual page is the program's own --help and --version, in section 6 (games).
  add_custom_command(
    OUTPUT "${doc}/cradle.6.gz" DEPENDS cradle
    COMMAND ${HELP2MAN} --section=6 --no-info --no-discard-stderr
            "--name=care game for young children" "--output=${doc}/cradle.6" $<TARGET_FILE:cradle>
    COMMAND ${GZIP} -9nf "${doc}/cradle.6")
  list(APPEND docs "${doc}/cradle.6.gz")
  install(FILES "${doc}/cradle.6.gz" DESTINATION share/man/man6)
else()
  message(STATUS "help2man missing: no manual page in the package")
endif()
add_custom_target(cradle_docs ALL DEPENDS ${docs})
install(FILES "${doc}/changelog.gz" "${PROJECT_SOURCE_DIR}/packaging/debian/copyright"
        DESTINATION share/doc/cradle)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides" DESTINATION share/lintian/overrides
        RENAME cradle)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cradle)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "care game for young children")
# CPack puts the summary on the first line itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A portrait, touch-driven game in which a young child looks after a baby:
the child drags a hair band, a spoon, a cloth, a bottle and more onto the
baby, hears a chime, sees a burst of stars and ticks each task off a
checklist, through six levels.")
set(CPACK_PACKAGE_CONTACT "${CRADLE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dependencies on the SDL2 libraries from the binary
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)  # the debug overlay's font
set(CPACK_STRIP_FILES ON)
include(CPack)
