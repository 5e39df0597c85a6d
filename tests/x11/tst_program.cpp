// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application_palette.h"
#include "control_tag.h"
#include "factorial3.h"
#include "screen_probes.h"
#include "widget_style.h"
#include "window_timer.h"
#include "x_display.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

// Runs the real program on a private X server and looks at what it shows.
class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowAtStart();
    void windowIconHasTitleBarSizes();
    void resizeRevealsPortrait();
    void earlierClockShowsNoRevealAndItsPrice();
    void framedWindowHasOuterSizeAndNoReveal();
    void closeRequestEndsTheProgram();
    void quitKeyEndsTheProgram();
    void otherArgumentsOpenTheWindow();
    void commandLineIsAnswered_data();
    void commandLineIsAnswered();

private:
    void startProgram(const QString &fakeTime = {}, const QStringList &arguments = {});
    void startProgramOn(const XDisplay &display, const QString &fakeTime = {}, const QStringList &arguments = {});
    QImage waitForShot(const std::function<bool(const QImage &)> &ready);
    QImage waitForAnimationEnd();
    QImage windowShot() const { return m_display->screenshot().copy(192, 114, 699, 480); }
    QImage dissertationsPanel(const QString &price) const;
    void resizeWindow();
    bool waitForLog(const QString &line);
    QString programLog();

    std::unique_ptr<XDisplay> m_display;
    QProcess m_program;
    QString m_window;
    QString m_log;
};

namespace {

const QRect memo1Rect(64, 120, 305, 273);
const QRect image1Rect(392, 128, 51, 75);

QColor colorAt(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

QString fakeTimeLibrary()
{
    const QDir libraries("/usr/lib");
    for (const QString &folder : libraries.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QString library = libraries.filePath(folder + "/faketime/libfaketime.so.1");
        if (QFileInfo::exists(library))
            return library;
    }
    return {};
}

// Deadlines are generous: a sanitized program on a busy machine is slow.
constexpr int patience = 60000;

// Waits until the condition holds, or the deadline has passed.
bool waitUntil(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, patience);
}

} // namespace

void ProgramTest::initTestCase()
{
    m_display = std::make_unique<XDisplay>();
    QVERIFY2(m_display->isRunning(), "Xvfb could not be started");
    // The panels drawn here are compared with the program's: the same looks.
    WidgetStyleChoice(0, nullptr).apply();
    keepSystemPalette();
}

// The window of a program that has just ended can stay on the screen for
// a moment; the next test must not find it instead of its own.
void ProgramTest::cleanup()
{
    m_program.kill();
    m_program.waitForFinished(5000);
    QVERIFY(waitUntil([this] { return m_display->findWindow("Orvekta").isEmpty(); }));
}

void ProgramTest::startProgram(const QString &fakeTime, const QStringList &arguments)
{
    startProgramOn(*m_display, fakeTime, arguments);
}

// A fake time is given to the program itself through libfaketime, rather
// than through the faketime command, whose child would outlive a kill.
void ProgramTest::startProgramOn(const XDisplay &display, const QString &fakeTime, const QStringList &arguments)
{
    QProcessEnvironment environment = withoutTestLibraryMarks(QProcessEnvironment::systemEnvironment());
    environment.insert("DISPLAY", display.name());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    if (!fakeTime.isEmpty()) {
        const QString library = fakeTimeLibrary();
        QVERIFY2(!library.isEmpty(), "libfaketime is not installed");
        environment.insert("LD_PRELOAD", library);
        environment.insert("FAKETIME", fakeTime);
        environment.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    }
    // The program then tells on its error output how it sized its window.
    environment.insert("QT_LOGGING_RULES", "orvekta.sizing.debug=true");
    m_program.setProcessEnvironment(environment);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_log.clear();
    m_program.start(ORVEKTA_EXECUTABLE, arguments);
    QVERIFY(m_program.waitForStarted(5000));
    m_window = display.waitForWindow("Orvekta");
    QVERIFY2(!m_window.isEmpty(), "the window did not appear");
}

QString ProgramTest::programLog()
{
    m_log += QString::fromLocal8Bit(m_program.readAll());
    return m_log;
}

bool ProgramTest::waitForLog(const QString &line)
{
    return waitUntil([&] { return programLog().contains(line); });
}

// The first screenshot of the window that shows what the test waits for,
// or a null image once the deadline has passed.
QImage ProgramTest::waitForShot(const std::function<bool(const QImage &)> &ready)
{
    QImage shot;
    waitUntil([&] {
        shot = windowShot();
        return ready(shot);
    });
    return ready(shot) ? shot : QImage();
}

// The banner box disappears with the letters when the animation ends.  The
// frame that hides them reaches the X server a rectangle at a time, so a
// shot between two of them shows the banner gone and a letter box still
// there: the window is taken once two shots in a row agree.
QImage ProgramTest::waitForAnimationEnd()
{
    QImage previous;
    return waitForShot([&previous](const QImage &shot) {
        const bool still = !shot.isNull() && shot == previous;
        previous = shot;
        return still && colorAt(shot, 600, 180) == colorAt(shot, 20, 300);
    });
}

// Returns once the program has been told of the new size and has painted
// the window at that size.
void ProgramTest::resizeWindow()
{
    m_display->run("xdotool", {"windowsize", m_window, "760", "520"});
    QVERIFY2(waitForLog("window-system resize 760x520"), qPrintable(programLog()));
    QVERIFY(waitUntil([this] {
        const QImage screen = m_display->screenshot();
        return colorAt(screen, 192 + 755, 114 + 515) == colorAt(screen, 192 + 20, 114 + 300);
    }));
}

void ProgramTest::windowAtStart()
{
    startProgram();
    QCOMPARE(QString::fromUtf8(m_display->run("xdotool", {"getwindowname", m_window})).trimmed(),
             QString("Orvekta (справочник по математике для инженеров)"));
    const QString geometry = QString::fromLatin1(
            m_display->run("xdotool", {"getwindowgeometry", "--shell", m_window}));
    for (const char *line : {"X=192", "Y=114", "WIDTH=699", "HEIGHT=480"})
        QVERIFY2(geometry.contains(line), qPrintable(geometry));

    const QImage shot = waitForAnimationEnd();
    QVERIFY2(!shot.isNull(), "the animation did not end");
    const QColor windowColor = colorAt(shot, 20, 300);
    QCOMPARE(colorAt(shot, 66, 38), QColor(0, 255, 255));    // title band
    QCOMPARE(colorAt(shot, 622, 112), QColor(255, 255, 0));  // digit-count band
    QCOMPARE(colorAt(shot, 58, 300), QColor(166, 202, 240)); // panel frame, left
    QCOMPARE(colorAt(shot, 372, 300), QColor(166, 202, 240)); // panel frame, right
    QCOMPARE(colorAt(shot, 200, 396), QColor(166, 202, 240)); // panel frame, bottom

    const QColor panel = colorAt(shot, 100, 386);
    QVERIFY(panel != windowColor && panel != QColor(Qt::white) && panel != QColor(166, 202, 240));
    // The letter boxes are gone, leaving the panel behind them.
    QCOMPARE(colorAt(shot, 310, 154), panel);

    // The emblem: white top-left corner, coloured inside.
    QCOMPARE(colorAt(shot, 392, 128), QColor(Qt::white));
    QVERIFY(darkPixels(shot, QRect(393, 129, 104, 89)) > 100);
}

// The window carries the icon sizes title bars and task switchers take
// from it; larger ones come from the icon theme through the desktop entry.
void ProgramTest::windowIconHasTitleBarSizes()
{
    startProgram();
    // xprop reads the first few of them unless told to read more.
    const QString icon = QString::fromLatin1(
            m_display->run("xprop", {"-id", m_window, "-len", "4000000", "_NET_WM_ICON"}));
    static const QRegularExpression iconSize(R"(Icon \((\d+) x (\d+)\))");
    QList<int> sizes;
    for (const QRegularExpressionMatch &match : iconSize.globalMatch(icon)) {
        QCOMPARE(match.captured(1), match.captured(2));
        sizes.append(match.captured(1).toInt());
    }
    std::ranges::sort(sizes);
    QCOMPARE(sizes, QList<int>({16, 32, 48}));
}

void ProgramTest::resizeRevealsPortrait()
{
    startProgram();
    // A slow (sanitized) program may show its window before it has painted it.
    const QImage before = waitForShot([](const QImage &shot) {
        return colorAt(shot, 470, 150) != colorAt(shot, 20, 300);
    });
    QVERIFY(!before.isNull());

    resizeWindow();
    const QImage shot = waitForShot([](const QImage &shot) {
        return colorAt(shot, 470, 150) == colorAt(shot, 20, 300); // the emblem is hidden
    });
    QVERIFY(!shot.isNull());
    QCOMPARE(colorAt(shot, image1Rect.left(), image1Rect.top()), QColor(Qt::white));
    int painted = 0;
    for (int y = 1; y < image1Rect.height(); ++y) {
        for (int x = 1; x < image1Rect.width(); ++x) {
            const QColor color = colorAt(shot, image1Rect.left() + x, image1Rect.top() + y);
            QCOMPARE(color.red(), 0);
            painted += color != QColor(Qt::white);
        }
    }
    QCOMPARE(painted, 50 * 74);
    QVERIFY(darkPixels(shot, QRect(392, 208, 142, 13)) > 30); // the credit line
}

QImage ProgramTest::dissertationsPanel(const QString &price) const
{
    initializeWindowUnit();
    Form1->Timer1->stop();
    setTag(Form1->Edit9, 701);
    Form1->Timer1Timer(Form1->Timer1);
    Form1->Label6->setText(price);
    Form1->Button2Click(Form1->Button2);
    QImage panel = Form1->grab(memo1Rect).toImage().convertToFormat(QImage::Format_RGB32);
    finalizeWindowUnit();
    return panel;
}

void ProgramTest::earlierClockShowsNoRevealAndItsPrice()
{
    startProgram("@2009-12-31 10:00:00");
    QVERIFY(!waitForAnimationEnd().isNull());
    const QImage before = windowShot();
    resizeWindow();
    const QImage after = windowShot();
    QCOMPARE(after.copy(392, 128, 105, 97), before.copy(392, 128, 105, 97));
    QCOMPARE(darkPixels(after, QRect(392, 208, 142, 13)), darkPixels(before, QRect(392, 208, 142, 13)));

    const QImage with200 = dissertationsPanel("200");
    const QImage with1000 = dissertationsPanel("1000");
    m_display->click(192 + 160, 114 + 190); // the dissertations button
    // A screenshot can catch the panel half drawn, so the test waits for
    // one that is plainly the one price and not the other.
    int offBy200 = 0;
    int offBy1000 = 0;
    const bool shown = waitUntil([&] {
        const QImage panel = windowShot().copy(memo1Rect).convertToFormat(QImage::Format_RGB32);
        offBy200 = differingPixels(panel, with200);
        offBy1000 = differingPixels(panel, with1000);
        return 4 * offBy200 < offBy1000;
    });
    QVERIFY2(shown, qPrintable(QString("%1 vs %2").arg(offBy200).arg(offBy1000)));
}

// With a window manager the frame counts towards the 699 x 480 outer size,
// and fitting the client area into it is not the user's resize.
void ProgramTest::framedWindowHasOuterSizeAndNoReveal()
{
    XDisplay display;
    QVERIFY(display.isRunning());
    QProcess windowManager;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display.name());
    windowManager.setProcessEnvironment(environment);
    windowManager.start("twm", {});
    QVERIFY(windowManager.waitForStarted(5000));
    QVERIFY2(waitUntil([&] { return display.hasWindowManager(); }), "twm did not start");

    startProgramOn(display);
    QVERIFY2(waitForLog("fitted client"), qPrintable(programLog()));
    const QString root = QRegularExpression("Window id: (0x[0-9a-f]+)")
            .match(QString::fromLatin1(display.run("xwininfo", {"-root"}))).captured(1);
    QString frame;
    QString info;
    const auto field = [&info](const char *name) { return windowInfoField(info, name); };
    // The frame has the outer size once the window manager has carried out the fit.
    waitUntil([&] {
        const QString tree = QString::fromLatin1(display.run("xwininfo", {"-id", m_window, "-tree"}));
        frame = QRegularExpression("Parent window id: (0x[0-9a-f]+)").match(tree).captured(1);
        info = QString::fromLatin1(display.run("xwininfo", {"-id", frame}));
        return frame != root && field("Width") + 2 * field("Border width") == 699
                && field("Height") + 2 * field("Border width") == 480;
    });
    QVERIFY(!frame.isEmpty() && frame != root);
    const int border = field("Border width");
    QCOMPARE(field("Absolute upper-left X"), 192);
    QCOMPARE(field("Absolute upper-left Y"), 114);
    QCOMPARE(field("Width") + 2 * border, 699);
    QCOMPARE(field("Height") + 2 * border, 480);

    const QImage shot = display.screenshot();
    const QString client = QString::fromLatin1(display.run("xwininfo", {"-id", m_window}));
    const QPoint origin(windowInfoField(client, "Absolute upper-left X"),
                        windowInfoField(client, "Absolute upper-left Y"));
    // The emblem is still there: the start-up sizing revealed nothing, and
    // the window system made no resize of its own.
    QVERIFY(darkPixels(shot, QRect(origin + QPoint(393, 129), QSize(104, 89))) > 100);
    QVERIFY2(!programLog().contains("window-system resize"), qPrintable(programLog()));

    cleanup();
    windowManager.kill();
    windowManager.waitForFinished(5000);
}

// A window manager's close button sends the window WM_DELETE_WINDOW.
void ProgramTest::closeRequestEndsTheProgram()
{
    startProgram();
    m_display->requestClose(m_window);
    QVERIFY2(m_program.waitForFinished(patience), qPrintable("the program is still running: " + programLog()));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

// GNOME's and KDE's programs close with Ctrl+Q; so does the window.
void ProgramTest::quitKeyEndsTheProgram()
{
    startProgram();
    // Onto the form's bare background, where no control takes the click.
    m_display->run("xdotool", {"mousemove", "212", "414", "click", "1", "key", "ctrl+q"});
    QVERIFY2(m_program.waitForFinished(patience), qPrintable("the program is still running: " + programLog()));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

// Only --help and --version are the program's; anything else is Qt's or
// nobody's, and the window opens as without it.
void ProgramTest::otherArgumentsOpenTheWindow()
{
    startProgram({}, {"--unknown", "-x", "file.txt"});
    QVERIFY(!waitForShot([](const QImage &shot) { return !shot.isNull(); }).isNull());
    QCOMPARE(m_program.state(), QProcess::Running);
}

void ProgramTest::commandLineIsAnswered_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expectedLines");

    const QString version = QStringLiteral("orvekta " ORVEKTA_VERSION);
    // Qt's own words come from its Russian catalogue; ours are the program's.
    const QStringList russianHelp = {
        QString("Использование: %1 [параметры]").arg(ORVEKTA_EXECUTABLE),
        "Точные ступенчатые факториалы и краткий справочник по математике.",
        "Параметры:",
        "Вывод справки по параметрам командной строки.",
        "Показать сведения о версии.",
        "--style <стиль>",
    };
    const QStringList englishHelp = {
        QString("Usage: %1 [options]").arg(ORVEKTA_EXECUTABLE),
        "Exact stepped factorials and a small mathematics reference.",
        "Options:",
        "Displays help on commandline options.",
        "Displays version information.",
        "--style <style>",
    };
    QTest::newRow("--version") << QStringList{"--version"} << "ru_RU.UTF-8" << QStringList{version};
    // C.UTF-8 for English: every system has it, and Qt warns in a locale it lacks.
    QTest::newRow("-v") << QStringList{"-v"} << "C.UTF-8" << QStringList{version};
    QTest::newRow("version after a Qt option") << QStringList{"-style", "fusion", "--version"} << "ru_RU.UTF-8"
                                               << QStringList{version};
    QTest::newRow("--help, Russian") << QStringList{"--help"} << "ru_RU.UTF-8" << russianHelp;
    QTest::newRow("-h, English") << QStringList{"-h"} << "C.UTF-8" << englishHelp;
    QTest::newRow("--help-all") << QStringList{"--help-all"} << "ru_RU.UTF-8" << russianHelp;
    QTest::newRow("help beside an unknown option") << QStringList{"--unknown", "--help"} << "C.UTF-8" << englishHelp;
}

// Answered on standard output with status 0 and no window: it needs no
// display, as on a text console.
void ProgramTest::commandLineIsAnswered()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(QStringList, expectedLines);

    QProcessEnvironment environment = withoutTestLibraryMarks(QProcessEnvironment::systemEnvironment());
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(name);
    environment.insert("LANG", language);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(ORVEKTA_EXECUTABLE, arguments);
    QVERIFY(program.waitForFinished(patience));
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, qPrintable(errors));
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    for (const QString &line : expectedLines)
        QVERIFY2(output.contains(line), qPrintable(output));
}

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
