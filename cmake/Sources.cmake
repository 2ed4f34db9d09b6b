# Source lists by folder convention: a module's code lies in its folder, its backends in
# named subfolders (sdl/, null/, desktop/), so adding a file needs no CMake edit.
function(cradle_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
