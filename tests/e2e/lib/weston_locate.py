#!/usr/bin/python3
"""Finds where a client's surface stands on the X screen while weston runs as a window of
it, from the outside: the pointer is moved over the compositor's window point by point until
the compositor tells the surface that the pointer is on it, and at which of its own
coordinates. Each point is entered from outside the compositor's window, whose top-left
corner must not be the screen's, and left again: the compositor, which hands the pointer to
no surface while it is outside, then logs one enter, of the surface under the point, however
late its log comes. Part of the end-to-end harness (x11_session.sh).

    weston_locate.py LOG CLIENT SURFACE LEFT TOP WIDTH HEIGHT [STEP]
        LOG the compositor's protocol log, CLIENT and SURFACE the client's id and the
        surface's number in it (0x55... and 28 for wl_surface@28), LEFT TOP WIDTH HEIGHT the
        part of the X screen to search, STEP the distance between points (40 pixels);
        prints "X Y", the surface's top-left corner on the X screen

Exits with 1 when no point of the part searched is on the surface.
"""
import re
import subprocess
import sys
import time

POINTER = re.compile(r"client (0x[0-9a-f]+) ev wl_pointer@\d+\.(enter|motion|leave)\((.*)\)")


def pointer_events(log, start):
    """The pointer events logged after byte `start`, and where the log ends."""
    with open(log, "rb") as f:
        f.seek(start)
        data = f.read()
    end = data.rfind(b"\n") + 1
    return [POINTER.search(line) for line in data[:end].decode(errors="replace").splitlines()
            if "wl_pointer@" in line], start + end


def main(argv):
    log, client, surface = argv[1], argv[2], argv[3]
    left, top, width, height = (int(v) for v in argv[4:8])
    step = int(argv[8]) if len(argv) > 8 else 40
    points = [(x, y) for y in range(top + step // 2, top + height, step)
              for x in range(left + step // 2, left + width, step)]
    # From the middle outwards: windows open near it.
    middle = (left + width / 2, top + height / 2)
    points.sort(key=lambda p: (p[0] - middle[0]) ** 2 + (p[1] - middle[1]) ** 2)
    # Out of the compositor's window first, and what that brings read past.
    subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], check=True)
    time.sleep(0.5)
    _, offset = pointer_events(log, 0)
    for x, y in points:
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "mousemove", "--sync",
                        "0", "0"], check=True)
        deadline, entered = time.monotonic() + 2.0, None
        while entered is None and time.monotonic() < deadline:
            events, offset = pointer_events(log, offset)
            for event in events:
                if event is not None and event.group(2) == "enter":
                    entered = event
                    break
            if entered is None:
                time.sleep(0.01)
        if entered is None or entered.group(1) != client:
            continue
        _, target, at_x, at_y = [a.strip() for a in entered.group(3).split(",")]
        if target == "wl_surface@" + surface:
            print("%d %d" % (round(x - float(at_x)), round(y - float(at_y))))
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
