// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Confines this process for the rest of its life, with the kernel's
// unprivileged sandboxing: through Landlock it can create, write or remove
// no file and read only what confinedReadablePaths() lists; through seccomp
// it can open no socket but AF_UNIX ones and start no program, which fail
// with EPERM.  Where the kernel lacks either, that part is left out, and the
// process runs as it would without it; the category orvekta.confinement
// tells at debug level what was put in place.
//
// Landlock binds the calling thread and the threads it starts later, so this
// must be called before any thread is started: first thing in main().
void confineProcess();

// Every file right that Landlock of the given ABI version knows; a ruleset
// that names a right the running kernel does not know is refused.
std::uint64_t landlockFileRights(int abi);
