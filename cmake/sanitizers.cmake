# ASan + UBSan for the whole tree, halting on the first report.
if(WIRETOOLS_SANITIZE)
  set(wiretools_sanitize_flags
      -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${wiretools_sanitize_flags})
  add_link_options(${wiretools_sanitize_flags})
endif()
