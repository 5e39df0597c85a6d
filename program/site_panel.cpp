// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "factorial3.h"
#include "focus_landing.h"
#include "memo.h"
#include "site_sections.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The back button's property naming the section button that opened the
// section shown, where the focus goes back to.
const char *const openedBy = "openedBy";

QList<QWidget *> sectionButtons(TForm1 &form)
{
    return {form.Button1, form.Button2, form.Button3, form.Button4, form.Button5, form.Button7};
}

// Every section button hides the six section buttons, brings up the back
// button and appends its lines after whatever the panel already holds.
// When the button had the focus, the focus goes to the panel, whose text
// cursor stays where it was: at the start of the section's first line
// when the panel was empty.
void showSection(TForm1 &form, QPushButton *opener, const QStringList &lines)
{
    const QList<QWidget *> buttons = sectionButtons(form);
    FocusLanding focus(buttons);
    for (QWidget *button : buttons)
        button->hide();
    form.Button6->show();
    for (const QString &line : lines)
        form.Memo1->addLine(line);
    form.Button6->setProperty(openedBy, QVariant::fromValue<QObject *>(opener));
    focus.land(form.Memo1);
}

} // namespace

void TForm1::Button1Click(QObject *)
{
    showSection(*this, Button1, homePageLines);
    Memo1->show();
}

void TForm1::Button2Click(QObject *)
{
    const QString price = Label6->text();
    showSection(*this, Button2, dissertationLines + QStringList{priceLine(price)});
}

void TForm1::Button3Click(QObject *)
{
    showSection(*this, Button3, articleLines);
}

void TForm1::Button4Click(QObject *)
{
    showSection(*this, Button4, photographLines);
}

void TForm1::Button5Click(QObject *)
{
    showSection(*this, Button5, forumLines);
    Memo1->setScrollBars(Memo::ScrollBars::Vertical);
}

void TForm1::Button7Click(QObject *)
{
    showSection(*this, Button7, programLines);
}

// The focus, when the back button had it, goes back to the section button
// that opened the section, so that the next section is one key away.
void TForm1::Button6Click(QObject *)
{
    FocusLanding focus({Button6});
    Memo1->setScrollBars(Memo::ScrollBars::None);
    Memo1->clearLines();
    for (QPushButton *button : {Button1, Button2, Button3, Button4, Button5})
        button->show();
    Button6->hide();
    Button7->show();
    auto *opener = qobject_cast<QWidget *>(Button6->property(openedBy).value<QObject *>());
    focus.land(opener ? opener : Button1);
}
