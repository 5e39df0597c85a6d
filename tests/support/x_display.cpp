// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x_display.h"

#include <QProcessEnvironment>
#include <QTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>

void endWithTest(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

QProcessEnvironment withoutTestLibraryMarks(QProcessEnvironment environment)
{
    environment.remove("QT_QTESTLIB_RUNNING");
    return environment;
}

XDisplay::XDisplay(const QString &screen)
{
    endWithTest(m_server);
    // -displayfd picks a free display and writes its number to stdout;
    // -noreset keeps the server from resetting when its last client leaves.
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"});
    if (!m_server.waitForStarted(5000))
        return;
    // Xvfb compiles its keymap first, which takes a while on a busy machine.
    QByteArray number;
    while (!number.contains('\n') && m_server.waitForReadyRead(60000))
        number += m_server.readAllStandardOutput();
    if (!number.trimmed().isEmpty())
        m_name = ':' + QString::fromLatin1(number.trimmed());
}

XDisplay::~XDisplay()
{
    m_server.terminate();
    m_server.waitForFinished(5000);
}

QByteArray XDisplay::run(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_name);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(20000);
    return process.readAllStandardOutput();
}

QImage XDisplay::screenshot() const
{
    return QImage::fromData(run("import", {"-window", "root", "png:-"}), "PNG");
}

QString XDisplay::findWindow(const QString &title) const
{
    const QByteArray ids = run("xdotool", {"search", "--onlyvisible", "--name", '^' + title}).trimmed();
    return QString::fromLatin1(ids.split('\n').first());
}

QString XDisplay::waitForWindow(const QString &title) const
{
    QString window;
    // Generous: a sanitized program on a busy machine takes its time.
    const bool found = QTest::qWaitFor([&] { return !(window = findWindow(title)).isEmpty(); }, 60000);
    return found ? window : QString();
}

void XDisplay::click(int x, int y) const
{
    run("xdotool", {"mousemove", QString::number(x), QString::number(y), "click", "1"});
}

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

// Only a window manager redirects the requests of the root window's
// children; the root's events as all clients ask for them tell.
bool XDisplay::hasWindowManager() const
{
    xcb_connection_t *connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, root), nullptr);
    const bool managed = attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    std::free(attributes);
    xcb_disconnect(connection);
    return managed;
}

void XDisplay::requestClose(const QString &window) const
{
    xcb_connection_t *connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window.toUInt();
    event.type = internAtom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = internAtom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    // A round trip: the server may drop what it has not read when the
    // connection closes.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}
