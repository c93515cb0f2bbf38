# Debian's hardening for every program we build and ship: what
# `dpkg-buildflags` gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all
# (stack protector, _FORTIFY_SOURCE, format checks, full RELRO with
# immediate binding, PIE), plus stack-clash protection and CET, which
# Debian's compilers take and later dpkg releases add by default.
#
# Off in the sanitizer and fuzz builds: ASan replaces the checked libc calls
# that _FORTIFY_SOURCE would pick, and those builds are never shipped.
# _FORTIFY_SOURCE only works with optimisation, so a Debug build goes without it.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

option(WIRETOOLS_HARDENING "Build with Debian's hardening flags" ON)
if(NOT WIRETOOLS_HARDENING OR WIRETOOLS_SANITIZE OR WIRETOOLS_FUZZ)
  set(WIRETOOLS_HARDENED OFF)
  return()
endif()
set(WIRETOOLS_HARDENED ON)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "wiretools_has${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag})
    add_compile_options(${flag})
  endif()
endforeach()
# Replaces any level a toolchain predefines, so that the level is ours.
# Level 3 (GCC 12 and glibc 2.34 on) also checks copies into buffers whose
# size is only known at run time, such as those the window's code allocates.
add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
add_link_options(-Wl,-z,relro -Wl,-z,now)
