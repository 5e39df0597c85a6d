// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "factorial3.h"
#include "font_substitutes.h"
#include "picture_box.h"
#include "screen_probes.h"
#include "x_display.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtMath>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ranges>
#include <utility>

// The real program under Xvfb in the looks a desktop may give it: a platform
// theme's or a style's dark colours, another style, a scale.  Each band's
// caption must stay readable on its band, the face light, the digits typed
// into the fields whole, every caption's glyphs whole, and the site panel's
// text readable on the panel.
class LooksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void typedDigitsAndBands_data();
    void typedDigitsAndBands();
    void russianMenuAndCalendar_data();
    void russianMenuAndCalendar();

private:
    void startInLook(const QStringList &environment, const QString &colorScheme);
    void startProgram(const QStringList &environment);
    QImage windowShot() const;
    QImage waitForAnimationEnd(double scale) const;
    QRect waitForPopup(const QImage &before, const QRect &where, double scale) const;
    void bindKeys(const QStringList &keysyms) const;

    std::unique_ptr<XDisplay> m_display;
    QProcess m_program;
    QString m_window;
    QPoint m_origin;
    QTemporaryDir m_configHome;
    // The letters Qt's Russian catalogue gives Cut and Paste, as keysyms,
    // if the catalogue is there.
    QString m_cutKey;
    QString m_pasteKey;
};

namespace {

// Deadlines are generous: a sanitized program on a busy machine is slow.
constexpr int patience = 60000;
// How long a look that does not show the digits gets to show them.
constexpr int typingPatience = 15000;

QRect scaled(const QRect &designed, double scale)
{
    return QRectF(designed.x() * scale, designed.y() * scale, designed.width() * scale,
                  designed.height() * scale).toAlignedRect();
}

QPoint scaled(const QPoint &designed, double scale)
{
    return (QPointF(designed) * scale).toPoint();
}

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor &color)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) + 0.0722 * linear(color.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A light surface: the classic face (240, 240, 240) is 0.87.
bool isLight(const QColor &color)
{
    return luminance(color) >= 0.7;
}

QRgb mostCounted(const QHash<QRgb, int> &counts)
{
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return best;
}

QColor commonest(const QImage &image, const QRect &rect)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    return QColor(mostCounted(counts));
}

// The pixels of a caption drawn on its band with at least the ratio.
int readablePixels(const QImage &image, const QRect &rect, const QColor &band, double ratio)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += contrast(image.pixelColor(x, y), band) >= ratio;
    }
    return count;
}

// The ink of a line of text: the columns where pixels stand out from the
// commonest colour, the field's own.
struct Ink
{
    int left = -1;
    int right = -1;
    int runs = 0;
    bool touchesEdge = false;

    int width() const { return left < 0 ? 0 : right - left + 1; }
};

Ink inkOf(const QImage &image, const QRect &rect)
{
    const int background = qGray(commonest(image, rect).rgb());
    Ink ink;
    bool inRun = false;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        bool column = false;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (qAbs(qGray(image.pixel(x, y)) - background) > 80) {
                column = true;
                ink.touchesEdge |= y == rect.top() || y == rect.bottom();
            }
        }
        if (column) {
            if (ink.left < 0)
                ink.left = x - rect.left();
            ink.right = x - rect.left();
            ink.touchesEdge |= x == rect.left() || x == rect.right();
        }
        ink.runs += column && !inRun;
        inRun = column;
    }
    return ink;
}

// The text as the field's font draws it, black on white, at the scale:
// the least and the most of its width and runs over the fractions of a
// pixel where a field may start it.
struct ReferenceInk
{
    int leastWidth = 0;
    int mostWidth = 0;
    int leastRuns = 0;
    int mostRuns = 0;

    bool matches(const Ink &shown) const
    {
        return shown.runs >= leastRuns && shown.runs <= mostRuns && shown.width() >= leastWidth - 1
                && shown.width() <= mostWidth + 1 && !shown.touchesEdge;
    }
};

ReferenceInk referenceInk(const QString &text, double scale)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    ReferenceInk reference{1000, 0, 1000, 0};
    for (int phase = 0; phase < 4; ++phase) {
        QImage image(QSize(80, 20) * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(4 + phase / (4 * scale), 15), text);
        painter.end();
        const Ink ink = inkOf(image, image.rect());
        reference.leastWidth = qMin(reference.leastWidth, ink.width());
        reference.mostWidth = qMax(reference.mostWidth, ink.width());
        reference.leastRuns = qMin(reference.leastRuns, ink.runs);
        reference.mostRuns = qMax(reference.mostRuns, ink.runs);
    }
    return reference;
}

// Where the designed face, "MS Sans Serif", puts a caption's baseline
// below its label's top, by character height.
constexpr std::pair<int, int> designedBaselines[] = {{11, 11}, {16, 16}, {21, 19}};

int designedBaseline(const QLabel *label)
{
    const int height = label->font().pixelSize();
    const auto designed = std::ranges::find(designedBaselines, height, &std::pair<int, int>::first);
    return designed == std::end(designedBaselines) ? -1 : designed->second;
}

// A label's caption as the program draws it with nothing over it, and as
// the label's font draws it on the designed baseline, beside the same label
// in the window, where the controls laid over it hide some of its pixels:
// the rows that hold ink, in screen pixels from the label's top, and how
// many of the caption's inked pixels are hidden.  The designed caption's
// rows are those the window shows of the label, with its baseline on each
// screen row nearer the designed one than a designed row: a label's top
// margin is whole rows, and a stand-in's ascent need not be.
struct CaptionRows
{
    QList<int> drawn;
    QList<QList<int>> designed;
    QList<int> shown;
    int hidden = 0;
};

// Screen rows above or below the designed baseline, at a whole scale; none
// at a scale of a fraction.
QList<int> nearBaseline(double scale)
{
    QList<int> offsets;
    for (int offset = 1 - int(scale); scale == std::floor(scale) && offset < int(scale); ++offset)
        offsets << offset;
    return offsets;
}

QImage designedCaption(const QLabel *label, const QSize &size, double scale, int offset)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(label->palette().color(label->backgroundRole()));
    QPainter painter(&image);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(label->foregroundRole()));
    painter.drawText(QPointF(0, designedBaseline(label) + offset / scale), label->text());
    return image;
}

bool isInk(QRgb pixel, QRgb background)
{
    return qAbs(qGray(pixel) - qGray(background)) > 80;
}

CaptionRows captionRows(const QImage &shot, QLabel *label, double scale)
{
    const QRect rect = scaled(label->geometry(), scale);
    QImage drawn(rect.size(), QImage::Format_RGB32);
    drawn.setDevicePixelRatio(scale);
    drawn.fill(label->palette().color(label->backgroundRole()));
    label->render(&drawn);
    QList<QImage> onBaseline;
    for (int offset : nearBaseline(scale))
        onBaseline << designedCaption(label, rect.size(), scale, offset);
    const QWidget *form = label->parentWidget();
    const auto shows = [&](int x, int y) {
        const QPointF designed = QPointF(rect.left() + x + 0.5, rect.top() + y + 0.5) / scale;
        return form->childAt(qFloor(designed.x()), qFloor(designed.y())) == label;
    };
    QHash<QRgb, int> counts;
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            if (shows(x, y))
                ++counts[shot.pixel(rect.topLeft() + QPoint(x, y))];
        }
    }
    const QRgb shownBackground = mostCounted(counts);
    const QRgb drawnBackground = commonest(drawn, drawn.rect()).rgb();
    CaptionRows rows;
    rows.designed.resize(onBaseline.size());
    for (int y = 0; y < rect.height(); ++y) {
        bool drawnInk = false;
        QList<bool> designedInk(onBaseline.size());
        bool shownInk = false;
        for (int x = 0; x < rect.width(); ++x) {
            const bool inked = isInk(drawn.pixel(x, y), drawnBackground);
            drawnInk |= inked;
            rows.hidden += inked && !shows(x, y);
            for (qsizetype at = 0; at < onBaseline.size(); ++at)
                designedInk[at] = designedInk[at]
                        || (shows(x, y) && isInk(onBaseline[at].pixel(x, y), drawnBackground));
            shownInk |= shows(x, y) && isInk(shot.pixel(rect.topLeft() + QPoint(x, y)), shownBackground);
        }
        if (drawnInk)
            rows.drawn << y;
        for (qsizetype at = 0; at < onBaseline.size(); ++at) {
            if (designedInk[at])
                rows.designed[at] << y;
        }
        if (shownInk)
            rows.shown << y;
    }
    return rows;
}

QString listed(const QList<int> &rows)
{
    QStringList texts;
    for (int row : rows)
        texts << QString::number(row);
    return texts.join(' ');
}

// The site panel's text against the panel: the colour most of its inked
// pixels have, the one the glyphs' smoothing runs between.
QColor textColor(const QImage &image, const QRect &rect, const QColor &background)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = qAbs(pixel.red() - background.red()) + qAbs(pixel.green() - background.green())
                    + qAbs(pixel.blue() - background.blue());
            if (distance > 120)
                ++counts[pixel.rgb()];
        }
    }
    return counts.isEmpty() ? background : QColor(mostCounted(counts));
}

QString describe(const Ink &ink)
{
    return QString("ink %1 px wide in %2 runs%3").arg(ink.width()).arg(ink.runs)
            .arg(ink.touchesEdge ? ", touching the frame" : "");
}

struct Field
{
    const char *name;
    QRect rect;
    QString text;
};

// The fields and where their text may stand: inside the designed frame of
// one pixel, with a pixel to spare.
const Field typedFields[] = {
    {"Edit1", QRect(88, 56, 33, 21), "2000"},
    {"Edit11", QRect(128, 56, 33, 21), "1000"},
};
const QRect edit2Rect(168, 56, 465, 21);
// The date picker, and a point on its text, left of its drop-down arrow.
const QRect datePicker(392, 240, 88, 17);
const QPoint datePickerText(430, 248);

struct Band
{
    const char *name;
    QRect caption;
    double ratio;
};

// Black on the bands reaches 12 and more.  "версия 2" is red by design:
// on the classic face 3.5, and on no light face 4.5.
const Band bands[] = {
    {"Факториалы", QRect(64, 16, 566, 24), 4.5},
    {"количество цифр:", QRect(392, 96, 172, 20), 4.5},
    {"что можно встретить на нашем сайте:", QRect(56, 88, 321, 32), 4.5},
    {"версия 2", QRect(632, 416, 45, 13), 3.0},
};

const QPoint facePoint(20, 300);
const QRect button1Rect(80, 136, 169, 30);
// The panel's first lines of text, inside its frame.
const QRect panelText(68, 124, 296, 60);

QString pluginPath(const QString &plugin)
{
    return QLibraryInfo::path(QLibraryInfo::PluginsPath) + '/' + plugin;
}

// A look: what a desktop sets, the plugins and packages that draw it, the
// KDE colour scheme it copies into kdeglobals, and the icon theme whose
// icons Qt draws in it (none without a platform theme).
struct Look
{
    const char *name;
    QStringList environment;
    QStringList plugins;
    const char *packages;
    const char *colorScheme;
    const char *iconTheme;
};

const QStringList kde{"QT_QPA_PLATFORMTHEME=kde", "XDG_CURRENT_DESKTOP=KDE", "KDE_FULL_SESSION=true",
                      "KDE_SESSION_VERSION=6"};
const QStringList kdePlugins{"platformthemes/KDEPlasmaPlatformTheme6.so", "styles/breeze6.so"};
const Look looks[] = {
    {"Fusion", {}, {}, "", "", ""},
    {"gtk3 Adwaita:dark", {"QT_QPA_PLATFORMTHEME=gtk3", "GTK_THEME=Adwaita:dark"},
     {"platformthemes/libqgtk3.so"}, "qt6-gtk-platformtheme", "", "Adwaita"},
    {"adwaita", {"QT_STYLE_OVERRIDE=adwaita"}, {"styles/adwaita.so"}, "adwaita-qt6", "", ""},
    {"adwaita-dark", {"QT_STYLE_OVERRIDE=adwaita-dark"}, {"styles/adwaita.so"}, "adwaita-qt6", "", ""},
    {"Breeze", kde, kdePlugins, "plasma-integration and kde-style-breeze", "BreezeLight", "breeze"},
    {"Breeze Dark", kde, kdePlugins, "plasma-integration and kde-style-breeze", "BreezeDark", "breeze"},
};

// As a user scales Qt programs, and as desktops set it per screen (Xvfb's
// one output is "screen").
struct Scale
{
    const char *name;
    const char *variable;
    double scale;
};

const Scale everyLook[] = {
    {"100 %", "", 1.0},
    {"150 %", "QT_SCALE_FACTOR=1.5", 1.5},
    {"200 %", "QT_SCREEN_SCALE_FACTORS=screen=2;", 2.0},
};
const Scale fusionAlone[] = {
    {"125 %", "QT_SCALE_FACTOR=1.25", 1.25},
    {"125 % screen", "QT_SCREEN_SCALE_FACTORS=screen=1.25;", 1.25},
    {"150 % screen", "QT_SCREEN_SCALE_FACTORS=screen=1.5;", 1.5},
    {"200 % factor", "QT_SCALE_FACTOR=2", 2.0},
};

void addLookColumns()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("plugins");
    QTest::addColumn<QString>("packages");
    QTest::addColumn<QString>("colorScheme");
    QTest::addColumn<QString>("iconTheme");
    QTest::addColumn<double>("scale");
}

// Whether the row is one of this run's: ctest runs the suite in parts side
// by side, each on a server of its own, part K of N (ORVEKTA_TEST_PART=K/N)
// taking every Nth row from the Kth.  Without it a run takes them all.
// A part that is not one of N takes no row, and initTestCase fails.
bool isInThisPart(int row)
{
    const QStringList part = qEnvironmentVariable("ORVEKTA_TEST_PART", "1/1").split('/');
    const int index = part.value(0).toInt();
    const int count = part.value(1).toInt();
    return part.size() == 2 && index >= 1 && index <= count && row % count == index - 1;
}

void addLookRow(int row, const Look &look, const Scale &scale)
{
    if (!isInThisPart(row))
        return;
    QStringList environment = look.environment;
    if (*scale.variable)
        environment << scale.variable;
    QTest::addRow("%s %s", look.name, scale.name) << environment << look.plugins << QString(look.packages)
            << QString(look.colorScheme) << QString(look.iconTheme) << scale.scale;
}

// The icons Qt asks the icon theme for, for the fields' context menu.
const char *const editMenuIcons[] = {
    "edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete", "edit-select-all",
};

// How many of the menu's icons the theme has a picture of, in any size.
int themedMenuIcons(const QString &theme)
{
    if (theme.isEmpty())
        return 0;
    QSet<QString> names;
    QDirIterator pictures("/usr/share/icons/" + theme, {"*.png", "*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (pictures.hasNext())
        names.insert(QFileInfo(pictures.next()).completeBaseName());
    return int(std::ranges::count_if(editMenuIcons, [&names](const char *icon) { return names.contains(icon); }));
}

// The letter that chooses a menu item from the keyboard, as the keysym of
// its small letter.
QString mnemonicKeysym(const QString &words)
{
    const char32_t letter = QChar::toLower(char32_t(QKeySequence::mnemonic(words)[0].key()));
    return QString("U%1").arg(uint(letter), 4, 16, QChar('0')).toUpper();
}

bool stands(const QColor &color, const QColor &base)
{
    return qMax(qAbs(color.red() - base.red()), qMax(qAbs(color.green() - base.green()),
                                                      qAbs(color.blue() - base.blue()))) > 40;
}

// The pixels that stand out from the commonest colour of the rectangle.
int inkPixels(const QImage &image, const QRect &rect, const QColor &base)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += stands(image.pixelColor(x, y), base);
    }
    return count;
}

// The runs of rows, at least so high, where something stands out from the
// strip's commonest colour: the icons down a menu's icon column, and not
// the one-pixel lines between its groups.  A gap of a few rows inside an
// icon (Breeze's dotted "select all", the lid of its bin) does not end it.
int inkRuns(const QImage &image, const QRect &strip, int leastHeight, int longestGap)
{
    const QColor base = commonest(image, strip);
    int runs = 0;
    int first = -1;
    int last = -1;
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        if (inkPixels(image, QRect(strip.left(), y, strip.width(), 1), base) == 0)
            continue;
        if (first >= 0 && y - last - 1 > longestGap) {
            runs += last - first + 1 >= leastHeight;
            first = -1;
        }
        if (first < 0)
            first = y;
        last = y;
    }
    return runs + (first >= 0 && last - first + 1 >= leastHeight);
}

QRect differences(const QImage &before, const QImage &after, const QRect &where)
{
    QRect changed;
    for (int y = where.top(); y <= where.bottom(); ++y) {
        for (int x = where.left(); x <= where.right(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

// Why a look cannot be shown here, if it cannot.
QString missingPlugin(const QStringList &plugins, const QString &packages)
{
    for (const QString &plugin : plugins) {
        if (!QFileInfo::exists(pluginPath(plugin)))
            return QString("%1 is not installed (%2)").arg(packages, plugin);
    }
    return {};
}

} // namespace

void LooksTest::initTestCase()
{
    // Room for the window at twice its size at twice its place.
    QVERIFY2(std::ranges::any_of(std::views::iota(0, 20), isInThisPart),
             "ORVEKTA_TEST_PART is not K/N, part K of N");
    m_display = std::make_unique<XDisplay>("1920x1200x24");
    QVERIFY2(m_display->isRunning(), "Xvfb could not be started");
    QVERIFY(m_configHome.isValid());
    installFontSubstitutes();
    QTranslator catalogue;
    if (catalogue.load(QLocale(QLocale::Russian, QLocale::Russia), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        m_cutKey = mnemonicKeysym(catalogue.translate("QLineEdit", "Cu&t"));
        m_pasteKey = mnemonicKeysym(catalogue.translate("QLineEdit", "&Paste"));
        bindKeys({m_cutKey, m_pasteKey});
    }
}

// Binds each keysym to a key code of its own that the keyboard leaves
// empty, as a Russian keyboard has its letters.  Without one, xdotool maps
// a spare key code for the moment it types, and a program that reads the
// key after the code was mapped again gets nothing.
void LooksTest::bindKeys(const QStringList &keysyms) const
{
    static const QRegularExpression emptyKey(R"(^keycode\s+(\d+) =\s*$)");
    QStringList empty;
    for (const QString &line : QString::fromLatin1(m_display->run("xmodmap", {"-pke"})).split('\n')) {
        if (const QRegularExpressionMatch match = emptyKey.match(line); match.hasMatch())
            empty << match.captured(1);
    }
    // One is left for xdotool's own.
    QVERIFY2(empty.size() > keysyms.size(), "the keyboard has no empty key codes");
    for (qsizetype i = 0; i < keysyms.size(); ++i)
        m_display->run("xmodmap", {"-e", QString("keycode %1 = %2").arg(empty[empty.size() - 1 - i], keysyms[i])});
}

void LooksTest::cleanup()
{
    m_program.kill();
    m_program.waitForFinished(5000);
    QVERIFY(QTest::qWaitFor([this] { return m_display->findWindow("Orvekta").isEmpty(); }, patience));
}

// The program's environment is the test's, less anything that would choose
// a look, plus the case's.
void LooksTest::startProgram(const QStringList &environment)
{
    QProcessEnvironment programEnvironment = withoutTestLibraryMarks(QProcessEnvironment::systemEnvironment());
    for (const char *name : {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_THEME", "QT_SCALE_FACTOR",
                             "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "XDG_CURRENT_DESKTOP",
                             "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "DESKTOP_SESSION", "LANGUAGE", "LC_ALL",
                             "LC_MESSAGES"})
        programEnvironment.remove(name);
    programEnvironment.insert("DISPLAY", m_display->name());
    programEnvironment.insert("QT_QPA_PLATFORM", "xcb");
    programEnvironment.insert("XDG_CONFIG_HOME", m_configHome.path());
    for (const QString &variable : environment)
        programEnvironment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    m_program.setProcessEnvironment(programEnvironment);
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    endWithTest(m_program);
    m_program.start(ORVEKTA_EXECUTABLE, {});
    QVERIFY(m_program.waitForStarted(5000));
    m_window = m_display->waitForWindow("Orvekta");
    QVERIFY2(!m_window.isEmpty(), "the window did not appear");
    const QString info = QString::fromLatin1(m_display->run("xwininfo", {"-id", m_window}));
    m_origin = QPoint(windowInfoField(info, "Absolute upper-left X"), windowInfoField(info, "Absolute upper-left Y"));
}

// The scheme as KDE's settings keep it: its colours copied into kdeglobals,
// with the style the desktop draws Qt programs in.
void LooksTest::startInLook(const QStringList &environment, const QString &colorScheme)
{
    QFile kdeglobals(m_configHome.filePath("kdeglobals"));
    kdeglobals.remove();
    if (!colorScheme.isEmpty()) {
        QFile scheme("/usr/share/color-schemes/" + colorScheme + ".colors");
        QVERIFY2(scheme.open(QIODevice::ReadOnly), qPrintable(scheme.fileName()));
        QVERIFY(kdeglobals.open(QIODevice::WriteOnly));
        kdeglobals.write(scheme.readAll() + "\n[General]\nColorScheme=" + colorScheme.toUtf8()
                         + "\n\n[KDE]\nwidgetStyle=Breeze\n");
        kdeglobals.close();
    }
    startProgram(environment);
}

// The window once the banner box has gone with the letters, as it does when
// the animation ends; null if it never did.
QImage LooksTest::waitForAnimationEnd(double scale) const
{
    QImage shot;
    const bool ended = QTest::qWaitFor([&] {
        shot = windowShot();
        return !shot.isNull() && shot.pixel(scaled(QPoint(600, 180), scale)) == shot.pixel(scaled(facePoint, scale));
    }, patience);
    return ended ? shot : QImage();
}

// The popup that opens over the screen as it was before, within where: its
// rectangle on the screen once it stands still, or none.  What changes
// before it shows, such as a field's selection, is smaller than a popup.
QRect LooksTest::waitForPopup(const QImage &before, const QRect &where, double scale) const
{
    const QSize least = QSize(80, 60) * scale;
    QImage previous;
    QRect popup;
    const bool shown = QTest::qWaitFor([&] {
        const QImage shot = m_display->screenshot();
        const bool still = !shot.isNull() && shot == previous;
        previous = shot;
        popup = still ? differences(before, shot, where) : QRect();
        return popup.width() >= least.width() && popup.height() >= least.height();
    }, patience);
    return shown ? popup : QRect();
}

// The window alone: a fraction of the screen to encode and decode.
QImage LooksTest::windowShot() const
{
    return QImage::fromData(m_display->run("import", {"-window", m_window, "png:-"}), "PNG");
}

void LooksTest::typedDigitsAndBands_data()
{
    addLookColumns();
    int row = 0;
    for (const Look &look : looks) {
        for (const Scale &scale : everyLook)
            addLookRow(row++, look, scale);
    }
    for (const Scale &scale : fusionAlone)
        addLookRow(row++, looks[0], scale);
}

void LooksTest::typedDigitsAndBands()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, plugins);
    QFETCH(QString, packages);
    QFETCH(QString, colorScheme);
    QFETCH(double, scale);
    if (const QString missing = missingPlugin(plugins, packages); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    startInLook(environment, colorScheme);
    if (QTest::currentTestFailed())
        return;
    QImage shot = waitForAnimationEnd(scale);
    QVERIFY2(!shot.isNull(), "the animation did not end");

    // Typed as a user types, then the result field takes the focus, so that
    // no text cursor stands in the typed ones.
    for (const Field &field : typedFields) {
        const QPoint centre = m_origin + scaled(field.rect.center(), scale);
        m_display->run("xdotool", {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1",
                                   "key", "ctrl+a", "type", field.text});
    }
    const QPoint result = m_origin + scaled(edit2Rect.center(), scale);
    m_display->run("xdotool", {"mousemove", QString::number(result.x()), QString::number(result.y()), "click", "1"});

    const auto textRect = [scale](const Field &field) {
        return scaled(field.rect.adjusted(1, 1, -1, -1), scale).adjusted(1, 1, -1, -1);
    };
    const auto whole = [&](const QImage &image, const Field &field) {
        return referenceInk(field.text, scale).matches(inkOf(image, textRect(field)));
    };
    // A look that never shows them whole is told by the checks below.
    static_cast<void>(QTest::qWaitFor([&] {
        shot = windowShot();
        return !shot.isNull()
                && std::ranges::all_of(typedFields, [&](const Field &field) { return whole(shot, field); });
    }, typingPatience));

    const QColor face = shot.pixelColor(scaled(facePoint, scale));
    QVERIFY2(isLight(face), qPrintable(QString("the face is %1").arg(face.name())));
    for (const Band &band : bands) {
        const QRect rect = scaled(band.caption, scale);
        const QColor background = commonest(shot, rect);
        const int readable = readablePixels(shot, rect, background, band.ratio);
        // The least of them, "версия 2", has some 70 such pixels at 100 %.
        QVERIFY2(readable >= 20 * scale * scale,
                 qPrintable(QString("\"%1\": %2 pixels reach a contrast of %3 against the band %4")
                                    .arg(band.name).arg(readable).arg(band.ratio).arg(background.name())));
        if (band.ratio < 4.5)
            QVERIFY2(isLight(background), qPrintable(QString("\"%1\" is on %2").arg(band.name, background.name())));
    }
    for (const Field &field : typedFields) {
        const QColor base = commonest(shot, textRect(field));
        QVERIFY2(isLight(base), qPrintable(QString("%1 is %2").arg(field.name, base.name())));
        const Ink shown = inkOf(shot, textRect(field));
        const ReferenceInk reference = referenceInk(field.text, scale);
        QVERIFY2(reference.matches(shown),
                 qPrintable(QString("%1 \"%2\": %3; drawn offscreen %4 to %5 px wide in %6 to %7 runs")
                                    .arg(field.name, field.text, describe(shown)).arg(reference.leastWidth)
                                    .arg(reference.mostWidth).arg(reference.leastRuns).arg(reference.mostRuns)));
    }

    // Every caption shows each row of its glyphs that it draws with nothing
    // over it: a field laid over a label's top edge hides none of them.
    // And each stands on the baseline the designed face gives its height:
    // the window's ink is in the rows where the caption's font, drawn on
    // that baseline, puts it.  At a scale of a fraction a designed row is no
    // whole number of screen rows, and the check is left to the whole ones.
    initializeWindowUnit();
    const QImage emblem = Form1->Image2->canvas()->image();
    QStringList cutCaptions;
    QStringList misplacedCaptions;
    QSet<int> heights;
    const auto labels = Form1->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        const CaptionRows rows = label->isHidden() ? CaptionRows() : captionRows(shot, label, scale);
        if (rows.hidden != 0 || rows.shown != rows.drawn)
            cutCaptions << QString("%1 \"%2\": its glyphs ink rows %3 drawn alone, the window shows ink in rows %4, "
                                   "%5 inked pixels lie under other controls")
                                   .arg(label->objectName(), label->text().trimmed(), listed(rows.drawn),
                                        listed(rows.shown)).arg(rows.hidden);
        if (label->isHidden())
            continue;
        heights.insert(label->font().pixelSize());
        if (designedBaseline(label) < 0 || (!rows.designed.isEmpty() && !rows.designed.contains(rows.shown)))
            misplacedCaptions << QString("%1 \"%2\", %3 px high: the window shows ink in rows %4, on the designed "
                                         "baseline %5 rows below its top it inks rows %6")
                                         .arg(label->objectName(), label->text().trimmed())
                                         .arg(label->font().pixelSize()).arg(listed(rows.shown))
                                         .arg(designedBaseline(label))
                                         .arg(listed(rows.designed.value(rows.designed.size() / 2)));
    }
    finalizeWindowUnit();
    QVERIFY2(cutCaptions.isEmpty(), qPrintable(cutCaptions.join("; ")));
    QVERIFY2(misplacedCaptions.isEmpty(), qPrintable(misplacedCaptions.join("; ")));
    QCOMPARE(heights, QSet<int>({11, 16, 21}));

    // At twice the size each designed pixel of the emblem is a 2 x 2 block
    // of the colour the emblem painter gave it.
    if (scale == 2.0) {
        int blurred = 0;
        // Label8's top row covers the emblem's bottom row.
        for (int y = 0; y + 1 < emblem.height(); ++y) {
            for (int x = 0; x < emblem.width(); ++x) {
                const QPoint block = scaled(QPoint(392 + x, 128 + y), scale);
                for (const QPoint offset : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                    blurred += ((shot.pixel(block + offset) ^ emblem.pixel(x, y)) & 0xFFFFFFu) != 0;
            }
        }
        QVERIFY2(blurred == 0, qPrintable(QString("%1 pixels off the emblem's").arg(blurred)));
    }

    // A section button fills the panel with lime text, which must read on
    // the panel's colour.
    const QPoint button = m_origin + scaled(button1Rect.center(), scale);
    m_display->run("xdotool", {"mousemove", QString::number(button.x()), QString::number(button.y()), "click", "1"});
    const QRect panel = scaled(panelText, scale);
    QColor panelColor;
    QColor text;
    QVERIFY2(QTest::qWaitFor([&] {
        shot = windowShot();
        if (shot.isNull())
            return false;
        panelColor = commonest(shot, panel);
        text = textColor(shot, panel, panelColor);
        return text != panelColor;
    }, patience), "the section button did not fill the panel");
    const double ratio = contrast(text, panelColor);
    QVERIFY2(ratio >= 4.5, qPrintable(QString("the panel's text %1 on %2: a contrast of %3")
                                              .arg(text.name(), panelColor.name()).arg(ratio, 0, 'f', 2)));
}

void LooksTest::russianMenuAndCalendar_data()
{
    addLookColumns();
    int row = 0;
    for (const Look &look : looks) {
        for (const Scale &scale : everyLook)
            addLookRow(row++, look, scale);
    }
}

// On a Russian desktop the fields' context menu has Qt's Russian words:
// its items answer the letters Qt's catalogue gives them.  The icons the
// look's icon theme has for them are drawn, and so are the calendar's
// month arrows.
void LooksTest::russianMenuAndCalendar()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, plugins);
    QFETCH(QString, packages);
    QFETCH(QString, colorScheme);
    QFETCH(QString, iconTheme);
    QFETCH(double, scale);
    if (const QString missing = missingPlugin(plugins, packages); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QVERIFY2(!m_cutKey.isEmpty(), "Qt's Russian catalogue is not installed (qt6-translations-l10n)");
    // Else English letters would pass.
    QVERIFY(m_cutKey != mnemonicKeysym("Cu&t") && m_pasteKey != mnemonicKeysym("&Paste"));

    startInLook(environment << "LANG=ru_RU.UTF-8" << "TZ=Europe/Moscow", colorScheme);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!waitForAnimationEnd(scale).isNull(), "the animation did not end");

    const Field &field = typedFields[0];
    const auto at = [&](const QPoint &designed) {
        const QPoint point = m_origin + scaled(designed, scale);
        return QStringList{QString::number(point.x()), QString::number(point.y())};
    };
    const QPoint fieldCentre = field.rect.center();
    m_display->run("xdotool", QStringList{"mousemove"} + at(fieldCentre)
                   + QStringList{"click", "1", "key", "ctrl+a", "type", field.text});
    m_display->run("xdotool", {"key", "ctrl+a"});
    const QImage screen = m_display->screenshot();
    const QSize screenSize = screen.size();
    // Opened where the pointer is, and shown with the pointer away from it,
    // so that no item is highlighted.
    const auto openMenu = [&] {
        m_display->run("xdotool", QStringList{"mousemove"} + at(fieldCentre) + QStringList{"click", "3", "mousemove"}
                       + at(facePoint));
    };
    openMenu();
    const QPoint pointer = m_origin + scaled(fieldCentre, scale);
    const QRect menu = waitForPopup(screen, QRect(pointer, screenSize).intersected(screen.rect()), scale);
    QVERIFY2(!menu.isEmpty(), "the context menu did not open");

    // The icon column, left of the items' words.
    const QRect iconColumn(menu.left() + qRound(3 * scale), menu.top(), qRound(21 * scale), menu.height());
    // Breeze draws 12 of its 16 rows at 100 %; the groups' lines stand 5 rows
    // away from the icons next to them.
    const int icons = inkRuns(m_display->screenshot(), iconColumn, qRound(6 * scale), qRound(3 * scale));
    const int themed = themedMenuIcons(iconTheme);
    QVERIFY2(icons >= themed, qPrintable(QString("%1 of the menu's icons are drawn; %2 has %3 of them")
                                                 .arg(icons).arg(iconTheme).arg(themed)));

    const QRect textRect = scaled(field.rect.adjusted(1, 1, -1, -1), scale).adjusted(1, 1, -1, -1);
    const ReferenceInk reference = referenceInk(field.text, scale);
    m_display->run("xdotool", {"key", m_cutKey});
    // The text cursor may still show.
    QVERIFY2(QTest::qWaitFor([&] { return inkOf(windowShot(), textRect).width() < reference.leastWidth / 2; },
                             patience),
             qPrintable(QString("%1 did not cut the field's text").arg(m_cutKey)));
    const QImage cutShot = m_display->screenshot();
    openMenu();
    QVERIFY2(!waitForPopup(cutShot, QRect(pointer, screenSize).intersected(cutShot.rect()), scale).isEmpty(),
             "the context menu did not open again");
    m_display->run("xdotool", {"key", m_pasteKey});
    // The result field takes the focus, so that no text cursor shows.
    m_display->run("xdotool", QStringList{"mousemove"} + at(edit2Rect.center()) + QStringList{"click", "1"});
    QVERIFY2(QTest::qWaitFor([&] { return reference.matches(inkOf(windowShot(), textRect)); }, patience),
             qPrintable(QString("%1 did not paste \"%2\" back").arg(m_pasteKey, field.text)));

    // The calendar opens under the date picker, its month arrows at the
    // ends of its top bar.
    const QImage beforeCalendar = m_display->screenshot();
    m_display->run("xdotool", QStringList{"mousemove"} + at(datePickerText) + QStringList{"click", "1", "key", "F4"});
    const QPoint below = m_origin + scaled(QPoint(datePicker.left(), datePicker.bottom() + 1), scale);
    const QRect calendar = waitForPopup(beforeCalendar, QRect(below, screenSize).intersected(beforeCalendar.rect()),
                                        scale);
    QVERIFY2(!calendar.isEmpty(), "the calendar did not open");
    const QImage calendarShot = m_display->screenshot();
    const int side = qRound(18 * scale);
    const int inset = qRound(2 * scale);
    const QColor bar = commonest(calendarShot, QRect(calendar.topLeft(), QSize(calendar.width(), side)));
    const QRect arrows[] = {
        QRect(calendar.left() + inset, calendar.top() + inset, side, side),
        QRect(calendar.right() - inset - side, calendar.top() + inset, side, side),
    };
    for (const QRect &arrow : arrows) {
        const int ink = inkPixels(calendarShot, arrow, bar);
        QVERIFY2(ink >= 12 * scale * scale, qPrintable(QString("a month arrow at %1, %2 has %3 pixels on the bar %4")
                                                               .arg(arrow.x()).arg(arrow.y()).arg(ink).arg(bar.name())));
    }
}

QTEST_MAIN(LooksTest)
#include "tst_looks.moc"
