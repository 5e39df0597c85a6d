// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"
#include "factorial3.h"
#include "painters.h"
#include "picture_box.h"

#include <QTest>

#include <functional>

namespace {

// The value of data pixel (x, y) in a given pass of a fixture picture.
using PassValue = std::function<int(int pass, int x, int y)>;

// The rows of one pass, made from a PassValue.
class FixturePass
{
public:
    // Writes each value as two upper-case hex digits, so 10 becomes "0A". Values must lie in 0 to
    // 255: a larger one would take three digits and push the rest of its row out of place.
    FixturePass(int pass, int width, int height, const PassValue &value)
    {
        for (int y = 1; y <= height; ++y) {
            QByteArray row;
            for (int x = 1; x <= width; ++x)
                row += QByteArray::number(value(pass, x, y), 16).rightJustified(2, '0').toUpper();
            m_rows.append(row);
            // The pointer goes to the row's own heap buffer, which stays where it is when m_rows
            // grows and moves its QByteArrays.
            m_pointers.append(m_rows.constLast().constData());
        }
    }

    // The rows point into this object's bytes, so the pass must outlive whatever reads them.
    PassRows rows() const { return m_pointers; }

private:
    QList<QByteArray> m_rows;
    QList<const char *> m_pointers;
};

// Known rows: pass 1 holds the column, the later passes the row, so each
// byte shows which pass and which data pixel it came from.  Data pixels
// beyond the visible picture hold `outside`.
PassValue knownRows(QSize visible, int outside)
{
    // Captures by value, as the returned function is called after the arguments here are gone.
    return [=](int pass, int x, int y) {
        if (x > visible.width() || y > visible.height())
            return outside;
        // Passes 2 and 3 lie 100 apart so that a swap of the two shows: in row 5 they hold 5 and
        // 105. The highest value, 189 in the emblem's row 89, still fits two hex digits.
        return pass == 1 ? x : pass == 2 ? y : 100 + y;
    };
}

// The default outside value, 238, is above every value of a visible pixel, so a hidden pixel that
// leaks into the picture stands out.
PassValue knownEmblem(int outside = 0xEE)
{
    return knownRows({104, 89}, outside);
}

PassValue knownPortrait(int outside = 0xEE)
{
    return knownRows({50, 74}, outside);
}

// Paints into a fresh picture box of the given size, first filled with `fill`.
QImage painted(QSize size, TColor fill, const std::function<void(Canvas &)> &paint)
{
    PictureBox box;
    // The size has to be set before the canvas is asked for, since the canvas is made at the box's
    // size.
    box.resize(size);
    Canvas &canvas = *box.canvas();
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            canvas.setPixel(x, y, fill);
    paint(canvas);
    return canvas.image();
}

// The box is eight rows higher than the data, which leaves rows to check below the picture. The
// passes are named locals because rows() merely points into them while the painting runs.
QImage paintEmblem(const PassValue &value, TColor fill = clWhite)
{
    const FixturePass pass1(1, emblemWidth, emblemHeight, value);
    const FixturePass pass2(2, emblemWidth, emblemHeight, value);
    const FixturePass pass3(3, emblemWidth, emblemHeight, value);
    return painted({105, 97}, fill, [&](Canvas &canvas) {
        // A table of its own keeps these paintings away from emblemRowTable, which belongs to the
        // real window.
        RowTable table;
        paintEmblemPasses(canvas, table, {pass1.rows(), pass2.rows(), pass3.rows()});
    });
}

QImage paintPortrait(const PassValue &value)
{
    const FixturePass pass1(1, portraitWidth, portraitHeight, value);
    const FixturePass pass2(2, portraitWidth, portraitHeight, value);
    return painted({51, 75}, clWhite, [&](Canvas &canvas) {
        RowTable table;
        paintPortraitPasses(canvas, table, {pass1.rows(), pass2.rows()});
    });
}

TColor colorAt(const QImage &image, int x, int y)
{
    // A QRgb has red above blue and a TColor has blue above red, so the bytes change places:
    // 0xFF123456 becomes 0x00563412.
    const QRgb rgb = image.pixel(x, y);
    return TColor(qBlue(rgb)) << 16 | TColor(qGreen(rgb)) << 8 | TColor(qRed(rgb));
}

// Takes the highest byte first, so color(0x40, 0x10, 0x01) is 0x00401001. Each part must be a
// single byte, or it spills into its neighbour.
TColor color(int blue, int green, int red)
{
    return TColor(blue) << 16 | TColor(green) << 8 | TColor(red);
}

} // namespace

// Tests the painters in two ways: with made-up passes painted into a box of their own, where each
// byte tells its origin, and on Form1, with the real rows.
class PaintersTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emblemChannels_data();
    void emblemChannels();
    void emblemWrittenOnceThenAddedTwice();
    void emblemLastColumnHasNoEffect();
    void emblemBordersStayWhite();
    void emblemShowsWholeBeneathEmptyPortrait();
    void emblemTableHoldsThirdPass();

    void portraitChannels();
    void portraitLastColumnAndRowHaveNoEffect();
    void portraitRedIsZeroAndBordersWhite();
    void portraitTwiceIsSameAsOnce();
};

// Runs before each test and each data row, so no painting on Form1 carries over to the next.
void PaintersTest::init()
{
    initializeWindowUnit();
}

void PaintersTest::cleanup()
{
    // emblemTableHoldsThirdPass has finalized the unit already when this runs, so finalizing must
    // bear being done twice.
    finalizeWindowUnit();
}

// Passes 2 and 3 trade channels with the row's parity. The rows picked are both ends and those
// around the middle, 45, where a fault in the order of rows would show.
void PaintersTest::emblemChannels_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("greenPass");
    QTest::addColumn<int>("redPass");

    QTest::newRow("odd row 1") << 1 << 3 << 2;
    QTest::newRow("odd row 43") << 43 << 3 << 2;
    QTest::newRow("middle row 45") << 45 << 3 << 2;
    QTest::newRow("odd row 47") << 47 << 3 << 2;
    QTest::newRow("odd row 89") << 89 << 3 << 2;
    QTest::newRow("even row 2") << 2 << 2 << 3;
    QTest::newRow("even row 44") << 44 << 2 << 3;
    QTest::newRow("even row 46") << 46 << 2 << 3;
    QTest::newRow("even row 88") << 88 << 2 << 3;
}

void PaintersTest::emblemChannels()
{
    QFETCH(int, y);
    QFETCH(int, greenPass);
    QFETCH(int, redPass);

    const PassValue value = knownEmblem();
    const QImage image = paintEmblem(value);
    // Data pixel (x, y) lands on canvas pixel (x, y). In row 2, x = 7 gives blue 7, green 2 from
    // pass 2 and red 102 from pass 3; in row 1 green is 101 and red 1.
    for (int x = 1; x <= 104; ++x)
        QCOMPARE(colorAt(image, x, y), color(value(1, x, y), value(greenPass, x, y), value(redPass, x, y)));
}

// Passes of 0x40, 0x01 and 0x10 over a marked canvas: blue shows that pass 1
// replaced the mark, red and green count the additions of passes 2 and 3.
void PaintersTest::emblemWrittenOnceThenAddedTwice()
{
    const TColor mark = 0x5A5A5A;
    const QImage image = paintEmblem([](int pass, int, int) { return pass == 1 ? 0x40 : pass == 2 ? 0x01 : 0x10; },
                                     mark);
    for (int y = 0; y < 97; ++y) {
        for (int x = 0; x < 105; ++x) {
            const bool painted = x >= 1 && y >= 1 && y <= 89;
            // Had pass 1 added instead of replaced, blue would be 0x9A; had pass 2 run twice, its
            // channel would hold 0x02.
            const TColor expected = !painted ? mark : y % 2 ? color(0x40, 0x10, 0x01) : color(0x40, 0x01, 0x10);
            QVERIFY2(colorAt(image, x, y) == expected, qPrintable(QString("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

void PaintersTest::emblemLastColumnHasNoEffect()
{
    // The two paintings differ just in data column 105, which would land one past the canvas's
    // last column, 104.
    QCOMPARE(paintEmblem(knownEmblem(0x00)), paintEmblem(knownEmblem(0xFF)));
}

void PaintersTest::emblemBordersStayWhite()
{
    QVERIFY(Form1->Image2->hasPicture());
    const Canvas &canvas = *Form1->Image2->canvas();
    for (int y = 0; y < 97; ++y) {
        for (int x = 0; x < 105; ++x) {
            if (x == 0 || y == 0 || y >= 90)
                QVERIFY2(canvas.pixel(x, y) == clWhite, qPrintable(QString("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

// Image1 lies over Image2 but has no picture yet.  Label8 covers the
// emblem box's bottom row.
void PaintersTest::emblemShowsWholeBeneathEmptyPortrait()
{
    QVERIFY(!Form1->Image1->hasPicture());
    // The rectangle is the emblem box's place on the form. The format is converted because images
    // of different formats do not compare equal.
    const QImage shown = Form1->grab(QRect(392, 128, 105, 96)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, Form1->Image2->canvas()->image().copy(0, 0, 105, 96));
}

void PaintersTest::emblemTableHoldsThirdPass()
{
    QCOMPARE(emblemRowTable.size(), emblemHeight);
    // The table counts rows from 1 and the array from 0; index 2 is the third pass.
    for (int y = 1; y <= emblemHeight; ++y)
        QCOMPARE(emblemRowTable.row(y), QLatin1StringView(emblemRows[2][y - 1]));
    QCOMPARE(emblemRowTable.work().size(), 3);

    finalizeWindowUnit();
    QCOMPARE(emblemRowTable.size(), 0);
    QVERIFY(emblemRowTable.work().isEmpty());
}

void PaintersTest::portraitChannels()
{
    const QImage image = paintPortrait(knownPortrait());
    // Blue comes from pass 1 and green from pass 2, so pixel (3, 5) is 0x00030500.
    for (int y = 1; y <= 74; ++y)
        for (int x = 1; x <= 50; ++x)
            QVERIFY2(colorAt(image, x, y) == color(x, y, 0), qPrintable(QString("pixel %1, %2").arg(x).arg(y)));
}

void PaintersTest::portraitLastColumnAndRowHaveNoEffect()
{
    QCOMPARE(paintPortrait(knownPortrait(0x00)), paintPortrait(knownPortrait(0xFF)));
}

void PaintersTest::portraitRedIsZeroAndBordersWhite()
{
    Form1->reclama2();
    const Canvas &canvas = *Form1->Image1->canvas();
    for (int y = 0; y < 75; ++y) {
        for (int x = 0; x < 51; ++x) {
            const TColor pixel = canvas.pixel(x, y);
            // Unpainted canvas is white, with a red byte of 255, so a pixel the painter missed
            // inside the borders fails too.
            const bool ok = x == 0 || y == 0 ? pixel == clWhite : redByte(pixel) == 0;
            QVERIFY2(ok, qPrintable(QString("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

// The second run starts from a painted canvas rather than a white one, so a first pass that added
// to what it found would show here.
void PaintersTest::portraitTwiceIsSameAsOnce()
{
    Form1->reclama2();
    const QImage once = Form1->Image1->canvas()->image();
    Form1->reclama2();
    QCOMPARE(Form1->Image1->canvas()->image(), once);
}

QTEST_MAIN(PaintersTest)
#include "tst_painters.moc"
