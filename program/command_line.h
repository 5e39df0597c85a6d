// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Answers --help and --version on standard output, as Qt programs do, in
// the user's language where Qt's catalogue has the words, and ends the
// program.  Returns on any other command line, which is left to
// QApplication and the window.  Needs no display.
void answerCommandLine(int argc, char **argv);
