# Regenerates the pack into OUT and fails unless every image, in every language's folder
# too, is byte-identical to the committed one in ASSETS, ASSETS holds no .png that the
# generator does not make, and the web page's words in SITE/i18n are the ones it writes.
# Usage: cmake -DGEN=gen_art -DMANIFEST=manifest.json -DASSETS=assets -DSITE=host/web/site
#              -DOUT=dir -P ...
file(REMOVE_RECURSE "${OUT}")
file(COPY "${SITE}/manifest.webmanifest" DESTINATION "${OUT}/site")
execute_process(COMMAND "${GEN}" --manifest "${MANIFEST}" --site "${OUT}/site" "${OUT}/pack"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GEN} failed (${rc})")
endif()
set(differs "")
set(stale "")
macro(compare glob made_dir committed_dir pattern)
  file(${glob} made RELATIVE "${made_dir}" "${made_dir}/${pattern}")
  file(${glob} committed RELATIVE "${committed_dir}" "${committed_dir}/${pattern}")
  set(extra ${committed})
  list(REMOVE_ITEM extra ${made})
  list(APPEND stale ${extra})
  foreach(name IN LISTS made)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${made_dir}/${name}"
                            "${committed_dir}/${name}" RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      list(APPEND differs "${name}")
    endif()
  endforeach()
endmacro()
compare(GLOB "${OUT}/pack" "${ASSETS}" "*.png")
list(LENGTH made n)
compare(GLOB_RECURSE "${OUT}/pack/i18n" "${ASSETS}/i18n" "*.png")
compare(GLOB "${OUT}/site/i18n" "${SITE}/i18n" "*")
compare(GLOB "${OUT}/pack/i18n" "${ASSETS}/i18n" "*.json")
if(differs OR stale)
  message(FATAL_ERROR "committed pack is out of date; run tools/generate-assets.sh\n"
                      "  differ or missing: ${differs}\n  not generated: ${stale}")
endif()
message(STATUS "${n} images and the web page's words match the committed pack")
