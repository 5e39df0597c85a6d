// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_to_int.h"

#include <QTest>

// Checks textToInt() against a table of texts and the integers they must give. Qt Test calls
// convert_data() once to fill the table, then convert() once for each row, so a new case needs
// only a new row. The rows fix the odd results as firmly as the plain ones: wrapping at the ends
// of the int range, stopping early on a long number and losing the sign.
class TextToIntTest : public QObject
{
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
};

void TextToIntTest::convert_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("plain") << "25" << 25;
    QTest::newRow("leading blanks") << "   25" << 25;
    QTest::newRow("plus") << "+25" << 25;
    QTest::newRow("trailing blanks") << "25   " << 25;
    QTest::newRow("trailing letters") << "25abc" << 25;
    QTest::newRow("decimal point") << "25.7" << 25;
    QTest::newRow("inner blank") << "2 5" << 2;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("zero") << "0" << 0;
    // The x ends the reading, and a reading that ends early gives its digits without the sign;
    // "-7" is read to its end and keeps it.
    QTest::newRow("sign dropped when stopped early") << "-7x" << 7;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("minus alone") << "-" << 0;
    QTest::newRow("x alone") << "x" << 0;
    QTest::newRow("dollar alone") << "$" << 0;
    QTest::newRow("dollar hex") << "$14" << 20;
    QTest::newRow("x hex") << "x14" << 20;
    QTest::newRow("0x hex") << "0x14" << 20;
    QTest::newRow("too many digits") << "99999999999" << 999999999;
    QTest::newRow("int max") << "2147483647" << 2147483647;
    // 2147483648 is 0x80000000 in 32 unsigned bits, which as an int is the lowest value.
    QTest::newRow("int max plus one wraps") << "2147483648" << int(0x80000000u);
    QTest::newRow("int min") << "-2147483648" << int(0x80000000u);
    // After nine digits the value is 429496729, already above 214748364, so the final 5 is not
    // taken.
    QTest::newRow("uint max stops at nine digits") << "4294967295" << 429496729;
    // Nine digits reaching 214748364 take a tenth; one more stops them.
    QTest::newRow("nine digits at the limit take a tenth") << "2147483640" << 2147483640;
    QTest::newRow("tenth digit past the limit wraps") << "2147483649" << -2147483647;
    QTest::newRow("nine digits past the limit stop") << "2147483650" << 214748365;
    // The ten digits fit in 32 unsigned bits, and negating them there gives 4294967296 -
    // 2147483649 = 2147483647.
    QTest::newRow("negative at the limit wraps") << "-2147483649" << 2147483647;
    QTest::newRow("negative past the limit stops unsigned") << "-2147483650" << 214748365;
    QTest::newRow("ten digits past the limit stop") << "21474836400" << 2147483640;
    QTest::newRow("hex int max") << "$7FFFFFFF" << 2147483647;
    QTest::newRow("hex all ones") << "$FFFFFFFF" << -1;
    QTest::newRow("hex ninth digit stops") << "$FFFFFFFFF" << -1;
    // The first eight digits make 0x10000000, or 268435456, one above the largest value that still
    // takes another hex digit.
    QTest::newRow("hex eight digits past the limit stop") << "$100000000" << 268435456;
    QTest::newRow("negative hex") << "-$10" << -16;
    QTest::newRow("0x alone") << "0x" << 0;
    QTest::newRow("plus alone") << "+" << 0;
    QTest::newRow("blank then minus") << " -5" << -5;
    // Blanks are skipped ahead of the sign only, so this one counts as a bad first digit.
    QTest::newRow("minus then blank") << "- 5" << 0;
    QTest::newRow("lower x, mixed case digits") << "x1F" << 31;
    QTest::newRow("upper X, lower digit") << "X1f" << 31;
    QTest::newRow("0X prefix") << "0X10" << 16;
    QTest::newRow("hex stops at bad digit") << "$5G" << 5;
    QTest::newRow("hex bad first digit") << "$G5" << 0;
    QTest::newRow("leading zeros") << "0012" << 12;
    QTest::newRow("two signs") << "+-3" << 0;
    QTest::newRow("tab is not a blank") << "\t5" << 0;
    QTest::newRow("cyrillic") << "5ы" << 5;
}

void TextToIntTest::convert()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(textToInt(text), value);
}

QTEST_APPLESS_MAIN(TextToIntTest)
#include "tst_text_to_int.moc"
