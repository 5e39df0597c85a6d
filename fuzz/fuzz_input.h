// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Turns fuzzer bytes into UTF-16 text: bytes below 0x80 stay ASCII; the
// others become characters whose low byte is a digit or one of ":;<=>?",
// such as fullwidth and Arabic-Indic digits, Cyrillic letters and lone
// surrogates, which a conversion must not take for ASCII digits.
std::u16string textFromBytes(const std::uint8_t *data, std::size_t size);

// Code units in hexadecimal, to show a failing text readably.
std::string codeUnits(std::u16string_view text);

// Reports a difference from the reference and stops the fuzzer, which
// keeps the input that caused it.
[[noreturn]] void mismatch(const std::string &what);
