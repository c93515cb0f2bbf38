# The Debian release this tree is built on, found once for the packaging:
#   WIRETOOLS_DEB_RELEASE  the release's major version, 12 or 13, from os-release
# The package itself is built by debian/ (scripts/package).
include_guard(GLOBAL)

cmake_host_system_information(RESULT WIRETOOLS_DEB_RELEASE QUERY DISTRIB_VERSION_ID)
if(NOT WIRETOOLS_DEB_RELEASE MATCHES "^[0-9]+$")
  # testing and unstable carry no number; they are newer than the last stable.
  set(WIRETOOLS_DEB_RELEASE 13)
endif()
