// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The two painters on the offscreen platform, and start-up to the first
// shown frame of the window with and without the emblem.

#include "factorial3.h"
#include "font_substitutes.h"
#include "painters.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWindow>

#include <chrono>

namespace {

// Start-up paints the emblem while the window is still hidden.
void paintEmblem(benchmark::State &state)
{
    initializeWindowUnit();
    for (auto _ : state)
        PaintEmblem();
    finalizeWindowUnit();
}

// The reveal paints the portrait into the shown window; the repaint it
// asks for is left out of the timing.
void reclama2(benchmark::State &state)
{
    initializeWindowUnit();
    Form1->show();
    for (auto _ : state) {
        Form1->reclama2();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    finalizeWindowUnit();
}

// The window's first frame is painted while its first expose is handled.
class FirstExpose : public QObject
{
public:
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        seen = seen || event->type() == QEvent::Expose;
        return false;
    }
};

// The window unit's start-up less the emblem, for comparison.
void startUpWithoutEmblem()
{
    installFontSubstitutes();
    Form1 = new TForm1;
    Form1->Label5->resize(321, 313);
}

void startUpToFirstFrame(benchmark::State &state, void (*startUp)())
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        startUp();
        Form1->show();
        FirstExpose expose;
        Form1->windowHandle()->installEventFilter(&expose);
        while (!expose.seen)
            QCoreApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        finalizeWindowUnit();
    }
}

} // namespace

BENCHMARK(paintEmblem)->Unit(benchmark::kMicrosecond);
BENCHMARK(reclama2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(startUpToFirstFrame, withEmblem, initializeWindowUnit)
        ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUpToFirstFrame, withoutEmblem, startUpWithoutEmblem)
        ->UseManualTime()->Unit(benchmark::kMillisecond);
