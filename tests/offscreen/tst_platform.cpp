// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"
#include "colors.h"
#include "control_tag.h"
#include "date_time_picker.h"
#include "design_properties.h"
#include "form_sizing.h"
#include "local_date.h"
#include "memo.h"
#include "picture_box.h"
#include "qt_translations.h"
#include "scoped_time_zone.h"
#include "system_colors.h"
#include "widget_style.h"
#include "window_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QTimeZone>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

// A paint device whose engine keeps the bitmaps it is given to draw,
// sharing them, as an engine that caches what it draws may.
class KeepingDevice : public QPaintDevice
{
public:
    // The last image drawn. Copying a QImage shares its pixels, so writing to the canvas's pixels
    // in place would show here.
    QImage kept;

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // QPainter asks for these when it begins. The values describe an 8 by 8 device of 32 bits a
    // pixel at 96 dots per inch.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 8;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatioScaled:
            // Qt passes this ratio as an integer multiplied by devicePixelRatioFScale(), so the
            // scale itself stands for a ratio of 1.
            return int(devicePixelRatioFScale());
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        default:
            return 1;
        }
    }

private:
    // The smallest engine a QPainter can work with: everything but drawImage() is accepted and
    // dropped, so a canvas drawn as a pixmap would leave kept null.
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(KeepingDevice *device)
            : m_device(device)
        {
        }
        // QPainter does not start on an engine whose begin() returns false.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &image, const QRectF &, Qt::ImageConversionFlags) override
        {
            m_device->kept = image;
        }
        Type type() const override { return User; }

    private:
        // Not owned: the engine is a member of the device it points to.
        KeepingDevice *m_device;
    };

    // Mutable because paintEngine() is const but has to return a pointer through which the painter
    // changes the engine.
    mutable Engine m_engine{this};
};

} // namespace

// Tests the pieces the window is built from, each on widgets or values made in the test itself.
// Several tests change process-wide state, such as the default locale, the font substitutes or the
// source of the current moment, so the order in which they put it back matters to the tests after
// them.
class PlatformTest : public QObject
{
    Q_OBJECT

private slots:
    void namedColors_data();
    void namedColors();
    void colorRoundTrip();
    void activeCaptionLooksLikeATitleBar();
    void systemPaletteIsTheSystemColors_data();
    void systemPaletteIsTheSystemColors();
    void systemPaletteLeavesNothingToATheme();
    void styleChoiceYieldsToTheCommandLine_data();
    void styleChoiceYieldsToTheCommandLine();
    void qtWordsInTheUsersLanguage_data();
    void qtWordsInTheUsersLanguage();
    void tagsStartAtZero();
    void tagGoesWithItsControl();
    void windowTimerTicksNoFasterThanItsFloor_data();
    void windowTimerTicksNoFasterThanItsFloor();
    void windowTimerWaitsForItsWindowsPaint();
    void designPropertiesTakeEffectAsTheFormIsBuilt();
    void designFontIsDrawnInAnInstalledFace_data();
    void designFontIsDrawnInAnInstalledFace();

    void pictureBoxHasNoPictureUntilAsked();
    void canvasStartsWhiteAtBoxSize();
    void canvasKeepsEveryByte();
    void canvasIgnoresOutsidePixels();
    void canvasKeepsAKeptDrawingApart();

    void memoAppendsLines_data();
    void memoAppendsLines();
    void memoKeepsTypedText();
    void memoScrollBars();

    void datePickerHoldsItsMomentInEveryZone_data();
    void datePickerHoldsItsMomentInEveryZone();
    void datePickerValueRoundTrip_data();
    void datePickerValueRoundTrip();
    void currentDateIsTheMomentsLocalDate_data();
    void currentDateIsTheMomentsLocalDate();
    void formSizingReportsWindowSystemResizes_data();
    void formSizingReportsWindowSystemResizes();
    void formSizingNeverCutsTheLayout_data();
    void formSizingNeverCutsTheLayout();
};

void PlatformTest::namedColors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    // Aqua and yellow mirror each other in red and blue, so a swap of those two channels fails
    // both rows.
    QTest::newRow("aqua") << "clAqua" << QColor(0, 255, 255);
    QTest::newRow("yellow") << "clYellow" << QColor(255, 255, 0);
    QTest::newRow("sky blue") << "clSkyBlue" << QColor(166, 202, 240);
    QTest::newRow("lime") << "clLime" << QColor(0, 255, 0);
    QTest::newRow("red") << "clRed" << QColor(255, 0, 0);
    QTest::newRow("white") << "clWhite" << QColor(255, 255, 255);
    // The system colours in Windows' classic light shades, on every desktop.
    QTest::newRow("button face") << "clBtnFace" << QColor(240, 240, 240);
    QTest::newRow("window") << "clWindow" << QColor(255, 255, 255);
    QTest::newRow("window text") << "clWindowText" << QColor(0, 0, 0);
    // The classic scheme's navy caption, on which the panel's lime text reads.
    QTest::newRow("active caption") << "clActiveCaption" << QColor(10, 36, 106);
}

void PlatformTest::namedColors()
{
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QCOMPARE(colorToQColor(colorFromName(name)), color);
}

void PlatformTest::colorRoundTrip()
{
    // 0x00BBGGRR: the low byte is red.
    QCOMPARE(colorToQColor(0x00563412), QColor(0x12, 0x34, 0x56));
    QCOMPARE(colorFromQColor(QColor(0x12, 0x34, 0x56)), TColor(0x00563412));
    QCOMPARE(colorToQColor(clWindow), systemPalette().color(QPalette::Base));
}

void PlatformTest::activeCaptionLooksLikeATitleBar()
{
    const QColor caption = colorToQColor(clActiveCaption);
    // The sum of the three channel differences, from 0 for equal colours to 765 between black and
    // white. The caption, (10, 36, 106), lies 613 from white and 456 from sky blue.
    const auto distance = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    };
    QVERIFY(distance(caption, Qt::white) > 120);
    // The classic active caption is a darker blue than the sky-blue frame
    // round the panel.
    QVERIFY(distance(caption, colorToQColor(clSkyBlue)) > 60);
    QVERIFY(caption.lightness() < colorToQColor(clSkyBlue).lightness());
}

void PlatformTest::systemPaletteIsTheSystemColors_data()
{
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<TColor>("color");
    QTest::newRow("window") << QPalette::Window << clBtnFace;
    QTest::newRow("button") << QPalette::Button << clBtnFace;
    QTest::newRow("window text") << QPalette::WindowText << clWindowText;
    QTest::newRow("button text") << QPalette::ButtonText << clWindowText;
    QTest::newRow("base") << QPalette::Base << clWindow;
    QTest::newRow("text") << QPalette::Text << clWindowText;
}

void PlatformTest::systemPaletteIsTheSystemColors()
{
    QFETCH(QPalette::ColorRole, role);
    QFETCH(TColor, color);
    const QPalette palette = systemPalette();
    // The disabled group is left out, as its text has a colour of its own; see the end of
    // systemPaletteLeavesNothingToATheme().
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        QCOMPARE(palette.color(group, role), colorToQColor(color));
}

// Resolved against a dark theme's palette, as Qt resolves the application's
// against the platform theme's, not one role of it shows through.
void PlatformTest::systemPaletteLeavesNothingToATheme()
{
    QPalette dark(QColor(32, 35, 38));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    const QPalette palette = systemPalette();
    // resolve() fills the roles that the palette has not set from the dark one, so a role left
    // unset would come back dark.
    const QPalette resolved = palette.resolve(dark);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // NoRole lies inside the range of numbers but is no colour of its own.
            if (role == QPalette::NoRole)
                continue;
            const auto colorRole = QPalette::ColorRole(role);
            // Asked apart from the colour, since an unset role could match the dark palette's by
            // chance.
            QVERIFY2(palette.isBrushSet(group, colorRole), qPrintable(QString("group %1, role %2").arg(int(group)).arg(role)));
            QCOMPARE(resolved.color(group, colorRole), palette.color(group, colorRole));
        }
    }
    // Setting every role in every group must not end in disabled text that looks like enabled
    // text.
    QVERIFY(palette.color(QPalette::Disabled, QPalette::Text) != palette.color(QPalette::Active, QPalette::Text));
}

// Whatever style Qt started with (from QT_STYLE_OVERRIDE or the desktop's
// theme), the system's own replaces it unless the command line asked.
void PlatformTest::styleChoiceYieldsToTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("askedFor");
    QTest::newRow("no arguments") << QStringList{"orvekta"} << false;
    QTest::newRow("-style NAME") << QStringList{"orvekta", "-style", "windows"} << true;
    QTest::newRow("-style=NAME") << QStringList{"orvekta", "-style=windows"} << true;
    QTest::newRow("--style NAME") << QStringList{"orvekta", "--style", "windows"} << true;
    QTest::newRow("--style=NAME") << QStringList{"orvekta", "--style=windows"} << true;
    // With no name after it the option asks for nothing, so the system's style still applies.
    QTest::newRow("-style without a name") << QStringList{"orvekta", "-style"} << false;
    // Begins with the same letters as -style, so a test of the prefix alone would take it for a
    // request.
    QTest::newRow("another option") << QStringList{"orvekta", "-stylesheet", "x.qss"} << false;
}

void PlatformTest::styleChoiceYieldsToTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, askedFor);
    // Owns the characters that argv points to, so it has to outlive the choice's reading of them.
    std::vector<QByteArray> bytes;
    bytes.reserve(arguments.size());
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    argv.reserve(bytes.size() + 1);
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    // Ends the array with a null pointer, as the argv of main() does; the count passed below
    // leaves it out.
    argv.push_back(nullptr);
    const WidgetStyleChoice choice(int(arguments.size()), argv.data());

    // Stands for the style Qt started with. The choice has read the arguments already, and apply()
    // then replaces this style or leaves it: with "-style windows" it must still be there
    // afterwards.
    QApplication::setStyle(QStyleFactory::create("Windows"));
    choice.apply();
    // Fusion stands in where Qt lacks the system's style plugin.
    const QString systemStyle = QString(systemStyleName()).toLower();
    const bool systemStyleThere = QStyleFactory::keys().contains(systemStyle, Qt::CaseInsensitive);
    // Three outcomes: the style asked for, the system's if Qt has its plugin, or else Fusion. The
    // names are compared in lower case, the form in which QStyle::name() gives them.
    const QString expected = askedFor ? QString("windows") : systemStyleThere ? systemStyle : QString("fusion");
    QCOMPARE(QApplication::style()->name(), expected);
}

// The words of a field's context menu, less their shortcuts.
QStringList contextMenuWords()
{
    QLineEdit edit;
    // The caller owns the menu. It is declared after the field and so is deleted before it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList words;
    for (const QAction *action : menu->actions()) {
        // Separators have no words. In the others the shortcut follows a tab, so a text of
        // "&Undo", a tab and "Ctrl+Z" gives "&Undo".
        if (!action->isSeparator())
            words << action->text().section('\t', 0, 0);
    }
    return words;
}

bool hasCyrillic(const QString &text)
{
    // One Cyrillic letter is enough, as a translated text may also hold an ampersand, spaces or
    // Latin letters. An empty text has none and gives false.
    return std::ranges::any_of(text, [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// Qt's own words follow the user's language where Qt has a catalogue for
// it, and stay English without a word where it has none.
void PlatformTest::qtWordsInTheUsersLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("russian");
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << true;
    // The language decides and not the country: the Russian catalogue serves here too.
    QTest::newRow("Russian in Ukraine") << QLocale(QLocale::Russian, QLocale::Ukraine) << true;
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
    // Qt has no catalogue for Welsh.
    QTest::newRow("Welsh") << QLocale(QLocale::Welsh, QLocale::UnitedKingdom) << false;
}

void PlatformTest::qtWordsInTheUsersLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, russian);
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt for Windows, as the suites run it under Wine, has no catalogues.
    if (russian && !QFile::exists(translations + "/qtbase_ru.qm"))
        QSKIP(qPrintable("Qt's Russian catalogue is not in " + translations));
    // Taken before any translator is installed, as the words to compare with.
    const QStringList english = contextMenuWords();
    // From here on a warning fails the test, which is how a missing catalogue is shown to go
    // unmentioned.
    QTest::failOnWarning(QRegularExpression("."));
    // A default-constructed QLocale is a copy of the current default, so this remembers what to
    // put back.
    const QLocale previous;
    QLocale::setDefault(locale);
    installQtTranslations();
    // The menu has to be made anew, since its texts are translated as it is built.
    const QStringList shown = contextMenuWords();
    // Locale and translators are put back before the first comparison, because a failing QCOMPARE
    // returns at once and would leave Russian words to the tests that follow.
    QLocale::setDefault(previous);
    // The installed translators are looked up as children of the application, so this relies on
    // installQtTranslations() giving them that parent.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }

    // Also guards the loop below, which reads both lists at the same index.
    QCOMPARE(shown.size(), english.size());
    if (!russian) {
        QCOMPARE(shown, english);
        return;
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        QVERIFY2(hasCyrillic(shown[i]), qPrintable(QString("\"%1\" shows as \"%2\"").arg(english[i], shown[i])));
}

void PlatformTest::tagsStartAtZero()
{
    QLineEdit edit;
    QCOMPARE(tag(&edit), 0);
    setTag(&edit, 701);
    QCOMPARE(tag(&edit), 701);
    // Made after the first control was tagged, to show that a tag belongs to one control and does
    // not become the next one's start value.
    QLineEdit other;
    QCOMPARE(tag(&other), 0);
}

// A control made where a destroyed one was starts with its own tag of 0.
void PlatformTest::tagGoesWithItsControl()
{
    // Raw storage lets two controls be built one after the other at the same address. A tag filed
    // under the address alone would still be 9 for the second.
    alignas(QLineEdit) std::byte storage[sizeof(QLineEdit)];
    auto *first = new (storage) QLineEdit;
    setTag(first, 9);
    // The destructor is called by hand because the storage is on the stack and delete must not
    // free it.
    first->~QLineEdit();
    auto *second = new (storage) QLineEdit;
    QCOMPARE(tag(second), 0);
    second->~QLineEdit();
}

// Intervals below 10 ms tick at 10, and from 10 up they are used as they are: 9 and 10 lie on
// either side of the floor, and 25 is untouched by it.
void PlatformTest::windowTimerTicksNoFasterThanItsFloor_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("tickInterval");
    QTest::newRow("1 ms") << 1 << 10;
    QTest::newRow("9 ms") << 9 << 10;
    QTest::newRow("10 ms") << 10 << 10;
    QTest::newRow("25 ms") << 25 << 25;
}

// The k-th tick comes no sooner than k tick intervals after the start;
// later is always allowed, as a busy machine delays ticks.  The system's
// clock may count whole milliseconds, hence the one of slack.  The event
// loop waits for the ticks, as a program's does: Qt Test's waits sleep
// between their rounds, which alone would space the ticks out.
void PlatformTest::windowTimerTicksNoFasterThanItsFloor()
{
    QFETCH(int, interval);
    QFETCH(int, tickInterval);
    constexpr int ticks = 8;
    WindowTimer timer;
    timer.setInterval(interval);
    // interval() gives back what was set even when the floor applies; tickInterval() is the one
    // that shows the floor.
    QCOMPARE(timer.interval(), interval);
    QCOMPARE(timer.tickInterval(), tickInterval);
    QEventLoop loop;
    QElapsedTimer clock;
    int ticked = 0;
    qint64 lastTickAt = 0;
    // Each tick overwrites the time, so after the eighth it holds the last tick's. The loop as
    // context object ends the connection with the loop.
    connect(&timer, &WindowTimer::timeout, &loop, [&] {
        lastTickAt = clock.elapsed();
        if (++ticked == ticks)
            loop.quit();
    });
    // Ends the wait after half a minute if the ticks stop coming; ticked is then short of 8 and
    // the comparison below fails instead of the test hanging.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    // Started before the timer, so the time measured cannot come out shorter than the ticks really
    // took.
    clock.start();
    timer.start();
    QVERIFY(timer.isActive());
    loop.exec();
    timer.stop();
    QVERIFY(!timer.isActive());
    QCOMPARE(ticked, ticks);
    // For a 1 ms interval, eight ticks of 10 ms must take at least 79 ms; without the floor they
    // could be over in about 8.
    QVERIFY2(lastTickAt >= qint64(ticks) * tickInterval - 1,
             qPrintable(QString("%1 ticks in %2 ms").arg(ticks).arg(lastTickAt)));
}

// A hidden window's timer ticks; a shown one's waits until it has painted.
void PlatformTest::windowTimerWaitsForItsWindowsPaint()
{
    QWidget window;
    WindowTimer timer(&window);
    int ticked = 0;
    connect(&timer, &WindowTimer::timeout, &window, [&ticked] { ++ticked; });
    timer.start();
    // Sends the timer its own event directly, so a tick comes exactly when the test wants one. The
    // timer must be running, as the event carries its id.
    const auto tick = [&timer] {
        QTimerEvent event(timer.timerId());
        QCoreApplication::sendEvent(&timer, &event);
    };
    tick();
    QCOMPARE(ticked, 1);
    window.show();
    // The window is shown but has not painted yet, so this tick is held back and the count stays
    // at 1.
    tick();
    QCOMPARE(ticked, 1);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // repaint() paints at once, where update() would merely ask for a paint later on.
    window.repaint();
    tick();
    QCOMPARE(ticked, 2);
}

// The form's colour and font are in place before the layout makes its
// controls, which start with them; a control with no font of its own keeps
// inheriting the form's, and one with its own character height has it.
void PlatformTest::designPropertiesTakeEffectAsTheFormIsBuilt()
{
    QWidget form;
    QLineEdit *inheriting = nullptr;
    QLineEdit *ownHeight = nullptr;
    int pixelSizeWhenMade = 0;
    QColor surfaceWhenMade;
    // The function passed in plays the layout's part. What it records, it records as the control
    // is made: read after the call, the same values could have been put right late.
    applyDesignProperties(&form, [&] {
        // Names a face and no size; the size comes from fontHeight, in pixels.
        form.setFont(QFont(QStringLiteral("MS Sans Serif")));
        form.setProperty("color", QStringLiteral("clLime"));
        form.setProperty("fontHeight", 16);
        inheriting = new QLineEdit(&form);
        pixelSizeWhenMade = inheriting->font().pixelSize();
        surfaceWhenMade = inheriting->palette().color(QPalette::Window);
        ownHeight = new QLineEdit(&form);
        ownHeight->setProperty("fontHeight", 21);
    });
    QCOMPARE(pixelSizeWhenMade, 16);
    QCOMPARE(surfaceWhenMade, colorToQColor(clLime));
    // Qt sets this attribute on a widget given a font of its own, which would then stop following
    // the form's.
    QVERIFY(!inheriting->testAttribute(Qt::WA_SetFont));
    QVERIFY(inheriting->font().styleStrategy() & QFont::ForceOutline);
    QCOMPARE(ownHeight->font().pixelSize(), 21);
    QVERIFY(ownHeight->font().styleStrategy() & QFont::ForceOutline);
}

// A face the desktop lacks is asked for as its first installed substitute,
// so the form and the controls that inherit its font name that face; one
// the desktop has is kept, substitutes or not.
void PlatformTest::designFontIsDrawnInAnInstalledFace_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("substitutes");
    QTest::addColumn<QString>("drawnFace");

    const QStringList installed = QFontDatabase::families();
    // The rows need two different families, one to be asked for and one to be its substitute.
    QVERIFY(installed.size() >= 2);
    const QString missing = QStringLiteral("Orvekta Missing Face");
    QTest::newRow("installed") << installed[0] << QStringList{installed[1]} << installed[0];
    // The first substitute is not installed and is passed over. The next two stand in the reverse
    // of the system's order, so the result shows that the order of the substitutes counts.
    QTest::newRow("first installed substitute")
            << missing << QStringList{missing + " 2", installed[1], installed[0]} << installed[1];
    // With nothing to fall back on, the name asked for stays as it is.
    QTest::newRow("none installed") << missing << QStringList{missing + " 2"} << missing;
}

void PlatformTest::designFontIsDrawnInAnInstalledFace()
{
    QFETCH(QString, face);
    QFETCH(QStringList, substitutes);
    QFETCH(QString, drawnFace);

    QFont::insertSubstitutions(face, substitutes);
    QWidget form;
    QLineEdit *inheriting = nullptr;
    applyDesignProperties(&form, [&] {
        form.setFont(QFont(face));
        inheriting = new QLineEdit(&form);
    });
    // Substitutions hold for the whole process, so they go before the comparisons, any of which
    // may end the test early.
    QFont::removeSubstitutions(face);

    QCOMPARE(form.font().family(), drawnFace);
    QCOMPARE(inheriting->font().family(), drawnFace);
    QVERIFY(!inheriting->testAttribute(Qt::WA_SetFont));
}

void PlatformTest::pictureBoxHasNoPictureUntilAsked()
{
    QWidget window;
    // Without this the window would not be sure to paint its own background, and the red would
    // prove nothing about the box above it.
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::red);
    window.setPalette(palette);
    window.resize(40, 40);
    PictureBox box(&window);
    box.setGeometry(0, 0, 20, 20);

    QVERIFY(!box.hasPicture());
    QCOMPARE(window.grab().toImage().pixelColor(5, 5), QColor(Qt::red));

    // Asking for the canvas is enough to make the picture, white throughout, so the box now hides
    // the red behind it.
    box.canvas();
    QVERIFY(box.hasPicture());
    QCOMPARE(window.grab().toImage().pixelColor(5, 5), QColor(Qt::white));
}

void PlatformTest::canvasStartsWhiteAtBoxSize()
{
    PictureBox box;
    box.resize(105, 97);
    Canvas *canvas = box.canvas();
    QCOMPARE(canvas->image().size(), QSize(105, 97));
    QCOMPARE(canvas->pixel(0, 0), clWhite);
    QCOMPARE(canvas->pixel(104, 96), clWhite);
    // A second request returns the same canvas and does not start a new one, so earlier painting
    // is not lost.
    QCOMPARE(box.canvas(), canvas);
}

void PlatformTest::canvasKeepsEveryByte()
{
    PictureBox box;
    box.resize(4, 4);
    Canvas *canvas = box.canvas();
    // Colours with low bits set in different channels: a canvas with fewer than eight bits a
    // channel would round some of them. The top byte is zero in all four.
    for (TColor color : {TColor(18 * 65536), TColor(0x00563412), TColor(0x00010203), TColor(0x00FEFF00)}) {
        canvas->setPixel(1, 2, color);
        QCOMPARE(canvas->pixel(1, 2), color);
    }
    // The mirror of the pixel painted, which would have changed if x and y were swapped.
    QCOMPARE(canvas->pixel(2, 1), clWhite);
}

void PlatformTest::canvasIgnoresOutsidePixels()
{
    PictureBox box;
    box.resize(3, 3);
    Canvas *canvas = box.canvas();
    const QImage before = canvas->image();
    // QImage prints a warning when asked for a pixel outside it, so the canvas has to check the
    // coordinates before it passes them on, in reading as in writing.
    QTest::failOnWarning(QRegularExpression(".*"));
    // (3, 0) and (0, 3) are the first positions past the edges of a 3 by 3 canvas.
    for (const QPoint p : {QPoint(3, 0), QPoint(0, 3), QPoint(-1, 1), QPoint(1, -1), QPoint(100, 100)}) {
        canvas->setPixel(p.x(), p.y(), canvas->pixel(p.x(), p.y()) + 5);
    }
    QCOMPARE(canvas->image(), before);
}

// Pixels painted after the canvas was drawn reach the canvas alone, not a
// drawing of it that a paint engine keeps.
void PlatformTest::canvasKeepsAKeptDrawingApart()
{
    PictureBox box;
    box.resize(3, 3);
    Canvas *canvas = box.canvas();
    KeepingDevice device;
    QPainter painter(&device);
    canvas->drawOn(painter);
    painter.end();
    QCOMPARE(device.kept.pixelColor(1, 1), QColor(Qt::white));

    // The kept image may still share the canvas's pixels at this point, so the write has to go to
    // a separate copy.
    canvas->setPixel(1, 1, clRed);
    QCOMPARE(canvas->pixel(1, 1), clRed);
    QCOMPARE(device.kept.pixelColor(1, 1), QColor(Qt::white));
}

// Empty lines count in any place: {"", "second"} must come back as two lines, and {"a", ""} must
// not lose its last. Spaces at the ends of a line stay.
void PlatformTest::memoAppendsLines_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::newRow("one line") << QStringList{"  first "};
    QTest::newRow("empty first") << QStringList{"", "second"};
    QTest::newRow("empty inside") << QStringList{"a", "", "b"};
    QTest::newRow("empty last") << QStringList{"a", ""};
}

void PlatformTest::memoAppendsLines()
{
    QFETCH(QStringList, added);
    Memo memo;
    QVERIFY(memo.lines().isEmpty());
    for (const QString &line : added)
        memo.addLine(line);
    QCOMPARE(memo.lines(), added);
    memo.clearLines();
    QVERIFY(memo.lines().isEmpty());
}

// The typed text ends without a line break, so addLine() has to begin a new line rather than carry
// on the typed one.
void PlatformTest::memoKeepsTypedText()
{
    Memo memo;
    memo.show();
    QTest::keyClicks(&memo, "typed");
    memo.addLine("added");
    QCOMPARE(memo.lines(), (QStringList{"typed", "added"}));
}

void PlatformTest::memoScrollBars()
{
    Memo memo;
    QCOMPARE(memo.scrollBars(), Memo::ScrollBars::None);
    QCOMPARE(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    memo.setScrollBars(Memo::ScrollBars::Vertical);
    QCOMPARE(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// Zones far from UTC, with a half-hour offset, with summer time changing
// days before the stored date, and with a local mean time in 1899 that is
// not a whole number of hours.
void PlatformTest::datePickerHoldsItsMomentInEveryZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    for (const char *zone : {"UTC", "Europe/Moscow", "Pacific/Kiritimati", "America/St_Johns",
                             "Pacific/Auckland", "Asia/Jerusalem"})
        QTest::newRow(zone) << QByteArray(zone);
}

void PlatformTest::datePickerHoldsItsMomentInEveryZone()
{
    QFETCH(QByteArray, zone);
    // The zone holds for the rest of the function, so the picker is made, set and read in it.
    const ScopedTimeZone timeZone(zone);
    // The picker takes the default locale as it is made, so the default can go back right after
    // it; text() still shows the Russian form of the date.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    DateTimePicker picker;
    QLocale::setDefault(QLocale::system());
    // Whole days since 30.12.1899, with the time as a fraction of a day: .67937228009 of 86400000
    // ms is 58697765 ms, or 16:18:17.765.
    picker.setDateValue(40086.67937228009);

    QCOMPARE(picker.dateTime(), QDateTime(QDate(2009, 9, 30), QTime(16, 18, 17, 765)));
    QCOMPARE(picker.text(), QString("30.09.2009"));
    // Compared in whole milliseconds, as the last digits of a double need not survive the way
    // through a date and back.
    QCOMPARE(std::llround(picker.dateValue() * 86400000), std::llround(40086.67937228009 * 86400000));
    QVERIFY(picker.calendarPopup());
}

void PlatformTest::datePickerValueRoundTrip_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QDateTime>("moment");
    QTest::newRow("epoch") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QTest::newRow("noon") << 1.5 << QDateTime(QDate(1899, 12, 31), QTime(12, 0));
    // The fraction counts forward from the start of its day even below zero: -1.25 is one day
    // before the 30th and then a quarter of a day on, 06:00 on the 29th, not 18:00 on the 28th.
    QTest::newRow("before the epoch") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    // Less than a hundredth of a millisecond short of day 3, so it rounds up and carries into the
    // next date.
    QTest::newRow("rounds to midnight") << 2.9999999999 << QDateTime(QDate(1900, 1, 2), QTime(0, 0));
}

void PlatformTest::datePickerValueRoundTrip()
{
    QFETCH(double, value);
    QFETCH(QDateTime, moment);
    const ScopedTimeZone timeZone("Europe/Moscow");
    DateTimePicker picker;
    picker.setDateValue(value);
    QCOMPARE(picker.dateTime(), moment);
    // What comes back is the value rounded to the nearest millisecond, so 2.9999999999 returns as
    // 3.
    QCOMPARE(picker.dateValue(), std::round(value * 86400000) / 86400000);
}

// Each moment is asked for first in a zone where it falls on another day,
// so a date kept from the same second in another zone shows.
void PlatformTest::currentDateIsTheMomentsLocalDate_data()
{
    QTest::addColumn<qint64>("msecs");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QByteArray>("otherZone");
    QTest::addColumn<QDate>("otherDate");

    // 21:00 UTC is midnight in Moscow, three hours ahead on this date, so the first two rows lie
    // on either side of a change of day.
    const qint64 moscowMidnight = QDateTime(QDate(2010, 10, 31), QTime(21, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    QTest::newRow("Moscow, last millisecond of 31.10")
            << moscowMidnight - 1 << QByteArray("Europe/Moscow") << QDate(2010, 10, 31)
            << QByteArray("Pacific/Kiritimati") << QDate(2010, 11, 1);
    QTest::newRow("Moscow, first millisecond of 01.11")
            << moscowMidnight << QByteArray("Europe/Moscow") << QDate(2010, 11, 1)
            << QByteArray("UTC") << QDate(2010, 10, 31);
    QTest::newRow("UTC, the same moment")
            << moscowMidnight << QByteArray("UTC") << QDate(2010, 10, 31)
            << QByteArray("Europe/Moscow") << QDate(2010, 11, 1);
    // Cutting -500 ms down to whole seconds towards zero would give second 0 and the wrong day,
    // 1.1.1970.
    QTest::newRow("UTC, half a second before 1970")
            << qint64(-500) << QByteArray("UTC") << QDate(1969, 12, 31)
            << QByteArray("Europe/Moscow") << QDate(1970, 1, 1);
}

void PlatformTest::currentDateIsTheMomentsLocalDate()
{
    QFETCH(qint64, msecs);
    QFETCH(QByteArray, zone);
    QFETCH(QDate, date);
    QFETCH(QByteArray, otherZone);
    QFETCH(QDate, otherDate);
    if (msecs < 0 && !timeZoneVariableReachesBefore1970())
        QSKIP("local times before 1970 do not follow TZ here");
    // Fixes the current moment, so the date depends on the zone alone.
    setCurrentMomentSource([msecs] { return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc()); });
    {
        // Its own block ends this zone before the next one is set.
        const ScopedTimeZone elsewhere(otherZone);
        QCOMPARE(currentDate(), otherDate);
    }
    const ScopedTimeZone timeZone(zone);
    QCOMPARE(currentDate(), date);
    setCurrentMomentSource({});
}

namespace {

// What happens to the shown form: the program resizes it, or the window
// system does, as the user would by dragging a border, maximising or
// restoring (the platform carries out the window states).
enum class SizeChange : std::uint8_t { Own, WindowSystem, Maximise, Restore };

// size counts for the first two changes alone; when maximising or restoring, the platform chooses
// the size. The form must have been shown, as windowHandle() is null until it has a native window.
void changeSize(QWidget &form, SizeChange change, QSize size)
{
    switch (change) {
    case SizeChange::Own:
        form.resize(size);
        break;
    case SizeChange::WindowSystem:
        // Resizing the QWindow reaches the form as a change from the window system would, and not
        // through QWidget::resize().
        form.windowHandle()->resize(size);
        break;
    case SizeChange::Maximise:
        form.showMaximized();
        break;
    case SizeChange::Restore:
        form.showNormal();
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(SizeChange)

// Run once with and once without a window frame (see CMakeLists.txt).
void PlatformTest::formSizingReportsWindowSystemResizes_data()
{
    QTest::addColumn<QList<SizeChange>>("changes");
    // Read in step with the changes, so each change needs an entry. An empty size stands for the
    // start-up size, which depends on the frame and is not known here; maximising and restoring
    // pay it no heed.
    QTest::addColumn<QList<QSize>>("sizes");
    using C = SizeChange;
    QTest::newRow("start-up") << QList<C>{} << QList<QSize>{};
    QTest::newRow("maximise") << QList<C>{C::Maximise} << QList<QSize>{{}};
    QTest::newRow("maximise, restore") << QList<C>{C::Maximise, C::Restore} << QList<QSize>{{}, {}};
    QTest::newRow("drag, drag back to the start-up size")
            << QList<C>{C::WindowSystem, C::WindowSystem} << QList<QSize>{{800, 500}, {}};
    QTest::newRow("own sizing") << QList<C>{C::Own, C::Own} << QList<QSize>{{600, 400}, {}};
    // The last drag ends at a size the program once set itself and must be reported all the same:
    // who made the change decides, not the size.
    QTest::newRow("drag back to the program's own size")
            << QList<C>{C::Own, C::WindowSystem, C::WindowSystem}
            << QList<QSize>{{600, 400}, {800, 500}, {600, 400}};
}

void PlatformTest::formSizingReportsWindowSystemResizes()
{
    QFETCH(QList<SizeChange>, changes);
    QFETCH(QList<QSize>, sizes);

    QWidget form;
    form.resize(699, 480);
    QList<QSize> reported;
    new FormSizing(&form, [&reported](int &width, int &height, bool &resize) {
        reported << QSize(width, height);
        // A failure here marks the test failed but returns from the callback alone.
        QVERIFY(resize);
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The run without a frame is told by its platform setting; the next line checks that the
    // platform does as the setting says.
    const bool framed = !qEnvironmentVariable("QT_QPA_PLATFORM").contains("frameless");
    QCOMPARE(!form.windowHandle()->frameMargins().isNull(), framed);
    // The frame, where there is one, counts towards the outer size.
    const QSize startUpSize = QSize(699, 480).shrunkBy(form.windowHandle()->frameMargins());
    QTRY_COMPARE(form.size(), startUpSize);
    // Fitting the form into its frame is the program's own doing and is not reported.
    QVERIFY(reported.isEmpty());

    QList<QSize> expected;
    for (int i = 0; i < changes.size(); ++i) {
        const QSize before = form.size();
        changeSize(form, changes[i], sizes[i].isEmpty() ? startUpSize : sizes[i]);
        if (changes[i] == SizeChange::Own) {
            QCOMPARE(form.size(), sizes[i].isEmpty() ? startUpSize : sizes[i]);
        } else {
            // Waits for the change to arrive, so each step of this kind must really change the
            // size or the wait runs out.
            QTRY_VERIFY(form.size() != before);
            // Taken from the form, as the size of a maximised window is the platform's to choose.
            expected << form.size();
        }
        // Lets a late or repeated report arrive before the whole list is compared.
        QCoreApplication::processEvents();
        QCOMPARE(reported, expected);
    }
}

// A frame that would leave less room than the controls need is not fitted:
// the client area keeps the outer size.
void PlatformTest::formSizingNeverCutsTheLayout_data()
{
    // How far the control reaches beyond the client area that fitting would leave; zero still
    // fits.
    QTest::addColumn<QSize>("overhang");
    QTest::addColumn<bool>("fitted");
    QTest::newRow("layout well inside") << QSize(-100, -100) << true;
    QTest::newRow("layout filling the client exactly") << QSize(0, 0) << true;
    QTest::newRow("one column too wide") << QSize(1, 0) << false;
    QTest::newRow("one row too high") << QSize(0, 1) << false;
}

void PlatformTest::formSizingNeverCutsTheLayout()
{
    QFETCH(QSize, overhang);
    QFETCH(bool, fitted);

    // The offscreen platform's frame, read from a window that has one.
    QWidget probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    const QMargins frame = probe.windowHandle()->frameMargins();
    QVERIFY(!frame.isNull());

    const QSize outerSize(699, 480);
    const QSize client = outerSize.shrunkBy(frame);
    QWidget form;
    form.resize(outerSize);
    QWidget control(&form);
    // Starts at the top left corner, so its size alone sets the room the layout needs.
    control.setGeometry(QRect(QPoint(), client + overhang));
    new FormSizing(&form, [](int &, int &, bool &) {});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The client size was worked out from the probe's frame, so the form must have the same one.
    QCOMPARE(form.windowHandle()->frameMargins(), frame);
    // Start-up is over once the form is exposed.
    QCoreApplication::processEvents();
    QCOMPARE(form.size(), fitted ? client : outerSize);
}

QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
