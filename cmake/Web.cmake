# The WebAssembly build's dependencies: SDL2, SDL2_image, SDL2_mixer, zlib and pugixml built
# by tools/web/build-libs.sh into CRADLE_WEB_PREFIX (emscripten's ports would download),
# the header-only JSON library and the JNI headers from the machine's Debian packages.
set(CRADLE_WEB_PREFIX "$ENV{CRADLE_WEB_PREFIX}" CACHE PATH "Prefix of the WebAssembly libraries")
if(NOT EXISTS "${CRADLE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries in '${CRADLE_WEB_PREFIX}': "
                      "run tools/web.sh, or tools/web/build-libs.sh and set CRADLE_WEB_PREFIX")
endif()
# Line tables, for the source map of cradle.wasm (host/web/CMakeLists.txt): the code is the
# same with them, and the links strip them.
add_compile_options(-gline-tables-only)

# First, before the sysroot and its SDL2 package for emscripten's (downloading) port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${CRADLE_WEB_PREFIX}")

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes and writes PNG with its built-in code here, but its package file asks
# for libpng all the same.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(ZLIB REQUIRED)

# The names the desktop build gets from pkg-config.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_image::SDL2_image-static
                      SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)
set(SDL2TTF_FOUND FALSE)

# Header-only packages, linked into the build tree so that /usr/include (the desktop's C
# library) stays off the include path.
set(web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
file(CREATE_LINK /usr/include/nlohmann "${web_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${web_include}")
file(GLOB jni_header /usr/lib/jvm/default-java/include/jni.h /usr/lib/jvm/*/include/jni.h)
if(NOT jni_header)
  message(FATAL_ERROR "No jni.h: install default-jdk-headless")
endif()
list(GET jni_header 0 jni_header)
get_filename_component(jni_dir "${jni_header}" DIRECTORY)
set(JNI_INCLUDE_DIRS "${jni_dir}" "${jni_dir}/linux")
