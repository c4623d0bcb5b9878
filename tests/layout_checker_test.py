#!/usr/bin/env python3
"""Runs layout_test.py on small trees, each with one fault it must report.

    layout_checker_test.py
"""

import subprocess
import sys
import tempfile
from pathlib import Path

CHECKER = Path(__file__).with_name("layout_test.py")

LAYOUT = """# a tree

## Layout

| folder | holds | may include |
|---|---|---|
| `app/` | the top | `text/` |
| `text/` | below | |
| `posix/` | a back end | `text/` |

## Next
"""

SOUND = {
    "app/main.cpp": '#include "app/run.h"\n#include "text/width.h"\n',
    "app/run.h": "",
    "app/run.cpp": '#include "app/run.h"\n',
    "text/width.h": "#include <string>\n",
    "text/width.cpp": '#include "text/width.h"\n',
    "posix/term.cpp": '#include <termios.h>\n#include "text/width.h"\n',
}

# What each tree changes from the sound one, and words of the fault the
# checker must name.
CASES = [
    ("a loop between two modules, through a header and a source",
     {"app/run.cpp": '#include "app/run.h"\n#include "app/main.h"\n', "app/main.h": "",
      "app/main.cpp": '#include "app/main.h"\n#include "app/run.h"\n'},
     "loop: app/main -> app/run -> app/main"),
    ("a folder reaching up", {"text/width.cpp": '#include "app/run.h"\n'}, "text/ may not include app/run.h"),
    ("a POSIX header outside posix/", {"app/run.cpp": "#include <unistd.h>\n"}, "<unistd.h> belongs in posix/"),
    ("a Windows header outside windows/", {"text/width.cpp": "#include <windows.h>\n"},
     "<windows.h> belongs in windows/"),
    ("a folder the table does not name", {"extra/thing.cpp": ""}, "extra/ holds code but has no row"),
]


def check(files):
    with tempfile.TemporaryDirectory() as root:
        (Path(root) / "docs").mkdir()
        (Path(root) / "docs" / "maintaining.md").write_text(LAYOUT)
        for name, text in files.items():
            path = Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return subprocess.run([sys.executable, str(CHECKER), root], capture_output=True, text=True)


def main():
    failures = []
    sound = check(SOUND)
    if sound.returncode != 0:
        failures.append(f"the sound tree was refused: {sound.stdout}")
    for what, change, fault in CASES:
        result = check({**SOUND, **change})
        if result.returncode == 0 or fault not in result.stdout:
            failures.append(f"{what}: expected a fault naming '{fault}', got: {result.stdout!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
