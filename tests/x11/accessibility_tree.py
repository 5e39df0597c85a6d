# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the real program's window through AT-SPI, as a screen reader does.

Usage: python3 accessibility_tree.py PROGRAM FAKETIME_LIBRARY EARLY_PID
       python3 accessibility_tree.py --exec PROGRAM FAKETIME_LIBRARY

Runs inside a D-Bus session with the accessibility bus up and DISPLAY set
(accessibility_check.sh provides them).  First reads the controls of the
program EARLY_PID, whose window was up before the accessibility bus was, as
when a screen reader starts after log-in.  Then starts the program twice:
once to read the controls and type into the number field, once with a clock
after November 2010, slowed down so that the window can be resized while the
advertisement still runs, which reveals the hidden note.

With --exec it becomes the program, with the clock of the first of these
runs; accessibility_check.sh starts the early program so.
"""

import math
import os
import signal
import subprocess
import sys
import time

import pyatspi

# Generous: a sanitized program on a busy machine is slow.
PATIENCE = 60

# The results are written out in full: 2000! has 5736 digits.
sys.set_int_max_str_digits(0)

# What a screen reader reads of the window, shared with the Windows
# checker (tools/windows/uia): the frame first, then every control it can
# land on, with its role, name, description and, for a field that a
# visible label names ("n!", "шаг", "количество цифр:"), the label's name,
# which is the field's own: a screen reader then says it once.
SHARED_TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "screen_reader")


def read_table(name, columns):
    """The rows of one of the shared tab-separated tables, without comments."""
    with open(os.path.join(SHARED_TABLES, name), encoding="utf-8") as table:
        rows = [line.rstrip("\n").split("\t") for line in table if line.strip() and not line.startswith("#")]
    return [row + [""] * (columns - len(row)) for row in rows]


def role_of(name):
    """An AT-SPI role by the name the shared tables give it ("push button")."""
    return getattr(pyatspi, "ROLE_" + name.upper().replace(" ", "_"))


_FRAME, *_CONTROL_ROWS = read_table("controls.tsv", 4)
WINDOW_NAME = _FRAME[1]
CONTROLS = [(role_of(role), name, description) for role, name, description, _ in _CONTROL_ROWS]
LABELLED_FIELDS = [name for _, name, _, label in _CONTROL_ROWS if label]

# Role and name of controls hidden at load, and of some shown, and whether
# each is showing.
SHOWING_AT_LOAD = [
    (pyatspi.ROLE_LABEL, "200", False),
    (pyatspi.ROLE_LABEL, "программист: Н.Н. Вымыслов", False),
    (pyatspi.ROLE_PUSH_BUTTON, "назад", False),
    (pyatspi.ROLE_TEXT, "примечание о диссертациях", False),
    (pyatspi.ROLE_IMAGE, "портрет", False),
    (pyatspi.ROLE_IMAGE, "эмблема", True),
    (pyatspi.ROLE_TEXT, "число n", True),
    (pyatspi.ROLE_PUSH_BUTTON, "главная страница", True),
]

# Fake clocks of the program's runs.  The first keeps the price at its first
# value and arms no reveal; the second arms it.  The advertisement's 702
# ticks at 10 ms last long enough for the reveal to catch it running.
FIRST_CLOCK = "@2009-12-31 10:00:00"
REVEAL_CLOCK = "@2011-03-01 10:00:00"

# Digits typed into the number field, the result and its digit count.
TYPED = [
    ("25", "15511210043330985984000000", "26"),
    ("7", "5040", "4"),
]


class Failure(Exception):
    pass


def eventually(condition):
    """Polls the condition until it holds or the deadline has passed; AT-SPI
    errors count as not yet, since the tree may change under the reader."""
    deadline = time.monotonic() + PATIENCE
    while True:
        try:
            result = condition()
        except Exception:
            result = None
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.1)


def wait_for(what, condition):
    result = eventually(condition)
    if not result:
        raise Failure(f"timed out waiting for {what}")
    return result


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True).stdout


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def environment(faketime_library, clock):
    """The program's environment: on X, with the fake clock.  Accessibility
    is left to the bus's IsEnabled, as on a desktop."""
    return {**os.environ, "LD_PRELOAD": faketime_library, "FAKETIME": clock, "QT_QPA_PLATFORM": "xcb"}


class Program:
    """The real program, already running, by its process id; `which` names
    it in failures."""

    def __init__(self, pid, which="the program"):
        self.pid = pid
        self.which = which
        self.frame = None
        self.window = None

    def wait_for_window(self):
        self.frame = wait_for(f"{self.which}'s window in the accessibility tree", self._find_frame)
        self.window = wait_for(f"{self.which}'s X window", lambda: xdotool(
            "search", "--all", "--onlyvisible", "--pid", str(self.pid), "--name", "^Orvekta").split()[0])

    def _find_frame(self):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == self.pid:
                return application[0] if application.childCount else None
        return None

    def control(self, role, name):
        found = [accessible for accessible in descendants(self.frame)
                 if accessible.getRole() == role and accessible.name == name]
        if len(found) != 1:
            raise Failure(f"{len(found)} controls with role {role} and name {name!r}")
        return found[0]

    def field(self, name):
        return self.control(pyatspi.ROLE_TEXT, name)

    def end(self):
        os.kill(self.pid, signal.SIGTERM)


class StartedProgram(Program):
    """The real program, started here with the given environment."""

    def __init__(self, path, environment):
        self.process = subprocess.Popen([path], env=environment)
        super().__init__(self.process.pid)

    def end(self):
        self.process.kill()
        self.process.wait()


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, what, condition, detail=""):
        if condition:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAIL: {what} {detail}".rstrip())

    def equal(self, what, actual, expected):
        self.check(what, actual == expected, f"gave {actual!r}, expected {expected!r}")

    def found(self, program, role, name):
        """The one control with the role and name, or None, counted as a failure."""
        try:
            return program.control(role, name)
        except Failure as failure:
            self.check(str(failure), False)
            return None


def check_controls(program, checks):
    checks.equal("window role", program.frame.getRole(), pyatspi.ROLE_FRAME)
    checks.equal("window name", program.frame.name, WINDOW_NAME)
    for role, name, description in CONTROLS:
        accessible = checks.found(program, role, name)
        if accessible:
            checks.equal(f"description of {name!r}", accessible.description, description)
    for field in LABELLED_FIELDS:
        accessible = checks.found(program, pyatspi.ROLE_TEXT, field)
        if accessible:
            labels = [relation.getTarget(0) for relation in accessible.getRelationSet()
                      if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
            checks.equal(f"labels of {field!r}", [(label.getRole(), label.name) for label in labels],
                         [(pyatspi.ROLE_LABEL, field)])
    for accessible in descendants(program.frame):
        if accessible.getState().contains(pyatspi.STATE_FOCUSABLE):
            checks.check(f"name of a focusable {accessible.getRoleName()}", accessible.name)
    for role, name, expected in SHOWING_AT_LOAD:
        accessible = checks.found(program, role, name)
        if accessible:
            checks.equal(f"{name!r} showing at load", showing(accessible), expected)


def check_typing(program, checks):
    number = program.field("число n")
    xdotool("windowfocus", "--sync", program.window)
    wait_for("focus in the number field", lambda: number.getState().contains(pyatspi.STATE_FOCUSED))
    for digits, result, count in TYPED:
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "50", digits)
        eventually(lambda: text_of(program.field("результат")) == result)
        checks.equal(f"result of {digits}", text_of(program.field("результат")), result)
        checks.equal(f"digit count of {digits}", text_of(program.field("количество цифр")), count)


def visible_text(field):
    """The characters the field shows, found as a screen reader finds the
    character under a point: from its left inner edge to its right one."""
    x, y, width, height = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    text = field.queryText()
    middle = y + height // 2
    first = text.getOffsetAtPoint(x + 4, middle, pyatspi.DESKTOP_COORDS)
    last = text.getOffsetAtPoint(x + width - 5, middle, pyatspi.DESKTOP_COORDS)
    return first, text.getText(first, last)


# The result field is far too narrow for n!: it shows the leading digits
# whether n was typed, pasted or clamped to 2001, which keeps the result
# of the number before it.  Keys, and the n whose factorial is shown.
VISIBLE_ENDS = [
    ("typed", ["ctrl+a"], "2000", [], 2000),
    ("pasted", ["ctrl+a"], "1500", ["ctrl+a", "ctrl+x", "ctrl+v"], 1500),
    ("clamped", ["ctrl+a"], "9999", [], 999),
]


def check_visible_digits(program, checks):
    result = program.field("результат")
    for how, keys_before, digits, keys_after, n in VISIBLE_ENDS:
        for key in keys_before:
            xdotool("key", key)
        xdotool("type", "--delay", "50", digits)
        for key in keys_after:
            xdotool("key", key)
        expected = str(math.factorial(n))
        eventually(lambda: text_of(result) == expected and text_of(program.field("число n")) in (str(n), "2001"))
        checks.equal(f"result of {n}, {how}", text_of(result), expected)
        first, shown = visible_text(result)
        checks.equal(f"first digit shown of {n}!, {how}", first, 0)
        checks.check(f"leading digits of {n}!, {how}", 40 <= len(shown) < len(expected) and expected.startswith(shown),
                     f"showed {shown!r}")


def check_reveal(program, checks):
    note = program.field("примечание о диссертациях")
    letter = program.field("буква «Р», первая в слове «Реклама»")
    start = letter.queryComponent().getPosition(pyatspi.WINDOW_COORDS)
    # Once the letters fly the timer ticks, and the dated reveal is armed.
    wait_for("the letters to fly", lambda: letter.queryComponent().getPosition(pyatspi.WINDOW_COORDS) != start)
    xdotool("windowsize", program.window, "760", "520")
    checks.check("the note is showing after the reveal", eventually(lambda: showing(note)))
    checks.check("the note is readable", text_of(note).startswith("Мы не ставим задачу"))
    checks.check("the credit line is showing",
                 showing(program.control(pyatspi.ROLE_LABEL, "программист: Н.Н. Вымыслов")))
    checks.check("the emblem is hidden", not showing(program.control(pyatspi.ROLE_IMAGE, "эмблема")))
    checks.check("the portrait is showing", showing(program.control(pyatspi.ROLE_IMAGE, "портрет")))
    checks.check("the letters are hidden when the advertisement ends", eventually(lambda: not showing(letter)))
    checks.check("the note is hidden when the advertisement ends", not showing(note))


def run_checks(program, step_checks, checks):
    try:
        program.wait_for_window()
        for step in step_checks:
            step(program, checks)
    except Failure as failure:
        checks.check(str(failure), False)
    finally:
        program.end()


def main(program_path, faketime_library, early_pid):
    checks = Checks()
    # Its window was shown before the bus came up; the bus's coming must
    # have brought it into the tree.
    run_checks(Program(int(early_pid), "the early program"), [check_controls], checks)
    for clock, step_checks in [(FIRST_CLOCK, [check_controls, check_typing, check_visible_digits]), (REVEAL_CLOCK, [check_reveal])]:
        run_checks(StartedProgram(program_path, environment(faketime_library, clock)), step_checks, checks)
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed or not checks.passed else 0


if __name__ == "__main__":
    if sys.argv[1] == "--exec":
        program_path, faketime_library = sys.argv[2:]
        os.execve(program_path, [program_path], environment(faketime_library, FIRST_CLOCK))
    sys.exit(main(*sys.argv[1:]))
