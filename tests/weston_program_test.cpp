#include "weston_program_test.h"

#include "screen_probes.h"
#include "weston_session.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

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
constexpr int deadline = 30000;

bool emblemShown(const QImage &client)
{
    return darkPixels(client, emblemInside) > 100;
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

// Runs the real program under weston and follows one window from start-up
// through a maximise and a restore; the tests run in this order.
class WestonProgramTest : public QObject
{
    Q_OBJECT

public:
    explicit WestonProgramTest(WestonClient client) : m_client(client) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startUpKeepsOuterSizeAndEmblem();
    void maximiseRevealsPortraitOnce();
    void restoreReachesResizeHandler();

private:
    // On the desktop: the client area, and the outer rectangle the program
    // sizes to 699 x 480.
    struct Geometry
    {
        QRect client;
        QRect outer;
    };

    bool windowShown();
    Geometry geometry() const;
    std::optional<Geometry> waitForGeometry(const std::function<bool(const Geometry &)> &reached) const;
    QImage waitForClientShot(const std::function<bool(const QImage &)> &ready) const;
    bool fillsWorkArea(const Geometry &geometry) const;
    void toggleMaximised() const;
    const QByteArray &programLog();
    QList<QSize> logged(const char *what);
    QString report(const QString &what);

    const WestonClient m_client;
    std::unique_ptr<WestonSession> m_session;
    QProcess m_program;
    QByteArray m_log;
    QString m_xWindow;
};

void WestonProgramTest::initTestCase()
{
    m_session = std::make_unique<WestonSession>(m_client == WestonClient::X);
    QVERIFY2(m_session->isRunning(), qPrintable("weston did not start:\n" + m_session->log()));

    QProcessEnvironment environment = m_session->clientEnvironment();
    environment.insert("QT_QPA_PLATFORM", m_client == WestonClient::Wayland ? "wayland" : "xcb");
    environment.insert("QT_LOGGING_RULES", "orvekta.sizing.debug=true");
    environment.remove("QT_MESSAGE_PATTERN");
    m_program.setProcessEnvironment(environment);
    endWithTest(m_program);
    m_program.start(ORVEKTA_EXECUTABLE, {});
    QVERIFY(m_program.waitForStarted(5000));
    QVERIFY2(QTest::qWaitFor([this] { return windowShown(); }, deadline), qPrintable(report("no window")));
}

void WestonProgramTest::cleanupTestCase()
{
    m_program.kill();
    m_program.waitForFinished(5000);
    m_session.reset();
}

bool WestonProgramTest::windowShown()
{
    if (m_client == WestonClient::X && m_xWindow.isEmpty()) {
        const QByteArray ids = m_session->run("xdotool", {"search", "--onlyvisible", "--name", '^' + windowTitle});
        m_xWindow = QString::fromLatin1(ids.split('\n').first());
    }
    return geometry().client.isValid();
}

WestonProgramTest::Geometry WestonProgramTest::geometry() const
{
    if (m_client == WestonClient::Wayland) {
        // Qt draws the title bar itself and marks only the client area opaque.
        const std::optional<WestonSession::View> view = m_session->topLevelView(windowTitle);
        return view ? Geometry{view->opaque, view->rect} : Geometry{};
    }
    if (m_xWindow.isEmpty())
        return {};
    // weston frames an X window without telling it the frame, so to the
    // program the outer size is that of the client area.
    const QString info = QString::fromLocal8Bit(m_session->run("xwininfo", {"-id", m_xWindow}));
    const auto field = [&info](const char *name) { return windowInfoField(info, name); };
    const QRect client(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    return {client, client};
}

std::optional<WestonProgramTest::Geometry> WestonProgramTest::waitForGeometry(
        const std::function<bool(const Geometry &)> &reached) const
{
    Geometry current;
    if (QTest::qWaitFor([&] { return reached(current = geometry()); }, deadline))
        return current;
    return std::nullopt;
}

// The first screenshot of the client area that shows what the test waits
// for, or a null image.
QImage WestonProgramTest::waitForClientShot(const std::function<bool(const QImage &)> &ready) const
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

bool WestonProgramTest::fillsWorkArea(const Geometry &geometry) const
{
    const QRect work = m_session->workArea();
    if (m_client == WestonClient::Wayland)
        return geometry.outer == work;
    // weston's frame round an X window: the title bar above, borders of
    // one width on the other sides.
    const QRect &client = geometry.client;
    const int border = client.left() - work.left();
    return border >= 0 && client.top() > work.top() + border && work.right() - client.right() == border
            && work.bottom() - client.bottom() == border;
}

// weston 10 maximises an X window from the shortcut in size only and never
// restores it.  Its xwm toggles an X window properly on the EWMH request
// that wmctrl sends, as it does from its title bar.
void WestonProgramTest::toggleMaximised() const
{
    if (m_client == WestonClient::Wayland)
        m_session->pressKeys("super+shift+m");
    else
        m_session->run("wmctrl", {"-i", "-r", m_xWindow, "-b", "toggle,maximized_vert,maximized_horz"});
}

// What the program printed so far; events are processed first, so that
// what it wrote before the last screenshot has been read.
const QByteArray &WestonProgramTest::programLog()
{
    QCoreApplication::processEvents();
    m_log += m_program.readAllStandardError();
    return m_log;
}

// The sizes in the program's sizing lines that start with the words.
QList<QSize> WestonProgramTest::logged(const char *what)
{
    const QRegularExpression line(QString(R"(orvekta\.sizing: %1 (\d+)x(\d+))").arg(what));
    QList<QSize> sizes;
    for (auto it = line.globalMatch(QString::fromLocal8Bit(programLog())); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        sizes << QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return sizes;
}

QString WestonProgramTest::report(const QString &what)
{
    const Geometry now = geometry();
    return QString("%1; client %2, outer %3, work area %4; the program said:\n%5")
            .arg(what, describe(now.client), describe(now.outer), describe(m_session->workArea()),
                 QString::fromLocal8Bit(programLog()));
}

// Fitting the client area into the outer size is the program's own doing,
// not a window-system resize, so nothing of the reveal happens.
void WestonProgramTest::startUpKeepsOuterSizeAndEmblem()
{
    const QImage shot = waitForClientShot(emblemShown);
    QVERIFY2(!shot.isNull(), qPrintable(report("the emblem was not shown")));
    const Geometry start = geometry();
    QCOMPARE(start.outer.size(), outerSize);
    const QList<QSize> fitted = logged("fitted client");
    if (start.client.size() == outerSize)
        QVERIFY2(fitted.isEmpty(), qPrintable(report("fitted without a frame")));
    else
        QCOMPARE(fitted, QList<QSize>{start.client.size()});

    QCOMPARE(logged("window-system resize"), QList<QSize>{});
    QCOMPARE(darkPixels(shot, creditPastEmblem), 0);
}

void WestonProgramTest::maximiseRevealsPortraitOnce()
{
    toggleMaximised();
    const std::optional<Geometry> maximised =
            waitForGeometry([this](const Geometry &now) { return fillsWorkArea(now); });
    QVERIFY2(maximised, qPrintable(report("not maximised")));

    const QImage shot = waitForClientShot(portraitShown);
    QVERIFY2(!shot.isNull(), qPrintable(report("the portrait was not shown")));
    QCOMPARE(shot.pixelColor(inEmblemPastPortrait), shot.pixelColor(windowColourAt));
    QVERIFY(darkPixels(shot, creditRect) > 30);

    // The maximised size was the first the handler heard of, and the
    // program did not shrink the window afterwards.
    QCOMPARE(geometry().client, maximised->client);
    const QList<QSize> resizes = logged("window-system resize");
    QVERIFY2(!resizes.isEmpty(), qPrintable(report("no resize reached the handler")));
    QCOMPARE(resizes.first(), maximised->client.size());
    QCOMPARE(resizes.last(), maximised->client.size());
}

void WestonProgramTest::restoreReachesResizeHandler()
{
    const qsizetype reported = logged("window-system resize").size();
    toggleMaximised();
    const std::optional<Geometry> restored =
            waitForGeometry([](const Geometry &now) { return now.outer.size() == outerSize; });
    QVERIFY2(restored, qPrintable(report("not restored")));
    QVERIFY2(QTest::qWaitFor([&] { return logged("window-system resize").size() > reported; }, deadline),
             qPrintable(report("the restore did not reach the handler")));
    QCOMPARE(logged("window-system resize").last(), restored->client.size());

    // The reveal is not undone.
    QVERIFY2(!waitForClientShot(portraitShown).isNull(), qPrintable(report("the portrait went")));
}

int runWestonProgramTest(WestonClient client, int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    WestonProgramTest test(client);
    return QTest::qExec(&test, argc, argv);
}

#include "weston_program_test.moc"
