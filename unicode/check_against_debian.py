#!/usr/bin/env python3
"""Checks the npm packages the Unicode tables are made from against
Unicode's own text files, as Debian 12's unicode-data package installs them
in /usr/share/unicode (Unicode 15.0): for every code point assigned in 15.0,
Grapheme_Cluster_Break, General_Category and East_Asian_Width must be what
the text files say, but where Unicode changed them in 16.0 or 17.0, which
CHANGES lists one by one.

    check_against_debian.py [UCD_DIR]

UCD_DIR defaults to /usr/share/unicode. The packages are read by the
generator's own readers, so what is checked is what the tables are made of;
the text files by the readers below. For each property it prints how many
code points agree and which changes it saw, or the code points that differ
otherwise, and exits 1 if any does, or if a listed change is not there.
"""

import importlib.util
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_UCD_DIR = "/usr/share/unicode"
TEXT_RELEASE = "15.0.0"


def load_generator():
    path = os.path.join(HERE, "..", "text", "generate_unicode_tables.py")
    found = importlib.util.spec_from_file_location("generate_unicode_tables", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


generator = load_generator()
LAST = generator.LAST_CODE_POINT

# What Unicode changed between 15.0 and 17.0 for characters 15.0 already
# had: (property, first, last, value in 15.0, value now, release, why).
CHANGES = [
    # Spacing vowel signs and viramas that are Grapheme_Extend since 16.0
    # (Other_Grapheme_Extend), so that a cluster and its canonical
    # decomposition split alike: Extend, no longer SpacingMark.
    ("Grapheme_Cluster_Break", 0x0CC0, 0x0CC0, "SpacingMark", "Extend", "16.0", "Kannada vowel sign ii"),
    ("Grapheme_Cluster_Break", 0x0CC7, 0x0CC8, "SpacingMark", "Extend", "16.0", "Kannada vowel signs ee, ai"),
    ("Grapheme_Cluster_Break", 0x0CCA, 0x0CCB, "SpacingMark", "Extend", "16.0", "Kannada vowel signs o, oo"),
    ("Grapheme_Cluster_Break", 0x1715, 0x1715, "SpacingMark", "Extend", "16.0", "Tagalog pamudpod"),
    ("Grapheme_Cluster_Break", 0x1734, 0x1734, "SpacingMark", "Extend", "16.0", "Hanunoo pamudpod"),
    ("Grapheme_Cluster_Break", 0x1B3B, 0x1B3B, "SpacingMark", "Extend", "16.0", "Balinese vowel sign ra repa tedung"),
    ("Grapheme_Cluster_Break", 0x1B3D, 0x1B3D, "SpacingMark", "Extend", "16.0",
     "Balinese vowel sign la lenga tedung"),
    ("Grapheme_Cluster_Break", 0x1B43, 0x1B44, "SpacingMark", "Extend", "16.0",
     "Balinese vowel sign pepet tedung, adeg adeg"),
    ("Grapheme_Cluster_Break", 0x1BAA, 0x1BAA, "SpacingMark", "Extend", "16.0", "Sundanese sign pamaaeh"),
    ("Grapheme_Cluster_Break", 0x1BF2, 0x1BF3, "SpacingMark", "Extend", "16.0", "Batak pangolat, panongonan"),
    ("Grapheme_Cluster_Break", 0xA953, 0xA953, "SpacingMark", "Extend", "16.0", "Rejang virama"),
    ("Grapheme_Cluster_Break", 0xA9C0, 0xA9C0, "SpacingMark", "Extend", "16.0", "Javanese pangkon"),
    ("Grapheme_Cluster_Break", 0x111C0, 0x111C0, "SpacingMark", "Extend", "16.0", "Sharada sign virama"),
    ("Grapheme_Cluster_Break", 0x11235, 0x11235, "SpacingMark", "Extend", "16.0", "Khojki sign virama"),
    ("Grapheme_Cluster_Break", 0x1134D, 0x1134D, "SpacingMark", "Extend", "16.0", "Grantha sign virama"),
    ("Grapheme_Cluster_Break", 0x116B6, 0x116B6, "SpacingMark", "Extend", "16.0", "Takri sign virama"),
    ("Grapheme_Cluster_Break", 0x1193D, 0x1193D, "SpacingMark", "Extend", "16.0", "Dives Akuru sign halanta"),
    ("Grapheme_Cluster_Break", 0x11F41, 0x11F41, "SpacingMark", "Extend", "16.0", "Kawi sign killer"),
    ("Grapheme_Cluster_Break", 0x16FF0, 0x16FF1, "SpacingMark", "Extend", "16.0",
     "Vietnamese alternate reading marks"),
    ("Grapheme_Cluster_Break", 0x1D166, 0x1D166, "SpacingMark", "Extend", "16.0",
     "musical symbol combining sprechgesang stem"),
    ("Grapheme_Cluster_Break", 0x1D16D, 0x1D16D, "SpacingMark", "Extend", "16.0",
     "musical symbol combining augmentation dot"),
    # Ahom consonant sign medial ra became a spacing mark (Mc), so SpacingMark.
    ("Grapheme_Cluster_Break", 0x1171E, 0x1171E, "Extend", "SpacingMark", "16.0", "Ahom consonant sign medial ra"),
    ("General_Category", 0x1171E, 0x1171E, "Mn", "Mc", "16.0", "Ahom consonant sign medial ra"),
    # No longer a prefixed consonant (Indic_Syllabic_Category), so no longer Prepend.
    ("Grapheme_Cluster_Break", 0x11A3A, 0x11A3A, "Prepend", "Other", "17.0",
     "Zanabazar Square cluster-initial letter ra"),
    # A letter of its own, not a lowercase one: it has no case.
    ("General_Category", 0x0295, 0x0295, "Ll", "Lo", "17.0", "Latin letter pharyngeal voiced fricative"),
    # The symbols of the hexagram family drawn on the square as the
    # ideographs are: East Asian Wide.
    ("East_Asian_Width", 0x2630, 0x2637, "N", "W", "16.0", "the trigrams"),
    ("East_Asian_Width", 0x268A, 0x268F, "N", "W", "16.0", "the monograms and digrams"),
    ("East_Asian_Width", 0x4DC0, 0x4DFF, "N", "W", "16.0", "the Yijing hexagrams"),
    ("East_Asian_Width", 0x1D300, 0x1D356, "N", "W", "16.0", "Tai Xuan Jing symbols"),
    ("East_Asian_Width", 0x1D360, 0x1D376, "N", "W", "16.0", "counting rod numerals"),
]


def read_lines(ucd_dir, name):
    path = os.path.join(ucd_dir, name)
    try:
        with open(path, encoding="utf-8") as file:
            return file.read().splitlines()
    except OSError as error:
        sys.exit(f"cannot read {path} ({error.strerror}): Debian's unicode-data package installs it")


def text_version(lines):
    """The version in a header such as '# EastAsianWidth-15.0.0.txt'."""
    match = re.match(r"# \S+-(\d+\.\d+\.\d+)\.txt$", lines[0])
    return match.group(1) if match else None


def data_fields(lines):
    """(first, last, [fields after the code points]) for each data line."""
    for line in lines:
        data = line.split("#", 1)[0].strip()
        if not data:
            continue
        fields = [field.strip() for field in data.split(";")]
        first, _, last = fields[0].partition("..")
        yield int(first, 16), int(last or first, 16), fields[1:]


def missing_value(lines):
    for line in lines:
        match = re.match(r"# @missing: 0000\.\.10FFFF; (\S+)", line)
        if match:
            return match.group(1)
    sys.exit("no @missing line for the whole range")


def wide_by_default(lines):
    """The ranges whose code points EastAsianWidth.txt does not list are W,
    as the points of its header that say 'default to "W"' name them."""
    ranges, point = [], ""
    for line in lines:
        if not line.startswith("#"):
            break
        if line.startswith("#  - "):
            point = line
        elif line.strip("# "):
            point += line
        else:
            point = ""
        match = re.search(r"U\+([0-9A-F]+)\.\.U\+([0-9A-F]+)", line)
        if match and 'default to "W"' in point:
            ranges.append((int(match.group(1), 16), int(match.group(2), 16)))
    return ranges


def valued(lines, default, field=0):
    values = [default] * (LAST + 1)
    for first, last, fields in data_fields(lines):
        values[first : last + 1] = [fields[field]] * (last - first + 1)
    return values


def checked_version(lines, name):
    version = text_version(lines)
    if version != TEXT_RELEASE:
        sys.exit(f"{name} is of Unicode {version}, not {TEXT_RELEASE}: CHANGES lists what changed since {TEXT_RELEASE}")
    return lines


def text_grapheme_breaks(ucd_dir):
    name = "auxiliary/GraphemeBreakProperty.txt"
    lines = checked_version(read_lines(ucd_dir, name), name)
    return valued(lines, missing_value(lines))


def text_east_asian_widths(ucd_dir):
    lines = checked_version(read_lines(ucd_dir, "EastAsianWidth.txt"), "EastAsianWidth.txt")
    widths = [missing_value(lines)] * (LAST + 1)
    for first, last in wide_by_default(lines):
        widths[first : last + 1] = ["W"] * (last - first + 1)
    for first, last, fields in data_fields(lines):
        widths[first : last + 1] = [fields[0]] * (last - first + 1)
    return widths


def text_general_categories(ucd_dir):
    """The general category of every code point, from UnicodeData.txt (whose
    lines carry no version: the other files' say it); unlisted ones are Cn.
    A range is two lines, its name ending ", First>" and ", Last>"."""
    categories = ["Cn"] * (LAST + 1)
    range_start = None
    for line in read_lines(ucd_dir, "UnicodeData.txt"):
        fields = line.split(";")
        code_point, name, category = int(fields[0], 16), fields[1], fields[2]
        if name.endswith(", First>"):
            range_start = code_point
            continue
        first = range_start if name.endswith(", Last>") else code_point
        range_start = None
        categories[first : code_point + 1] = [category] * (code_point - first + 1)
    return categories


def listed_changes(prop):
    """{code point: (value in 15.0, value now, release, why)} of CHANGES."""
    changes = {}
    for listed_prop, first, last, before, after, release, why in CHANGES:
        if listed_prop == prop:
            for code_point in range(first, last + 1):
                changes[code_point] = (before, after, release, why)
    return changes


def compare(prop, ours, theirs, assigned):
    """Prints the outcome; True when every assigned code point agrees, or
    differs as CHANGES lists, and every listed change is there."""
    changes = listed_changes(prop)
    unlisted, not_as_listed = [], []
    for code_point in assigned:
        listed = changes.get(code_point)
        if listed:
            if (theirs[code_point], ours[code_point]) != listed[:2]:
                not_as_listed.append(code_point)
        elif ours[code_point] != theirs[code_point]:
            unlisted.append(code_point)
    not_assigned = sorted(set(changes) - set(assigned))
    for code_point in unlisted[:10]:
        print(f"  U+{code_point:04X} {prop}: 15.0 {theirs[code_point]!r}, the packages {ours[code_point]!r}, "
              "a difference not listed")
    for code_point in not_as_listed[:10]:
        before, after, release, why = changes[code_point]
        print(f"  U+{code_point:04X} {prop}: 15.0 {theirs[code_point]!r}, the packages {ours[code_point]!r}, "
              f"listed as {before!r} to {after!r} by {release} ({why})")
    for code_point in not_assigned[:10]:
        print(f"  U+{code_point:04X} {prop}: listed as changed, but not assigned in 15.0")
    if unlisted or not_as_listed or not_assigned:
        print(f"DIFFERENT: {prop}, {len(unlisted)} code points differ unlisted, {len(not_as_listed)} not as listed, "
              f"{len(not_assigned)} listed are not assigned in 15.0")
        return False
    releases = sorted({change[2] for change in changes.values()})
    by_release = ", ".join(f"{sum(1 for change in changes.values() if change[2] == release)} by {release}"
                           for release in releases)
    print(f"same: {prop}, {len(assigned)} code points assigned in 15.0"
          + (f", but those changed since: {by_release}" if changes else ""))
    return True


def main():
    if len(sys.argv) > 2:
        sys.exit(__doc__.split("\n\n")[1])
    ucd_dir = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_UCD_DIR
    g = generator
    data = g.read_packages()
    print(f"{g.UNICODE_PACKAGE} {data['packages'][g.UNICODE_PACKAGE]} and {g.WIDTH_PACKAGE} "
          f"{data['packages'][g.WIDTH_PACKAGE]} (Unicode {data['unicode']}) against {ucd_dir} (Unicode {TEXT_RELEASE})")
    categories = text_general_categories(ucd_dir)
    assigned = [code_point for code_point in range(LAST + 1) if categories[code_point] != "Cn"]
    checks = [
        compare("Grapheme_Cluster_Break", g.grapheme_breaks(data), text_grapheme_breaks(ucd_dir), assigned),
        compare("General_Category", g.general_categories(data), categories, assigned),
        compare("East_Asian_Width", g.east_asian_widths(data), text_east_asian_widths(ucd_dir), assigned),
    ]
    if not all(checks):
        sys.exit("the packages do not say what Unicode's text files say, changes since 15.0 aside")
    print("the packages say what Unicode's text files say, changes since 15.0 aside")


if __name__ == "__main__":
    main()
