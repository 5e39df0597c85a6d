#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the installed Windows program under Wine in one look (a Windows
version, light or dark mode, a display scale), from outside through X:

    installed_look.py check DESKTOP_WINDOW SCALE REFERENCE.json SCREENSHOT.png
    installed_look.py reference DESKTOP_WINDOW SCALE REFERENCE.json SCREENSHOT.png
    installed_look.py shot DESKTOP_WINDOW SCALE SCREENSHOT.png

Each types 2000 into n! and 1000 into the step, as a user would, and saves
the window with its frame.  "check" then measures the screenshot: the
bands' text contrast, the designed colours of the face, the fields and the
site panel, the layout at SCALE (1.25 for 125 %), the rows of "ш" in
"шаг" below the step field, and the glyphs of "2000" and "1000" in their fields against
the same fields in REFERENCE.json; then it presses a section button and
measures the panel's text against the panel.
"reference" makes the same checks but the comparison, and writes the
fields' glyphs to REFERENCE.json: it is run as Windows 10 in light mode at
100 %, where the fields are known to show their text whole.  "shot" only
saves the screenshot.
"""

import json
import sys

from wine_window import (ACTIVE_CAPTION, AQUA, EDIT1, EDIT3, SKY_BLUE, WINDOW, YELLOW, CheckFailed, WineWindow,
                         shown_window, wait_for)

# The face in the classic light shade.
BUTTON_FACE = (240, 240, 240)

# Design rectangles of the client area.
FORM = (192, 114, 699, 480)
FACE = (16, 296, 8, 8)
MEMO_CORNER = (66, 122, 12, 12)
IMAGE2 = (392, 128, 105, 97)
LETTERS = (300, 140, 30, 240)
BANNER = (544, 128, 105, 105)
EDIT11 = (128, 56, 33, 21)
BUTTON1 = (80, 136, 169, 30)
# The panel's first lines of text, inside its frame.
PANEL_TEXT = (68, 124, 296, 60)
# "шаг" below the step field, which covers its label's top five rows, and
# "статьи", in the same face and size, on a button that nothing covers.
STEP_CAPTION = (136, 77, 19, 12)
ARTICLES_CAPTION = (84, 220, 161, 22)
# Each band where it shows, with its colour and its text's least contrast
# (WCAG 2's ratio of relative luminances): the digit count's field covers
# the yellow band's end, and the panel's heading is a large sky-blue label
# behind the panel.  "версия 2" is the design's red on the face: 3.5 at
# best, so it is held to 3.
BANDS = (
    ("the title band «Факториалы»", (64, 16, 566, 24), AQUA, 4.5),
    ("«количество цифр:»", (392, 96, 176, 20), YELLOW, 4.5),
    ("the panel heading", (56, 88, 321, 32), SKY_BLUE, 4.5),
    ("«версия 2»", (632, 416, 45, 13), BUTTON_FACE, 3.0),
)
FIELDS = (("n!", EDIT1, "2000"), ("step", EDIT11, "1000"))
COLOUR_TOLERANCE = 3


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(pixel):
    r, g, b = (linear(c) for c in pixel)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def near(a, b, tolerance=COLOUR_TOLERANCE):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def pixels(shot, rect):
    x0, y0, w, h = rect
    return [shot.at(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)]


def commonest(values):
    counts = {}
    for value in values:
        counts[value] = counts.get(value, 0) + 1
    return max(counts, key=counts.get)


class Report:
    """Every check of a look is made; the look fails when any did."""

    def __init__(self):
        self.failures = []

    def expect(self, condition, what):
        print("ok:" if condition else "FAILED:", what)
        if not condition:
            self.failures.append(what)


def band_text_contrast(shot, rect):
    """The band's colour, and its text's contrast against it: that of the
    text's darkest (most distinct) pixels, past the few that a stray pixel
    or the glyphs' smoothing could give."""
    colours = pixels(shot, rect)
    band = commonest(colours)
    ratios = sorted((contrast(band, c) for c in colours), reverse=True)
    return band, ratios[min(len(ratios) - 1, max(10, len(ratios) // 200))]


def inked_runs(columns):
    """The [first, last] column of each run of inked columns, left to right."""
    runs = []
    for x, inked in enumerate(columns):
        if inked and (x == 0 or not columns[x - 1]):
            runs.append([x, x])
        elif inked:
            runs[-1][1] = x
    return runs


def glyph_rows(shot, rect, glyph):
    """The rows, from the rectangle's top, that one glyph of a caption inks
    (a contrast of 3 and more against the rectangle's commonest colour);
    the glyphs are told apart by the blank columns between them, and glyph
    -1 is the last.  A row that reads from edge to edge is a field's frame,
    which at 125 % may share the caption's top row."""
    x0, y0, w, h = rect
    background = commonest(pixels(shot, rect))
    ink = [[contrast(background, shot.at(x0 + x, y0 + y)) >= 3 for x in range(w)] for y in range(h)]
    ink = [[False] * w if all(row) else row for row in ink]
    runs = inked_runs([any(row[x] for row in ink) for x in range(w)])
    if not runs:
        return []
    first, last = runs[glyph]
    return [y for y, row in enumerate(ink) if any(row[first:last + 1])]


def check_captions(report, window, shot):
    """"ш", the first glyph of "шаг", which the step field lies over, stands
    as many rows high as "и", the last of "статьи" on a button that nothing
    covers: both reach from the face's lowercase height to its baseline."""
    step = glyph_rows(shot, window.scaled(STEP_CAPTION), 0)
    articles = glyph_rows(shot, window.scaled(ARTICLES_CAPTION), -1)
    height = (lambda rows: rows[-1] - rows[0] + 1 if rows else 0)
    report.expect(articles and height(step) == height(articles),
                  f"«ш» of «шаг» below the step field shows {height(articles)} rows, as «и» of «статьи» "
                  f"(it shows {height(step)} rows)")


def text_colour(shot, rect, background):
    """The colour most of the text's pixels have, the one the glyphs'
    smoothing runs between."""
    inked = [c for c in pixels(shot, rect) if sum(abs(a - b) for a, b in zip(c, background)) > 120]
    return commonest(inked) if inked else background


def check_panel_text(report, window):
    window.click(BUTTON1)
    rect = window.scaled(PANEL_TEXT)

    def filled():
        shot = window.shot()
        panel = commonest(pixels(shot, rect))
        text = text_colour(shot, rect, panel)
        return text != panel and (panel, text)
    try:
        panel, text = wait_for(filled, "the section button did not fill the panel")
    except CheckFailed as failure:
        report.expect(False, str(failure))
        return
    ratio = contrast(panel, text)
    report.expect(ratio >= 4.5, f"the panel's text {text} on {panel}: a contrast of {ratio:.2f}, at least 4.5")


def run_of(shot, x, y, colour, step):
    while near(shot.at(x + step, y), colour, 6):
        x += step
    return x


def field_glyphs(shot, rect):
    """The ink of a field's text, in screen pixels from the field's inner
    top left.  The inside is the field's colour on a row above the text,
    from the field's middle out; ink is what reads against it (contrast 3
    and more)."""
    x0, y0, w, h = rect
    row = y0 + round(h * 0.2)
    middle = x0 + w // 2
    inside = shot.at(middle, row)
    left, right = run_of(shot, middle, row, inside, -1), run_of(shot, middle, row, inside, 1)
    top = row
    while top > y0 and near(shot.at(left, top - 1), inside, 6):
        top -= 1
    bottom = row
    while bottom < y0 + h - 1 and near(shot.at(left, bottom + 1), inside, 6):
        bottom += 1
    ink = [[contrast(inside, shot.at(x, y)) >= 3 for x in range(left, right + 1)]
           for y in range(top, bottom + 1)]
    rows = [i for i, r in enumerate(ink) if any(r)]
    runs = inked_runs([any(r[i] for r in ink) for i in range(right - left + 1)])
    return {"colour": list(inside), "inside": [right - left + 1, bottom - top + 1], "runs": runs,
            "height": rows[-1] - rows[0] + 1 if rows else 0}


def check_field(report, name, text, glyphs, reference, scale):
    colour = tuple(glyphs["colour"])
    report.expect(near(colour, WINDOW), f"the {name} field is the window colour {WINDOW} (it is {colour})")
    inside_width = glyphs["inside"][0]
    runs = glyphs["runs"]
    print(f"{name}: inside {glyphs['inside'][0]} x {glyphs['inside'][1]}, ink columns "
          f"{' '.join(f'{a}-{b}' for a, b in runs)}, ink height {glyphs['height']}")
    report.expect(len(runs) == len(text), f"the {name} field shows {len(text)} glyphs of {text!r} "
                  f"(it shows {len(runs)})")
    report.expect(runs and runs[0][0] > 0 and runs[-1][1] < inside_width - 1,
                  f"no glyph of {text!r} is cut at the {name} field's inner edges")
    if reference is None:
        return
    expected = reference[name]

    # A pixel of antialiasing on either side, or 15 %.
    def like(measured, designed):
        return abs(measured - designed * scale) <= max(2, 0.15 * designed * scale)
    widths = [b - a + 1 for a, b in runs]
    designed = [b - a + 1 for a, b in expected["runs"]]
    report.expect(len(widths) == len(designed) and all(map(like, widths, designed)),
                  f"the {name} field's glyphs are {scale:g} times as wide as at 100 % "
                  f"({widths} against {designed})")
    report.expect(like(glyphs["height"], expected["height"]),
                  f"the {name} field's glyphs are {scale:g} times as high as at 100 % "
                  f"({glyphs['height']} against {expected['height']})")
    report.expect(like(runs[-1][1] - runs[0][0] if runs else 0, expected["runs"][-1][1] - expected["runs"][0][0]),
                  f"{text!r} is {scale:g} times as wide as at 100 %")


def check_layout(report, window, shot):
    s = window.scale
    frame, shown = shown_window(shot)
    report.expect(all(abs(a - b) <= 1 for a, b in zip(shown, window.scaled(FORM))),
                  f"the window is {window.scaled(FORM)[2]} x {window.scaled(FORM)[3]} at "
                  f"{window.scaled(FORM)[0]}, {window.scaled(FORM)[1]} with its frame "
                  f"(it is {shown[2]} x {shown[3]} at {shown[0]}, {shown[1]})")
    report.expect(frame[0] + frame[2] <= shot.width and frame[1] + frame[3] <= shot.height,
                  "the whole window is on the desktop")
    # The title band's and the panel heading's width, the title band's
    # height: the other bands are partly covered.  Each is the longest run
    # of the band's colour from its edge, along any row or column its text
    # leaves clear.
    for what, rect, colour, step in (("the title band's width", BANDS[0][1], AQUA, (1, 0)),
                                     ("the title band's height", BANDS[0][1], AQUA, (0, 1)),
                                     ("the panel heading's width", BANDS[2][1], SKY_BLUE, (1, 0))):
        x, y, w, h = window.scaled(rect)

        def run_from(x, y):
            length = 0
            while near(shot.at(x + step[0] * length, y + step[1] * length), colour):
                length += 1
            return length
        across = range(h) if step[0] else range(w)
        length = max(run_from(x, y + i) if step[0] else run_from(x + i, y) for i in across)
        designed = w if step[0] else h
        report.expect(abs(length - designed) <= 1, f"{what} is {designed} pixels (it is {length})")
    report.expect(shot.dark(window.scaled(IMAGE2)) > 100 * s * s, "the emblem is drawn")
    if s == 2:
        # The credit line's top row covers the emblem's bottom row.
        left, top, width, height = IMAGE2
        blurred = sum(len({shot.at(2 * (left + x) + i, 2 * (top + y) + j) for i in (0, 1) for j in (0, 1)}) > 1
                      for y in range(height - 1) for x in range(width))
        report.expect(blurred == 0, f"each pixel of the emblem is a sharp 2 × 2 block ({blurred} are not)")
    caption = window.scaled(BANDS[3][1])
    report.expect(shot.dark(caption) > 10 * s * s, "the bottom caption «версия 2» shows")
    return frame


def check_colours(report, window, shot):
    face = commonest(pixels(shot, window.scaled(FACE)))
    report.expect(near(face, BUTTON_FACE), f"the window's face is the light button face {BUTTON_FACE} (it is {face})")
    memo = commonest(pixels(shot, window.scaled(MEMO_CORNER)))
    report.expect(near(memo, ACTIVE_CAPTION),
                  f"the site panel is the dark blue active caption {ACTIVE_CAPTION} (it is {memo})")
    for name, rect, colour, least in BANDS:
        band, ratio = band_text_contrast(shot, window.scaled(rect))
        report.expect(near(band, colour), f"{name}: its band is {colour} (it is {band})")
        report.expect(ratio >= least, f"{name}: its text's contrast is {ratio:.2f}, at least {least}")


def animation_ended(window):
    """The letters and the banner are hidden once the animation ends: where
    they moved, the panel and the face show alone."""
    shot = window.shot()
    letters = pixels(shot, window.scaled(LETTERS))
    banner = pixels(shot, window.scaled(BANNER))
    return len(set(letters)) == 1 and len(set(banner)) == 1 and shot


def type_numbers(window):
    wait_for(lambda: animation_ended(window), "the animation did not end")
    window.type_into(EDIT1, "2000")
    window.type_into(EDIT11, "1000")
    wait_for(lambda: window.copy_field(EDIT11).strip() == "1000", "the step did not become 1000")
    # The step counts from the next change of n on.  Reading the count
    # also takes the caret out of the two fields.
    wait_for(lambda: window.copy_field(EDIT3).strip() == "5736", "the digit count did not become 5736")
    return wait_for(lambda: animation_ended(window), "the window did not settle")


def main():
    mode = sys.argv[1]
    if mode == "shot":
        desktop, scale, screenshot = sys.argv[2:5]
    else:
        desktop, scale, reference_file, screenshot = sys.argv[2:6]
    window = WineWindow(desktop, float(scale))
    report = Report()
    try:
        window.find_client()
        shot = type_numbers(window)
    except CheckFailed as failure:
        window.shot().save(screenshot, (0, 0, window.field("WIDTH"), window.field("HEIGHT")))
        print("FAILED:", failure, f"(the screen is in {screenshot})", file=sys.stderr)
        return 1
    if mode == "shot":
        shot.save(screenshot, shown_window(shot)[0])
        return 0
    shot.save(screenshot, check_layout(report, window, shot))
    check_colours(report, window, shot)
    check_captions(report, window, shot)
    reference = None
    if mode == "check":
        try:
            with open(reference_file, encoding="utf-8") as file:
                reference = json.load(file)
        except FileNotFoundError:
            report.expect(False, "the fields at 100 % were measured (there is no reference)")
    glyphs = {name: field_glyphs(shot, window.scaled(rect)) for name, rect, _ in FIELDS}
    for name, _, text in FIELDS:
        check_field(report, name, text, glyphs[name], reference, window.scale)
    check_panel_text(report, window)
    if mode == "reference" and not report.failures:
        with open(reference_file, "w", encoding="utf-8") as file:
            json.dump(glyphs, file)
    if report.failures:
        print(f"FAILED: {len(report.failures)} checks (the window is in {screenshot})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
