// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes a picture of the real program's window with its frame, once it
// stands still, as a compositor shows it to the user, for the README's
// gallery (doc/make_gallery.sh):
//
//   gallery_shot mutter|kwin FILE.png [WIDTHxHEIGHT]
//
// mutter runs it as a native Wayland client, with the desktop portal that a
// GNOME session starts, KWin through its XWayland, as Plasma runs it
// without Qt's Wayland plugin, on a desktop of the size given (1024x768
// unless said).  The program gets this
// process's environment, so the look it is given (a platform theme, a
// scale) is the caller's.

#include "kwin_session.h"
#include "mutter_session.h"
#include "x_display.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

const QString windowTitle = QStringLiteral("Orvekta");
constexpr int deadline = 60000;
// The window stands still once its client area shows the same in two
// shots this far apart: the letters have landed.
constexpr int stillness = 1000;

std::unique_ptr<CompositorSession> startSession(const QString &name, const QString &size)
{
    if (name == "mutter" && size.isEmpty())
        return std::make_unique<MutterSession>(Client::Wayland);
    const QStringList sides = size.split('x');
    if (name == "kwin" && size.isEmpty())
        return std::make_unique<KWinSession>(Client::X);
    if (name == "kwin" && sides.size() == 2)
        return std::make_unique<KWinSession>(Client::X, QSize(sides.at(0).toInt(), sides.at(1).toInt()));
    return nullptr;
}

// A GNOME session hands its environment to the session bus, whose
// activation then starts the desktop portal in it: Qt draws GNOME's title
// bar with the buttons the portal's settings name.
void shareWithSessionBus(const QProcessEnvironment &environment)
{
    QProcess update;
    update.setProcessEnvironment(environment);
    update.setProcessChannelMode(QProcess::ForwardedChannels);
    update.start("dbus-update-activation-environment", {"--all"});
    update.waitForFinished();
}

int fail(const char *what)
{
    std::fprintf(stderr, "gallery_shot: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const char *usage = "usage: gallery_shot mutter|kwin FILE.png [WIDTHxHEIGHT]";
    if (argc != 3 && argc != 4)
        return fail(usage);
    const std::unique_ptr<CompositorSession> session = startSession(argv[1], argc == 4 ? argv[3] : "");
    if (!session)
        return fail(usage);
    if (!session->isRunning())
        return fail(qPrintable("the compositor did not start:\n" + session->log()));

    QProcess program;
    QProcessEnvironment environment = session->clientEnvironment();
    environment.insert("QT_QPA_PLATFORM", session->client() == Client::Wayland ? "wayland" : "xcb");
    if (QByteArray(argv[1]) == "mutter")
        shareWithSessionBus(environment);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    endWithTest(program);
    program.start(ORVEKTA_EXECUTABLE, {});

    CompositorSession::WindowGeometry window;
    QImage before;
    const bool still = QTest::qWaitFor([&] {
        window = session->topLevelGeometry(windowTitle);
        if (!window.client.isValid())
            return false;
        const QImage now = session->screenshot().copy(window.client);
        const bool same = !before.isNull() && now == before;
        before = now;
        if (!same)
            QTest::qWait(stillness);
        return same;
    }, deadline);
    if (!still)
        return fail("the window did not show, or did not stand still");
    if (!session->screenshot().copy(window.outer).save(argv[2]))
        return fail("the picture could not be saved");
    program.kill();
    program.waitForFinished(5000);
    return 0;
}
