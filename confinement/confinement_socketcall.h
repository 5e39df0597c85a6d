// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the C library makes its socket calls through the multiplexed
// socketcall (s390x), their arguments lie in memory, where a seccomp filter
// cannot read them: the filter refuses socketcall's socket and socketpair
// whatever the domain, and so would refuse AF_UNIX as well.  There a second
// filter traps them instead, and a SIGSYS handler makes each call directly,
// where the first filter checks its domain as on every other architecture.

// Installs that handler; false where the C library needs none or the
// handler could not be installed, and then the second filter is not loaded.
bool redirectTrappedSocketCalls();

// The socket or socketpair call that socketcall's call number and argument
// block describe, made directly: its result, or the negated errno; -ENOSYS
// for any other call.  errno is left as it was.
long socketCallDirectly(long call, const unsigned long *arguments);
