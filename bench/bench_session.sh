# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmarks that time programs as X clients of a private
# Xvfb: the desktop session's helpers, and the server started for them.

source "$(dirname "${BASH_SOURCE[0]}")/../tools/session/desktop_session.sh"

# Starts the X server and has Qt's programs use it, or ends the script.  The
# server ends with the script: CLEANUP, end_desktop_session unless given, is
# its EXIT trap, and must end the session when it is another.
start_bench_display() {
    trap "${1:-end_desktop_session}" EXIT
    start_x_server || { echo "Xvfb did not start" >&2; exit 1; }
    export QT_QPA_PLATFORM=xcb
}
