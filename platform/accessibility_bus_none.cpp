// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility_bus.h"

// Qt follows the accessibility bus itself here, or there is none.
void followAccessibilityBus() {}
