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
    atspi_read.py labels PID WINDOW ROLE DESCRIPTION
        the names of the objects that label the first object with that role
        and description, joined by blanks, as a screen reader names it by them
    atspi_read.py status PID WINDOW
        the name of the status bar in the window, found as a screen reader's
        read-status-bar command finds it: the window must be a frame, and the
        status bar the one nearest its end
    atspi_read.py listen PID SECONDS
        for SECONDS, one line "ROLE: NAME" for each object of the program that
        is shown and that a screen reader presents as it appears (a
        notification or an alert); prints "listening" first
    atspi_read.py caret PID WINDOW
        "ROLE OFFSET: LINE" of the text object in the window that has the
        keyboard focus: where its caret is and the line there, as a screen
        reader reads the line the caret moves to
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


def labelled_by(node):
    """The objects that label the node, by its relations."""
    found = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            found += [relation.get_target(i) for i in range(relation.get_n_targets())]
    return found


def status_bar(win):
    """The window's status bar, the last one in its tree, as a screen reader
    looks for it from the end of a frame."""
    if win.get_role() != Atspi.Role.FRAME:
        return None
    bars = [node for node, _ in objects(win) if node.get_role() == Atspi.Role.STATUS_BAR]
    return bars[-1] if bars else None


PRESENTED_ON_SHOWING = (Atspi.Role.NOTIFICATION, Atspi.Role.ALERT)


def listen(pid, seconds):
    def shown(event):
        try:
            source = event.source
            if (event.detail1 == 1 and source.get_process_id() == pid
                    and source.get_role() in PRESENTED_ON_SHOWING):
                print("%s: %s" % (source.get_role_name(), source.get_name()), flush=True)
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(shown)
    listener.register("object:state-changed:showing")
    GLib.timeout_add(int(seconds * 1000), lambda: Atspi.event_quit() or False)
    print("listening", flush=True)
    Atspi.event_main()
    return 0


def focused(node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


def main(argv):
    command, pid = argv[1], int(argv[2])
    if command == "listen":
        return listen(pid, float(argv[3]))
    app = application(pid)
    if app is None:
        return 1
    if command == "dump":
        for node, depth in objects(app):
            labels = [label.get_name() for label in labelled_by(node)]
            print("%s%s: %r %r%s" % ("  " * depth, node.get_role_name(), node.get_name(),
                                     node.get_description(),
                                     " labelled by %r" % labels if labels else ""))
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
    if command == "labels":
        role, description = argv[4], argv[5]
        for node, _ in objects(win):
            if node.get_role_name() == role and node.get_description() == description:
                sys.stdout.write(" ".join(label.get_name() for label in labelled_by(node)))
                return 0
        return 1
    if command == "status":
        bar = status_bar(win)
        if bar is None:
            return 1
        sys.stdout.write(bar.get_name())
        return 0
    if command == "caret":
        for node, _ in objects(win):
            if node.get_role() == Atspi.Role.TEXT and focused(node):
                offset = Atspi.Text.get_caret_offset(node)
                # By line start, the call readers used before text granularities (which Qt's
                # bridge of Debian 12 does not answer).
                line = Atspi.Text.get_text_at_offset(node, offset,
                                                     Atspi.TextBoundaryType.LINE_START)
                sys.stdout.write("%s %d: %s" % (node.get_role_name(), offset,
                                                line.content.strip("\n\u2029")))
                return 0
        return 1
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
