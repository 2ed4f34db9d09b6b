# Copies the committed pack into OUT with one picture swapped for a deliberately bad one and
# checks that art_rules_check fails on it, naming the rule it breaks.
# Usage: cmake -DCHECK=art_rules_check -DASSETS=assets -DOUT=dir -DNAME=L1_eye_2.png
#              -DBAD=testdata/bad.png -DEXPECT=regex -P check_rejects.cmake
file(REMOVE_RECURSE "${OUT}")
file(COPY "${ASSETS}/" DESTINATION "${OUT}")
file(COPY_FILE "${BAD}" "${OUT}/${NAME}")
execute_process(COMMAND "${CHECK}" "${OUT}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
file(REMOVE_RECURSE "${OUT}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the rules passed a pack with a bad ${NAME}:\n${out}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "the rules failed, but not for \"${EXPECT}\":\n${out}")
endif()
message(STATUS "rejected ${NAME} as expected")
