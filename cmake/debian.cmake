# What the Debian release this tree is built on decides, found once for the
# packaging and its tests:
#   WIRETOOLS_DEB_ARCH     dpkg's architecture name (amd64 without dpkg)
#   WIRETOOLS_DEB_RELEASE  the release's major version, 12 or 13, from os-release
#   WIRETOOLS_DEB_VERSION  the package version, the release in it: 1.0.0+deb13,
#                          so that the builds of both releases share one archive
#   WIRETOOLS_CUPS_PACKAGE the package holding libcups.so.2, which the program
#                          opens at run time (libcups2 on 12, libcups2t64 on 13)
include_guard(GLOBAL)

execute_process(COMMAND dpkg --print-architecture
                OUTPUT_VARIABLE WIRETOOLS_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
if(NOT WIRETOOLS_DEB_ARCH)
  set(WIRETOOLS_DEB_ARCH amd64)
endif()

cmake_host_system_information(RESULT WIRETOOLS_DEB_RELEASE QUERY DISTRIB_VERSION_ID)
if(NOT WIRETOOLS_DEB_RELEASE MATCHES "^[0-9]+$")
  # testing and unstable carry no number; they are newer than the last stable.
  set(WIRETOOLS_DEB_RELEASE 13)
endif()
set(WIRETOOLS_DEB_VERSION ${PROJECT_VERSION}+deb${WIRETOOLS_DEB_RELEASE})

set(WIRETOOLS_CUPS_PACKAGE libcups2)
find_library(wiretools_cups_library NAMES libcups.so.2)
if(wiretools_cups_library)
  get_filename_component(wiretools_cups_library_path ${wiretools_cups_library} REALPATH)
  foreach(path IN ITEMS ${wiretools_cups_library} ${wiretools_cups_library_path})
    execute_process(COMMAND dpkg-query --search ${path}
                    OUTPUT_VARIABLE wiretools_cups_owner
                    OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
    if(wiretools_cups_owner MATCHES "^([^:,]+)[:,]")
      set(WIRETOOLS_CUPS_PACKAGE ${CMAKE_MATCH_1})
      break()
    endif()
  endforeach()
endif()
