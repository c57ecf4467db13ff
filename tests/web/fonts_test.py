#!/usr/bin/python3
"""Checks the fonts the page ships: each draws every character it keeps with the same pixels as its
original at the game's sizes, and a text's character that the fonts lack stops the subsetting.

usage: fonts_test.py SUBSET_FOLDER (build/web/fonts, as scripts/web leaves it)
"""

import os
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTFont
from PIL import ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SUBSET = os.path.join(ROOT, "web", "subset_fonts.py")
ORIGINALS = {
    "pgothic.ttf": "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "pmincho.ttf": "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf",
    "pmincho_texts.ttf": "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf",
}
# The faces that keep every character a name can hold, and the one of the game's texts alone.
WHOLE = ["pgothic.ttf", "pmincho.ttf"]
TEXTS_ALONE = "pmincho_texts.ttf"
# The layout's font heights, at zoom 1 and on high-resolution screens.
SIZES = [height * scale for height in (11, 12, 13, 16, 19) for scale in (1, 2, 3)]
folder = None


class SamePixelsTest(unittest.TestCase):
    def test_every_kept_character_draws_as_with_the_original(self):
        for file, original in ORIGINALS.items():
            subset = os.path.join(folder, file)
            kept = [chr(c) for c in TTFont(subset).getBestCmap()]
            for size in SIZES:
                ours = ImageFont.truetype(subset, size)
                theirs = ImageFont.truetype(original, size)
                differing = [c for c in kept if not same_mask(ours.getmask(c), theirs.getmask(c))]
                self.assertEqual(differing, [], f"{file} at {size} pixels")

    def test_the_whole_faces_keep_a_names_characters_and_the_texts_face_only_the_texts(self):
        for file in WHOLE:
            cmap = TTFont(os.path.join(folder, file)).getBestCmap()
            self.assertGreater(len(cmap), 7000, file)
            self.assertIn(ord("鬱"), cmap, file)
        texts = TTFont(os.path.join(folder, TEXTS_ALONE)).getBestCmap()
        self.assertLess(len(texts), 2000)
        self.assertNotIn(ord("鬱"), texts)
        for c in "妖精島BE PRETTY!0":
            self.assertIn(ord(c), texts, c)

    def test_a_subset_is_named_apart_from_its_original(self):
        for file in ORIGINALS:
            names = {str(record) for record in TTFont(os.path.join(folder, file))["name"].names
                     if record.nameID in (1, 3, 4, 6, 16)}
            self.assertEqual([name for name in names if "IPA" in name], [], file)


def same_mask(a, b):
    return a.size == b.size and bytes(a) == bytes(b)


class TextCharactersTest(unittest.TestCase):
    """A catalogue's text, as a translator adds one, in a tree of its own."""

    def subset(self, translation):
        source = tempfile.TemporaryDirectory()
        self.addCleanup(source.cleanup)
        os.makedirs(os.path.join(source.name, "po"))
        with open(os.path.join(source.name, "po", "xx.po"), "w", encoding="utf-8") as po:
            po.write(f'msgid "グージー"\nmsgstr "{translation}"\n')
        output = os.path.join(source.name, "fonts")
        made = subprocess.run([SUBSET, source.name, output], capture_output=True, text=True,
                              check=False)
        return made, output

    def test_keeps_a_translations_character_outside_cp932(self):
        made, output = self.subset("Goozie²")
        self.assertEqual(made.returncode, 0, made.stderr)
        for file in ORIGINALS:
            self.assertIn(ord("²"), TTFont(os.path.join(output, file)).getBestCmap(), file)

    def test_fails_naming_a_character_the_fonts_lack(self):
        made, _ = self.subset("Goozie\U0001D11E")
        self.assertNotEqual(made.returncode, 0)
        for file in ORIGINALS:
            self.assertIn(f"{file} has no glyph for \U0001D11E (U+1D11E, in po/xx.po)", made.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: fonts_test.py SUBSET_FOLDER")
    folder = sys.argv.pop()
    unittest.main()
