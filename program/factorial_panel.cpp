// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "factorial3.h"

#include "step_factorial.h"
#include "text_to_int.h"

// Reads the step and the number, brings them into range and shows the
// stepped factorial with its digit count.  Rewriting Edit1 to "2001"
// runs this handler once more, nested; that run finds "2001" again and
// computes nothing.
void TForm1::Edit1Change(QObject *)
{
    int step = textToInt(Edit11->text());
    if (step < 1)
        step = 1;
    if (step > 1000) {
        Edit11->setText(QStringLiteral("1000"));
        step = 1000;
    }

    int n = textToInt(Edit1->text());
    if (n < 1)
        n = 1;
    if (n >= 2001) {
        Edit1->setText(QStringLiteral("2001"));
        return;
    }

    const std::string result = StepFactorial(n, step);
    Edit2->setText(QString::fromLatin1(result.data(), qsizetype(result.size())));
    Edit2->setCursorPosition(0); // show the leading digits
    Edit3->setText(QString::number(result.size()));
}
