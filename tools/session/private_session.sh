#!/bin/sh
# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test in a D-Bus session of its own, with a runtime folder of its
# own as a login has.  What the session bus starts on demand puts its
# sockets there: the accessibility bus, which XWayland's start-up script
# asks for, would otherwise take over the desktop's own socket in the
# user's runtime folder, or, with none, one that every test shares, so
# that one test's program reached another test's bus.
#
#   tools/session/private_session.sh COMMAND [ARGUMENT...]
runtime=$(mktemp -d "${TMPDIR:-/tmp}/orvekta-session.XXXXXX") || exit 1
status=0
XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$@" || status=$?
rm -rf "$runtime"
exit "$status"
