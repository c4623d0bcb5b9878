#!/usr/bin/env python3
"""Writes text/unicode_tables.cpp from the Unicode Character Database.

    python3 text/generate_unicode_tables.py [UCD_DIR] > text/unicode_tables.cpp

UCD_DIR defaults to /usr/share/unicode, where Debian's unicode-data package
puts the files. The output depends on nothing but those files, so running it
again on the same data gives the same bytes; .ci/run checks that it does.

Three tables come out, each a sorted list of ranges of code points that share
a value, with the common value left out:
  - the Grapheme_Cluster_Break property (GraphemeBreakProperty.txt);
  - Extended_Pictographic (emoji-data.txt);
  - the columns a terminal gives a code point (see width_class below).
"""

import os
import re
import sys

DEFAULT_UCD_DIR = "/usr/share/unicode"
LAST_CODE_POINT = 0x10FFFF
SOFT_HYPHEN = 0x00AD

GRAPHEME_FILE = "auxiliary/GraphemeBreakProperty.txt"
EMOJI_FILE = "emoji/emoji-data.txt"
WIDTH_FILE = "EastAsianWidth.txt"
CATEGORY_FILE = "UnicodeData.txt"

# The property's values as the file names them, and as the C++ enum does.
GRAPHEME_ENUMERATORS = {
    "Other": "Other",
    "CR": "CR",
    "LF": "LF",
    "Control": "Control",
    "Extend": "Extend",
    "ZWJ": "ZWJ",
    "Regional_Indicator": "RegionalIndicator",
    "Prepend": "Prepend",
    "SpacingMark": "SpacingMark",
    "L": "L",
    "V": "V",
    "T": "T",
    "LV": "LV",
    "LVT": "LVT",
}


def read_lines(ucd_dir, name):
    path = os.path.join(ucd_dir, name)
    try:
        with open(path, encoding="utf-8") as file:
            return file.read().splitlines()
    except OSError as error:
        sys.exit(f"cannot read {path} ({error.strerror}): Debian's unicode-data package installs it")


def parse_code_points(field):
    """'0300..036F' or '00AD' as (first, last)."""
    first, _, last = field.strip().partition("..")
    return int(first, 16), int(last or first, 16)


def property_lines(lines):
    """(first, last, value) for each data line of a UCD property file."""
    for line in lines:
        data = line.split("#", 1)[0].strip()
        if not data:
            continue
        code_points, value = data.split(";")[:2]
        first, last = parse_code_points(code_points)
        yield first, last, value.strip()


def file_version(lines, name):
    """The version in a header such as '# EastAsianWidth-15.0.0.txt'."""
    match = re.match(r"# \S+-(\d+\.\d+\.\d+)\.txt$", lines[0])
    if not match:
        sys.exit(f"{name}: no version in its first line: {lines[0]!r}")
    return match.group(1)


def emoji_version(lines):
    for line in lines:
        match = re.match(r"# Used with Emoji Version (\d+\.\d+)", line)
        if match:
            return match.group(1)
    sys.exit(f"{EMOJI_FILE}: no emoji version in its header")


def general_categories(lines):
    """The general category of every code point; unlisted ones are Cn."""
    categories = ["Cn"] * (LAST_CODE_POINT + 1)
    range_start = None
    for line in lines:
        fields = line.split(";")
        code_point, name, category = int(fields[0], 16), fields[1], fields[2]
        if name.endswith(", First>"):
            range_start = code_point
            continue
        first = range_start if name.endswith(", Last>") else code_point
        range_start = None
        categories[first : code_point + 1] = [category] * (code_point - first + 1)
    return categories


def wide_by_default(lines):
    """The ranges whose code points not listed in EastAsianWidth.txt are W,
    as the points of its header that say 'default to "W"' name them."""
    ranges = []
    point = ""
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
    if not ranges:
        sys.exit(f"{WIDTH_FILE}: its header names no blocks that default to W")
    return ranges


def missing_value(lines, name):
    for line in lines:
        match = re.match(r"# @missing: 0000\.\.10FFFF; (\S+)", line)
        if match:
            return match.group(1)
    sys.exit(f"{name}: no @missing line for the whole range")


def east_asian_widths(lines):
    widths = [missing_value(lines, WIDTH_FILE)] * (LAST_CODE_POINT + 1)
    for first, last in wide_by_default(lines):
        widths[first : last + 1] = ["W"] * (last - first + 1)
    for first, last, value in property_lines(lines):
        widths[first : last + 1] = [value] * (last - first + 1)
    return widths


def grapheme_breaks(lines):
    breaks = [missing_value(lines, GRAPHEME_FILE)] * (LAST_CODE_POINT + 1)
    for first, last, value in property_lines(lines):
        if value not in GRAPHEME_ENUMERATORS:
            sys.exit(f"{GRAPHEME_FILE}: a value this program does not know: {value}")
        breaks[first : last + 1] = [value] * (last - first + 1)
    return breaks


def extended_pictographic(lines):
    flags = [False] * (LAST_CODE_POINT + 1)
    for first, last, value in property_lines(lines):
        if value == "Extended_Pictographic":
            flags[first : last + 1] = [True] * (last - first + 1)
    return flags


def width_class(code_point, category, east_asian_width, grapheme_break):
    """How xterm, VTE and tmux draw a code point on its own.

    Zero: controls, marks that sit on the character before (Mn, Me), format
    characters (Cf) but the soft hyphen, which terminals show as a hyphen,
    and the vowels and finals of conjoining jamo, which join the leading
    consonant's two columns. Wide: East Asian Wide and Fullwidth, emoji drawn
    as pictures among them. Narrow: the rest, spacing marks (Mc) included.
    """
    if category in ("Cc", "Mn", "Me") or grapheme_break in ("V", "T"):
        return "Zero"
    if category == "Cf" and code_point != SOFT_HYPHEN:
        return "Zero"
    if east_asian_width in ("W", "F"):
        return "Wide"
    return "Narrow"


def ranges_of(values, left_out):
    """(first, last, value) for each run of equal values other than left_out."""
    ranges = []
    for code_point, value in enumerate(values):
        if value == left_out:
            continue
        if ranges and ranges[-1][1] == code_point - 1 and ranges[-1][2] == value:
            ranges[-1][1] = code_point
        else:
            ranges.append([code_point, code_point, value])
    return ranges


def format_entries(entries, per_line):
    lines = []
    for start in range(0, len(entries), per_line):
        lines.append("    " + " ".join(entry + "," for entry in entries[start : start + per_line]))
    return "\n".join(lines)


def hex_code_point(code_point):
    return f"0x{code_point:04X}"


def valued_table(ranges, enum_name, enumerators=None):
    entries = []
    for first, last, value in ranges:
        enumerator = enumerators[value] if enumerators else value
        entries.append(f"{{{hex_code_point(first)}, {hex_code_point(last)}, {enum_name}::{enumerator}}}")
    return format_entries(entries, 3)


def flag_table(ranges):
    entries = [f"{{{hex_code_point(first)}, {hex_code_point(last)}}}" for first, last, _ in ranges]
    return format_entries(entries, 4)


TEMPLATE = """\
// Generated by text/generate_unicode_tables.py; do not edit by hand.
// Unicode {version}, from the Unicode Character Database as Debian's
// unicode-data package installs it in /usr/share/unicode:
//   {grapheme_file}, {emoji_file},
//   {width_file}, {category_file}.
// Made again with:
//   python3 text/generate_unicode_tables.py /usr/share/unicode > text/unicode_tables.cpp
#include "text/unicode_tables.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace qx {{
namespace {{

template <typename Value>
struct ValuedRange {{
    char32_t first, last;
    Value value;
}};

struct FlaggedRange {{
    char32_t first, last;
}};

// The range that holds a code point, or nullptr, by binary search over
// ranges sorted by their first code point that do not overlap.
template <typename Range, std::size_t size>
const Range* rangeHolding(const Range (&ranges)[size], char32_t codePoint) {{
    const Range* after = std::upper_bound(std::begin(ranges), std::end(ranges), codePoint,
                                          [](char32_t c, const Range& range) {{ return c < range.first; }});
    if (after == std::begin(ranges)) return nullptr;
    const Range* holder = after - 1;
    return codePoint <= holder->last ? holder : nullptr;
}}

// Grapheme_Cluster_Break; the code points left out are Other.
constexpr ValuedRange<GraphemeBreak> kGraphemeBreaks[] = {{
{grapheme_table}
}};

// Extended_Pictographic.
constexpr FlaggedRange kExtendedPictographic[] = {{
{pictographic_table}
}};

// Width classes; the code points left out are Narrow.
constexpr ValuedRange<WidthClass> kWidthClasses[] = {{
{width_table}
}};

}}  // namespace

const char kUnicodeVersion[] = "{version}";

GraphemeBreak graphemeBreakOf(char32_t codePoint) {{
    const auto* range = rangeHolding(kGraphemeBreaks, codePoint);
    return range ? range->value : GraphemeBreak::Other;
}}

bool isExtendedPictographic(char32_t codePoint) {{
    return rangeHolding(kExtendedPictographic, codePoint) != nullptr;
}}

WidthClass widthClassOf(char32_t codePoint) {{
    const auto* range = rangeHolding(kWidthClasses, codePoint);
    return range ? range->value : WidthClass::Narrow;
}}

}}  // namespace qx
"""


def main():
    ucd_dir = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_UCD_DIR
    grapheme_lines = read_lines(ucd_dir, GRAPHEME_FILE)
    emoji_lines = read_lines(ucd_dir, EMOJI_FILE)
    width_lines = read_lines(ucd_dir, WIDTH_FILE)
    category_lines = read_lines(ucd_dir, CATEGORY_FILE)

    version = file_version(grapheme_lines, GRAPHEME_FILE)
    if file_version(width_lines, WIDTH_FILE) != version:
        sys.exit(f"{WIDTH_FILE} and {GRAPHEME_FILE} are of different Unicode versions")
    if not version.startswith(emoji_version(emoji_lines) + "."):
        sys.exit(f"{EMOJI_FILE} is not of Unicode {version}")

    breaks = grapheme_breaks(grapheme_lines)
    categories = general_categories(category_lines)
    widths = east_asian_widths(width_lines)
    classes = [
        width_class(code_point, categories[code_point], widths[code_point], breaks[code_point])
        for code_point in range(LAST_CODE_POINT + 1)
    ]

    sys.stdout.write(
        TEMPLATE.format(
            version=version,
            grapheme_file=GRAPHEME_FILE,
            emoji_file=EMOJI_FILE,
            width_file=WIDTH_FILE,
            category_file=CATEGORY_FILE,
            grapheme_table=valued_table(ranges_of(breaks, "Other"), "GraphemeBreak", GRAPHEME_ENUMERATORS),
            pictographic_table=flag_table(ranges_of(extended_pictographic(emoji_lines), False)),
            width_table=valued_table(ranges_of(classes, "Narrow"), "WidthClass"),
        )
    )


if __name__ == "__main__":
    main()
