// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "letter_table.h"

// Staggers seven paths by 10 ticks, each switching 500 ticks past its offset, and ends the returns
// by a bound on y: 440 - n falls to -160 at n = 600, n - 620 rises to 32 at n = 652, and later
// ticks fail the condition.
const std::array<LetterPath, 7> letterPaths{{
    {0, 500, [](int n) { return 440 - n; }, [](int, int y) { return y >= -160; }},
    {10, 510, [](int n) { return 280 - 2 * n / 3; }, [](int, int y) { return y >= -128; }},
    {20, 520, [](int n) { return 200 - n / 2; }, [](int, int y) { return y >= -96; }},
    {30, 530, [](int n) { return 46 - n / 5; }, [](int n, int y) { return y >= -64 || n <= 530; }},
    {40, 540, [](int n) { return n / 2 - 330; }, [](int n, int y) { return n <= 540 || y <= -32; }},
    {50, 550, [](int n) { return 3 * (n - 2) / 4 - 471; }, [](int n, int y) { return y <= 0 || n <= 560; }},
    {60, 560, [](int n) { return n - 620; }, [](int n, int y) { return y <= 32 || n <= 550; }},
}};
