#!/usr/bin/env python3
"""Formats the manual pages with man in the C and POSIX locales, where groff
cannot draw Chinese, and in C.UTF-8, where it can, and checks that each reads
whole in every one of them:

- man reports no warning (every character is one the output can draw);
- the C rendering is pure ASCII;
- every Chinese word (and every other character beyond ASCII) of a page's
  source stands in its table of words with a gloss (".ds zh-NAME" in the
  UTF-8 branch and in the other), and the gloss is part of the UTF-8 form,
  so that no sentence loses its word;
- word for word, the C rendering is the UTF-8 one with each Chinese word and
  its gloss replaced by the gloss alone: nothing else is lost or added.

usage: man_pages_test.py PAGE...
"""
import os
import re
import subprocess
import sys

CJK = re.compile(r"[\u2e80-\u9fff\uff00-\uffef]")
BEYOND_ASCII = re.compile(r"[^\x00-\x7f]")
# The table of words: the UTF-8 branch, then the branch for every other device.
TABLE = re.compile(r"^\.ie '\\\*\[\.T\]'utf8' \\\{\\\n(.*?)^\.\\\}\n^\.el \\\{\\\n(.*?)^\.\\\}\n",
                   re.S | re.M)
DEFINITION = re.compile(r"^\.ds (zh-[\w-]+) (.*)$", re.M)

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def render(page, locale, width):
    environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": locale,
                   "LC_ALL": locale, "MANWIDTH": str(width), "HOME": "/nonexistent"}
    result = subprocess.run(["man", "--warnings", "-l", page], env=environment,
                            capture_output=True, check=False)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def roff_text(value):
    """A string definition as the page shows it: escaped blanks are blanks."""
    return value.replace("\\ ", " ")


def words(text):
    # man writes a hyphen it may break at as U+2010 in UTF-8 and "-" in ASCII.
    return text.replace("\u2010", "-").split()


def check_page(page):
    name = os.path.basename(page)
    with open(page, encoding="utf-8") as source_file:
        source = source_file.read()
    table = TABLE.search(source)
    if table is None:
        fail(f"{name}: no table of Chinese words with their glosses")
    shown = dict(DEFINITION.findall(table.group(1))) if table else {}
    glossed = dict(DEFINITION.findall(table.group(2))) if table else {}
    if set(shown) != set(glossed):
        fail(f"{name}: words without both forms: {sorted(set(shown) ^ set(glossed))}")
    for key, gloss in glossed.items():
        if CJK.search(gloss) or not gloss.strip():
            fail(f"{name}: the gloss of {key} is \"{gloss}\"")
        elif roff_text(gloss) not in roff_text(shown.get(key, "")):
            fail(f"{name}: {key} \"{shown.get(key)}\" does not hold its gloss \"{gloss}\"")
    # Anything beyond ASCII elsewhere (Chinese, the caption's "ф") would be
    # dropped where groff cannot draw it.
    rest = source[:table.start()] + source[table.end():] if table else source
    for line in rest.splitlines():
        if BEYOND_ASCII.search(line):
            fail(f"{name}: beyond ASCII outside the table of words: {line!r}")

    renderings = {}
    for locale in ("C", "POSIX", "C.UTF-8"):
        for width in (80, 1000):
            status, out, err = render(page, locale, width)
            if status != 0 or err:
                fail(f"{name} in {locale} at width {width}: status {status}: {err.strip()}")
            renderings[(locale, width)] = out
    for locale in ("C", "POSIX"):
        text = renderings[(locale, 80)]
        strange = sorted({c for c in text if ord(c) > 126 or (ord(c) < 32 and c != "\n")})
        if strange:
            fail(f"{name} in {locale}: characters beyond ASCII: {strange}")
        for pattern in (r"\(\s*\)", r"\s[,.;:)]", r"\(\s"):
            for found in re.finditer(pattern, text):
                start = max(found.start() - 30, 0)
                fail(f"{name} in {locale}: a word is missing at "
                     f"{text[start:found.end() + 10]!r}")
    # Lines of 1000 columns: nothing is broken or hyphenated where the two differ.
    utf8 = renderings[("C.UTF-8", 1000)]
    if not CJK.search(utf8):
        fail(f"{name} in C.UTF-8: no Chinese drawn")
    for key in sorted(shown, key=lambda k: -len(roff_text(shown[k]))):
        utf8 = utf8.replace(roff_text(shown[key]), roff_text(glossed.get(key, "")))
    plain = renderings[("C", 1000)]
    if words(utf8) != words(plain):
        a, b = words(utf8), words(plain)
        at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
        fail(f"{name}: the C rendering differs from the UTF-8 one without its Chinese at word "
             f"{at}: {' '.join(b[max(at - 5, 0):at + 5])!r} against "
             f"{' '.join(a[max(at - 5, 0):at + 5])!r}")
    print(f"{name}: {len(shown)} Chinese words with their glosses, read whole in C, POSIX "
          "and C.UTF-8")


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    for page in sys.argv[1:]:
        check_page(page)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
