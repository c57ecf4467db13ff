#!/usr/bin/python3
"""Prints, one a line as U+XXXX, every character the page's fonts must keep.

Both faces show what the player typed or the save holds (the name box, the status, and the
messages, which name the player and the enemy): the whole of CP932, as a name is saved in it.
Beside it, every character of the game's own texts, from the sources and any .po catalogue under
the folders named, so that a new text or language cannot miss a glyph.
usage: font_characters.py FOLDER...
"""

import os
import sys


def cp932():
    found = {chr(c) for c in range(0x20, 0x7F)}
    for lead in list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD)):
        for trail in range(0x40, 0xFD):
            try:
                found.update(bytes([lead, trail]).decode("cp932"))
            except UnicodeDecodeError:
                pass
    for single in range(0xA1, 0xE0):
        found.update(bytes([single]).decode("cp932"))
    return found


def texts(folders):
    found = set()
    for folder in folders:
        for parent, _, files in os.walk(folder):
            for name in files:
                if name.endswith((".cpp", ".h", ".po")):
                    with open(os.path.join(parent, name), encoding="utf-8") as f:
                        found.update(c for c in f.read() if ord(c) >= 0x20)
    return found


def main():
    for c in sorted(cp932() | texts(sys.argv[1:])):
        print("U+%04X" % ord(c))


if __name__ == "__main__":
    main()
