#!/usr/bin/python3
"""Reads what a program's windows show through the accessibility bus, as a
screen reader does. Part of the end-to-end harness (x11_session.sh).

    atspi_read.py name PID WINDOW ROLE [DESCRIPTION]
        the name of the first object with that role (and description, when
        given) in the window of that title, passing over nameless ones: for a
        label its text, for a button its caption; printed exactly, blanks
        included, with no line break added
    atspi_read.py focused PID WINDOW
        "ROLE: NAME" of the object in the window that has the keyboard focus
    atspi_read.py dump PID
        every object of the program's windows, one a line, for failure reports

Exits with 1 when the program, the window or the object is not (yet) there.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def objects(root):
    """The object and all below it, depth first, with their depth."""
    stack = [(root, 0)]
    while stack:
        node, depth = stack.pop()
        yield node, depth
        try:
            count = node.get_child_count()
        except GLib.Error:
            continue
        for i in reversed(range(count)):
            child = node.get_child_at_index(i)
            if child is not None:
                stack.append((child, depth + 1))


def window(app, title):
    for i in range(app.get_child_count()):
        win = app.get_child_at_index(i)
        if win is not None and win.get_name() == title:
            return win
    return None


def focused(node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


def main(argv):
    command, pid = argv[1], int(argv[2])
    app = application(pid)
    if app is None:
        return 1
    if command == "dump":
        for node, depth in objects(app):
            print("%s%s: %r %r" % ("  " * depth, node.get_role_name(), node.get_name(),
                                   node.get_description()))
        return 0
    win = window(app, argv[3])
    if win is None:
        return 1
    if command == "name":
        role, description = argv[4], argv[5] if len(argv) > 5 else None
        names = [node.get_name() for node, _ in objects(win)
                 if node.get_role_name() == role
                 and (description is None or node.get_description() == description)]
        if not names:
            return 1
        # An icon beside a text may have the same role and no name.
        sys.stdout.write(next((name for name in names if name), ""))
        return 0
    if command == "focused":
        for node, _ in objects(win):
            if node is not win and focused(node):
                sys.stdout.write("%s: %s" % (node.get_role_name(), node.get_name()))
                return 0
        return 1
    print("unknown command " + command, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
