# ASan + UBSan for the whole tree, halting on the first report.
if(WIRETOOLS_SANITIZE)
  set(wiretools_sanitize_flags
      -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${wiretools_sanitize_flags})
  add_link_options(${wiretools_sanitize_flags})
endif()

# The libFuzzer build: every library of ours carries the fuzzer's coverage
# instrumentation and the same sanitizers, so that the fuzzer steers by the
# branches of the code under test; only the fuzz targets link libFuzzer's
# main (fuzz/CMakeLists.txt).
if(WIRETOOLS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "WIRETOOLS_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  set(wiretools_fuzz_sanitize_flags
      -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${wiretools_fuzz_sanitize_flags} -fsanitize=fuzzer-no-link)
  add_link_options(${wiretools_fuzz_sanitize_flags})
endif()
