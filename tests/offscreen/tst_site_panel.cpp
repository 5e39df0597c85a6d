// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "factorial3.h"
#include "memo.h"
#include "site_sections.h"
#include "still_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

// Records, in order, which of the panel's buttons were shown or hidden.
class VisibilityLog : public QObject
{
public:
    // The button filters make this log depend on its place in a test: build it after the setup
    // clicks, so that entries hold just what the click under test causes. Qt drops the filters
    // when the log is destroyed.
    explicit VisibilityLog(const QList<QPushButton *> &buttons)
    {
        for (QPushButton *button : buttons)
            button->installEventFilter(this);
    }
    QStringList entries;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends these events when a button's visibility really changes, so hiding an already
        // hidden button adds no entry.
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            entries << (event->type() == QEvent::Show ? "show " : "hide ") + watched->objectName();
        // Returning false passes the event on to the button; true would swallow it and change the
        // behaviour being watched.
        return false;
    }
};

// Records, in order, every control the focus lands on.
class FocusLog : public QObject
{
public:
    FocusLog()
    {
        // Passing this as the context ends the connection together with the log. A null now means
        // that no widget has the focus, and is written as "nothing".
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            entries << (now ? now->objectName() : QString("nothing"));
        });
    }
    QStringList entries;
};

// Qt Test calls init() and cleanup() around each test function, and around each row of those with
// a _data() partner, so every row has its own opening and finalizing of the window.
class SitePanelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sections_data();
    void sections();
    void backButtonEmptiesPanelAndRestoresMenu();
    void typedTextStaysUntilBack();
    void priceLine_data();
    void priceLine();
    void shownPriceLineKeepsOldPrice();
    void keyboardAlone_data();
    void keyboardAlone();
    void focusLandsOnceInPanel_data();
    void focusLandsOnceInPanel();
    void appendedLinesLeaveTheCursor();
    void focusStaysWhereItIsOutsideTheButtons();

private:
    // Looks a button up by object name, which lets data rows carry plain strings. It gives null
    // for an unknown name, so the names in the rows must match those of the window's buttons.
    QPushButton *button(const QString &name) const { return Form1->findChild<QPushButton *>(name); }
    QList<QPushButton *> allButtons() const;
    // Sends mouse press and release events to the button, unlike QPushButton::click(), which
    // focusStaysWhereItIsOutsideTheButtons() uses.
    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    bool tabTo(QWidget *target);
};

// Ends in a space, so the price follows directly: priceStart + "200 рублей" gives the full line.
// The leading spaces count too, as lines are compared exactly.
static const QString priceStart = "  Желающие могут, также, выложить свои диссертации или диссертацию знакомого с целью её оценки - стоимость размещения ";

void SitePanelTest::init()
{
    // A failed check here makes Qt Test skip the test body, so the tests can use Form1 without
    // checking it.
    QVERIFY(openStillWindow());
}

void SitePanelTest::cleanup()
{
    finalizeWindowUnit();
}

QList<QPushButton *> SitePanelTest::allButtons() const
{
    // The order here does not affect a VisibilityLog, whose entries follow the order of the
    // events.
    return {Form1->Button1, Form1->Button2, Form1->Button3, Form1->Button4,
            Form1->Button5, Form1->Button6, Form1->Button7};
}

void SitePanelTest::sections_data()
{
    // The expected text is written out in these rows, while keyboardAlone() and
    // appendedLinesLeaveTheCursor() compare with named constants. A change of wording in a section
    // therefore has to be repeated here.
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("scrollBar");

    QTest::newRow("home page") << "Button1" << QStringList{
        "  В задачу сайта входит поиск заинтересованных людей, желающих что-то создать. Учитывая плачевную ситуацию в науке, сайт ориентирован на людей относительно ",
        " слабо подготовленых, т.е. обывателей. Например, я на форуме ввёл раздел о дирижаблях - рабочую модель, в общем-то, может изготовить каждый",
        "",
        "  На главной странице вы найдёте информацию о самом сайте, а также полезные ссылки",
        "  Информация о сайте включает в себя - информацию о том для чего создавался сайт, а также обновляемую новость (новые проекты на сайте и обновления)",
        "  Ссылки даны на сайты, которые могут понадобиться в процессе работы.",
    } << false;
    // The 200 in the last line is the price with Label6 left as the window opens; priceLine()
    // covers other captions.
    QTest::newRow("dissertations") << "Button2" << QStringList{
        "  В разделе \"диссертации\" приводятся тексты диссертаций выполненных в Вельграде, либо вельградских преподавателей.",
        "Дисциплины могут быть разными, но все они технические. Кроме того я стараюсь выкладывать те, в которых могу сам разобраться.",
        priceStart + "200 рублей",
    } << false;
    QTest::newRow("articles") << "Button3" << QStringList{
        "  Здесь я размещаю статьи свои или любого другого.",
        "  Я стараюсь придерживаться правила, что статья должна отражать ход развития мысли. Кроме того, в дальнейшем планируется ввести обязательное требование для данного раздела - статья должна быть понятна достаточно подготовленному школьнику.",
    } << false;
    QTest::newRow("photographs") << "Button4" << QStringList{
        "  Данный раздел содержит, в основном фотографии плиток - их там несколько сотен.",
        "  Он создавался как дополнительная услуга для обывателя, т.к. в настоящее время наукой трудно кого-то заинтересовать",
    } << false;
    // The one row that expects a scroll bar, which is why backButtonEmptiesPanelAndRestoresMenu()
    // starts from Button5.
    QTest::newRow("forum") << "Button5" << QStringList{
        "  В некотором смысле это главный раздел сайта, т.к. именно диалог несёт конструктивную составляющую проекта.",
        "  Здесь есть разделы головоломок, логических игр, задачи зарубежных олимпиад - эти разделы будут пополняться по мере поступления решений от форумчан.",
        "  Есть раздел, где обсуждаются ошибки, допущенные в учебниках. Примечательно то, что это не опечатки. ",
        "  Есть раздел помощи студентам. Частично он платный, т.е. на форуме вы можете обсудить любую задачу. Но вы, также, можете попросить меня лично решить какую-нибудь контрольную или сложную",
        "задачу - такая услуга платная, а по окончании, со временем текст самого задания и его решение помещаются на форуме. Это требование введено для того, чтобы сделать ход решения открытым",
        " (предполагается, что это предотвратит предвзятость либо явную коррупцию со стороны преподавателей).",
        "  В разделе \"надувные конструкции\" речь идёт о надувных конструкциях - представляется, что посильное занятие для вельградцев и здесь многого можно добиться",
        "  В разделе \"диссертации\" идёт обсуждение (разбор) диссертаций",
    } << true;
    QTest::newRow("programs") << "Button7" << QStringList{
        "  Здесь я привожу примеры программ мною выполненных.",
        "  В частности, здесь будет размещён электронный справочник по математике - предполагается, что доступ к информации будет организован как у обычного справочника, но его возможности будут гораздо выше.",
        "  Приведён пример программ по обработки фотографии текста - убирается фон, в следствии чего размер фотографии, можно уменьшить на порядок.",
        "  Полезные программы - здесь некоторые вспомогательные программы, которые могут быть полезны математикам.",
        "  Имеется пример программы - задания студенту.",
    } << false;
}

void SitePanelTest::sections()
{
    QFETCH(QString, buttonName);
    QFETCH(QStringList, lines);
    QFETCH(bool, scrollBar);

    VisibilityLog log(allButtons());
    click(button(buttonName));

    QCOMPARE(Form1->Memo1->lines(), lines);
    // The policy and the bar on screen are checked separately, because a policy that is set does
    // not by itself prove that the bar is shown.
    QCOMPARE(Form1->Memo1->scrollBars() == Memo::ScrollBars::Vertical, scrollBar);
    QCOMPARE(Form1->Memo1->verticalScrollBar()->isVisible(), scrollBar);
    QVERIFY(Form1->Memo1->isVisible());
    // The order is part of the check: the six section buttons go first, Button7 included, and
    // Button6 appears last. The outer parentheses keep the commas in the braces from splitting the
    // macro's arguments.
    QCOMPARE(log.entries, (QStringList{"hide Button1", "hide Button2", "hide Button3", "hide Button4",
                                       "hide Button5", "hide Button7", "show Button6"}));
}

void SitePanelTest::backButtonEmptiesPanelAndRestoresMenu()
{
    click(Form1->Button5);
    QCOMPARE(Form1->Memo1->scrollBars(), Memo::ScrollBars::Vertical);

    // Created after the first click, so the hiding done on opening the forum is not in the
    // entries.
    VisibilityLog log(allButtons());
    click(Form1->Button6);
    QVERIFY(Form1->Memo1->lines().isEmpty());
    QCOMPARE(Form1->Memo1->scrollBars(), Memo::ScrollBars::None);
    QVERIFY(!Form1->Memo1->verticalScrollBar()->isVisible());
    // On the way back the buttons change in number order, so Button6 is hidden between the showing
    // of Button5 and Button7.
    QCOMPARE(log.entries, (QStringList{"show Button1", "show Button2", "show Button3", "show Button4",
                                       "show Button5", "hide Button6", "show Button7"}));

    // The next section, whichever it is, has no scroll bar.
    click(Form1->Button1);
    // Six counts the blank third line of the home page text.
    QCOMPARE(Form1->Memo1->lines().size(), 6);
    QCOMPARE(Form1->Memo1->scrollBars(), Memo::ScrollBars::None);
}

void SitePanelTest::typedTextStaysUntilBack()
{
    Form1->Memo1->setFocus();
    QTest::keyClicks(Form1->Memo1, "my note");
    click(Form1->Button3);
    QStringList lines = Form1->Memo1->lines();
    // One typed line plus the two of the articles section: opening a section appends to the panel
    // and does not clear it.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.first(), QString("my note"));
    QCOMPARE(lines.at(1), QString("  Здесь я размещаю статьи свои или любого другого."));

    // Without this move the typing would go in at the text cursor, which need not be at the end.
    Form1->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(Form1->Memo1, "more");
    lines = Form1->Memo1->lines();
    // The count grows from 3 to 4, so "more" starts a line of its own and does not extend the last
    // article line.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.last(), QString("more"));

    click(Form1->Button6);
    QVERIFY(Form1->Memo1->lines().isEmpty());
    // Checks the raw text as well, so that a leftover line break would be noticed.
    QCOMPARE(Form1->Memo1->toPlainText(), QString());
}

void SitePanelTest::priceLine_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("line");

    QTest::newRow("later price") << "1000" << priceStart + "1000 рублей";
    // The caption goes in unchanged, so an empty one leaves two spaces in a row, one from
    // priceStart and one before the word.
    QTest::newRow("empty caption") << "" << priceStart + " рублей";
    QTest::newRow("not a number") << "дорого" << priceStart + "дорого рублей";
}

void SitePanelTest::priceLine()
{
    QFETCH(QString, caption);
    QFETCH(QString, line);

    // The caption has to be set before the click, since the line is built when the section opens.
    Form1->Label6->setText(caption);
    click(Form1->Button2);
    QCOMPARE(Form1->Memo1->lines().size(), 3);
    QCOMPARE(Form1->Memo1->lines().at(2), line);
}

void SitePanelTest::shownPriceLineKeepsOldPrice()
{
    click(Form1->Button2);
    Form1->Label6->setText("500");
    // The line on show is a copy made at opening, so it still says 200; going back and opening
    // again picks up 500.
    QCOMPARE(Form1->Memo1->lines().at(2), priceStart + "200 рублей");

    click(Form1->Button6);
    click(Form1->Button2);
    QCOMPARE(Form1->Memo1->lines().at(2), priceStart + "500 рублей");
}

// Presses Tab until the target has the focus; the whole tab order is
// shorter than the number of presses allowed.
bool SitePanelTest::tabTo(QWidget *target)
{
    // Each press goes to whichever widget has the focus at that moment, so the window must be
    // active first. If the target already has the focus, no key is sent.
    for (int press = 0; press < 40 && QApplication::focusWidget() != target; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Checks the focus again, because the loop also ends when its 40 presses are used up.
    return QApplication::focusWidget() == target;
}

void SitePanelTest::keyboardAlone_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
    QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

// Opens a section, goes back and opens the forum with Tab and one key.
void SitePanelTest::keyboardAlone()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // Looks up the focus widget at each call, so the key reaches the button that the preceding
    // tabTo() stopped at.
    const auto press = [&] { QTest::keyClick(QApplication::focusWidget(), key, modifiers); };

    Form1->activateWindow();
    // Qt reports a focus widget only while a window of the application is active, so this wait
    // must come before any use of focusWidget().
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);

    QVERIFY(tabTo(Form1->Button2));
    press();
    QCOMPARE(Form1->Memo1->lines(), dissertationLines + QStringList{priceStart + "200 рублей"});
    QVERIFY(!Form1->Button2->isVisible());

    // Opening a section from the keyboard puts the focus in Memo1, so Tab has to leave the panel.
    // If it typed a tab character instead, tabTo() would run out of presses and return false.
    QVERIFY(tabTo(Form1->Button6));
    press();
    QVERIFY(Form1->Memo1->lines().isEmpty());
    QVERIFY(!Form1->Button6->isVisible());

    QVERIFY(tabTo(Form1->Button5));
    press();
    QCOMPARE(Form1->Memo1->lines(), forumLines);
    QCOMPARE(Form1->Memo1->scrollBars(), Memo::ScrollBars::Vertical);
}

void SitePanelTest::focusLandsOnceInPanel_data()
{
    QTest::addColumn<QString>("buttonName");

    // Button6 is left out because it closes a section and opens none.
    for (const char *name : {"Button1", "Button2", "Button3", "Button4", "Button5", "Button7"})
        QTest::newRow(name) << name;
}

// A section button pressed from the keyboard hides itself: the focus goes
// straight to the panel, on its first line, and the back button brings it
// back to the button that opened the section.
void SitePanelTest::focusLandsOnceInPanel()
{
    QFETCH(QString, buttonName);

    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    button(buttonName)->setFocus(Qt::TabFocusReason);
    // Created after setFocus(), so the move onto the button is not recorded.
    FocusLog opening;
    QTest::keyClick(button(buttonName), Qt::Key_Space);
    // "nothing" is the moment after the button gives up the focus. Another button's name between
    // the two entries would mean that the focus had wandered along the tab order, as Qt does when
    // a focused widget is hidden.
    QCOMPARE(opening.entries, (QStringList{"nothing", "Memo1"}));
    QCOMPARE(Form1->Memo1->textCursor().position(), 0);
    QVERIFY(!Form1->Memo1->textCursor().hasSelection());

    // The focus is in Memo1 by now, so it is moved to Button6 before the closing log starts.
    Form1->Button6->setFocus(Qt::TabFocusReason);
    FocusLog closing;
    QTest::keyClick(Form1->Button6, Qt::Key_Space);
    QCOMPARE(closing.entries, (QStringList{"nothing", buttonName}));
}

// The section's lines leave the panel's text cursor where the user left
// it, at the end of the text typed before them.
void SitePanelTest::appendedLinesLeaveTheCursor()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->Memo1->setFocus();
    QTest::keyClicks(Form1->Memo1, "my note");
    Form1->Button3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form1->Button3, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Form1->Memo1);
    QCOMPARE(Form1->Memo1->lines().at(1), articleLines.first());
    // "my note" has 7 characters, so position 7 is the end of the typed line, just before the
    // appended text.
    QCOMPARE(Form1->Memo1->textCursor().position(), 7);
    QVERIFY(!Form1->Memo1->textCursor().hasSelection());
}

// A click made while the focus is elsewhere leaves the focus there.
void SitePanelTest::focusStaysWhereItIsOutsideTheButtons()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->Edit1->setFocus(Qt::TabFocusReason);
    FocusLog log;
    // click() triggers the button without any mouse events, so pressing it cannot itself take the
    // focus from Edit1.
    Form1->Button2->click();
    Form1->Button6->click();
    // An empty log also rules out the focus leaving Edit1 and coming back, which the check of the
    // final focus widget would miss.
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
}

// Provides main() with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(SitePanelTest)
#include "tst_site_panel.moc"
