#!/usr/bin/env python3
"""Records a short qxcalc session as an asciicast v2 file, or checks one.

    record.py QXCALC docs/demo.cast            records the session into the cast
    record.py --check QXCALC docs/demo.cast    replays it and compares what the
                                               program printed with the cast

The program runs on a 100x40 pseudo-terminal and is typed at as a person
would: each key after the text it answers is on the screen, with human
pauses. The show's timing is the program's own. Only the standard library.
"""

import argparse
import codecs
import difflib
import fcntl
import json
import os
import pty
import select
import struct
import sys
import termios
import time

WIDTH, HEIGHT = 100, 40
ENTER = "\r"

# The session: wait until the screen has shown this text (once more than
# before), pause, then type these keys, one by one.
SESSION = [
    ("What is your name? ", 0.8, "Ada" + ENTER),
    ("Press any key to continue", 1.2, " "),
    ("Please select the abbreviation", 1.5, "x" + ENTER),  # not an operator
    ("Please select the abbreviation", 1.2, "*" + ENTER),
    ("Enter your number, please: ", 0.6, "12.5" + ENTER),
    ("Enter your second number, please: ", 0.6, "4" + ENTER),
    ("(y/n)", 1.5, "y" + ENTER),
    ("Please select the abbreviation", 1.2, "s" + ENTER),
    ("Enter your number, please: ", 0.6, "2" + ENTER),
    ("(y/n)", 1.5, "n" + ENTER),
    ("Press any key to continue", 2.0, ENTER),
]
KEY_GAP = 0.15      # between the keys of one answer
WAIT_LIMIT = 30.0   # for any one text to appear


class Terminal:
    """qxcalc on a pseudo-terminal, with everything it printed and when."""

    def __init__(self, program):
        pid, fd = pty.fork()
        if pid == 0:
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color", "LANG": "C.UTF-8"}
            os.execve(program, [program], env)
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", HEIGHT, WIDTH, 0, 0))
        self.pid, self.fd = pid, fd
        self.start = time.monotonic()
        self.decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        self.events = []  # (seconds, text)
        self.printed = ""
        self.searched = {}  # text -> where the next search for it starts

    def read(self, timeout):
        """Takes what the program printed within the timeout; False at its end."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return True
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # EIO: the program ended
            return False
        if not data:
            return False
        text = self.decoder.decode(data)
        self.events.append((time.monotonic() - self.start, text))
        self.printed += text
        return True

    def wait_for(self, text):
        print(f"waiting up to {WAIT_LIMIT:.0f} s for {text!r}", flush=True)
        deadline = time.monotonic() + WAIT_LIMIT
        start = self.searched.get(text, 0)
        while (found := self.printed.find(text, start)) < 0:
            if time.monotonic() > deadline or not self.read(0.05):
                sys.exit(f"record.py: the program did not show {text!r}")
        self.searched[text] = found + len(text)

    def pause(self, seconds):
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            self.read(left)

    def type(self, keys):
        for key in keys:
            os.write(self.fd, key.encode())
            self.pause(KEY_GAP)

    def finish(self):
        while self.read(1.0):
            pass
        _, status = os.waitpid(self.pid, 0)
        return os.waitstatus_to_exitcode(status)


def play(program):
    terminal = Terminal(program)
    for text, pause, keys in SESSION:
        terminal.wait_for(text)
        terminal.pause(pause)
        terminal.type(keys)
    status = terminal.finish()
    if status != 0:
        sys.exit(f"record.py: the program ended with status {status}")
    return terminal.events


def write_cast(path, events):
    header = {"version": 2, "width": WIDTH, "height": HEIGHT, "title": "qxcalc",
              "env": {"TERM": "xterm-256color", "SHELL": "/bin/sh"}}
    with open(path, "w", encoding="utf-8") as cast:
        cast.write(json.dumps(header) + "\n")
        for seconds, text in events:
            cast.write(json.dumps([round(seconds, 6), "o", text]) + "\n")


def printed_in_cast(path):
    with open(path, encoding="utf-8") as cast:
        lines = cast.read().splitlines()
    return "".join(event[2] for event in map(json.loads, lines[1:]) if event[1] == "o")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the cast instead of writing it")
    parser.add_argument("program")
    parser.add_argument("cast")
    arguments = parser.parse_args()
    events = play(os.path.abspath(arguments.program))
    if not arguments.check:
        write_cast(arguments.cast, events)
        return 0
    printed = "".join(text for _, text in events)
    recorded = printed_in_cast(arguments.cast)
    if printed == recorded:
        print(f"{arguments.cast} matches what the program prints")
        return 0
    diff = difflib.unified_diff(recorded.splitlines(), printed.splitlines(), "in the cast", "printed now", lineterm="")
    for line in list(diff)[:60]:
        print(repr(line)[1:-1])
    print(f"{arguments.cast} no longer matches the program: run docs/record.sh")
    return 1


if __name__ == "__main__":
    sys.exit(main())
