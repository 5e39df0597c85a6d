// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "group_passes.h"
#include "step_factorial.h"

#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Reference arithmetic for checking the engine: a non-negative integer held
// as base 10^9 limbs, least significant first.
class Decimal
{
public:
    // Cuts the digits from the right in runs of nine, so "1234567890123" becomes the limbs
    // 567890123 and 1234. An empty view would leave no limb at all, and toString() reads the top
    // one, so a number needs at least one digit. The default "1" is the start value for a running
    // product.
    explicit Decimal(std::string_view digits = "1")
    {
        for (std::size_t end = digits.size(); end > 0;) {
            // The indices are unsigned: end - 9 would wrap for the last, shorter run, so that run
            // starts at 0.
            const std::size_t start = end > 9 ? end - 9 : 0;
            std::uint32_t limb = 0;
            for (std::size_t i = start; i < end; ++i)
                limb = limb * 10 + std::uint32_t(digits[i] - '0');
            m_limbs.push_back(limb);
            end = start;
        }
    }

    // Schoolbook multiplication by one small factor, working upwards from the lowest limb. The
    // limb 999999999 times 2000 gives 1999999998000: 999998000 stays and 1999 is carried. A limb
    // below 10^9 times a 32-bit factor, plus the carry, fits in 64 bits.
    void multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t &limb : m_limbs) {
            const std::uint64_t t = std::uint64_t(limb) * factor + carry;
            limb = std::uint32_t(t % limbBase);
            carry = t / limbBase;
        }
        // The last carry can reach 10^9 or more when the factor does, and then needs two limbs,
        // hence a loop and not a single push.
        for (; carry != 0; carry /= limbBase)
            m_limbs.push_back(std::uint32_t(carry % limbBase));
    }

    // Adds at the lowest limb and stops as soon as nothing is carried. The value may be any 32-bit
    // number, also one above the limb base, since the sum is split by division.
    void add(std::uint32_t value)
    {
        std::uint64_t carry = value;
        for (auto limb = m_limbs.begin(); carry != 0 && limb != m_limbs.end(); ++limb) {
            const std::uint64_t t = *limb + carry;
            *limb = std::uint32_t(t % limbBase);
            carry = t / limbBase;
        }
        // Once a limb has been passed the carry is at most 5, so a single new limb holds it.
        if (carry != 0)
            m_limbs.push_back(std::uint32_t(carry));
    }

    // The number held in groups of the given base, least significant first.
    static Decimal fromGroups(const std::uint32_t *groups, std::size_t count, std::uint32_t base)
    {
        // Horner's scheme from the top group down: with base 10000000 the groups {5, 2} go 0, 2,
        // 20000000, 20000005. A group at or above the base still counts with its full value, so
        // groups that a pass has not yet settled can be read as well.
        Decimal number("0");
        // The test comes before the decrement, so the unsigned index ends the loop at zero instead
        // of wrapping.
        for (std::size_t i = count; i-- > 0;) {
            number.multiply(base);
            number.add(groups[i]);
        }
        return number;
    }

    std::string toString() const
    {
        // The top limb is written as it is, the lower ones are padded to nine digits. Without the
        // padding the limbs {5, 1} would read "15" instead of "1000000005".
        std::string text = std::to_string(m_limbs.back());
        for (auto limb = m_limbs.rbegin() + 1; limb != m_limbs.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(9 - part.size(), '0').append(part);
        }
        return text;
    }

private:
    static constexpr std::uint64_t limbBase = 1000000000;
    std::vector<std::uint32_t> m_limbs;
};

// Multiplies 1, 1 + step, 1 + 2 * step and so on up to n, one term at a time: for n = 10 and step
// 3 that is 1 * 4 * 7 * 10 = 280. The step must be positive, or the loop would not move on.
std::string referenceProduct(int n, int step)
{
    Decimal product;
    for (int b = 1; b <= n; b += step)
        product.multiply(std::uint32_t(b));
    return product.toString();
}

// A digit string without leading zero whose digits after the first come from
// one of a few alphabets, so that runs of zeros and of nines occur often.
std::string randomDigits(std::mt19937 &random, std::size_t length)
{
    // The alphabet "0" gives one digit followed by zeros alone, and "9" one followed by nines
    // alone, the longest runs for padding and for carries.
    static const std::string_view alphabets[] = {"0123456789", "09", "0", "9"};
    const std::string_view alphabet = alphabets[random() % std::size(alphabets)];
    // The first digit is drawn from 1 to 9 because toString() writes no leading zeros, and the
    // results are compared as text.
    std::string digits(1, char('1' + random() % 9));
    while (digits.size() < length)
        digits += alphabet[random() % alphabet.size()];
    return digits;
}

int trailingZeros(const std::string &digits)
{
    // For "1200" the last other digit is at index 1, which leaves 4 - 2 = 2 zeros. If there is no
    // other digit, the whole length counts.
    const auto last = digits.find_last_not_of('0');
    return int(digits.size() - (last == std::string::npos ? 0 : last + 1));
}

bool isDigitString(const std::string &text)
{
    // A lone "0" is refused too; a product of terms from 1 upwards cannot be zero.
    return !text.empty() && text.front() != '0'
           && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Lets QCOMPARE print both values when they differ.
QByteArray bytes(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

// Groups of the given width whose values step through the whole range below
// 10^width, so that every value of each four-digit half occurs.
std::string groupsThroughRange(int width)
{
    // Made for widths 6 and 7; a width other than 6 gets the base of 7.
    const std::uint32_t base = width == 6 ? 1000000 : 10000000;
    // The leading 1 makes a group of its own, so the values after it line up with the groups
    // counted from the right. Width 6 starts "1", "000000", "000617", "001234" and comes to 1621
    // values, or 9727 digits.
    std::string digits = "1";
    for (std::uint32_t value = 0; value < base; value += 617) {
        const std::string group = std::to_string(value);
        digits.append(std::size_t(width) - group.size(), '0').append(group);
    }
    return digits;
}

// Group values for testing a pass: every group at the largest value the pass
// takes, every other one so, or random values below that.
enum class GroupPattern : std::uint8_t { Largest, Alternating, Random };

// The count must be at least 1, since the top group is read at the end. Alternating groups with an
// even count end in a zero, which then becomes 1: two groups are {limit - 1, 1}.
std::vector<std::uint32_t> groupsOf(GroupPattern pattern, std::size_t count, std::uint32_t limit)
{
    // Seeding with the count gives the same groups in each run and for each kernel.
    std::mt19937 random{std::uint32_t(count)};
    std::vector<std::uint32_t> groups(count);
    for (std::size_t i = 0; i < count; ++i) {
        groups[i] = pattern == GroupPattern::Largest       ? limit - 1
                    : pattern == GroupPattern::Alternating ? (i % 2 == 0 ? limit - 1 : 0)
                                                           : std::uint32_t(random() % limit);
    }
    // The top group must not be zero.
    if (groups.back() == 0)
        groups.back() = 1;
    return groups;
}

// Terms of at most 2000, the last one smaller, whose product is as near to
// bound as such terms come, the way StepFactorial makes a pass's factor.
std::vector<std::uint32_t> termsUpTo(std::uint64_t bound)
{
    // A bound of 10000000 gives 2000, 2000 and 2, a product of 8000000. When the loop ends,
    // product * 2000 is above the bound, so the last quotient is below 2000.
    std::vector<std::uint32_t> terms;
    std::uint64_t product = 1;
    while (product * 2000 <= bound) {
        terms.push_back(2000);
        product *= 2000;
    }
    // A quotient of 1 would add a term that changes nothing.
    if (bound / product > 1)
        terms.push_back(std::uint32_t(bound / product));
    return terms;
}

} // namespace

// The macro has to stand outside namespaces, so it follows the end of the unnamed one. It lets a
// test table carry a GroupPattern.
Q_DECLARE_METATYPE(GroupPattern)

class TestFactorial : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot named after a test with _data added before that test, to fill the table
    // its QFETCH lines read; names and types there must match the columns. The table of
    // initTestCase_data() is global and read with QFETCH_GLOBAL, so each row of a test is repeated
    // for each kernel.
    void initTestCase_data();
    void multiplyGroups_data();
    void multiplyGroups();
    void multiplyGroupsMatchesReference_data();
    void multiplyGroupsMatchesReference();
    void groupValuesThroughRange_data();
    void groupValuesThroughRange();
    void passesAtTheirBounds_data();
    void passesAtTheirBounds();
    void exactResults_data();
    void exactResults();
    void digitCounts_data();
    void digitCounts();
    void everyNumberMatchesReference_data();
    void everyNumberMatchesReference();
    void randomPairsMatchReference_data();
    void randomPairsMatchReference();
};

// Every test runs once with each kernel this processor has.
void TestFactorial::initTestCase_data()
{
    QTest::addColumn<GroupKernel>("kernel");

    QTest::newRow("portable") << GroupKernel::Portable;
    // A kernel the processor cannot run gets no row, so its instructions are not executed. The
    // portable row is there in every case and keeps the table from being empty.
    if (groupKernelRuns(GroupKernel::Avx2))
        QTest::newRow("avx2") << GroupKernel::Avx2;
    if (groupKernelRuns(GroupKernel::Avx512))
        QTest::newRow("avx512") << GroupKernel::Avx512;
}

// The groups are counted from the right. A row's product is the exact decimal result, with lower
// groups padded to the width and the top one not.
void TestFactorial::multiplyGroups_data()
{
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<int>("term");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("product");

    QTest::newRow("single group with carry") << QByteArray("5000000") << 2 << 7
                                             << QByteArray("10000000");
    // The groups are 5 and 0000003. Times 200 they give 1000 and 600, and the 600 has to be
    // written as 0000600.
    QTest::newRow("short group before a padded one") << QByteArray("50000003") << 200 << 7
                                                     << QByteArray("10000000600");
    QTest::newRow("zero group between groups") << QByteArray("100000000000001") << 3 << 7
                                               << QByteArray("300000000000003");
    // The top group 2000000 times 5 is 10000000, which leaves 0000000 and carries 1 into a new
    // group. The zero group must still be written out.
    QTest::newRow("leftmost group wraps to zero") << QByteArray("20000000000001") << 5 << 7
                                                  << QByteArray("100000000000005");
    // The low group gives 29999997, so 9999997 stays and 2 is carried. The next gives 9999999 + 2
    // = 10000001, which goes over the base only because of that carry.
    QTest::newRow("carry wraps a group") << QByteArray("33333339999999") << 3 << 7
                                         << QByteArray("100000019999997");
    QTest::newRow("leading zeros inside a group") << QByteArray("10000001") << 1 << 7
                                                  << QByteArray("10000001");
    QTest::newRow("unpadded short group") << QByteArray("123456789") << 1 << 7
                                          << QByteArray("123456789");
    // 9999999 * 2000 leaves 9998000 and carries 1999.
    QTest::newRow("four-digit carry, width 7") << QByteArray("9999999") << 2000 << 7
                                               << QByteArray("19999998000");
    // Here 9000000 stays and 999999 is carried, with a factor far above a single term of 2000.
    QTest::newRow("six-digit carry") << QByteArray("9999999") << 1000000 << 7
                                     << QByteArray("9999999000000");
    QTest::newRow("four-digit carry, width 6") << QByteArray("999999") << 2000 << 6
                                               << QByteArray("1999998000");
    QTest::newRow("zero group, width 6") << QByteArray("1000000") << 7 << 6
                                         << QByteArray("7000000");
    QTest::newRow("three groups, width 6") << QByteArray("1000000000001") << 9 << 6
                                           << QByteArray("9000000000009");
    // The same chain at the smaller base: 2999997 carries 2, and 999999 + 2 = 1000001 leaves
    // 000001 and carries 1.
    QTest::newRow("carry wraps a group, width 6") << QByteArray("333333999999") << 3 << 6
                                                  << QByteArray("1000001999997");
    QTest::newRow("one digit, width 6") << QByteArray("7") << 8 << 6 << QByteArray("56");
    QTest::newRow("zero") << QByteArray("0") << 9 << 6 << QByteArray("0");
    QTest::newRow("empty string") << QByteArray("") << 5 << 7 << QByteArray("");
}

void TestFactorial::multiplyGroups()
{
    QFETCH(QByteArray, digits);
    QFETCH(int, term);
    QFETCH(int, width);
    QFETCH(QByteArray, product);
    QFETCH_GLOBAL(GroupKernel, kernel);

    QCOMPARE(bytes(MultiplyGroups(digits.toStdString(), term, width, kernel)), product);
}

void TestFactorial::multiplyGroupsMatchesReference_data()
{
    QTest::addColumn<int>("width");

    QTest::newRow("width 6") << 6;
    QTest::newRow("width 7") << 7;
}

void TestFactorial::multiplyGroupsMatchesReference()
{
    QFETCH(int, width);
    QFETCH_GLOBAL(GroupKernel, kernel);

    // The fixed seed makes a failing sample come back in the next run. The width shifts it, so the
    // two widths see different numbers, while the kernels see the same ones.
    std::mt19937 random(20100 + width);
    for (int sample = 0; sample < 400; ++sample) {
        // Half of the strings are short, where the leftmost groups are cut.
        const std::size_t length = 1 + random() % (sample % 2 ? 6000 : 24);
        const std::string digits = randomDigits(random, length);
        const int term = int(1 + random() % 2000);

        Decimal expected(digits);
        expected.multiply(std::uint32_t(term));
        // The strings can have thousands of digits, so the message gives only the length and the
        // term.
        QVERIFY2(MultiplyGroups(digits, term, width, kernel) == expected.toString(),
                 qPrintable(QStringLiteral("%1 digits times %2").arg(length).arg(term)));
    }
}

void TestFactorial::groupValuesThroughRange_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("term");

    // With term 1 the digits must come back unchanged, which tests cutting and padding apart from
    // the carries that the large terms bring.
    QTest::newRow("width 6, term 1") << 6 << 1;
    QTest::newRow("width 6, term 2000") << 6 << 2000;
    QTest::newRow("width 7, term 1") << 7 << 1;
    QTest::newRow("width 7, term 1999") << 7 << 1999;
}

void TestFactorial::groupValuesThroughRange()
{
    QFETCH(int, width);
    QFETCH(int, term);
    QFETCH_GLOBAL(GroupKernel, kernel);

    const std::string digits = groupsThroughRange(width);
    Decimal expected(digits);
    expected.multiply(std::uint32_t(term));
    QCOMPARE(bytes(MultiplyGroups(digits, term, width, kernel)), bytes(expected.toString()));
}

void TestFactorial::passesAtTheirBounds_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<GroupPattern>("pattern");
    QTest::addColumn<int>("count");

    // Counts around the four chains of the portable pass and the four and
    // eight lanes of the vector ones.
    const std::pair<GroupPattern, const char *> patterns[] = {
        {GroupPattern::Largest, "largest"}, {GroupPattern::Alternating, "alternating"}, {GroupPattern::Random, "random"}};
    for (const int width : {6, 7}) {
        for (const auto &[pattern, name] : patterns) {
            for (const int count : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 250}) {
                QTest::addRow("width %d, %s, %d groups", width, name, count) << width << pattern << count;
            }
        }
    }
}

// A pass by the largest factor it takes: the product is exact, the groups
// stay below their bound, and the buffer behind them still holds zeros for
// the next pass.
void TestFactorial::passesAtTheirBounds()
{
    QFETCH(int, width);
    QFETCH(GroupPattern, pattern);
    QFETCH(int, count);
    QFETCH_GLOBAL(GroupKernel, kernel);

    const GroupMultiplier pass = groupMultiplier(kernel, width);
    const auto base = std::uint32_t(groupBase(width));
    // The pass is given one combined factor, while the reference multiplies by the terms one after
    // another, as Decimal takes 32-bit factors only.
    const std::vector<std::uint32_t> terms = termsUpTo(pass.maxFactor);
    std::uint64_t factor = 1;
    for (const std::uint32_t term : terms)
        factor *= term;
    // One more term of 2000 would go over the bound, which shows that the factor is close enough
    // to the limit to be a real test.
    QVERIFY(factor * 2000 > pass.maxFactor);

    std::vector<std::uint32_t> buffer = groupsOf(pattern, std::size_t(count), std::uint32_t(pass.groupLimit));
    // The expected value has to be taken now, because the pass overwrites the buffer in place.
    Decimal expected = Decimal::fromGroups(buffer.data(), buffer.size(), base);
    for (const std::uint32_t term : terms)
        expected.multiply(term);
    // resize() fills the added groups with zeros. They are the room into which the product grows.
    buffer.resize(buffer.size() + groupRoom);

    const std::size_t product = pass.multiply(buffer.data(), std::size_t(count), factor, width);
    // The returned count must end at a group that is not zero, so it includes no empty top groups.
    QVERIFY(buffer[product - 1] != 0);
    // The result is held to the same limit as the input, so that it can go straight into another
    // pass. That limit need not be the base.
    QVERIFY(std::all_of(buffer.begin(), buffer.begin() + std::ptrdiff_t(product),
                        [&](std::uint32_t group) { return group < pass.groupLimit; }));
    QVERIFY(std::all_of(buffer.begin() + std::ptrdiff_t(product), buffer.end(), [](std::uint32_t group) { return group == 0; }));
    QCOMPARE(bytes(Decimal::fromGroups(buffer.data(), product, base).toString()), bytes(expected.toString()));

    // Settling must bring the groups below the base without changing the number. The group count
    // may change, so the second check uses the new one.
    const std::size_t settled = settleGroups(buffer.data(), product, width);
    QVERIFY(std::all_of(buffer.begin(), buffer.begin() + std::ptrdiff_t(settled),
                        [&](std::uint32_t group) { return group < base; }));
    QCOMPARE(bytes(Decimal::fromGroups(buffer.data(), settled, base).toString()), bytes(expected.toString()));
}

void TestFactorial::exactResults_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("result");

    QTest::newRow("1, step 1") << 1 << 1 << QByteArray("1");
    QTest::newRow("1, step 1000") << 1 << 1000 << QByteArray("1");
    // The terms are 1, 4, 7 and 10; for 20 they go on with 13, 16 and 19.
    QTest::newRow("10, step 3") << 10 << 3 << QByteArray("280");
    QTest::newRow("20, step 3") << 20 << 3 << QByteArray("1106560");
    // 20! still fits in 64 bits, 21! does not.
    QTest::newRow("20, step 1") << 20 << 1 << QByteArray("2432902008176640000");
    QTest::newRow("21, step 1") << 21 << 1 << QByteArray("51090942171709440000");
    QTest::newRow("25, step 1") << 25 << 1 << QByteArray("15511210043330985984000000");
    QTest::newRow("1000, step 1000") << 1000 << 1000 << QByteArray("1");
    QTest::newRow("1001, step 1000") << 1001 << 1000 << QByteArray("1001");
    // The terms are 1 and 1001; the next, 2001, is above n. In the row below they are 1, 1000 and
    // 1999.
    QTest::newRow("2000, step 1000") << 2000 << 1000 << QByteArray("1001");
    QTest::newRow("1999, step 999") << 1999 << 999 << QByteArray("1999000");
}

void TestFactorial::exactResults()
{
    QFETCH(int, n);
    QFETCH(int, step);
    QFETCH(QByteArray, result);
    QFETCH_GLOBAL(GroupKernel, kernel);

    QCOMPARE(bytes(StepFactorial(n, step, kernel)), result);
}

void TestFactorial::digitCounts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("zeros");

    // The zeros follow from counting factors of five: 165! has 33 + 6 + 1 = 40, from the multiples
    // of 5, 25 and 125. With step 2 the terms are odd, so there are none.
    QTest::newRow("164!") << 164 << 1 << 294 << 39;
    QTest::newRow("165!") << 165 << 1 << 296 << 40;
    QTest::newRow("170!") << 170 << 1 << 307 << 41;
    QTest::newRow("304!") << 304 << 1 << 625 << 74;
    QTest::newRow("2000!") << 2000 << 1 << 5736 << 499;
    QTest::newRow("2000, step 2") << 2000 << 2 << 2867 << 0;
    QTest::newRow("2000, step 3") << 2000 << 3 << 1912 << 166;
}

void TestFactorial::digitCounts()
{
    QFETCH(int, n);
    QFETCH(int, step);
    QFETCH(int, digits);
    QFETCH(int, zeros);
    QFETCH_GLOBAL(GroupKernel, kernel);

    const std::string result = StepFactorial(n, step, kernel);
    QVERIFY(isDigitString(result));
    QCOMPARE(int(result.size()), digits);
    QCOMPARE(trailingZeros(result), zeros);
}

void TestFactorial::everyNumberMatchesReference_data()
{
    QTest::addColumn<int>("step");

    QTest::newRow("step 1") << 1;
    QTest::newRow("step 2") << 2;
    QTest::newRow("step 3") << 3;
    // Terms that are all odd, so no zero is set aside, and a few large terms
    // that fill a pass two or three at a time.
    QTest::newRow("step 8") << 8;
    QTest::newRow("step 600") << 600;
}

void TestFactorial::everyNumberMatchesReference()
{
    QFETCH(int, step);
    QFETCH_GLOBAL(GroupKernel, kernel);

    // Carried along from one n to the next and multiplied only when n is itself a term. With step
    // 3 it changes at 4 and then stays the same for 5 and 6.
    Decimal expected;
    for (int n = 1; n <= 2000; ++n) {
        if ((n - 1) % step == 0)
            expected.multiply(std::uint32_t(n));
        QVERIFY2(StepFactorial(n, step, kernel) == expected.toString(),
                 qPrintable(QStringLiteral("n = %1").arg(n)));
    }
}

void TestFactorial::randomPairsMatchReference_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("step");

    // Every other pair takes a small step, where the products are long.
    std::mt19937 random(1999);
    for (int pair = 0; pair < 300; ++pair) {
        // The step may be larger than n, which leaves 1 as the only term.
        const int n = int(1 + random() % 2000);
        const int step = int(1 + random() % (pair % 2 ? 1000 : 40));
        QTest::addRow("%d, step %d", n, step) << n << step;
    }
}

void TestFactorial::randomPairsMatchReference()
{
    QFETCH(int, n);
    QFETCH(int, step);
    QFETCH_GLOBAL(GroupKernel, kernel);

    QCOMPARE(bytes(StepFactorial(n, step, kernel)), bytes(referenceProduct(n, step)));
}

// Nothing here needs an event loop, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestFactorial)
#include "tst_factorial.moc"
