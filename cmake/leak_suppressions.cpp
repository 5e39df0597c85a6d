// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Leaks LeakSanitizer finds inside the desktop's own libraries when a
// sanitized program exits normally, as when its window is closed: caches
// that fontconfig and Mesa's GLX keep for the process's lifetime.  Built
// into each sanitized executable, so a confined program needs no file to
// read them from at exit.  Leaks in our own code are still reported.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libGLX_mesa.so\n";
}
