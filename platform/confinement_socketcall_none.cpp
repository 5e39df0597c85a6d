// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The C library makes its socket calls directly: socketcall, where the
// architecture has it, stays refused for sockets of any domain.

#include "confinement_socketcall.h"

bool redirectTrappedSocketCalls()
{
    return false;
}
