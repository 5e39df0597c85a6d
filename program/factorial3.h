// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui_factorial3.h"

#include <QWidget>

class Canvas;
class WindowTimer;

// The program's only window.  Its run-time state lives in its controls:
// the tag of Edit9 counts animation ticks, the tag of Edit8 holds the
// reveal state and the caption of the hidden Label6 holds the price.
class TForm1 : public QWidget, public Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    WindowTimer *Timer1;

    void SetAngle(Canvas *canvas, int angle);
    void reclama2();
    void reclama(int p, int &x, int &y);
    void Edit1Change(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button6Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    void Button7Click(QObject *Sender);
    void Timer1Timer(QObject *Sender);
    void FormCanResize(QObject *Sender, int &NewWidth, int &NewHeight, bool &Resize);

private:
    void connectHandlers();

    // The dated steps of each tick: the price from today's date, the note
    // while the reveal has happened, and the arming of the reveal.
    void datedPrice(QString &dateText, int &shortYear);
    void datedNote();
    void datedArming(const QString &dateText, int shortYear);
};

extern TForm1 *Form1;

// The window unit's start-up: creates Form1 and prepares it for its first
// show.  Shut-down destroys it and releases what start-up made.
void initializeWindowUnit();
void finalizeWindowUnit();
