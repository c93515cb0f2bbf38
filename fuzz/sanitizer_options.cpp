// AddressSanitizer's defaults for every fuzz target. Recording the stack of
// each allocation and release costs a quarter or more of every run in the
// targets that build and drop texts by the thousand, so only the stack of a
// bad access is recorded. The script that finds a crash prints how to
// reproduce it with the full stacks (ASAN_OPTIONS in the environment takes
// precedence over these).
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
  return "malloc_context_size=0";
}
