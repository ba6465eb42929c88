// The control's construction, its store and rows, Describe and Modify, the reporting of errors
// and the button objects. Its other concerns have files of their own:
// DwControlPaint (geometry, scrolling, painting), DwControlInput (current row and column, tab
// order, selection, keys, focus and the mouse), DwControlEdit (the in-place editor),
// DwControlDesign (dragging and sizing objects) and DwControlPrint (preview and print).

#include "DwControl.h"

#include "Application.h"
#include "CommandGate.h"
#include "Dialogs.h"
#include "DwControlPrivate.h"
#include "DwEdit.h"
#include "Units.h"
#include "Window.h"
#include "runtime/core/Message.h"
#include "runtime/db/TieToken.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/Crosstab.h"
#include "runtime/dw/DropNotice.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/dw/LayoutSafety.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <utility>
#include <vector>

namespace vq::ui {

using dw::DwObject;
using namespace dwcontrol;

DwControl::DwControl(QWidget *parent) : QAbstractScrollArea(parent)
{
    Application::installFonts();
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Every paint fills the whole viewport with the layout's colour first: what lies beneath it
    // need not be painted for nothing.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    m_own = std::make_unique<dw::DataStore>();
    m_store = m_own.get();
    attachStore();
}

DwControl::~DwControl()
{
    m_edit.reset();
    detach(m_store);
    detach(m_source);
}

namespace {

// The control inside its own retrieve() or reset(), which asked before it reached the store.
const DwControl *dropAskedFor = nullptr;

} // namespace

void DwControl::detach(dw::DataStore *store)
{
    // A store that outlives the control must not call back into it.
    if (!store)
        return;
    dw::setDropNotice(store, nullptr);
    store->onRetrieveStart = nullptr;
    store->onRetrieveEnd = nullptr;
    store->onUpdateStart = nullptr;
    store->onUpdateEnd = nullptr;
    store->onDbError = nullptr;
    store->onAcceptText = nullptr;
    store->onRetrieveRow = nullptr;
    store->onRowsRead = nullptr;
    store->onSqlPreview = nullptr;
    store->sqlPreviewWanted = nullptr;
    store->rowSelected = nullptr;
    store->onRowsChanged = nullptr;
    store->onChildRowsChanged = nullptr;
}

QString DwControl::hostWindowName() const
{
    const Window *w = windowOf(this);
    return w ? w->className() : QString();
}

QString DwControl::hostObjectName() const
{
    return objectName();
}

QSize DwControl::sizeHint() const
{
    return units::toPixels(QSize(494, 360));
}

// ---- the store -------------------------------------------------------------------------------

dw::DwLayout &DwControl::layoutRef() const
{
    // Modify has no statement for the drawing order, so SetPosition reorders the store's objects
    // in place; the order changes nothing the store compiled from them (the painter is told).
    m_store->layoutTouched();
    return const_cast<dw::DwLayout &>(m_store->layout());
}

void DwControl::attachStore()
{
    // A script that reads the store again or empties it past the control drops the same typing.
    dw::setDropNotice(m_store, [this] {
        if (dropAskedFor != this)
            beforeDrop(this);
    });
    m_store->onRetrieveStart = [this] {
        // Only a scripted retrieverow is called for every row.
        if (hasScript(QStringLiteral("retrieverow")))
            m_store->onRetrieveRow = [this](int row) { return trigger(QStringLiteral("retrieverow"), {row}).toInt(); };
        else
            m_store->onRetrieveRow = nullptr;
        return trigger(QStringLiteral("retrievestart")).toInt();
    };
    m_store->onSqlPreview = [this](dw::SqlRequest request, dw::SqlKind kind, const QString &sql, dw::Buffer buffer, int row) {
        // Asked before every statement of a save: without a handler the answer is 0, and its
        // arguments are not made.
        const QString event = QStringLiteral("sqlpreview");
        if (!hasScript(event))
            return 0;
        return trigger(event, {int(request), int(kind), sql, int(buffer), row}).toInt();
    };
    m_store->sqlPreviewWanted = [this] { return hasScript(QStringLiteral("sqlpreview")); };
    m_store->rowSelected = [this](int row) { return isSelected(row); };
    m_store->onRetrieveEnd = [this](int rows) {
        m_planStale = true;
        m_typed = false;
        trigger(QStringLiteral("retrieveend"), {rows});
    };
    m_store->onUpdateStart = [this] { return trigger(QStringLiteral("updatestart")).toInt(); };
    m_store->onUpdateEnd = [this](int inserted, int updated, int deleted) {
        // What the save stored is no typing to ask about at a read that follows, whatever flags it
        // left (a save that keeps them and reads the rows again); typing again clears it.
        setProperty(kStoredSinceTyped, true);
        trigger(QStringLiteral("updateend"), {inserted, updated, deleted});
    };
    m_store->onDbError = [this](const dw::DbError &e) { fireDbError(e); };
    m_store->onAcceptText = [this] { return acceptText(); };
    m_store->onRowsChanged = [this] { rowsChanged(); };
    m_store->onChildRowsChanged = [this](const QString &column) {
        // The open list is made again from the child once the change has finished.
        if (m_edit && m_edit->columnName().compare(column, Qt::CaseInsensitive) == 0) {
            m_editListStale = true;
            rowsChanged();
        }
    };
    dropEditor();
    m_column = 0;
    m_typed = false;
    m_selected.clear();
    dw::DataStore *store = m_store;
    const QString parsed = m_store->dataObject();
    m_painter.setShared(parsed.isEmpty() ? nullptr : dw::findLayout(parsed));
    m_painter.setSource(&m_store->layout(), m_store, [store] { return store->layoutRevision(); },
                        [store](quint64 revision) { return store->objectsChangedSince(revision); });
    m_planStale = true;
    m_preview = m_store->layout().datawindow.flag(u"print.preview");
    m_previewPage = 1;
    updateScrollBars();
    viewport()->update();
}

void DwControl::leaveCrosstab()
{
    if (m_source) {
        m_store = m_source;
        m_source = nullptr;
    }
}

int DwControl::setDataObject(const QString &name)
{
    dropEditor();
    leaveCrosstab();
    const int rc = m_store->setDataObject(name);
    attachStore();
    return rc;
}

QString DwControl::dataObject() const
{
    return (m_source ? m_source : m_store)->dataObject();
}

int DwControl::create(const QString &syntax, QString *error)
{
    dropEditor();
    leaveCrosstab();
    const int rc = m_store->create(syntax, error);
    attachStore();
    return rc;
}

void DwControl::showStore(dw::DataStore *store)
{
    dropEditor();
    detach(m_store);
    detach(m_source);
    m_source = nullptr;
    m_store = store ? store : m_own.get();
    attachStore();
}

int DwControl::setTransObject(Transaction *trans)
{
    return (m_source ? m_source : m_store)->setTransObject(trans);
}

int DwControl::retrieve(const QVariantList &args)
{
    if (acceptText() != 1)
        return -1;
    beforeDrop(this);
    const QScopedValueRollback<const DwControl *> asked(dropAskedFor, this);
    dropEditor();
    // A crosstab retrieves its source rows and shows their pivot, which GetItem and the rest then see.
    dw::DataStore *source = m_source ? m_source : m_store;
    int rc = source->retrieve(args);
    if (rc >= 0 && dw::isCrosstab(source->layout())) {
        if (!m_pivot)
            m_pivot = std::make_unique<dw::DataStore>();
        QString error;
        if (dw::crosstab(*source, *m_pivot, &error) != 1) {
            reportError(error);
            return -1;
        }
        m_source = source;
        m_store = m_pivot.get();
        attachStore();
        rc = m_store->rowCount();
    }
    m_selected.clear();
    m_planStale = true;
    if (rc > 0) {
        m_store->setRow(1);
        trigger(QStringLiteral("rowfocuschanged"), {1});
    }
    verticalScrollBar()->setValue(0);
    layoutChanged();
    return rc;
}

int DwControl::update(bool accept, bool resetFlags)
{
    if (accept && acceptText() != 1) {
        // The write fails on what is being typed: the caller's log says which field refused what,
        // and the cursor goes back there to correct it.
        if (Transaction *t = m_store->transObject()) {
            t->SQLCode = -1;
            t->SQLErrText = m_refusal;
        }
        refocusEditor();
        return -1;
    }
    const int rc = m_store->update(false, resetFlags);
    viewport()->update();
    return rc;
}

int DwControl::insertRow(int before)
{
    if (acceptText() != 1)
        return -1;
    const int rc = m_store->insertRow(before);
    if (rc > 0) {
        std::vector<char> &sel = selection();
        sel.insert(sel.begin() + (rc - 1), 0);
        m_planStale = true;
        if (m_store->getRow() == 0)
            changeRow(rc);
        else if (rc <= m_store->getRow())
            m_store->setRow(m_store->getRow() + 1);
        // While redrawing is suspended the rows gather: setRedraw(true) lays them out at once.
        if (m_redraw)
            layoutChanged();
    }
    return rc;
}

int DwControl::deleteRow(int row)
{
    if (row == 0)
        row = m_store->getRow();
    if (row < 1 || row > m_store->rowCount())
        return -1;
    const bool current = row == m_store->getRow();
    if (current)
        dropEditor();
    const int rc = m_store->deleteRow(row);
    if (rc == 1) {
        std::vector<char> &sel = selection();
        if (row <= int(sel.size()))
            sel.erase(sel.begin() + (row - 1));
        m_planStale = true;
        if (current && m_store->rowCount() > 0) {
            m_store->setRow(std::min(row, m_store->rowCount()));
            trigger(QStringLiteral("rowfocuschanged"), {m_store->getRow()});
        }
        layoutChanged();
    }
    return rc;
}

int DwControl::rowCount() const
{
    return m_store->rowCount();
}

dw::ItemStatus DwControl::getItemStatus(int row, const QString &column, dw::Buffer buffer) const
{
    return column.isEmpty() ? m_store->getItemStatus(row, 0, buffer) : m_store->getItemStatus(row, column, buffer);
}

int DwControl::setItemStatus(int row, const QString &column, dw::Buffer buffer, dw::ItemStatus status)
{
    const int rc = column.isEmpty() ? m_store->setItemStatus(row, 0, buffer, status)
                                    : m_store->setItemStatus(row, column, buffer, status);
    viewport()->update();
    return rc;
}

int DwControl::reset()
{
    beforeDrop(this);
    const QScopedValueRollback<const DwControl *> asked(dropAskedFor, this);
    dropEditor();
    m_typed = false;
    m_selected.clear();
    const int rc = m_store->reset();
    m_planStale = true;
    layoutChanged();
    return rc;
}

int DwControl::reselectRow(int row)
{
    if (acceptText() != 1)
        return -1;
    if (row == m_store->getRow())
        dropEditor();
    const int rc = m_store->reselectRow(row);
    m_planStale = true;
    viewport()->update();
    return rc;
}

int DwControl::setSort(const QString &sortKeysText)
{
    return m_store->setSort(sortKeysText);
}

int DwControl::sort()
{
    return reorder([this] { return m_store->sort(); });
}

int DwControl::setFilter(const QString &expression)
{
    return m_store->setFilter(expression);
}

int DwControl::filter()
{
    return reorder([this] { return m_store->filter(); });
}

int DwControl::reorder(const std::function<int()> &change)
{
    if (acceptText() != 1)
        return -1;
    dropEditor();
    const int rc = change();
    m_selected.clear();
    m_planStale = true;
    if (m_store->getRow() > m_store->rowCount() || (m_store->getRow() == 0 && m_store->rowCount() > 0))
        m_store->setRow(m_store->rowCount() > 0 ? 1 : 0);
    layoutChanged();
    return rc;
}

int DwControl::sortByHeader(const QString &headerObject)
{
    if (!headerObject.endsWith(QStringLiteral("_t"), Qt::CaseInsensitive))
        return -1;
    const QString col = headerObject.left(headerObject.size() - 2);
    const int c = m_store->columnNumber(col);
    if (c < 1)
        return -1;
    const QString name = m_store->columnName(c);
    const bool descending = m_lastSortColumn.compare(name, Qt::CaseInsensitive) == 0 && !m_lastSortDescending;
    if (m_store->setSort(name + (descending ? QStringLiteral(" D") : QStringLiteral(" A"))) != 1)
        return -1;
    if (sort() != 1)
        return -1;
    m_lastSortColumn = name;
    m_lastSortDescending = descending;
    return 1;
}

QString DwControl::describe(const QString &what) const
{
    return m_store->describe(what);
}

QString DwControl::modify(const QString &statements)
{
    dw::LayoutChange change;
    const QString error = m_store->modify(statements, &change);
    // While redrawing is suspended the changes gather: setRedraw(true) takes them in at once.
    if (!m_redraw)
        return error;
    // A new text moves nothing: it is painted, the editor and the scroll bars stay.
    if (change == dw::LayoutChange::Other)
        layoutChanged();
    else if (change == dw::LayoutChange::Look)
        looksChanged();
    else if (change == dw::LayoutChange::Text)
        viewport()->update();
    return error;
}

int DwControl::setObjectProperty(const QString &object, const QString &property, const QString &value)
{
    return modify(QStringLiteral("%1.%2=%3").arg(object, property, dw::modifyValue(value))).isEmpty() ? 1 : -1;
}

QString DwControl::objectProperty(const QString &object, const QString &property) const
{
    return describe(object + u'.' + property);
}

void DwControl::looksChanged()
{
    // Nothing moved: the editor goes when its cell can no longer be typed into (hidden), and
    // comes when the current cell can be again.
    m_painter.sync();
    if (m_edit && !editable(m_column, m_store->getRow()))
        dropEditor();
    if (!m_edit)
        openEditor();
    viewport()->update();
}

void DwControl::layoutChanged()
{
    ++m_relayouts;
    m_painter.sync();
    const bool preview = m_store->layout().datawindow.flag(u"print.preview");
    if (preview != m_preview) {
        m_preview = preview;
        m_previewPage = 1;
        dropEditor();
    }
    // The editor stays while its cell can still be edited, so that a pending edit survives.
    if (m_edit && (m_edit->row() != m_store->getRow() || !editable(m_column, m_store->getRow())
                   || !m_store->layout().findObject(m_edit->columnName())))
        dropEditor();
    updateScrollBars();
    if (!m_edit)
        openEditor();
    else
        placeEditor();
    viewport()->update();
}

void DwControl::rowsChanged()
{
    m_planStale = true;
    // The editor and the scroll bars wait for the change to finish: a script may be changing rows
    // from inside one of this control's own events, with the editor still on the stack. The settle
    // repaints too, so the changes after the first (a save setting three values a row over
    // thousands of rows) ask for no repaint of their own.
    if (m_settlePosted)
        return;
    viewport()->update();
    m_settlePosted = true;
    // The controls a choice changed (a form, its lists) settle in the order they changed, from one
    // posted call: each post wakes the event loop with a write of its own.
    static std::vector<QPointer<DwControl>> unsettled;
    unsettled.emplace_back(this);
    if (unsettled.size() > 1)
        return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {
        const std::vector<QPointer<DwControl>> now = std::exchange(unsettled, {});
        for (const QPointer<DwControl> &c : now) {
            if (!c)
                continue;
            c->m_settlePosted = false;
            c->viewport()->update();
            c->settleRows();
        }
    }, Qt::QueuedConnection);
}

void DwControl::settleRows()
{
    if (m_inAccept)
        return;
    // An editor nobody typed into shows the value set underneath it; one with typing keeps it.
    if (m_edit && !m_edit->changed()
        && dw::compareValues(m_edit->openedWith(), m_store->getItem(m_edit->row(), m_edit->columnName())) != 0)
        dropEditor();
    if (std::exchange(m_editListStale, false) && m_edit) {
        // What the operator typed or chose there stays.
        const bool changed = m_edit->changed();
        const QString data = m_edit->data();
        dropEditor();
        openEditor(true);
        if (m_edit && changed)
            m_edit->setData(data);
    }
    layoutChanged();
}

// ---- events and errors ----------------------------------------------------------------------

int DwControl::reportError(const QString &text)
{
    return messageBox(Application::instance().dataWindowMessageTitle(), text, Icon::Exclamation);
}

void DwControl::fireDbError(const dw::DbError &e)
{
    const int rc = trigger(QStringLiteral("dberror"), {qlonglong(e.dbcode), e.text, e.sql, int(e.buffer), e.row}).toInt();
    // A tie's refusal is told in its own words by the save that meets it.
    if (rc == 1 || !tieToken(e.text).id.isEmpty())
        return;
    // An update's statements (its bracket's begin has none); anything else read.
    const QString first = e.sql.trimmed().section(QLatin1Char(' '), 0, 0).toLower();
    const bool wrote = first.isEmpty() || first == u"insert" || first == u"update" || first == u"delete" || first == u"commit";
    const QString what = wrote ? QStringLiteral("保存数据失败！") : QStringLiteral("读取数据失败！");
    // Inside the caller's save the box waits for its commit or rollback: it must not hold the locks.
    // A failure that undid its save was logged as the transaction ended: the box only points to it.
    Transaction *t = m_store->transObject();
    if (!t || !t->inTransaction()) {
        tellDatabaseError(what, e.text, e.sql, QString(), t && t->failureLogged(e.text));
        return;
    }
    t->tellOutside([t, what, text = e.text, sql = e.sql] { tellDatabaseError(what, text, sql, QString(), t->failureLogged(text)); });
}

int DwControl::ask(const QString &name, const QVariantList &args)
{
    // The value a save leaves for its caller is kept for it.
    QVariant &returned = message().ReturnValue;
    const QVariant kept = std::exchange(returned, QVariant());
    const int answer = trigger(name, args).toInt();
    returned = kept;
    return answer;
}

// ---- button objects ----------------------------------------------------------------------------

int DwControl::pressButton(const QString &object, int row)
{
    const DwObject *o = m_store->layout().findObject(object);
    if (!isKind(o, u"button"))
        return -1;
    // Either script or the action may change the layout under `o`: keep what the press needs.
    if (!m_painter.buttonEnabled(*o, row))
        return 0;
    const QString name = o->name();
    const QString action = o->props.value(u"action").trimmed().toLower();
    int answer = 1;
    // The press is one of the window's commands: a form it reads again while holding typing asks.
    const bool went = runCommand(windowOf(this), GatedCommand::Button, [&] {
        if (trigger(QStringLiteral("buttonclicking"), {row, name}).toInt() == 1) {
            answer = 0;
            return;
        }
        long rc = 0;
        if (action == u"retrieve")
            rc = retrieve();
        else if (action == u"update")
            rc = update();
        else if (action == u"insertrow")
            rc = insertRow(row > 0 ? row : getRow());
        else if (action == u"appendrow")
            rc = insertRow(0);
        else if (action == u"deleterow")
            rc = deleteRow(row > 0 ? row : 0);
        else if (action == u"print")
            rc = print();
        else if (action == u"preview")
            rc = setPrintPreview(!printPreview());
        trigger(QStringLiteral("buttonclicked"), {row, qlonglong(rc), name});
    });
    return went ? answer : 0;
}

} // namespace vq::ui
