#!/usr/bin/python3
"""Builds the faces the window carries: subsets of Debian's Song (Ming) face
and of three clear Latin faces, covering every character the window's texts hold.

The characters come from the string literals of the sources that hold the
window's texts (captions, labels, menu, box texts, the clock and the notice)
and from the translations of the English catalogue (a .ts file),
plus every printable ASCII character and a generous set of digits, Latin and
punctuation for what the clock and the fields can show. The Latin faces (a
monospaced one for the 9 pt text, a serif one for the larger text and the
Times faces, a sans-serif one for the English window's own texts) draw all
of it that they all have; the Song face draws the rest, the Chinese.

Each subset is renamed, so that no installed face or fontconfig rule for the
original family ever applies to it, and keeps the original's copyright and
licence records. The Song subset keeps the face's embedded bitmaps.

  make_font_subsets.py --output-dir DIR --song TTC --serif-regular TTF
      --serif-bold TTF --serif-italic TTF --mono-regular TTF --mono-bold TTF
      --sans-regular TTF SOURCE...
"""
import argparse
import os
import re
import sys
from xml.etree import ElementTree

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

SONG_FAMILY = "Wiretools Song"
SERIF_FAMILY = "Wiretools Serif"
MONO_FAMILY = "Wiretools Mono"
SANS_FAMILY = "Wiretools Sans"

# Comments, and C++ string and character literals (group 1) with an optional
# u/u8/U/L prefix. One scan takes them in the order they start, so a "//"
# inside a literal ("http://") stays text and a quote inside a comment stays
# comment. Raw string literals are not used in these sources.
TOKEN = re.compile(r"""//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?("(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)+')""",
                   re.S)

SIMPLE_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'",
                  "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v", "?": "?"}


def literal_text(body):
    """The characters of one literal's body, with its escapes resolved."""
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\" or i + 1 == len(body):
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e in "uU":
            width = 4 if e == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + width], 16)))
            i += 2 + width
        elif e == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        else:
            out.append(SIMPLE_ESCAPES.get(e, e))
            i += 2
    return "".join(out)


def catalogue_characters(path):
    """The translations of a Qt Linguist catalogue."""
    chars = set()
    for element in ElementTree.parse(path).iter("translation"):
        chars.update("".join(element.itertext()))
    return chars


def source_characters(paths):
    chars = set()
    for path in paths:
        if path.endswith(".ts"):
            chars |= catalogue_characters(path)
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for m in TOKEN.finditer(text):
            if m.group(1):
                chars.update(literal_text(m.group(1)[1:-1]))
    return {c for c in chars if c.isprintable() or c == " "}


def generous_characters():
    """What the clock, the fields and typed numbers can show beyond the texts."""
    chars = {chr(c) for c in range(0x20, 0x7F)}          # printable ASCII
    chars |= {chr(c) for c in range(0xA0, 0x100)}        # Latin-1: °, ±, ×, µ, ...
    chars |= set("‐‑‒–—‘’‚“”„†‡•…‰′″‹›€™Ω−")
    chars |= {"\u2009", "\u202F"}                         # thin spaces: newer locale data
                                                         # writes U+202F before AM/PM
    chars |= set("上午下午")                                # the clock's marker in Chinese
    chars |= {chr(c) for c in range(0x3000, 0x3012)}     # CJK punctuation
    chars |= {chr(c) for c in range(0xFF01, 0xFF5F)}     # full-width forms
    return chars


def song_face(path):
    """AR PL UMing CN out of the collection, the simplified-Chinese face."""
    if path.endswith(".ttc"):
        collection = TTCollection(path, lazy=True, recalcTimestamp=False)
        for font in collection.fonts:
            if font["name"].getDebugName(1) == "AR PL UMing CN":
                return font
        return collection.fonts[0]
    return TTFont(path, lazy=True, recalcTimestamp=False)


def without_tables(font, tags):
    for tag in tags:
        if tag in font:
            del font[tag]
    return font


def rename(font, family, style, note):
    """New family and style names, so that no record names the original face;
    the copyright and licence records stay."""
    name = font["name"]
    full = family if style == "Regular" else f"{family} {style}"
    postscript = (family + "-" + style).replace(" ", "")
    for record_id in (16, 17, 18, 21, 22):
        name.removeNames(nameID=record_id)
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        name.setName(family, 1, platform, encoding, language)
        name.setName(style, 2, platform, encoding, language)
        name.setName(f"{postscript};wiretools", 3, platform, encoding, language)
        name.setName(full, 4, platform, encoding, language)
        name.setName(postscript, 6, platform, encoding, language)
        name.setName(note, 10, platform, encoding, language)
    # Localised family names (the Chinese name of the Song face) go, so that
    # every platform lists the face under its one new name.
    name.names = [r for r in name.names
                  if r.nameID not in (1, 2, 4) or r.langID in (0x409, 0)]


def subset_font(font, characters, keep_bitmaps):
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    options.layout_features = ["*"]
    options.glyph_names = False
    # FontForge's own tables and vertical metrics: the window writes across.
    without_tables(font, ("BDF ", "FFTM", "vhea", "vmtx", "VORG"))
    drop = set(options.drop_tables)
    if keep_bitmaps:
        drop -= {"EBDT", "EBLC", "EBSC"}
    options.drop_tables = sorted(drop)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)


def covered(font, characters):
    cmap = font.getBestCmap()
    return {c for c in characters if ord(c) in cmap}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("--song", required=True)
    parser.add_argument("--serif-regular", required=True)
    parser.add_argument("--serif-bold", required=True)
    parser.add_argument("--serif-italic", required=True)
    parser.add_argument("--mono-regular", required=True)
    parser.add_argument("--mono-bold", required=True)
    parser.add_argument("--sans-regular", required=True)
    parser.add_argument("sources", nargs="+")
    args = parser.parse_args()

    texts = source_characters(args.sources)
    wanted = texts | generous_characters()
    os.makedirs(args.output_dir, exist_ok=True)
    # The notice of the change. It names no original: a modified Liberation
    # font must not carry Red Hat's trademark as its name.
    note = "Subset made for wiretools at build time; glyphs otherwise unchanged"

    latin = [(SERIF_FAMILY, "Regular", args.serif_regular, "WiretoolsSerif-Regular.ttf"),
             (SERIF_FAMILY, "Bold", args.serif_bold, "WiretoolsSerif-Bold.ttf"),
             (SERIF_FAMILY, "Italic", args.serif_italic, "WiretoolsSerif-Italic.ttf"),
             (MONO_FAMILY, "Regular", args.mono_regular, "WiretoolsMono-Regular.ttf"),
             (MONO_FAMILY, "Bold", args.mono_bold, "WiretoolsMono-Bold.ttf"),
             (SANS_FAMILY, "Regular", args.sans_regular, "WiretoolsSans-Regular.ttf")]
    fonts = [TTFont(path, recalcTimestamp=False) for _, _, path, _ in latin]
    # Every Latin face draws the same characters, so that none falls through
    # to the Song face in one font of the window and not in another.
    latin_chars = set.intersection(*(covered(font, wanted) for font in fonts))
    for (family, style, _, file_name), font in zip(latin, fonts):
        subset_font(font, latin_chars, keep_bitmaps=False)
        rename(font, family, style, note)
        font.save(os.path.join(args.output_dir, file_name))

    song = song_face(args.song)
    song_chars = covered(song, wanted - latin_chars)
    # The texts themselves must be covered in full; of the generous extras
    # only what the faces have.
    missing = sorted(texts - latin_chars - song_chars)
    if missing:
        sys.exit("make_font_subsets.py: no face has " +
                 " ".join(f"U+{ord(c):04X}" for c in missing))
    subset_font(song, song_chars, keep_bitmaps=True)
    rename(song, SONG_FAMILY, "Regular", note)
    song.save(os.path.join(args.output_dir, "WiretoolsSong-Regular.ttf"))


if __name__ == "__main__":
    main()
