// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "confinement_socketcall.h"

#if defined(__s390x__)

// s390x's C library makes socket() and socketpair() through socketcall.  The
// kernel shows the SIGSYS handler the trapped call's registers as they were
// at the call (syscall_rollback): socketcall's call number in r2 and its
// argument block in r3; the result goes back in r2.

#include <csignal>

#include <linux/audit.h>
#include <sys/syscall.h>
#include <ucontext.h>

namespace {

// The si_code of a SIGSYS that a seccomp filter raised: the kernel's
// SYS_SECCOMP, which glibc does not name.
constexpr int seccompTrap = 1;

void makeTrappedCallDirectly(int, siginfo_t *info, void *context)
{
    if (info->si_code != seccompTrap || info->si_arch != AUDIT_ARCH_S390X || info->si_syscall != SYS_socketcall)
        return;
    auto &registers = static_cast<ucontext_t *>(context)->uc_mcontext.gregs;
    registers[2] = static_cast<unsigned long>(
        socketCallDirectly(static_cast<long>(registers[2]), reinterpret_cast<const unsigned long *>(registers[3])));
}

} // namespace

bool redirectTrappedSocketCalls()
{
    struct sigaction action {};
    action.sa_sigaction = makeTrappedCallDirectly;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGSYS, &action, nullptr) == 0;
}

#else

// The C library makes its socket calls directly: socketcall, where the
// architecture has it, stays refused for sockets of any domain.
bool redirectTrappedSocketCalls()
{
    return false;
}

#endif
