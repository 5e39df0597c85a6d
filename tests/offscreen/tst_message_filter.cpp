// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_message_filter.h"

#include <QTest>

// Only the lines Qt prints for a screen reader's or a compositor's doing
// are kept off the terminal; a line that differs in its category, its kind
// or its text still gets through.
class MessageFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onlyKnownLinesAreKept_data();
    void onlyKnownLinesAreKept();
};

namespace {

// The lines that got past the filter since the last clear(). The list stands at file scope because
// a message handler is a plain function and can carry no state of its own.
QStringList passed;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    passed << message;
}

} // namespace

void MessageFilterTest::initTestCase()
{
    // The filter hands on to the handler it finds: this one records.
    qInstallMessageHandler(recordMessage);
    // Comes second, so that the recorder is the handler it finds. In the other order the recorder
    // would take the filter's place, and every line would be recorded.
    installQtMessageFilter();
}

void MessageFilterTest::onlyKnownLinesAreKept_data()
{
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("kept");

    const QString destroy = R"(Subscription string not handled: "Window:Destroy:")";
    const QString leave = "void QWaylandTextInputv3::zwp_text_input_v3_leave(wl_surface*) Got leave event for surface "
                          "0x0 focused surface 0x55d0c2a1b2c0";
    const QString lateReader = R"(QSpiApplication::keyEventError  "org.freedesktop.DBus.Error.NoReply" )"
                               R"("Did not receive a reply.")";
    QTest::newRow("Orca's window:destroy") << QByteArray("qt.accessibility.atspi") << true << destroy << true;
    // This row and the two after it each change one thing about the line above, first the event,
    // then the category, then the kind, so a filter that overlooks one of them fails in a row of
    // its own.
    QTest::newRow("another event") << QByteArray("qt.accessibility.atspi") << true
                                   << R"(Subscription string not handled: "Window:Shade:")" << false;
    QTest::newRow("in another category") << QByteArray("default") << true << destroy << false;
    QTest::newRow("as a debug line") << QByteArray("qt.accessibility.atspi") << false << destroy << false;
    QTest::newRow("a closed menu's leave") << QByteArray("qt.qpa.wayland.textinput") << true << leave << true;
    // The pattern ends in a space, so it meets the surface that is left, 0x0, and not the focused
    // one, whose address goes on with other digits. One address changes and the rest of the line
    // stays.
    QTest::newRow("a leave of a live surface")
        << QByteArray("qt.qpa.wayland.textinput") << true
        << QString(leave).replace("surface 0x0 ", "surface 0x55d0c2a1b000 ") << false;
    QTest::newRow("no bus of its own")
        << QByteArray("qt.accessibility.atspi") << true
        << R"(AtSpiAdaptor::applicationInterface does not implement "GetApplicationBusAddress" )"
           R"("/org/a11y/atspi/accessible/root")"
        << true;
    QTest::newRow("another method")
        << QByteArray("qt.accessibility.atspi") << true
        << R"(AtSpiAdaptor::applicationInterface does not implement "GetLocale" "/org/a11y/atspi/accessible/root")"
        << false;
    QTest::newRow("an object let go") << QByteArray("qt.accessibility.atspi") << true
                                      << R"(Could not find accessible on path: "/org/a11y/atspi/accessible/2147483713")"
                                      << true;
    QTest::newRow("a path of another kind")
        << QByteArray("qt.accessibility.atspi") << true
        << R"(Could not find accessible on path: "/org/a11y/atspi/cache")" << false;
    QTest::newRow("a late screen reader") << QByteArray("default") << true << lateReader << true;
    QTest::newRow("another key event error")
        << QByteArray("default") << true
        << R"(QSpiApplication::keyEventError  "org.freedesktop.DBus.Error.ServiceUnknown" "gone")" << false;
}

// A line that is kept is kept off the terminal, so nothing may reach the recorder; any other line
// must reach it exactly once, with its text unchanged.
void MessageFilterTest::onlyKnownLinesAreKept()
{
    QFETCH(QByteArray, category);
    QFETCH(bool, warning);
    QFETCH(QString, message);
    QFETCH(bool, kept);

    // The list outlives a row, and a line that passed in one row would otherwise fail the next.
    passed.clear();
    // The category is handed over as a bare pointer, which holds as long as the QByteArray lives.
    // The text goes through "%s", so a percent sign in it would not be read as a format.
    const QMessageLogger logger(nullptr, 0, nullptr, category.constData());
    if (warning)
        logger.warning("%s", qPrintable(message));
    else
        logger.debug("%s", qPrintable(message));
    QCOMPARE(passed, kept ? QStringList() : QStringList{message});
}

QTEST_GUILESS_MAIN(MessageFilterTest)
#include "tst_message_filter.moc"
