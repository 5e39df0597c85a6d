// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memo.h"

#include <QAccessible>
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

void Memo::addLine(const QString &line)
{
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    setTextCursorKeptOnInsert(anchor, position, true);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const bool openLine = !document()->isEmpty() && !cursor.block().text().isEmpty();
    cursor.insertText(openLine ? u'\n' + line + u'\n' : line + u'\n');
    setTextCursorKeptOnInsert(anchor, position, false);
}

// The text cursor at the place and with the selection it had, quietly:
// its place never changes as a line is appended, so there is no caret
// move to announce, and its anchor, which moves on with the line and
// would select it, is put back without a screen reader hearing of a
// selection no one made.  Orca, told of one in a box that has the focus
// by the time it reads the news, takes the box for the focus without
// presenting it.
void Memo::setTextCursorKeptOnInsert(int anchor, int position, bool keep)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    cursor.setKeepPositionOnInsert(keep);
    const QAccessible::UpdateHandler announce = QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
    setTextCursor(cursor);
    QAccessible::installUpdateHandler(announce);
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
