// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "date_time_picker.h"
#include "factorial3.h"
#include "still_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QSet>
#include <QTableView>
#include <QTest>

// Drives the still window by simulated keys and clicks and compares what Qt's accessibility
// interfaces then report with expected roles, names, descriptions and table cells. Each test
// function, and each row of its data table, runs between init() and cleanup(), so it starts from a
// newly opened window whose picker stands at 30 September 2009. The picker tests first enter the
// picker by a Tab from Edit10, then feed it keys written as text, and read back the focus, the
// selected section and the date. The metatypes here let roles and date sections serve as columns
// of those data tables.
Q_DECLARE_METATYPE(QAccessible::Role)
Q_DECLARE_METATYPE(QDateTimeEdit::Section)

namespace {

// Presses keys named as QKeySequence names them, such as "Alt+Down",
// one after another, each on the control with the focus.
void pressKeys(const QString &keys)
{
    // An empty string gives no names, so no key is pressed; the row that only checks the arrival
    // by Tab relies on this.
    const QStringList names = keys.split(u' ', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const QKeyCombination key = QKeySequence(name)[0];
        // The focus is looked up again for each key because a key may move it: in "F4 Right Right
        // Esc" the picker gets F4, and the keys after it go to whatever has the focus once the
        // calendar is open.
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    }
}

} // namespace

// What a screen reader learns of the window's controls through Qt's
// accessibility interfaces.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so the two names must change together.
    void controls_data();
    void controls();
    void labelsNameTheirFields_data();
    void labelsNameTheirFields();
    void everyFocusableControlHasItsOwnName();
    void picturesAreSeenOnceTheyHoldOne();
    void datePickerCalendarOpensFromKeyboard_data();
    void datePickerCalendarOpensFromKeyboard();
    void datePickerIsOneTabStop_data();
    void datePickerIsOneTabStop();
    void datePickerKeys_data();
    void datePickerKeys();
    void datePickerCalendarKeepsAClickedDay();
    void calendarIsReadAsDrawn_data();
    void calendarIsReadAsDrawn();
    void calendarCellsKeepTheirPlaces();

private:
    // Gives the widget with this object name, at any depth below the window, or null if there is
    // none. The window is compared first because findChild() looks only at descendants and would
    // never return Form1 itself.
    QWidget *control(const QString &name) const
    {
        return name == Form1->objectName() ? Form1 : Form1->findChild<QWidget *>(name);
    }
    // Reads the invisible flag of the accessible state, which is what a screen reader is told,
    // rather than asking the widget itself. The name must be that of an existing control.
    bool seen(const QString &name) const
    {
        return !QAccessible::queryAccessibleInterface(control(name))->state().invisible;
    }
    // Looked up through Form1 at each call, so no pointer is carried over from one test's window
    // to the next.
    DateTimePicker *picker() const { return qobject_cast<DateTimePicker *>(control("DateTimePicker1")); }
    // Tabs into the picker from the letter box before it.
    bool tabIntoPicker() const;
    bool openCalendarOn(QDate date) const;
    // QCalendarWidget has no accessor for the table view it draws its days in, so the view is
    // found by its type among the calendar's children.
    QAccessibleTableInterface *calendarTable() const
    {
        auto view = picker()->calendarWidget()->findChild<QTableView *>();
        return QAccessible::queryAccessibleInterface(view)->tableInterface();
    }
};

// True only if a real Tab key pressed in Edit10 lands on the picker, so callers also check that
// the picker follows Edit10 in the tab order. The window must be active first, since without that
// no widget in it holds the keyboard focus.
bool AccessibilityTest::tabIntoPicker() const
{
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1))
        return false;
    control("Edit10")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control("Edit10"), Qt::Key_Tab);
    return picker()->hasFocus();
}

// Sets the date while the calendar is still closed, so that the calendar opens on that date's
// month. Returns true once the calendar is visible, and false if the Tab misses the picker or the
// wait runs out.
bool AccessibilityTest::openCalendarOn(QDate date) const
{
    picker()->setDate(date);
    if (!tabIntoPicker())
        return false;
    QTest::keyClick(picker(), Qt::Key_F4);
    return QTest::qWaitFor([this] { return picker()->calendarWidget()->isVisible(); });
}

// The calendar names its weekdays in the user's language.
void AccessibilityTest::initTestCase()
{
    // Set before init() opens the first window, because widgets take the default locale when they
    // are made. The weekday names expected in calendarIsReadAsDrawn(), and Monday as the first
    // column, depend on it.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void AccessibilityTest::init()
{
    // If this fails, Qt Test skips the test function, so the tests use Form1 without checking it.
    QVERIFY(openStillWindow());
}

void AccessibilityTest::cleanup()
{
    finalizeWindowUnit();
}

void AccessibilityTest::controls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // Shared by the seven letter boxes, so only their names tell them apart. The ordinal in the
    // name matters: the fifth and the seventh letter are both «а».
    const QString letterRole = "буква рекламы: летит по спирали и исчезает";
    // An empty last column means that the control must have no description, not that the
    // description goes unchecked.
    QTest::newRow("window") << "TForm1" << QAccessible::Window
                            << "Orvekta (справочник по математике для инженеров)" << "";
    QTest::newRow("Edit1") << "Edit1" << QAccessible::EditableText << "число n" << "целое от 1 до 2000";
    QTest::newRow("Edit11") << "Edit11" << QAccessible::EditableText << "шаг" << "шаг s, целое от 1 до 1000";
    QTest::newRow("Edit2") << "Edit2" << QAccessible::EditableText << "результат"
                           << "факториал n с шагом s, все его цифры";
    QTest::newRow("Edit3") << "Edit3" << QAccessible::EditableText << "количество цифр"
                           << "сколько цифр в результате";
    QTest::newRow("Memo1") << "Memo1" << QAccessible::EditableText << "сведения о разделах сайта"
                           << "текст раздела, выбранного кнопкой";
    QTest::newRow("Memo2") << "Memo2" << QAccessible::EditableText << "примечание о диссертациях" << "";
    QTest::newRow("Image2") << "Image2" << QAccessible::Graphic << "эмблема" << "";
    QTest::newRow("Image1") << "Image1" << QAccessible::Graphic << "портрет" << "портрет автора программы";
    QTest::newRow("Image3") << "Image3" << QAccessible::Graphic << "баннер «реклама»" << "";
    QTest::newRow("DateTimePicker1") << "DateTimePicker1" << QAccessible::SpinBox << "дата"
                                     << "календарь открывается клавишей F4";
    QTest::newRow("Edit4") << "Edit4" << QAccessible::EditableText << "буква «Р», первая в слове «Реклама»" << letterRole;
    QTest::newRow("Edit5") << "Edit5" << QAccessible::EditableText << "буква «е», вторая в слове «Реклама»" << letterRole;
    QTest::newRow("Edit6") << "Edit6" << QAccessible::EditableText << "буква «к», третья в слове «Реклама»" << letterRole;
    QTest::newRow("Edit7") << "Edit7" << QAccessible::EditableText << "буква «л», четвёртая в слове «Реклама»" << letterRole;
    QTest::newRow("Edit8") << "Edit8" << QAccessible::EditableText << "буква «а», пятая в слове «Реклама»" << letterRole;
    QTest::newRow("Edit9") << "Edit9" << QAccessible::EditableText << "буква «м», шестая в слове «Реклама»" << letterRole;
    QTest::newRow("Edit10") << "Edit10" << QAccessible::EditableText << "буква «а», седьмая в слове «Реклама»" << letterRole;
    QTest::newRow("Button1") << "Button1" << QAccessible::Button << "главная страница" << "";
    QTest::newRow("Button6") << "Button6" << QAccessible::Button << "назад" << "";
    QTest::newRow("Label2") << "Label2" << QAccessible::StaticText << "число n" << "";
}

void AccessibilityTest::controls()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    // QFETCH has made a local variable called control that hides the member function, hence
    // this->.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(this->control(control));
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
}

void AccessibilityTest::labelsNameTheirFields_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");

    QTest::newRow("number") << "Label2" << "Edit1";
    QTest::newRow("step") << "Label10" << "Edit11";
    QTest::newRow("digit count") << "Label3" << "Edit3";
}

// The visible label is the field's buddy, so a screen reader tells which
// label on the screen belongs to the field; it names the field in the
// field's own words, so that a screen reader says them once.
void AccessibilityTest::labelsNameTheirFields()
{
    QFETCH(QString, label);
    QFETCH(QString, field);

    // Label2, for instance, must have Edit1 as its buddy, and both must read «число n», as
    // controls_data() also expects.
    QCOMPARE(qobject_cast<QLabel *>(control(label))->buddy(), control(field));
    const auto labelled = QAccessible::queryAccessibleInterface(control(field))->relations(QAccessible::Label);
    // Checked before first(), which must not be called on an empty list. More than one label would
    // fail too, as the reader would then announce several.
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), control(label));
    QCOMPARE(labelled.first().first->text(QAccessible::Name),
             QAccessible::queryAccessibleInterface(control(field))->text(QAccessible::Name));
}

// Whatever the Tab key can land on tells the screen reader what it is,
// and no two such controls sound alike.
void AccessibilityTest::everyFocusableControlHasItsOwnName()
{
    QSet<QString> names;
    int focusable = 0;
    // Direct children only, so that the inner parts of a compound control, such as the picker's
    // line edit or its calendar, are not counted as controls of their own.
    const auto children = Form1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // Tests one bit of the policy: StrongFocus and WheelFocus contain it and count, while
        // ClickFocus and NoFocus are passed over.
        if (!(child->focusPolicy() & Qt::TabFocus))
            continue;
        ++focusable;
        const QString name = QAccessible::queryAccessibleInterface(child)->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(child->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(child->objectName() + ": " + name));
        names.insert(name);
    }
    // Without a count the loop would also pass if controls stopped taking the Tab key. Adding or
    // removing a Tab stop on the window means changing this number.
    QCOMPARE(focusable, 21);
}

// The portrait box lies over the emblem and draws nothing until the reveal.
void AccessibilityTest::picturesAreSeenOnceTheyHoldOne()
{
    QVERIFY(seen("Image2"));
    QVERIFY(!seen("Image1"));
    QVERIFY(!seen("Image3"));
    // The reveal: after this call the portrait is reported as visible, while the banner, checked
    // on both sides of it, stays invisible.
    Form1->reclama2();
    QVERIFY(seen("Image1"));
    QVERIFY(!seen("Image3"));
}

void AccessibilityTest::datePickerCalendarOpensFromKeyboard_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("F4") << Qt::Key_F4 << Qt::KeyboardModifiers();
    // The modifier is wrapped in the flags type because the type of a value in a row must be
    // exactly that of its column; a bare Qt::AltModifier is of the enum type.
    QTest::newRow("Alt+Down") << Qt::Key_Down << Qt::KeyboardModifiers(Qt::AltModifier);
}

void AccessibilityTest::datePickerCalendarOpensFromKeyboard()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    auto picker = qobject_cast<DateTimePicker *>(control("DateTimePicker1"));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    picker->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picker, key, modifiers);
    QVERIFY(QTest::qWaitFor([picker] { return picker->calendarWidget()->isVisible(); }));
    // Sent to whichever widget has the focus, since opening the calendar may have taken it from
    // the picker.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([picker] { return !picker->calendarWidget()->isVisible(); }));
    // Opening and dismissing the calendar must leave the starting date as it was.
    QCOMPARE(picker->date(), QDate(2009, 9, 30));
}

void AccessibilityTest::datePickerIsOneTabStop_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QDateTimeEdit::Section>("section");

    const auto none = QDateTimeEdit::NoSection;
    // The keys of each row come after the Tab that tabIntoPicker() has already pressed, so with no
    // keys the picker has just been entered.
    QTest::newRow("Tab arrives on the day") << "" << "DateTimePicker1" << QDateTimeEdit::DaySection;
    QTest::newRow("Tab leaves") << "Tab" << "Edit11" << none;
    QTest::newRow("Shift+Tab leaves") << "Shift+Tab" << "Edit10" << none;
    QTest::newRow("Shift+Tab arrives on the day") << "Tab Shift+Tab" << "DateTimePicker1" << QDateTimeEdit::DaySection;
    QTest::newRow("Tab leaves from the month") << "Right Tab" << "Edit11" << none;
    // Left from the day goes round to the year, so this row leaves backwards from the last
    // section; were the sections separate stops, the focus would stay in the picker.
    QTest::newRow("Shift+Tab leaves from the year") << "Left Shift+Tab" << "Edit10" << none;
}

// The classic picker is one Tab stop, whichever of its parts is selected.
void AccessibilityTest::datePickerIsOneTabStop()
{
    QFETCH(QString, keys);
    QFETCH(QString, focused);
    QFETCH(QDateTimeEdit::Section, section);

    QVERIFY(tabIntoPicker());
    pressKeys(keys);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(picker()->hasFocus() ? picker()->currentSection() : QDateTimeEdit::NoSection, section);
}

void AccessibilityTest::datePickerKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDateTimeEdit::Section>("section");

    const auto day = QDateTimeEdit::DaySection;
    const auto month = QDateTimeEdit::MonthSection;
    const auto year = QDateTimeEdit::YearSection;
    QTest::newRow("Right selects the month") << "Right" << QDate(2009, 9, 30) << month;
    QTest::newRow("Right Right the year") << "Right Right" << QDate(2009, 9, 30) << year;
    QTest::newRow("Right goes round to the day") << "Right Right Right" << QDate(2009, 9, 30) << day;
    QTest::newRow("Left goes round to the year") << "Left" << QDate(2009, 9, 30) << year;
    QTest::newRow("Left Left the month") << "Left Left" << QDate(2009, 9, 30) << month;
    QTest::newRow("Down the day") << "Down" << QDate(2009, 9, 29) << day;
    // A step changes its own section only: from 30 September the day wraps to 1 and the month
    // stays September, whereas two days on in the calendar, further down, do reach October.
    QTest::newRow("Up from the month's last day") << "Up" << QDate(2009, 9, 1) << day;
    QTest::newRow("Up the month") << "Right Up" << QDate(2009, 10, 30) << month;
    QTest::newRow("Down the year") << "Left Down" << QDate(2008, 9, 30) << year;
    QTest::newRow("F4, two days on, Escape") << "F4 Right Right Esc" << QDate(2009, 9, 30) << day;
    QTest::newRow("Alt+Down, a week on, Escape") << "Alt+Down Down Esc" << QDate(2009, 9, 30) << day;
    // Up makes the date 1 September before the calendar opens, and Right moves on to the 2nd.
    // Escape must return to the 1st, not to the 30th the window started with.
    QTest::newRow("Escape gives the date at opening") << "Up F4 Right Esc" << QDate(2009, 9, 1) << day;
    QTest::newRow("F4, two days on, Enter") << "F4 Right Right Return" << QDate(2009, 10, 2) << day;
    QTest::newRow("Alt+Down, a week on, Enter") << "Alt+Down Down Return" << QDate(2009, 10, 7) << day;
}

// The classic picker's keys, with the calendar closed and open; the
// picker has the focus again once the calendar has closed.
void AccessibilityTest::datePickerKeys()
{
    QFETCH(QString, keys);
    QFETCH(QDate, date);
    QFETCH(QDateTimeEdit::Section, section);

    QVERIFY(tabIntoPicker());
    pressKeys(keys);
    // Rows that never open the calendar pass at once. The others wait for both conditions, since
    // the calendar may be hidden before the focus is back, and the section is meaningful only with
    // the focus.
    QVERIFY(QTest::qWaitFor([this] { return !picker()->calendarWidget()->isVisible() && picker()->hasFocus(); }));
    QCOMPARE(picker()->date(), date);
    QCOMPARE(picker()->currentSection(), section);
}

void AccessibilityTest::datePickerCalendarKeepsAClickedDay()
{
    QVERIFY(openCalendarOn(QDate(2009, 9, 30)));
    // Two days on, in October: the calendar shows that month.
    pressKeys("Right Right");
    auto view = picker()->calendarWidget()->findChild<QTableView *>();
    // The Monday of the calendar's last week, 2 November.
    const QRect monday = calendarTable()->cellAt(6, calendarTable()->columnCount() - 7)->rect();
    // The accessible rectangle is in screen coordinates and mouseClick() wants widget ones, hence
    // the mapping. The click goes to the viewport because that, not the view around it, receives a
    // table's mouse events.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->mapFromGlobal(monday.center()));
    QVERIFY(QTest::qWaitFor([this] { return !picker()->calendarWidget()->isVisible(); }));
    // The click alone chooses the day and closes the calendar, even for a day of the month after
    // the one shown.
    QCOMPARE(picker()->date(), QDate(2009, 11, 2));
}

void AccessibilityTest::calendarIsReadAsDrawn_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("days");

    // Row 0 holds the weekday headers, so weeks count from 1. 1 September 2009 is a Tuesday, so
    // the first week begins with 31 August.
    QTest::newRow("its first week") << QDate(2009, 9, 30) << 1 << "31 1 2 3 4 5 6";
    QTest::newRow("the week of 30 September") << QDate(2009, 9, 30) << 5 << "28 29 30 1 2 3 4";
    QTest::newRow("its last week") << QDate(2009, 9, 30) << 6 << "5 6 7 8 9 10 11";
    // 1 November 2009 is a Sunday and ends row 1, which puts 2 to 8 November in row 2.
    QTest::newRow("6 November's week") << QDate(2009, 11, 6) << 2 << "2 3 4 5 6 7 8";
}

// Each day is named by its number as drawn, under a header that names its
// weekday; the weekday headers make the table's first row.
void AccessibilityTest::calendarIsReadAsDrawn()
{
    QFETCH(QDate, date);
    QFETCH(int, row);
    QFETCH(QString, days);

    QVERIFY(openCalendarOn(date));
    QAccessibleTableInterface *table = calendarTable();
    // The days are the last seven columns whether or not a week number column comes before them: 8
    // columns give 1, 7 give 0.
    const int firstDay = table->columnCount() - 7;
    QStringList heard;
    QStringList headers;
    for (int column = firstDay; column < table->columnCount(); ++column) {
        QAccessibleInterface *cell = table->cellAt(row, column);
        QCOMPARE(cell->role(), QAccessible::Cell);
        heard.append(cell->text(QAccessible::Name));
        const auto header = cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(header.size(), 1);
        QCOMPARE(header.first()->role(), QAccessible::ColumnHeader);
        headers.append(header.first()->text(QAccessible::Name));
    }
    QCOMPARE(heard.join(u' '), days);
    QCOMPARE(headers.join(u' '), QString("понедельник вторник среда четверг пятница суббота воскресенье"));
}

// Qt's date field hides its calendar's week numbers once it has made it,
// and a screen reader may have read the table before: the table loses a
// column.  Every place, by row and column or by child index, still gives
// the cell of that place.
void AccessibilityTest::calendarCellsKeepTheirPlaces()
{
    QVERIFY(openCalendarOn(QDate(2009, 9, 30)));
    QCalendarWidget *calendar = picker()->calendarWidget();
    QAccessibleInterface *days = QAccessible::queryAccessibleInterface(calendar->findChild<QTableView *>());
    QAccessibleTableInterface *table = days->tableInterface();
    // Adds a column in front of the days. The loop below then reads each cell, as a screen reader
    // might, so that cells of the wider table have been handed out before it shrinks.
    calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column)
            table->cellAt(row, column)->text(QAccessible::Name);
    }
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Moves from 30 September to 7 October, so the table also turns to another month before its
    // cells are read again.
    pressKeys("Down");
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QAccessibleInterface *cell = table->cellAt(row, column);
            const QString place = QStringLiteral("row %1, column %2").arg(row).arg(column);
            QVERIFY2(cell, qPrintable(place));
            // Both places are compared as text, so that a failure shows the row and column
            // expected next to those the cell reports.
            QCOMPARE(QStringLiteral("row %1, column %2")
                         .arg(cell->tableCellInterface()->rowIndex())
                         .arg(cell->tableCellInterface()->columnIndex()),
                     place);
            // Going from cell to child index and back must end at the same interface, which ties
            // the numbering by index to the one by row and column.
            QCOMPARE(days->child(days->indexOfChild(cell)), cell);
        }
    }
    QStringList week;
    for (int column = 0; column < table->columnCount(); ++column)
        week.append(table->cellAt(2, column)->text(QAccessible::Name));
    // Row 2 of October; in September it would start with 7. All columns are joined, so a week
    // number column left in place would show up as a leading 41.
    QCOMPARE(week.join(u' '), QString("5 6 7 8 9 10 11"));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
