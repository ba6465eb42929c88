#pragma once
// The DataStore: the rows of a DataWindow layout without a screen. Rows live in three buffers
// (primary, filtered, deleted) with a status per row and per item; retrieve reads them with the
// layout's SELECT, update writes the changes back to the layout's update table.
//
// Rows and columns are numbered from 1. Columns are the table columns of the layout in order,
// followed by its computed fields (evaluated when asked for).
// Values are QVariants of the column's type: char -> QString, decimal/number/long/real ->
// vq::Decimal (integers too, so that expressions and sums never meet a double), date -> QDate,
// datetime -> QDateTime, time -> QTime, blob -> QByteArray; null is an invalid QVariant.
// Errors are results: -1 (and, after a database error, dbError() and the transaction's status).

#include "runtime/core/Decimal.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/dw/Expression.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace vq {
class Transaction;
}

namespace vq::dw {

enum class Buffer { Primary, Filter, Delete };
// What a Modify changed: nothing (the values it set were there), only the texts of objects, or more.
// What a Modify changed: nothing; only texts; only how objects look (texts, visibility, colours,
// fonts, borders), nothing moved; anything else.
enum class LayoutChange { None, Text, Other, Look };
enum class ItemStatus { NotModified, DataModified, New, NewModified };

// What sqlpreview is told before a statement goes to the database.
enum class SqlRequest { Retrieve, ReselectRow, Update };
enum class SqlKind { Select, Insert, Update, Delete };

struct DbError {
    long code = 0;        // SQLCode of the failing statement
    long dbcode = 0;      // SQLDBCode
    QString text;         // SQLErrText
    QString sql;          // the statement, with ? for its bound values
    Buffer buffer = Buffer::Primary;
    int row = 0;          // row of `buffer` that failed, 0 when none
};

class DataStore : public ExprContext {
public:
    DataStore();
    // Built from a DataWindow object of the registry; isValid() tells whether it was found.
    explicit DataStore(const QString &dataObject);
    ~DataStore() override;
    DataStore(const DataStore &) = delete;
    DataStore &operator=(const DataStore &) = delete;

    // ---- the layout
    // 1, or -1 with lastError() for a layout that does not parse; a RegistryError for a name no library registered.
    int setDataObject(const QString &name);
    QString dataObject() const;
    int create(const QString &syntax, QString *error = nullptr); // replaces the layout; rows are dropped
    int create(DwLayout layout);
    bool isValid() const;
    const DwLayout &layout() const;
    // Moves on whenever the layout is replaced or changed (never repeats, across stores): a painter
    // compares it instead of the whole layout.
    quint64 layoutRevision() const;
    // The objects (places in layout().objects) whose properties alone changed after `revision`, in
    // the order they changed; nothing when the layout changed in any other way since.
    std::optional<std::vector<int>> objectsChangedSince(quint64 revision) const;
    // For a caller that changed the layout in place (the drawing order).
    void layoutTouched();
    QString lastError() const;
    // -1 with lastError() set to `why`: a caller's refusal of a retrieval before it reached the database.
    int refuse(const QString &why);

    // Describe and Modify on this store's layout (see DwDescribe.h, DwModify.h). A Modify that keeps
    // the table's columns keeps the rows; one that changes them drops the rows. "" or the error text.
    QString describe(const QString &what) const override;
    QString modify(const QString &statements, LayoutChange *change = nullptr);

    int columnCount() const;                     // table columns, without computed fields
    int columnNumber(const QString &name) const; // table column or computed field; 0 when none
    QString columnName(int column) const;
    ColumnType columnType(int column) const;

    // ---- database
    int setTransObject(Transaction *trans);
    Transaction *transObject() const;
    // Binds the arguments by position to the layout's retrieval arguments (":name" in the SELECT,
    // bound as parameters). The row count, or -1.
    int retrieve(const QVariantList &args = {});
    template <typename A, typename... More>
    int retrieve(const A &first, const More &...more)
    {
        return retrieve(QVariantList{toArg(first), toArg(more)...});
    }
    // Writes deletions, then changed rows, then new rows, in one pass that stops at the first failure
    // and then leaves every buffer and status as it was. With resetFlags false the flags stay, so a
    // save of several stores that is rolled back can be run again; call resetUpdate() after the commit.
    int update(bool accept = true, bool resetFlags = true);
    const DbError &dbError() const;
    QString getSQLSelect() const;
    // Replaces the SELECT; a statement that is not one SELECT, or that the database refuses or that
    // gives another number of columns, answers -1 and changes nothing.
    int setSQLSelect(const QString &sql);
    // Values bound to the plain "?" marks of the SELECT, in the order they stand (":name" marks take the
    // retrieval arguments). For a condition spliced in for one retrieval with its values bound.
    void setSelectValues(const QVariantList &values);
    QVariantList selectValues() const;

    // ---- rows
    int rowCount() const override;
    int filteredCount() const;
    int deletedCount() const;
    int modifiedCount() const;                   // changed and new-changed rows, primary and filter
    int insertRow(int before);                   // 0 appends; the new row's number, or -1
    int deleteRow(int row);                      // 0 deletes the current row
    int getRow() const;
    int setRow(int row);
    int reset();                                 // drops every row of every buffer
    // Reads the row again from the database by the values its key columns were retrieved with,
    // through the layout's SELECT and the last retrieval's arguments; the row is then as retrieved.
    // 1, or -1 when it is no longer there, the layout has no key column, or the database fails.
    int reselectRow(int row);
    int resetUpdate();                           // rows count as retrieved (untouched new rows stay new), deletions forgotten

    // A copied row is new and changed in the target; a moved row keeps its status within a store.
    int rowsCopy(int start, int end, Buffer from, DataStore *target, int before, Buffer to);
    int rowsMove(int start, int end, Buffer from, DataStore *target, int before, Buffer to);
    int rowsDiscard(int start, int end, Buffer buffer);

    // Column 0 is the row itself.
    ItemStatus getItemStatus(int row, int column, Buffer buffer = Buffer::Primary) const;
    ItemStatus getItemStatus(int row, const QString &column, Buffer buffer = Buffer::Primary) const;
    int setItemStatus(int row, int column, Buffer buffer, ItemStatus status);
    int setItemStatus(int row, const QString &column, Buffer buffer, ItemStatus status);

    // ---- items
    QVariant getItem(int row, int column, Buffer buffer = Buffer::Primary, bool original = false) const;
    QVariant getItem(int row, const QString &column, Buffer buffer = Buffer::Primary, bool original = false) const;
    bool isItemNull(int row, const QString &column, Buffer buffer = Buffer::Primary) const;
    bool isItemNull(int row, int column, Buffer buffer = Buffer::Primary) const;
    // Typed reads; a null item gives a null QString, zero, or an invalid date (isItemNull tells).
    QString getItemString(int row, const QString &column, Buffer buffer = Buffer::Primary, bool original = false) const;
    QString getItemString(int row, int column, Buffer buffer = Buffer::Primary, bool original = false) const;
    Decimal getItemNumber(int row, const QString &column, Buffer buffer = Buffer::Primary, bool original = false) const;
    Decimal getItemNumber(int row, int column, Buffer buffer = Buffer::Primary, bool original = false) const;
    QDate getItemDate(int row, const QString &column, Buffer buffer = Buffer::Primary, bool original = false) const;
    QDateTime getItemDateTime(int row, const QString &column, Buffer buffer = Buffer::Primary, bool original = false) const;
    QTime getItemTime(int row, const QString &column, Buffer buffer = Buffer::Primary, bool original = false) const;
    // The item as the operator sees it: code-table and drop-down display value, else the display format.
    QString getItemText(int row, const QString &column) const;
    QString getItemText(int row, int column) const;

    // Converted to the column's type (a value that does not convert answers -1 and changes nothing);
    // the item and the row become changed.
    int setItem(int row, int column, const QVariant &value);
    int setItem(int row, const QString &column, const QVariant &value);
    template <typename T>
    int setItem(int row, const QString &column, const T &value) { return setItem(row, column, toArg(value)); }
    template <typename T>
    int setItem(int row, int column, const T &value) { return setItem(row, column, toArg(value)); }

    // ---- filter, sort, find
    int setFilter(const QString &expression);    // "" removes the filter; -1 on a bad expression
    QString filterText() const;
    int filter();
    // "#1 A", "col a, col2 d", "if(x > 0, 1, 2) A"; "" removes the sort; -1 on a bad key.
    int setSort(const QString &sortKeysText);
    QString sortText() const;
    int sort();
    // First row in [start, end] (searched backwards when start > end) where `expression` is true;
    // 0 when none, -1 on a bad expression.
    int find(const QString &expression, int start, int end) const;
    // First row of the primary buffer whose item reads as `text` by getItemString; 0 when none.
    // A key looked up among many rows: text items are compared where they are stored.
    int findString(int column, const QString &text) const;
    // First row of the primary buffer whose item is `value`, as a drop-down finds the row of its
    // data value (the texts of a column are looked up in a table kept while the rows stay as they
    // are); 0 when none.
    int firstRowOf(int column, const QVariant &value) const;

    // ---- sharing and children
    // The secondary shows and changes this store's rows; -1 when its columns differ.
    int shareData(DataStore *secondary);
    int shareDataOff();
    // The drop-down child of a dddw column: its own store, retrieved on its own transaction.
    int getChild(const QString &column, DataStore *&child);

    // ---- editing
    int acceptText();
    // Next row from `row` (and column after `column` in it) where a required column is empty;
    // row 0 when none. 1, or -1 on bad arguments.
    int findRequired(Buffer buffer, int &row, int &column, QString &columnName, bool updateOnly) const;

    // ---- events, for the control that shows this store
    std::function<int()> onRetrieveStart;                  // 1 stops the retrieve, 2 keeps the rows
    // After each row read, with the row already in the primary buffer: 1 stops the retrieve there
    // (the rows read so far stay). Unset, a retrieve calls nothing per row.
    std::function<int(int row)> onRetrieveRow;
    // The rows read so far, while a retrieve reads: after the first row and after every
    // RowsReadStep more, for a progress display that needs no count of the rows up front.
    std::function<void(int rows)> onRowsRead;
    static constexpr int RowsReadStep = 4096;
    // Before each statement of a retrieve, reselect or update, with its text (? for the bound values),
    // the buffer and row it is for: 0 sends it, 1 stops (the call answers -1, an update undoes what it
    // wrote), 2 skips this statement and goes on.
    std::function<int(SqlRequest, SqlKind, const QString &sql, Buffer, int row)> onSqlPreview;
    // Whether onSqlPreview has anything to say (a control's script); unset, it is taken to have.
    // A save nobody previews may send its statements together.
    std::function<bool()> sqlPreviewWanted;
    // The selection of the control showing this store, for isSelected() in expressions.
    std::function<bool(int row)> rowSelected;
    std::function<void(int rows)> onRetrieveEnd;
    std::function<int()> onUpdateStart;                    // non-zero stops the update (-1)
    std::function<void(int inserted, int updated, int deleted)> onUpdateEnd;
    std::function<void(const DbError &)> onDbError;
    std::function<int()> onAcceptText;                     // the control's pending edit, 1 or -1
    // Values, rows or their order changed (setItem, insert, delete, copy, filter, sort, retrieve),
    // here or in a store sharing these rows: every store of the share hears it.
    std::function<void()> onRowsChanged;
    // The rows of a column's drop-down child changed (read again, one added): a list open on the
    // column shows them.
    std::function<void(const QString &column)> onChildRowsChanged;

    // ---- ExprContext, over the primary buffer
    int columnIndex(const QString &name) const override;
    QVariant columnValue(int column, int row) const override;
    const QVariant *cellRef(int column, int row) const override;
    const QVariant *rowCells(int row) const override;
    int storedColumns() const override;
    int currentRow() const override;
    bool groupRange(int level, int row, int &first, int &last) const override;
    QString lookupDisplay(int column, int row) const override;
    ExprCache *exprCache() const override;
    bool isRowNew(int row) const override;
    bool isRowModified(int row) const override;
    bool isRowSelected(int row) const override;

    // Converts a value to a column type as setItem does; false in *ok when it does not convert.
    static QVariant convert(const QVariant &v, const ColumnType &type, bool *ok = nullptr);

    struct Impl;

private:
    template <typename T>
    static QVariant toArg(const T &v)
    {
        if constexpr (std::is_same_v<T, QVariant>)
            return v;
        else if constexpr (std::is_constructible_v<QVariant, T>)
            return QVariant(v);
        else
            return QVariant::fromValue(v);
    }
    std::unique_ptr<Impl> d;
    friend struct Impl;
};

} // namespace vq::dw
