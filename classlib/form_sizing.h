// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// Gives a top-level form the outer size its layout asks for and reports
// the size changes that the window system makes once the form is shown:
// the user dragging a border, maximising or restoring.  The program's own
// sizing is not reported.  Qt cannot refuse a new size, so the handler's
// permission flag is informative only.
class FormSizing : public QObject
{
public:
    using CanResizeHandler = std::function<void(int &newWidth, int &newHeight, bool &resize)>;

    // The form's size at this point is taken as its outer size, and the
    // controls shown at this point as the layout the client area must hold.
    FormSizing(QWidget *form, CanResizeHandler onCanResize);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchFirstExposure();
    void fitFrame();
    void reportResize(QSize size);

    QWidget *m_form;
    QSize m_outerSize;
    QRect m_layout;
    CanResizeHandler m_onCanResize;
    // The frame is fitted only while the form is first shown, or until
    // the window manager first tells it, never later in answer to what the
    // window system does.
    bool m_startingUp = true;
    bool m_shown = false;
};
