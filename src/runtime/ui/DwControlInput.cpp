// DwControl: the current row and column, the tab order, the selection, and the operator's keys,
// focus and mouse.

#include "DwControl.h"

#include "CommandGate.h"
#include "DwControlPrivate.h"
#include "DwEdit.h"
#include "Window.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <utility>

namespace vq::ui {

using dw::DwObject;
using namespace dwcontrol;

namespace {

QString dwoName(const DwObject *o)
{
    return o ? o->name() : QStringLiteral("datawindow");
}

} // namespace

// ---- rows, columns and the tab order ---------------------------------------------------------

int DwControl::column(const QString &name) const
{
    const int c = m_store->layout().columnIndex(name);
    return c;
}

const DwObject *DwControl::columnObject(int column) const
{
    return const_cast<DwPainter &>(m_painter).columnObject(column);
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
    // Nothing is editable in a read-only control: its columns are not gone through for each row.
    if (readOnly())
        return {};
    const quint64 revision = m_store->layoutRevision();
    if (m_tabOrder.store != m_store || m_tabOrder.revision != revision) {
        // A column whose object has no tab sequence is never editable; the rest are asked row by row.
        std::vector<std::pair<int, int>> stops;
        DwPainter &p = const_cast<DwPainter &>(m_painter);
        for (const DwObject &o : m_store->layout().objects) {
            if (o.kind != u"column")
                continue;
            const int c = p.namedColumn(o);
            if (c <= 0)
                continue;
            const DwObject *first = columnObject(c);
            if (first && first->props.number(u"tabsequence", 0) > 0)
                stops.push_back({o.props.number(u"tabsequence"), c});
        }
        std::stable_sort(stops.begin(), stops.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        m_tabOrder.columns.clear();
        for (const auto &s : stops)
            m_tabOrder.columns.push_back(s.second);
        m_tabOrder.store = m_store;
        m_tabOrder.revision = revision;
    }
    std::vector<int> out;
    for (const int c : m_tabOrder.columns)
        if (editable(c, row))
            out.push_back(c);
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
    CommandScope command(windowOf(this), GatedCommand::RowChange);
    try {
        if (!command.accept() || trigger(QStringLiteral("rowfocuschanging"), {current, row}).toInt() == 1)
            return 0;
        dropEditor();
        m_store->setRow(row);
        scrollToRow(row);
        trigger(QStringLiteral("rowfocuschanged"), {row});
    } catch (const CommandStopped &) {
        // Another form read again for the new row held typing and the operator kept it.
        m_store->setRow(current);
        scrollToRow(current);
        openEditor();
        viewport()->update();
        return 0;
    }
    Q_EMIT rowChanged(row);
    if (m_column == 0) {
        const std::vector<int> stops = tabStops(row);
        if (!stops.empty())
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

void DwControl::setGreyLockedFields(bool on)
{
    m_greyLocked = on;
    viewport()->update();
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

// ---- keys and focus -------------------------------------------------------------------------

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
    // Escape over a refused text takes the field back to its value before any script hears the key
    // (a close there would only stop at the refusal); anywhere else Escape is the window's.
    if (key == Qt::Key_Escape && m_edit && m_edit->refused && m_edit->changed()) {
        m_edit->revert();
        m_edit->refused = false;
        // What the typing flagged is no work any more (uo_dw's change flag).
        if (hasScript(QStringLiteral("typingtakenback")))
            trigger(QStringLiteral("typingtakenback"));
        return true;
    }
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
                    runCommand(windowOf(this), GatedCommand::Button,
                               [&] { trigger(QStringLiteral("doubleclicked"), pointerArgs(hit, m_pointer)); });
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

// ---- the mouse -------------------------------------------------------------------------------

QVariantList DwControl::mouseArgs(QMouseEvent *event) const
{
    return {int(event->buttons()) | int(event->modifiers()), pointerX(), pointerY()};
}

QVariantList DwControl::pointerArgs(const Hit &hit, QPoint) const
{
    return {pointerX(), pointerY(), hit.row, dwoName(hit.object)};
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
    // A script that made the clicked row current itself (and answered 1) still has the clicked
    // cell made current: what is typed next goes where the operator clicked. A row change it was
    // refused leaves row and column as they were.
    if (answer == 1
        && !(hit.row > 0 && hit.band == BandKind::Detail && m_store->getRow() == hit.row && m_clickedColumn > 0
             && editable(m_clickedColumn, hit.row)))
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
    // A double-click that loads another record is a command: typing it would drop asks first.
    runCommand(windowOf(this), GatedCommand::Button, [&] { trigger(QStringLiteral("doubleclicked"), pointerArgs(hit, m_pointer)); });
}

} // namespace vq::ui
