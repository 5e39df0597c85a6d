// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "check_report.h"

#include <cstdio>
#include <filesystem>
#include <utility>

CheckReport::CheckReport(const std::wstring &path, std::string wineVersion, std::vector<WineGap> gaps)
    : file(std::filesystem::path(path)), wineVersion(std::move(wineVersion)), gaps(std::move(gaps))
{
    // The parameter of the same name was moved from above, so the text must come from the member.
    note(this->wineVersion.empty() ? "not under Wine" : "under Wine " + this->wineVersion);
}

void CheckReport::note(const std::string &line)
{
    // Flushed line by line, so the lines written so far survive if the process ends early.
    file << line << '\n' << std::flush;
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

const WineGap *CheckReport::gapOf(const std::string &what) const
{
    for (const WineGap &gap : gaps) {
        // rfind from position 0 can match only at the start: a gap "the label of" covers "the
        // label of "x"" but not "see the label of "x"". The first matching gap in the list wins.
        if (what.rfind(gap.check, 0) == 0)
            return &gap;
    }
    return nullptr;
}

void CheckReport::check(const std::string &what, bool ok, const std::string &got)
{
    const WineGap *gap = gapOf(what);
    std::string line = what + " (read: " + got + ")";
    if (ok && gap) {
        ++failed;
        line = "FAIL: " + line + ", which Wine " + wineVersion + " is listed as unable to pass";
    } else if (ok) {
        ++passed;
        line = "ok: " + line;
    } else if (gap) {
        ++unavailable;
        line = "not available under Wine " + wineVersion + ": " + line + "; " + gap->reason;
    } else {
        ++failed;
        line = "FAIL: " + line;
    }
    note(line);
}

int CheckReport::finish()
{
    // Checks counted as unavailable appear in the totals but leave the exit status at 0.
    note(std::to_string(passed) + " passed, " + std::to_string(unavailable) + " not available under Wine, " +
         std::to_string(failed) + " failed");
    return failed ? 1 : 0;
}
