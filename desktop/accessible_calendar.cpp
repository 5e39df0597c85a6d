// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible_calendar.h"

#include <QAccessibleObject>
#include <QCalendarWidget>
#include <QHash>
#include <QPointer>
#include <QTableView>

namespace {

// A place in the day table, by the model's row and column.
struct Place
{
    int row;
    int column;
};

// QHash needs this along with qHash to find a cell again: places are equal only when both
// coordinates match.
bool operator==(Place a, Place b)
{
    return a.row == b.row && a.column == b.column;
}

// Hashes the same two fields that operator== compares, so equal places get equal hashes. A field
// added to one must be added to the other.
size_t qHash(Place place, size_t seed = 0)
{
    return qHashMulti(seed, place.row, place.column);
}

// One position in the grid, whatever day it shows at the moment. It keeps no date: name, state and
// rectangle are read from the view and the calendar at each call. CalendarDays::cell() makes it
// and registers it with QAccessible.
class CalendarCell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    CalendarCell(QTableView *view, QCalendarWidget *calendar, Place place)
        : m_view(view), m_calendar(calendar), m_place(place)
    {
    }

    // Both pointers turn null when their widgets are destroyed, so a cell that outlives them
    // reports itself invalid.
    bool isValid() const override { return m_view && m_calendar; }
    // A cell has no QObject behind it, so Qt can't look it up by object; it is reached by the id
    // it was registered under.
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override { }

    QAccessible::Role role() const override
    {
        return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QString();
        // The name handed out is remembered, even from this const method, so that tellNewName()
        // can later compare it with the current one.
        m_toldName = isHeader() ? weekdayName() : index().data(Qt::DisplayRole).toString();
        return m_toldName;
    }

    QRect rect() const override
    {
        // visualRect() answers in viewport coordinates; adding the viewport's global origin turns
        // them into the screen coordinates an accessible rectangle needs.
        const QRect cell = m_view->visualRect(index());
        return cell.translated(m_view->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // A weekday header keeps the default state: it can be neither selected nor focused.
        if (isHeader())
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        // The view holds the keyboard focus for all its cells, so a cell counts as focused only
        // while the view has the focus and its current index is this place.
        state.focused = m_view->hasFocus() && m_view->currentIndex() == index();
        state.disabled = !(index().flags() & Qt::ItemIsEnabled);
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the table cell base lies at another address within the object than the
        // first base, and a void pointer can't be adjusted afterwards.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    bool isSelected() const override
    {
        return !isHeader() && m_view->selectionModel()->isSelected(index());
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    int columnIndex() const override { return m_place.column; }
    int rowIndex() const override { return m_place.row; }
    QAccessibleInterface *table() const override { return parent(); }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }

    // Qt's bridge asks the first row for a column's header: a header is
    // its own.
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        if (!hasHeaderRow())
            return {};
        return {parent()->tableInterface()->cellAt(0, m_place.column)};
    }

    // Tells a screen reader of a new day in this place, once the month
    // shown has changed; it may keep the name it was last told.
    void tellNewName()
    {
        // Copied first because text() below overwrites m_toldName. A null name means that no name
        // was given out, so there is nothing to correct. A cell told as "31" that now shows "1"
        // sends the event; one that still shows "31" stays silent.
        const QString told = m_toldName;
        if (told.isNull() || text(QAccessible::Name) == told)
            return;
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }

private:
    QModelIndex index() const { return m_view->model()->index(m_place.row, m_place.column); }
    bool hasHeaderRow() const { return m_calendar->horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader; }
    bool hasWeekColumn() const { return m_calendar->verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader; }
    bool isHeader() const { return hasHeaderRow() && m_place.row == 0; }

    QString weekdayName() const
    {
        // Week numbers, when shown, take model column 0 and push the weekdays one to the right.
        // The header above them comes out as -1 here and gets no name.
        const int column = m_place.column - (hasWeekColumn() ? 1 : 0);
        if (column < 0)
            return QString();
        // Days run from 1 for Monday to 7 for Sunday. With Sunday first and week numbers shown,
        // model column 3 gives column 2, and (7 - 1 + 2) % 7 + 1 = 2, Tuesday.
        const int day = (m_calendar->firstDayOfWeek() - 1 + column) % 7 + 1;
        return m_calendar->locale().dayName(day, QLocale::LongFormat);
    }

    QPointer<QTableView> m_view;
    QPointer<QCalendarWidget> m_calendar;
    const Place m_place;
    mutable QString m_toldName;
};

// The children are numbered as Qt's table view numbers the cells in its
// focus events, where its header views, hidden here, take the first row
// and the first column: those places are empty.
class CalendarDays : public QAccessibleObject, public QAccessibleTableInterface
{
public:
    CalendarDays(QTableView *view, QCalendarWidget *calendar)
        : QAccessibleObject(view), m_view(view), m_calendar(calendar)
    {
        // The view is the context object, so the connection ends when the view is destroyed.
        QObject::connect(view->model(), &QAbstractItemModel::dataChanged, view, [this] { tellNewNames(); });
    }

    ~CalendarDays() override
    {
        // The table made and registered these cells, so it also removes them; deleting by id takes
        // each out of QAccessible's cache as well.
        for (QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_view->accessibleName() : QString();
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_calendar); }
    // Counts the empty header row and column too: 7 rows and 8 columns give (7 + 1) * 9 = 72
    // children.
    int childCount() const override { return (rowCount() + 1) * stride(); }

    QAccessibleInterface *child(int index) const override
    {
        // The inverse of childIndex(). With 8 columns the stride is 9, so child 20 is row 20 / 9 -
        // 1 = 1 and column 20 % 9 - 1 = 1. Children 0 to 8 fall in row -1, and 9, 18 and so on in
        // column -1: the empty places. The remainder keeps the column below columnCount(), so only
        // the row needs an upper check.
        const Place place{index / stride() - 1, index % stride() - 1};
        if (place.row < 0 || place.column < 0 || place.row >= rowCount())
            return nullptr;
        return cell(place);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // tableCellInterface() isn't const, hence the cast. An interface that is no table cell has
        // no index here.
        const QAccessibleTableCellInterface *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
        return cell ? childIndex({cell->rowIndex(), cell->columnIndex()}) : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex index = m_view->indexAt(m_view->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cell({index.row(), index.column()}) : nullptr;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface *>(this) : nullptr;
    }

    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // Checked here because cell() would make and register a cell for whatever place it is
        // given.
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        return cell({row, column});
    }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int column) const override { return cellAt(0, column)->text(QAccessible::Name); }
    QString rowDescription(int) const override { return QString(); }
    int columnCount() const override { return m_view->model()->columnCount(); }
    int rowCount() const override { return m_view->model()->rowCount(); }
    int selectedCellCount() const override { return int(m_view->selectionModel()->selectedIndexes().size()); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
        for (const QModelIndex &index : selected)
            cells.append(cell({index.row(), index.column()}));
        return cells;
    }

private:
    // One more than the columns, for the empty header column that starts each row of children.
    int stride() const { return columnCount() + 1; }
    int childIndex(Place place) const { return (place.row + 1) * stride() + place.column + 1; }

    // Cells are kept by their place, not by their child index: the index
    // of a place changes with the number of columns, which Qt's date field
    // lowers when it hides its calendar's week numbers.
    CalendarCell *cell(Place place) const
    {
        auto found = m_cells.constFind(place);
        // The cast holds because m_cells only ever receives ids of CalendarCell objects,
        // registered below.
        if (found != m_cells.constEnd())
            return static_cast<CalendarCell *>(QAccessible::accessibleInterface(found.value()));
        auto made = new CalendarCell(m_view, m_calendar, place);
        // Registering hands the cell to QAccessible's cache and yields its id. Later calls for the
        // same place return this same object.
        m_cells.insert(place, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    void tellNewNames()
    {
        // Reaches only the cells made so far; one that nobody asked for has no old name to
        // correct.
        for (QAccessible::Id id : std::as_const(m_cells))
            static_cast<CalendarCell *>(QAccessible::accessibleInterface(id))->tellNewName();
    }

    QPointer<QTableView> m_view;
    QPointer<QCalendarWidget> m_calendar;
    mutable QHash<Place, QAccessible::Id> m_cells;
};

} // namespace

QAccessibleInterface *accessibleCalendarDays(QTableView *view, QCalendarWidget *calendar)
{
    return new CalendarDays(view, calendar);
}
