# The engine and game tests compiled to WebAssembly and run under node (ctest --preset web):
# GoogleTest from Debian's own sources in /usr/src/googletest, and test programs that see the
# real file system and environment, as their desktop builds do.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in /usr/src/googletest: install googletest")
endif()
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
# It names its targets GTest::gtest, GTest::gmock and GTest::gtest_main, as find_package does.

# Synchronous compilation: this emscripten would fetch() the .wasm, which node cannot do for
# a file path.
function(cradle_node_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                      -sEXIT_RUNTIME=1
                      -sWASM_ASYNC_COMPILATION=0 "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/tests/support/node_env.js")
endfunction()
