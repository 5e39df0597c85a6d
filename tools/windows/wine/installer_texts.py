#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the texts and the finish picture of the installer's or the
uninstaller's pages, as installer_pages.exe read them under Wine:

    installer_texts.py TEXTS.txt ru|en setup|uninstall FINISH.bmp

In Russian the program is named «Орвекта» wherever its name shows: a
Russian reader declines a bare name ("Установка Орвекта" reads as broken
Russian), a quoted one after a declined "программа" reads well.  In English
it is "Orvekta" and no text is in Cyrillic.  Each window is captioned with
the name in its language, the finish page offers to start the program by
that name, and its picture is the program's (FINISH.bmp, as the page
scales it), not the stock one of NSIS.
"""

import os
import re
import subprocess
import sys

EXPECTED = {
    ("ru", "setup"): {"caption": "Установка программы «Орвекта»", "pages": 3,
                      "finish": "Button: &Запустить программу «Орвекта»"},
    ("ru", "uninstall"): {"caption": "Удаление программы «Орвекта»", "pages": 3, "finish": None},
    ("en", "setup"): {"caption": "Orvekta Setup", "pages": 3, "finish": "Button: &Run Orvekta"},
    ("en", "uninstall"): {"caption": "Orvekta Uninstall", "pages": 3, "finish": None},
}
CYRILLIC = re.compile("[\u0400-\u04ff]")
# The program's name in Russian, however declined, and as a quoted name.
RUSSIAN_NAME = re.compile(r"Орвект\w*")
QUOTED_NAME = re.compile(r"«Орвекта»")
# A path (to the end of its text, as the pages show them) names files, such
# as the install folder "Orvekta" and the shortcut "Орвекта.lnk", not the
# program.
PATH = re.compile(r"[A-Za-z]:\\.*")


def read_pages(path):
    pages = []
    with open(path, encoding="utf-8") as texts:
        for line in texts:
            line = line.rstrip("\n")
            if re.fullmatch(r"page \d+", line):
                pages.append([])
            elif pages:
                pages[-1].append(line)
    return pages


# How far a picture shown is from FINISH.bmp, scaled to its size as the
# wizard scales it to its control: ImageMagick's mean absolute error, 0 to 1.
# The program's picture against itself gives about 0.001, NSIS's stock one
# 0.8.
def distance(shown, finish_bmp, size):
    scaled = subprocess.run(["convert", finish_bmp, "-resize", f"{size}!", "ppm:-"],
                            check=True, capture_output=True).stdout
    result = subprocess.run(["compare", "-metric", "MAE", "-", shown, "null:"], input=scaled, capture_output=True)
    return float(re.search(rb"\(([0-9.e-]+)\)", result.stderr)[1])


class Checker:
    def __init__(self):
        self.failures = []

    def expect(self, condition, what):
        if condition:
            print("ok:", what)
        else:
            print("FAILED:", what, file=sys.stderr)
            self.failures.append(what)


def russian_problems(text):
    text = PATH.sub("", text)
    unquoted = QUOTED_NAME.sub("", text)
    problems = [f"names the program as {word!r}" for word in RUSSIAN_NAME.findall(unquoted)]
    if "Orvekta" in text:
        problems.append("names the program in Latin letters")
    return problems


def english_problems(text):
    return ["is in Cyrillic"] if CYRILLIC.search(PATH.sub("", text)) else []


def main():
    texts, language, kind, finish_bmp = sys.argv[1:5]
    expected = EXPECTED[(language, kind)]
    pages = read_pages(texts)
    check = Checker()
    check.expect(len(pages) == expected["pages"], f"{kind} shows {expected['pages']} pages (it showed {len(pages)})")
    problems_of = russian_problems if language == "ru" else english_problems
    for number, page in enumerate(pages, 1):
        for line in page:
            print(f"page {number}: {line}")
        for line in page:
            for problem in problems_of(line):
                check.expect(False, f"page {number}: {line!r} {problem}")
        # NSIS ends the caption with a space where a page could add its own.
        captions = {line.rstrip() for line in page if line.startswith("caption: ")}
        check.expect(captions == {"caption: " + expected["caption"]},
                     f"page {number} is captioned {expected['caption']!r} ({', '.join(sorted(captions))})")
    if not pages:
        return 1
    finish = pages[-1]
    if expected["finish"]:
        check.expect(expected["finish"] in finish, f"the finish page offers {expected['finish']!r}")
    pictures = [line.split(" ", 2)[1:] for line in finish if line.startswith("picture ")]
    folder = os.path.dirname(texts)
    far = [distance(os.path.join(folder, shown), finish_bmp, size) for size, shown in pictures]
    check.expect(len(far) == 1 and far[0] < 0.05,
                 f"the finish page shows the program's picture ({len(far)} pictures, at {far} from it)")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
