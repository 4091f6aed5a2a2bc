#!/usr/bin/env python3
"""Writes a copy of a font that holds only the glyphs the game can show.

    subset.py FONT OUT FOLDER...

Every piece of text the game draws comes from its content files or its own code, so the
characters of every text file under the folders (plus printable ASCII, for numbers and names
made at run time) cover all of it. Needs fontTools (Debian's python3-fonttools).
"""
import logging
import pathlib
import sys

from fontTools import subset

TEXT_SUFFIXES = {".json", ".level", ".txt", ".cpp", ".h", ".md"}


def characters(folders):
    found = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                found.update(path.read_text(encoding="utf-8", errors="ignore"))
    return {c for c in found if c.isprintable()}


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font, out, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are no fault
    options = subset.Options()
    options.layout_features = ["*"]  # kerning and ligatures as in the full font
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.glyph_names = False
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters(folders)])
    subsetter.subset(loaded)
    partial = pathlib.Path(out + ".partial")
    subset.save_font(loaded, str(partial), options)
    partial.replace(out)


if __name__ == "__main__":
    main()
