# The pictures and sounds split by scene, so that a first visit shows the title as soon as the
# title's own files are in. cradle.data, with cradle.js and the wasm, holds what the title
# draws and plays; every other scene's files are a package of their own, scene-<name>.data
# with its loader scene-<name>.js, that the page fetches in the background after the title
# shows, in the order the game asks for them (game/shared/scene_files.cpp):
#   select   the level select
#   levels   what every level shares: its frame, the popup, the tools and sounds of several
#   level<N> level N's own pictures (the files named L<N>_)
#   music    the background music, last: a level plays without it
# A file belongs to the first group above whose patterns it matches; "levels" takes the rest.
set(assets "${PROJECT_SOURCE_DIR}/assets")
set(title_patterns mainscreen_* lock_* BG_bubbles.plist BG_Shower.plist Button.mp3)
set(select_patterns levelscreen_* Back_Stars.plist Tap_Sound.mp3)
set(music_patterns BG.mp3)

function(scene_files out)
  set(found)
  foreach(pattern ${ARGN})
    file(GLOB matched LIST_DIRECTORIES false CONFIGURE_DEPENDS "${assets}/${pattern}")
    list(APPEND found ${matched})
  endforeach()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

file(GLOB every LIST_DIRECTORIES false CONFIGURE_DEPENDS "${assets}/*")
scene_files(title_files ${title_patterns})
scene_files(select_files ${select_patterns})
scene_files(music_files ${music_patterns})
set(scene_names select)
set(rest ${every})
list(REMOVE_ITEM rest ${title_files} ${select_files} ${music_files})
# One package for each level folder (game/levels/levelN), in play order.
file(GLOB level_folders LIST_DIRECTORIES true CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/game/levels/level*")
set(level_scenes)
foreach(folder ${level_folders})
  get_filename_component(level "${folder}" NAME)
  string(REPLACE "level" "" level "${level}")
  list(APPEND level_numbers ${level})
endforeach()
list(SORT level_numbers COMPARE NATURAL)
foreach(level ${level_numbers})
  scene_files(level${level}_files "L${level}_*")
  list(REMOVE_ITEM rest ${level${level}_files})
  list(APPEND level_scenes level${level})
endforeach()
set(levels_files ${rest})
list(APPEND scene_names levels ${level_scenes} music)

# The title's files (and the particles' textures, which the title's showers use) go into
# cradle.data through the link; `scene_link_options` holds the options.
set(scene_link_options "SHELL:--preload-file ${assets}/particles@/assets/particles")
foreach(file ${title_files})
  get_filename_component(name "${file}" NAME)
  list(APPEND scene_link_options "SHELL:--preload-file ${file}@/assets/${name}")
endforeach()

# Each other scene's package beside the program; `scene_packages` lists their data files.
set(scene_packages)
foreach(scene ${scene_names})
  set(args)
  foreach(file ${${scene}_files})
    get_filename_component(name "${file}" NAME)
    list(APPEND args "${file}@/assets/${name}")
  endforeach()
  add_custom_command(OUTPUT "${site}/scene-${scene}.data" "${site}/scene-${scene}.js"
                     COMMAND ${PYTHON3} "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py"
                             "scene-${scene}.data" --preload ${args} "--js-output=scene-${scene}.js"
                     WORKING_DIRECTORY "${site}" DEPENDS ${${scene}_files} VERBATIM)
  list(APPEND scene_packages "${site}/scene-${scene}.data")
endforeach()
