// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// UI Automation's client interfaces.  Debian 13's mingw-w64 declares
// them; Debian 12's names only their library, and there Qt 6.4's own
// declarations of IUIAutomation, IUIAutomationElement and
// IUIAutomationTreeWalker stand in (CMake finds which): the checker uses
// no others.
#include <windows.h>
#ifndef ORVEKTA_UIA_CLIENT_FROM_QT
#include <uiautomationclient.h>
#else
#include <oleacc.h>
#include <QtGui/private/uiatypes_p.h>
#include <QtGui/private/uiaclientinterfaces_p.h>
#endif
