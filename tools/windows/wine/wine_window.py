# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed Windows program's window under Wine, seen from outside
through X: screenshots of the Wine desktop (one X window), xdotool's keys,
clicks and drags, and the clipboard through xclip.

Layout rectangles are in the form's design pixels, from the client area's
top left; at a display scale of 125 % or 150 % the window shows them that
much larger (WineWindow.scale).
"""

import re
import subprocess
import time

PATIENCE = 60.0
# The form's fixed colours, its fields' (the window colour) and the
# rectangles of the fields both checks type into, in client coordinates.
AQUA = (0, 255, 255)
YELLOW = (255, 255, 0)
SKY_BLUE = (166, 202, 240)
# The site panel: the classic scheme's active caption, on which its lime
# text reads.
ACTIVE_CAPTION = (10, 36, 106)
WINDOW = (255, 255, 255)
EDIT1 = (88, 56, 33, 21)
EDIT3 = (568, 96, 41, 21)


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


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True).stdout.decode()


def expect(condition, what):
    if not condition:
        raise CheckFailed(what)
    print("ok:", what)


def luma(pixel):
    r, g, b = pixel
    return (r * 11 + g * 16 + b * 5) // 32


class Shot:
    """A screenshot of the desktop window, read from ImageMagick's PPM.
    at() and the rectangles are in screen pixels from the client area's
    top left (origin)."""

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
        return sum(luma(self.at(x, y)) < 100 for y in range(y0, y0 + h) for x in range(x0, x0 + w))

    def differing(self, other, rect):
        x0, y0, w, h = rect
        return sum(self.at(x, y) != other.at(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w))

    def save(self, path, rect):
        x, y, w, h = rect
        subprocess.run(["convert", "ppm:-", "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-strip",
                        "-define", "png:exclude-chunks=date,time", path], input=self.data, check=True)

    def find_first(self, color):
        needle = bytes(color)
        at = self.pixels.find(needle)
        while at >= 0 and at % 3:
            at = self.pixels.find(needle, at + 1)
        return None if at < 0 else (at // 3 % self.width, at // 3 // self.width)


class WineWindow:
    def __init__(self, desktop, scale=1.0):
        self.desktop = desktop
        self.scale = scale
        self.origin = None
        self.geometry = run("xdotool", "getwindowgeometry", "--shell", desktop).decode()
        self.desktop_x = self.field("X")
        self.desktop_y = self.field("Y")

    def field(self, name):
        for line in self.geometry.splitlines():
            if line.startswith(name + "="):
                return int(line.split("=")[1])
        raise CheckFailed(f"xdotool gave no {name}")

    def scaled(self, rect):
        """A design rectangle in screen pixels at the window's scale."""
        x, y, w, h = rect
        s = self.scale
        return (round(x * s), round(y * s), round((x + w) * s) - round(x * s), round((y + h) * s) - round(y * s))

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
            first = shot.find_first(AQUA)
            return first and (first[0] - round(64 * self.scale), first[1] - round(16 * self.scale))
        self.origin = wait_for(placed, "the window did not appear")

    def point(self, x, y):
        return (self.desktop_x + self.origin[0] + x, self.desktop_y + self.origin[1] + y)

    def click(self, rect, button="1"):
        x, y, w, h = self.scaled(rect)
        x, y = self.point(x + w // 2, y + h // 2)
        run("xdotool", "mousemove", str(x), str(y), "click", button)

    def copy_field(self, rect):
        self.click(rect)
        run("xdotool", "key", "ctrl+a", "ctrl+c", "End")
        return clipboard()

    def type_into(self, rect, text):
        self.click(rect)
        run("xdotool", "key", "ctrl+a", "BackSpace")
        run("xdotool", "type", "--delay", "50", text)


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


# Windows 10 and later keep the sizing borders left, right and below the
# window invisible, and Qt counts them out of the frame, as Wine tells it;
# Wine draws them.  The window as Windows shows it is the drawn one without
# them: the client area's distance from the left edge is their width.
def shown_window(shot):
    frame = frame_of(shot)
    border = shot.origin[0] - frame[0]
    print(f"the frame Wine draws: {frame[2]} x {frame[3]} at {frame[0]}, {frame[1]}, sizing borders {border} px")
    return frame, (frame[0] + border, frame[1], frame[2] - 2 * border, frame[3] - border)
