// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memo.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

Memo::Memo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setScrollBars(ScrollBars::None);
}

// An empty memo splits into one empty string, so constLast() is valid and the result is an empty
// list; "a\nb\n" gives a and b.
QStringList Memo::lines() const
{
    QStringList result = toPlainText().split(u'\n');
    // The break after the last line does not start another line.
    if (result.constLast().isEmpty())
        result.removeLast();
    return result;
}

void Memo::setLines(const QStringList &lines)
{
    clearLines();
    for (const QString &line : lines)
        addLine(line);
}

// Each line brings its own closing break, so the next one starts in the empty last block. Text
// left without a break is closed first: adding "c" to "ab" gives "ab\nc\n".
void Memo::addLine(const QString &line)
{
    // With the flag set, a caret standing at the end stays put instead of moving along with the
    // inserted text.
    keepTextCursorOnInsert(true);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const bool openLine = !document()->isEmpty() && !cursor.block().text().isEmpty();
    cursor.insertText(openLine ? u'\n' + line + u'\n' : line + u'\n');
    keepTextCursorOnInsert(false);
}

// The cursor's place is not changed, so no caret move is announced.
void Memo::keepTextCursorOnInsert(bool keep)
{
    // textCursor() returns a copy, so the flag counts only once the cursor is set back.
    QTextCursor cursor = textCursor();
    cursor.setKeepPositionOnInsert(keep);
    setTextCursor(cursor);
}

void Memo::clearLines()
{
    clear();
}

Memo::ScrollBars Memo::scrollBars() const
{
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? ScrollBars::Vertical
                                                              : ScrollBars::None;
}

void Memo::setScrollBars(ScrollBars scrollBars)
{
    setVerticalScrollBarPolicy(scrollBars == ScrollBars::Vertical ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
}
