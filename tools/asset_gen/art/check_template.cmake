# Fails unless the committed translators' template (POT) lists exactly the manifest's words.
# Usage: cmake -DGEN=gen_art -DMANIFEST=manifest.json -DPOT=cradle.pot -DOUT=file -P ...
execute_process(COMMAND "${GEN}" --manifest "${MANIFEST}" --pot "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gen_art --pot failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}" "${POT}" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "${POT} is out of date: run tools/generate-assets.sh, then msgmerge "
                      "--update each catalogue with it")
endif()
