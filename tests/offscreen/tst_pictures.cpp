// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"
#include "factorial3.h"
#include "hex_pair_value.h"
#include "picture_box.h"
#include "picture_rows.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

// Checks the picture data at three stages: reading a single hex pair, the shape of the stored
// rows, and the painted window against the art files. The icons' raw bytes are compared with their
// PNGs apart from these.
class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hexPairValue_data();
    void hexPairValue();
    void rowsAreWellFormed_data();
    void rowsAreWellFormed();
    void paintedRowsMatchArt_data();
    void paintedRowsMatchArt();
    void iconBytesAreTheirPngs_data();
    void iconBytesAreTheirPngs();
};

void PicturesTest::init()
{
    initializeWindowUnit();
}

void PicturesTest::cleanup()
{
    finalizeWindowUnit();
}

// x counts pixels from 1, so pixel 2 of "12A4" is its third and fourth characters. Reading stops
// at a bad digit and keeps what came before it: "G5" gives 0, and "5G" gives 5 rather than 80.
void PicturesTest::hexPairValue_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("work");

    QTest::newRow("00") << "00" << 1 << 0 << "$00";
    QTest::newRow("7F") << "7F" << 1 << 127 << "$7F";
    QTest::newRow("FF") << "FF" << 1 << 255 << "$FF";
    QTest::newRow("lower-case ff") << "ff" << 1 << 255 << "$ff";
    QTest::newRow("bad first digit") << "G5" << 1 << 0 << "$G5";
    QTest::newRow("bad second digit") << "5G" << 1 << 5 << "$5G";
    QTest::newRow("second pixel") << "12A4" << 2 << 0xA4 << "$A4";
    QTest::newRow("third pixel") << "0102FE" << 3 << 0xFE << "$FE";
}

void PicturesTest::hexPairValue()
{
    QFETCH(QString, row);
    QFETCH(int, x);
    QFETCH(int, value);
    QFETCH(QString, work);

    // Starts with text in it to show that the call replaces the work text and does not append to
    // it.
    QString workText = "left over";
    QCOMPARE(HexPairValue(row, x, workText), value);
    QCOMPARE(workText, work);
}

void PicturesTest::rowsAreWellFormed_data()
{
    QTest::addColumn<QList<PassRows>>("passes");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");

    // Height and width count the hidden data as well: one column more than shows in the emblem,
    // one column and one row more in the portrait.
    QTest::newRow("emblem") << QList<PassRows>(emblemRows.begin(), emblemRows.end()) << 89 << 105;
    QTest::newRow("portrait") << QList<PassRows>(portraitRows.begin(), portraitRows.end()) << 75 << 51;
}

void PicturesTest::rowsAreWellFormed()
{
    QFETCH(QList<PassRows>, passes);
    QFETCH(int, height);
    QFETCH(int, width);

    // Two digits to a pixel, so 210 for an emblem row and 102 for a portrait row. Lower case is
    // refused here, although HexPairValue reads it.
    const QRegularExpression hexPairs(QString("^[0-9A-F]{%1}$").arg(2 * width));
    for (const PassRows &pass : passes) {
        QCOMPARE(pass.size(), std::size_t(height));
        for (const char *row : pass)
            QVERIFY2(hexPairs.match(QLatin1StringView(row)).hasMatch(), row);
    }
}

void PicturesTest::paintedRowsMatchArt_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QSize>("visible");

    QTest::newRow("emblem") << "emblem.png" << "Image2" << QSize(104, 89);
    QTest::newRow("portrait") << "portrait.png" << "Image1" << QSize(50, 74);
}

// The art is the visible picture: art pixel (x, y) shows at canvas (x + 1, y + 1).
void PicturesTest::paintedRowsMatchArt()
{
    QFETCH(QString, art);
    QFETCH(QString, box);
    QFETCH(QSize, visible);

    const QImage image(QStringLiteral(ORVEKTA_ART_DIR "/") + art);
    // A file that cannot be read gives an image of size 0x0 and fails here; without this check the
    // loops below would compare nothing and pass.
    QCOMPARE(image.size(), visible);
    // Image1 has no picture until this has run; Image2 has its own from the start.
    Form1->reclama2();
    const Canvas *canvas = Form1->findChild<PictureBox *>(box)->canvas();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            const TColor color = TColor(qBlue(rgb)) << 16 | TColor(qGreen(rgb)) << 8 | TColor(qRed(rgb));
            QVERIFY2(canvas->pixel(x + 1, y + 1) == color, qPrintable(QString("art pixel %1, %2").arg(x).arg(y)));
        }
    }
}

void PicturesTest::iconBytesAreTheirPngs_data()
{
    QTest::addColumn<int>("side");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
    QTest::newRow("48") << 48;
}

// The window's icons, kept as bare RGBA bytes, are the pixels of the PNGs
// of the same size.
void PicturesTest::iconBytesAreTheirPngs()
{
    QFETCH(int, side);
    const QString icon = QStringLiteral(ORVEKTA_ICON_DIR "/%1").arg(side);
    const QImage png = QImage(icon + ".png").convertToFormat(QImage::Format_RGBA8888);
    QCOMPARE(png.size(), QSize(side, side));
    QFile raw(icon + ".rgba");
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    const int rowBytes = side * 4;
    // The raw file has no header, just four bytes a pixel: 1024 bytes for side 16, where row 1
    // starts at byte 64.
    QCOMPARE(bytes.size(), side * rowBytes);
    // Goes through scan lines, so the comparison does not depend on how the image lays its rows
    // out in memory. Format_RGBA8888 has its bytes in the order red, green, blue, alpha on every
    // machine.
    for (int y = 0; y < side; ++y)
        QCOMPARE(bytes.mid(y * rowBytes, rowBytes),
                 QByteArray(reinterpret_cast<const char *>(png.constScanLine(y)), rowBytes));
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
