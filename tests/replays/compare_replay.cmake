# cmake -DPLAYER=... -DREPLAY=x.replay -DEXPECTED=x.out -DACTUAL=x.actual -P compare_replay.cmake
# Runs one golden replay and compares its standard output byte for byte.
foreach(var PLAYER REPLAY EXPECTED ACTUAL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "compare_replay.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND "${PLAYER}"
                INPUT_FILE "${REPLAY}"
                OUTPUT_FILE "${ACTUAL}"
                ERROR_VARIABLE stderr_text
                RESULT_VARIABLE status)

set(failed FALSE)
if(NOT status STREQUAL "0")
  message(SEND_ERROR "wiretools-replay exited with ${status}")
  set(failed TRUE)
endif()
if(NOT stderr_text STREQUAL "")
  message(SEND_ERROR "wiretools-replay wrote to standard error:\n${stderr_text}")
  set(failed TRUE)
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${EXPECTED}" "${ACTUAL}"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  find_program(diff_program diff)
  if(diff_program)
    message(SEND_ERROR "output differs from ${EXPECTED} (- expected, + actual):")
    # Not captured, so the diff keeps its lines as they are. --text: the
    # outputs are UTF-8 and may hold control characters.
    execute_process(COMMAND "${diff_program}" --text -u "${EXPECTED}" "${ACTUAL}")
  else()
    message(SEND_ERROR "output ${ACTUAL} differs from ${EXPECTED}")
  endif()
  set(failed TRUE)
endif()

if(failed)
  message(FATAL_ERROR "replay ${REPLAY} failed")
endif()
