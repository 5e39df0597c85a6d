// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// One tick of the advertisement animation on the offscreen platform: the
// two banner texts, the seven box moves and the repaint they cause.

#include "control_tag.h"
#include "factorial3.h"
#include "window_timer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

void tick()
{
    Form1->Timer1Timer(Form1->Timer1);
}

// The shown window, with its timer stopped so that only timed ticks run.
class ShownWindow
{
public:
    ShownWindow()
    {
        initializeWindowUnit();
        Form1->Timer1->stop();
        Form1->show();
        QCoreApplication::processEvents();
    }
    ~ShownWindow() { finalizeWindowUnit(); }
};

// Walks through the animation's ticks again and again, so each timed tick
// moves the boxes from where the previous one left them and repaints.
void animationTick(benchmark::State &state)
{
    const ShownWindow window;
    int c = 0;
    for (auto _ : state) {
        setTag(Form1->Edit9, c);
        tick();
        QCoreApplication::processEvents();
        c = (c + 1) % 701;
    }
}

// A tick after the animation, with whatever it posts delivered.  The
// event loop's own poll is left out: a bare 1 ms timer pays it as well.
void finishedTick(benchmark::State &state)
{
    const ShownWindow window;
    setTag(Form1->Edit9, 701);
    tick();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        tick();
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace

BENCHMARK(animationTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(finishedTick)->Unit(benchmark::kMicrosecond);
