#!/usr/bin/python3
"""Acts on one application over AT-SPI as an assistive technology does.

Usage: atspi_control.py APP COMMAND ARGS...
  text NAME             prints the text of the text object named NAME
  set NAME TEXT         replaces the whole text (EditableText.SetTextContents)
  press ROLE NAME       does the object's press action without waiting for it
                        to finish (a press that opens a modal box returns only
                        when the box is closed)
  wait ROLE NAME SECS   waits until such an object is there; fails after SECS
  gone ROLE NAME SECS   waits until no such object is there; fails after SECS
  count ROLE NAME       prints how many such objects there are
  focused               prints the name of the object that has the focus
  toplevels             prints how many top-level windows the application
                        has, asking the application object alone: what a
                        closing box's objects are is never asked
Roles are AT-SPI role names as atspi_dump.py prints them ("text",
"push button", "menu item", "alert message"). Exits 1 when the object is not there.
"""
import sys
import time

import dbus

from atspi_dump import ACCESSIBLE, PROPERTIES, STATE_FOCUSED, TEXT, a11y_bus

EDITABLE_TEXT = "org.a11y.atspi.EditableText"
ACTION = "org.a11y.atspi.Action"
PRESS_ACTIONS = ("Press", "press", "click", "activate")


def application(bus, app_name):
    """The application's root object, or None."""
    root = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                          introspect=False)
    for name, path in dbus.Interface(root, ACCESSIBLE).GetChildren():
        app = bus.get_object(str(name), str(path), introspect=False)
        try:
            if str(dbus.Interface(app, PROPERTIES).Get(ACCESSIBLE, "Name")) == app_name:
                return app
        except dbus.DBusException:
            continue  # an application that went away meanwhile
    return None


def objects(bus, app_name):
    """Yields (role, name, node) for every object of the application."""
    app = application(bus, app_name)
    if app is not None:
        pending = [app]
        while pending:
            node = pending.pop(0)
            accessible = dbus.Interface(node, ACCESSIBLE)
            label = str(dbus.Interface(node, PROPERTIES).Get(ACCESSIBLE, "Name"))
            yield str(accessible.GetRoleName()), label, node
            for child_name, child_path in accessible.GetChildren():
                pending.append(bus.get_object(str(child_name), str(child_path),
                                              introspect=False))


def find(bus, app_name, role, name):
    for found_role, found_name, node in objects(bus, app_name):
        if (role is None or found_role == role) and found_name == name:
            return node
    return None


def count(bus, app_name, role, name):
    try:
        return sum(1 for r, n, _ in objects(bus, app_name) if r == role and n == name)
    except dbus.DBusException:
        return 0  # the tree changed under the walk; asked again by the caller


def wait_for(test, seconds):
    deadline = time.monotonic() + seconds
    while True:
        if test():
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(0.2)


def press(node):
    action = dbus.Interface(node, ACTION)
    names = [str(entry[0]) for entry in action.GetActions()]
    index = next((names.index(n) for n in PRESS_ACTIONS if n in names), 0)
    action.DoAction(index, ignore_reply=True)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    app_name, command, args = argv[1], argv[2], argv[3:]
    bus = a11y_bus()
    if command == "text":
        node = find(bus, app_name, "text", args[0])
        if node is None:
            print(f"no text object {args[0]!r}", file=sys.stderr)
            return 1
        print(str(dbus.Interface(node, TEXT).GetText(0, -1)))
    elif command == "set":
        node = find(bus, app_name, "text", args[0])
        if node is None:
            print(f"no text object {args[0]!r}", file=sys.stderr)
            return 1
        if not dbus.Interface(node, EDITABLE_TEXT).SetTextContents(args[1]):
            print(f"{args[0]!r} refused the text", file=sys.stderr)
            return 1
    elif command == "press":
        node = find(bus, app_name, args[0], args[1])
        if node is None:
            print(f"no {args[0]} {args[1]!r}", file=sys.stderr)
            return 1
        press(node)
    elif command == "wait":
        if not wait_for(lambda: count(bus, app_name, args[0], args[1]) > 0, float(args[2])):
            print(f"no {args[0]} {args[1]!r} within {args[2]} s", file=sys.stderr)
            return 1
    elif command == "gone":
        if not wait_for(lambda: count(bus, app_name, args[0], args[1]) == 0, float(args[2])):
            print(f"{args[0]} {args[1]!r} still there after {args[2]} s", file=sys.stderr)
            return 1
    elif command == "count":
        print(count(bus, app_name, args[0], args[1]))
    elif command == "toplevels":
        app = application(bus, app_name)
        if app is None:
            print(f"no application {app_name!r}", file=sys.stderr)
            return 1
        print(int(dbus.Interface(app, PROPERTIES).Get(ACCESSIBLE, "ChildCount")))
    elif command == "focused":
        for _, name, node in objects(bus, app_name):
            if int(dbus.Interface(node, ACCESSIBLE).GetState()[0]) & (1 << STATE_FOCUSED):
                print(name)
                return 0
        return 1
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
