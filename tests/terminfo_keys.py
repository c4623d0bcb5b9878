#!/usr/bin/env python3
"""The keys terminals send, as terminfo gives them: the fixture the key
decoder is checked against, from a source that is not the decoder's table.

    terminfo_keys.py --write FILE   writes the fixture from `infocmp -1 -x`
    terminfo_keys.py --check FILE   fails when the fixture differs from it

Each line: terminal, capability, the key it must decode to, the bytes in hex.
"""

import subprocess
import sys

TERMINALS = ["xterm-256color", "tmux-256color", "screen", "linux", "rxvt-unicode"]

# The capabilities the line editor acts on, and the key each is.
EDITING_KEYS = {
    "kcuu1": "Up", "kcud1": "Down", "kcub1": "Left", "kcuf1": "Right",
    "khome": "Home", "kend": "End", "kdch1": "Delete", "kbs": "Backspace",
    # Ctrl-Left and Ctrl-Right, which terminfo lists among its extended keys (-x).
    "kLFT5": "WordLeft", "kRIT5": "WordRight",
}
# Keys the editor takes whole and ignores.
IGNORED_KEYS = ["kich1", "kpp", "knp"] + [f"kf{n}" for n in range(1, 13)]

ESCAPES = {"E": 0x1B, "e": 0x1B, "n": 0x0A, "r": 0x0D, "t": 0x09, "b": 0x08, "f": 0x0C, "s": 0x20,
           "\\": 0x5C, "^": 0x5E, ",": 0x2C, ":": 0x3A, "0": 0x80}


def unescape(value):
    """The bytes a terminfo string stands for."""
    out, i = bytearray(), 0
    while i < len(value):
        c = value[i]
        if c == "\\" and value[i + 1] in "01234567" and value[i + 1:i + 4].isdigit():
            out.append(int(value[i + 1:i + 4], 8) or 0x80)
            i += 4
        elif c == "\\":
            out.append(ESCAPES[value[i + 1]])
            i += 2
        elif c == "^":
            out.append(0x7F if value[i + 1] == "?" else ord(value[i + 1].upper()) & 0x1F)
            i += 2
        else:
            out.append(ord(c))
            i += 1
    return bytes(out)


def capabilities(terminal):
    try:
        text = subprocess.run(["infocmp", "-1", "-x", terminal], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        sys.exit(f"infocmp knows no {terminal}: install ncurses-bin and ncurses-term")
    found = {}
    for line in text.splitlines():
        line = line.strip().rstrip(",")
        if "=" in line:
            name, value = line.split("=", 1)
            found[name] = value
    return found


def fixture():
    lines = []
    for terminal in TERMINALS:
        found = capabilities(terminal)
        wanted = list(EDITING_KEYS.items()) + [(name, "Ignored") for name in IGNORED_KEYS]
        for name, key in wanted:
            if name in found:
                lines.append(f"{terminal} {name} {key} {unescape(found[name]).hex()}\n")
    return "".join(lines)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("--write", "--check"):
        sys.exit(__doc__)
    made = fixture()
    if sys.argv[1] == "--write":
        with open(sys.argv[2], "w") as out:
            out.write(made)
        return 0
    with open(sys.argv[2]) as committed:
        if committed.read() != made:
            print(f"{sys.argv[2]} differs from what infocmp gives; run {sys.argv[0]} --write {sys.argv[2]}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
