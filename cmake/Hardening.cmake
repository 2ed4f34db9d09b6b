# Optimised desktop builds (the package among them) take Debian's hardening flags from
# dpkg-buildflags: fortified C library calls, stack protection, read-only relocations bound
# at start. Its -ffile-prefix-map keeps the source folder's path out of the binary. A builder
# who gives their own CXXFLAGS or LDFLAGS (as dpkg-buildpackage does) gets exactly those.
if(NOT "${CMAKE_CXX_FLAGS}${CMAKE_EXE_LINKER_FLAGS}" STREQUAL "")
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags missing: built without Debian's hardening flags")
  return()
endif()
function(cradle_buildflags kind out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS} --get ${kind}
                  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE flags
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()
cradle_buildflags(CPPFLAGS cppflags)
cradle_buildflags(CXXFLAGS cxxflags)
cradle_buildflags(LDFLAGS ldflags)
# Debian's CFLAGS are its CXXFLAGS; the C files compile with them too.
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
