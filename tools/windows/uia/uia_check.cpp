// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads the running program's window through UI Automation's client
// interfaces, as NVDA, JAWS and Narrator do, and checks what a screen
// reader gets: each control's control type, name, description and label,
// the fields' values once 2000 is typed into n!, and where the focus lands
// as a keyboard user goes through the fields, opens a section and goes
// back.  The keys are sent with SendInput.
//
//   uia_check.exe TESTS_DIR VALUES.tsv WINE_GAPS.tsv REPORT.txt
//
// TESTS_DIR/screen_reader holds the controls and the keyboard's steps that
// the Linux screen-reader suites check as well; VALUES.tsv the fields'
// values; WINE_GAPS.tsv the checks that a Wine release cannot pass.
// Every check is written to REPORT.txt, and to the standard output, as
// "ok:", "FAIL:" or "not available under Wine" with what was read; the
// last line counts them.  The exit status is 1 when one failed.

#include <utility>
#include <chrono>
#include <map>
#include <thread>

#include "check_report.h"
#include "keyboard.h"
#include "table_file.h"
#include "uia_reader.h"
#include "wide_text.h"

namespace {

using namespace std::chrono_literals;

// Generous: the program under Wine on a busy machine is slow.
constexpr auto patience = 60s;

// AT-SPI's roles in the shared tables, as UI Automation's control types:
// Window, Edit, Image, Spinner and Button.
const std::map<std::string, int> controlTypes = {
    {"frame", 50032}, {"text", 50004}, {"image", 50006}, {"spin button", 50016}, {"push button", 50000},
};

int controlTypeOf(const std::string &role)
{
    const auto found = controlTypes.find(role);
    return found != controlTypes.end() ? found->second : 0;
}

template<typename Condition>
bool waitFor(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

struct Window {
    HWND handle = nullptr;
    ComPtr<IUIAutomationElement> element;
};

class Checker {
public:
    Checker(const UiaReader &reader, Window window, CheckReport &report)
        : reader(reader), window(std::move(window)), report(report)
    {
    }

    void checkControls(const std::vector<std::vector<std::string>> &controls);
    // Whether the focus was found in n! at the start.
    bool checkTyped(const std::vector<std::vector<std::string>> &values);
    void checkSteps(const std::vector<std::vector<std::string>> &steps, bool focusFound);

private:
    std::vector<Reading> controls() const;
    std::vector<Reading> named(int controlType, const std::string &name) const;
    Reading focused() const;

    const UiaReader &reader;
    Window window;
    CheckReport &report;
};

std::vector<Reading> Checker::controls() const
{
    std::string error;
    std::vector<Reading> readings;
    for (const auto &element : reader.descendants(window.element.Get(), error))
        readings.push_back(reader.read(element.Get()));
    return readings;
}

std::vector<Reading> Checker::named(int controlType, const std::string &name) const
{
    std::vector<Reading> found;
    for (const Reading &reading : controls()) {
        if (reading.controlType == controlType && reading.name == name)
            found.push_back(reading);
    }
    return found;
}

Reading Checker::focused() const
{
    std::string error;
    const ComPtr<IUIAutomationElement> element = reader.focused(error);
    if (!element) {
        Reading nothing;
        nothing.missing.push_back(error);
        return nothing;
    }
    return reader.read(element.Get());
}

void Checker::checkControls(const std::vector<std::vector<std::string>> &expected)
{
    const Reading top = reader.read(window.element.Get());
    report.check("the window", top.controlType == controlTypeOf(expected.front()[0]) &&
                     top.name == expected.front()[1], top);
    const std::vector<Reading> all = controls();
    report.note("the control view holds " + std::to_string(all.size()) + " elements:");
    for (const Reading &reading : all)
        report.note("  " + describe(reading));
    for (auto row = expected.begin() + 1; row != expected.end(); ++row) {
        const std::string &name = (*row)[1];
        const std::vector<Reading> found = named(controlTypeOf((*row)[0]), name);
        report.check(controlTypeName(controlTypeOf((*row)[0])) + " \"" + name + "\" heard once", found.size() == 1,
                     found.empty() ? "none found" : std::to_string(found.size()) + " found");
        if (found.size() != 1)
            continue;
        report.check("the description of \"" + name + "\"", found[0].description == (*row)[2], found[0]);
        report.check("the label of \"" + name + "\"", found[0].labelName == (*row)[3], found[0]);
    }
}

bool Checker::checkTyped(const std::vector<std::vector<std::string>> &values)
{
    SetForegroundWindow(window.handle);
    const bool inNumber = waitFor([this] { return focused().name == "число n"; });
    report.check("the focus in n! at the start", inNumber, focused());
    pressKeys("ctrl+a");
    typeDigits(values.front()[2]);
    const auto valueOf = [this](const std::string &name) {
        const std::vector<Reading> found = named(controlTypeOf("text"), name);
        const std::vector<Reading> spinners = named(controlTypeOf("spin button"), name);
        return found.size() == 1 ? found[0] : spinners.size() == 1 ? spinners[0] : Reading{};
    };
    const std::string &countName = values[2][0];
    const std::string &count = values[2][2];
    waitFor([&] { return valueOf(countName).value == count; });
    for (const auto &row : values) {
        const Reading reading = valueOf(row[0]);
        const bool whole = row[1] == "is";
        report.check("the value of \"" + row[0] + "\" after typing " + values.front()[2],
                     whole ? reading.value == row[2] : reading.value.rfind(row[2], 0) == 0, reading);
    }
    const Reading result = valueOf(values[1][0]);
    report.check("the result's value holds all " + count + " digits", std::to_string(result.value.size()) == count,
                 std::to_string(result.value.size()) + " characters");
    return inNumber;
}

// Each step starts where the one before left the focus: where the focus
// was not found at the start, none is tried, and each counts as failed.
void Checker::checkSteps(const std::vector<std::vector<std::string>> &steps, bool focusFound)
{
    int number = 0;
    for (const auto &step : steps) {
        const std::string &key = step[0];
        const std::string &name = step[2];
        const std::string what = "step " + std::to_string(++number) + ", " + key + ": ";
        const int controlType = controlTypeOf(step[1]);
        const std::string landing = what + "the focus on " + controlTypeName(controlType) + " \"" + name + "\"";
        if (!focusFound) {
            report.check(landing, false, "not tried: the focus was not found in n!");
            continue;
        }
        if (!pressKeys(key)) {
            report.check(what + "a key the checker knows", false, key);
            continue;
        }
        const bool landed = waitFor([&] {
            const Reading now = focused();
            return now.controlType == controlType && now.name == name;
        });
        const Reading reading = focused();
        report.check(landing, landed, reading);
        if (!landed)
            continue;
        // What a screen reader says of the focused control: its name, its
        // control type, its value and its description.
        const std::string heard = reading.name + " " + reading.value + " " + reading.description;
        std::size_t times = 0;
        for (auto at = heard.find(name); at != std::string::npos; at = heard.find(name, at + name.size()))
            ++times;
        report.check(what + "\"" + name + "\" heard once", times == 1, std::to_string(times) + " times");
        std::string rest = step[3];
        for (std::size_t bar; !rest.empty(); rest = bar == std::string::npos ? "" : rest.substr(bar + 1)) {
            bar = rest.find('|');
            const std::string words = rest.substr(0, bar);
            report.check(what + "\"" + words + "\" not heard", heard.find(words) == std::string::npos, reading);
        }
        if (!step[4].empty()) {
            const std::string firstLine = reading.value.substr(0, reading.value.find_first_of("\r\n"));
            report.check(what + "the first line read starts with \"" + step[4] + "\"",
                         firstLine.rfind(step[4], 0) == 0, "the first line \"" + firstLine + "\"");
        }
    }
}

Window findWindow(const UiaReader &reader, const std::string &title, CheckReport &report)
{
    Window window;
    const std::wstring wideTitle = utf16(title);
    waitFor([&] { return (window.handle = FindWindowW(nullptr, wideTitle.c_str())) != nullptr; });
    if (!window.handle) {
        report.check("a window named \"" + title + "\"", false, "none found");
        return window;
    }
    std::string error;
    window.element = reader.window(window.handle, error);
    if (!window.element)
        report.check("the window's UI Automation element", false, error);
    return window;
}

// Wine's release, or nothing on Windows.
std::string wineVersion()
{
    using GetVersion = const char *(*)();
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto getVersion =
        reinterpret_cast<GetVersion>(reinterpret_cast<void *>(GetProcAddress(ntdll, "wine_get_version")));
    return getVersion ? getVersion() : "";
}

std::vector<WineGap> gapsOf(const std::wstring &path, const std::string &version)
{
    std::vector<WineGap> gaps;
    for (const auto &row : readTable(path, 3)) {
        if (!version.empty() && row[0] == version)
            gaps.push_back({row[1], row[2]});
    }
    return gaps;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count != 5)
        return 2;
    const std::wstring tests = arguments[1];
    const std::string wine = wineVersion();
    CheckReport report(arguments[4], wine, gapsOf(arguments[3], wine));
    const auto controls = readTable(tests + L"\\screen_reader\\controls.tsv", 4);
    const auto steps = readTable(tests + L"\\screen_reader\\keyboard_steps.tsv", 5);
    const auto values = readTable(arguments[2], 3);
    if (controls.empty() || steps.empty() || values.size() < 3) {
        report.check("the tables of what to check", false, "one of them could not be read");
        return report.finish();
    }
    UiaReader reader;
    if (!reader.startFailure().empty()) {
        report.check("IUIAutomation", false, reader.startFailure());
        report.note("without it nothing of the window could be read");
        return report.finish();
    }
    Window window = findWindow(reader, controls.front()[1], report);
    if (!window.element)
        return report.finish();
    Checker checker(reader, std::move(window), report);
    checker.checkControls(controls);
    const bool focusFound = checker.checkTyped(values);
    checker.checkSteps(steps, focusFound);
    return report.finish();
}
