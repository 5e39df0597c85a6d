// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard.h"

#include <map>
#include <sstream>
#include <vector>

#include <windows.h>

namespace {

const std::map<std::string, WORD> virtualKeys = {
    {"Tab", VK_TAB}, {"space", VK_SPACE}, {"shift", VK_SHIFT}, {"ctrl", VK_CONTROL}, {"a", 'A'},
};

// Returns 0 for an unknown name, which pressKeys takes as its signal to stop. A digit's virtual
// key code equals its ASCII code, so '7' needs no table entry.
WORD virtualKey(const std::string &name)
{
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return WORD(name[0]);
    const auto found = virtualKeys.find(name);
    return found != virtualKeys.end() ? found->second : 0;
}

INPUT keyInput(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

} // namespace

bool pressKeys(const std::string &keys)
{
    std::vector<WORD> held;
    std::istringstream names(keys);
    // "shift+Tab" gives shift, then Tab. An unknown name returns before any event is sent, so no
    // modifier is left held down.
    for (std::string name; std::getline(names, name, '+');) {
        const WORD key = virtualKey(name);
        if (!key)
            return false;
        held.push_back(key);
    }
    // Down in order, up in reverse: the modifiers hold for the last key.
    std::vector<INPUT> inputs;
    for (WORD key : held)
        inputs.push_back(keyInput(key, false));
    for (auto key = held.rbegin(); key != held.rend(); ++key)
        inputs.push_back(keyInput(*key, true));
    // SendInput returns how many events it inserted, so a partly blocked sequence also gives
    // false. One call keeps other input from slipping in between: "shift+Tab" is four events.
    return SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

void typeDigits(const std::string &digits)
{
    for (char digit : digits)
        pressKeys(std::string(1, digit));
}
