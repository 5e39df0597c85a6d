// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"
#include "control_tag.h"
#include "factorial3.h"
#include "letter_table.h"
#include "memo.h"
#include "picture_box.h"

#include <QLineEdit>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// The tick counter ends here: the tick that reads 700 is the last one
// that draws, every later one hides the advertisement again.
constexpr int lastAnimationTick = 700;
constexpr QPoint centre(304, 304);

void hideAdvertisement(TForm1 &form)
{
    const std::initializer_list<QWidget *> controls{form.Edit4, form.Edit5, form.Edit6,
                                                    form.Edit7, form.Edit8, form.Edit9,
                                                    form.Edit10, form.Image3, form.Memo2};
    // Every tick after the animation comes here; hide() on a control that
    // is already hidden would still cost its call and checks each time.
    for (QWidget *control : controls) {
        if (!control->isHidden())
            control->hide();
    }
}

void drawBanner(TForm1 &form, int c)
{
    Canvas *canvas = form.Image3->canvas();
    canvas->setFontName(QStringLiteral("Times"));
    canvas->setBrushColor(clLime);
    canvas->textOut(50, 50, QStringLiteral("   реклама  "));
    canvas->setBrushColor(TColor(c * 2560));
    form.SetAngle(canvas, c * 10);
    canvas->textOut(50, 50, QStringLiteral("   реклама   "));
}

void moveLetters(TForm1 &form, int n)
{
    const std::array<QLineEdit *, 7> boxes{form.Edit4, form.Edit5, form.Edit6, form.Edit7,
                                           form.Edit8, form.Edit9, form.Edit10};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const LetterPath &path = letterPaths[k];
        int x = 0;
        int y = 0;
        if (n > path.switchPoint)
            y = path.returnPath(n);
        else
            form.reclama(n - path.phaseOffset, x, y);
        if (!path.moves(n, y))
            continue;
        // Left first, then Top, each set on its own.
        QLineEdit *box = boxes[k];
        box->move(centre.x() + x, box->y());
        box->move(box->x(), centre.y() + y);
    }
}

} // namespace

void TForm1::SetAngle(Canvas *canvas, int angle)
{
    FontDescription font = canvas->font();
    font.escapement = angle;
    font.orientation = angle;
    canvas->setFont(font);
}

// The spiral: the radius grows by a pixel every ten ticks and the point
// turns counterclockwise once every 200 ticks, starting below the centre.
void TForm1::reclama(int p, int &x, int &y)
{
    const int r = p / 10;
    const double theta = p * std::numbers::pi / 100;
    x = int(std::nearbyint(r * std::sin(theta)));
    y = int(std::nearbyint(r * std::cos(theta)));
}

void TForm1::Timer1Timer(QObject *)
{
    const int c = tag(Edit9);
    QString dateText;
    int shortYear = 0;
    datedPrice(dateText, shortYear);
    int n = c;
    if (c > lastAnimationTick) {
        hideAdvertisement(*this);
    } else {
        datedNote();
        drawBanner(*this, c);
        n = c + 1;
        moveLetters(*this, n);
    }
    setTag(Edit9, n);
    datedArming(dateText, shortYear);
}
