// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wide_text.h"

std::string utf8(const wchar_t *text)
{
    if (!text || !*text)
        return {};
    // A length of -1 counts the terminating null too: "é" gives 3.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // One less, as the second call's null lands on the string's own terminator.
    std::string converted(size - 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), size, nullptr, nullptr);
    return converted;
}

std::wstring utf16(const std::string &text)
{
    if (text.empty())
        return {};
    // Given the exact length, which must not be zero, this counts no terminator, so size is used
    // whole.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring converted(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), converted.data(), size);
    return converted;
}
