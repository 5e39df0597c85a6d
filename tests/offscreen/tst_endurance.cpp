// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "control_tag.h"
#include "factorial3.h"
#include "resident_memory.h"
#include "still_window.h"
#include "window_timer.h"

#include <QTest>
#include <QTimer>

// The finished animation keeps ticking for as long as the program runs:
// a million ticks, about a quarter of an hour of the real timer, must not
// make it grow.
class EnduranceTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void millionTicksKeepMemoryFlat();

private:
    void ticks(int count);
};

void EnduranceTest::init()
{
    QVERIFY(openStillWindow());
}

void EnduranceTest::cleanup()
{
    finalizeWindowUnit();
}

// Events are let through every hundred ticks, as the real loop would
// between them, so that deferred deletes and repaints cannot pile up.
void EnduranceTest::ticks(int count)
{
    for (int i = 1; i <= count; ++i) {
        Form1->Timer1Timer(Form1->Timer1);
        if (i % 100 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

void EnduranceTest::millionTicksKeepMemoryFlat()
{
    ticks(702);
    QCOMPARE(tag(Form1->Edit9), 701);
    ticks(10000);
    const qint64 before = residentBytes();
    ticks(1000000);
    const qint64 after = residentBytes();
    qInfo("resident after 10,000 finished ticks: %lld KiB; after 1,000,000 more: %lld KiB",
          before / 1024, after / 1024);
    QVERIFY(before > 0);
    QCOMPARE(tag(Form1->Edit9), 701);
    QVERIFY(!Form1->Edit4->isVisible());
    // A leak of even one small block per tick would add tens of MiB.
    QVERIFY2(after - before < 1024 * 1024, "resident memory grew by 1 MiB or more");
}

QTEST_MAIN(EnduranceTest)
#include "tst_endurance.moc"
