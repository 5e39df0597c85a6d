// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program draws its controls in a style it chooses for each system,
// one that fits the form's designed sizes, whatever QT_STYLE_OVERRIDE, the
// desktop's platform theme or Qt's default would pick.  A style given on
// the command line (-style NAME or -style=NAME) still wins: the user asks.
class WidgetStyleChoice
{
public:
    // Reads the command line before QApplication takes the style out of it.
    WidgetStyleChoice(int argc, char **argv);

    // Once the application object exists.
    void apply() const;

private:
    bool m_askedFor = false;
};

// The style of this system: Fusion on Linux (widget_style_unix.cpp), that
// of Windows' own controls on Windows (widget_style_win.cpp).
const char *systemStyleName();
