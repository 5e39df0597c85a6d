// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "factorial3.h"

#include "control_tag.h"
#include "local_date.h"
#include "text_to_int.h"

namespace {

// Reveal states held in the tag of Edit8.
constexpr int revealArmed = 8;
constexpr int revealDone = 9;

// Reads the characters at positions first.. (counted from 1) of the date
// text as a number; positions past the end read as nothing, so as 0.
int datePiece(const QString &dateText, int first, int length)
{
    return textToInt(QStringView(dateText).mid(first - 1).left(length));
}

// The date is always written as dd.mm.yyyy, whatever the user's locale,
// so that the fixed positions below find day, month and year.  The date
// changes once a day and the price asks for it every tick, so the text of
// the last date is kept.
const QString &dateTextOf(QDate date)
{
    static QDate known;
    static QString text;
    if (date != known) {
        known = date;
        text = date.toString(u"dd.MM.yyyy");
    }
    return text;
}

} // namespace

// The price is settled first and written once, so a tick that leaves it
// as it was does not touch the label.
void TForm1::datedPrice(QString &dateText, int &shortYear)
{
    dateText = dateTextOf(currentDate());
    QString price = Label6->text();
    if (datePiece(dateText, 9, 1) > 0) {
        const int month = datePiece(dateText, 4, 2);
        if (month > 3 && month < 6)
            price = QStringLiteral("300");
        if (month > 5 && month < 9)
            price = QStringLiteral("400");
        if (month > 8)
            price = QStringLiteral("500");
    }
    shortYear = datePiece(dateText, 9, 2);
    if (shortYear > 10)
        price = QStringLiteral("1000");
    Label6->setText(price);
}

void TForm1::datedNote()
{
    if (tag(Edit8) == revealDone)
        Memo2->setVisible(true);
}

void TForm1::datedArming(const QString &dateText, int shortYear)
{
    const int month = datePiece(dateText, 4, 2);
    if ((shortYear > 10 || (shortYear == 10 && month > 10)) && tag(Edit8) != revealDone)
        setTag(Edit8, revealArmed);
}

void TForm1::FormCanResize(QObject *, int &, int &, bool &)
{
    if (tag(Edit8) != revealArmed)
        return;
    reclama2();
    setTag(Edit8, revealDone);
    Label9->setVisible(true);
    Image2->setVisible(false);
}
