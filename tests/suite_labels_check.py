#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every suite a group's folder adds carries the group's label, as ctest
chooses suites by it: the package's build, the architectures and the Wine
checks run `ctest -L nodisplay`, and must find each suite of tests/offscreen
there, whatever labels of its own a suite names.

Usage: suite_labels_check.py CTEST BUILD_DIR SOURCE_DIR
"""
import json
import os
import subprocess
import sys

# A group's folder and the label each of its suites must have.
GROUPS = (("tests/offscreen", "nodisplay"),)


def listed(ctest, build, *arguments):
    output = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1", *arguments],
                            check=True, capture_output=True, text=True).stdout
    return json.loads(output)


def folders_of(test, graph):
    """The folders of the CMakeLists.txt files the test was added from,
    following its backtrace through the functions that added it."""
    folders = set()
    node = test.get("backtrace")
    while node is not None:
        entry = graph["nodes"][node]
        folders.add(os.path.dirname(graph["files"][entry["file"]]))
        node = entry.get("parent")
    return folders


def main(ctest, build, source):
    every = listed(ctest, build)
    failures = 0
    for folder, label in GROUPS:
        group = os.path.join(os.path.realpath(source), folder)
        suites = {test["name"] for test in every["tests"]
                  if group in {os.path.realpath(os.path.join(source, f))
                               for f in folders_of(test, every["backtraceGraph"])}}
        chosen = {test["name"] for test in listed(ctest, build, "-L", label)["tests"]}
        if not suites:
            print(f"FAIL: ctest lists no suite added in {folder}")
            failures += 1
        for name in sorted(suites - chosen):
            print(f"FAIL: {name}, added in {folder}, is not chosen by ctest -L {label}")
            failures += 1
        print(f"{len(suites & chosen)} of the {len(suites)} suites of {folder} are labelled {label}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
