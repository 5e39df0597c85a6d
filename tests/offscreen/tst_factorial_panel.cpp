// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "factorial3.h"
#include "step_factorial.h"
#include "still_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

// Drives the real window through its line edits: Edit1 takes the number, Edit11 the step, Edit2
// shows the result and Edit3 its digit count. A change of Edit1 is what starts a computation, so
// the tests set the step first and the number after it.
class FactorialPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pastedNumber_data();
    void pastedNumber();
    void digitCounts_data();
    void digitCounts();
    void numberAtParsingLimit_data();
    void numberAtParsingLimit();
    void pasteThenDelete();
    void typingComputesEveryIntermediate();
    void rewriteTo2001RunsNestedOnce();
    void alreadyAt2001HasNoNestedRun();
    void stepAloneComputesNothing();
    void stepAbove1000IsRewrittenEvenWhenNothingIsComputed();

private:
    void typeInto(QLineEdit *edit, const QString &text);
    void pasteInto(QLineEdit *edit, const QString &text);
};

// Runs before each test function and each data row, so no test sees fields left by another. A
// failure here skips the test itself.
void FactorialPanelTest::init()
{
    QVERIFY(openStillWindow());
}

void FactorialPanelTest::cleanup()
{
    finalizeWindowUnit();
}

// Works key by key, so the field passes through each prefix of the text and its handler runs for
// each one. An empty text just leaves the field empty.
void FactorialPanelTest::typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// The selected text is replaced by the whole new one in one change, so the prefixes are not seen
// by the handler.
void FactorialPanelTest::pasteInto(QLineEdit *edit, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    edit->selectAll();
    QTest::keySequence(edit, QKeySequence::Paste);
}

// The columns n and usedStep are the arguments that StepFactorial() needs to give the result
// shown, not the values read from the fields: "-12" is below 1 and shows the same result as 1.
void FactorialPanelTest::pastedNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("usedStep");
    QTest::addColumn<QString>("stepShown");

    QTest::newRow("25") << "25" << "1" << 25 << 1 << "1";
    QTest::newRow("trailing letters") << "12abc" << "1" << 12 << 1 << "1";
    QTest::newRow("trailing blanks") << "12  " << "1" << 12 << 1 << "1";
    QTest::newRow("leading blanks") << "  12" << "1" << 12 << 1 << "1";
    // The x stops the reading early, and the sign is then not applied: 12 is computed. Without the
    // x, the row below reads -12.
    QTest::newRow("negative, stopped early") << "-12x" << "1" << 12 << 1 << "1";
    QTest::newRow("negative") << "-12" << "1" << 1 << 1 << "1";
    QTest::newRow("dollar hex") << "$14" << "1" << 20 << 1 << "1";
    QTest::newRow("0x hex") << "0x14" << "1" << 20 << 1 << "1";
    // 2147483648 is one above the largest int and wraps to -2147483648, which is below 1.
    QTest::newRow("wraps negative") << "2147483648" << "1" << 1 << 1 << "1";
    QTest::newRow("2000!") << "2000" << "1" << 2000 << 1 << "1";
    QTest::newRow("step 3") << "10" << "3" << 10 << 3 << "3";
    // A step that is zero, negative or not a number counts as 1, but the field keeps what was
    // entered.
    QTest::newRow("step zero") << "30" << "0" << 30 << 1 << "0";
    QTest::newRow("step negative") << "30" << "-3" << 30 << 1 << "-3";
    QTest::newRow("step letters") << "30" << "abc" << 30 << 1 << "abc";
    QTest::newRow("step empty") << "30" << "" << 30 << 1 << "";
    // Here 1500 is both used as 1000 and replaced by it in the field.
    QTest::newRow("step above 1000") << "2000" << "1500" << 2000 << 1000 << "1000";
    QTest::newRow("step equals n") << "1000" << "1000" << 1000 << 1000 << "1000";
    // Only a step above 1000 is rewritten; one that reads as 1000 stays as typed.
    QTest::newRow("step +1000") << "2000" << "+1000" << 2000 << 1000 << "+1000";
    QTest::newRow("step 1000abc") << "2000" << "1000abc" << 2000 << 1000 << "1000abc";
}

void FactorialPanelTest::pastedNumber()
{
    QFETCH(QString, number);
    QFETCH(QString, step);
    QFETCH(int, n);
    QFETCH(int, usedStep);
    QFETCH(QString, stepShown);

    // An empty step is made with the Backspace of typeInto(), without the clipboard.
    if (step.isEmpty())
        typeInto(Form1->Edit11, step);
    else
        pasteInto(Form1->Edit11, step);
    // The number goes in last, as this change is the one that computes with the step already in
    // place.
    pasteInto(Form1->Edit1, number);

    const QString expected = QString::fromStdString(StepFactorial(n, usedStep));
    QCOMPARE(Form1->Edit1->text(), number);
    QCOMPARE(Form1->Edit11->text(), stepShown);
    QCOMPARE(Form1->Edit2->text(), expected);
    QCOMPARE(Form1->Edit3->text(), QString::number(expected.size()));
}

// Typed input passes through shorter numbers on the way, so these rows check that the last state
// wins. The tail holds the last digits of the result, or all of them where it is as long as the
// count.
void FactorialPanelTest::digitCounts_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("tail");

    QTest::newRow("25!") << "25" << "1" << "26" << "000000";
    QTest::newRow("20!") << "$14" << "1" << "19" << "0000";
    QTest::newRow("12!") << "12abc" << "1" << "9" << "479001600";
    QTest::newRow("2000!") << "2000" << "1" << "5736" << QString(499, u'0');
    QTest::newRow("step 1000") << "2000" << "1500" << "4" << "1001";
    QTest::newRow("n equals step") << "1000" << "1000" << "1" << "1";
}

void FactorialPanelTest::digitCounts()
{
    QFETCH(QString, number);
    QFETCH(QString, step);
    QFETCH(QString, count);
    QFETCH(QString, tail);

    typeInto(Form1->Edit11, step);
    typeInto(Form1->Edit1, number);
    QCOMPARE(Form1->Edit3->text(), count);
    QVERIFY(Form1->Edit2->text().endsWith(tail));
    QCOMPARE(QString::number(Form1->Edit2->text().size()), count);
}

// Where the ninth digit brings the magnitude to the parsing limit the tenth
// is still read, and the value wraps; past the limit reading stops there.
void FactorialPanelTest::numberAtParsingLimit_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("numberShown");
    QTest::addColumn<QString>("result");

    const QString sevenFactorial("5040");
    // The first nine digits are 214748364, which is still at the limit, so the 9 is read too and
    // the value wraps to -2147483647.
    QTest::newRow("at the limit, wraps below 1") << "2147483649" << "2147483649" << "1";
    // 214748365 is past the limit, so reading stops there. The value is above 2000, the field is
    // set to 2001 and the old result stays.
    QTest::newRow("past the limit, stops above 2000") << "2147483650" << "2001" << sevenFactorial;
    // The digits wrap to -2147483647 as above, and the sign then turns this into 2147483647.
    QTest::newRow("negative at the limit, wraps to int max") << "-2147483649" << "2001" << sevenFactorial;
    // The digits wrap to -2147483648, whose negation in 32 bits is the same number, so it stays
    // below 1.
    QTest::newRow("negative int min") << "-2147483648" << "-2147483648" << "1";
    QTest::newRow("negative past the limit, sign dropped") << "-2147483650" << "2001" << sevenFactorial;
}

void FactorialPanelTest::numberAtParsingLimit()
{
    QFETCH(QString, number);
    QFETCH(QString, numberShown);
    QFETCH(QString, result);

    // Puts 5040 on show first. A number that is too large computes nothing, so the rows that end
    // at 2001 must still find it there.
    typeInto(Form1->Edit1, "7");
    pasteInto(Form1->Edit1, number);
    QCOMPARE(Form1->Edit1->text(), numberShown);
    QCOMPARE(Form1->Edit2->text(), result);
    QCOMPARE(Form1->Edit3->text(), QString::number(result.size()));
}

void FactorialPanelTest::pasteThenDelete()
{
    pasteInto(Form1->Edit1, "25");
    QCOMPARE(Form1->Edit1->text(), QString("25"));
    QCOMPARE(Form1->Edit2->text(), QString("15511210043330985984000000"));
    QCOMPARE(Form1->Edit3->text(), QString("26"));

    // Too large to compute: the field becomes 2001, while the count of 26 still belongs to 25!.
    pasteInto(Form1->Edit1, "99999999999");
    QCOMPARE(Form1->Edit1->text(), QString("2001"));
    QCOMPARE(Form1->Edit3->text(), QString("26"));

    // An empty field reads as less than 1 and does compute, which replaces the old result with 1.
    Form1->Edit1->selectAll();
    QTest::keyClick(Form1->Edit1, Qt::Key_Delete);
    QCOMPARE(Form1->Edit1->text(), QString());
    QCOMPARE(Form1->Edit2->text(), QString("1"));
    QCOMPARE(Form1->Edit3->text(), QString("1"));
}

void FactorialPanelTest::typingComputesEveryIntermediate()
{
    QSignalSpy results(Form1->Edit2, &QLineEdit::textChanged);
    typeInto(Form1->Edit1, "2001");
    QCOMPARE(Form1->Edit1->text(), QString("2001"));
    QStringList shown;
    for (const QList<QVariant> &args : results)
        shown << args.at(0).toString();
    // The emptied field shows 1 again (no change), then 2, 20 and 200 are computed; 2001 is not.
    QCOMPARE(shown, (QStringList{"2", "2432902008176640000",
                                 QString::fromStdString(StepFactorial(200, 1))}));
    // The count is that of 200!, the last result computed before the field reached 2001.
    QCOMPARE(Form1->Edit3->text(), QString("375"));
}

void FactorialPanelTest::rewriteTo2001RunsNestedOnce()
{
    typeInto(Form1->Edit1, "7");
    QSignalSpy changes(Form1->Edit1, &QLineEdit::textChanged);
    QSignalSpy results(Form1->Edit2, &QLineEdit::textChanged);
    Form1->Edit1->setText("5000");
    // The user's change and the handler's own rewrite, nothing more.
    QCOMPARE(changes.size(), 2);
    QStringList texts{changes.at(0).at(0).toString(), changes.at(1).at(0).toString()};
    // The rewrite happens inside the handling of the first change, so the order in which the spy
    // records the two texts depends on the order of the connections. Sorting takes that out of the
    // test.
    texts.sort();
    QCOMPARE(texts, (QStringList{"2001", "5000"}));
    QCOMPARE(results.size(), 0);
    QCOMPARE(Form1->Edit2->text(), QString("5040"));
    QCOMPARE(Form1->Edit3->text(), QString("4"));
}

void FactorialPanelTest::alreadyAt2001HasNoNestedRun()
{
    Form1->Edit1->setText("2001");
    QSignalSpy changes(Form1->Edit1, &QLineEdit::textChanged);
    // setText() with the text already there emits no textChanged, which is also what ends the
    // nesting after a rewrite to 2001.
    Form1->Edit1->setText("2001");
    QCOMPARE(changes.size(), 0);
    Form1->Edit1->setText("20010");
    // One change to 20010 and one back to 2001.
    QCOMPARE(changes.size(), 2);
}

void FactorialPanelTest::stepAloneComputesNothing()
{
    typeInto(Form1->Edit1, "10");
    QCOMPARE(Form1->Edit2->text(), QString("3628800"));
    typeInto(Form1->Edit11, "3");
    QCOMPARE(Form1->Edit2->text(), QString("3628800"));
    // Removing the 0 and typing it again leaves the same number but changes Edit1 twice. The
    // second change computes 10 with step 3, that is 1 * 4 * 7 * 10 = 280.
    QTest::keyClick(Form1->Edit1, Qt::Key_Backspace);
    QTest::keyClicks(Form1->Edit1, "0");
    QCOMPARE(Form1->Edit2->text(), QString("280"));
    QCOMPARE(Form1->Edit3->text(), QString("3"));
}

void FactorialPanelTest::stepAbove1000IsRewrittenEvenWhenNothingIsComputed()
{
    typeInto(Form1->Edit1, "10");
    typeInto(Form1->Edit11, "99999999999");
    // The large step stays as typed until Edit1 changes.
    QCOMPARE(Form1->Edit11->text(), QString("99999999999"));
    // The number is too large as well, so both fields are rewritten and the result of 10! is left
    // alone.
    Form1->Edit1->setText("99999999999");
    QCOMPARE(Form1->Edit11->text(), QString("1000"));
    QCOMPARE(Form1->Edit1->text(), QString("2001"));
    QCOMPARE(Form1->Edit2->text(), QString("3628800"));
}

// Line edits need a QApplication, which this macro creates.
QTEST_MAIN(FactorialPanelTest)
#include "tst_factorial_panel.moc"
