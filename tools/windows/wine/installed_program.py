#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the installed Windows program under Wine from outside, through X.

    installed_program.py DESKTOP_WINDOW STARTED_AT SCREENSHOT.png QT_CATALOGUE.qm

The program runs in a Wine desktop (one X window, DESKTOP_WINDOW), where
Wine draws the window frame as Windows does.  Screenshots and xdotool's
keys, clicks and drags are all the checks use; the clipboard is read
through X.  STARTED_AT is the time (seconds since the epoch) the program
was started, for the start-up time that is printed.  QT_CATALOGUE is Qt's
Russian catalogue as the program was installed with it.
"""

import sys
import time

import qt_catalogue
from wine_window import (ACTIVE_CAPTION, AQUA, EDIT1, EDIT3, SKY_BLUE, WINDOW, YELLOW, CheckFailed, WineWindow,
                         clipboard, expect, run, shown_window, wait_for)

# Rectangles of the layout, in the window's client coordinates.
MEMO = (64, 120, 305, 273)
IMAGE1 = (392, 128, 51, 75)
EMBLEM_INSIDE = (393, 129, 104, 89)
EDIT2 = (168, 56, 465, 21)
BUTTON1 = (80, 136, 169, 30)
DATE_TIME_PICKER1 = (392, 240, 88, 17)
FACTORIAL_2000_START = "3316275092450633241175393380576324038281117208105780394571935437"


def check_start(window, started_at):
    window.find_client()
    print(f"start-up: the layout showed {time.time() - started_at:.2f} s after the program was started")
    frame, shown = shown_window(window.shot())
    expect(shown[2:] == (699, 480), f"the window is 699 x 480 with its frame (it is {shown[2]} x {shown[3]})")
    expect(shown[:2] == (192, 114), f"the window is at 192, 114 (it is at {shown[0]}, {shown[1]})")
    return frame


# The banner and the letters show from the window's first paint until the
# animation's last tick, 702 window-timer ticks (7 s or more) after the
# start, hides them.  On a busy machine Wine may show the window only
# after that.
def check_animation(window):
    first = window.shot()
    if first.at(600, 180) != first.at(20, 300):
        print("ok: the animation plays")
    else:
        print("the animation had ended when the window first showed")
    shot = wait_for(lambda: (lambda s: s.at(600, 180) == s.at(20, 300) and s)(window.shot()),
                    "the animation did not end")
    print("ok: the animation ends")
    expect(shot.at(66, 38) == AQUA, "the title band is drawn")
    expect(shot.at(622, 112) == YELLOW, "the digit-count band is drawn")
    for x, y in ((58, 300), (372, 300), (200, 396)):
        expect(shot.at(x, y) == SKY_BLUE, f"the panel's frame is drawn at {x}, {y}")
    expect(shot.at(392, 128) == WINDOW and shot.dark(EMBLEM_INSIDE) > 100, "the emblem is drawn")
    expect(shot.dark((632, 416, 45, 13)) > 10, "the bottom caption shows whole")
    return shot


def check_factorial(window, before):
    window.type_into(EDIT1, "2000")
    count = wait_for(lambda: window.copy_field(EDIT3).strip() == "5736" and "5736",
                     "the digit count did not become 5736")
    expect(count == "5736", "2000 typed gives 5736 digits")
    digits = window.copy_field(EDIT2)
    expect(len(digits) == 5736 and digits.startswith(FACTORIAL_2000_START), "the digits are those of 2000!")
    shot = window.shot()
    for name, rect in (("n!", EDIT1), ("digits", EDIT2), ("digit count", EDIT3)):
        expect(shot.dark(rect) > before.dark(rect) + 20, f"the {name} field draws its text")


# The picker writes its date in the user's short date format, as Windows'
# own date picker does: a Russian Windows writes 30.09.2009.
def check_date(window):
    text = window.copy_field(DATE_TIME_PICKER1).strip()
    expect(text == "30.09.2009", f"the date picker shows 30.09.2009 (it shows {text!r})")


# The letter that chooses a menu item from the keyboard, as typed.
def mnemonic(words):
    return words[words.index("&") + 1].lower()


# A Russian user's fields' context menu has Qt's Russian words: its Cut
# answers the letter the catalogue gives it, which no item of the English
# menu has.  One letter alone: xdotool types a letter the keyboard lacks
# through a spare key code it maps to it, and under Wine a second such
# letter arrived as the first.  n! holds 2000, and the clipboard the date.
def check_context_menu(window, catalogue):
    words = qt_catalogue.translations(catalogue)
    cut = mnemonic(words[("QLineEdit", "Cu&t")])
    expect(cut not in "urtcp", f"the catalogue gives Cut the letter {cut}")
    window.click(EDIT1)
    run("xdotool", "key", "ctrl+a")
    before = window.shot()
    window.click(EDIT1, "3")
    below_pointer = (EDIT1[0] + EDIT1[2] // 2, EDIT1[1] + EDIT1[3] // 2, 150, 100)
    wait_for(lambda: window.shot().differing(before, below_pointer) > 2000, "the context menu did not open")
    run("xdotool", "type", cut)
    wait_for(lambda: clipboard() == "2000", f"{cut!r} in the context menu did not cut 2000 from n!")
    print(f"ok: {cut!r} in the context menu cuts")


def check_section(window):
    before = window.shot()
    window.click(BUTTON1)
    # The panel's text is green on dark blue, where the buttons were.
    shot = wait_for(lambda: (lambda s: s.differing(before, MEMO) > 5000 and s)(window.shot()),
                    "the section button did not fill the panel")
    x0, y0, w, h = BUTTON1
    panel = sum(shot.at(x, y) == ACTIVE_CAPTION for y in range(y0, y0 + h) for x in range(x0, x0 + w))
    expect(panel > w * h // 2, "a section button fills the panel in place of the buttons")
    return shot


def check_portrait(window, frame):
    x, y = window.desktop_x + frame[0] + frame[2] - 2, window.desktop_y + frame[1] + frame[3] - 2
    run("xdotool", "mousemove", str(x), str(y), "mousedown", "1")
    run("xdotool", "mousemove", "--sync", str(x + 40), str(y + 30))
    run("xdotool", "mousemove", str(x + 60), str(y + 40), "mouseup", "1")

    def revealed():
        shot = window.shot()
        return shot.at(470, 150) == shot.at(20, 300) and shot
    shot = wait_for(revealed, "the resize did not hide the emblem")
    x0, y0, w, h = IMAGE1
    painted = [shot.at(x0 + dx, y0 + dy) for dy in range(1, h) for dx in range(1, w)]
    expect(all(p[0] == 0 for p in painted) and sum(p != WINDOW for p in painted) == 50 * 74,
           "the resize shows the portrait")


def main():
    desktop, started_at, screenshot, catalogue = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
    window = WineWindow(desktop)
    try:
        frame = check_start(window, started_at)
        before = check_animation(window)
        check_factorial(window, before)
        check_date(window)
        check_context_menu(window, catalogue)
        check_section(window).save(screenshot, frame)
        check_portrait(window, frame)
    except CheckFailed as failure:
        window.shot().save(screenshot, (0, 0, window.field("WIDTH"), window.field("HEIGHT")))
        print("FAILED:", failure, f"(the screen is in {screenshot})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
