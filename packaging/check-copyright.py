#!/usr/bin/python3
"""Checks the Debian copyright file against the licence at the root.

  check-copyright.py COPYRIGHT LICENSE

COPYRIGHT must parse strictly as a machine-readable copyright file
(format 1.0), cover every file with one paragraph, name the holder of
LICENSE's copyright line, and carry a stand-alone paragraph for its
licence whose text is LICENSE's, word for word.  Needs python3-debian,
hence the system's python3.
"""
import re
import sys

from debian.copyright import Copyright, NotMachineReadableError

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def main(copyright_path, license_path):
    with open(copyright_path, encoding="utf-8") as f:
        try:
            copyright = Copyright(f, strict=True)
        except (NotMachineReadableError, ValueError) as e:
            print(f"{copyright_path}: not a machine-readable copyright file: {e}", file=sys.stderr)
            return 1
    with open(license_path, encoding="utf-8") as f:
        licence = f.read()

    faults = []
    if copyright.header.format != FORMAT:
        faults.append(f"Format is {copyright.header.format!r}, not {FORMAT!r}")

    notice = re.search(r"^Copyright \(c\) (.+)$", licence, re.MULTILINE)
    if not notice:
        faults.append(f"{license_path} has no 'Copyright (c)' line")
    body = licence[licence.find("Permission is hereby granted"):].strip()
    if not body.startswith("Permission"):
        faults.append(f"{license_path} has no MIT permission notice")

    files = list(copyright.all_files_paragraphs())
    if [p.files for p in files] != [("*",)]:
        faults.append(f"Files paragraphs cover {[p.files for p in files]}, not just ('*',)")
    for paragraph in files:
        if notice and paragraph.copyright != notice.group(1):
            faults.append(f"Copyright: {paragraph.copyright!r}, LICENSE says {notice.group(1)!r}")
        if paragraph.license.synopsis != "Expat":
            faults.append(f"License: {paragraph.license.synopsis!r}, not 'Expat'")

    texts = {p.license.synopsis: p.license.text for p in copyright.all_license_paragraphs()}
    if list(texts) != ["Expat"]:
        faults.append(f"stand-alone License paragraphs {list(texts)}, not just ['Expat']")
    elif texts["Expat"].strip() != body:
        faults.append(f"the Expat text differs from {license_path}'s")

    for fault in faults:
        print(f"{copyright_path}: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    sys.exit(main(sys.argv[1], sys.argv[2]))
