#!/usr/bin/python3
"""Reads a client's Wayland protocol log (WAYLAND_DEBUG=client) for its boxes'
modal marks.

Usage: modal_mark_order.py LOG
A box is a top-level with a parent (xdg_toplevel.set_parent). Prints one line
per box, in the order they were shown:
  "marked with its first commit"   gtk_surface1.set_modal follows the box's
                                   first commit with no round trip between
                                   (which would send the commit on alone) and
                                   before its first buffer
or what went wrong instead: a compositor that places a window as soon as it
first commits must read the mark with it.
"""
import re
import sys

# "[time]  -> interface@id.request(args)"; libwayland 1.22 and later name the
# queue before the arrow and write "#" for "@".
REQUEST = re.compile(r"^\[ *[0-9.]+\] .*?-> ([A-Za-z0-9_]+)[@#]([0-9]+)\.([a-z_]+)\((.*)\)$")
OBJECT_ID = re.compile(r"[@#]([0-9]+)")


def main():
    surface_of_xdg = {}    # xdg_surface id -> wl_surface id
    surface_of_top = {}    # xdg_toplevel id -> wl_surface id
    gtk_of = {}            # gtk_surface1 id -> wl_surface id
    boxes = []             # [wl_surface id, state, verdict]
    open_boxes = {}        # wl_surface id -> that entry, until it has a verdict
    with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
        for line in log:
            match = REQUEST.match(line.rstrip("\n"))
            if not match:
                continue
            interface, object_id, request, args = match.groups()
            ids = OBJECT_ID.findall(args)
            if request == "get_xdg_surface":
                surface_of_xdg[ids[0]] = ids[1]
            elif interface == "xdg_surface" and request == "get_toplevel":
                surface_of_top[ids[0]] = surface_of_xdg.get(object_id)
            elif interface == "xdg_toplevel" and request == "set_parent" and ids:
                surface = surface_of_top.get(object_id)
                entry = [surface, "unshown", None]
                boxes.append(entry)
                open_boxes[surface] = entry
            elif request == "get_gtk_surface":
                gtk_of[ids[0]] = ids[1]
            elif interface == "wl_display" and request in ("sync", "get_registry"):
                for entry in open_boxes.values():
                    if entry[1] == "committed":
                        entry[2] = "a round trip between its first commit and its mark"
            elif interface == "wl_surface" and object_id in open_boxes:
                entry = open_boxes[object_id]
                if request == "commit" and entry[1] == "unshown":
                    entry[1] = "committed"
                elif request == "attach" and entry[2] is None:
                    entry[2] = "its first buffer before its mark"
            elif interface == "gtk_surface1" and request == "set_modal":
                entry = open_boxes.get(gtk_of.get(object_id))
                if entry is not None and entry[2] is None:
                    entry[2] = ("marked with its first commit" if entry[1] == "committed"
                                else "marked before its first commit")
            for surface in [s for s, e in open_boxes.items() if e[2] is not None]:
                del open_boxes[surface]
    for _, _, verdict in boxes:
        print(verdict or "never marked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
