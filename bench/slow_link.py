#!/usr/bin/env python3
"""What a key costs over a slow link, and a whole run on a terminal that answers nothing.

    slow_link.py QXCALC [DELAY_MS]

Starts qxcalc on a 100 x 50 pseudo-terminal behind a link that holds every byte DELAY_MS (default
50) each way, and plays the terminal at the far end: it answers each cursor position request
(ESC [ 6 n) and device attributes request (ESC [ c) as it gets them, in order. At the name prompt
it types, one key at a time, a letter, a red heart (the first: its width is asked), another
heart (known by then), and prints for each the time from typing it to the first byte of its echo
coming back. Then, on a pseudo-terminal that answers nothing and has no delay, it types a whole
session ahead during the title show and prints how long the run took to its end."""

import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

HEART = "\u2764\ufe0f".encode()


def spawn(argv):
    pid, controller = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm"
        os.execvp(argv[0], argv)
    fcntl.ioctl(controller, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 100, 0, 0))
    return pid, controller


class Link:
    """Both directions of a link of `delay` seconds, the terminal at the far end answering."""

    def __init__(self, controller, delay):
        self.controller, self.delay = controller, delay
        self.to_program = []   # (due, bytes)
        self.to_terminal = []  # (due, bytes)
        self.seen = b""        # what reached the terminal
        self.pending = b""     # of it, not yet looked at for requests

    def type(self, data):
        self.to_program.append((time.monotonic() + self.delay, data))

    def run_until(self, done, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            now = time.monotonic()
            for item in [i for i in self.to_program if i[0] <= now]:
                os.write(self.controller, item[1])
                self.to_program.remove(item)
            for item in [i for i in self.to_terminal if i[0] <= now]:
                self.arrive(item[1])
                self.to_terminal.remove(item)
            if done():
                return True
            dues = [i[0] for i in self.to_program + self.to_terminal]
            wait = max(0.0, min(dues) - now) if dues else 0.01
            if select.select([self.controller], [], [], min(wait, 0.01))[0]:
                try:
                    data = os.read(self.controller, 65536)
                except OSError:
                    return done()
                self.to_terminal.append((time.monotonic() + self.delay, data))
        return False

    def arrive(self, data):
        self.seen += data
        self.pending += data
        while True:
            position, attributes = self.pending.find(b"\x1b[6n"), self.pending.find(b"\x1b[c")
            found = [f for f in (position, attributes) if f >= 0]
            if not found:
                self.pending = self.pending[-4:]
                return
            first = min(found)
            answer = b"\x1b[1;1R" if first == position else b"\x1b[?62;22c"
            self.type(answer)
            self.pending = self.pending[first + 3:]


def without_requests(output):
    """The output less the width questions (which write the character asked about)."""
    while b"\x1b7\x1b[6n" in output:
        start = output.find(b"\x1b7\x1b[6n")
        end = output.find(b"\x1b[c", start)
        if end < 0:
            return output[:start]
        output = output[:start] + output[end + 3:]
    return output


def key_costs(qxcalc, delay):
    pid, controller = spawn([qxcalc])
    link = Link(controller, delay)
    if not link.run_until(lambda: b"press any key" in link.seen or b"What is your name?" in link.seen):
        sys.exit("no start")
    if b"press any key" in link.seen:
        link.type(b"k")
    link.run_until(lambda: b"What is your name?" in link.seen)
    costs = []
    for name, key in (("letter", b"a"), ("first heart", HEART), ("second heart", HEART)):
        link.run_until(lambda: False, 0.5)  # everything settled
        before = len(link.seen)
        start = time.monotonic()
        link.type(key)
        link.run_until(lambda: key in without_requests(link.seen[before:]))
        costs.append((name, (time.monotonic() - start) * 1000))
    os.kill(pid, 9)
    os.waitpid(pid, 0)
    return costs


def silent_run(qxcalc):
    pid, controller = spawn([qxcalc])
    start = time.monotonic()
    time.sleep(0.3)
    os.write(controller, b"k")  # a small window's notice, if shown
    os.write(controller, b"Bob" + HEART + b"\rk+ 2 3\rn\rk")
    while True:
        if select.select([controller], [], [], 30)[0]:
            try:
                if os.read(controller, 65536):
                    continue
            except OSError:
                pass
        break
    os.waitpid(pid, 0)
    return time.monotonic() - start


def main():
    qxcalc = sys.argv[1]
    delay = (float(sys.argv[2]) if len(sys.argv) > 2 else 50) / 1000
    for name, cost in key_costs(qxcalc, delay):
        print("%-13s echo after %6.1f ms over a link of %.0f ms each way" % (name, cost, delay * 1000))
    print("a whole run typed ahead, the terminal answering nothing: %.2f s" % silent_run(qxcalc))


if __name__ == "__main__":
    main()
