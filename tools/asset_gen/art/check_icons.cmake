# Regenerates the icons into OUT and fails unless every image is byte-identical
# to the committed one in ASSETS and ASSETS holds no .png or .svg that the generator does not
# make.
# Usage: cmake -DGEN=gen_art -DMANIFEST=manifest.json -DASSETS=assets -DOUT=dir -P ...
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${GEN}" --manifest "${MANIFEST}" "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GEN} failed (${rc})")
endif()
file(GLOB made RELATIVE "${OUT}" "${OUT}/*.png" "${OUT}/*.svg")
file(GLOB committed RELATIVE "${ASSETS}" "${ASSETS}/*.png" "${ASSETS}/*.svg")
set(stale ${committed})
list(REMOVE_ITEM stale ${made})
set(differs "")
foreach(name IN LISTS made)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${name}" "${ASSETS}/${name}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differs "${name}")
  endif()
endforeach()
if(differs OR stale)
  message(FATAL_ERROR "committed pack is out of date; run tools/generate-assets.sh\n"
                      "  differ or missing: ${differs}\n  not generated: ${stale}")
endif()
list(LENGTH made n)
message(STATUS "${n} images match the committed pack")
