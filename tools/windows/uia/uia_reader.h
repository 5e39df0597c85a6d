// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <wrl/client.h>

#include "uia_client.h"

using Microsoft::WRL::ComPtr;

// What a screen reader reads of one element through UI Automation: its
// control type, name, value and description, its label's name, whether it
// is on screen and has the keyboard focus, and what the reading could not
// get (the property and the HRESULT).
struct Reading {
    int controlType = 0;
    std::string name;
    std::string value;
    std::string description;
    std::string labelName;
    bool offscreen = false;
    bool focused = false;
    std::vector<std::string> missing;
};

// The control type as UI Automation's documentation names it ("Edit").
std::string controlTypeName(int controlType);
// One line of the report: the reading as the checker got it.
std::string describe(const Reading &reading);
std::string hresultText(HRESULT result);

// IUIAutomation from uiautomationcore, created through COM.
class UiaReader {
public:
    UiaReader();
    ~UiaReader();
    UiaReader(const UiaReader &) = delete;
    UiaReader &operator=(const UiaReader &) = delete;

    // Empty, or why IUIAutomation could not be created.
    std::string startFailure() const { return failure; }

    ComPtr<IUIAutomationElement> window(HWND hwnd, std::string &error) const;
    // The control view below root, as a screen reader walks it.
    std::vector<ComPtr<IUIAutomationElement>> descendants(IUIAutomationElement *root, std::string &error) const;
    ComPtr<IUIAutomationElement> focused(std::string &error) const;
    Reading read(IUIAutomationElement *element) const;

private:
    void walk(IUIAutomationTreeWalker *walker, IUIAutomationElement *parent,
              std::vector<ComPtr<IUIAutomationElement>> &found) const;

    ComPtr<IUIAutomation> automation;
    std::string failure;
};
