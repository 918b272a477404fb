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
    atspi_read.py place PID WINDOW ROLE NAME [DESCRIPTION]
        "X Y WIDTH HEIGHT" on the screen of the first showing object with that
        role and name (and description, when given) in the window of that title, or in any window of the
        program for an empty WINDOW (a list's drop-down): where a user sees it
        and points at it
    atspi_read.py caret PID WINDOW
        "ROLE OFFSET: LINE" of the text object in the window that has the
        keyboard focus: where its caret is and the line there, as a screen
        reader reads the line the caret moves to
    atspi_read.py strip PID WINDOW
        the title strip of a window that draws its own: the object inside it at its top
        edge, as wide as the window and named with its title; prints "WIDTH HEIGHT" of the
        window, then the strip's "X Y WIDTH HEIGHT", then "ROLE: NAME: X Y WIDTH HEIGHT" for
        each object inside the strip, one a line, places relative to the window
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


def shown(node):
    """Whether the node and every object it is inside are showing: the items of a list that
    has not dropped down say they are, but their list does not."""
    while node is not None and node.get_role() != Atspi.Role.APPLICATION:
        if not node.get_state_set().contains(Atspi.StateType.SHOWING):
            return False
        node = node.get_parent()
    return True


def visible_box(node):
    """(left, top, right, bottom) of the node on the screen, cut to what its list shows of
    it: an item may say it is as wide as the widest its list could be."""
    box = node.get_extents(Atspi.CoordType.SCREEN)
    left, top, right, bottom = box.x, box.y, box.x + box.width, box.y + box.height
    parent = node.get_parent()
    if node.get_role() == Atspi.Role.LIST_ITEM and parent is not None:
        outer = parent.get_extents(Atspi.CoordType.SCREEN)
        if outer.width > 0 and outer.height > 0:
            left, top = max(left, outer.x), max(top, outer.y)
            right = min(right, outer.x + outer.width)
            bottom = min(bottom, outer.y + outer.height)
    return left, top, right, bottom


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
    if command == "place":
        roots = [window(app, argv[3])] if argv[3] else \
            [app.get_child_at_index(i) for i in range(app.get_child_count())]
        for root in roots:
            for node, _ in objects(root) if root is not None else []:
                if (node.get_role_name() == argv[4] and node.get_name() == argv[5]
                        and (len(argv) < 7 or node.get_description() == argv[6])
                        and shown(node)):
                    left, top, right, bottom = visible_box(node)
                    if right <= left or bottom <= top:
                        continue
                    sys.stdout.write("%d %d %d %d" % (left, top, right - left, bottom - top))
                    return 0
        return 1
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
    if command == "value":
        # The text an object shows, as readers read a list box's value.
        role, description = argv[4], argv[5]
        for node, _ in objects(win):
            if node.get_role_name() == role and node.get_description() == description:
                sys.stdout.write(Atspi.Text.get_text(node, 0, -1))
                return 0
        return 1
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
    if command == "strip":
        frame = win.get_extents(Atspi.CoordType.WINDOW)
        for i in range(win.get_child_count()):
            strip = win.get_child_at_index(i)
            box = strip.get_extents(Atspi.CoordType.WINDOW) if strip is not None else None
            if (box is None or strip.get_name() != argv[3] or box.y != frame.y
                    or box.width != frame.width):
                continue
            print("%d %d" % (frame.width, frame.height))
            print("%d %d %d %d" % (box.x - frame.x, box.y - frame.y, box.width, box.height))
            for node, depth in objects(strip):
                if depth > 0:
                    inner = node.get_extents(Atspi.CoordType.WINDOW)
                    print("%s: %s: %d %d %d %d" % (node.get_role_name(), node.get_name(),
                                                   inner.x - frame.x, inner.y - frame.y,
                                                   inner.width, inner.height))
            return 0
        return 1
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
            # A list that has gone up leaves its item saying it has the focus.
            if node is not win and focused(node) and shown(node):
                sys.stdout.write("%s: %s" % (node.get_role_name(), node.get_name()))
                return 0
        return 1
    print("unknown command " + command, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
