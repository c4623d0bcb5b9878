#!/usr/bin/env python3
"""Checks the program's includes against the Layout table of docs/maintaining.md.

    layout_test.py SOURCE_DIR

Each folder of the program may include from itself and from the folders
its row names; no two modules (a source with its header) depend on each
other in a loop; a system's own headers stand only in that system's
folder; and the table names exactly the folders that hold the program's
code.
"""

import re
import sys
from pathlib import Path

# The maintainers' document, whose Layout section holds the table.
LAYOUT_DOCUMENT = Path("docs/maintaining.md")
NOT_THE_PROGRAM = {"tests", "fuzz", "bench", "docs", "packaging", "cmake"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.MULTILINE)

# Headers of one operating system, and the folder that alone may use them.
POSIX_HEADERS = re.compile(r"^(sys/.*|unistd\.h|termios\.h|poll\.h|fcntl\.h|pthread\.h|dirent\.h|pwd\.h)$")
WINDOWS_HEADERS = re.compile(r"^(windows\.h|io\.h|conio\.h|win[a-z]*\.h|fcntl\.h)$", re.IGNORECASE)
SYSTEM_FOLDERS = (("posix", POSIX_HEADERS), ("windows", WINDOWS_HEADERS))


def layout_table(document):
    """{folder: allowed folders} from the rows of the Layout section."""
    if "\n## Layout\n" not in document:
        sys.exit(f"{LAYOUT_DOCUMENT} has no Layout section")
    section = document.split("\n## Layout\n", 1)[1].split("\n## ", 1)[0]
    table = {}
    for row in section.splitlines():
        cells = [cell.strip() for cell in row.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].startswith("`"):
            continue
        folder = cells[0].strip("`/")
        table[folder] = set(re.findall(r"`([a-z]+)/`", cells[2]))
    return table


def sources(root):
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root)
        if path.suffix in (".h", ".cpp") and relative.parts[0] not in NOT_THE_PROGRAM \
                and not relative.parts[0].startswith("build"):
            yield relative


def module_of(path):
    """A source and its header are one module: the path without its suffix."""
    return str(Path(path).with_suffix(""))


def find_loop(graph):
    """A list of modules that depend on each other in a loop, or None."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        for child in graph.get(node, ()):
            if state.get(child) == "open":
                return path[path.index(child):] + [child]
            if child not in state:
                loop = visit(child, path + [child])
                if loop:
                    return loop
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            loop = visit(node, [node])
            if loop:
                return loop
    return None


def main():
    root = Path(sys.argv[1])
    table = layout_table((root / LAYOUT_DOCUMENT).read_text(encoding="utf-8"))
    faults = []
    graph = {}
    folders = set()
    for source in sources(root):
        folder = source.parts[0]
        folders.add(folder)
        text = (root / source).read_text(encoding="utf-8")
        module = module_of(source)
        for included in INCLUDE.findall(text):
            target = included.split("/")[0] if "/" in included else None
            dependency = module_of(included if target else source.parent / included)
            if dependency != module:
                graph.setdefault(module, []).append(dependency)
            if folder not in table:
                continue
            if target is None:
                faults.append(f"{source}: includes \"{included}\" without its folder")
            elif target != folder and target not in table[folder]:
                faults.append(f"{source}: {folder}/ may not include {included}")
        for header in SYSTEM_INCLUDE.findall(text):
            homes = [home for home, headers in SYSTEM_FOLDERS if headers.match(header)]
            if homes and folder not in homes:
                faults.append(f"{source}: <{header}> belongs in " + " or ".join(f"{home}/" for home in homes))
    for folder in sorted(folders - table.keys()):
        faults.append(f"{folder}/ holds code but has no row in the Layout table of {LAYOUT_DOCUMENT}")
    for folder in sorted(table.keys() - folders):
        faults.append(f"the Layout table names {folder}/, which holds no code")
    loop = find_loop(graph)
    if loop:
        faults.append("modules depend on each other in a loop: " + " -> ".join(loop))
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"{sum(1 for _ in sources(root))} files in {len(folders)} folders include as the Layout table says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
