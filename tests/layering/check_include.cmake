# cmake -DCOMPILER=... -DINCLUDES=dir;dir... -DHEADER="x/y.h"|<y>
#       -DEXPECTATION=finds|misses|without:PATH -DPROBE=file.cpp -P check_include.cmake
# Compiles a source holding the one #include with those include paths
# (syntax only). "misses" passes only when the header is not found, not when
# the compile fails for any other reason. "without:PATH" passes when the
# header compiles and no header it includes, however deep, lies under a
# folder PATH (such as cups/).
if(HEADER MATCHES "^<")
  set(line "#include ${HEADER}")
else()
  set(line "#include \"${HEADER}\"")
endif()
file(WRITE ${PROBE} "${line}\n")
# -fPIC: Qt refuses code built without it.
set(flags -std=c++20 -fsyntax-only -fPIC)
if(EXPECTATION MATCHES "^without:")
  # The include tree, one header a line, on standard error.
  list(APPEND flags -H)
endif()
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()
execute_process(COMMAND ${COMPILER} ${flags} ${PROBE}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
string(REGEX REPLACE "^<(.*)>$" "\\1" name "${HEADER}")
string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${name}")
if(EXPECTATION STREQUAL "finds")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${line} with the paths ${INCLUDES}: not compiled\n${output}")
  endif()
elseif(EXPECTATION STREQUAL "misses")
  if(status EQUAL 0)
    message(FATAL_ERROR "${line} with the paths ${INCLUDES}: found, though forbidden")
  endif()
  if(NOT output MATCHES "${pattern}'?:? (No such file or directory|file not found)")
    message(FATAL_ERROR "${line}: failed, but not for want of the header\n${output}")
  endif()
elseif(EXPECTATION MATCHES "^without:(.+)$")
  set(path "${CMAKE_MATCH_1}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${line} with the paths ${INCLUDES}: not compiled\n${output}")
  endif()
  string(REGEX REPLACE "([.+])" "\\\\\\1" path_pattern "${path}")
  string(REGEX MATCHALL "[^\n]*/${path_pattern}[^\n]*" brought "${output}")
  if(brought)
    string(REPLACE ";" "\n" brought "${brought}")
    message(FATAL_ERROR "${line} brings in headers under ${path}:\n${brought}")
  endif()
  # -H must have listed something, or the case could not fail.
  if(NOT output MATCHES "\\. /")
    message(FATAL_ERROR "${line}: the compiler listed no included headers\n${output}")
  endif()
else()
  message(FATAL_ERROR "EXPECTATION is finds, misses or without:PATH, not '${EXPECTATION}'")
endif()
