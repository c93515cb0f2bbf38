#!/usr/bin/python3
"""Types into KWin on Wayland through its fake input, as a keyboard would.

Usage: kwin_input.py CODE...   (evdev key codes, each pressed and released)
Speaks the Wayland wire protocol itself on $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY:
binds org_kde_kwin_fake_input (version 4, which has keyboard_key), asks to be
trusted, sends the keys and waits for the compositor to have read them.
Exits 1 when the compositor offers no such input.
"""
import os
import socket
import struct
import sys
import time

DISPLAY_ID, REGISTRY_ID, SYNC_ID, FAKE_INPUT_ID, LAST_SYNC_ID = 1, 2, 3, 4, 5
FAKE_INPUT = "org_kde_kwin_fake_input"
AUTHENTICATE, KEYBOARD_KEY = 0, 10  # the requests' opcodes


def string_argument(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def message(object_id, opcode, payload=b""):
    return struct.pack("<IHH", object_id, opcode, 8 + len(payload)) + payload


def events(connection):
    """Yields (object id, opcode, payload) as the compositor sends them."""
    buffered = b""
    while True:
        while len(buffered) < 8 or len(buffered) < struct.unpack_from("<HH", buffered, 4)[1]:
            data = connection.recv(65536)
            if not data:
                raise SystemExit("the compositor closed the connection")
            buffered += data
        object_id, opcode, size = struct.unpack_from("<IHH", buffered)
        yield object_id, opcode, buffered[8:size]
        buffered = buffered[size:]


def wait_for_sync(stream, sync_id, seen=None):
    for object_id, opcode, payload in stream:
        if object_id == DISPLAY_ID and opcode == 0:  # wl_display.error
            raise SystemExit("protocol error: " + payload[12:].split(b"\0")[0].decode())
        if object_id == sync_id:
            return
        if seen is not None and object_id == REGISTRY_ID and opcode == 0:
            name, length = struct.unpack_from("<II", payload)
            interface = payload[8:8 + length - 1].decode()
            version = struct.unpack_from("<I", payload, 8 + length + (-length % 4))[0]
            seen[interface] = (name, version)


def main():
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.connect(path)
    stream = events(connection)
    connection.sendall(message(DISPLAY_ID, 1, struct.pack("<I", REGISTRY_ID)) +
                       message(DISPLAY_ID, 0, struct.pack("<I", SYNC_ID)))
    globals_seen = {}
    wait_for_sync(stream, SYNC_ID, globals_seen)
    if FAKE_INPUT not in globals_seen or globals_seen[FAKE_INPUT][1] < 4:
        print("the compositor offers no", FAKE_INPUT, "with keys", file=sys.stderr)
        sys.exit(1)
    name = globals_seen[FAKE_INPUT][0]
    requests = message(REGISTRY_ID, 0, struct.pack("<I", name) + string_argument(FAKE_INPUT) +
                       struct.pack("<II", 4, FAKE_INPUT_ID))
    requests += message(FAKE_INPUT_ID, AUTHENTICATE,
                        string_argument("wiretools tests") + string_argument("typing"))
    connection.sendall(requests)
    for code in sys.argv[1:]:
        for state in (1, 0):
            connection.sendall(message(FAKE_INPUT_ID, KEYBOARD_KEY, struct.pack("<II", int(code), state)))
            time.sleep(0.02)
    connection.sendall(message(DISPLAY_ID, 0, struct.pack("<I", LAST_SYNC_ID)))
    wait_for_sync(stream, LAST_SYNC_ID)


if __name__ == "__main__":
    main()
