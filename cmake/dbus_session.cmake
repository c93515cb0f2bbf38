# WIRETOOLS_DBUS_SESSION: the command prefix that runs a test in a D-Bus
# session of its own (AT-SPI needs one). Without dbus-run-session it is a
# command that skips the test (CTest code 77) and says why. Included by each
# directory that needs it (the variable is the directory's own).

find_program(WIRETOOLS_DBUS_RUN_SESSION dbus-run-session)
if(WIRETOOLS_DBUS_RUN_SESSION)
  set(WIRETOOLS_DBUS_SESSION ${WIRETOOLS_DBUS_RUN_SESSION} --)
else()
  set(WIRETOOLS_DBUS_SESSION sh -c "echo 'dbus-run-session is not installed' >&2; exit 77" --)
endif()
