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
# main (fuzz/CMakeLists.txt). The targets' own checks and references
# (fuzz/, tests/) and the standard library's inline templates (the
# comparisons of std::u16string above all) get no coverage hooks: they are not
# what the fuzzer should explore, and the hooks there cost most of the time of
# every run. They keep the sanitizers.
if(WIRETOOLS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "WIRETOOLS_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  set(wiretools_fuzz_sanitize_flags
      -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  # src: names the translation unit, never the header a function comes from,
  # so the standard library's templates are named by their mangled names
  # (std:: and __gnu_cxx::, const members included). Without them the copy
  # the linker keeps of an inline std function may well be an instrumented
  # one, which the targets' own checks then call too.
  set(wiretools_coverage_ignored
      "src:${PROJECT_SOURCE_DIR}/fuzz/*\nsrc:${PROJECT_SOURCE_DIR}/tests/*\n\
fun:_ZSt*\nfun:_ZNSt*\nfun:_ZNKSt*\nfun:_ZN9__gnu_cxx*\nfun:_ZNK9__gnu_cxx*\n")
  # The list's hash in its name, so that a changed list rebuilds what it covers.
  string(MD5 wiretools_coverage_hash "${wiretools_coverage_ignored}")
  set(wiretools_coverage_ignore ${PROJECT_BINARY_DIR}/coverage_ignore_${wiretools_coverage_hash}.txt)
  file(WRITE ${wiretools_coverage_ignore} "${wiretools_coverage_ignored}")
  add_compile_options(${wiretools_fuzz_sanitize_flags} -fsanitize=fuzzer-no-link
                      -fsanitize-coverage-ignorelist=${wiretools_coverage_ignore})
  add_link_options(${wiretools_fuzz_sanitize_flags})
endif()
