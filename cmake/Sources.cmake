# Source lists by folder convention for the engine and the game: a module's code lies in its
# folder, its backends in named subfolders (sdl/, desktop/), so adding a file there needs no
# CMake edit. The hosts (host/) list their files by hand.
function(cradle_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
