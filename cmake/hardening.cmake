# Debian's hardening for every program we build and ship: what
# `dpkg-buildflags` gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all
# (stack protector, _FORTIFY_SOURCE, format checks, full RELRO with
# immediate binding, PIE), plus stack-clash protection and CET, which
# Debian's compilers take and later dpkg releases add by default.
#
# A package build gets the same flags from dpkg-buildflags (debian/rules), and
# these add what a release's dpkg lacks; a flag given twice is the same flag.
#
# Off in the sanitizer and fuzz builds: ASan replaces the checked libc calls
# that _FORTIFY_SOURCE would pick, and those builds are never shipped.
# _FORTIFY_SOURCE only works with optimisation, so a Debug build goes without it.
# The target wiretools::hardening carries them: the layers' libraries pass it
# on to whatever links them, the programs link it themselves.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

add_library(wiretools_hardening INTERFACE)
add_library(wiretools::hardening ALIAS wiretools_hardening)

option(WIRETOOLS_HARDENING "Build with Debian's hardening flags" ON)
if(NOT WIRETOOLS_HARDENING OR WIRETOOLS_SANITIZE OR WIRETOOLS_FUZZ)
  set(WIRETOOLS_HARDENED OFF)
  return()
endif()
set(WIRETOOLS_HARDENED ON)

# Position-independent code for every target that links it, and PIE for
# the programs among them.
check_pie_supported(LANGUAGES CXX)
set_property(TARGET wiretools_hardening PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)

target_compile_options(wiretools_hardening INTERFACE
  -fstack-protector-strong -Wformat -Werror=format-security)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "wiretools_has${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag})
    target_compile_options(wiretools_hardening INTERFACE ${flag})
  endif()
endforeach()
# Replaces any level a toolchain or dpkg-buildflags predefines (2 on Debian 12
# and 13), so that the level is ours. Level 3 (GCC 12 and glibc 2.34 on) also
# checks copies into buffers whose size is only known at run time, such as
# those the window's code allocates. It needs optimisation: the optimising
# build types, or a distribution's build type None with -O in its CXXFLAGS.
if(CMAKE_CXX_FLAGS MATCHES "(^| )-O([1-3sz]|fast)?( |$)")
  set(wiretools_flags_optimise ON)
else()
  set(wiretools_flags_optimise OFF)
endif()
target_compile_options(wiretools_hardening INTERFACE
  "$<$<OR:$<CONFIG:Release,RelWithDebInfo,MinSizeRel>,$<AND:$<NOT:$<CONFIG:Debug>>,$<BOOL:${wiretools_flags_optimise}>>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
target_link_options(wiretools_hardening INTERFACE -Wl,-z,relro -Wl,-z,now)
