// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application_palette.h"

#include "light_color_scheme.h"
#include "system_colors.h"

#include <QApplication>
#include <QEvent>

namespace {

class PaletteKeeper : public QObject
{
public:
    explicit PaletteKeeper(QObject *parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Setting it again from here sends this event once more, and then
        // the palette is the system palette already.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange
                && QGuiApplication::palette() != m_palette)
            QApplication::setPalette(m_palette);
        return false;
    }

private:
    const QPalette m_palette = systemPalette();
};

} // namespace

void keepSystemPalette()
{
    requestLightColorScheme();
    QApplication::setPalette(systemPalette());
    qApp->installEventFilter(new PaletteKeeper(qApp));
}
