// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system_colors.h"

#include <array>
#include <utility>

namespace {

// Windows' own light shades (GetSysColor on Windows 10 and 11), but for the
// active caption: the site panel's lime text is drawn on it, and on the
// pale blue of Windows 7 to 11 (153, 180, 209) it reads at 1.6 : 1.  The
// classic scheme's dark navy, which the form was designed on, gives 10 : 1.
constexpr std::array<std::pair<SystemColor, QRgb>, 15> shades{{
    {SystemColor::ActiveCaption, qRgb(10, 36, 106)},
    {SystemColor::Window, qRgb(255, 255, 255)},
    {SystemColor::WindowText, qRgb(0, 0, 0)},
    {SystemColor::Highlight, qRgb(0, 120, 215)},
    {SystemColor::HighlightText, qRgb(255, 255, 255)},
    {SystemColor::BtnFace, qRgb(240, 240, 240)},
    {SystemColor::BtnShadow, qRgb(160, 160, 160)},
    {SystemColor::GrayText, qRgb(109, 109, 109)},
    {SystemColor::BtnText, qRgb(0, 0, 0)},
    {SystemColor::BtnHighlight, qRgb(255, 255, 255)},
    {SystemColor::DkShadow3D, qRgb(105, 105, 105)},
    {SystemColor::Light3D, qRgb(227, 227, 227)},
    {SystemColor::InfoText, qRgb(0, 0, 0)},
    {SystemColor::InfoBk, qRgb(255, 255, 225)},
    {SystemColor::HotLight, qRgb(0, 102, 204)},
}};

// Which system colour each palette role takes, as Windows' own Qt theme
// maps them; the disabled texts are grey.
constexpr std::array<std::pair<QPalette::ColorRole, SystemColor>, 20> roles{{
    {QPalette::WindowText, SystemColor::WindowText},
    {QPalette::Button, SystemColor::BtnFace},
    {QPalette::Light, SystemColor::BtnHighlight},
    {QPalette::Midlight, SystemColor::Light3D},
    {QPalette::Dark, SystemColor::BtnShadow},
    {QPalette::Mid, SystemColor::BtnShadow},
    {QPalette::Text, SystemColor::WindowText},
    {QPalette::BrightText, SystemColor::BtnHighlight},
    {QPalette::ButtonText, SystemColor::BtnText},
    {QPalette::Base, SystemColor::Window},
    {QPalette::Window, SystemColor::BtnFace},
    {QPalette::Shadow, SystemColor::DkShadow3D},
    {QPalette::Highlight, SystemColor::Highlight},
    {QPalette::HighlightedText, SystemColor::HighlightText},
    {QPalette::Link, SystemColor::HotLight},
    {QPalette::LinkVisited, SystemColor::HotLight},
    {QPalette::AlternateBase, SystemColor::BtnFace},
    {QPalette::ToolTipBase, SystemColor::InfoBk},
    {QPalette::ToolTipText, SystemColor::InfoText},
    {QPalette::PlaceholderText, SystemColor::GrayText},
}};
constexpr std::array<QPalette::ColorRole, 3> grayedWhenDisabled{QPalette::WindowText, QPalette::Text,
                                                                 QPalette::ButtonText};

} // namespace

QColor systemColorShade(SystemColor color)
{
    for (const auto &[systemColor, shade] : shades) {
        if (systemColor == color)
            return QColor(shade);
    }
    return QColor(Qt::black);
}

QPalette systemPalette()
{
    QPalette palette;
    for (const auto &[role, systemColor] : roles)
        palette.setColor(role, systemColorShade(systemColor));
    for (const QPalette::ColorRole role : grayedWhenDisabled)
        palette.setColor(QPalette::Disabled, role, systemColorShade(SystemColor::GrayText));
    // Roles this table does not know (a newer Qt's accent colour) follow
    // the highlight.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role != QPalette::NoRole && !palette.isBrushSet(group, QPalette::ColorRole(role)))
                palette.setBrush(group, QPalette::ColorRole(role), palette.brush(group, QPalette::Highlight));
        }
    }
    return palette;
}
