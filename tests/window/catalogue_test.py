#!/usr/bin/python3
"""The English catalogue against the code: lupdate, run over the window's
sources into a copy, finds exactly the texts the catalogue holds (none new,
none gone); no Chinese text in those sources is left unmarked; and every one has a finished English translation that
keeps its place markers and holds no Chinese.

  catalogue_test.py LUPDATE CATALOGUE.ts [LUPDATE_OPTION...] -- SOURCE...
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from xml.etree import ElementTree

CHINESE = re.compile("[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]")
MARKER = re.compile(r"%\d")
# Comments, and string literals (group 2) with the marking in front (group 1).
TOKEN = re.compile(r"""//[^\n]*|/\*.*?\*/|"""
                   r"""(QT_TRANSLATE_NOOP\(\s*"FrmWireTools",\s*|WIRETOOLS_MODEL_TEXT\(\s*)?"""
                   r"""(?:u8|u|U|L)?("(?:[^"\\\n]|\\.)*")""", re.S)
# Chinese literals that are no text a user reads: font family names.
NOT_SHOWN = {'"宋体"'}
# Sources whose Chinese texts carry their English forms beside them: the
# vendor's settings.
OWN_ENGLISH_FORMS = {"vendor_settings.h"}


def unmarked_chinese(path):
    """Chinese string literals of a source that the catalogue cannot see."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return [m.group(2) for m in TOKEN.finditer(text)
            if m.group(2) and CHINESE.search(m.group(2)) and not m.group(1)
            and m.group(2) not in NOT_SHOWN]


def messages(path):
    """(context, source) -> (translation, its type) for every message."""
    found = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            found[(name, message.findtext("source"))] = (
                "".join(translation.itertext()) if translation is not None else "",
                translation.get("type") if translation is not None else "missing")
    return found


def main():
    lupdate, catalogue = sys.argv[1], sys.argv[2]
    split = sys.argv.index("--")
    options, sources = sys.argv[3:split], sys.argv[split + 1:]
    failures = []
    kept = messages(catalogue)
    with tempfile.TemporaryDirectory() as scratch:
        fresh_path = os.path.join(scratch, "fresh.ts")
        shutil.copyfile(catalogue, fresh_path)
        run = subprocess.run([lupdate, "-silent", *options, *sources, "-ts", fresh_path],
                             capture_output=True, text=True, check=False)
        if run.returncode != 0:
            sys.exit(f"lupdate failed:\n{run.stdout}{run.stderr}")
        fresh = messages(fresh_path)
    for key in sorted(set(fresh) - set(kept)):
        failures.append(f"marked in the code, not in the catalogue: {key[0]} {key[1]!r}")
    for key in sorted(set(kept) - set(fresh)):
        failures.append(f"in the catalogue, no longer in the code: {key[0]} {key[1]!r}")
    for source_path in sources:
        if os.path.basename(source_path) in OWN_ENGLISH_FORMS:
            continue
        for literal in unmarked_chinese(source_path):
            failures.append(f"not marked for the catalogue: {os.path.basename(source_path)} "
                            f"{literal}")
    for (context, source), (translation, kind) in sorted(kept.items()):
        where = f"{context} {source!r}"
        if kind is not None or not translation.strip():
            failures.append(f"no finished translation: {where} ({kind or 'empty'})")
        elif CHINESE.search(translation):
            failures.append(f"Chinese left in the translation of {where}: {translation!r}")
        elif sorted(MARKER.findall(translation)) != sorted(MARKER.findall(source)):
            failures.append(f"place markers differ: {where} -> {translation!r}")
    if not kept:
        failures.append("the catalogue holds no texts")
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    print(f"{len(kept)} texts, each marked in the code and translated")


if __name__ == "__main__":
    main()
