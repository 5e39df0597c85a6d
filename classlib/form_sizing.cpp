// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form_sizing.h"

#include <QLoggingCategory>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

Q_LOGGING_CATEGORY(lcSizing, "orvekta.sizing", QtWarningMsg)

FormSizing::FormSizing(QWidget *form, CanResizeHandler onCanResize)
    : QObject(form)
    , m_form(form)
    , m_outerSize(form->size())
    , m_layout(form->childrenRect())
    , m_onCanResize(std::move(onCanResize))
{
    form->installEventFilter(this);
}

bool FormSizing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_form) {
        // The form's window is on screen: start-up is over.
        if (event->type() == QEvent::Expose && m_form->windowHandle()->isExposed()) {
            fitFrame();
            // A window manager may frame the window only once it shows, and
            // move it into the frame then (KWin does, through XWayland):
            // until a frame is told, that move may still bring it.
            m_startingUp = m_form->windowHandle()->frameMargins().isNull();
            m_shown = true;
            watched->removeEventFilter(this);
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::Show:
        watchFirstExposure();
        fitFrame();
        break;
    case QEvent::Move:
        fitFrame();
        if (m_shown && !m_form->windowHandle()->frameMargins().isNull())
            m_startingUp = false;
        break;
    case QEvent::Resize:
        // Qt marks the window system's resizes spontaneous and the
        // program's own, made through QWidget::resize(), not.
        if (m_form->isVisible() && event->spontaneous()) {
            m_startingUp = false;
            reportResize(static_cast<QResizeEvent *>(event)->size());
        }
        break;
    default:
        break;
    }
    return false;
}

void FormSizing::watchFirstExposure()
{
    if (m_startingUp && m_form->windowHandle())
        m_form->windowHandle()->installEventFilter(this);
}

// The frame is known only once the window manager has framed the window;
// without a window manager, or one that never tells its frame, the client
// area keeps the outer size.  So does it when the frame told would leave
// less than the layout: some compositors count their drop shadows in the
// frame extents (weston's XWayland does), and the fit would cut off
// controls for space nobody sees.
void FormSizing::fitFrame()
{
    if (!m_startingUp || !m_form->windowHandle())
        return;
    const QMargins frame = m_form->windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    const QSize client = m_outerSize.shrunkBy(frame);
    if (!m_layout.isEmpty() && !QRect(QPoint(), client).contains(m_layout)) {
        qCDebug(lcSizing, "frame %d,%d,%d,%d leaves no room for the layout; not fitted", frame.left(),
                frame.top(), frame.right(), frame.bottom());
        return;
    }
    if (m_form->size() == client)
        return;
    qCDebug(lcSizing, "fitted client %dx%d", client.width(), client.height());
    m_form->resize(client);
}

void FormSizing::reportResize(QSize size)
{
    qCDebug(lcSizing, "window-system resize %dx%d", size.width(), size.height());
    int width = size.width();
    int height = size.height();
    bool resize = true;
    m_onCanResize(width, height, resize);
}
