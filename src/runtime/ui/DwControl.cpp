#include "DwControl.h"

#include "Application.h"
#include "Dialogs.h"
#include "DwEdit.h"
#include "DwPrint.h"
#include "ProgramPrinter.h"
#include "Units.h"
#include "Window.h"
#include "runtime/core/Message.h"
#include "runtime/dw/Crosstab.h"
#include "runtime/dw/Format.h"
#include "runtime/dw/LayoutSafety.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace vq::ui {

using dw::DwObject;

namespace {

constexpr int PreviewGap = 16;   // pixels around and between preview pages

QString dwoName(const DwObject *o)
{
    return o ? o->name() : QStringLiteral("datawindow");
}

bool isKind(const DwObject *o, const char16_t *kind)
{
    return o && o->kind == QStringView(kind);
}

// The default page of the preview when the layout names no paper: A4 with 10 mm margins.
QPageLayout previewBase()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

} // namespace

DwControl::DwControl(QWidget *parent) : QAbstractScrollArea(parent)
{
    Application::installFonts();
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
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

void DwControl::detach(dw::DataStore *store)
{
    // A store that outlives the control must not call back into it.
    if (!store)
        return;
    store->onRetrieveStart = nullptr;
    store->onRetrieveEnd = nullptr;
    store->onUpdateStart = nullptr;
    store->onUpdateEnd = nullptr;
    store->onDbError = nullptr;
    store->onAcceptText = nullptr;
    store->onRetrieveRow = nullptr;
    store->onSqlPreview = nullptr;
    store->rowSelected = nullptr;
    store->onRowsChanged = nullptr;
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
    m_store->onRetrieveStart = [this] {
        // Only a scripted retrieverow is called for every row.
        if (hasScript(QStringLiteral("retrieverow")))
            m_store->onRetrieveRow = [this](int row) { return trigger(QStringLiteral("retrieverow"), {row}).toInt(); };
        else
            m_store->onRetrieveRow = nullptr;
        return trigger(QStringLiteral("retrievestart")).toInt();
    };
    m_store->onSqlPreview = [this](dw::SqlRequest request, dw::SqlKind kind, const QString &sql, dw::Buffer buffer, int row) {
        return trigger(QStringLiteral("sqlpreview"), {int(request), int(kind), sql, int(buffer), row}).toInt();
    };
    m_store->rowSelected = [this](int row) { return isSelected(row); };
    m_store->onRetrieveEnd = [this](int rows) {
        m_planStale = true;
        m_typed = false;
        trigger(QStringLiteral("retrieveend"), {rows});
    };
    m_store->onUpdateStart = [this] { return trigger(QStringLiteral("updatestart")).toInt(); };
    m_store->onUpdateEnd = [this](int inserted, int updated, int deleted) {
        trigger(QStringLiteral("updateend"), {inserted, updated, deleted});
    };
    m_store->onDbError = [this](const dw::DbError &e) { fireDbError(e); };
    m_store->onAcceptText = [this] { return acceptText(); };
    m_store->onRowsChanged = [this] { rowsChanged(); };
    dropEditor();
    m_column = 0;
    m_typed = false;
    m_selected.clear();
    dw::DataStore *store = m_store;
    m_painter.setSource(&m_store->layout(), m_store, [store] { return store->layoutRevision(); });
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
    if (accept && acceptText() != 1)
        return -1;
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

QString DwControl::describe(const QString &what) const
{
    return m_store->describe(what);
}

QString DwControl::modify(const QString &statements)
{
    dw::LayoutChange change;
    const QString error = m_store->modify(statements, &change);
    // A new text moves nothing: it is painted, the editor and the scroll bars stay.
    if (change == dw::LayoutChange::Other)
        layoutChanged();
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

void DwControl::layoutChanged()
{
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
    viewport()->update();
    // The editor and the scroll bars wait for the change to finish: a script may be changing rows
    // from inside one of this control's own events, with the editor still on the stack.
    if (m_settlePosted)
        return;
    m_settlePosted = true;
    QMetaObject::invokeMethod(this, [this] {
        m_settlePosted = false;
        settleRows();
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
    layoutChanged();
}

// ---- geometry --------------------------------------------------------------------------------

int DwControl::headerPixels() const
{
    return units::toPixelsY(m_plan.headerHeight());
}

int DwControl::footerPixels() const
{
    return units::toPixelsY(m_plan.footerHeight());
}

int DwControl::bodyPixels() const
{
    return std::max(0, viewport()->height() - headerPixels() - footerPixels());
}

int DwControl::rowTopPixels(int row) const
{
    const int run = m_plan.runOfRow(row);
    return run < 0 ? 0 : units::toPixelsY(m_plan.runTop(run));
}

void DwControl::updateScrollBars()
{
    if (m_planStale || quint64(m_store->rowCount()) != m_planRows) {
        m_plan.build(m_store->layout(), *m_store);
        m_planRows = quint64(m_store->rowCount());
        m_planStale = false;
    }
    QScrollBar *v = verticalScrollBar();
    QScrollBar *h = horizontalScrollBar();
    if (m_preview) {
        DwPages pages(m_painter, m_store->layout(), *m_store);
        const QSize page = DwPrintSettings::fromLayout(m_store->layout()).pageLayout(previewBase()).paintRectPixels(96).size();
        pages.paginate(page);
        const double zoom = previewZoom() / 100.0;
        const QSize full = DwPrintSettings::fromLayout(m_store->layout()).pageLayout(previewBase()).fullRectPixels(96).size();
        v->setRange(0, std::max(0, int(full.height() * zoom) + 2 * PreviewGap - viewport()->height()));
        h->setRange(0, std::max(0, int(full.width() * zoom) + 2 * PreviewGap - viewport()->width()));
        v->setPageStep(viewport()->height());
        return;
    }
    const int content = units::toPixelsY(m_plan.bodyHeight());
    // A layout that fits the control without scroll bars gets none, even while bars shown
    // earlier still take their room from the viewport.
    const QSize room = maximumViewportSize();
    const bool fits = content <= std::max(0, room.height() - headerPixels() - footerPixels())
                      && m_painter.layoutWidth() <= room.width();
    v->setRange(0, fits ? 0 : std::max(0, content - bodyPixels()));
    v->setPageStep(std::max(1, bodyPixels()));
    v->setSingleStep(std::max(1, units::toPixelsY(m_plan.detailHeight())));
    h->setRange(0, fits ? 0 : std::max(0, m_painter.layoutWidth() - viewport()->width()));
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(20);
}

int DwControl::horizontalScrollPos() const
{
    return units::fromPixelsX(horizontalScrollBar()->value());
}

int DwControl::verticalScrollPos() const
{
    return units::fromPixelsY(verticalScrollBar()->value());
}

int DwControl::pointerX() const
{
    return units::fromPixelsX(m_pointer.x());
}

int DwControl::pointerY() const
{
    return units::fromPixelsY(m_pointer.y());
}

int DwControl::firstVisibleRow() const
{
    const int first = m_plan.runAt(units::fromPixelsY(verticalScrollBar()->value()));
    for (int i = std::max(0, first); i < m_plan.runCount(); ++i)
        if (m_plan.run(i).kind == BandKind::Detail)
            return m_plan.run(i).row;
    return 0;
}

int DwControl::lastVisibleRow() const
{
    const int bottom = verticalScrollBar()->value() + bodyPixels() - 1;
    int last = m_plan.runAt(units::fromPixelsY(bottom));
    for (int i = last; i >= 0; --i)
        if (m_plan.run(i).kind == BandKind::Detail)
            return m_plan.run(i).row;
    return 0;
}

DwControl::Hit DwControl::hitAt(QPoint pos)
{
    if (m_preview)
        return previewHitAt(pos);
    Hit h;
    const int dx = -horizontalScrollBar()->value();
    const int vh = viewport()->height();
    if (pos.y() < headerPixels()) {
        h.band = BandKind::Header;
        h.bandOrigin = QPoint(dx, 0);
        h.object = m_painter.objectAt(h.band, 0, firstVisibleRow(), pos - h.bandOrigin);
        return h;
    }
    if (pos.y() >= vh - footerPixels()) {
        h.band = BandKind::Footer;
        h.bandOrigin = QPoint(dx, vh - footerPixels());
        h.object = m_painter.objectAt(h.band, 0, lastVisibleRow(), pos - h.bandOrigin);
        return h;
    }
    h.body = true;
    const int vs = verticalScrollBar()->value();
    const int y = pos.y() - headerPixels() + vs;
    const int i = m_plan.runAt(units::fromPixelsY(y));
    if (i < 0)
        return h;
    const BandRun run = m_plan.run(i);
    h.bandOrigin = QPoint(dx, headerPixels() + units::toPixelsY(m_plan.runTop(i)) - vs);
    if (pos.y() - h.bandOrigin.y() >= units::toPixelsY(run.height) || pos.y() < h.bandOrigin.y())
        return h;
    h.band = run.kind;
    h.level = run.level;
    h.row = run.kind == BandKind::Summary ? 0 : run.row;
    h.object = m_painter.objectAt(run.kind, run.level, run.row, pos - h.bandOrigin);
    return h;
}

DwControl::Hit DwControl::previewHitAt(QPoint pos)
{
    Hit h;
    DwPages pages(m_painter, m_store->layout(), *m_store);
    const QPointF origin = paginatePreview(pages);
    const double zoom = previewZoom() / 100.0;
    const QPoint local = ((QPointF(pos) - origin) / zoom).toPoint();
    BandRun run;
    QPoint band;
    if (!pages.bandAt(std::clamp(m_previewPage, 1, std::max(1, pages.pageCount())), local, run, band))
        return h;
    h.band = run.kind;
    h.level = run.level;
    h.body = run.kind != BandKind::Header && run.kind != BandKind::Footer;
    h.row = h.body && run.kind != BandKind::Summary ? run.row : 0;
    h.bandOrigin = (origin + QPointF(band) * zoom).toPoint();
    h.object = m_painter.objectAt(run.kind, run.level, run.row, local - band);
    return h;
}

QString DwControl::getObjectAtPointer() const
{
    Hit h = const_cast<DwControl *>(this)->hitAt(m_pointer);
    if (!h.object)
        return QString();
    return h.object->name() + u'\t' + QString::number(h.row);
}

// ---- rows, columns and the tab order ---------------------------------------------------------

int DwControl::column(const QString &name) const
{
    const int c = m_store->layout().columnIndex(name);
    return c;
}

const DwObject *DwControl::columnObject(int column) const
{
    return m_store->layout().columnObject(column);
}

bool DwControl::editable(int column, int row) const
{
    if (readOnly() || row < 1 || row > m_store->rowCount())
        return false;
    const DwObject *o = columnObject(column);
    if (!o || o->props.number(u"tabsequence", 0) <= 0)
        return false;
    DwPainter &p = const_cast<DwPainter &>(m_painter);
    if (!p.objectVisible(*o, row))
        return false;
    return p.property(*o, u"protect", row, QStringLiteral("0")).trimmed() != u"1";
}

std::vector<int> DwControl::tabStops(int row) const
{
    std::vector<std::pair<int, int>> stops;
    for (const DwObject &o : m_store->layout().objects) {
        if (o.kind != u"column")
            continue;
        const int c = m_store->layout().columnIndex(o.name());
        if (c > 0 && editable(c, row))
            stops.push_back({o.props.number(u"tabsequence"), c});
    }
    std::stable_sort(stops.begin(), stops.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<int> out;
    for (const auto &s : stops)
        out.push_back(s.second);
    return out;
}

int DwControl::getRow() const
{
    return m_store->getRow();
}

int DwControl::setRow(int row)
{
    const int rc = changeRow(row);
    return rc == 1 ? 1 : -1;
}

int DwControl::getColumn() const
{
    return m_column;
}

QString DwControl::getColumnName() const
{
    return m_column > 0 ? m_store->layout().columnName(m_column) : QString();
}

int DwControl::setColumn(int column)
{
    if (column < 1 || column > int(m_store->layout().columns.size()))
        return -1;
    return changeColumn(column) == 1 ? 1 : -1;
}

int DwControl::setColumn(const QString &name)
{
    return setColumn(column(name));
}

int DwControl::changeRow(int row)
{
    const int current = m_store->getRow();
    if (row == current)
        return 1;
    if (row < 1 || row > m_store->rowCount())
        return -1;
    if (acceptText() != 1)
        return 0;
    if (trigger(QStringLiteral("rowfocuschanging"), {current, row}).toInt() == 1)
        return 0;
    dropEditor();
    m_store->setRow(row);
    scrollToRow(row);
    trigger(QStringLiteral("rowfocuschanged"), {row});
    Q_EMIT rowChanged(row);
    if (m_column == 0 || !editable(m_column, row)) {
        const std::vector<int> stops = tabStops(row);
        if (!stops.empty() && m_column == 0)
            m_column = stops.front();
    }
    openEditor();
    viewport()->update();
    return 1;
}

int DwControl::changeColumn(int column)
{
    if (column == m_column && (m_edit || !focusedInWindow() || !editable(column, m_store->getRow())))
        return 1;
    if (acceptText() != 1)
        return 0;
    dropEditor();
    m_column = column;
    trigger(QStringLiteral("itemfocuschanged"), {m_store->getRow(), getColumnName()});
    openEditor();
    return 1;
}

bool DwControl::moveByTab(bool forward)
{
    const int row = m_store->getRow();
    const std::vector<int> stops = tabStops(row);
    if (stops.empty() || row < 1)
        return false;
    if (acceptText() != 1)
        return true;
    auto at = std::find(stops.begin(), stops.end(), m_column);
    if (at == stops.end()) {
        changeColumn(forward ? stops.front() : stops.back());
        return true;
    }
    if (forward && at + 1 != stops.end()) {
        changeColumn(*(at + 1));
    } else if (!forward && at != stops.begin()) {
        changeColumn(*(at - 1));
    } else {
        const int next = row + (forward ? 1 : -1);
        if (next < 1 || next > m_store->rowCount())
            return true;
        const std::vector<int> nextStops = tabStops(next);
        if (nextStops.empty())
            return true;
        m_column = forward ? nextStops.front() : nextStops.back();
        changeRow(next);
    }
    return true;
}

bool DwControl::moveRow(int delta)
{
    const int row = std::clamp(m_store->getRow() + delta, 1, std::max(1, m_store->rowCount()));
    if (m_store->rowCount() == 0)
        return true;
    changeRow(row);
    return true;
}

int DwControl::scrollToRow(int row)
{
    if (row < 1 || row > m_store->rowCount())
        return -1;
    updateScrollBars();
    const int run = m_plan.runOfRow(row);
    // The group headers that open at the row come into sight with it.
    int first = run;
    while (first > 0 && m_plan.run(first - 1).kind == BandKind::GroupHeader && m_plan.run(first - 1).row == row)
        --first;
    int top = units::toPixelsY(m_plan.runTop(first));
    int bottom = rowTopPixels(row) + units::toPixelsY(m_plan.run(run).height);
    int view = bodyPixels();
    QScrollBar *v = verticalScrollBar();
    if (m_preview) {
        // The preview turns to the row's page and scrolls the row into sight there.
        DwPages pages(m_painter, m_store->layout(), *m_store);
        paginatePreview(pages);
        const int page = pages.pageOfRow(row);
        QPoint band;
        if (page < 1 || !pages.rowOrigin(page, row, band))
            return 1;
        if (page != m_previewPage) {
            m_previewPage = page;
            v->setValue(0);
            viewport()->update();
        }
        const double zoom = previewZoom() / 100.0;
        const QPageLayout pl = DwPrintSettings::fromLayout(m_store->layout()).pageLayout(previewBase());
        top = PreviewGap + int((pl.paintRectPixels(96).top() + band.y()) * zoom);
        bottom = top + int(units::toPixelsY(m_plan.run(run).height) * zoom);
        view = viewport()->height();
    }
    // A row taller than the view that fills it stays where it is (a form being designed).
    const bool fills = top <= v->value() && bottom >= v->value() + view;
    if (!fills && top < v->value())
        v->setValue(top);
    else if (!fills && bottom > v->value() + view)
        v->setValue(std::min(top, bottom - view));
    if (m_preview)
        placeEditor();
    return 1;
}

std::vector<char> &DwControl::selection()
{
    m_selected.resize(size_t(std::max(0, m_store->rowCount())), 0);
    return m_selected;
}

int DwControl::selectRow(int row, bool select)
{
    std::vector<char> &sel = selection();
    if (row == 0) {
        std::fill(sel.begin(), sel.end(), char(select));
    } else {
        if (row < 1 || row > int(sel.size()))
            return -1;
        sel[size_t(row - 1)] = select;
    }
    m_store->exprCache()->clear();   // sums over isSelected() count again
    viewport()->update();
    return 1;
}

bool DwControl::isSelected(int row) const
{
    return row >= 1 && row <= int(m_selected.size()) && row <= m_store->rowCount() && m_selected[size_t(row - 1)];
}

int DwControl::getSelectedRow(int after) const
{
    for (int r = std::max(0, after) + 1; r <= std::min(int(m_selected.size()), m_store->rowCount()); ++r)
        if (m_selected[size_t(r - 1)])
            return r;
    return 0;
}

void DwControl::setRowFocusIndicator(bool on)
{
    m_focusIndicator = on;
    viewport()->update();
}

// ---- editing ---------------------------------------------------------------------------------

bool DwControl::readOnly() const
{
    return m_store->layout().datawindow.flag(u"readonly");
}

void DwControl::setReadOnly(bool on)
{
    modify(on ? QStringLiteral("DataWindow.ReadOnly=Yes") : QStringLiteral("DataWindow.ReadOnly=No"));
}

int DwControl::setTabOrder(const QString &name, int order)
{
    return setTabOrder(column(name), order);
}

int DwControl::setTabOrder(int column, int order)
{
    const DwObject *o = columnObject(column);
    if (!o || order < 0)
        return -1;
    const int previous = o->props.number(u"tabsequence", 0);
    if (setObjectProperty(o->name(), QStringLiteral("tabsequence"), QString::number(order)) != 1)
        return -1;
    return previous;
}

QWidget *DwControl::editor() const
{
    if (!m_edit)
        const_cast<DwControl *>(this)->openEditor(true);
    return m_edit ? m_edit->widget() : nullptr;
}

QRect DwControl::cellRect(int row, const QString &name) const
{
    const DwObject *o = m_store->layout().findObject(name);
    if (!o || row < 1 || row > m_store->rowCount())
        return {};
    return cellArea(*o, row);
}

QRect DwControl::cellArea(const DwObject &o, int row) const
{
    auto &painter = const_cast<DwPainter &>(m_painter);
    const QRect cell = painter.objectRect(o, row);
    if (!m_preview)
        return cell.translated(-horizontalScrollBar()->value(), headerPixels() + rowTopPixels(row) - verticalScrollBar()->value());
    DwPages pages(painter, m_store->layout(), *m_store);
    const QPointF origin = paginatePreview(pages);
    QPoint band;
    if (!pages.rowOrigin(m_previewPage, row, band))
        return {};
    const double zoom = previewZoom() / 100.0;
    return QRectF(origin + QPointF(cell.translated(band).topLeft()) * zoom, QSizeF(cell.size()) * zoom).toRect();
}

QFont DwControl::editorFont(const DwObject &o, int row) const
{
    QFont f = const_cast<DwPainter &>(m_painter).objectFont(o, row);
    // The preview's editor grows and shrinks with the page it lies on.
    if (m_preview && m_zoom != 100) {
        if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, f.pixelSize() * m_zoom / 100));
        else
            f.setPointSizeF(f.pointSizeF() * m_zoom / 100.0);
    }
    return f;
}

QString DwControl::getText() const
{
    if (!m_edit)
        const_cast<DwControl *>(this)->openEditor(true);
    if (m_edit)
        return m_edit->data();
    const int row = m_store->getRow();
    if (row < 1 || m_column < 1)
        return QString();
    return m_store->getItemText(row, m_column);
}

int DwControl::setText(const QString &text)
{
    if (!m_edit)
        openEditor(true);
    if (!m_edit)
        return -1;
    m_edit->setData(text);
    return 1;
}

bool DwControl::focusWithin() const
{
    const QWidget *f = QApplication::focusWidget();
    return hasFocus() || (f && isAncestorOf(f));
}

bool DwControl::focusedInWindow() const
{
    // The window's own focus child counts too: given the focus while the window is not active,
    // the control has it as soon as the window is.
    const QWidget *f = window()->focusWidget();
    return focusWithin() || (f && (f == this || isAncestorOf(f)));
}

void DwControl::openEditor(bool unfocused)
{
    if (m_edit || m_inAccept || (!unfocused && !focusedInWindow()))
        return;
    const int row = m_store->getRow();
    if (!editable(m_column, row))
        return;
    const DwObject *o = columnObject(m_column);
    m_edit = DwEdit::create(*o, *m_store, row, viewport());
    QWidget *w = m_edit->widget();
    w->setFont(editorFont(*o, row));
    w->installEventFilter(this);
    for (QWidget *child : w->findChildren<QWidget *>())
        child->installEventFilter(this);
    const QString name = o->name();
    m_edit->onEdited = [this, name](const QString &data) {
        trigger(QStringLiteral("editchanged"), {m_store->getRow(), name, data});
    };
    m_edit->onChosen = [this] {
        // Chosen from a list or ticked: the value is taken at once, as the operator expects.
        QTimer::singleShot(0, this, [this] {
            if (m_edit)
                acceptText();
        });
    };
    placeEditor();
    if (focusWithin())
        m_edit->focusEditor();
}

void DwControl::dropEditor()
{
    if (!m_edit)
        return;
    // The keyboard stays with the control while one cell's editor gives way to the next.
    QWidget *f = QApplication::focusWidget();
    if (f && (f == m_edit->widget() || m_edit->widget()->isAncestorOf(f))) {
        m_switching = true;
        setFocus(Qt::OtherFocusReason);
        m_switching = false;
    }
    m_edit.reset();
}

void DwControl::placeEditor()
{
    if (!m_edit)
        return;
    const DwObject *o = m_store->layout().findObject(m_edit->columnName());
    if (!o)
        return;
    const QRect r = cellArea(*o, m_edit->row());
    const QRect body = m_preview ? viewport()->rect() : QRect(0, headerPixels(), viewport()->width(), bodyPixels());
    QWidget *w = m_edit->widget();
    if (!body.intersects(r) || r.isEmpty()) {
        // An editor scrolled out of sight leaves the keyboard with the control: hidden while it
        // has the focus, it would hand the focus on and move the cell from under the operator.
        QWidget *f = QApplication::focusWidget();
        if (f && (f == w || w->isAncestorOf(f))) {
            m_switching = true;
            setFocus(Qt::OtherFocusReason);
            m_switching = false;
        }
        w->hide();
        return;
    }
    w->setGeometry(r);
    w->show();
}

int DwControl::reportError(const QString &text)
{
    return messageBox(Application::instance().dataWindowMessageTitle(), text, Icon::Exclamation);
}

void DwControl::showItemError(const QString &text)
{
    reportError(text);
    if (m_edit)
        m_edit->focusEditor();
}

void DwControl::cancelEdit()
{
    if (m_edit)
        m_edit->revert();
}

bool DwControl::hasPendingChanges() const
{
    if (m_store->layout().table.value(u"update").trimmed().isEmpty())
        return false;
    if (m_edit && m_edit->changed() && !readOnly())
        return true;
    return m_typed && (m_store->modifiedCount() > 0 || m_store->deletedCount() > 0);
}

void DwControl::fireDbError(const dw::DbError &e)
{
    const int rc = trigger(QStringLiteral("dberror"), {qlonglong(e.dbcode), e.text, e.sql, int(e.buffer), e.row}).toInt();
    if (rc == 1)
        return;
    // An update's statements (its bracket's begin has none); anything else read.
    const QString first = e.sql.trimmed().section(QLatin1Char(' '), 0, 0).toLower();
    const bool wrote = first.isEmpty() || first == u"insert" || first == u"update" || first == u"delete" || first == u"commit";
    tellDatabaseError(wrote ? QStringLiteral("保存数据失败！") : QStringLiteral("读取数据失败！"), e.text, e.sql);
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

int DwControl::acceptText()
{
    if (!m_edit || m_inAccept || !m_edit->changed())
        return 1;
    m_inAccept = true;
    struct Guard { bool &b; ~Guard() { b = false; } } guard{m_inAccept};

    const int row = m_edit->row();
    const QString name = m_edit->columnName();
    const int col = column(name);
    const QString data = m_edit->data();
    const dw::ColumnType type = m_store->columnType(col);
    const EditStyle style = m_edit->style();

    // The typed text as a value of the column's type.
    bool ok = true;
    QVariant value;
    if (style == EditStyle::Edit || style == EditStyle::EditMask) {
        switch (type.type) {
        case dw::ColType::Char: {
            const DwObject *o = columnObject(col);
            value = data.isEmpty() && o && o->props.flag(u"edit.nilisnull") ? QVariant() : QVariant(data);
            break;
        }
        case dw::ColType::Date: value = dw::parseEdited(data, m_edit->format(), dw::EditType::Date, &ok); break;
        case dw::ColType::DateTime: value = dw::parseEdited(data, m_edit->format(), dw::EditType::DateTime, &ok); break;
        case dw::ColType::Time: value = dw::parseEdited(data, m_edit->format(), dw::EditType::Time, &ok); break;
        case dw::ColType::Blob: ok = false; break;
        default: value = dw::parseEdited(data, m_edit->format(), dw::EditType::Number, &ok); break;
        }
    } else if (!data.isEmpty()) {
        value = dw::DataStore::convert(QVariant(data), type, &ok);
    }
    if (ok)
        dw::DataStore::convert(value, type, &ok);

    QString refusal;
    if (!ok || !validates(col, row, data, &refusal)) {
        if (refusal.isEmpty()) {
            const DwObject *header = m_store->layout().findObject(name + QStringLiteral("_t"));
            const QString label = header ? header->props.value(u"text") : name;
            refusal = QStringLiteral("“%1”不是“%2”的有效值。").arg(data, label);
        }
        m_errorUnfit = !ok;
        m_errorText = refusal;
        const int answer = ask(QStringLiteral("itemerror"), {row, name, data});
        m_errorUnfit = false;
        m_errorText.clear();
        switch (answer) {
        case 1:
            return -1;
        case 2:
            // The script takes the value as it stands; one that does not convert changes nothing.
            if (!ok) {
                m_edit->revert();
                return 1;
            }
            break;
        case 3:
            m_edit->revert();
            return 1;
        default:
            showItemError(refusal);
            return -1;
        }
    }

    switch (ask(QStringLiteral("itemchanged"), {row, name, data})) {
    case 1:
        if (m_edit)
            m_edit->focusEditor();
        return -1;
    case 2:
        if (m_edit)
            m_edit->revert();
        return 1;
    default:
        break;
    }
    if (m_store->setItem(row, col, value) != 1)
        return -1;
    m_typed = true;
    if (m_edit)
        m_edit->settle();
    m_planStale = m_planStale || !m_store->layout().groups.empty();
    viewport()->update();
    return 1;
}

namespace {

// The text being accepted, for GetText() in a validation rule; set only while a rule is tested.
const QString *validatedText = nullptr;

void registerGetText()
{
    static const bool registered = [] {
        dw::registerFunction(QStringLiteral("gettext"), [](const QVariantList &) {
            return validatedText ? QVariant(*validatedText) : QVariant();
        });
        return true;
    }();
    (void)registered;
}

} // namespace

bool DwControl::validates(int column, int row, const QString &data, QString *message) const
{
    const dw::DwLayout &l = m_store->layout();
    if (column < 1 || column > int(l.columns.size()))
        return true;
    const dw::PropertyMap &c = l.columns[size_t(column - 1)];
    const QString rule = c.value(u"validation").trimmed();
    if (rule.isEmpty())
        return true;
    registerGetText();
    // A rule that does not parse refuses every value rather than letting any through.
    const dw::Expression e = dw::Expression::parse(rule);
    bool pass = false;
    if (e.isValid()) {
        validatedText = &data;
        pass = e.test(*m_store, row);
        validatedText = nullptr;
    }
    if (pass)
        return true;
    // The message is an expression ("'请输入…'") or, as layouts often write it, the plain text.
    const QString text = c.value(u"validationmsg").trimmed();
    if (!text.isEmpty()) {
        QString error;
        const dw::Expression m = dw::Expression::parse(text, &error);
        QVariant v;
        if (m.isValid())
            v = m.evaluate(*m_store, row, &error);
        *message = error.isEmpty() && v.typeId() == QMetaType::QString ? v.toString() : text;
    }
    return false;
}

void DwControl::pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (handleKey(key, modifiers))
        return;
    QWidget *target = m_edit ? m_edit->widget() : static_cast<QWidget *>(this);
    if (QWidget *f = QApplication::focusWidget(); f && (f == this || isAncestorOf(f)))
        target = f;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
}

bool DwControl::handleKey(int key, Qt::KeyboardModifiers mods)
{
    if (ask(QStringLiteral("key"), {key, int(mods)}) == 1)
        return true;
    if (m_preview && (key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
        setPreviewPage(m_previewPage + (key == Qt::Key_PageDown ? 1 : -1));
        return true;
    }
    const bool inList = m_edit && (m_edit->style() == EditStyle::Ddlb || m_edit->style() == EditStyle::Dddw);
    const bool inText = m_edit && qobject_cast<QPlainTextEdit *>(m_edit->widget());
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ask(QStringLiteral("enter"), {}) == 1)
            return true;
        if (m_enterAsTab)
            return moveByTab(true);
        if (inText)
            return false;
        if (acceptText() == 1)
            moveRow(1);
        return true;
    case Qt::Key_Tab:
        if (mods & Qt::ShiftModifier)
            return moveByTab(false) || QAbstractScrollArea::focusNextPrevChild(false);
        return moveByTab(true) || QAbstractScrollArea::focusNextPrevChild(true);
    case Qt::Key_Backtab:
        return moveByTab(false) || QAbstractScrollArea::focusNextPrevChild(false);
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (inList || inText)
            return false;
        return moveRow(key == Qt::Key_Up ? -1 : 1);
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int rows = std::max(1, lastVisibleRow() - firstVisibleRow());
        return moveRow(key == Qt::Key_PageUp ? -rows : rows);
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!(mods & Qt::ControlModifier))
            return false;
        return moveRow(key == Qt::Key_Home ? -m_store->rowCount() : m_store->rowCount());
    default:
        return false;
    }
}

void DwControl::keyPressEvent(QKeyEvent *event)
{
    // A key the editor left alone comes up here after the filter has already handled it.
    if (event == m_filteredKey) {
        m_filteredKey = nullptr;
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (handleKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    // Arrows and paging keys belong to the rows and fields, never to scrolling the view underneath.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        event->accept();
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

bool DwControl::focusNextPrevChild(bool next)
{
    // Tab inside the control moves between its fields; past them focus leaves as usual.
    if (moveByTab(next))
        return true;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool DwControl::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    const bool mine = m_edit && w && (w == m_edit->widget() || m_edit->widget()->isAncestorOf(w));
    if (!mine)
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        m_filteredKey = k;
        if (handleKey(k->key(), k->modifiers()))
            return true;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click on the cell being edited is the control's as well; its script (which
        // may open a dialog or rewrite the rows under the editor) runs once the click is over.
        auto *m = static_cast<QMouseEvent *>(event);
        if (m->button() == Qt::LeftButton) {
            const QPoint at = viewport()->mapFromGlobal(m->globalPosition().toPoint());
            // An editor that leaves the click alone (beside a check box) passes it up to the rows:
            // it is this same double click, raised once below.
            m_editorDoubleClick = true;
            QMetaObject::invokeMethod(
                this,
                [this, at] {
                    m_editorDoubleClick = false;
                    m_pointer = at;
                    const Hit hit = hitAt(m_pointer);
                    m_clickedRow = hit.row;
                    m_clickedColumn = isKind(hit.object, u"column") ? column(hit.object->name()) : 0;
                    trigger(QStringLiteral("doubleclicked"), pointerArgs(hit, m_pointer));
                },
                Qt::QueuedConnection);
        }
    } else if (event->type() == QEvent::FocusOut) {
        QWidget *to = QApplication::focusWidget();
        if (!to || (to != this && !isAncestorOf(to))) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                acceptText();
                trigger(QStringLiteral("losefocus"));
            }
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void DwControl::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (m_switching)
        return;
    const bool fromEditor = event->reason() == Qt::OtherFocusReason && m_edit && m_edit->widget()->hasFocus();
    if (!fromEditor)
        trigger(QStringLiteral("getfocus"));
    if (!m_edit)
        openEditor();
    if (m_edit)
        m_edit->focusEditor();
}

void DwControl::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    QWidget *to = QApplication::focusWidget();
    if (to && isAncestorOf(to))
        return;
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        acceptText();
        trigger(QStringLiteral("losefocus"));
    }
}

// ---- drawing ---------------------------------------------------------------------------------

void DwControl::setPosition(int x, int y, int width, int height)
{
    setGeometry(units::toPixels(x, y, width, height));
}

void DwControl::setUnitPosition(int x, int y)
{
    move(units::toPixelsX(x), units::toPixelsY(y));
}

void DwControl::setRedraw(bool on)
{
    m_redraw = on;
    viewport()->setUpdatesEnabled(on);
    if (on) {
        layoutChanged();
        viewport()->update();
    }
}

int DwControl::setPosition(const QString &object, const QString &band, bool front)
{
    dw::DwLayout &l = layoutRef();
    auto it = std::find_if(l.objects.begin(), l.objects.end(),
                           [&](const DwObject &o) { return o.name().compare(object, Qt::CaseInsensitive) == 0; });
    if (it == l.objects.end())
        return -1;
    if (!band.isEmpty()) {
        BandKind kind;
        int level;
        DwObject probe;
        probe.props.set(QStringLiteral("band"), band);
        DwPainter::objectBand(probe, kind, level);
        if (bandKey(kind, level) != band.toLower())
            return -1;
        it->props.set(QStringLiteral("band"), band.toLower());
    }
    DwObject moved = std::move(*it);
    l.objects.erase(it);
    if (front)
        l.objects.push_back(std::move(moved));
    else
        l.objects.insert(l.objects.begin(), std::move(moved));
    dropEditor();
    layoutChanged();
    return 1;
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

void DwControl::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeEditor();
}

void DwControl::scrollContentsBy(int dx, int dy)
{
    placeEditor();
    viewport()->update();
    if (m_preview)
        return;
    if (dy)
        trigger(QStringLiteral("scrollvertical"), {verticalScrollPos()});
    if (dx)
        trigger(QStringLiteral("scrollhorizontal"), {horizontalScrollPos(), 1});
}

void DwControl::paintEvent(QPaintEvent *)
{
    if (m_painter.sync() || quint64(m_store->rowCount()) != m_planRows || m_planStale)
        updateScrollBars();
    QPainter p(viewport());
    const QColor background = dwColor(m_store->layout().datawindow.value(u"color", QStringLiteral("16777215")), QColor(Qt::white));
    p.fillRect(viewport()->rect(), background.isValid() ? background : QColor(Qt::white));
    if (m_preview) {
        paintPreview(p);
        return;
    }
    DwPaintState state;
    state.currentRow = m_store->getRow();
    state.selected = &selection();
    state.focusIndicator = m_focusIndicator;
    state.gridLines = isGridLike(dwStyle(m_store->layout()));
    state.greyLockedFields = dwStyle(m_store->layout()) == DwStyle::Freeform;
    state.readOnly = readOnly();
    state.firstRow = firstVisibleRow();
    state.width = std::max(m_painter.layoutWidth(), viewport()->width() + horizontalScrollBar()->value());
    const int dx = -horizontalScrollBar()->value();
    const int vs = verticalScrollBar()->value();
    const int hdr = headerPixels(), body = bodyPixels();

    const int row = firstVisibleRow();
    const int viewUnits = units::fromPixelsY(viewport()->height());
    m_painter.paintBand(p, BandKind::Background, 0, row, viewUnits, QPoint(dx, 0), state);
    p.save();
    p.setClipRect(QRect(0, hdr, viewport()->width(), body));
    for (int i = std::max(0, m_plan.runAt(units::fromPixelsY(vs)) - 1); i >= 0 && i < m_plan.runCount(); ++i) {
        const int top = hdr + units::toPixelsY(m_plan.runTop(i)) - vs;
        if (top >= hdr + body)
            break;
        m_painter.paintBand(p, m_plan.run(i), QPoint(dx, top), state);
    }
    p.restore();
    if (hdr > 0) {
        p.save();
        p.setClipRect(QRect(0, 0, viewport()->width(), hdr));
        m_painter.paintBand(p, BandKind::Header, 0, row, m_plan.headerHeight(), QPoint(dx, 0), state);
        p.restore();
    }
    if (footerPixels() > 0) {
        p.save();
        p.setClipRect(QRect(0, viewport()->height() - footerPixels(), viewport()->width(), footerPixels()));
        m_painter.paintBand(p, BandKind::Footer, 0, lastVisibleRow(), m_plan.footerHeight(),
                            QPoint(dx, viewport()->height() - footerPixels()), state);
        p.restore();
    }
    m_painter.paintBand(p, BandKind::Foreground, 0, row, viewUnits, QPoint(dx, 0), state);
}

// ---- preview and print -----------------------------------------------------------------------

bool DwControl::printPreview() const
{
    return m_preview;
}

int DwControl::setPrintPreview(bool on)
{
    if (acceptText() != 1)
        return -1;
    return modify(on ? QStringLiteral("DataWindow.Print.Preview=Yes") : QStringLiteral("DataWindow.Print.Preview=No")).isEmpty() ? 1 : -1;
}

int DwControl::previewZoom() const
{
    return m_zoom;
}

int DwControl::setPreviewZoom(int percent)
{
    if (percent < 10 || percent > 400)
        return -1;
    m_zoom = percent;
    updateScrollBars();
    if (m_edit)
        if (const DwObject *o = m_store->layout().findObject(m_edit->columnName()))
            m_edit->widget()->setFont(editorFont(*o, m_edit->row()));
    placeEditor();
    viewport()->update();
    return 1;
}

int DwControl::pageCount()
{
    DwPages pages(m_painter, m_store->layout(), *m_store);
    pages.paginate(DwPrintSettings::fromLayout(m_store->layout()).pageLayout(previewBase()).paintRectPixels(96).size());
    return pages.pageCount();
}

int DwControl::setPreviewPage(int page)
{
    if (page < 1 || page > pageCount())
        return -1;
    m_previewPage = page;
    verticalScrollBar()->setValue(0);
    placeEditor();
    viewport()->update();
    return 1;
}

QPointF DwControl::paginatePreview(DwPages &pages) const
{
    const QPageLayout pl = DwPrintSettings::fromLayout(m_store->layout()).pageLayout(previewBase());
    const QRect paint = pl.paintRectPixels(96);
    pages.paginate(paint.size());
    // As paintPreview draws: the gap, the scrolling, then the zoomed page and its margins.
    return QPointF(PreviewGap - horizontalScrollBar()->value(), PreviewGap - verticalScrollBar()->value())
           + QPointF(paint.topLeft()) * (previewZoom() / 100.0);
}

void DwControl::paintPreview(QPainter &p)
{
    const QPageLayout pl = DwPrintSettings::fromLayout(m_store->layout()).pageLayout(previewBase());
    const QRect full = pl.fullRectPixels(96);
    const QRect paint = pl.paintRectPixels(96);
    DwPages pages(m_painter, m_store->layout(), *m_store);
    const QPointF origin = paginatePreview(pages);
    m_previewPage = std::clamp(m_previewPage, 1, std::max(1, pages.pageCount()));
    const double zoom = previewZoom() / 100.0;
    p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    p.save();
    p.translate(origin);
    p.scale(zoom, zoom);
    p.translate(-paint.topLeft());
    p.fillRect(full, QColor(Qt::white));
    p.setPen(QColor(Qt::black));
    p.drawRect(full.adjusted(0, 0, -1, -1));
    p.translate(paint.topLeft());
    pages.paint(p, m_previewPage);
    p.restore();
}

int DwControl::print(bool showCancelDialog)
{
    if (acceptText() != 1)
        return -1;
    return printDataWindow(m_store->layout(), *m_store, showCancelDialog);
}

int DwControl::printToPdf(const QString &file)
{
    if (acceptText() != 1)
        return -1;
    return printDataWindowToPdf(m_store->layout(), *m_store, file);
}

int DwControl::printSetup()
{
    return ui::printerSetup() == 1 ? 1 : -1;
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
    if (trigger(QStringLiteral("buttonclicking"), {row, name}).toInt() == 1)
        return 0;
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
    return 1;
}

// ---- the mouse -------------------------------------------------------------------------------

QVariantList DwControl::mouseArgs(QMouseEvent *event) const
{
    return {int(event->buttons()) | int(event->modifiers()), pointerX(), pointerY()};
}

QVariantList DwControl::pointerArgs(const Hit &hit, QPoint) const
{
    return {pointerX(), pointerY(), hit.row, dwoName(hit.object)};
}

bool DwControl::startGridResize(QPoint pos)
{
    if (!isGridLike(dwStyle(m_store->layout())) || pos.y() >= headerPixels())
        return false;
    const int dx = -horizontalScrollBar()->value();
    for (const DwObject &o : m_store->layout().objects) {
        BandKind kind;
        int level;
        DwPainter::objectBand(o, kind, level);
        if (kind != BandKind::Header || o.kind == u"line")
            continue;
        const QRect r = m_painter.objectRect(o, 0).translated(dx, 0);
        if (r.width() <= 0 || std::abs(pos.x() - (r.right() + 1)) > 3)
            continue;
        m_drag = Drag{};
        m_drag.mode = Drag::GridColumn;
        m_drag.object = o.name();
        m_drag.start = pos;
        m_drag.x = o.props.number(u"x");
        m_drag.w = o.props.number(u"width");
        // The column beneath moves with its header; everything to the right shifts along.
        for (const DwObject &other : m_store->layout().objects) {
            if (&other == &o || other.kind == u"line")
                continue;
            const int x = other.props.number(u"x");
            if (x >= m_drag.x + m_drag.w)
                m_drag.shifted.push_back({other.name(), x});
        }
        return true;
    }
    return false;
}

bool DwControl::startDesignDrag(const Hit &hit, QPoint pos)
{
    if (!hit.object)
        return false;
    const dw::PropertyMap &pr = hit.object->props;
    const bool moveable = pr.flag(u"moveable");
    const bool resizeable = pr.flag(u"resizeable");
    if (!moveable && !resizeable)
        return false;
    m_drag = Drag{};
    m_drag.object = hit.object->name();
    m_drag.start = pos;
    m_drag.x = pr.number(u"x");
    m_drag.y = pr.number(u"y");
    m_drag.w = pr.number(u"width");
    m_drag.h = pr.number(u"height");
    m_drag.x1 = pr.number(u"x1");
    m_drag.y1 = pr.number(u"y1");
    m_drag.x2 = pr.number(u"x2");
    m_drag.y2 = pr.number(u"y2");
    const QRect r = m_painter.objectRect(*hit.object, hit.row).translated(hit.bandOrigin);
    const bool nearEdge = hit.object->kind != u"line" && (std::abs(pos.x() - r.right()) <= 3 || std::abs(pos.y() - r.bottom()) <= 3);
    if (resizeable && (nearEdge || !moveable))
        m_drag.mode = Drag::Size;
    else
        m_drag.mode = Drag::Move;
    return true;
}

void DwControl::continueDrag(QPoint pos)
{
    const int du = units::fromPixelsX(pos.x() - m_drag.start.x());
    const int dv = units::fromPixelsY(pos.y() - m_drag.start.y());
    const dw::DwLayout &l = m_store->layout();
    const DwObject *o = l.findObject(m_drag.object);
    if (!o)
        return;
    QStringList statements;
    auto set = [&statements](const QString &object, const char *prop, int value) {
        statements << QStringLiteral("%1.%2=%3").arg(object, QString::fromLatin1(prop)).arg(value);
    };
    switch (m_drag.mode) {
    case Drag::Move:
        if (o->kind == u"line") {
            set(m_drag.object, "x1", m_drag.x1 + du);
            set(m_drag.object, "x2", m_drag.x2 + du);
            set(m_drag.object, "y1", m_drag.y1 + dv);
            set(m_drag.object, "y2", m_drag.y2 + dv);
        } else {
            set(m_drag.object, "x", m_drag.x + du);
            set(m_drag.object, "y", m_drag.y + dv);
        }
        break;
    case Drag::Size:
        set(m_drag.object, "width", std::max(0, m_drag.w + du));
        set(m_drag.object, "height", std::max(0, m_drag.h + dv));
        break;
    case Drag::GridColumn: {
        const int w = std::max(0, m_drag.w + du);
        set(m_drag.object, "width", w);
        for (const DwObject &other : l.objects)
            if (&other != o && other.props.number(u"x") == m_drag.x && other.kind != u"line")
                set(other.name(), "width", w);
        for (const auto &s : m_drag.shifted)
            set(s.first, "x", s.second + (w - m_drag.w));
        break;
    }
    case Drag::None:
        return;
    }
    m_store->modify(statements.join(u' '));
    m_painter.sync();
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

Qt::CursorShape DwControl::cursorAt(QPoint pos)
{
    if (m_preview)
        return Qt::ArrowCursor;
    if (isGridLike(dwStyle(m_store->layout())) && pos.y() < headerPixels()) {
        const int dx = -horizontalScrollBar()->value();
        for (const DwObject &o : m_store->layout().objects) {
            BandKind kind;
            int level;
            DwPainter::objectBand(o, kind, level);
            if (kind != BandKind::Header)
                continue;
            const QRect r = m_painter.objectRect(o, 0).translated(dx, 0);
            if (r.width() > 0 && std::abs(pos.x() - (r.right() + 1)) <= 3)
                return Qt::SplitHCursor;
        }
    }
    const Hit h = hitAt(pos);
    if (!h.object)
        return Qt::ArrowCursor;
    const QRect r = m_painter.objectRect(*h.object, h.row).translated(h.bandOrigin);
    if (h.object->props.flag(u"resizeable") && !isKind(h.object, u"line")
        && (std::abs(pos.x() - r.right()) <= 3 || std::abs(pos.y() - r.bottom()) <= 3))
        return Qt::SizeFDiagCursor;
    if (h.object->props.flag(u"moveable"))
        return Qt::SizeAllCursor;
    return Qt::ArrowCursor;
}

void DwControl::mousePressEvent(QMouseEvent *event)
{
    m_pointer = event->position().toPoint();
    Hit hit = hitAt(m_pointer);
    m_clickedRow = hit.row;
    m_clickedColumn = isKind(hit.object, u"column") ? column(hit.object->name()) : 0;
    if (event->button() == Qt::RightButton) {
        trigger(QStringLiteral("rbuttondown"), pointerArgs(hit, m_pointer));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    trigger(QStringLiteral("mousedown"), mouseArgs(event));
    // The press's script may have changed the layout: look at what is under the pointer now.
    hit = hitAt(m_pointer);
    m_pressedButton.clear();
    if (isKind(hit.object, u"button") && !m_preview) {
        // A button acts when it is released over itself, as push buttons do.
        m_pressedButton = hit.object->name();
        m_pressedButtonRow = hit.row;
        trigger(QStringLiteral("clicked"), pointerArgs(hit, m_pointer));
        return;
    }
    const bool dragging = !m_preview && (startGridResize(m_pointer) || startDesignDrag(hit, m_pointer));
    const int answer = trigger(QStringLiteral("clicked"), pointerArgs(hit, m_pointer)).toInt();
    if (answer == 1)
        return;
    // A dragged object keeps the keyboard on the control too, for the designer's arrow keys.
    if (!hasFocus() && !(QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget())))
        setFocus(Qt::MouseFocusReason);
    if (dragging)
        return;
    if (hit.row > 0 && hit.band == BandKind::Detail) {
        if (changeRow(hit.row) != 1)
            return;
        if (m_clickedColumn > 0 && editable(m_clickedColumn, hit.row))
            changeColumn(m_clickedColumn);
        if (m_edit)
            m_edit->focusEditor();
        // The box opens under the pointer only now: a click on it is the operator's tick already.
        if (m_edit && m_edit->style() == EditStyle::CheckBox && m_clickedColumn == m_column)
            if (auto *box = qobject_cast<QCheckBox *>(m_edit->widget())) {
                QStyleOptionButton option;
                option.initFrom(box);
                option.text = box->text();
                const QRect hot = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
                if (box->isVisible() && hot.contains(box->mapFrom(viewport(), m_pointer)))
                    box->click();
            }
    }
}

void DwControl::mouseMoveEvent(QMouseEvent *event)
{
    m_pointer = event->position().toPoint();
    if (m_drag.mode != Drag::None && (event->buttons() & Qt::LeftButton))
        continueDrag(m_pointer);
    else
        viewport()->setCursor(cursorAt(m_pointer));
    trigger(QStringLiteral("mousemove"), mouseArgs(event));
}

void DwControl::mouseReleaseEvent(QMouseEvent *event)
{
    m_pointer = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return;
    if (m_drag.mode != Drag::None) {
        m_drag = Drag{};
        layoutChanged();
    }
    trigger(QStringLiteral("mouseup"), mouseArgs(event));
    if (!m_pressedButton.isEmpty()) {
        const QString name = std::exchange(m_pressedButton, QString());
        const Hit hit = hitAt(m_pointer);
        if (isKind(hit.object, u"button") && hit.object->name() == name && hit.row == m_pressedButtonRow)
            pressButton(name, hit.row);
    }
}

void DwControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_editorDoubleClick)
        return;
    m_pointer = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return;
    const Hit hit = hitAt(m_pointer);
    m_clickedRow = hit.row;
    m_clickedColumn = isKind(hit.object, u"column") ? column(hit.object->name()) : 0;
    trigger(QStringLiteral("doubleclicked"), pointerArgs(hit, m_pointer));
}

} // namespace vq::ui
