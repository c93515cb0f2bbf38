#!/usr/bin/python3
"""Looks at a KWin session over D-Bus, as the desktop's own tools do.

Usage: kwin_desktop.py windows LOG   one line per window, from KWin's log LOG:
                                     caption, frame x y w h, "transient"
                                     and "modal" where so, the parent's
                                     caption, the window's own surface w h
The window list comes from a KWin script, which prints into KWin's log.
"""
import os
import sys
import time

import dbus

KWIN = "org.kde.KWin"
WINDOWS_SCRIPT = """
// KWin 6 renamed the list.
const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (let i = 0; i < windows.length; ++i) {
  const w = windows[i];
  const g = w.frameGeometry;
  // The window's own surface: the frame less any decoration KWin draws.
  const c = w.bufferGeometry;
  print("%s", [w.caption, g.x, g.y, g.width, g.height, w.transient ? "transient" : "-",
               w.modal ? "modal" : "-", w.transientFor ? w.transientFor.caption : "-",
               c.width, c.height].join("\\t"));
}
print("%s", "end");
"""


def windows(log_path):
    tag = "wiretools-windows-%d" % os.getpid()
    script_path = "/tmp/%s.js" % tag
    with open(script_path, "w", encoding="utf-8") as script:
        script.write(WINDOWS_SCRIPT % (tag, tag))
    bus = dbus.SessionBus()
    scripting = dbus.Interface(bus.get_object(KWIN, "/Scripting"), "org.kde.kwin.Scripting")
    number = scripting.loadScript(script_path, tag, signature="ss")
    try:
        # KWin 5 puts a loaded script at /NUMBER; later ones under /Scripting.
        for path in ("/Scripting/Script%d" % number, "/%d" % number):
            try:
                dbus.Interface(bus.get_object(KWIN, path, introspect=False), "org.kde.kwin.Script").run()
                break
            except dbus.DBusException:
                continue
        marker = "js: %s " % tag
        for _ in range(50):
            with open(log_path, encoding="utf-8", errors="replace") as log:
                lines = [line[line.index(marker) + len(marker):].rstrip("\n")
                         for line in log if marker in line]
            if "end" in lines:
                print("\n".join(lines[:lines.index("end")]))
                return
            time.sleep(0.1)
        raise SystemExit("KWin's script printed nothing")
    finally:
        scripting.unloadScript(tag)
        os.unlink(script_path)


if __name__ == "__main__":
    {"windows": windows}[sys.argv[1]](sys.argv[2])
