// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_test.h"

#include "screen_probes.h"
#include "x_display.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <optional>
#include <utility>

namespace {

const QString windowTitle = QStringLiteral("Orvekta");
const QSize outerSize(699, 480);
const QRect emblemInside(393, 129, 104, 89);
const QRect portraitRect(392, 128, 51, 75);
const QRect creditRect(392, 208, 142, 13);
// Right of the emblem: the credit line shows there once revealed.
const QRect creditPastEmblem(498, 208, 36, 13);
const QPoint inEmblemPastPortrait(470, 150);
const QPoint windowColourAt(20, 300);
// "версия 2", the control furthest right and down: the whole layout shows
// when it does.
const QRect versionLabel(632, 416, 45, 13);
constexpr int deadline = 30000;

bool emblemShown(const QImage &client)
{
    return darkPixels(client, emblemInside) > 100;
}

// The emblem, and the layout down to its last control, on the window's
// own colour: a surface shown before it was painted all over is black.
bool startUpShown(const QImage &client)
{
    return emblemShown(client) && QRect(QPoint(), client.size()).contains(versionLabel)
            && darkPixels(client, versionLabel) > 0 && darkPixels(client, QRect(windowColourAt, QSize(1, 1))) == 0;
}

// The portrait has no red inside its white top and left edges.
bool portraitShown(const QImage &client)
{
    for (int y = portraitRect.top() + 1; y <= portraitRect.bottom(); ++y) {
        for (int x = portraitRect.left() + 1; x <= portraitRect.right(); ++x) {
            if (qRed(client.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

QString describe(const QRect &rect)
{
    return QString("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

} // namespace

// Runs the real program under a compositor and follows one window from
// start-up through a maximise and a restore; the tests run in this order.
class ProgramTest : public QObject
{
    Q_OBJECT

public:
    explicit ProgramTest(SessionFactory startSession) : m_startSession(std::move(startSession)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startUpKeepsOuterSizeAndEmblem();
    void maximiseRevealsPortraitOnce();
    void restoreReachesResizeHandler();

private:
    // The outer rectangle is what the program sizes to 699 x 480.
    using Geometry = CompositorSession::WindowGeometry;

    Geometry geometry() const;
    Geometry waitForGeometry(const std::function<bool(const Geometry &)> &reached) const;
    QImage waitForClientShot(const std::function<bool(const QImage &)> &ready) const;
    const QByteArray &programLog();
    QList<QSize> logged(const char *what);
    std::optional<QSize> refusedFrame();
    QString report(const QString &what);

    const SessionFactory m_startSession;
    std::unique_ptr<CompositorSession> m_session;
    QProcess m_program;
    QByteArray m_log;
    Geometry m_startUp;
};

void ProgramTest::initTestCase()
{
    m_session = m_startSession();
    QVERIFY2(m_session->isRunning(), qPrintable("the compositor did not start:\n" + m_session->log()));

    QProcessEnvironment environment = withoutTestLibraryMarks(m_session->clientEnvironment());
    environment.insert("QT_QPA_PLATFORM", m_session->client() == Client::Wayland ? "wayland" : "xcb");
    environment.insert("QT_LOGGING_RULES", "orvekta.sizing.debug=true");
    environment.remove("QT_MESSAGE_PATTERN");
    m_program.setProcessEnvironment(environment);
    endWithTest(m_program);
    m_program.start(ORVEKTA_EXECUTABLE, {});
    QVERIFY(m_program.waitForStarted(5000));
    QVERIFY2(QTest::qWaitFor([this] { return geometry().client.isValid(); }, deadline), qPrintable(report("no window")));
}

void ProgramTest::cleanupTestCase()
{
    m_program.kill();
    m_program.waitForFinished(5000);
    m_session.reset();
}

ProgramTest::Geometry ProgramTest::geometry() const
{
    return m_session->topLevelGeometry(windowTitle);
}

// The first geometry that reaches what the test waits for, or null
// rectangles.
ProgramTest::Geometry ProgramTest::waitForGeometry(const std::function<bool(const Geometry &)> &reached) const
{
    Geometry current;
    const auto shown = [&] { return (current = geometry()).client.isValid() && reached(current); };
    return QTest::qWaitFor(shown, deadline) ? current : Geometry{};
}

// The first screenshot of the client area that shows what the test waits
// for, or a null image.
QImage ProgramTest::waitForClientShot(const std::function<bool(const QImage &)> &ready) const
{
    QImage shot;
    const bool shown = QTest::qWaitFor([&] {
        const QRect client = geometry().client;
        if (!client.isValid())
            return false;
        shot = m_session->screenshot().copy(client);
        return !shot.isNull() && ready(shot);
    }, deadline);
    return shown ? shot : QImage();
}

// What the program printed so far; events are processed first, so that
// what it wrote before the last screenshot has been read.
const QByteArray &ProgramTest::programLog()
{
    QCoreApplication::processEvents();
    m_log += m_program.readAllStandardError();
    return m_log;
}

// The sizes in the program's sizing lines that start with the words.
QList<QSize> ProgramTest::logged(const char *what)
{
    const QRegularExpression line(QString(R"(orvekta\.sizing: %1 (\d+)x(\d+))").arg(what));
    QList<QSize> sizes;
    for (auto it = line.globalMatch(QString::fromLocal8Bit(programLog())); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        sizes << QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return sizes;
}

// The frame, left and right added up and top and bottom, that the program
// said leaves no room for its layout, if it said so.
std::optional<QSize> ProgramTest::refusedFrame()
{
    static const QRegularExpression line(
            R"(orvekta\.sizing: frame (\d+),(\d+),(\d+),(\d+) leaves no room for the layout)");
    const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(programLog()));
    if (!match.hasMatch())
        return std::nullopt;
    const auto at = [&match](int index) { return match.captured(index).toInt(); };
    return QSize(at(1) + at(3), at(2) + at(4));
}

QString ProgramTest::report(const QString &what)
{
    const Geometry now = geometry();
    return QString("%1; client %2, outer %3, work area %4; the program said:\n%5")
            .arg(what, describe(now.client), describe(now.outer), describe(m_session->workArea()),
                 QString::fromLocal8Bit(programLog()));
}

// Fitting the client area into the outer size is the program's own doing,
// not a window-system resize, so nothing of the reveal happens.  The outer
// size is 699 x 480 wherever the frame the window system tells is the one
// it shows.
void ProgramTest::startUpKeepsOuterSizeAndEmblem()
{
    const QImage shot = waitForClientShot(startUpShown);
    QVERIFY2(!shot.isNull(), qPrintable(report("the emblem or the whole layout was not shown")));
    const Geometry start = m_startUp = geometry();
    const QList<QSize> fitted = logged("fitted client");
    if (const std::optional<QSize> refused = refusedFrame()) {
        // Only a frame told larger than the one shown (weston counts its
        // shadows) is refused; the client area keeps the outer size.
        const QSize shownFrame = start.outer.size() - start.client.size();
        QVERIFY2(refused->width() > shownFrame.width() || refused->height() > shownFrame.height(),
                 qPrintable(report("a frame no larger than the one shown was refused")));
        QCOMPARE(start.client.size(), outerSize);
        QVERIFY(fitted.isEmpty());
    } else {
        QCOMPARE(start.outer.size(), outerSize);
        if (start.client.size() == outerSize)
            QVERIFY2(fitted.isEmpty(), qPrintable(report("fitted without a frame")));
        else
            QCOMPARE(fitted, QList<QSize>{start.client.size()});
    }

    QCOMPARE(logged("window-system resize"), QList<QSize>{});
    QCOMPARE(darkPixels(shot, creditPastEmblem), 0);
}

void ProgramTest::maximiseRevealsPortraitOnce()
{
    m_session->toggleMaximised(windowTitle);
    const Geometry maximised =
            waitForGeometry([this](const Geometry &now) { return m_session->fillsWorkArea(now); });
    QVERIFY2(maximised.client.isValid(), qPrintable(report("not maximised")));

    const QImage shot = waitForClientShot(portraitShown);
    QVERIFY2(!shot.isNull(), qPrintable(report("the portrait was not shown")));
    QCOMPARE(shot.pixelColor(inEmblemPastPortrait), shot.pixelColor(windowColourAt));
    QVERIFY(darkPixels(shot, creditRect) > 30);

    // The maximised size was the first the handler heard of, and the
    // program did not shrink the window afterwards.
    QCOMPARE(geometry().client, maximised.client);
    const QList<QSize> resizes = logged("window-system resize");
    QVERIFY2(!resizes.isEmpty(), qPrintable(report("no resize reached the handler")));
    QCOMPARE(resizes.first(), maximised.client.size());
    QCOMPARE(resizes.last(), maximised.client.size());
}

void ProgramTest::restoreReachesResizeHandler()
{
    const qsizetype reported = logged("window-system resize").size();
    m_session->toggleMaximised(windowTitle);
    const Geometry restored =
            waitForGeometry([this](const Geometry &now) { return now.outer.size() == m_startUp.outer.size(); });
    QVERIFY2(restored.client.isValid(), qPrintable(report("not restored")));
    QVERIFY2(QTest::qWaitFor([&] { return logged("window-system resize").size() > reported; }, deadline),
             qPrintable(report("the restore did not reach the handler")));
    QCOMPARE(logged("window-system resize").last(), restored.client.size());

    // The reveal is not undone.
    QVERIFY2(!waitForClientShot(portraitShown).isNull(), qPrintable(report("the portrait went")));
}

int runProgramTest(const SessionFactory &startSession, int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ProgramTest test(startSession);
    return QTest::qExec(&test, argc, argv);
}

#include "program_test.moc"
