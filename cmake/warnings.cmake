# One place for the compiler warnings every target of ours gets.
add_library(wiretools_warnings INTERFACE)
add_library(wiretools::warnings ALIAS wiretools_warnings)
target_compile_options(wiretools_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
    # A switch over one of our enumerations without a case for each of its
    # enumerators (a new field, a new look) does not compile.
    -Werror=switch>)
