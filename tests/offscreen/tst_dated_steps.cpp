// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "control_tag.h"
#include "factorial3.h"
#include "local_date.h"
#include "scoped_time_zone.h"
#include "window_timer.h"

#include <QTest>
#include <QTimeZone>
#include <QWindow>

// Checks what the timer handler does with the current date and what a resize does afterwards. A
// tick writes the price into Label6 and, from a certain date, arms the window by setting the tag
// of Edit8 from 0 to 8; a resize of an armed window reveals the portrait and sets the tag to 9.
// The tests feed the date through m_now, which the installed moment source returns, and run ticks
// by hand. The last two tests tie the note in Memo2 to both the reveal and the animation counter
// in Edit9.
class DatedStepsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void priceAndArming_data();
    void priceAndArming();
    void priceAndArmingFollowTheLocalDate_data();
    void priceAndArmingFollowTheLocalDate();
    void clockSetBackKeepsPriceAndArming();
    void dateChangeAfterAnimationShowsAtNextTick();
    void revealedStateIsNeverRearmed();

    void resizeBeforeArmingChangesNothing();
    void resizeWhenArmedReveals();
    void secondResizeChangesNothing();
    void windowSystemResizeReveals();
    void showingTheWindowDoesNotReveal();

    void noteShownDuringAnimation();
    void noteNeverShownAfterAnimation();

private:
    void tick() { Form1->Timer1Timer(Form1->Timer1); }
    void setToday(QDate date) { m_now = QDateTime(date, QTime(12, 0)); }
    void resizeAttempt();
    bool revealed() const;

    QDateTime m_now;
};

void DatedStepsTest::init()
{
    setToday(QDate(2026, 12, 15));
    // Set before the window is built, so that code run during its creation gets the test's date
    // too. The lambda reads m_now at each call, so a later setToday() counts from the next tick.
    setCurrentMomentSource([this] { return m_now; });
    initializeWindowUnit();
    // Stopped so that no tick comes on its own while a test processes events.
    Form1->Timer1->stop();
}

void DatedStepsTest::cleanup()
{
    finalizeWindowUnit();
    setCurrentMomentSource({});
}

// The handler takes the size and the permission by reference and could alter them; unchanged
// values show that it lets the resize through.
void DatedStepsTest::resizeAttempt()
{
    int width = 800;
    int height = 600;
    bool resize = true;
    Form1->FormCanResize(Form1, width, height, resize);
    QCOMPARE(width, 800);
    QCOMPARE(height, 600);
    QVERIFY(resize);
}

// isVisibleTo(Form1) also answers for a window that has not been shown, where isVisible() would be
// false for its controls.
bool DatedStepsTest::revealed() const
{
    return Form1->Image1->hasPicture() && Form1->Label9->isVisibleTo(Form1)
            && !Form1->Image2->isVisibleTo(Form1) && tag(Form1->Edit8) == 9;
}

// Rows sit on both sides of a step: 31.08.2010 gives 400 and 01.09.2010 gives 500. Arming, state
// 8, starts on 01.11.2010.
void DatedStepsTest::priceAndArming_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("revealState");

    QTest::newRow("31.12.2009") << QDate(2009, 12, 31) << "200" << 0;
    QTest::newRow("15.03.2010") << QDate(2010, 3, 15) << "200" << 0;
    QTest::newRow("15.04.2010") << QDate(2010, 4, 15) << "300" << 0;
    QTest::newRow("31.05.2010") << QDate(2010, 5, 31) << "300" << 0;
    QTest::newRow("01.06.2010") << QDate(2010, 6, 1) << "400" << 0;
    QTest::newRow("31.08.2010") << QDate(2010, 8, 31) << "400" << 0;
    QTest::newRow("01.09.2010") << QDate(2010, 9, 1) << "500" << 0;
    QTest::newRow("31.10.2010") << QDate(2010, 10, 31) << "500" << 0;
    QTest::newRow("01.11.2010") << QDate(2010, 11, 1) << "500" << 8;
    QTest::newRow("31.12.2010") << QDate(2010, 12, 31) << "500" << 8;
    QTest::newRow("15.01.2011") << QDate(2011, 1, 15) << "1000" << 8;
    QTest::newRow("15.04.2011") << QDate(2011, 4, 15) << "1000" << 8;
    QTest::newRow("15.12.2026") << QDate(2026, 12, 15) << "1000" << 8;
    // A far date expects the same result as one before 2010, so 1000 is not the price for all
    // later dates.
    QTest::newRow("15.06.2105") << QDate(2105, 6, 15) << "200" << 0;
    // The day and month on which arming starts, but a year early: the year has to count too.
    QTest::newRow("01.11.2009") << QDate(2009, 11, 1) << "200" << 0;
    QTest::newRow("01.05.2000") << QDate(2000, 5, 1) << "200" << 0;
}

void DatedStepsTest::priceAndArming()
{
    QFETCH(QDate, date);
    QFETCH(QString, price);
    QFETCH(int, revealState);

    setToday(date);
    tick();
    QCOMPARE(Form1->Label6->text(), price);
    QCOMPARE(tag(Form1->Edit8), revealState);
    QVERIFY(!Form1->Label6->isVisibleTo(Form1));
}

// Moscow is three hours ahead of UTC in the winter of 2010: its new day
// begins while UTC is still on the day before.
void DatedStepsTest::priceAndArmingFollowTheLocalDate_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("revealState");

    // Given in UTC, a moment is the same instant in both zones. 21:30 UTC is 00:30 on 1 November
    // in Moscow, so this one expects state 8 there and 0 under UTC.
    const QDateTime novemberInMoscow(QDate(2010, 10, 31), QTime(21, 30), QTimeZone::utc());
    const QDateTime lastOctoberHourInMoscow(QDate(2010, 10, 31), QTime(20, 30), QTimeZone::utc());
    const QDateTime newYearInMoscow(QDate(2010, 12, 31), QTime(21, 30), QTimeZone::utc());
    QTest::newRow("01.11.2010 00:30 MSK") << QByteArray("Europe/Moscow") << novemberInMoscow << "500" << 8;
    QTest::newRow("31.10.2010 21:30 UTC") << QByteArray("UTC") << novemberInMoscow << "500" << 0;
    QTest::newRow("31.10.2010 23:30 MSK") << QByteArray("Europe/Moscow") << lastOctoberHourInMoscow << "500" << 0;
    QTest::newRow("01.01.2011 00:30 MSK") << QByteArray("Europe/Moscow") << newYearInMoscow << "1000" << 8;
    QTest::newRow("31.12.2010 21:30 UTC") << QByteArray("UTC") << newYearInMoscow << "500" << 8;
}

void DatedStepsTest::priceAndArmingFollowTheLocalDate()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, moment);
    QFETCH(QString, price);
    QFETCH(int, revealState);

    const ScopedTimeZone timeZone(zone);
    m_now = moment;
    tick();
    QCOMPARE(Form1->Label6->text(), price);
    QCOMPARE(tag(Form1->Edit8), revealState);
}

void DatedStepsTest::clockSetBackKeepsPriceAndArming()
{
    setToday(QDate(2011, 4, 15));
    tick();
    // A date before the first price step writes no price: 1000 stays instead of going back to 200,
    // and the arming is not withdrawn.
    setToday(QDate(2009, 12, 31));
    tick();
    QCOMPARE(Form1->Label6->text(), QString("1000"));
    QCOMPARE(tag(Form1->Edit8), 8);

    // The price follows the date again once it changes past a boundary.
    setToday(QDate(2010, 6, 1));
    tick();
    QCOMPARE(Form1->Label6->text(), QString("400"));
}

// The dated steps go on after the animation has ended.
void DatedStepsTest::dateChangeAfterAnimationShowsAtNextTick()
{
    setTag(Form1->Edit9, 701);
    setToday(QDate(2010, 4, 15));
    tick();
    QCOMPARE(Form1->Label6->text(), QString("300"));
    setToday(QDate(2010, 6, 1));
    tick();
    QCOMPARE(Form1->Label6->text(), QString("400"));
    QCOMPARE(tag(Form1->Edit8), 0);
    setToday(QDate(2010, 11, 1));
    tick();
    QCOMPARE(Form1->Label6->text(), QString("500"));
    QCOMPARE(tag(Form1->Edit8), 8);
    QCOMPARE(tag(Form1->Edit9), 701);
}

// The date set by init() meets the arming condition on the second tick as well, so state 9 must
// hold against it; going back to 8 would let the next resize reveal again.
void DatedStepsTest::revealedStateIsNeverRearmed()
{
    tick();
    resizeAttempt();
    tick();
    QCOMPARE(tag(Form1->Edit8), 9);
}

void DatedStepsTest::resizeBeforeArmingChangesNothing()
{
    // No tick has run yet, so the state is still 0 although the date is late enough: arming
    // belongs to the tick, not to the resize.
    resizeAttempt();
    setToday(QDate(2010, 10, 31));
    tick();
    resizeAttempt();
    QCOMPARE(tag(Form1->Edit8), 0);
    QVERIFY(!Form1->Image1->hasPicture());
    QVERIFY(!Form1->Label9->isVisibleTo(Form1));
    QVERIFY(Form1->Image2->isVisibleTo(Form1));
}

void DatedStepsTest::resizeWhenArmedReveals()
{
    tick();
    QVERIFY(!revealed());
    resizeAttempt();
    QVERIFY(revealed());
}

void DatedStepsTest::secondResizeChangesNothing()
{
    tick();
    resizeAttempt();
    // A mark on the portrait survives a second attempt: nothing is painted again.
    Form1->Image1->canvas()->setPixel(10, 10, 0x123456);
    resizeAttempt();
    QVERIFY(revealed());
    QCOMPARE(Form1->Image1->canvas()->pixel(10, 10), TColor(0x123456));
}

void DatedStepsTest::windowSystemResizeReveals()
{
    // Shown before the tick, so that resize events that come with showing arrive while the window
    // is not armed. windowHandle() also needs the native window that show() creates.
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    tick();
    QVERIFY(!revealed());
    Form1->windowHandle()->resize(900, 650);
    // The resize arrives through the event loop, so the check is retried while events are
    // processed.
    QTRY_VERIFY(revealed());
}

void DatedStepsTest::showingTheWindowDoesNotReveal()
{
    // Armed before it is shown, so that a reveal set off by showing would be caught.
    tick();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QCoreApplication::processEvents();
    QCOMPARE(tag(Form1->Edit8), 8);
    QVERIFY(Form1->Image2->isVisible());
}

void DatedStepsTest::noteShownDuringAnimation()
{
    setTag(Form1->Edit9, 300);
    tick();
    tick();
    QCOMPARE(tag(Form1->Edit8), 8);
    QVERIFY(!Form1->Memo2->isVisibleTo(Form1)); // armed is not yet revealed
    resizeAttempt();
    QVERIFY(!Form1->Memo2->isVisibleTo(Form1));
    tick();
    QVERIFY(Form1->Memo2->isVisibleTo(Form1));

    // Step 701 still counts as animation: the note stays, the next tick hides it, and a further
    // tick does not bring it back.
    setTag(Form1->Edit9, 700);
    tick();
    QCOMPARE(tag(Form1->Edit9), 701);
    QVERIFY(Form1->Memo2->isVisibleTo(Form1));
    tick();
    QVERIFY(!Form1->Memo2->isVisibleTo(Form1));
    tick();
    QVERIFY(!Form1->Memo2->isVisibleTo(Form1));
}

void DatedStepsTest::noteNeverShownAfterAnimation()
{
    setTag(Form1->Edit9, 701);
    tick();
    resizeAttempt();
    QVERIFY(revealed());
    // Repeated, since a show and a hide taking turns could pass a single check.
    for (int i = 0; i < 3; ++i) {
        tick();
        QVERIFY(!Form1->Memo2->isVisibleTo(Form1));
    }
}

QTEST_MAIN(DatedStepsTest)
#include "tst_dated_steps.moc"
