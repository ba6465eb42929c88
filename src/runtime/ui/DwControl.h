#pragma once
// The DataWindow control: shows the rows of a DataStore in the store's layout (grid, tabular,
// freeform or crosstab), edits the current cell in place (in print preview on the page shown, whose
// page follows the current row), keeps tab order and protection, sorts by a clicked header, lets a
// designer drag and size objects, and prints, previews and writes PDF through the same painter.
//
// Events it triggers by name (arguments in this order; answers as the system reads them):
//   clicked, doubleclicked, rbuttondown (xpos, ypos, row, dwo)       clicked 1: focus stays
//   itemchanged (row, dwo, data)        0 accept, 1 reject and keep focus, 2 reject and move on
//   itemerror (row, dwo, data)          0 message, 1 no message, 2 accept the value, 3 reject and move on
//   itemfocuschanged (row, dwo)   rowfocuschanging (currentrow, newrow) 1 refuses   rowfocuschanged (currentrow)
//   editchanged (row, dwo, data)   getfocus   losefocus
//   retrievestart (1 stops, 2 keeps the rows)   retrieverow (row) 1 stops   retrieveend (rowcount)
//   sqlpreview (request, sqltype, sqlsyntax, buffer, row) before each statement: 1 stops, 2 skips it
//     (request and sqltype are dw::SqlRequest and dw::SqlKind, buffer dw::Buffer, as numbers)
//   updatestart (1 stops)   updateend (inserted, updated, deleted)
//   dberror (sqldbcode, sqlerrtext, sqlsyntax, buffer, row)        1: no message box
//   scrollvertical (scrollpos)   scrollhorizontal (scrollpos, pane)
//   key (key, keyflags) for each key pressed in the control          1: the key is handled
//   enter () when Enter is pressed, before the control handles it     1: Enter is handled
//   mousedown, mousemove, mouseup (flags, xpos, ypos)
//   buttonclicking (row, dwo)   1 stops the button's action and buttonclicked
//   buttonclicked (row, actionreturncode, dwo)   after a button object's action
// `dwo` is the name of the object under the pointer ("datawindow" over none); positions are in
// layout units within the visible area; add the scroll positions for layout coordinates.
// A DataWindow error that no script handles is shown in a message box titled with the
// application's DataWindow message title. A crosstab layout retrieves its source rows and shows
// their pivot: dataStore() is then the pivot, as GetItem and Describe see a crosstab.
// The control repaints whenever its store's rows change, whoever changes them (a script through
// the store, a store sharing the rows, rows copied in).
//
// A column's validation rule (its table column's `validation`, with GetText() the typed text) is
// checked when a typed value is accepted; a value that breaks it goes to itemerror, and when no
// script answers, the column's `validationmsg` (or a plain refusal) is shown.

#include "DwPainter.h"
#include "EventHost.h"
#include "runtime/dw/DataStore.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;

namespace vq {
class Transaction;
}

namespace vq::ui {

class DwEdit;
class DwPages;

class DwControl : public QAbstractScrollArea, public EventHost {
    Q_OBJECT
public:
    explicit DwControl(QWidget *parent = nullptr);
    ~DwControl() override;

    // ---- data object and rows
    int setDataObject(const QString &name);
    QString dataObject() const;
    int create(const QString &syntax, QString *error = nullptr);
    dw::DataStore *dataStore() const { return m_store; }
    // Shows another store's rows and layout; null goes back to its own store. The store's events
    // (retrieve, update, database errors) then come to this control until it shows another.
    void showStore(dw::DataStore *store);
    int setTransObject(Transaction *trans);
    int retrieve(const QVariantList &args = {});
    // With `accept`, a pending edit the field refuses fails the update: -1, the refusal (the field
    // by its heading) in the transaction's SQLErrText for the caller's log, the cursor in the field.
    int update(bool accept = true, bool resetFlags = true);
    int insertRow(int before);
    int deleteRow(int row);
    int rowCount() const;
    int reset();
    // Reads the row again from the database (see DataStore::reselectRow) and shows it.
    int reselectRow(int row);

    // ---- items, as the store has them (the control repaints by itself)
    int setItem(int row, const QString &column, const QVariant &value) { return m_store->setItem(row, column, value); }
    int setItem(int row, int column, const QVariant &value) { return m_store->setItem(row, column, value); }
    template <typename T>
    int setItem(int row, const QString &column, const T &value) { return m_store->setItem(row, column, value); }
    QVariant getItem(int row, const QString &column, dw::Buffer buffer = dw::Buffer::Primary, bool original = false) const
    {
        return m_store->getItem(row, column, buffer, original);
    }
    QString getItemString(int row, const QString &column, dw::Buffer buffer = dw::Buffer::Primary, bool original = false) const
    {
        return m_store->getItemString(row, column, buffer, original);
    }
    Decimal getItemNumber(int row, const QString &column, dw::Buffer buffer = dw::Buffer::Primary, bool original = false) const
    {
        return m_store->getItemNumber(row, column, buffer, original);
    }
    QDate getItemDate(int row, const QString &column, dw::Buffer buffer = dw::Buffer::Primary, bool original = false) const
    {
        return m_store->getItemDate(row, column, buffer, original);
    }
    QDateTime getItemDateTime(int row, const QString &column, dw::Buffer buffer = dw::Buffer::Primary, bool original = false) const
    {
        return m_store->getItemDateTime(row, column, buffer, original);
    }
    QString getItemText(int row, const QString &column) const { return m_store->getItemText(row, column); }
    bool isItemNull(int row, const QString &column) const { return m_store->isItemNull(row, column); }
    // Column 0 or "" is the row itself.
    dw::ItemStatus getItemStatus(int row, const QString &column, dw::Buffer buffer = dw::Buffer::Primary) const;
    int setItemStatus(int row, const QString &column, dw::Buffer buffer, dw::ItemStatus status);
    int modifiedCount() const { return m_store->modifiedCount(); }
    int deletedCount() const { return m_store->deletedCount(); }
    int filteredCount() const { return m_store->filteredCount(); }
    int find(const QString &expression, int start, int end) const { return m_store->find(expression, start, end); }
    int rowsCopy(int start, int end, dw::Buffer from, dw::DataStore *target, int before, dw::Buffer to)
    {
        return m_store->rowsCopy(start, end, from, target, before, to);
    }
    int setSort(const QString &sortKeysText);
    int sort();
    int setFilter(const QString &expression);
    int filter();

    QString describe(const QString &what) const;
    QString modify(const QString &statements);
    // Object-property access (dw.Object.<object>.<property> = value): the value as it is, no quoting.
    int setObjectProperty(const QString &object, const QString &property, const QString &value);
    QString objectProperty(const QString &object, const QString &property) const;

    // ---- current row and column
    int getRow() const;
    int setRow(int row);
    int getColumn() const;
    QString getColumnName() const;
    int setColumn(int column);
    int setColumn(const QString &column);
    int scrollToRow(int row);
    // The first row shown at the top of the body.
    int firstVisibleRow() const;
    int lastVisibleRow() const;
    int selectRow(int row, bool select);   // row 0: all rows
    bool isSelected(int row) const;
    int getSelectedRow(int after) const;    // the first selected row after `after`, 0 when none
    void setRowFocusIndicator(bool on);
    // Whether a form's fields that cannot be typed into are shown greyed (the default); a control
    // whose fields are only looked at (a chart of cells in their own colours) shows them as set.
    void setGreyLockedFields(bool on);

    // ---- editing
    QString getText() const;
    int setText(const QString &text);
    int acceptText();
    bool readOnly() const;
    void setReadOnly(bool on);
    // Enter moves on to the next field as Tab does.
    void setEnterMovesAsTab(bool on) { m_enterAsTab = on; }
    // Returns the previous tab order of the column; -1 when there is no such column.
    int setTabOrder(const QString &column, int order);
    int setTabOrder(int column, int order);
    // Handles a key as if the operator pressed it in the control (the Tab an Enter handler sends).
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The editor of the current cell (opened now when it waits for the focus), or null.
    QWidget *editor() const;
    // Where a row's field lies in the viewport as shown now (on the preview's page, at its zoom);
    // empty when the preview shows another page or there is no such field.
    QRect cellRect(int row, const QString &column) const;
    // The operator's typing that is not yet stored: a changed editor, or rows changed by typing
    // (or deleted) since the last retrieve, in a layout that has a table to update.
    bool hasPendingChanges() const;
    // The same whatever the layout updates: what a window keeps outside an update table (a header it
    // copies into rows, ticks it writes itself) counts as typed once it holds such.
    bool holdsTyping() const;
    // Shows a refusal as the control does for an item error no script answers.
    void showItemError(const QString &text);
    // Puts the editor's text back to the item's value: the typing is dropped, not accepted.
    void cancelEdit();

    // ---- drawing
    // Geometry in layout units, as every control takes it.
    void setPosition(int x, int y, int width, int height);
    void setUnitPosition(int x, int y);
    void setRedraw(bool on);
    // Moves an object into a band ("" keeps its band) and to the front or back of the drawing order.
    int setPosition(const QString &object, const QString &band, bool front);
    // Sorts by the column under a header text ("<column>_t"), ascending first and then toggling.
    int sortByHeader(const QString &headerObject);
    DwPainter &painter() { return m_painter; }
    // How often the control laid itself out again after a change of its layout (scroll bars,
    // band plan, the editor's place): a change of how objects look repaints without one.
    quint64 relayouts() const { return m_relayouts; }

    // Presses a button object as the operator's click does: buttonclicking, the button's action,
    // buttonclicked. 1, 0 when buttonclicking stopped it, -1 when there is no such button.
    int pressButton(const QString &object, int row);

    // ---- the pointer
    int getClickedRow() const { return m_clickedRow; }
    int getClickedColumn() const { return m_clickedColumn; }
    // "name\trow" of the object under the pointer; "" over none.
    QString getObjectAtPointer() const;
    int pointerX() const;
    int pointerY() const;
    int horizontalScrollPos() const;   // layout units
    int verticalScrollPos() const;

    // ---- print and preview
    bool printPreview() const;
    int setPrintPreview(bool on);
    int previewPage() const { return m_previewPage; }
    int setPreviewPage(int page);
    int previewZoom() const;           // percent
    int setPreviewZoom(int percent);
    int pageCount();
    // Prints through the default printer (the print properties of the layout say which, how many
    // copies, which pages, or into which file); answers 1 or -1.
    int print(bool showCancelDialog = false);
    int printToPdf(const QString &file);
    int printSetup();

    QString hostWindowName() const override;
    QString hostObjectName() const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void rowChanged(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Hit {
        BandKind band = BandKind::Detail;
        int level = 0;
        int row = 0;                        // the row of the band instance (0 in header and footer)
        const dw::DwObject *object = nullptr;
        QPoint bandOrigin;                  // viewport pixels of the band's top-left
        bool body = false;
    };
    struct Drag {
        enum Mode { None, Move, Size, GridColumn } mode = None;
        QString object;
        QPoint start;                        // viewport pixels
        int x = 0, y = 0, w = 0, h = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // layout units at the start
        std::vector<std::pair<QString, int>> shifted;                     // grid: objects right of the edge
    };

    dw::DwLayout &layoutRef() const;
    void attachStore();
    static void detach(dw::DataStore *store);
    void leaveCrosstab();
    void layoutChanged();
    void looksChanged();
    // The store's rows changed underneath: repaint now, settle the editor and scroll bars after.
    void rowsChanged();
    void settleRows();
    // Rows sorted or filtered: the edit, the selection and the plan start again.
    int reorder(const std::function<int()> &change);
    void updateScrollBars();
    int headerPixels() const;
    int footerPixels() const;
    int bodyPixels() const;               // visible height of the body
    int rowTopPixels(int row) const;      // body pixels of a row's detail band
    Hit hitAt(QPoint viewportPos);
    int column(const QString &name) const;
    const dw::DwObject *columnObject(int column) const;
    std::vector<int> tabStops(int row) const;
    bool editable(int column, int row) const;
    int changeRow(int row);               // 1, 0 refused, -1 bad row
    int changeColumn(int column);
    bool moveByTab(bool forward);
    bool moveRow(int delta);
    // The editor comes with the focus: a row made current by code while the operator works
    // elsewhere (a list reloaded) makes no widget until the control is focused or asked for it.
    void openEditor(bool unfocused = false);
    bool focusWithin() const;
    bool focusedInWindow() const;
    void dropEditor();
    void placeEditor();
    bool handleKey(int key, Qt::KeyboardModifiers mods);
    int reportError(const QString &text);
    // Gives the keyboard back to the current cell's editor, wherever a box or a click sent it.
    void refocusEditor();
    // An event whose answer decides what the control does: a handler that gives none answers 0,
    // never the message().ReturnValue an earlier refused save left behind.
    int ask(const QString &name, const QVariantList &args);
    // The column's validation rule for a typed text; false with the column's message (or none).
    bool validates(int column, int row, const QString &data, QString *message) const;
    // The column stores a code (runtime/db/CodeColumns.h).
    bool holdsCode(int column) const;
    void fireDbError(const dw::DbError &e);
    void paintPreview(QPainter &p);
    // Cuts the preview's pages; answers the viewport point of the shown page's printable top-left.
    QPointF paginatePreview(DwPages &pages) const;
    Hit previewHitAt(QPoint viewportPos);
    // A field's rectangle in the viewport, in either mode (see cellRect).
    QRect cellArea(const dw::DwObject &column, int row) const;
    // Where an object's band shows on screen (not in the preview), in the viewport: the fixed
    // header and footer, or the scrolled body.
    QRect bandArea(const dw::DwObject &object) const;
    QFont editorFont(const dw::DwObject &column, int row) const;
    bool startDesignDrag(const Hit &hit, QPoint pos);
    bool startGridResize(QPoint pos);
    void continueDrag(QPoint pos);
    Qt::CursorShape cursorAt(QPoint pos);
    QVariantList mouseArgs(QMouseEvent *event) const;
    QVariantList pointerArgs(const Hit &hit, QPoint pos) const;
    std::vector<char> &selection();

    std::unique_ptr<dw::DataStore> m_own;
    dw::DataStore *m_store = nullptr;         // the rows shown
    std::unique_ptr<dw::DataStore> m_pivot;   // a crosstab's pivot, shown in place of its source
    dw::DataStore *m_source = nullptr;        // the crosstab's own store while its pivot is shown
    DwPainter m_painter;
    BandPlan m_plan;
    bool m_planStale = true;
    quint64 m_relayouts = 0;
    quint64 m_planRows = ~0ull;
    // What the scroll bars were last set from.
    struct ScrollInputs {
        int content, header, footer, detail, layoutWidth;
        QSize control, viewport;
        Qt::ScrollBarPolicy vertical, horizontal;
        int frame;
        const QStyle *style;
        bool operator==(const ScrollInputs &) const = default;
    };
    std::optional<ScrollInputs> m_scrollInputs;
    std::vector<char> m_selected;
    // The columns that may take the cursor by their objects' tab sequence, in tab order, as the
    // layout stands at `revision`: what a row's tab stops are chosen from. A layout of hundreds of
    // columns none of which takes the cursor (a chart) is not gone through at every row change.
    struct TabOrder {
        const dw::DataStore *store = nullptr;
        quint64 revision = 0;
        std::vector<int> columns;
    };
    mutable TabOrder m_tabOrder;
    int m_column = 0;
    std::unique_ptr<DwEdit> m_edit;
    bool m_inAccept = false;
    QString m_refusal;                    // what the last refused accept refused, in words
    bool m_typed = false;                 // a typed value went into the rows since they were read
    bool m_switching = false;
    const QKeyEvent *m_filteredKey = nullptr;
    bool m_enterAsTab = false;
    bool m_focusIndicator = false;
    bool m_greyLocked = true;
    bool m_redraw = true;
    bool m_settlePosted = false;
    bool m_editListStale = false;   // the open drop-down's child changed under it
    int m_clickedRow = 0;
    int m_clickedColumn = 0;
    QPoint m_pointer;                     // viewport pixels
    bool m_editorDoubleClick = false;     // a double click on the editor, its doubleclicked posted
    Drag m_drag;
    QString m_pressedButton;
    int m_pressedButtonRow = 0;
    bool m_preview = false;
    int m_previewPage = 1;
    int m_zoom = 100;
    QString m_lastSortColumn;
    bool m_lastSortDescending = false;
};

} // namespace vq::ui
