#!/usr/bin/python3
"""Reads a running program's accessible tree over AT-SPI, as a screen reader does, and prints
it as JSON: one entry a top-level window, each with every object below it.

    atspi_tree.py <pid> [<seconds to wait for the program>]

Needs python3-pyatspi, which only Debian's own /usr/bin/python3 can import; the session bus
and the accessibility bus are the ones the environment names (the caller starts them)."""

import json
import sys
import time

import pyatspi


def states(obj):
    s = obj.getState()
    return {name: s.contains(state) for name, state in (
        ("focusable", pyatspi.STATE_FOCUSABLE), ("showing", pyatspi.STATE_SHOWING),
        ("visible", pyatspi.STATE_VISIBLE), ("enabled", pyatspi.STATE_ENABLED))}


def walk(obj, path, out, depth=0):
    if obj is None or depth > 40:
        return
    out.append({"path": path, "role": obj.getRoleName(), "name": obj.name or "",
                "description": obj.description or "", **states(obj)})
    for i in range(obj.childCount):
        walk(obj.getChildAtIndex(i), "%s/%d" % (path, i), out, depth + 1)


def application(pid, seconds):
    deadline = time.monotonic() + seconds
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application that went meanwhile
                continue
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def main():
    pid = int(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    app = application(pid, seconds)
    if app is None:
        print(json.dumps({"error": "no application with process %d on the bus" % pid}))
        return 1
    windows = []
    for i in range(app.childCount):
        top = app.getChildAtIndex(i)
        if top is None:
            continue
        nodes = []
        walk(top, str(i), nodes)
        windows.append({"name": top.name or "", "role": top.getRoleName(), "nodes": nodes})
    print(json.dumps({"application": app.name, "windows": windows}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
