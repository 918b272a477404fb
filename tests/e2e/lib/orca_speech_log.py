#!/usr/bin/python3
"""Runs the screen reader Orca with its debug log written a line at a time, so
that a test reads each utterance ("SPEECH OUTPUT: '...'") as soon as Orca says
it. Part of the end-to-end harness (x11_session.sh).

    orca_speech_log.py ORCA LOG
"""
import builtins
import runpy
import sys

_open = builtins.open


def line_buffered_open(file, mode="r", buffering=-1, *args, **kwargs):
    if buffering == -1 and "w" in mode and "b" not in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered_open
orca, log = sys.argv[1], sys.argv[2]
sys.argv = [orca, "--debug-file=" + log]
runpy.run_path(orca, run_name="__main__")
