#!/usr/bin/python3
"""Types into and photographs a headless GNOME Shell, as a person at it would.

Usage: gnome_shell_input.py COMMANDS REPLIES
Reads one command a line from the FIFO COMMANDS and answers each with one line
on the FIFO REPLIES ("ok", or "error: ..."):
  keys CODE...     presses and releases each evdev key code in turn
  shot PATH        the whole screen as a PNG at PATH
The keyboard is mutter's remote-desktop input: one session, started at once
and kept, since a headless shell has a keyboard only while a session runs,
and a window given a new keyboard misses the first keys. The screenshot
interface answers only its known clients, so this one takes such a name.
"""
import sys
import time

import dbus

REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"
SCREENSHOT = "org.gnome.Shell.Screenshot"


def main():
    commands_path, replies_path = sys.argv[1:3]
    bus = dbus.SessionBus()
    bus.request_name("org.gnome.Screenshot")
    desktop = bus.get_object(REMOTE_DESKTOP, "/org/gnome/Mutter/RemoteDesktop")
    session_path = dbus.Interface(desktop, REMOTE_DESKTOP).CreateSession()
    session = dbus.Interface(bus.get_object(REMOTE_DESKTOP, session_path),
                             REMOTE_DESKTOP + ".Session")
    session.Start()
    shooter = dbus.Interface(bus.get_object(SCREENSHOT, "/org/gnome/Shell/Screenshot"), SCREENSHOT)
    with open(replies_path, "w", encoding="utf-8") as replies:
        print("ok", file=replies, flush=True)  # ready
        with open(commands_path, encoding="utf-8") as commands:
            for line in commands:
                words = line.split()
                try:
                    if words[0] == "keys":
                        for code in words[1:]:
                            session.NotifyKeyboardKeycode(dbus.UInt32(int(code)), True)
                            session.NotifyKeyboardKeycode(dbus.UInt32(int(code)), False)
                            time.sleep(0.03)
                    elif words[0] == "shot":
                        done, _ = shooter.Screenshot(False, False, words[1])
                        if not done:
                            raise RuntimeError("the shell took no screenshot")
                    else:
                        raise RuntimeError("unknown command " + words[0])
                    print("ok", file=replies, flush=True)
                except (dbus.DBusException, RuntimeError, ValueError, IndexError) as error:
                    print("error:", str(error).replace("\n", " "), file=replies, flush=True)
    session.Stop()


if __name__ == "__main__":
    main()
