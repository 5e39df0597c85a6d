#!/bin/sh
# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# The accessibility bus a test's session starts on demand, as XWayland's
# start-up script asks for it, listens in that session's own runtime
# folder, where no other session's bus can take its socket over.
set -eu
if [ "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}" = "/run/user/$(id -u)" ]; then
    echo "FAIL: the session has no runtime folder of its own (XDG_RUNTIME_DIR: ${XDG_RUNTIME_DIR:-unset})"
    exit 1
fi
address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    | tr -d ' ')
case $address in
    unix:path="$XDG_RUNTIME_DIR"/*) echo "PASS: the accessibility bus is at $address" ;;
    *)
        echo "FAIL: the accessibility bus is at $address, outside the session's runtime folder $XDG_RUNTIME_DIR"
        exit 1 ;;
esac
