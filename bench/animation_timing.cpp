// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Times the advertisement on a real display: from its first tick to the
// tick that hides it, against a bare Qt timer of 10 ms, the window timers'
// floor, counting as many ticks (702) in the same process.  Run it under
// X, e.g. animation_timing.sh.

#include "factorial3.h"
#include "window_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int animationTicks = 702;

// Watches a timer: the clock starts as its first tick arrives, before any
// handler runs, and stops after the tick for which done() holds.
class TickClock : public QObject
{
public:
    template <typename Timer>
    TickClock(Timer *timer, std::function<bool()> done) : m_done(std::move(done))
    {
        timer->installEventFilter(this);
        connect(timer, &Timer::timeout, this, &TickClock::afterTick);
    }

    double run()
    {
        m_loop.exec();
        return m_elapsed / 1e6;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && !m_clock.isValid())
            m_clock.start();
        return false;
    }

private:
    void afterTick()
    {
        if (m_elapsed == 0 && m_done()) {
            m_elapsed = m_clock.nsecsElapsed();
            m_loop.quit();
        }
    }

    std::function<bool()> m_done;
    QElapsedTimer m_clock;
    qint64 m_elapsed = 0;
    QEventLoop m_loop;
};

double bareTimerMs()
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(WindowTimer::minimumInterval);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    TickClock clock(&timer, [&ticks] { return ticks == animationTicks; });
    timer.start();
    return clock.run();
}

// The bare timer runs while the window is up and idle, then the window's
// own timer is started for the animation.  Returns their ratio.
double timeOneRound()
{
    initializeWindowUnit();
    Form1->Timer1->stop();
    Form1->show();
    while (!Form1->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double bare = bareTimerMs();
    TickClock clock(Form1->Timer1, [] { return !Form1->Edit4->isVisible(); });
    Form1->Timer1->start();
    const double animation = clock.run();
    finalizeWindowUnit();
    std::printf("bare 10 ms timer, %d ticks: %7.1f ms\n", animationTicks, bare);
    std::printf("first tick to hiding:       %8.1f ms\n", animation);
    return animation / bare;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    for (int round = 0; round < rounds; ++round)
        std::printf("ratio:                      %8.3f\n\n", timeOneRound());
    return 0;
}
