#!/usr/bin/python3
"""Subsets the fonts the page ships to the characters the game can be asked to draw.

Every face keeps all of CP932, since each shows the player's name (the name box, the status, the
pass panel in P Gothic; the message label's attack and flight lines in P Mincho) and a name can
hold any character the Shift-JIS save holds; and every character of the game's own texts in every
language, read from the sources, the catalogues and the data files at build time, so that no text
can lose a glyph; and ASCII. The hinting stays, so that text is the same pixels as on the desktop.
A text's character that a face lacks stops the build, naming it and where it is.

P Mincho shows the name only in battle, after START, so the page's first data holds a lighter
P Mincho as well, of the texts' characters and ASCII alone, and fetches the whole one once the
first frame is up.

The IPA Font License forbids a derived font the original's names: each subset gets a name of its
own, in the font and in its file.

usage: subset_fonts.py SOURCE_ROOT OUTPUT_FOLDER
"""

import glob
import os
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

GOTHIC = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"
MINCHO = "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf"
# The original, the subset's file, the subset's family name and whether it keeps CP932.
FACES = [
    (GOTHIC, "pgothic.ttf", "MOSS REEF P Gothic", True),
    (MINCHO, "pmincho.ttf", "MOSS REEF P Mincho", True),
    (MINCHO, "pmincho_texts.ttf", "MOSS REEF P Mincho", False),
]
# The folders of the game's sources whose texts the player reads.
SOURCE_FOLDERS = ["app", "battle", "explore", "pass", "state", "stones", "ui", "wavemix"]
# The private-use range U+F700..U+F7FF holds the game's escapes of undecodable bytes.
ESCAPES = range(0xF700, 0xF800)


def cp932_characters():
    """Every character glibc's CP932 converter, which the game's tables come from, encodes or
    decodes."""
    candidates = [c for c in range(0x80, 0x10000)
                  if not 0xD800 <= c <= 0xDFFF and c not in ESCAPES]
    # One character a line, so that the line of a character it refuses is empty.
    encoded = subprocess.run(["iconv", "-c", "-f", "UTF-8", "-t", "CP932"],
                             input="".join(chr(c) + "\n" for c in candidates).encode(),
                             capture_output=True, check=False).stdout.split(b"\n")
    kept = {chr(c) for c, line in zip(candidates, encoded) if line}
    sequences = [bytes([b]) for b in range(0x80, 0x100)]
    sequences += [bytes([lead, trail]) for lead in range(0x81, 0x100) for trail in range(0x40, 0x100)]
    decoded = subprocess.run(["iconv", "-c", "-f", "CP932", "-t", "UTF-8"],
                             input=b"\n".join(sequences), capture_output=True,
                             check=False).stdout.decode()
    kept |= {c for c in decoded if ord(c) >= 0x80 and ord(c) not in ESCAPES}
    return kept


def text_files(root):
    """The files the game's texts are read from: its sources, every catalogue, the data."""
    files = []
    for folder in SOURCE_FOLDERS:
        for pattern in ("*.cpp", "*.h"):
            files += glob.glob(os.path.join(root, folder, "**", pattern), recursive=True)
    files += glob.glob(os.path.join(root, "po", "*.po"))
    files += glob.glob(os.path.join(root, "assets", "data", "*.txt"))
    return sorted(files)


def text_characters(root):
    """Each printable non-ASCII character of the texts, with the first file it is in."""
    where = {}
    for path in text_files(root):
        with open(path, encoding="utf-8") as text:
            for c in text.read():
                if ord(c) >= 0x80 and c.isprintable():
                    where.setdefault(c, os.path.relpath(path, root))
    return where


def rename(font, family):
    """Gives the subset its own names in every language the font names itself in."""
    postscript = family.replace(" ", "")
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 16):
            record.string = family
        elif record.nameID == 6:
            record.string = postscript


def make_subset(original, output, family, characters):
    options = subset.Options()
    options.hinting = True
    # FreeType's hinting reads gasp; the font's own names and licence stay.
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    # The game lays out text itself, sideways never: SDL_ttf without HarfBuzz reads neither the
    # substitutions nor the vertical metrics.
    options.drop_tables += ["GSUB", "GDEF", "vhea", "vmtx"]
    font = TTFont(original)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    rename(font, family)
    font.save(output)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: subset_fonts.py SOURCE_ROOT OUTPUT_FOLDER")
    root, output = sys.argv[1], sys.argv[2]
    texts = text_characters(root)
    ascii_characters = {chr(c) for c in range(0x20, 0x7F)}
    own_characters = set(texts) | ascii_characters
    all_characters = cp932_characters() | own_characters
    os.makedirs(output, exist_ok=True)
    missing = []
    for original, file, family, keeps_cp932 in FACES:
        made = os.path.join(output, file)
        make_subset(original, made, family, all_characters if keeps_cp932 else own_characters)
        cmap = TTFont(made).getBestCmap()
        missing += [f"{file} has no glyph for {c} (U+{ord(c):04X}, in {path})"
                    for c, path in sorted(texts.items()) if ord(c) not in cmap]
        missing += [f"{file} has no glyph for {c!r}" for c in sorted(ascii_characters)
                    if ord(c) not in cmap]
    if missing:
        sys.exit("\n".join(missing))


if __name__ == "__main__":
    main()
