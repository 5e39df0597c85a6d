// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into a program for first_frame_cost.sh: once its first window has
// painted its first frame, prints the wall clock in nanoseconds and ends
// the process.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstFrameWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            // The painted frame goes to the window system as the paint
            // ends, before the event loop runs the next timer.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::printf("%lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }
};

void watchFirstFrame()
{
    qApp->installEventFilter(new FirstFrameWatch);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstFrame)
