/*
 * Paints a canvas created only when first asked for: callers draw into it, and paintEvent copies
 * its image to the widget, then marks it shown.
 */
#include "picture_box.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

// Screen readers present a picture box as an image, not as an empty pane.
QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className != QLatin1String("PictureBox") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
}

} // namespace

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    // The static's initializer runs once, so the factory is installed a single time however many
    // boxes are built.
    static const bool accessibleAsImage = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(accessibleAsImage);
}

PictureBox::~PictureBox() = default;

Canvas *PictureBox::canvas()
{
    // The canvas gets the size the widget has at this first call.
    if (!m_canvas)
        m_canvas = std::make_unique<Canvas>(size(), this);
    return m_canvas.get();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (!m_canvas)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_canvas->image());
    m_canvas->markShown();
}
