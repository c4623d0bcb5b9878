#!/usr/bin/env python3
"""Measures how wide the terminal it runs in draws each text of measured.txt, and adds the
terminal's column to that file.

    python3 tests/terminal_widths/probe.py NAME [TABLE]

Run it inside the terminal to measure. For each text it clears a row, writes the text at the
row's start, asks where the cursor went (ESC [ 6 n) and takes the column from the answer. A
column NAME already in the table is measured again. A terminal that does not answer within two
seconds stops it, the table unchanged."""
import os
import select
import sys
import termios
import tty

HERE = os.path.dirname(os.path.abspath(__file__))


def read_table(path):
    comments, terminals, rows = [], [], []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("#"):
            comments.append(line)
        elif line.startswith("terminals "):
            terminals = line.split()[1:]
        elif line.strip():
            fields = line.split()
            widths = [int(w) for w in fields[1:1 + len(terminals)]]
            rows.append((fields[0], widths, " ".join(fields[1 + len(terminals):])))
    return comments, terminals, rows


def text_of(code_points):
    return "".join(chr(int(c, 16)) for c in code_points.split("+"))


def write_table(path, comments, terminals, rows):
    with open(path, "w", encoding="utf-8") as table:
        table.write("\n".join(comments) + "\n")
        table.write("terminals " + " ".join(terminals) + "\n")
        for code_points, widths, name in rows:
            table.write("%-28s %s  %s\n" % (code_points, " ".join("%2d" % w for w in widths), name))


def column_after(fd, text):
    os.write(fd, ("\r\x1b[2K" + text + "\x1b[6n").encode())
    answer = b""
    while not answer.endswith(b"R"):
        if not select.select([fd], [], [], 2.0)[0]:
            sys.exit("the terminal did not answer: nothing measured")
        answer += os.read(fd, 64)
    return int(answer[answer.rfind(b"\x1b[") + 2:-1].split(b";")[1]) - 1


def main():
    name = sys.argv[1]
    path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "measured.txt")
    comments, terminals, rows = read_table(path)
    fd = os.open("/dev/tty", os.O_RDWR)
    saved = termios.tcgetattr(fd)
    tty.setraw(fd)
    try:
        measured = [column_after(fd, text_of(code_points)) for code_points, _, _ in rows]
        os.write(fd, b"\r\x1b[2K")
    finally:
        termios.tcsetattr(fd, termios.TCSADRAIN, saved)
    if name in terminals:
        at = terminals.index(name)
        rows = [(c, w[:at] + [m] + w[at + 1:], n) for (c, w, n), m in zip(rows, measured)]
    else:
        terminals.append(name)
        rows = [(c, w + [m], n) for (c, w, n), m in zip(rows, measured)]
    write_table(path, comments, terminals, rows)


if __name__ == "__main__":
    main()
