/*
 * Checks colour conversion, widget tags, the picture box and its canvas, the memo, the date picker
 * and the form's resize reports against fixed expectations. Qt Test runs the private slots in the
 * order they are declared, and a slot ending in _data supplies the rows that its namesake fetches.
 * Tests that need widgets build them locally, so no widget state passes from one test to the next.
 * QTEST_MAIN provides the application object that the widgets and the palette depend on.
 */
#include "canvas.h"
#include "colors.h"
#include "control_tag.h"
#include "date_time_picker.h"
#include "form_sizing.h"
#include "memo.h"
#include "picture_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

class PlatformTest : public QObject
{
    Q_OBJECT

private slots:
    void namedColors_data();
    void namedColors();
    void colorRoundTrip();
    void activeCaptionLooksLikeATitleBar();
    void tagsStartAtZero();

    void pictureBoxHasNoPictureUntilAsked();
    void canvasStartsWhiteAtBoxSize();
    void canvasKeepsEveryByte();
    void canvasIgnoresOutsidePixels();

    void memoAppendsLines_data();
    void memoAppendsLines();
    void memoKeepsTypedText();
    void memoScrollBars();

    void datePickerValue();
    void formSizingReportsOnlyShownResizes();
};

void PlatformTest::namedColors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    QTest::newRow("aqua") << "clAqua" << QColor(0, 255, 255);
    QTest::newRow("yellow") << "clYellow" << QColor(255, 255, 0);
    QTest::newRow("sky blue") << "clSkyBlue" << QColor(166, 202, 240);
    QTest::newRow("lime") << "clLime" << QColor(0, 255, 0);
    QTest::newRow("red") << "clRed" << QColor(255, 0, 0);
    QTest::newRow("white") << "clWhite" << QColor(255, 255, 255);
}

void PlatformTest::namedColors()
{
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QCOMPARE(ColorToQColor(ColorFromName(name)), color);
}

void PlatformTest::colorRoundTrip()
{
    // 0x00BBGGRR: the low byte is red.
    QCOMPARE(ColorToQColor(0x00563412), QColor(0x12, 0x34, 0x56));
    QCOMPARE(QColorToColor(QColor(0x12, 0x34, 0x56)), TColor(0x00563412));
    // clWindow follows the palette, so it is compared with Base and not with a fixed colour.
    QCOMPARE(ColorToQColor(clWindow), QApplication::palette().color(QPalette::Base));
}

void PlatformTest::activeCaptionLooksLikeATitleBar()
{
    const QColor caption = ColorToQColor(clActiveCaption);
    // The sum of the three channel differences, from 0 to 765. Sky blue (166, 202, 240) lies 89 +
    // 53 + 15 = 157 from white.
    const auto distance = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    };
    QVERIFY(distance(caption, Qt::white) > 120);
    QVERIFY(distance(caption, ColorToQColor(clSkyBlue)) > 120);
}

void PlatformTest::tagsStartAtZero()
{
    QLineEdit edit;
    QCOMPARE(Tag(&edit), 0);
    SetTag(&edit, 701);
    QCOMPARE(Tag(&edit), 701);
}

void PlatformTest::pictureBoxHasNoPictureUntilAsked()
{
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::red);
    window.setPalette(palette);
    window.resize(40, 40);
    PictureBox box(&window);
    box.setGeometry(0, 0, 20, 20);

    QVERIFY(!box.hasPicture());
    // The point lies inside the box, so red means that the window shows through it.
    QCOMPARE(window.grab().toImage().pixelColor(5, 5), QColor(Qt::red));

    // Asking for the canvas is what creates the picture; the result is not needed here.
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
    // A second request must give the same canvas, or a pointer kept by a caller would no longer
    // draw on the box.
    QCOMPARE(box.canvas(), canvas);
}

void PlatformTest::canvasKeepsEveryByte()
{
    PictureBox box;
    box.resize(4, 4);
    Canvas *canvas = box.canvas();
    // 18 * 65536 is 0x00120000, blue alone. The other values differ in each byte they use, so
    // swapped or rounded channels would show.
    for (TColor color : {TColor(18 * 65536), TColor(0x00563412), TColor(0x00010203), TColor(0x00FEFF00)}) {
        canvas->setPixel(1, 2, color);
        QCOMPARE(canvas->pixel(1, 2), color);
    }
    // The mirrored position must stay white, which catches x and y being exchanged.
    QCOMPARE(canvas->pixel(2, 1), clWhite);
}

void PlatformTest::canvasIgnoresOutsidePixels()
{
    PictureBox box;
    box.resize(3, 3);
    Canvas *canvas = box.canvas();
    const QImage before = canvas->image();
    // QImage warns about coordinates outside it, so a warning means that a point got through
    // unchecked.
    QTest::failOnWarning(QRegularExpression(".*"));
    // The valid range is 0 to 2. The first four points lie one step beyond each edge, and both
    // reading and writing are tried there.
    for (const QPoint p : {QPoint(3, 0), QPoint(0, 3), QPoint(-1, 1), QPoint(1, -1), QPoint(100, 100)}) {
        canvas->setPixel(p.x(), p.y(), canvas->pixel(p.x(), p.y()) + 5);
    }
    QCOMPARE(canvas->image(), before);
}

void PlatformTest::memoAppendsLines_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::newRow("one line") << QStringList{"  first "};
    // The text of an empty memo and of one holding a single empty line is the same, so the text
    // alone cannot tell whether a line was added.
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

void PlatformTest::memoKeepsTypedText()
{
    Memo memo;
    memo.show();
    QTest::keyClicks(&memo, "typed");
    memo.addLine("added");
    // The outer parentheses keep the macro from splitting its arguments at the comma between the
    // braces.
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

void PlatformTest::datePickerValue()
{
    DateTimePicker picker;
    picker.setDateValue(40086.67937228009);
    // The whole part counts days and the fraction is the time of day: 0.67937228009 of 86400
    // seconds is 58697.765 seconds, or 16:18:17.765.
    QCOMPARE(picker.dateTime(), QDateTime(QDate(2009, 9, 30), QTime(16, 18, 17, 765)));
    QVERIFY(picker.calendarPopup());
}

void PlatformTest::formSizingReportsOnlyShownResizes()
{
    QWidget form;
    form.resize(699, 480);
    QList<QSize> reported;
    new FormSizing(&form, [&reported](int &width, int &height, bool &resize) {
        reported << QSize(width, height);
        QVERIFY(resize);
    });
    form.resize(600, 400); // the program's own sizing before the first show
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(reported.isEmpty());

    form.windowHandle()->resize(800, 500); // as the window system would
    // The new size arrives through the event loop, so the comparison is retried. It also demands
    // exactly one report.
    QTRY_COMPARE(reported, QList<QSize>{QSize(800, 500)});
    QCOMPARE(form.size(), QSize(800, 500));
}

QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
