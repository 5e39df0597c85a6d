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
#include <QTest>

Q_DECLARE_METATYPE(QAccessible::Role)

// What a screen reader learns of the window's controls through Qt's
// accessibility interfaces.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void labelsNameTheirFields_data();
    void labelsNameTheirFields();
    void everyFocusableControlHasItsOwnName();
    void picturesAreSeenOnceTheyHoldOne();
    void datePickerCalendarOpensFromKeyboard_data();
    void datePickerCalendarOpensFromKeyboard();

private:
    QWidget *control(const QString &name) const
    {
        return name == Form1->objectName() ? Form1 : Form1->findChild<QWidget *>(name);
    }
    bool seen(const QString &name) const
    {
        return !QAccessible::queryAccessibleInterface(control(name))->state().invisible;
    }
};

void AccessibilityTest::init()
{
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

    const QString letterRole = "буква рекламы: летит по спирали и исчезает";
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

    QCOMPARE(qobject_cast<QLabel *>(control(label))->buddy(), control(field));
    const auto labelled = QAccessible::queryAccessibleInterface(control(field))->relations(QAccessible::Label);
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
    const auto children = Form1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!(child->focusPolicy() & Qt::TabFocus))
            continue;
        ++focusable;
        const QString name = QAccessible::queryAccessibleInterface(child)->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(child->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(child->objectName() + ": " + name));
        names.insert(name);
    }
    QCOMPARE(focusable, 21);
}

// The portrait box lies over the emblem and draws nothing until the reveal.
void AccessibilityTest::picturesAreSeenOnceTheyHoldOne()
{
    QVERIFY(seen("Image2"));
    QVERIFY(!seen("Image1"));
    QVERIFY(!seen("Image3"));
    Form1->reclama2();
    QVERIFY(seen("Image1"));
    QVERIFY(!seen("Image3"));
}

void AccessibilityTest::datePickerCalendarOpensFromKeyboard_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("F4") << Qt::Key_F4 << Qt::KeyboardModifiers();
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([picker] { return !picker->calendarWidget()->isVisible(); }));
    QCOMPARE(picker->date(), QDate(2009, 9, 30));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
