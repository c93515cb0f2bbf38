#!/usr/bin/python3
"""What an assistive technology asks of the program over the real AT-SPI bus.

Usage: atspi_assistive.py COMMAND ARGS...
  boundaries NAME     in the field named NAME, for a table of texts set over
                      EditableText, and in every field with its own text:
                      the text at, before and after every offset, for every
                      boundary type, each answered within a deadline
  descriptions        prints role, name and description of every field and
                      of the material list; fails when one has none
  press-links         does the press action of every link; prints their names
  alive SECS          the clock's label changes within SECS (the program's
                      event loop runs)
  focused             prints role, name and text of the object with the focus
                      (of a list, its edit part's text)
Exits 1 on a failure, saying which.
"""
import sys
import time

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
TEXT = "org.a11y.atspi.Text"
EDITABLE_TEXT = "org.a11y.atspi.EditableText"
ACTION = "org.a11y.atspi.Action"
PROPERTIES = "org.freedesktop.DBus.Properties"
APP = "wiretools"
# AtspiTextBoundaryType: character, word start and end, sentence start and
# end, line start and end.
BOUNDARIES = range(7)
# One answer may take this long; a frozen program answers none.
DEADLINE_S = 5


def a11y_bus():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(str(address))


def objects(bus):
    """(role, name, node) of every object of the program, depth first."""
    root = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                          introspect=False)
    for name, path in dbus.Interface(root, ACCESSIBLE).GetChildren(timeout=DEADLINE_S):
        app = bus.get_object(str(name), str(path), introspect=False)
        try:
            if str(dbus.Interface(app, PROPERTIES).Get(ACCESSIBLE, "Name")) != APP:
                continue
        except dbus.DBusException:
            continue
        pending = [app]
        while pending:
            node = pending.pop()
            accessible = dbus.Interface(node, ACCESSIBLE)
            label = str(dbus.Interface(node, PROPERTIES).Get(ACCESSIBLE, "Name",
                                                             timeout=DEADLINE_S))
            yield str(accessible.GetRoleName(timeout=DEADLINE_S)), label, node
            children = accessible.GetChildren(timeout=DEADLINE_S)
            for child_name, child_path in reversed(children):
                pending.append(bus.get_object(str(child_name), str(child_path),
                                              introspect=False))


def interfaces(node):
    return [str(i) for i in dbus.Interface(node, ACCESSIBLE).GetInterfaces(timeout=DEADLINE_S)]


def fields(bus):
    """The editable text objects, each with its name."""
    return [(name, node) for role, name, node in objects(bus)
            if role == "text" and EDITABLE_TEXT in interfaces(node)]


def long_text():
    piece = "12.5 铜线 Ω. 3.142E-05 mm², "
    return (piece * (32767 // len(piece) + 1))[:32767]


TEXTS = ["", "1", "3.142", "-1E-05", "铜包铝线 10A 10H. Ω 𝟙x 線径!", long_text()]


def offsets_of(length):
    """Every offset of a short text, and outside it; of a long one its ends
    and a sample between."""
    if length < 1000:
        return list(range(-2, length + 3))
    return ([-1] + list(range(0, 200)) + list(range(200, length - 200, 499))
            + list(range(length - 200, length + 3)))


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def ask_all(name, node, length):
    """Every boundary at, before and after every offset; returns the count.
    An answer that does not come within the deadline is a frozen program."""
    text = dbus.Interface(node, TEXT)
    asked = 0
    for offset in offsets_of(length):
        for boundary in BOUNDARIES:
            for method in (text.GetTextAtOffset, text.GetTextBeforeOffset,
                           text.GetTextAfterOffset):
                try:
                    piece, start, end = method(offset, dbus.UInt32(boundary),
                                               timeout=DEADLINE_S)
                except dbus.DBusException as error:
                    raise SystemExit(f"FAIL {name!r}: {method._method_name}({offset}, "
                                     f"boundary {boundary}) of a text of {length}: {error}")
                if not 0 <= start <= end <= length:
                    raise SystemExit(f"FAIL {name!r}: {method._method_name}({offset}, "
                                     f"{boundary}) gave [{start}, {end}) in {length}")
                asked += 1
    return asked


def boundaries(field_name):
    bus = a11y_bus()
    found = fields(bus)
    node = next((n for name, n in found if name == field_name), None)
    if node is None:
        print(f"FAIL no field {field_name!r} among {[n for n, _ in found]}")
        return 1
    editable = dbus.Interface(node, EDITABLE_TEXT)
    text = dbus.Interface(node, TEXT)
    started = time.monotonic()
    for value in TEXTS:
        editable.SetTextContents(value, timeout=DEADLINE_S)
        got = str(text.GetText(0, -1, timeout=DEADLINE_S))
        if got != value:
            print(f"FAIL {field_name!r} holds {got[:40]!r} after setting {value[:40]!r}")
            return 1
        asked = ask_all(field_name, node, utf16_length(value))
        print(f"ok   {asked} answers for a text of {utf16_length(value)} in {field_name!r}")
    editable.SetTextContents("", timeout=DEADLINE_S)
    # Every field with what it holds now.
    total = 0
    for name, field in found:
        length = utf16_length(str(dbus.Interface(field, TEXT).GetText(0, -1,
                                                                    timeout=DEADLINE_S)))
        total += ask_all(name, field, length)
    print(f"ok   {total} answers over {len(found)} fields")
    print(f"     {time.monotonic() - started:.1f} s in all")
    return 0


def descriptions():
    bus = a11y_bus()
    missing = []
    count = 0
    for role, name, node in objects(bus):
        if role not in ("text", "combo box"):
            continue
        state = dbus.Interface(node, ACCESSIBLE).GetState(timeout=DEADLINE_S)
        showing = int(state[0]) & (1 << 25)  # ATSPI_STATE_SHOWING
        if not showing:
            continue  # the hidden counter
        description = str(dbus.Interface(node, PROPERTIES).Get(ACCESSIBLE, "Description"))
        print(f"{role}\t{name}\t{description}")
        count += 1
        if not description.strip():
            missing.append(name)
    if missing or count == 0:
        print(f"FAIL no description: {missing}" if missing else "FAIL no field found")
        return 1
    return 0


def press_links():
    bus = a11y_bus()
    links = [(name, node) for role, name, node in objects(bus) if role == "link"]
    if not links:
        print("FAIL no link")
        return 1
    for name, node in links:
        action = dbus.Interface(node, ACTION)
        names = [str(a[0]) for a in action.GetActions(timeout=DEADLINE_S)]
        if not names:
            print(f"FAIL link {name!r} has no action")
            return 1
        if not action.DoAction(0, timeout=DEADLINE_S):
            print(f"FAIL link {name!r} refused {names[0]!r}")
            return 1
        print(name)
    return 0


def labels(bus):
    return {name for role, name, _ in objects(bus) if role == "label"}


def alive(seconds):
    """The clock's label is the one that changes by itself."""
    bus = a11y_bus()
    first = labels(bus)
    deadline = time.monotonic() + float(seconds)
    while time.monotonic() < deadline:
        now = labels(bus)
        if now != first:
            print(f"ok   the clock went on: {sorted(first - now)} -> {sorted(now - first)}")
            return 0
        time.sleep(0.2)
    print(f"FAIL no label changed in {seconds} s")
    return 1


def edit_text(bus, node):
    """The text of an editable list's edit part."""
    for child_name, child_path in dbus.Interface(node, ACCESSIBLE).GetChildren(
            timeout=DEADLINE_S):
        child = bus.get_object(str(child_name), str(child_path), introspect=False)
        if TEXT in interfaces(child):
            return str(dbus.Interface(child, TEXT).GetText(0, -1, timeout=DEADLINE_S))
    return ""


def focused():
    bus = a11y_bus()
    for role, name, node in objects(bus):
        state = dbus.Interface(node, ACCESSIBLE).GetState(timeout=DEADLINE_S)
        if int(state[0]) & (1 << 12):  # ATSPI_STATE_FOCUSED
            text = ""
            if TEXT in interfaces(node):
                text = str(dbus.Interface(node, TEXT).GetText(0, -1, timeout=DEADLINE_S))
            elif role == "combo box":
                text = str(dbus.Interface(node, PROPERTIES).Get(
                    "org.a11y.atspi.Value", "CurrentValue", timeout=DEADLINE_S)) \
                    if "org.a11y.atspi.Value" in interfaces(node) else edit_text(bus, node)
            print(f"{role}\t{name}\t{text}")
            return 0
    print("FAIL nothing has the focus")
    return 1


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    command, args = argv[1], argv[2:]
    if command == "boundaries":
        return boundaries(args[0])
    if command == "descriptions":
        return descriptions()
    if command == "press-links":
        return press_links()
    if command == "alive":
        return alive(args[0])
    if command == "focused":
        return focused()
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
