# cmake -DPLAYER=... -DREPLAY=x.replay -DEXPECTED=x.expected -DACTUAL=x.actual [-DCRLF=ON]
#       -P compare_replay.cmake
# Runs one golden replay and compares its standard output byte for byte with
# the script's own "#> " lines, which EXPECTED receives without the prefix.
# With CRLF the player reads the script with CR LF line ends, as an editor on
# Windows saves it, and must print exactly the same.
foreach(var PLAYER REPLAY EXPECTED ACTUAL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "compare_replay.cmake needs -D${var}=...")
  endif()
endforeach()

# sed is in every Debian system; it keeps each line as it is, blanks and all.
execute_process(COMMAND sed -n "s/^#> //p"
                INPUT_FILE "${REPLAY}"
                OUTPUT_FILE "${EXPECTED}"
                RESULT_VARIABLE sed_status)
if(NOT sed_status STREQUAL "0")
  message(FATAL_ERROR "could not read the expected lines of ${REPLAY}")
endif()

set(script "${REPLAY}")
if(CRLF)
  set(script "${ACTUAL}.crlf.replay")
  execute_process(COMMAND sed "s/$/\r/"
                  INPUT_FILE "${REPLAY}"
                  OUTPUT_FILE "${script}"
                  RESULT_VARIABLE sed_status)
  if(NOT sed_status STREQUAL "0")
    message(FATAL_ERROR "could not write ${REPLAY} with CR LF line ends")
  endif()
endif()

execute_process(COMMAND "${PLAYER}"
                INPUT_FILE "${script}"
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
    message(SEND_ERROR "output differs from the \"#> \" lines of ${REPLAY} (- expected, + actual):")
    # Not captured, so the diff keeps its lines as they are. --text: the
    # outputs are UTF-8 and may hold control characters.
    execute_process(COMMAND "${diff_program}" --text -u "${EXPECTED}" "${ACTUAL}")
  else()
    message(SEND_ERROR "output ${ACTUAL} differs from the \"#> \" lines of ${REPLAY}")
  endif()
  set(failed TRUE)
endif()

if(failed)
  message(FATAL_ERROR "replay ${REPLAY} failed")
endif()
