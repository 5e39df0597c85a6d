// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "factorial3.h"
#include "memo.h"
#include "site_sections.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Every section button hides the six section buttons, brings up the back
// button and appends its lines after whatever the panel already holds.
void showSection(TForm1 &form, const QStringList &lines)
{
    for (QPushButton *button : {form.Button1, form.Button2, form.Button3, form.Button4,
                                form.Button5, form.Button7})
        button->hide();
    form.Button6->show();
    for (const QString &line : lines)
        form.Memo1->addLine(line);
}

} // namespace

void TForm1::Button1Click(QObject *)
{
    showSection(*this, HomePageLines);
    Memo1->show();
}

void TForm1::Button2Click(QObject *)
{
    const QString price = Label6->text();
    showSection(*this, DissertationLines + QStringList{PriceLine(price)});
}

void TForm1::Button3Click(QObject *)
{
    showSection(*this, ArticleLines);
}

void TForm1::Button4Click(QObject *)
{
    showSection(*this, PhotographLines);
}

void TForm1::Button5Click(QObject *)
{
    showSection(*this, ForumLines);
    Memo1->setScrollBars(Memo::ScrollBars::Vertical);
}

void TForm1::Button7Click(QObject *)
{
    showSection(*this, ProgramLines);
}

void TForm1::Button6Click(QObject *)
{
    Memo1->setScrollBars(Memo::ScrollBars::None);
    Memo1->clearLines();
    for (QPushButton *button : {Button1, Button2, Button3, Button4, Button5})
        button->show();
    Button6->hide();
    Button7->show();
}
