// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "factorial3.h"

#include "accessible_roles.h"
#include "button_keys.h"
#include "design_properties.h"
#include "font_substitutes.h"
#include "form_sizing.h"
#include "painters.h"
#include "window_timer.h"

#include <QLineEdit>
#include <QPushButton>

TForm1 *Form1 = nullptr;

namespace {

// The result's thousands of digits need no shaping and are laid out much
// faster without.  Asked for once the form's font is settled, so that the
// field loads this font only, not another one before it.
void layOutUnshaped(QLineEdit *field)
{
    QFont font = field->font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    field->setFont(font);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , Timer1(new WindowTimer(this))
{
    applyDesignProperties(this, [this] { setupUi(this); });
    layOutUnshaped(Edit2);
    letEnterClickButtons(this);
    move(192, 114);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connectHandlers();
    Timer1->start();
}

void TForm1::connectHandlers()
{
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(Edit1); });
    const std::pair<QPushButton *, void (TForm1::*)(QObject *)> clicks[] = {
        {Button1, &TForm1::Button1Click}, {Button2, &TForm1::Button2Click},
        {Button3, &TForm1::Button3Click}, {Button4, &TForm1::Button4Click},
        {Button5, &TForm1::Button5Click}, {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click},
    };
    for (const auto &click : clicks)
        connect(click.first, &QPushButton::clicked, this, [this, click] { (this->*click.second)(click.first); });
    connect(Timer1, &WindowTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    new FormSizing(this, [this](int &width, int &height, bool &resize) {
        FormCanResize(this, width, height, resize);
    });
}

void initializeWindowUnit()
{
    installFontSubstitutes();
    installAccessibleRoles();
    Form1 = new TForm1;
    PaintEmblem();
    Form1->Label5->resize(321, Form1->Label5->height());
    Form1->Label5->resize(321, 313);
}

void finalizeWindowUnit()
{
    delete Form1;
    Form1 = nullptr;
    emblemRowTable.release();
}
