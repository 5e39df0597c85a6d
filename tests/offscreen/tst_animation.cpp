// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"
#include "control_tag.h"
#include "factorial3.h"
#include "memo.h"
#include "picture_box.h"
#include "resident_memory.h"
#include "still_window.h"
#include "window_timer.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <limits>


// Steps the window's animation by hand: a test sets the counter kept in the tag of Edit9, calls
// the timer handler directly, then checks box positions, the picture on Image3 and which controls
// are visible. init() and cleanup() run around each test function and each data row, so a test
// starts with a new window and the counter at 0. A slot ending in _data fills the table that the
// slot of the same base name reads with QFETCH. Tests that count ticks rely on tick() alone
// advancing the counter.
class AnimationTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void spiralOffsets_data();
    void spiralOffsets();
    void boxPositions_data();
    void boxPositions();
    void boxesEndAtHomeAndRest();
    void handOverAt701();
    void counterAboveFinishedIsKept_data();
    void counterAboveFinishedIsKept();
    void finishedTickSendsTheWindowNothing();
    void bannerAtFirstTick();
    void bannerCellIsElevenPixelsHigh();
    void bannerColours_data();
    void bannerColours();
    void bannerKeepsEarlierTicksAndStartsUpright();
    void memoryStaysFlatAfterAnimation();

private:
    void tick() { Form1->Timer1Timer(Form1->Timer1); }
    void tickAt(int c);
    QList<QLineEdit *> boxes() const;
    QList<QWidget *> retiringControls() const;
    TColor bannerPixel(QPoint point) const { return Form1->Image3->canvas()->pixel(point.x(), point.y()); }
};

// Records the events the window and its controls receive, but the
// timer events that blink the cursor.
class EventLog : public QObject
{
public:
    // Installed on the application object, the filter sees an event before the receiving control
    // does. The log must not outlive the window, because eventFilter() calls through m_window.
    explicit EventLog(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~EventLog() override { qApp->removeEventFilter(this); }

    QStringList events;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Timer && widget
            && (widget == m_window || m_window->isAncestorOf(widget)))
            events << QStringLiteral("%1 %2").arg(watched->objectName()).arg(int(event->type()));
        // False passes the event on, so logging does not change what the window does.
        return false;
    }

private:
    QWidget *m_window;
};

// Where a box is put before a tick to see whether the tick moves it.
static const QPoint sentinel(7, 9);

void AnimationTest::init()
{
    // A failed check here keeps Qt Test from running the test function.
    QVERIFY(openStillWindow());
}

void AnimationTest::cleanup()
{
    finalizeWindowUnit();
}

// A tick adds one to a counter below 701, so tickAt(700) leaves 701; from 701 on the counter stays
// as set.
void AnimationTest::tickAt(int c)
{
    setTag(Form1->Edit9, c);
    tick();
}

// The order matters: index k gives a box's delay on the spiral, 10 * k ticks, and its home, y =
// 144 + 32 * k. Edit9 is box 5 and also carries the counter, which moving it does not touch.
QList<QLineEdit *> AnimationTest::boxes() const
{
    return {Form1->Edit4, Form1->Edit5, Form1->Edit6, Form1->Edit7,
            Form1->Edit8, Form1->Edit9, Form1->Edit10};
}

// These are the nine controls that a tick starting at 701 or above hides.
QList<QWidget *> AnimationTest::retiringControls() const
{
    QList<QWidget *> controls;
    for (QLineEdit *box : boxes())
        controls << box;
    return controls << Form1->Image3 << Form1->Memo2;
}

// The rows fit a radius of phase / 10 and a full turn of 200 phases, with x = radius * sin and y =
// radius * cos, both rounded. For 125 the radius is 12 and the angle 225 degrees, which gives
// -8.49 twice and so (-8, -8).
void AnimationTest::spiralOffsets_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<QPoint>("offset");

    QTest::newRow("0") << 0 << QPoint(0, 0);
    QTest::newRow("9, radius 0") << 9 << QPoint(0, 0);
    QTest::newRow("-9, radius 0") << -9 << QPoint(0, 0);
    QTest::newRow("10") << 10 << QPoint(0, 1);
    QTest::newRow("-10") << -10 << QPoint(0, -1);
    // The radius is truncated toward zero, and a negative one flips the point to the opposite
    // side. Radius -1 at -34.2 degrees gives x = 0.56 and y = -0.83, hence (1, -1); rounding down
    // would make the radius -2.
    QTest::newRow("-19, radius -1") << -19 << QPoint(1, -1);
    QTest::newRow("-30") << -30 << QPoint(2, -2);
    QTest::newRow("-59, radius -5") << -59 << QPoint(5, 1);
    QTest::newRow("50, right") << 50 << QPoint(5, 0);
    QTest::newRow("57") << 57 << QPoint(5, -1);
    QTest::newRow("100, above") << 100 << QPoint(0, -10);
    QTest::newRow("125") << 125 << QPoint(-8, -8);
    QTest::newRow("150, left") << 150 << QPoint(-15, 0);
    QTest::newRow("200, below") << 200 << QPoint(0, 20);
    QTest::newRow("333") << 333 << QPoint(-28, -17);
    QTest::newRow("490") << 490 << QPoint(15, -47);
    QTest::newRow("500, leaving") << 500 << QPoint(0, -50);
}

void AnimationTest::spiralOffsets()
{
    QFETCH(int, phase);
    QFETCH(QPoint, offset);
    // Starts far outside the expected offsets, so an output that reclama() left unset would fail
    // even where zero is expected.
    QPoint result(-1000, -1000);
    Form1->reclama(phase, result.rx(), result.ry());
    QCOMPARE(result, offset);
}

// Box k circles (304, 304) at phase n - 10 * k up to phase 500, then heads for its home. Edit10 at
// n = 460 has phase 400 and radius 40, pointing straight down, hence y = 344.
void AnimationTest::boxPositions_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("n");
    QTest::addColumn<QPoint>("place"); // the sentinel when the tick leaves the box alone

    const QPoint notMoved = sentinel;
    // First tick: every box leaves home for the centre area.
    QTest::newRow("Edit4 n=1") << 0 << 1 << QPoint(304, 304);
    QTest::newRow("Edit5 n=1") << 1 << 1 << QPoint(304, 304);
    QTest::newRow("Edit6 n=1") << 2 << 1 << QPoint(305, 303);
    QTest::newRow("Edit7 n=1") << 3 << 1 << QPoint(306, 303);
    QTest::newRow("Edit8 n=1") << 4 << 1 << QPoint(307, 303);
    QTest::newRow("Edit9 n=1") << 5 << 1 << QPoint(308, 304);
    QTest::newRow("Edit10 n=1") << 6 << 1 << QPoint(309, 305);

    QTest::newRow("Edit4 n=50") << 0 << 50 << QPoint(309, 304);
    QTest::newRow("Edit4 n=100") << 0 << 100 << QPoint(304, 294);
    QTest::newRow("Edit4 n=150") << 0 << 150 << QPoint(289, 304);
    QTest::newRow("Edit4 n=200") << 0 << 200 << QPoint(304, 324);
    QTest::newRow("Edit4 n=500") << 0 << 500 << QPoint(304, 254);
    // The first step off the spiral. The rows from here fit a rise of one pixel a tick, y = 744 -
    // n, which reaches Edit4's home at y = 144 when n = 600.
    QTest::newRow("Edit4 n=501") << 0 << 501 << QPoint(304, 243);
    QTest::newRow("Edit4 n=600") << 0 << 600 << QPoint(304, 144);
    QTest::newRow("Edit4 n=601") << 0 << 601 << notMoved;

    QTest::newRow("Edit5 n=511") << 1 << 511 << QPoint(304, 244);
    QTest::newRow("Edit5 n=612") << 1 << 612 << QPoint(304, 176);
    // A box that has arrived can still be placed at home once more; the row for 614 marks where
    // Edit5 is left alone.
    QTest::newRow("Edit5 n=613") << 1 << 613 << QPoint(304, 176);
    QTest::newRow("Edit5 n=614") << 1 << 614 << notMoved;

    QTest::newRow("Edit6 n=521") << 2 << 521 << QPoint(304, 244);
    QTest::newRow("Edit6 n=593") << 2 << 593 << QPoint(304, 208);
    QTest::newRow("Edit6 n=594") << 2 << 594 << notMoved;

    QTest::newRow("Edit7 n=530") << 3 << 530 << QPoint(304, 254);
    QTest::newRow("Edit7 n=531") << 3 << 531 << QPoint(304, 244);
    QTest::newRow("Edit7 n=550") << 3 << 550 << QPoint(304, 240);
    QTest::newRow("Edit7 n=554") << 3 << 554 << QPoint(304, 240);
    QTest::newRow("Edit7 n=555") << 3 << 555 << notMoved;

    QTest::newRow("Edit8 n=541") << 4 << 541 << QPoint(304, 244);
    QTest::newRow("Edit8 n=596") << 4 << 596 << QPoint(304, 272);
    QTest::newRow("Edit8 n=597") << 4 << 597 << QPoint(304, 272);
    QTest::newRow("Edit8 n=598") << 4 << 598 << notMoved;

    QTest::newRow("Edit9 n=250, below the centre") << 5 << 250 << QPoint(304, 324);
    QTest::newRow("Edit9 n=551") << 5 << 551 << QPoint(304, 244);
    QTest::newRow("Edit9 n=631") << 5 << 631 << QPoint(304, 304);
    QTest::newRow("Edit9 n=632") << 5 << 632 << notMoved;

    QTest::newRow("Edit10 n=460, below its home") << 6 << 460 << QPoint(304, 344);
    QTest::newRow("Edit10 n=561") << 6 << 561 << QPoint(304, 245);
    QTest::newRow("Edit10 n=652") << 6 << 652 << QPoint(304, 336);
    QTest::newRow("Edit10 n=653") << 6 << 653 << notMoved;
}

void AnimationTest::boxPositions()
{
    QFETCH(int, box);
    QFETCH(int, n);
    QFETCH(QPoint, place);

    QLineEdit *edit = boxes().at(box);
    edit->move(sentinel);
    // The tick raises the counter before it places the boxes, so step n needs the counter at n -
    // 1.
    tickAt(n - 1);
    QCOMPARE(edit->pos(), place);
    QCOMPARE(tag(Form1->Edit9), n);
}

void AnimationTest::boxesEndAtHomeAndRest()
{
    // Plays the steps in sequence instead of jumping to one. Edit10 is the last box to be placed,
    // at step 652, so by 653 they have all come to rest.
    for (int n = 1; n <= 653; ++n)
        tick();
    QCOMPARE(tag(Form1->Edit9), 653);
    for (int k = 0; k < 7; ++k) {
        QCOMPARE(boxes().at(k)->pos(), QPoint(304, 144 + 32 * k));
        boxes().at(k)->move(sentinel);
    }
    for (int n = 654; n <= 701; ++n)
        tick();
    QCOMPARE(tag(Form1->Edit9), 701);
    for (QLineEdit *box : boxes()) {
        QCOMPARE(box->pos(), sentinel);
        QVERIFY(box->isVisible());
    }
}

void AnimationTest::handOverAt701()
{
    for (QLineEdit *box : boxes())
        box->move(sentinel);
    // The step to 701 still paints the banner and hides nothing; the hiding waits for the next
    // tick.
    tickAt(700);
    QCOMPARE(tag(Form1->Edit9), 701);
    QVERIFY(Form1->Image3->hasPicture());
    for (QLineEdit *box : boxes())
        QCOMPARE(box->pos(), sentinel);
    for (QWidget *control : retiringControls())
        QCOMPARE(control->isVisible(), control != Form1->Memo2);

    tick();
    QCOMPARE(tag(Form1->Edit9), 701);
    for (QWidget *control : retiringControls())
        QVERIFY2(!control->isVisible(), qPrintable(control->objectName()));
    QVERIFY(Form1->Memo1->isVisible());
    QVERIFY(Form1->Edit11->isVisible());
    QVERIFY(Form1->Image2->isVisible());

    // Whatever shows them again, the next tick hides them again.
    Form1->Memo2->show();
    Form1->Edit4->show();
    tick();
    QCOMPARE(tag(Form1->Edit9), 701);
    QVERIFY(!Form1->Memo2->isVisible());
    QVERIFY(!Form1->Edit4->isVisible());
}

// Counters past 701 must count as finished too and stay unchanged. Adding one to the largest int
// would overflow, which is undefined for signed integers.
void AnimationTest::counterAboveFinishedIsKept_data()
{
    QTest::addColumn<int>("counter");
    QTest::newRow("701") << 701;
    QTest::newRow("702") << 702;
    QTest::newRow("5000") << 5000;
    QTest::newRow("largest") << std::numeric_limits<int>::max();
}

void AnimationTest::counterAboveFinishedIsKept()
{
    QFETCH(int, counter);
    tickAt(counter);
    QCOMPARE(tag(Form1->Edit9), counter);
    QVERIFY(!Form1->Image3->hasPicture());
    for (QWidget *control : retiringControls())
        QVERIFY(!control->isVisible());
    for (int k = 0; k < 7; ++k)
        QCOMPARE(boxes().at(k)->pos(), QPoint(304, 144 + 32 * k));
}

// After the animation a tick runs a thousand times a second for as long as
// the program is open, so it must cause no work in the window.
void AnimationTest::finishedTickSendsTheWindowNothing()
{
    // The focused field's cursor blinks on a timer of its own, and a blink's
    // repaint, posted but not yet delivered, was logged as the tick's once
    // under emulation; without focus nothing blinks, and the log starts
    // after everything posted so far.
    Form1->Edit1->clearFocus();
    // The first finished tick still has controls to hide, so the tick being measured must come
    // after it.
    tickAt(701);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EventLog log(Form1);
    tick();
    // Repaints and layout requests are posted rather than sent at once; delivering them here lets
    // the log see those the tick caused.
    QCoreApplication::sendPostedEvents();
    QVERIFY2(log.events.isEmpty(), qPrintable(log.events.join(u", ")));
}

// With the counter at 0 the second text is turned by 0 degrees and its cell colour is 0, so it
// lies upright and black over the lime first text.
void AnimationTest::bannerAtFirstTick()
{
    QVERIFY(!Form1->Image3->hasPicture());
    tick();
    QVERIFY(Form1->Image3->hasPicture());
    const QImage image = Form1->Image3->canvas()->image();
    QCOMPARE(image.size(), QSize(105, 105));

    // The longer second text covers the first: black glyphs on black, no lime left.
    QCOMPARE(bannerPixel({50, 50}), clBlack);
    QCOMPARE(bannerPixel({53, 54}), clBlack);
    QCOMPARE(bannerPixel({49, 54}), clWhite);
    QCOMPARE(bannerPixel({53, 49}), clWhite);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(bannerPixel({x, y}) != clLime);
    }
}

// The canvas font is 8 points, drawn 11 pixels high: the opaque cell of
// the upright first banner is exactly as tall as an 11-pixel line.
void AnimationTest::bannerCellIsElevenPixelsHigh()
{
    tick();
    QFont times(QStringLiteral("Times"));
    times.setPixelSize(11);
    const int cellHeight = QFontMetrics(times).height();
    QCOMPARE(bannerPixel({51, 49}), clWhite);
    for (int y = 50; y < 50 + cellHeight; ++y)
        QCOMPARE(bannerPixel({51, y}), clBlack);
    QCOMPARE(bannerPixel({51, 50 + cellHeight}), clWhite);
}

// The counter c drives both values: the second text is turned by c degrees, so 450 points the way
// 90 does, and its cell colour is c * 2560. For 90 that is 230400, or 0x038400; for 700 it is
// 1792000, or 0x1B5800.
void AnimationTest::bannerColours_data()
{
    QTest::addColumn<int>("c");
    QTest::addColumn<QPoint>("turned"); // in the turned cell, before its first letter
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QPoint>("lime");   // in the upright cell only
    QTest::addColumn<QPoint>("white");  // in neither

    QTest::newRow("26 degrees") << 26 << QPoint(55, 52) << TColor(0x010400) << QPoint(51, 57) << QPoint(45, 46);
    QTest::newRow("90, turned upwards") << 90 << QPoint(55, 46) << TColor(0x038400) << QPoint(52, 55) << QPoint(45, 46);
    QTest::newRow("180, to the left") << 180 << QPoint(46, 45) << TColor(0x070800) << QPoint(52, 55) << QPoint(55, 45);
    QTest::newRow("270, downwards") << 270 << QPoint(45, 54) << TColor(0x0A8C00) << QPoint(52, 55) << QPoint(55, 45);
    QTest::newRow("450, upwards again") << 450 << QPoint(55, 46) << TColor(0x119400) << QPoint(52, 55) << QPoint(45, 46);
    QTest::newRow("700, last") << 700 << QPoint(52, 56) << TColor(0x1B5800) << QPoint(90, 51) << QPoint(45, 46);
}

void AnimationTest::bannerColours()
{
    QFETCH(int, c);
    QFETCH(QPoint, turned);
    QFETCH(TColor, colour);
    QFETCH(QPoint, lime);
    QFETCH(QPoint, white);

    tickAt(c);
    QCOMPARE(bannerPixel(turned), colour);
    QCOMPARE(bannerPixel(lime), clLime);
    QCOMPARE(bannerPixel(white), clWhite);
}

void AnimationTest::bannerKeepsEarlierTicksAndStartsUpright()
{
    // Cells at 180 and 90 degrees point in different directions, so (46, 45) keeps the colour of
    // the first tick unless the picture is cleared in between.
    tickAt(180);
    tickAt(90);
    QCOMPARE(bannerPixel({46, 45}), TColor(0x070800));
    QCOMPARE(bannerPixel({55, 46}), TColor(0x038400));
    QCOMPARE(bannerPixel({52, 55}), clLime);
}

// The finished animation keeps ticking; its memory must not creep.
void AnimationTest::memoryStaysFlatAfterAnimation()
{
    const auto ticks = [this](int count) {
        for (int i = 0; i < count; ++i) {
            tick();
            QCoreApplication::processEvents();
        }
    };
    // 701 ticks reach the end and the 702nd hides the controls; the next 1000 let memory settle
    // before the baseline is read.
    ticks(702);
    ticks(1000);
    const qint64 before = residentBytes();
    ticks(100000);
    const qint64 after = residentBytes();
    qInfo("resident after 1,000 finished ticks: %lld KiB; after 100,000 more: %lld KiB",
          before / 1024, after / 1024);
    QVERIFY(before > 0);
    // Over 100,000 ticks 2 MiB is about 21 bytes a tick, so keeping even 32 bytes at each tick
    // would fail.
    QVERIFY2(after - before < 2 * 1024 * 1024, "resident memory grew by 2 MiB or more");
}

QTEST_MAIN(AnimationTest)
#include "tst_animation.moc"
