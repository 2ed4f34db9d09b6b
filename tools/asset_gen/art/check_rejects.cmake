# Copies the committed pack into OUT with pictures swapped for deliberately bad ones and
# checks that art_rules_check fails on it, naming the rule it breaks.
# Usage: cmake -DCHECK=art_rules_check -DASSETS=assets -DOUT=dir -DNAMES=a.png,b.png
#              -DBADS=testdata/bad_a.png,testdata/bad_b.png -DEXPECT=regex -P check_rejects.cmake
string(REPLACE "," ";" names "${NAMES}")
string(REPLACE "," ";" bads "${BADS}")
file(REMOVE_RECURSE "${OUT}")
file(COPY "${ASSETS}/" DESTINATION "${OUT}")
foreach(name bad IN ZIP_LISTS names bads)
  file(COPY_FILE "${bad}" "${OUT}/${name}")
endforeach()
set(NAME "${NAMES}")
execute_process(COMMAND "${CHECK}" "${OUT}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
file(REMOVE_RECURSE "${OUT}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the rules passed a pack with a bad ${NAME}:\n${out}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "the rules failed, but not for \"${EXPECT}\":\n${out}")
endif()
message(STATUS "rejected ${NAME} as expected")
