#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the installed Windows program under Wine from outside, through X.

    installed_program.py DESKTOP_WINDOW STARTED_AT SCREENSHOT.png

The program runs in a Wine desktop (one X window, DESKTOP_WINDOW), where
Wine draws the window frame as Windows does.  Screenshots and xdotool's
keys, clicks and drags are all the checks use; the clipboard is read
through X.  STARTED_AT is the time (seconds since the epoch) the program
was started, for the start-up time that is printed.
"""

import re
import subprocess
import sys
import time

PATIENCE = 60.0
CYAN = (0, 255, 255)
YELLOW = (255, 255, 0)
PANEL_FRAME = (166, 202, 240)
WHITE = (255, 255, 255)
# Rectangles of the layout, in the window's client coordinates.
MEMO = (64, 120, 305, 273)
IMAGE1 = (392, 128, 51, 75)
EMBLEM_INSIDE = (393, 129, 104, 89)
EDIT1 = (88, 56, 33, 21)
EDIT2 = (168, 56, 465, 21)
EDIT3 = (568, 96, 41, 21)
BUTTON1 = (80, 136, 169, 30)
DATE_TIME_PICKER1 = (392, 240, 88, 17)
FACTORIAL_2000_START = "3316275092450633241175393380576324038281117208105780394571935437"


class CheckFailed(Exception):
    pass


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout


def wait_for(condition, what):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    raise CheckFailed(what)


class Shot:
    """A screenshot of the desktop window, read from ImageMagick's PPM."""

    def __init__(self, window):
        self.data = run("import", "-window", window, "-depth", "8", "ppm:-")
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", self.data)
        self.width, self.height = int(header[1]), int(header[2])
        self.pixels = self.data[header.end():]
        self.origin = (0, 0)

    def absolute(self, x, y):
        r = 3 * (y * self.width + x)
        return tuple(self.pixels[r:r + 3])

    def at(self, x, y):
        return self.absolute(self.origin[0] + x, self.origin[1] + y)

    def dark(self, rect):
        x0, y0, w, h = rect
        count = 0
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                r, g, b = self.at(x, y)
                count += (r * 11 + g * 16 + b * 5) // 32 < 100
        return count

    def differing(self, other, rect):
        x0, y0, w, h = rect
        return sum(self.at(x, y) != other.at(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w))

    def save(self, path, rect):
        x, y, w, h = rect
        subprocess.run(["convert", "ppm:-", "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-strip",
                        "-define", "png:exclude-chunks=date,time", path], input=self.data, check=True)

    def find_first(self, color):
        for y in range(self.height):
            for x in range(self.width):
                if self.absolute(x, y) == color:
                    return (x, y)
        return None


class WineWindow:
    def __init__(self, desktop):
        self.desktop = desktop
        self.origin = None
        self.geometry = run("xdotool", "getwindowgeometry", "--shell", desktop).decode()
        self.desktop_x = self.field("X")
        self.desktop_y = self.field("Y")

    def field(self, name):
        for line in self.geometry.splitlines():
            if line.startswith(name + "="):
                return int(line.split("=")[1])
        raise CheckFailed(f"xdotool gave no {name}")

    def shot(self):
        shot = Shot(self.desktop)
        if self.origin:
            shot.origin = self.origin
        return shot

    # The title band is cyan from the client's (64, 16) on: the first cyan
    # pixel on the desktop places the client area.
    def find_client(self):
        def placed():
            shot = Shot(self.desktop)
            first = shot.find_first(CYAN)
            return first and (first[0] - 64, first[1] - 16)
        self.origin = wait_for(placed, "the window did not appear")

    def point(self, x, y):
        return (self.desktop_x + self.origin[0] + x, self.desktop_y + self.origin[1] + y)

    def click(self, rect):
        x, y = self.point(rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)
        run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def copy_field(self, rect):
        self.click(rect)
        run("xdotool", "key", "ctrl+a", "ctrl+c", "End")
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True).stdout.decode()


def frame_of(shot):
    """The outer rectangle of the window: where the desktop's colour ends
    on each side of the client area."""
    background = shot.absolute(2, 2)
    ox, oy = shot.origin

    def walk(x, y, dx, dy):
        while 0 <= x < shot.width and 0 <= y < shot.height and shot.absolute(x, y) != background:
            x, y = x + dx, y + dy
        return x - dx, y - dy

    left = walk(ox + 300, oy + 300, -1, 0)[0]
    right = walk(ox + 300, oy + 300, 1, 0)[0]
    top = walk(ox + 300, oy + 300, 0, -1)[1]
    bottom = walk(ox + 300, oy + 300, 0, 1)[1]
    return (left, top, right - left + 1, bottom - top + 1)


def expect(condition, what):
    if not condition:
        raise CheckFailed(what)
    print("ok:", what)


# Windows 10 and later keep the sizing borders left, right and below the
# window invisible, and Qt counts them out of the frame, as Wine tells it;
# Wine draws them.  The window as Windows shows it is the drawn one without
# them: the client area's distance from the left edge is their width.
def check_start(window, started_at):
    window.find_client()
    print(f"start-up: the layout showed {time.time() - started_at:.2f} s after the program was started")
    shot = window.shot()
    frame = frame_of(shot)
    border = shot.origin[0] - frame[0]
    shown = (frame[0] + border, frame[1], frame[2] - 2 * border, frame[3] - border)
    print(f"the frame Wine draws: {frame[2]} x {frame[3]} at {frame[0]}, {frame[1]}, sizing borders {border} px")
    expect(shown[2:] == (699, 480), f"the window is 699 x 480 with its frame (it is {shown[2]} x {shown[3]})")
    expect(shown[:2] == (192, 114), f"the window is at 192, 114 (it is at {shown[0]}, {shown[1]})")
    return frame


def check_animation(window):
    def banner_shown():
        shot = window.shot()
        return shot.at(600, 180) != shot.at(20, 300)
    wait_for(banner_shown, "the animation's banner did not show")
    print("ok: the animation plays")
    shot = wait_for(lambda: (lambda s: s.at(600, 180) == s.at(20, 300) and s)(window.shot()),
                    "the animation did not end")
    print("ok: the animation ends")
    expect(shot.at(66, 38) == CYAN, "the title band is drawn")
    expect(shot.at(622, 112) == YELLOW, "the digit-count band is drawn")
    for x, y in ((58, 300), (372, 300), (200, 396)):
        expect(shot.at(x, y) == PANEL_FRAME, f"the panel's frame is drawn at {x}, {y}")
    expect(shot.at(392, 128) == WHITE and shot.dark(EMBLEM_INSIDE) > 100, "the emblem is drawn")
    expect(shot.dark((632, 416, 45, 13)) > 10, "the bottom caption shows whole")
    return shot


def check_factorial(window, before):
    window.click(EDIT1)
    run("xdotool", "key", "ctrl+a", "BackSpace")
    run("xdotool", "type", "--delay", "50", "2000")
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


def check_section(window):
    before = window.shot()
    window.click(BUTTON1)
    # The panel's text is green on blue, where the buttons were.
    shot = wait_for(lambda: (lambda s: s.differing(before, MEMO) > 5000 and s)(window.shot()),
                    "the section button did not fill the panel")
    expect(shot.dark(BUTTON1) < before.dark(BUTTON1), "a section button fills the panel in place of the buttons")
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
    expect(all(p[0] == 0 for p in painted) and sum(p != WHITE for p in painted) == 50 * 74,
           "the resize shows the portrait")


def main():
    desktop, started_at, screenshot = sys.argv[1], float(sys.argv[2]), sys.argv[3]
    window = WineWindow(desktop)
    try:
        frame = check_start(window, started_at)
        before = check_animation(window)
        check_factorial(window, before)
        check_date(window)
        check_section(window).save(screenshot, frame)
        check_portrait(window, frame)
    except CheckFailed as failure:
        window.shot().save(screenshot, (0, 0, window.field("WIDTH"), window.field("HEIGHT")))
        print("FAILED:", failure, f"(the screen is in {screenshot})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
