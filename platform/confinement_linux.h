// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "confinement.h"

#include <cstdint>

// Every file right that Landlock of the given ABI version knows; a ruleset
// that names a right the running kernel does not know is refused.
std::uint64_t landlockFileRights(int abi);
