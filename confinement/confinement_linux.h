// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "confinement.h"

#include <cstdint>
#include <vector>

#include <linux/filter.h>

// Every file right that Landlock of the given ABI version knows; a ruleset
// that names a right the running kernel does not know is refused.
std::uint64_t landlockFileRights(int abi);

// The system call filters confineProcess() loads, as the classic BPF
// programs libseccomp generates for them, in this machine's byte order:
// for the running architecture (SCMP_ARCH_NATIVE, 0) or, to be checked
// without loading them, for any other libseccomp knows (its SCMP_ARCH_
// value, the kernel's AUDIT_ARCH_ one); empty if libseccomp refused a rule.
// The first makes sockets but AF_UNIX, execve, io_uring and truncating by
// path fail with EPERM, and so every call of another architecture.  The
// second, loaded only where socket calls are made through socketcall
// (confinement_socketcall.h), traps socketcall's socket and socketpair.
std::vector<sock_filter> refusedCallsProgram(std::uint32_t architecture);
std::vector<sock_filter> socketCallTrapsProgram(std::uint32_t architecture);
