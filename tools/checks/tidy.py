#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs clang-tidy over the sources of compile databases, one file per core.

    tools/checks/tidy.py BUILD_DIR FILE_REGEX [BUILD_DIR FILE_REGEX ...]

Each file of BUILD_DIR/compile_commands.json whose path matches FILE_REGEX is
checked.  A file that passed is remembered under a key made of clang-tidy's
version, its configuration, the compile command and the file as the compiler
preprocesses it, headers and all, so it is checked again only when one of
those changes.  Files that fail are never remembered.  The cache is
$ORVEKTA_CACHE/clang-tidy, or ~/.cache/orvekta/clang-tidy.
"""

import concurrent.futures
import hashlib
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys
import time

CACHE_DAYS = 30


def cache_dir():
    base = os.environ.get("ORVEKTA_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "orvekta")
    path = pathlib.Path(base, "clang-tidy")
    path.mkdir(parents=True, exist_ok=True)
    return path


def output_of(command, cwd=None):
    return subprocess.run(command, cwd=cwd, check=True, capture_output=True).stdout


def preprocess_command(entry):
    """The entry's compile command, made to write the preprocessed file."""
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    command, skip = [], False
    for argument in arguments:
        if skip:
            skip = False
        elif argument == "-o":
            skip = True
        elif argument != "-c":
            command.append(argument)
    return command + ["-E"]


class Tidy:
    def __init__(self):
        self.cache = cache_dir()
        self.identity = output_of(["clang-tidy", "--version"]) + output_of(["clang-tidy", "--dump-config"])

    def key(self, entry):
        digest = hashlib.sha256(self.identity)
        command = preprocess_command(entry)
        digest.update(json.dumps(command).encode())
        digest.update(output_of(["sh", "-c", '"$1" --version', "sh", command[0]]))
        digest.update(output_of(command, cwd=entry["directory"]))
        return digest.hexdigest()

    def check(self, build, entry):
        """Returns clang-tidy's findings for the file (None when it passed)
        and whether the pass was remembered from before."""
        try:
            mark = self.cache / self.key(entry)
        except subprocess.CalledProcessError as error:
            return f"{entry['file']}: could not be preprocessed\n{error.stderr.decode()}", False
        if mark.exists():
            mark.touch()
            return None, True
        result = subprocess.run(["clang-tidy", "-p", build, "--quiet", entry["file"]],
                                capture_output=True, text=True)
        if result.returncode != 0:
            return result.stdout + result.stderr, False
        mark.touch()
        return None, False

    def forget_old(self):
        limit = time.time() - CACHE_DAYS * 86400
        for mark in self.cache.iterdir():
            if mark.stat().st_mtime < limit:
                mark.unlink()


def entries(build, pattern):
    database = json.loads(pathlib.Path(build, "compile_commands.json").read_text())
    matching = re.compile(pattern)
    seen = set()
    for entry in database:
        path = os.path.join(entry["directory"], entry["file"])
        if matching.search(path) and path not in seen:
            seen.add(path)
            yield build, entry


def main(arguments):
    if not arguments or len(arguments) % 2:
        sys.exit("usage: tidy.py BUILD_DIR FILE_REGEX [BUILD_DIR FILE_REGEX ...]")
    work = [item for build, pattern in zip(arguments[::2], arguments[1::2])
            for item in entries(build, pattern)]
    tidy = Tidy()
    start, remembered, failed = time.monotonic(), 0, 0
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        for findings, cached in pool.map(lambda item: tidy.check(*item), work):
            remembered += cached
            if findings is not None:
                print(findings, end="", flush=True)
                failed += 1
    tidy.forget_old()
    print(f"clang-tidy: {len(work)} files in {time.monotonic() - start:.0f} s "
          f"({remembered} passed before, unchanged), {failed} with findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
