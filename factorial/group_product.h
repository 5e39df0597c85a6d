// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "group_kernel.h"

#include <string>

// The product 1 * (1 + step) * ... of the terms not above n (2000 at most),
// worked in groups of width (6 or 7) digits with the kernel's passes, as a
// decimal digit string. With setZerosAside, the trailing zeros go to a zero
// suffix, one per term while the working number ends in 0, and groups of
// them leave the multiplication.
std::string productInGroups(int n, int step, int width, bool setZerosAside, GroupKernel kernel);
