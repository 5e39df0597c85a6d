// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_cast_recorder.h"

#include "x_display.h"

#include <QDeadlineTimer>
#include <QSysInfo>

namespace {

// The raw pixels of QImage::Format_RGB32, 32-bit words in the machine's
// byte order.
const QString rgb32 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "BGRx" : "xRGB";

} // namespace

// The leaky queue keeps only the newest frame while the test is not
// reading, so the stream's buffers go back to the compositor at once and
// none of its frames waits on the test.
ScreenCastRecorder::ScreenCastRecorder(uint node, QSize size, const QProcessEnvironment &environment)
    : m_size(size)
{
    const QString caps =
            QString("video/x-raw,format=%1,width=%2,height=%3").arg(rgb32).arg(size.width()).arg(size.height());
    m_gstreamer.setProcessEnvironment(environment);
    m_gstreamer.setStandardErrorFile(QProcess::nullDevice());
    endWithTest(m_gstreamer);
    m_gstreamer.start("gst-launch-1.0", {"-q", "pipewiresrc", QString("path=%1").arg(node), "always-copy=true", "!",
                                         "queue", "leaky=downstream", "max-size-buffers=1", "max-size-bytes=0",
                                         "max-size-time=0", "!", "videoconvert", "!", caps, "!", "fdsink"});
}

ScreenCastRecorder::~ScreenCastRecorder()
{
    m_gstreamer.kill();
    m_gstreamer.waitForFinished(5000);
}

QImage ScreenCastRecorder::latestFrame()
{
    readFrames();
    for (QDeadlineTimer deadline(20000); m_latest.isNull() && !deadline.hasExpired();) {
        if (!m_gstreamer.waitForReadyRead(int(deadline.remainingTime())))
            break;
        readFrames();
    }
    return m_latest;
}

// Everything that has arrived, of which only the last whole frame counts.
void ScreenCastRecorder::readFrames()
{
    while (m_gstreamer.waitForReadyRead(0)) {
    }
    m_partFrame += m_gstreamer.readAllStandardOutput();
    const qsizetype frameBytes = qsizetype(m_size.width()) * m_size.height() * 4;
    const qsizetype wholeFrames = m_partFrame.size() / frameBytes;
    if (wholeFrames == 0)
        return;
    const uchar *last = reinterpret_cast<const uchar *>(m_partFrame.constData()) + (wholeFrames - 1) * frameBytes;
    m_latest = QImage(last, m_size.width(), m_size.height(), QImage::Format_RGB32).copy();
    m_partFrame.remove(0, wholeFrames * frameBytes);
}
