// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Confines this process for the rest of its life, as far as the system
// allows.  On Linux (confinement_linux.cpp), through Landlock it can remove
// no file, read only what confinedReadablePaths() lists, and create and
// write files only in what confinedWritablePaths() lists; libraries that
// would try more are told not to before they start (confined_libraries.h);
// through seccomp it can open no socket but AF_UNIX ones and start no
// program, which fail with EPERM.  Where the kernel lacks either, that part
// is left out, and the process runs as it would without it.  Other systems
// (confinement_win.cpp) run the program unconfined.  The category
// orvekta.confinement tells at debug level what was put in place.
//
// Landlock binds the calling thread and the threads it starts later, so this
// must be called before any thread is started: first thing in main().
void confineProcess();
