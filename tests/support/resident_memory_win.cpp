// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resident_memory.h"

#include <windows.h>

#include <psapi.h>

qint64 residentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    // The call expects the structure's own size in cb beforehand. The working set is the part of
    // the process now in physical memory.
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<qint64>(counters.WorkingSetSize);
}
