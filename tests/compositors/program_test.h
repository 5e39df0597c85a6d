// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compositor_session.h"

#include <functional>
#include <memory>

using SessionFactory = std::function<std::unique_ptr<CompositorSession>()>;

// Runs the suite that follows the real program as the session's client
// through a maximise and a restore.
int runProgramTest(const SessionFactory &startSession, int argc, char *argv[]);
