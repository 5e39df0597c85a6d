// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "confinement.h"

#include <cstdint>

#include <seccomp.h>

// Every file right that Landlock of the given ABI version knows; a ruleset
// that names a right the running kernel does not know is refused.
std::uint64_t landlockFileRights(int abi);

// The system call filters confineProcess() loads, for the running
// architecture (SCMP_ARCH_NATIVE) or, to be checked without loading them,
// for any other libseccomp knows; none if libseccomp refused a rule.  The
// first makes sockets but AF_UNIX, execve, io_uring and truncating by path
// fail with EPERM, and so every call of another architecture.  The second,
// loaded only where socket calls are made through socketcall
// (confinement_socketcall.h), traps socketcall's socket and socketpair.
scmp_filter_ctx refusedCallsFilter(std::uint32_t architecture);
scmp_filter_ctx socketCallTrapsFilter(std::uint32_t architecture);
