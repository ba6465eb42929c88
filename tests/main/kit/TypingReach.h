#pragma once
// Typing into a window's forms as the operator does: the columns that take free text or a number,
// the cell made current with the keyboard, the pages shown on the way to a control, a tree on a
// record.

#include "support/UiHarness.h"

#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwEdit.h"
#include "runtime/ui/DwEditStyle.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>

namespace vq::test {

// The table a form's save writes; empty when it writes none.
inline QString updateTable(ui::DwControl *dw)
{
    return dw->describe(QStringLiteral("datawindow.table.updatetable")).trimmed();
}

inline bool set(const QString &v)
{
    return !v.isEmpty() && v != QLatin1String("?") && v != QLatin1String("!");
}

inline QString prop(ui::DwControl *dw, const QString &column, const char *key)
{
    return dw->describe(column + QLatin1Char('.') + QString::fromLatin1(key)).trimmed();
}

// A column the operator types free text into: a plain edit, in the tab order, not protected.
// `masked`: an edit mask allowed too (a number typed into its mask).
inline bool plainEdit(ui::DwControl *dw, const QString &column, bool masked = false)
{
    const QString tab = prop(dw, column, "tabsequence");
    if (!set(tab) || tab == QLatin1String("0") || prop(dw, column, "protect") == QLatin1String("1"))
        return false;
    for (const char *k : {"dddw.name", "ddlb.limit", "checkbox.on", "editmask.mask", "radiobuttons.columns"})
        if (set(prop(dw, column, k)) && !(masked && qstrcmp(k, "editmask.mask") == 0))
            return false;
    return true;
}

inline QStringList textColumns(ui::DwControl *dw)
{
    QStringList out;
    dw::DataStore *s = dw->dataStore();
    for (int c = 1; s && c <= s->columnCount(); ++c) {
        const dw::ColumnType t = s->columnType(c);
        if (t.type == dw::ColType::Char && t.size >= 4 && plainEdit(dw, s->columnName(c)))
            out << s->columnName(c);
    }
    return out;
}

// Where a control has no free-text column: the number columns the operator types into (a price, a
// counted quantity).
inline QStringList numberColumns(ui::DwControl *dw)
{
    QStringList out;
    dw::DataStore *s = dw->dataStore();
    for (int c = 1; s && c <= s->columnCount(); ++c)
        if (s->columnType(c).isNumeric() && plainEdit(dw, s->columnName(c), true))
            out << s->columnName(c);
    return out;
}

// A column the operator changes by a tick or a choice: a check box, or a drop-down holding another
// entry to choose, in the tab order and not protected.
inline bool choiceColumn(ui::DwControl *dw, const QString &column)
{
    const QString tab = prop(dw, column, "tabsequence");
    if (!set(tab) || tab == QLatin1String("0") || prop(dw, column, "protect") == QLatin1String("1"))
        return false;
    const dw::DwObject *o = dw->dataStore()->layout().findObject(column);
    if (!o)
        return false;
    const ui::EditStyle style = ui::editStyle(*o);
    return style == ui::EditStyle::CheckBox || style == ui::EditStyle::Ddlb || style == ui::EditStyle::Dddw;
}

inline QStringList choiceColumns(ui::DwControl *dw)
{
    QStringList out;
    dw::DataStore *s = dw->dataStore();
    for (int c = 1; s && c <= s->columnCount(); ++c)
        if (choiceColumn(dw, s->columnName(c)))
            out << s->columnName(c);
    return out;
}

// A whole number the column's edit mask holds: at most as many integer places as the mask gives
// ("#0.000" two, "##0" three), so the cell does not put its old value back; 700 and on where nothing
// limits it.
inline QString numberFor(ui::DwControl *dw, const QString &column, int serial)
{
    const QString mask = prop(dw, column, "editmask.mask");
    const int places = ui::maskWholePlaces(mask);
    qlonglong value = 700 + serial;
    if (set(mask) && places > 0 && places < 18) {
        qlonglong low = 1;
        for (int i = 1; i < places; ++i)
            low *= 10;
        const qlonglong high = places == 1 ? 9 : low * 10 - 1;
        if (value > high)
            value = low + serial % (high - low + 1);
    }
    return QString::number(value);
}

// A date or number column, where a text can be refused.
inline QString refusingColumn(ui::DwControl *dw, const QString &besides, QString *refused)
{
    dw::DataStore *s = dw->dataStore();
    for (int c = 1; s && c <= s->columnCount(); ++c) {
        const dw::ColumnType t = s->columnType(c);
        const QString name = s->columnName(c);
        if (name == besides || !plainEdit(dw, name))
            continue;
        if (t.type == dw::ColType::Date || t.type == dw::ColType::DateTime) {
            *refused = QStringLiteral("2024-13-45");
            return name;
        }
        if (t.isNumeric()) {
            *refused = QStringLiteral("abc");
            return name;
        }
    }
    return QString();
}

// The cell made current with the keyboard on it; false when it cannot be.
inline bool toCell(ui::DwControl *dw, int row, const QString &column)
{
    if (!dw->isVisible() || row < 1 || row > dw->rowCount())
        return false;
    QApplication::setActiveWindow(dw->window());
    dw->setFocus(Qt::OtherFocusReason);
    dw->scrollToRow(row);
    if (dw->getRow() != row)
        dw->setRow(row);
    dw->setColumn(column);
    processEvents();
    if (dw->getRow() != row || dw->getColumnName().compare(column, Qt::CaseInsensitive) != 0)
        return false;
    return true;
}

// The cell made current and `text` typed over what it holds, left in the field; false when the cell
// takes no typing.
inline bool typeOver(ui::DwControl *dw, int row, const QString &column, const QString &text)
{
    if (!toCell(dw, row, column))
        return false;
    auto *line = qobject_cast<QLineEdit *>(dw->editor());
    if (!line || !line->isVisible() || line->isReadOnly() || !line->isEnabled())
        return false;
    line->setFocus(Qt::OtherFocusReason);
    line->selectAll();
    typeKeys(text);
    if (line->text() == text)
        return true;
    // A number's mask shows it in its own format.
    const std::optional<Decimal> typed = Decimal::parse(text);
    const std::optional<Decimal> shown = Decimal::parse(QString(line->text()).remove(QLatin1Char(',')).trimmed());
    return typed && set(prop(dw, column, "editmask.mask")) && shown == typed;
}

// The cell made current and its box ticked (or unticked), or another entry of its drop-down chosen,
// as a click does; the value it now holds, empty when the cell takes no such change.
inline QString chooseOther(ui::DwControl *dw, int row, const QString &column)
{
    if (!toCell(dw, row, column))
        return QString();
    const QString before = dw->getItemString(row, column);
    QWidget *editor = dw->editor();
    if (!editor || !editor->isVisible() || !editor->isEnabled())
        return QString();
    if (auto *box = qobject_cast<QCheckBox *>(editor)) {
        box->click();
    } else if (auto *list = qobject_cast<QComboBox *>(editor)) {
        int other = -1;
        for (int i = 0; i < list->count() && other < 0; ++i)
            if (i != list->currentIndex() && list->itemData(i).toString() != before)
                other = i;
        if (other < 0)
            return QString();
        list->setCurrentIndex(other);
        Q_EMIT list->activated(other);
    } else {
        return QString();
    }
    processEvents();
    if (dw->getRow() != row || dw->rowCount() < row)
        return QString();
    const QString now = dw->getItemString(row, column);
    return now != before ? now : QString();
}

// What the cell shows: the editor's text while it is open there, else the value.
inline QString shownIn(ui::DwControl *dw, int row, const QString &column)
{
    if (!dw || row < 1 || row > dw->rowCount())
        return QString();
    auto *line = qobject_cast<QLineEdit *>(dw->editor());
    if (line && dw->getRow() == row && dw->getColumnName().compare(column, Qt::CaseInsensitive) == 0)
        return line->text();
    return dw->getItemString(row, column);
}

// Shows the pages of tabs that hold `c`, outermost first.
inline void showPagesOf(QWidget *c)
{
    QList<std::pair<ui::Tab *, int>> pages;
    for (QWidget *p = c; p; p = p->parentWidget()) {
        QWidget *stack = p->parentWidget();
        auto *tab = stack ? dynamic_cast<ui::Tab *>(stack->parentWidget()) : nullptr;
        if (tab && qobject_cast<QStackedWidget *>(stack) && tab->indexOf(p) >= 0)
            pages.prepend({tab, int(tab->indexOf(p)) + 1});
    }
    for (const auto &[tab, page] : pages)
        if (tab->selectedTab() != page) {
            tab->selectTab(page);
            processEvents();
        }
}

// Every page on the way to `c` can be chosen: a disabled page is out of the operator's reach.
inline bool onEnabledPages(QWidget *c)
{
    for (QWidget *p = c; p; p = p->parentWidget()) {
        QWidget *stack = p->parentWidget();
        auto *tab = stack ? dynamic_cast<ui::Tab *>(stack->parentWidget()) : nullptr;
        if (tab && qobject_cast<QStackedWidget *>(stack) && tab->indexOf(p) >= 0 && !tab->isTabEnabled(tab->indexOf(p)))
            return false;
    }
    return true;
}

// The tab holding `c` nearest to it, and another page there to go to; null when none.
inline ui::Tab *otherPage(QWidget *c, int *page)
{
    for (QWidget *p = c; p; p = p->parentWidget()) {
        QWidget *stack = p->parentWidget();
        auto *tab = stack ? dynamic_cast<ui::Tab *>(stack->parentWidget()) : nullptr;
        if (tab && qobject_cast<QStackedWidget *>(stack) && tab->indexOf(p) >= 0) {
            for (int i = 1; i <= tab->pageCount(); ++i)
                if (i != tab->indexOf(p) + 1 && tab->isTabEnabled(i - 1) && tab->isTabVisible(i - 1)) {
                    *page = i;
                    return tab;
                }
            return nullptr;
        }
    }
    return nullptr;
}

// Every tree of the window on a record: where its current item is none or has items below it, the
// first item at the foot of its first branch is chosen (a room, a category), as the operator clicks it.
inline void chooseFirstLeaf(ui::Window *w)
{
    for (ui::TreeView *tv : w->findChildren<ui::TreeView *>()) {
        if (ui::windowOf(tv) != w || !tv->isVisible())
            continue;
        const long current = tv->findItem(ui::TreeNavigation::CurrentTreeItem);
        long h = current > 0 ? current : tv->findItem(ui::TreeNavigation::RootTreeItem);
        for (int depth = 0; h > 0 && depth < 10; ++depth) {
            tv->expandItem(h);
            processEvents();
            const long child = tv->findItem(ui::TreeNavigation::ChildTreeItem, h);
            if (child <= 0)
                break;
            h = child;
        }
        if (h > 0 && h != current) {
            tv->selectItem(h);
            processEvents();
        }
    }
}

} // namespace vq::test
