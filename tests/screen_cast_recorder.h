// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>

// Records a screen cast's PipeWire stream for as long as it lives and keeps
// the latest frame.  The compositor sends a frame whenever the screen
// changes, so once the frames sent have arrived, the latest is the screen
// as it is.  One recording, rather than one per screenshot, spares the
// stream a new link each time, which under load could stall for good.
class ScreenCastRecorder
{
public:
    // The environment is that of a PipeWire client; the frames are of the
    // size given.
    ScreenCastRecorder(uint node, QSize size, const QProcessEnvironment &environment);
    ~ScreenCastRecorder();

    // The latest whole frame, waiting for the first; null if none came.
    QImage latestFrame();

private:
    void readFrames();

    const QSize m_size;
    QProcess m_gstreamer;
    QByteArray m_partFrame;
    QImage m_latest;
};
