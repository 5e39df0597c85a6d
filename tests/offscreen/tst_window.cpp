// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application_palette.h"
#include "colors.h"
#include "control_tag.h"
#include "date_time_picker.h"
#include "factorial3.h"
#include "memo.h"
#include "picture_box.h"
#include "window_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Compares the program's main window with tables of what it must look like right after creation,
// then exercises the parts that depend on running: focus order, timer rate, palette changes and
// resizing. Every test works on the global Form1, which init() builds and cleanup() takes down
// around each test function and each data row, so no test sees a window another has changed. The
// _data() functions run outside that pair and must not touch Form1; their rows therefore name
// controls as text, and control() looks them up by object name once the window exists.
class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsAtLoad_data();
    void controlsAtLoad();
    void captionsFitTheirLabels();
    void creditLineGrowsForLiberationSans();
    void colorsAtLoad_data();
    void colorsAtLoad();
    void colorsStayWhenTheSchemeChanges();
    void windowAtLoad();
    void labelsAndPicturesLieBeneathFields();
    void tabOrder();
    void hiddenNote();
    void timerRunsFromLoad();
    void timerTicksNoFasterThanEveryTenMilliseconds();
    void datePicker();
    void controlsKeepPlaceWhenResized();

private:
    QWidget *control(const QString &name) const { return Form1->findChild<QWidget *>(name); }
};

namespace {

// The bands keep their sizes: their captions are short of their widths.
bool isBand(const QWidget *widget)
{
    // A band must match its table geometry exactly in controlsAtLoad(), while other labels may be
    // larger than theirs.
    return QStringList{"Label1", "Label3", "Label5"}.contains(widget->objectName());
}

// Trailing blanks draw nothing.
QString visibleCaption(const QWidget *label)
{
    // The cast is unchecked, so callers must pass a QLabel. Leading blanks stay because they shift
    // the text: Label3's caption loses the 22 blanks at its end but keeps the three in front.
    QString caption = static_cast<const QLabel *>(label)->text();
    while (caption.endsWith(u' '))
        caption.chop(1);
    return caption;
}

} // namespace

void WindowTest::init()
{
    initializeWindowUnit();
}

void WindowTest::cleanup()
{
    // Qt Test calls this after a failed test too, so the next init() starts from a window unit
    // that has been finalized.
    finalizeWindowUnit();
}

void WindowTest::controlsAtLoad_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<bool>("visible");

    // The blanks are part of the caption and are compared one for one, so their counts matter: 44
    // before the word and 47 after it.
    const QString factorials = QString(44, u' ') + "Факториалы" + QString(47, u' ');
    const QString digitCount = "   количество цифр:" + QString(22, u' ');
    // name, kind, position and size, caption or text, font height, visible at load
    QTest::newRow("Label1") << "QLabel" << QRect(64, 16, 566, 24) << factorials << 21 << true;
    QTest::newRow("Label2") << "QLabel" << QRect(64, 56, 13, 20) << "n!" << 16 << true;
    QTest::newRow("Label3") << "QLabel" << QRect(392, 96, 239, 20) << digitCount << 16 << true;
    QTest::newRow("Label5") << "QLabel" << QRect(56, 88, 321, 313) << " что можно встретить на нашем сайте: " << 16 << true;
    QTest::newRow("Label6") << "QLabel" << QRect(408, 408, 18, 13) << "200" << 11 << false;
    QTest::newRow("Image2") << "PictureBox" << QRect(392, 128, 105, 97) << "" << 11 << true;
    QTest::newRow("Label8") << "QLabel" << QRect(392, 224, 105, 13) << " www.nnv.example  " << 11 << true;
    QTest::newRow("Image1") << "PictureBox" << QRect(392, 128, 51, 75) << "" << 11 << true;
    QTest::newRow("Label9") << "QLabel" << QRect(392, 208, 142, 13) << "программист: Н.Н. Вымыслов" << 11 << false;
    QTest::newRow("Label10") << "QLabel" << QRect(136, 72, 19, 13) << "шаг" << 11 << true;
    QTest::newRow("Label4") << "QLabel" << QRect(632, 416, 45, 13) << "версия 2" << 11 << true;
    QTest::newRow("Image3") << "PictureBox" << QRect(544, 128, 105, 105) << "" << 11 << true;
    QTest::newRow("Edit1") << "QLineEdit" << QRect(88, 56, 33, 21) << "1" << 11 << true;
    QTest::newRow("Edit2") << "QLineEdit" << QRect(168, 56, 465, 21) << "1" << 11 << true;
    QTest::newRow("Edit3") << "QLineEdit" << QRect(568, 96, 41, 21) << "1" << 11 << true;
    QTest::newRow("Memo1") << "Memo" << QRect(64, 120, 305, 273) << "" << 11 << true;
    QTest::newRow("Button1") << "QPushButton" << QRect(80, 136, 169, 30) << "главная страница" << 11 << true;
    QTest::newRow("Button2") << "QPushButton" << QRect(80, 176, 169, 30) << "диссертации" << 11 << true;
    QTest::newRow("Button3") << "QPushButton" << QRect(80, 216, 169, 30) << "статьи" << 11 << true;
    QTest::newRow("Button4") << "QPushButton" << QRect(80, 296, 169, 30) << "фотографии" << 11 << true;
    QTest::newRow("Button5") << "QPushButton" << QRect(80, 336, 169, 30) << "форум" << 11 << true;
    QTest::newRow("Button6") << "QPushButton" << QRect(296, 368, 57, 17) << "назад" << 11 << false;
    QTest::newRow("Button7") << "QPushButton" << QRect(80, 256, 169, 30) << "программы" << 11 << true;
    QTest::newRow("Edit4") << "QLineEdit" << QRect(304, 144, 17, 21) << "Р" << 11 << true;
    QTest::newRow("Edit5") << "QLineEdit" << QRect(304, 176, 17, 21) << "е" << 11 << true;
    QTest::newRow("Edit6") << "QLineEdit" << QRect(304, 208, 17, 21) << "к" << 11 << true;
    QTest::newRow("Edit7") << "QLineEdit" << QRect(304, 240, 17, 21) << "л" << 11 << true;
    QTest::newRow("Edit8") << "QLineEdit" << QRect(304, 272, 17, 21) << "а" << 11 << true;
    QTest::newRow("Edit9") << "QLineEdit" << QRect(304, 304, 17, 21) << "м" << 11 << true;
    QTest::newRow("Edit10") << "QLineEdit" << QRect(304, 336, 17, 21) << "а" << 11 << true;
    QTest::newRow("DateTimePicker1") << "DateTimePicker" << QRect(392, 240, 105, 17) << "" << 11 << true;
    QTest::newRow("Edit11") << "QLineEdit" << QRect(128, 56, 33, 21) << "1" << 11 << true;
    QTest::newRow("Memo2") << "Memo" << QRect(64, 120, 305, 265) << "" << 11 << false;
}

void WindowTest::controlsAtLoad()
{
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, fontHeight);
    QFETCH(bool, visible);

    // The row's name is also the control's object name, so a misspelt row fails at the check below
    // and not on a null pointer.
    QWidget *widget = control(QTest::currentDataTag());
    QVERIFY(widget);
    // This is the name of the exact class, so a QLabel standing in for a PictureBox would fail
    // even if it looked the same.
    QCOMPARE(widget->metaObject()->className(), kind);
    if (qobject_cast<QLabel *>(widget) && !isBand(widget)) {
        // A label grows where its caption needs more room than the table gives.
        QCOMPARE(widget->pos(), geometry.topLeft());
        QVERIFY(widget->width() >= geometry.width() && widget->height() >= geometry.height());
        const QFontMetrics metrics(widget->font());
        // A label may grow only as far as its visible caption needs. Label9 is 142 wide in the
        // table; if its caption measures 152, widths from 142 to 152 pass and 153 fails.
        QVERIFY(widget->width() <= std::max(geometry.width(), metrics.horizontalAdvance(visibleCaption(widget))));
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    QCOMPARE(widget->font().pixelSize(), fontHeight);
    QVERIFY(widget->font().styleStrategy() & QFont::ForceOutline);
    // The result's thousands of digits are laid out unshaped.
    QCOMPARE(bool(widget->font().styleStrategy() & QFont::PreferNoShaping), widget == Form1->Edit2);
    // The window itself is not shown yet, so isVisible() would be false for every control;
    // isVisibleTo() tells whether the control would appear once the form does.
    QCOMPARE(widget->isVisibleTo(Form1), visible);
    QCOMPARE(tag(widget), 0);
    if (auto label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), text);
        // A plain QLabel leaves its background to its parent unless this is set, and then the
        // Window colours that colorsAtLoad() checks would not be seen.
        QVERIFY(label->autoFillBackground());
    } else if (auto edit = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(edit->text(), text);
        QVERIFY(!edit->isReadOnly());
    } else if (auto button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), text);
        const bool handCursor = button == Form1->Button3;
        // The attribute is set only on a widget given a cursor of its own. The shape alone would
        // not tell, since cursor() on the others answers with an inherited or default one.
        QCOMPARE(button->testAttribute(Qt::WA_SetCursor), handCursor);
        if (handCursor)
            QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }
}

// Every caption shows up to its last visible character.
void WindowTest::captionsFitTheirLabels()
{
    const auto labels = Form1->findChildren<QLabel *>();
    // The count guards the loop: if no label were found, it would pass without checking anything.
    QCOMPARE(labels.size(), 9);
    for (const QLabel *label : labels) {
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(visibleCaption(label)) <= label->width()
                         && metrics.height() <= label->height(),
                 qPrintable(label->objectName()));
    }
}

// With the Liberation fonts the credit line is the one caption wider than
// the table's size.  On the designed baseline, Liberation's descenders ("р"
// in the credit line and the version, "p" in the address) reach a row below
// the designed face's, and those three labels are a row taller.
void WindowTest::creditLineGrowsForLiberationSans()
{
    // QFontInfo reports the font really in use, whereas the family of the QFont is only the one
    // asked for and may have been substituted.
    if (QFontInfo(Form1->Label9->font()).family() != "Liberation Sans")
        QSKIP("the window's font is not Liberation Sans");
    // The width follows from the text's measured advance, which can differ by a few pixels between
    // font versions and rendering settings, hence the margin of 4: 148 to 156 pass.
    QVERIFY2(qAbs(Form1->Label9->width() - 152) <= 4, qPrintable(QString::number(Form1->Label9->width())));
    QCOMPARE(Form1->Label9->height(), 14);
    // Widths here equal those in controlsAtLoad_data(); only the heights of Label8 and Label4
    // differ, 14 in place of 13. A change to either table has to be carried over to the other.
    const std::pair<const char *, QSize> tableSizes[] = {
        {"Label2", {13, 20}}, {"Label6", {18, 13}}, {"Label8", {105, 14}}, {"Label10", {19, 13}}, {"Label4", {45, 14}},
    };
    for (const auto &[name, size] : tableSizes)
        QCOMPARE(control(name)->size(), size);
}

void WindowTest::colorsAtLoad_data()
{
    QTest::addColumn<QString>("name");
    // The role says which part of the control is meant: Window is the background of the form and
    // labels, Base that of the edit fields and memos, WindowText and Text the lettering on them.
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<TColor>("color");

    QTest::newRow("window") << "TForm1" << QPalette::Window << clBtnFace;
    QTest::newRow("window text") << "TForm1" << QPalette::WindowText << clWindowText;
    QTest::newRow("Label1") << "Label1" << QPalette::Window << clAqua;
    QTest::newRow("Label2") << "Label2" << QPalette::Window << clBtnFace;
    QTest::newRow("Label3") << "Label3" << QPalette::Window << clYellow;
    QTest::newRow("Label5") << "Label5" << QPalette::Window << clSkyBlue;
    QTest::newRow("Label4") << "Label4" << QPalette::WindowText << clRed;
    QTest::newRow("Label8") << "Label8" << QPalette::WindowText << clWindowText;
    QTest::newRow("Edit1") << "Edit1" << QPalette::Base << clWindow;
    QTest::newRow("Memo1") << "Memo1" << QPalette::Base << clActiveCaption;
    QTest::newRow("Memo1 text") << "Memo1" << QPalette::Text << clLime;
    QTest::newRow("Memo2") << "Memo2" << QPalette::Base << clWindow;
}

void WindowTest::colorsAtLoad()
{
    QFETCH(QString, name);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(TColor, color);
    // findChild() searches below the form and cannot return the form itself, so its rows are
    // picked out by name.
    QWidget *widget = name == "TForm1" ? Form1 : control(name);
    QCOMPARE(widget->palette().color(role), colorToQColor(color));
}

// A desktop's theme replaces the application palette when the user picks
// another colour scheme while the program runs (KDE's does); the window
// keeps its light colours.
void WindowTest::colorsStayWhenTheSchemeChanges()
{
    keepSystemPalette();
    // A tick between the two grabs could move a control, and the pictures would then differ for a
    // reason other than colour.
    Form1->Timer1->stop();
    const QImage before = Form1->grab().toImage();
    QPalette dark(QColor(49, 54, 59));
    dark.setColor(QPalette::WindowText, QColor(252, 252, 252));
    dark.setColor(QPalette::Text, QColor(252, 252, 252));
    dark.setColor(QPalette::Base, QColor(27, 30, 32));
    QApplication::setPalette(dark);
    // The dark palette sets both of these text roles to near white, so a control that took over
    // the application's colours would show it here.
    QCOMPARE(Form1->Edit1->palette().color(QPalette::Text), colorToQColor(clWindowText));
    QCOMPARE(Form1->Label1->palette().color(QPalette::WindowText), colorToQColor(clWindowText));
    // The pictures are compared pixel by pixel, which also covers controls and colour roles that
    // the two checks above leave out.
    QCOMPARE(Form1->grab().toImage(), before);
}

void WindowTest::windowAtLoad()
{
    QCOMPARE(Form1->objectName(), QString("TForm1"));
    QCOMPARE(Form1->windowTitle(), QString("Orvekta (справочник по математике для инженеров)"));
    QCOMPARE(Form1->pos(), QPoint(192, 114));
    QCOMPARE(Form1->size(), QSize(699, 480));
    QCOMPARE(Form1->font().pixelSize(), 11);
    // Creating the window does not show it; tests that need it on screen call show() themselves.
    QVERIFY(!Form1->isVisible());
    QVERIFY(Form1->Memo1->lines().isEmpty());
    QVERIFY(!Form1->Image1->hasPicture());
}

void WindowTest::labelsAndPicturesLieBeneathFields()
{
    const QStringList expected{
            "Label1", "Label2", "Label3", "Label5", "Label6", "Image2", "Label8", "Image1",
            "Label9", "Label10", "Label4", "Image3", "Edit1", "Edit2", "Edit3", "Memo1",
            "Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7",
            "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10",
            "DateTimePicker1", "Edit11", "Memo2"};
    QStringList stacking; // bottom to top
    // Qt keeps a widget's children in stacking order, the last one on top, so the order of
    // creation and any raise() or lower() shows up here. Children that are not widgets, such as
    // Timer1, have no place in the stack and are skipped.
    for (QObject *child : Form1->children()) {
        if (child->isWidgetType())
            stacking << child->objectName();
    }
    QCOMPARE(stacking, expected);
}

void WindowTest::tabOrder()
{
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    // Button6 and Memo2 are hidden at load, and the walk below passes over hidden widgets; they
    // are shown so that their places in the order are checked too.
    Form1->Button6->show();
    Form1->Memo2->show();
    const QStringList expected{
            "Edit1", "Edit2", "Edit3", "Button1", "Button2", "Button3", "Button4", "Button6",
            "Button7", "Button5", "Memo1", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
            "Edit9", "Edit10", "DateTimePicker1", "Edit11", "Memo2"};
    Form1->Edit1->setFocus();
    QStringList visited;
    QWidget *widget = Form1->Edit1;
    for (int i = 0; i < expected.size(); ++i) {
        visited << widget->objectName();
        widget = widget->nextInFocusChain();
        // The focus chain is a ring that also holds the form and the inner widgets of compound
        // controls, such as the date picker's line edit. Only visible direct children that accept
        // Tab count as stops. The search ends at the latest when it comes round to Edit1, which is
        // such a stop.
        while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible()
               || widget->parentWidget() != Form1)
            widget = widget->nextInFocusChain();
    }
    QCOMPARE(visited, expected);

    // With Button6 hidden again, real Tab presses must step over it: from Button4, focus lands on
    // Button7, the next in the list above.
    Form1->Button6->hide();
    Form1->Memo2->hide();
    Form1->Button3->setFocus();
    QTest::keyClick(Form1->Button3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form1->Button4);
    QTest::keyClick(Form1->Button4, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form1->Button7);
}

void WindowTest::hiddenNote()
{
    const QStringList lines = Form1->Memo2->lines();
    // The size comes first because a failed QCOMPARE leaves the function, and the indexing below
    // relies on there being 14 lines.
    QCOMPARE(lines.size(), 14);
    QCOMPARE(lines[0], QString("Мы не ставим задачу определения сам ли автор писал "));
    QCOMPARE(lines[1], QString("свою диссертацию - это другая задача. "));
    QCOMPARE(lines[2], QString("Наша задача определить качество диссертации."));
    QCOMPARE(lines[3], QString());
    QCOMPARE(lines[4], QString("На сайте есть примеры плохих диссертаций:"));
    QVERIFY(lines[5].contains(", "));
    QCOMPARE(lines[6], QString());
    QCOMPARE(lines[7], QString("P.S."));
    QVERIFY(lines[8].endsWith(", "));
    // These lines are checked for their trailing blank only, which is easily lost when the text is
    // edited; their wording is left open.
    for (int line : {9, 11, 12})
        QVERIFY(lines[line].endsWith(u' '));
    QCOMPARE(lines[10], QString("внимательно читать."));
    QCOMPARE(lines[13], QString("имеют сколько-нибудь высшего образования."));
}

void WindowTest::timerRunsFromLoad()
{
    QCOMPARE(Form1->Timer1->objectName(), QString("Timer1"));
    QCOMPARE(Form1->Timer1->parent(), Form1);
    QCOMPARE(Form1->Timer1->interval(), 1);
    QVERIFY(Form1->Timer1->isActive());
}

// The 1 ms interval is the form's; its ticks come as the system's window
// timers deliver them, the k-th no sooner than k times 10 ms after the
// start (less a millisecond of the system clock's rounding).  Later is
// always allowed: a busy machine delays ticks.  The event loop waits for
// them, as the program's does: Qt Test's waits sleep between their rounds.
void WindowTest::timerTicksNoFasterThanEveryTenMilliseconds()
{
    // Stopping the timer and clearing the tag discards ticks since load. The tag of Edit9 serves
    // as the tick counter, so the count and the clock start together.
    Form1->Timer1->stop();
    setTag(Form1->Edit9, 0);
    QEventLoop loop;
    // Qt calls slots in the order they were connected, so a handler connected at load has already
    // counted the tick when this one reads the tag. The loop is the context object, which ends the
    // connection when the loop is destroyed.
    connect(Form1->Timer1, &WindowTimer::timeout, &loop, [&loop] {
        if (tag(Form1->Edit9) == 30)
            loop.quit();
    });
    // A timer that stalls ends the wait after 30 seconds, and the tag comparison below then fails
    // in place of a test that hangs.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    // The clock starts before the timer, so the measured time cannot come out shorter than the
    // ticks really took.
    clock.start();
    Form1->Timer1->start();
    loop.exec();
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(tag(Form1->Edit9), 30);
    // Thirty ticks at 10 ms are 300 ms, less the one for rounding, so 299 passes and 298 fails.
    // There is no upper bound.
    QVERIFY2(elapsed >= 10 * 30 - 1, qPrintable(QString("30 ticks in %1 ms").arg(elapsed)));
}

void WindowTest::datePicker()
{
    auto picker = qobject_cast<DateTimePicker *>(control("DateTimePicker1"));
    QCOMPARE(picker->dateTime(), QDateTime(QDate(2009, 9, 30), QTime(16, 18, 17, 765)));
    QVERIFY(picker->calendarPopup());
    // The format depends on the user's locale, so it is compared with what QLocale gives and not
    // with a fixed text.
    QCOMPARE(picker->displayFormat(), QLocale().dateFormat(QLocale::ShortFormat));
}

void WindowTest::controlsKeepPlaceWhenResized()
{
    Form1->Timer1->stop(); // the animation would move the letter boxes
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QList<QRect> before;
    // Only direct children are placed by the form. Widgets inside a compound control are laid out
    // by that control and are left out.
    const auto children = Form1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        before << child->geometry();
    // One size is larger and one smaller than the 699 by 480 at load, so a control that stretches,
    // follows an edge or is squeezed would be caught.
    Form1->resize(1000, 700);
    Form1->resize(300, 200);
    // Layout work is posted as events; they are handled here so that a late move would show in the
    // comparison.
    QCoreApplication::processEvents();
    for (int i = 0; i < children.size(); ++i)
        QCOMPARE(children[i]->geometry(), before[i]);
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
