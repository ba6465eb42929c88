#include "stocklib/registers/wroot_singledw.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "fun/transactions/begin_trans.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/ties.h"
#include "main/kit/sheet_menu.h"
#include "rentlib/common/f_dwprint.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/str_result_column.h"
#include "stocklib/common/f_export.h"
#include "stocklib/common/uo_cmd_edit.h"
#include "stocklib/registers/wroot_detail.h"
#include "syslib/settings/gstru_cs.h"
#include "syslib/settings/uo_cmd_help.h"

#include <QCursor>

#include <memory>

namespace vq {

wroot_singledw::wroot_singledw(const QString &className, const QString &title, const QString &dataObject,
                               const QString &win, const QString &primary)
    : ui::wroot_sheet(className), is_win(win), is_primary(primary)
{
    setTitle(title);
    setTag(title);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(dataObject);
    dw_1->setTransObject(&sqlca());
    pb_1 = new uo_cmd_edit(this, QStringLiteral("pb_1"));
    pb_2 = new uo_cmd_help(this, QStringLiteral("pb_2"));
    pb_2->hide();
    pb_2->setEnabled(false);
    pb_3 = new uo_cmd_pic(this, QStringLiteral("pb_3"), QStringLiteral("退出(&E)"), QStringLiteral(".\\bmp\\cmd\\exit.gif"));

    declare(QStringLiteral("ue_action_export"));
    on(QStringLiteral("open"), [this] {
        applyRights();
        dw_1->setRedraw(false);
        wf_setwhere();
        dw_1->setRedraw(true);
    });
    on(QStringLiteral("ue_postopen"), [this] { loadDictionaries(dw_1); });
    on(QStringLiteral("ue_action_new"), [this] { openDetail(QString()); });
    replace(QStringLiteral("ue_action_openedit"), [this] { openDetail(is_bm); });
    on(QStringLiteral("ue_action_del"), [this] { deleteRow(); });
    on(QStringLiteral("ue_action_refresh"), [this] { wf_setwhere(); });
    on(QStringLiteral("ue_action_query"), [this] {
        ui::str_result_column parm;
        parm.adw_result = dw_1;
        parm.adw_column = dw_1;
        ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    });
    on(QStringLiteral("ue_action_print"), [this] { printList(); });
    on(QStringLiteral("ue_action_export"), [this] { f_export(dw_1); });

    dw_1->on(QStringLiteral("retrieveend"), [this] { currentKey(); });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        if (a.value(0).toInt() > 0)
            currentKey();
    });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row < 1)
            return 0;
        dw_1->setRow(row);
        return 1;
    });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0 && menuAllows("m_operation_modify"))
            trigger(QStringLiteral("ue_action_openedit"));
    });
    dw_1->on(QStringLiteral("rbuttondown"), [this] { pb_1->click(); });
    pb_1->on(QStringLiteral("ue_setmenu"), [this] { setMenu(); });
    pb_3->on(QStringLiteral("clicked"), [this] { close(); });
}

bool wroot_singledw::hasTarget() const
{
    return dw_1->getRow() > 0;
}

bool wroot_singledw::menuAllows(const char *item) const
{
    return sheetMenuAllows(im_work, item);
}

void wroot_singledw::currentKey()
{
    const int row = dw_1->getRow();
    is_bm = row > 0 ? dw_1->dataStore()->getItemString(row, is_primary) : QString();
}

void wroot_singledw::wf_setwhere()
{
    f_setwhere(dw_1, QStringLiteral("fdb_scbs = 0"));
}

int wroot_singledw::wf_del(QString &)
{
    return 0;
}

void wroot_singledw::openDetail(const QString &key)
{
    gstru_cs parm;
    parm.s[1] = key;
    if (key.isEmpty()) {
        parm.s[2] = QString();
        parm.s[3] = QString();
    }
    parm.dw[1] = dw_1;
    enterAndCopy(parm);
}

void wroot_singledw::enterAndCopy(const gstru_cs &parm, const std::function<void(const QString &)> &saved)
{
    const QString key = openEntry(parm);
    if (key.isEmpty())
        return;
    dw_1->setRedraw(false);
    // An entry opened without a key saved a new record under a key its save drew as one no row
    // of the table holds (deleted rows keep theirs), so no row read into the list holds it either.
    m_copyIsNew = parm.s.value(1).isEmpty();
    ue_rowcopy(key);
    m_copyIsNew = false;
    if (saved)
        saved(key);
    dw_1->setRedraw(true);
}

QString wroot_singledw::openEntry(const gstru_cs &parm, const QString &win)
{
    message().StringParm = QString();
    ui::openWindow(win.isEmpty() ? is_win : win, QVariant::fromValue(parm), this);
    return message().StringParm;
}

dw::DataStore &wroot_singledw::rowReader()
{
    const QString layout = dw_1->dataStore()->dataObject();
    if (m_rowReader && m_rowReader->dataObject() == layout)
        return *m_rowReader;
    m_rowReader = std::make_unique<dw::DataStore>(layout);
    m_rowReader->setTransObject(&sqlca());
    // It only carries the row into the list, whose drop-down lists are read already: a list that
    // holds a row is not read by the retrieve.
    for (int c = 1; c <= m_rowReader->columnCount(); ++c) {
        dw::DataStore *child = nullptr;
        if (m_rowReader->getChild(m_rowReader->columnName(c), child) == 1 && child)
            child->insertRow(0);
    }
    return *m_rowReader;
}

void wroot_singledw::ue_rowcopy(const QString &bm)
{
    dw::DataStore &one = rowReader();
    // The last copy's row goes first: a read that fails before it starts must not bring it back.
    one.reset();
    gf_setwhere(&one, is_primary + QStringLiteral(" = ?"), {bm});
    dw::DataStore *rows = dw_1->dataStore();
    int target = m_copyIsNew ? 0 : rows->findString(rows->columnNumber(is_primary), bm);
    if (target > 0)
        rows->rowsDiscard(target, target, dw::Buffer::Primary);
    else
        target = rows->rowCount() + 1;
    if (one.rowCount() > 0) {
        one.rowsCopy(1, 1, dw::Buffer::Primary, rows, target, dw::Buffer::Primary);
        rows->resetUpdate();
        dw_1->setRow(target);
        dw_1->scrollToRow(target);
    }
    is_bm = bm;
}

void wroot_singledw::deleteRow()
{
    const int row = dw_1->getRow();
    if (row < 1 || !deleteConfirmed())
        return;
    dw_1->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
    dw_1->trigger(QStringLiteral("retrieveend"));
    currentKey();
}

bool wroot_singledw::deleteConfirmed()
{
    if (ui::messageBox(gs_ts, QStringLiteral("你确实要删除吗?是/否?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return false;
    return deleteUnit([this](QString &refusal) { return wf_del(refusal); });
}

bool wroot_singledw::deleteUnit(const std::function<int(QString &)> &del, bool sayFailed)
{
    QString refusal;
    int attempts = 0;
    // A document saved with the record meanwhile keeps it: the database counts again and refuses.
    if (saveRetrying(sqlca(), [&] {
            refusal.clear();
            ++attempts;
            return del(refusal) == 0;
        })
        != 0) {
        // Run again because another workstation's write crossed it, the count found what a tie of the
        // database holds: told as the tie's refusal is told, once, with no failure box after it.
        const auto byTie = [&] {
            for (const RecordTie &t : declaredTies())
                if (t.guarded && t.deleteText == refusal)
                    return true;
            return false;
        };
        if (attempts > 1 && !refusal.isEmpty() && byTie()) {
            ui::messageBox(gs_ts, refusal, ui::Icon::Exclamation);
            return false;
        }
        if (!refusal.isEmpty())
            ui::messageBox(gs_ts, refusal);
        if (sayFailed || refusal.isEmpty())
            ui::messageBox(gs_ts, QStringLiteral("删除失败！"));
        return false;
    }
    return true;
}

QString wroot_singledw::reportText(const QString &title)
{
    const qsizetype dash = title.indexOf(QLatin1Char('-'));
    const qsizetype start = dash < 0 ? 0 : dash + 1;
    const qsizetype q = title.indexOf(QStringLiteral("维护"), start + 1);
    const QString name = q < 0 ? QString() : title.mid(start, q - start);
    return name + QStringLiteral("一览表");
}

void wroot_singledw::printList()
{
    if (dw_1->rowCount() < 1)
        return;
    const QString note = QStringLiteral("管理员：") + gs_czyxm + QStringLiteral("    打印时间：")
                         + get_datetime().toString(QStringLiteral("yyyy-MM-dd"));
    f_dwprint_named(dw_1, reportText(windowTitle()), note);
}

void wroot_singledw::applyRights()
{
    if (gs_czybm != QLatin1String("00000000") && im_work)
        f_power_set(im_work);
}

void wroot_singledw::loadDictionaries(ui::DwControl *dw)
{
    for (const DictionaryColumn &d : dictionaryColumns(dw)) {
        dw::DataStore *child = nullptr;
        dw->dataStore()->getChild(d.column, child);
        child->setTransObject(&sqlca());
        gf_setwhere(child, QStringLiteral("fds_bm = ?"), {d.type});
    }
}

std::unique_ptr<ui::Menu> wroot_singledw::editMenu() const
{
    std::unique_ptr<ui::Menu> menu(ui::createMenu(QStringLiteral("m_keymenu")));
    ui::MenuItem *m_a1 = menu ? menu->item(QStringLiteral("m_a1")) : nullptr;
    if (!m_a1)
        return nullptr;
    const bool current = hasTarget();
    const struct { const char *item; const char *sheetItem; bool needsRow; } rules[] = {
        {"m_add", "m_operation_add", false},
        {"m_edit", "m_operation_modify", true},
        {"m_del", "m_operation_del", true},
        {"m_print", "m_operation_print", false},
    };
    for (const auto &r : rules)
        if (ui::MenuItem *i = m_a1->find(QString::fromLatin1(r.item)))
            i->setEnabled(menuAllows(r.sheetItem) && (current || !r.needsRow));
    return menu;
}

void wroot_singledw::setMenu()
{
    std::unique_ptr<ui::Menu> menu = editMenu();
    if (menu)
        menu->popup(QCursor::pos(), menu->item(QStringLiteral("m_a1")));
}

} // namespace vq
