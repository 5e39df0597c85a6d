// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "canvas.h"

#include <QWidget>

#include <memory>

// A picture area that holds no picture, and draws nothing, until its
// canvas is first asked for; from then on it shows the canvas bitmap.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);
    ~PictureBox() override;

    Canvas *canvas();
    bool hasPicture() const { return m_canvas != nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Canvas> m_canvas;
};
