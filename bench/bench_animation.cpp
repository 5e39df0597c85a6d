// One tick of the advertisement animation on the offscreen platform: the
// two banner texts, the seven box moves and the repaint they cause.

#include "control_tag.h"
#include "factorial3.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

namespace {

void tick()
{
    Form1->Timer1Timer(Form1->Timer1);
}

// Walks through the animation's ticks again and again, so each timed tick
// moves the boxes from where the previous one left them and repaints.
void animationTick(benchmark::State &state)
{
    int c = 0;
    for (auto _ : state) {
        SetTag(Form1->Edit9, c);
        tick();
        QCoreApplication::processEvents();
        c = (c + 1) % 701;
    }
}

// A tick after the animation: it only hides what is already hidden.
void finishedTick(benchmark::State &state)
{
    for (auto _ : state) {
        SetTag(Form1->Edit9, 701);
        tick();
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(animationTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(finishedTick)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initializeWindowUnit();
    Form1->Timer1->stop();
    Form1->show();
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    finalizeWindowUnit();
    return 0;
}
