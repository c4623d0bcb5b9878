#!/usr/bin/env python3
"""qxcalc in kitty, which draws a red heart with its emoji selector two columns wide where a count
by code points gives one, read back through kitty's remote control.

    kitty_test.py QXCALC [--screenshot FILE]

Starts a display of its own (Xvfb, on the first free display from :71) and kitty on it, 62 x 42
cells, with a shell; runs qxcalc from that shell, types a name of thirty red hearts and "xyz", edits
it, and checks, each from one reading of the screen: the line keeps to its row, scrolled within it;
the greeting's sentence breaks where kitty's row ends; the farewell's name row is cut at kitty's
edge; no row wraps (kitty gives a row it wrapped joined to the next, so a wrapped row reads wider
than the window). After the end: status 0, the terminal's modes as before, and long lines wrap
again. Every wait polls."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

COLUMNS, ROWS = 62, 42
HEART = "\u2764\ufe0f"


def width(text):
    """Columns in kitty: a heart with its selector two, every other character here one."""
    return text.count(HEART) * 2 + len(text.replace(HEART, ""))


class Failed(Exception):
    pass


class Kitty:
    def __init__(self, work):
        self.work = work
        self.socket = os.path.join(work, "kitty.socket")
        self.display = None
        self.processes = []

    def start(self):
        self.display = self.free_display()
        xvfb = subprocess.Popen(["Xvfb", ":%d" % self.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        self.poll(10, "the display", lambda: os.path.exists("/tmp/.X11-unix/X%d" % self.display))
        env = dict(os.environ, DISPLAY=":%d" % self.display, LIBGL_ALWAYS_SOFTWARE="1",
                   HOME=self.work, PS1="$ ", SHELL="/bin/sh")
        kitty = subprocess.Popen(
            ["kitty", "--config", "NONE", "-o", "allow_remote_control=yes", "--listen-on", "unix:" + self.socket,
             "-o", "initial_window_width=%dc" % COLUMNS, "-o", "initial_window_height=%dc" % ROWS,
             "-o", "remember_window_size=no", "sh"],
            env=env, cwd=self.work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(kitty)
        self.poll(30, "kitty's shell", lambda: os.path.exists(self.socket) and "$" in self.text())

    @staticmethod
    def free_display():
        for number in range(71, 200):
            if not os.path.exists("/tmp/.X%d-lock" % number) and not os.path.exists("/tmp/.X11-unix/X%d" % number):
                return number
        raise Failed("no free display")

    def remote(self, *arguments):
        return subprocess.run(["kitty", "@", "--to", "unix:" + self.socket, *arguments],
                              capture_output=True, text=True, timeout=10)

    def text(self):
        got = self.remote("get-text", "--extent", "screen")
        return got.stdout if got.returncode == 0 else ""

    def rows(self):
        return self.text().split("\n")

    def send(self, text):
        if self.remote("send-text", "--", text).returncode != 0:
            raise Failed("kitty did not take the keys %r" % text)

    def poll(self, seconds, what, check):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = check()
            if found:
                return found
            time.sleep(0.05)
        raise Failed("timed out waiting for " + what + "\n--- screen:\n" + self.text())

    def rows_with(self, seconds, *texts):
        """One reading of the screen that holds every text, as rows."""
        def holds():
            rows = self.rows()
            screen = "\n".join(rows)
            return rows if all(text in screen for text in texts) else None
        return self.poll(seconds, " and ".join(repr(t) for t in texts), holds)

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()


def no_row_wraps(rows, moment):
    for row in rows:
        if width(row) > COLUMNS:
            raise Failed("%s: a row wrapped (%d columns): %s" % (moment, width(row), row))


def check_session(kitty, qxcalc, screenshot):
    run = os.path.join(kitty.work, "run.sh")
    with open(run, "w") as script:
        script.write('stty -g >before\n"$@"\necho "EXIT=$?"\nstty -g >after\necho AFTER-TEXT\n')
    kitty.send("sh run.sh %s\r" % qxcalc)
    kitty.rows_with(30, "What is your name?")
    for _ in range(30):
        kitty.send(HEART)
    kitty.send("xyz")
    rows = kitty.rows_with(10, HEART + "xyz")
    edited_row(rows, "typed", "xyz")
    for key in ["\x1b[H", "a", "b", "\x1b[F", "\x7f", "\x7f", "\x1b[D", "\x1b[D", "\x1b[D", "c", "\x1b[F"]:
        kitty.send(key)
    rows = kitty.rows_with(10, "c" + HEART + HEART + "x")
    edited_row(rows, "edited", "c" + HEART + HEART + "x")
    name = "ab" + HEART * 28 + "c" + HEART * 2 + "x"

    kitty.send("\r")
    rows = kitty.rows_with(10, "Welcome, ", "good day.", "Press any key")
    no_row_wraps(rows, "greeting")
    first = next(i for i, row in enumerate(rows) if row.startswith("Welcome, "))
    sentence = "Welcome, " + name + "! I hope you are having a good day."
    if rows[first].rstrip() + rows[first + 1].rstrip() != sentence:
        raise Failed("the greeting is not the sentence on two rows:\n%s\n%s" % (rows[first], rows[first + 1]))
    if not width(rows[first].rstrip()) + 2 > COLUMNS >= width(rows[first].rstrip()):
        raise Failed("the greeting's first row does not end at kitty's edge: %s" % rows[first])
    if screenshot:
        subprocess.run(["import", "-display", ":%d" % kitty.display, "-window", "root", screenshot], check=False)

    kitty.send("k")
    kitty.rows_with(15, "Please select the abbreviation")
    kitty.send("\x04")
    rows = kitty.rows_with(15, "Goodbye, ", "Thanks for using this calculator!", "Press any key")
    no_row_wraps(rows, "farewell")
    row = next(row.rstrip() for row in rows if "Goodbye, " in row)
    if not row.startswith("|                      Goodbye, ab" + HEART) or not width(row) + 2 > COLUMNS >= width(row):
        raise Failed("the farewell's name row is not cut at kitty's edge: %s" % row)

    kitty.send("\r")
    kitty.rows_with(15, "EXIT=0", "AFTER-TEXT")
    with open(os.path.join(kitty.work, "before")) as before, open(os.path.join(kitty.work, "after")) as after:
        if before.read() != after.read():
            raise Failed("the terminal's modes changed")
    # Wrapping at the margin is on again: a long line comes back whole.
    kitty.send("printf 'W%.0s' $(seq 70); echo WRAPPED-END\r")
    kitty.rows_with(10, "W" * 70 + "WRAPPED-END")


def edited_row(rows, moment, end):
    """The line on the prompt's row alone, within it, its end in view."""
    no_row_wraps(rows, moment)
    with_hearts = [row for row in rows if HEART in row]
    if len(with_hearts) != 1 or not with_hearts[0].startswith("What is your name? "):
        raise Failed("%s: the line is not on the prompt's row alone:\n%s" % (moment, "\n".join(with_hearts)))
    if not with_hearts[0].rstrip().endswith(end) or width(with_hearts[0].rstrip()) >= COLUMNS:
        raise Failed("%s: the line does not end in view before the last column: %s" % (moment, with_hearts[0]))


def main():
    qxcalc = os.path.abspath(sys.argv[1])
    screenshot = sys.argv[3] if len(sys.argv) > 3 and sys.argv[2] == "--screenshot" else None
    for program in ("kitty", "Xvfb"):
        if not shutil.which(program):
            sys.exit("%s is needed" % program)
    work = tempfile.mkdtemp()
    kitty = Kitty(work)
    try:
        kitty.start()
        check_session(kitty, qxcalc, screenshot)
    except Failed as failure:
        print("FAIL (kitty):", failure, file=sys.stderr)
        return 1
    finally:
        kitty.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("PASS (kitty)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
