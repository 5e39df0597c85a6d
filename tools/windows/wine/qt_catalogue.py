# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The translations in one of Qt's compiled catalogues (.qm), read as
QTranslator reads them: a 16-byte magic number, then sections of a tag byte
and a big-endian length, the messages among them, each a run of tagged
fields up to its end tag."""

import struct

MESSAGES = 0x69
END, TRANSLATION, OBSOLETE1, SOURCE_TEXT, CONTEXT, COMMENT = 1, 3, 5, 6, 7, 8
FIELDS = {SOURCE_TEXT: "source", CONTEXT: "context", COMMENT: "comment"}


def _length(data, at):
    return struct.unpack(">I", data[at:at + 4])[0]


def _messages(section):
    at = 0
    message = {}
    while at < len(section):
        tag = section[at]
        at += 1
        if tag == END:
            yield message
            message = {}
        elif tag == OBSOLETE1:
            at += 4
        elif tag == TRANSLATION:
            length = _length(section, at)
            at += 4
            # An empty translation has no length of its own.
            if length != 0xFFFFFFFF:
                message["translation"] = section[at:at + length].decode("utf-16-be")
                at += length
        elif tag in FIELDS:
            length = _length(section, at)
            message[FIELDS[tag]] = section[at + 4:at + 4 + length].decode("utf-8")
            at += 4 + length
        else:
            raise ValueError(f"unknown message tag {tag} in the catalogue")


def translations(path):
    """The catalogue's translations by context and source text."""
    with open(path, "rb") as catalogue:
        data = catalogue.read()
    found = {}
    at = 16
    while at < len(data):
        tag, length = data[at], _length(data, at + 1)
        if tag == MESSAGES:
            for message in _messages(data[at + 5:at + 5 + length]):
                if "translation" in message:
                    found[(message.get("context"), message.get("source"))] = message["translation"]
        at += 5 + length
    return found
