# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Orca presents of the real program as a keyboard user moves through it.

Usage: python3 orca_presentation.py PROGRAM WORK_FOLDER

Runs inside a D-Bus session with the accessibility bus up and DISPLAY set
(orca_check.sh provides them).  Starts the program, then Debian's Orca with
speech off: Orca still writes every utterance to its debug output, as
"SPEECH OUTPUT: '...'", and that is what is checked.  Orca refuses to start
while another Orca of the same user runs anywhere on the machine, as in
suites run side by side, so it gets a process-ID namespace of its own.  It
writes its debug output line by line only to a terminal, so it runs under
script(1), which copies that terminal into WORK_FOLDER as it goes.

Each step presses a key, waits until the focus has landed on its control
and Orca has said that control's name, and then checks the words Orca said
since the key: the control's name once, no word that belongs to another
control, and the focus events the program sent on the way.
"""

import os
import re
import shlex
import subprocess
import sys
import time
from typing import NamedTuple

import pyatspi
from gi.repository import GLib

from accessibility_tree import (Checks, Failure, StartedProgram, descendants, read_table, role_of, showing, text_of,
                                xdotool)

# Generous: a sanitized program on a busy machine is slow.
PATIENCE = 60

class Step(NamedTuple):
    key: str  # the key pressed, as xdotool names it
    role: int  # where the focus lands: the control's role
    name: str  # and its accessible name
    not_heard: tuple = ()  # words Orca must not say in this step
    first_words: str = ""  # the start of the text line Orca reads there
    times: int = 1  # how often Orca says the name: a description may say it again


# The fields, then the dissertations section opened from the keyboard and
# left again with the back button, as the Windows checker goes through
# them too (tools/windows/uia): the shared table says why.
STEPS = [Step(key, role_of(role), name, tuple(filter(None, not_heard.split("|"))), first_words)
         for key, role, name, not_heard, first_words in read_table("keyboard_steps.tsv", 5)]

# The date picker is one Tab stop both ways, heard once with its date,
# and never as its day, month and year one by one; these steps start in
# the number field.
# The letters have flown away by then, so the control before the picker is
# the site panel; the step field's description says "шаг" again.
DATE_PARTS = ("30", "09", "2009")
PICKER_STEPS = [
    Step("shift+Tab", pyatspi.ROLE_TEXT, "шаг", times=2),
    Step("shift+Tab", pyatspi.ROLE_SPIN_BUTTON, "дата", first_words="дата 30.09.2009"),
    Step("shift+Tab", pyatspi.ROLE_TEXT, "сведения о разделах сайта"),
    Step("Tab", pyatspi.ROLE_SPIN_BUTTON, "дата", first_words="дата 30.09.2009"),
    Step("Tab", pyatspi.ROLE_TEXT, "шаг", times=2),
    Step("shift+Tab", pyatspi.ROLE_SPIN_BUTTON, "дата", first_words="дата 30.09.2009"),
]


class CalendarStep(NamedTuple):
    key: str
    day: str  # the day the focus lands on, by its name
    weekday: str  # the name of its column's header
    week: str  # the names of its row's days, as drawn
    heard: str = ""  # words Orca says there, in this order


# The calendar opened on 30 September 2009 with F4: a week on, to 7
# October, a move to Thursday, a month on, to Sunday 8 November, and Escape
# back to the picker's date as it was.
CALENDAR_STEPS = [
    # Orca reads the week of 5 to 11 October, as drawn.
    CalendarStep("Down", "7", "среда", "5 6 7 8 9 10 11", heard="5 6 7 8 9 10 11"),
    CalendarStep("Right", "8", "четверг", "5 6 7 8 9 10 11", heard="четверг"),
    CalendarStep("Page_Down", "8", "воскресенье", "2 3 4 5 6 7 8"),
]

# The utterance, and after it, in some releases, the voice it is said in.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(\{.*\})?\s*$")


class OrcaLog:
    """What Orca has said so far, read from the copy of its terminal."""

    def __init__(self, path):
        self.path = path
        self.utterances = []
        self._read = 0

    def update(self):
        with open(self.path, "rb") as log:
            log.seek(self._read)
            chunk = log.read()
        # Only whole lines; the rest is read once it is finished.
        end = chunk.rfind(b"\n") + 1
        self._read += end
        for line in chunk[:end].decode("utf-8", "replace").splitlines():
            found = SPOKEN.search(line)
            if found:
                self.utterances.append(found.group(1).strip())
        return self.utterances


class FocusEvents:
    """The names of the controls that told AT-SPI they took the focus, each
    once for each time it took it: Qt may tell it twice."""

    def __init__(self):
        self.names = []
        self.count = 0
        self.last = None
        pyatspi.Registry.registerEventListener(self._on_event, "object:state-changed:focused")

    def _on_event(self, event):
        if not event.detail1:
            return
        self.last = event.source
        self.count += 1
        if event.source.name not in self.names[-1:]:
            self.names.append(event.source.name)


def pump_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_until(what, condition):
    deadline = time.monotonic() + PATIENCE
    while True:
        pump_events()
        try:
            if condition():
                return
        except Exception:
            pass
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


def start_orca(work):
    """Orca in a namespace of its own, under script(1); returns the process
    and the file its terminal is copied to."""
    prefs = os.path.join(work, "orca")
    os.makedirs(prefs)
    with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as settings:
        quiet = '"enableSpeech": false, "enableKeyEcho": false, "enableBraille": false'
        settings.write('{"general": {%s}, "profiles": {"default": {"profile": ["Default", "default"], %s}},'
                       ' "pronunciations": {}, "keybindings": {}}' % (quiet, quiet))
    log = os.path.join(work, "orca.log")
    own_user = [] if os.getuid() == 0 else ["--user", "--map-current-user"]
    # A /proc of the namespace's own, mounted over the one it had, made
    # private first: inside a chroot "/" is no mount point whose
    # propagation unshare's --mount-proc could change.
    inner = ("mount --make-private /proc && mount -t proc proc /proc && exec script --quiet --flush --return"
             f" --command {shlex.quote(f'orca --user-prefs {prefs} --debug-file /dev/tty')} {shlex.quote(log)}")
    environment = {**os.environ, "LANG": "ru_RU.UTF-8", "GSETTINGS_BACKEND": "memory",
                   "XDG_CONFIG_HOME": work, "XDG_DATA_HOME": work, "XDG_CACHE_HOME": work}
    process = subprocess.Popen(
        ["unshare", *own_user, "--pid", "--fork", "--mount", "--propagation", "unchanged", "--kill-child",
         "sh", "-c", inner],
        env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    return process, log


def orca_writes_speech():
    """Debian 12's Orca 43 writes every utterance to its debug output with
    speech off; Debian 13's 48.1 writes none.  With it and later releases,
    what is checked is the AT-SPI events Orca reacts to."""
    version = subprocess.run(["orca", "--version"], capture_output=True, text=True, check=True).stdout
    print(version.strip())
    return int(re.search(r"(\d+)\.\d+", version).group(1)) <= 43


def said_name(utterances, name):
    return any(utterance.startswith(name) for utterance in utterances)


def run_step(step, program, orca, focus, checks, speech):
    start, events = len(orca.update()), len(focus.names)
    xdotool("key", step.key)
    target = program.control(step.role, step.name)
    what = f"{step.name!r} after {step.key}"
    try:
        wait_until(f"Orca to present {what}", lambda: (
            target.getState().contains(pyatspi.STATE_FOCUSED)
            and step.name in focus.names[events:]
            and (not speech or said_name(orca.update()[start:], step.name)
                 and step.first_words in " ".join(orca.utterances[start:]))))
    except Failure as failure:
        checks.check(str(failure), False, f"; Orca said {orca.utterances[start:]!r}"
                     f" and the focus went to {focus.names[events:]!r}")
        return
    checks.equal(f"controls focused on the way to {what}", focus.names[events:], [step.name])
    if not speech:
        return
    heard = " ".join(orca.utterances[start:])
    checks.equal(f"times Orca said {what}", heard.count(step.name), step.times)
    for words in step.not_heard:
        checks.check(f"Orca does not say {words!r} at {what}", words not in heard, f"; it said {heard!r}")


def words_of(utterances):
    """The utterances as one line, without the full stops Orca ends them with."""
    return " ".join(utterance.rstrip(".") for utterance in utterances)


def run_picker_step(step, program, orca, focus, checks, speech):
    start = len(orca.update())
    run_step(step, program, orca, focus, checks, speech)
    alone = [utterance for utterance in orca.update()[start:] if utterance.rstrip(".") in DATE_PARTS]
    checks.equal(f"parts of the date Orca said alone at {step.name!r} after {step.key}", alone, [])


def focused_cell(focus):
    """The calendar's day that last took the focus; the calendar's window is
    no child of the program's in the accessibility tree."""
    if focus.last is not None and focus.last.getRole() == pyatspi.ROLE_TABLE_CELL:
        return focus.last
    return None


def check_cell(step, cell, checks):
    """What Orca reads of the focused cell: its name, its row's names, and
    its column's header."""
    table = cell.parent.queryTable()
    index = cell.getIndexInParent()
    row, column = table.getRowAtIndex(index), table.getColumnAtIndex(index)
    checks.equal(f"the cell at row {row}, column {column} after {step.key}", table.getAccessibleAt(row, column).name, step.day)
    week = [table.getAccessibleAt(row, each) for each in range(table.nColumns)]
    checks.equal(f"the days of row {row} after {step.key}", " ".join(cell.name if cell else "-" for cell in week), step.week)
    header = table.getColumnHeader(column)
    checks.equal(f"the header of day {step.day}'s column", header.name if header else None, step.weekday)


def run_calendar_step(step, program, orca, focus, checks, speech):
    start, events, count = len(orca.update()), len(focus.names), focus.count
    xdotool("key", step.key)
    try:
        # A month on, the day has the same number: the focus event tells.
        wait_until(f"the focus on day {step.day} after {step.key}", lambda: (
            focus.count > count and focused_cell(focus).name == step.day
            and (not speech or step.heard in words_of(orca.update()[start:]))))
    except Failure as failure:
        checks.check(str(failure), False, f"; Orca said {orca.utterances[start:]!r}"
                     f" and the focus went to {focus.names[events:]!r}")
        return
    check_cell(step, focused_cell(focus), checks)
    if speech:
        heard = words_of(orca.utterances[start:])
        checks.check(f"Orca names no column by its number after {step.key}",
                     not re.search(r"(^| )\d+ заголовок столбца", heard), f"; it said {heard!r}")


def run_picker(program, orca, focus, checks, speech):
    wait_until("the letters to fly away", lambda: not any(
        showing(accessible) for accessible in descendants(program.frame) if accessible.name.startswith("буква ")))
    for step in PICKER_STEPS:
        run_picker_step(step, program, orca, focus, checks, speech)
    xdotool("key", "F4")
    # Opening, the calendar's table takes the focus; its days, as the keys move.
    wait_until("the calendar", lambda: focus.last.getRole() == pyatspi.ROLE_TABLE)
    for step in CALENDAR_STEPS:
        run_calendar_step(step, program, orca, focus, checks, speech)
    # Escape gives the picker back its date, and no day of the closing
    # calendar takes the focus on the way back to the picker.
    start, events = len(orca.update()), len(focus.names)
    xdotool("key", "Escape")
    picker = program.control(pyatspi.ROLE_SPIN_BUTTON, "дата")
    wait_until("Orca to present the picker after Escape", lambda: (
        picker.getState().contains(pyatspi.STATE_FOCUSED) and focus.names[-1:] == ["дата"]
        and (not speech or "дата 30.09.2009" in words_of(orca.update()[start:]))))
    checks.equal("controls focused on the way back to the picker", focus.names[events:], ["дата"])
    checks.equal("the date after Escape", text_of(picker), "30.09.2009")
    # Back in the number field for the steps that follow, with no day of
    # the closed calendar focused on the way: the number field's focus,
    # told after, shows none came before.  (Up and Down on the picker here
    # would check that the closed calendar follows the date silently too,
    # but forky's Qt 6.11 leaves the date as it was after Escape:
    # CONTRIBUTING, The date picker and its calendar.)
    events = len(focus.names)
    for key in ("Tab", "Tab"):
        xdotool("key", key)
    number = program.field("число n")
    wait_until("the focus in the number field", lambda: (
        number.getState().contains(pyatspi.STATE_FOCUSED) and focus.names[-1:] == ["число n"]))
    checks.equal("days focused while the calendar is closed",
                 [name for name in focus.names[events:] if name.isdigit()], [])


def main(program_path, work):
    checks = Checks()
    # A Russian user's program: the picker writes 30.09.2009.
    program = StartedProgram(program_path, {**os.environ, "QT_QPA_PLATFORM": "xcb", "LANG": "ru_RU.UTF-8"})
    orca_process = None
    try:
        program.wait_for_window()
        # 2000! is typed before Orca starts: its digits are long to read.
        number = program.field("число n")
        xdotool("windowfocus", "--sync", program.window)
        wait_until("the focus in the number field", lambda: number.getState().contains(pyatspi.STATE_FOCUSED))
        xdotool("key", "ctrl+a")
        xdotool("type", "2000")
        wait_until("the digit count of 2000!", lambda: text_of(program.field("количество цифр")) == "5736")
        focus = FocusEvents()
        speech = orca_writes_speech()
        orca_process, log = start_orca(work)
        orca = OrcaLog(log)
        # Orca 43 joins the accessibility tree once it listens to its
        # events; forky's 51.1 does not join it at all.
        wait_until("Orca to start", lambda: os.path.getsize(log) and (not speech or any(
            application is not None and application.name == "orca" for application in pyatspi.Registry.getDesktop(0))))
        run_picker(program, orca, focus, checks, speech)
        for step in STEPS:
            run_step(step, program, orca, focus, checks, speech)
    except Failure as failure:
        checks.check(str(failure), False)
    finally:
        program.end()
        if orca_process:
            # unshare holds SIGTERM back while it waits; once it is killed,
            # so is its child, and the namespace ends with it.
            orca_process.kill()
            orca_process.wait()
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed or not checks.passed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
