// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "factorial3.h"
#include "panel_reference.h"
#include "still_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

// Random keystrokes and pastes into the number and step fields, checked
// after every single one against an independent account of the panel.
class InputStormTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storm_data();
    void storm();

private:
    QString randomText();
    QString longText();
    QString apply(QLineEdit *edit, int pastePercent);
    void typeCharacter(QLineEdit *edit, QChar c);

    // The single source of all random choices. storm() seeds it before the first draw, so a row
    // repeats the same operations in each run; an added or removed draw shifts all that follow.
    QRandomGenerator m_random;
    PanelReference::SteppedFactorials m_reference;
};

namespace {

// Typed one at a time; digits come up most often so that numbers form.
const QString keys = QStringLiteral("0123456789012345678901234567890123456789 +-$xXaAfFgz.жЯё");
// Pasted texts are built from these besides digits; the long numbers
// sit at the limits where the conversion stops accumulating.
const QString pieces[] = {QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("-"),
                          QStringLiteral("+"), QStringLiteral("$"), QStringLiteral("x"),
                          QStringLiteral("X"), QStringLiteral("0x"), QStringLiteral("0X"),
                          QStringLiteral("abc"), QStringLiteral("Ff"), QStringLiteral("\t"),
                          QStringLiteral("\u00a0"), QStringLiteral("шаг"), QStringLiteral("Ъ"),
                          QStringLiteral("g"), QStringLiteral("214748364"), QStringLiteral("2147483648"),
                          QStringLiteral("0xFFFFFFF"), QStringLiteral("$10000000")};

// Quotes short texts and gives only the length of long ones, so that a failure message with a
// pasted text of thousands of characters stays readable.
QString shown(const QString &text)
{
    return text.size() <= 40 ? '"' + text + '"' : QStringLiteral("%1 characters").arg(text.size());
}

} // namespace

void InputStormTest::init()
{
    QVERIFY(openStillWindow());
}

void InputStormTest::cleanup()
{
    finalizeWindowUnit();
}

// One text in twenty is empty, and one in twenty-five of the others is a long one. The rest have
// one to three parts, each an optional piece followed by digits, which gives texts like "0x14" or
// "-12abc".
QString InputStormTest::randomText()
{
    if (m_random.bounded(20) == 0)
        return {};
    if (m_random.bounded(25) == 0)
        return longText();
    QString text;
    // The upper bound of bounded() is excluded, so this is 1 to 3 parts. In the same way the digit
    // count below is 1 to 4 in three cases of four, and otherwise 0 to 12.
    for (int part = m_random.bounded(1, 4); part > 0; --part) {
        if (m_random.bounded(3) == 0)
            text += pieces[m_random.bounded(int(std::size(pieces)))];
        // Mostly up to four digits, so that many results are computed.
        const int digits = m_random.bounded(4) ? m_random.bounded(1, 5) : m_random.bounded(13);
        // The ten decimal digits come first among the 22 characters. Half of the draws are kept to
        // them, and the other half can also give a hex letter.
        for (int digit = digits; digit > 0; --digit)
            text += QChar(u"0123456789abcdefABCDEF"[m_random.bounded(m_random.bounded(2) ? 10 : 22)]);
    }
    return text;
}

// Longer than a line edit holds (32767 characters) in some cases.
QString InputStormTest::longText()
{
    const int length = m_random.bounded(1000, 40000);
    // Leading zeros before 25, leading blanks before 7, nines alone, or a random mixture. A text
    // that is too long can lose its end in the field, so storm() works from what the field holds
    // afterwards, not from what was pasted.
    switch (m_random.bounded(4)) {
    case 0:
        return QString(length, u'0') + QStringLiteral("25");
    case 1:
        return QString(length, u' ') + QStringLiteral("7");
    case 2:
        return QString(length, u'9');
    default:
        QString text;
        while (text.size() < length)
            text += keys[m_random.bounded(int(keys.size()))];
        return text;
    }
}

void InputStormTest::typeCharacter(QLineEdit *edit, QChar c)
{
    // The character travels as the text of the key event, which is what a line edit inserts. This
    // way the Cyrillic letters among the keys can be typed too.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Does one random thing to the field and says what it was.
QString InputStormTest::apply(QLineEdit *edit, int pastePercent)
{
    edit->setFocus();
    if (m_random.bounded(100) < pastePercent) {
        const QString text = randomText();
        // Half of the pastes replace the whole field, the others go in at the cursor or over the
        // current selection.
        const bool replacing = m_random.bounded(2) == 0;
        QGuiApplication::clipboard()->setText(text);
        if (replacing)
            edit->selectAll();
        QTest::keySequence(edit, QKeySequence::Paste);
        return QStringLiteral("paste %1%2").arg(shown(text), QString::fromLatin1(replacing ? " over all" : ""));
    }
    // Three in five of the operations that are not pastes type a character; the others use an
    // editing key.
    if (m_random.bounded(5) >= 2) {
        const QChar c = keys[m_random.bounded(int(keys.size()))];
        typeCharacter(edit, c);
        return QStringLiteral("key '%1'").arg(c);
    }
    // Backspace and select-all come up more often, so that numbers shrink again.
    static const std::pair<Qt::Key, Qt::KeyboardModifiers> editing[] = {
        {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_Home, Qt::NoModifier}, {Qt::Key_End, Qt::ShiftModifier},
        {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier},
    };
    const auto &[key, modifiers] = editing[m_random.bounded(int(std::size(editing)))];
    QTest::keyClick(edit, key, modifiers);
    // The description goes into the failure message. The key may have changed nothing, for
    // instance an arrow key or Delete at the end of the text.
    return QStringLiteral("editing key %1").arg(QKeySequence(key | modifiers).toString());
}

void InputStormTest::storm_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("pastePercent");
    QTest::addColumn<int>("operations");

    // The seeds are fixed, so a failure comes back at the same operation number.
    QTest::newRow("mostly keystrokes") << 20101101u << 10 << 1500;
    QTest::newRow("mostly pastes") << 5736u << 60 << 1500;
}

void InputStormTest::storm()
{
    QFETCH(quint32, seed);
    QFETCH(int, pastePercent);
    QFETCH(int, operations);
    m_random.seed(seed);

    QSignalSpy numberChanges(Form1->Edit1, &QLineEdit::textChanged);
    int computed = 0;
    int rewritten2001 = 0;
    int rewritten1000 = 0;
    QSet<int> numbers;
    for (int op = 1; op <= operations; ++op) {
        // Seven operations in ten go to the number, as only these can start a computation.
        const bool onNumber = m_random.bounded(10) < 7;
        // Step and result are saved before the operation, because the handler may replace the step
        // with 1000 while it runs.
        const QString stepBefore = Form1->Edit11->text();
        const QString resultBefore = Form1->Edit2->text();
        // Emptied each time, so that a recorded change belongs to this operation alone.
        numberChanges.clear();
        const QString done = apply(onNumber ? Form1->Edit1 : Form1->Edit11, pastePercent);

        const QString number = Form1->Edit1->text();
        const QString step = Form1->Edit11->text();
        const QString context = QStringLiteral("operation %1: %2 into %3; Edit1 %4, Edit11 %5")
                .arg(op)
                .arg(done, QString::fromLatin1(onNumber ? "Edit1" : "Edit11"), shown(number), shown(step));
        // Only a change of Edit1 runs the panel, with the step shown before it.
        const bool ran = !numberChanges.isEmpty();
        // The old result is expected to stay when Edit1 did not change or its number is above
        // 2000.
        QString expected = resultBefore;
        if (ran && PanelReference::numberFor(number) < 2001) {
            expected = m_reference.digits(PanelReference::numberFor(number), PanelReference::stepFor(stepBefore));
            ++computed;
            numbers << PanelReference::numberFor(number);
        }
        rewritten2001 += ran && number == "2001";
        rewritten1000 += onNumber && ran && PanelReference::stepIsRewritten(stepBefore);
        // An operation on Edit11 changes the step itself, so the step is checked only when the
        // number field was used.
        if (onNumber) {
            const bool rewritten = ran && PanelReference::stepIsRewritten(stepBefore);
            QVERIFY2(step == (rewritten ? QStringLiteral("1000") : stepBefore), qPrintable(context));
        }
        QVERIFY2(Form1->Edit2->text() == expected, qPrintable(context));
        QVERIFY2(Form1->Edit3->text() == QString::number(Form1->Edit2->text().size()), qPrintable(context));
        // Checks both directions: a text that reads as 2001 or more must have been rewritten to
        // exactly "2001", so "2001abc" or "0x7D1" may not remain in the field.
        QVERIFY2((PanelReference::textToInt(number) >= 2001) == (number == QStringLiteral("2001")),
                 qPrintable(context));
    }
    // These counts are logged, not checked. They show whether the random input reached the cases
    // the test is meant for.
    qInfo("%d results computed for %d different n, %d runs ending at 2001, %d steps rewritten to 1000",
          computed, int(numbers.size()), rewritten2001, rewritten1000);
}

QTEST_MAIN(InputStormTest)
#include "tst_input_storm.moc"
