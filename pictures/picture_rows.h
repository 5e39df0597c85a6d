// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <span>

// The built-in pictures, kept as text: each row of a pass is a string of
// uppercase hexadecimal digit pairs, one pair per pixel, and each pass
// fills one colour byte of every pixel.  Rows and pixels count from 1,
// top left first.
using PassRows = std::span<const char *const>;

constexpr int emblemWidth = 105;
constexpr int emblemHeight = 89;
using EmblemPasses = std::array<PassRows, 3>;
extern const EmblemPasses emblemRows;

constexpr int portraitWidth = 51;
constexpr int portraitHeight = 75;
using PortraitPasses = std::array<PassRows, 2>;
extern const PortraitPasses portraitRows;
