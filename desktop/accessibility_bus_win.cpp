// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility_bus.h"

// Windows has no accessibility bus: screen readers find the window through
// UI Automation, which Qt serves whenever one asks.
void followAccessibilityBus() {}
