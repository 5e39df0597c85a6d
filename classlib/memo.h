// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include <cstdint>

// A multi-line text box with a list of lines: every appended line ends
// with a line break, so appending an empty text adds an empty line and
// the first line of an empty box is its first line.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QStringList lines READ lines WRITE setLines)

public:
    enum class ScrollBars : std::uint8_t { None, Vertical };

    explicit Memo(QWidget *parent = nullptr);

    QStringList lines() const;
    void setLines(const QStringList &lines);
    // Appending leaves the text cursor and its selection as they are, also
    // at the end of the text: an empty box, once filled, is read from its
    // first line by a screen reader, which reads from the cursor's line.
    void addLine(const QString &line);
    void clearLines();

    ScrollBars scrollBars() const;
    void setScrollBars(ScrollBars scrollBars);

private:
    void setTextCursorKeptOnInsert(int anchor, int position, bool keep);
};
