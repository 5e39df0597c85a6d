// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "uia_reader.h"

// A check that a Wine release is known to fail for want of what it
// implements of UI Automation: the start of the check's text and why.
struct WineGap {
    std::string check;
    std::string reason;
};

// The checker's report: each check with what was read for it, in a file
// (a Windows program that Wine starts in its desktop has no standard
// output) and on the standard output.  Under Wine a failed check that
// the release's gaps name is "not available under Wine", which is not a
// pass; a listed check that passes fails, since the list is then out of
// date.
class CheckReport {
public:
    CheckReport(const std::wstring &path, std::string wineVersion, std::vector<WineGap> gaps);

    void check(const std::string &what, bool passed, const std::string &got);
    void check(const std::string &what, bool passed, const Reading &got) { check(what, passed, describe(got)); }
    void note(const std::string &line);
    // Writes the counts, as the last line; the exit status: 1 when a check failed.
    int finish();

private:
    const WineGap *gapOf(const std::string &what) const;

    std::ofstream file;
    std::string wineVersion;
    std::vector<WineGap> gaps;
    int passed = 0;
    int failed = 0;
    int unavailable = 0;
};
