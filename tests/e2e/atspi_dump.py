#!/usr/bin/python3
"""Prints what a screen reader sees of one application over AT-SPI.

One line per accessible object of the application named on the command line,
depth first: role, name, the text it holds (for objects with the Text
interface), its screen extents, "focused" when it has the keyboard focus, and
its description (Qt gives the tooltip there), separated by tabs.
"""
import os
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
TEXT = "org.a11y.atspi.Text"
COMPONENT = "org.a11y.atspi.Component"
PROPERTIES = "org.freedesktop.DBus.Properties"
SCREEN_COORDS = 0
STATE_FOCUSED = 12  # bit of AtspiStateType in the first word of GetState()


def a11y_bus():
    session = dbus.SessionBus()
    launcher = session.get_object("org.a11y.Bus", "/org/a11y/bus")
    address = launcher.GetAddress(dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(str(address))


def walk(bus, name, path, out):
    node = bus.get_object(name, path, introspect=False)
    accessible = dbus.Interface(node, ACCESSIBLE)
    props = dbus.Interface(node, PROPERTIES)
    label = str(props.Get(ACCESSIBLE, "Name"))
    role = str(accessible.GetRoleName())
    interfaces = [str(i) for i in accessible.GetInterfaces()]
    text = ""
    if TEXT in interfaces:
        text = str(dbus.Interface(node, TEXT).GetText(0, -1))
    extents = ""
    if COMPONENT in interfaces:
        x, y, w, h = dbus.Interface(node, COMPONENT).GetExtents(SCREEN_COORDS)
        extents = f"{int(x)},{int(y)},{int(w)},{int(h)}"
    focused = "focused" if int(accessible.GetState()[0]) & (1 << STATE_FOCUSED) else ""
    description = str(props.Get(ACCESSIBLE, "Description"))
    out.append("\t".join([role, label, text, extents, focused, description]))
    for child_name, child_path in accessible.GetChildren():
        walk(bus, str(child_name), str(child_path), out)


def main():
    wanted = sys.argv[1]
    bus = a11y_bus()
    root = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                          introspect=False)
    for name, path in dbus.Interface(root, ACCESSIBLE).GetChildren():
        app = bus.get_object(str(name), str(path), introspect=False)
        app_name = str(dbus.Interface(app, PROPERTIES).Get(ACCESSIBLE, "Name"))
        if app_name == wanted:
            out = []
            walk(bus, str(name), str(path), out)
            try:
                print("\n".join(out), flush=True)
            except BrokenPipeError:
                # The reader took the line it wanted and closed the pipe (awk's
                # exit); what is left unread is no failure of the dump.
                os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
            return 0
    print(f"no application {wanted!r} on the accessibility bus", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
