/*
 * Treats the form's size at construction as the outer size and, once the frame's margins are
 * known, shrinks the client area a single time to fit: 800x600 with margins 4, 30, 4, 4 becomes
 * 792x566.
 */
#include "form_sizing.h"

#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

FormSizing::FormSizing(QWidget *form, CanResizeHandler onCanResize)
    : QObject(form)
    , m_form(form)
    , m_outerSize(form->size())
    , m_onCanResize(std::move(onCanResize))
{
    form->installEventFilter(this);
}

bool FormSizing::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
        fitFrame();
        break;
    case QEvent::Resize:
        fitFrame();
        if (m_form->isVisible() && event->spontaneous()) {
            const QSize size = static_cast<QResizeEvent *>(event)->size();
            // The window system can report fitFrame's own resize as spontaneous too; that one is
            // swallowed, and clearing m_ownSize lets a later resize to the same size through.
            if (size == m_ownSize) {
                m_ownSize = QSize();
            } else {
                int width = size.width();
                int height = size.height();
                bool resize = true;
                m_onCanResize(width, height, resize);
            }
        }
        break;
    default:
        break;
    }
    return false;
}

// The frame is known only once the window manager has framed the window;
// without a window manager the client area keeps the outer size.
void FormSizing::fitFrame()
{
    if (m_frameFitted || !m_form->windowHandle())
        return;
    const QMargins frame = m_form->windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    // Set before resize(), whose Resize event can re-enter fitFrame.
    m_frameFitted = true;
    m_ownSize = m_outerSize.shrunkBy(frame);
    m_form->resize(m_ownSize);
}
