// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compositor_session.h"

#include <cstdio>
#include <functional>
#include <memory>

using SessionFactory = std::function<std::unique_ptr<CompositorSession>()>;

// Runs the suite that follows the real program as the session's client
// through a maximise and a restore.
int runProgramTest(const SessionFactory &startSession, int argc, char *argv[]);

// The same in a session of the kind given, with the program as the client
// given; skipped, with the status CTest is told means so, where such a
// session cannot run.
template<typename Session>
int runProgramTest(Client client, int argc, char *argv[])
{
    if (const QString missing = Session::missing(); !missing.isEmpty()) {
        std::printf("SKIP: %s\n", qPrintable(missing));
        return 77;
    }
    return runProgramTest([client] { return std::make_unique<Session>(client); }, argc, argv);
}
