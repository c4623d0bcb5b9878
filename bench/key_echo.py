#!/usr/bin/env python3
"""The time from a key's bytes to its echo, on a pseudo-terminal.

    key_echo.py QXCALC

Starts qxcalc on a 100 x 50 pseudo-terminal, waits for its name prompt, and
types letters, then Backspace, then Left, then Alt-B and Alt-F in turn over
the last word, one key at a time: for each key the time from writing its
bytes to the first byte the program writes back.
Does the same at a readline prompt (Python's input() with readline), and
prints the median of each for both.
"""

import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import termios
import time

KEYS = {"letter": b"a", "Backspace": b"\x7f", "Left": b"\x1b[D"}
WORD_KEYS = (b"\x1bb", b"\x1bf")  # Alt-B and Alt-F, each moving over the last word
PRESSES = 40


def spawn(argv):
    pid, controller = pty.fork()
    if pid == 0:
        os.execvp(argv[0], argv)
    fcntl.ioctl(controller, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 100, 0, 0))
    return pid, controller


def read_until(controller, text, seconds=30):
    seen = b""
    deadline = time.monotonic() + seconds
    while text not in seen:
        ready, _, _ = select.select([controller], [], [], max(0, deadline - time.monotonic()))
        if not ready:
            sys.exit(f"timed out waiting for {text!r}")
        seen += os.read(controller, 65536)


def drain(controller, quiet=0.03):
    while select.select([controller], [], [], quiet)[0]:
        os.read(controller, 65536)


def echo_time(controller, key):
    start = time.perf_counter()
    os.write(controller, key)
    select.select([controller], [], [], 5)
    elapsed = time.perf_counter() - start
    drain(controller)
    return elapsed * 1000


def measure(argv, prompt):
    pid, controller = spawn(argv)
    read_until(controller, prompt)
    drain(controller, 0.2)
    medians = {}
    for name in ("letter", "Backspace", "Left"):
        if name == "Left":  # something to move over
            for _ in range(PRESSES):
                os.write(controller, b"b")
                drain(controller)
        medians[name] = statistics.median(echo_time(controller, KEYS[name]) for _ in range(PRESSES))
    for key in (b"\x05", b" bb"):  # Ctrl-E, and a word to move over
        os.write(controller, key)
        drain(controller)
    medians["Alt-B, Alt-F"] = statistics.median(echo_time(controller, WORD_KEYS[press % 2]) for press in range(PRESSES))
    os.kill(pid, 9)
    os.waitpid(pid, 0)
    os.close(controller)
    return medians


def main():
    ours = measure([sys.argv[1]], b"What is your name? ")
    readline = measure([sys.executable, "-c", "import readline; input('> ')"], b"> ")
    for name in ours:
        print(f"{name}: qxcalc {ours[name]:.2f} ms, readline {readline[name]:.2f} ms, "
              f"{ours[name] / readline[name]:.1f} x")


if __name__ == "__main__":
    main()
