// The lines' popup of a stock document: the edit button and the right mouse button over the lines
// show it, made afresh each time and trimmed to what the lines allow; the chosen command acts on
// the lines themselves.
#include "stocklib/documents/w_rck_root.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Window.h"
#include "stocklib/common/uo_cmd_edit.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

std::unique_ptr<ui::Menu> w_rck_root::lineMenu() const
{
    std::unique_ptr<ui::Menu> menu(ui::createMenu(QStringLiteral("m_keymenu")));
    ui::MenuItem *m_a1 = menu ? menu->item(QStringLiteral("m_a1")) : nullptr;
    if (!m_a1)
        return nullptr;
    auto item = [m_a1](const char *name) { return m_a1->find(QString::fromLatin1(name)); };
    auto noPart = [this](int row) { return row < 1 || dw_2->getItemString(row, QStringLiteral("fds_wlbm")).trimmed().isEmpty(); };
    const int lines = dw_2->rowCount();
    // A new line follows only a line with a part.
    if (lines > 0 && noPart(lines))
        item("m_add")->setEnabled(false);
    for (const char *hidden : {"m_-1", "m_-2", "m_edit", "m_retrieve", "m_print"})
        item(hidden)->setVisible(false);
    if (ii_rcbz == 0) {
        item("m_export")->setVisible(false);
    } else {
        item("m_export")->setText(QStringLiteral("进价查询"));
        if (noPart(dw_2->getRow()))
            item("m_export")->setEnabled(false);
    }
    if (dw_2->getRow() <= 1 && noPart(1))
        item("m_del")->setEnabled(false);
    return menu;
}

void w_rck_root::editClicked()
{
    const int row = dw_1->getRow();
    if (row < 1 || dw_1->getItemString(row, QStringLiteral("fds_czybm")).trimmed().isEmpty())
        return;
    if (dw_1->dataStore()->getItemNumber(row, QStringLiteral("fdb_fhbz")) == Decimal(1)) {
        ui::messageBox(gs_ts, QStringLiteral("该单已经复核不能修改！"));
        return;
    }
    message().StringParm = QString();
    pb_9->trigger(QStringLiteral("ue_setmenu"));
    const QString word = message().StringParm;
    if (word == QLatin1String("add")) {
        appendLine();
    } else if (word == QLatin1String("del")) {
        if (ui::messageBox(gs_ts, QStringLiteral("你确实要删除该行吗？"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
            return;
        dw_2->deleteRow(dw_2->getRow());
        if (dw_2->rowCount() == 0)
            appendLine();
        ib_need_save = true;
        ue_sethj();
    } else if (word == QLatin1String("find")) {
        dw_2->setFocus();
        dw_2->setColumn(QStringLiteral("fds_cz"));
        dw_2->trigger(QStringLiteral("ue_enter"));
    } else if (word == QLatin1String("export")) {
        const QString warehouse = dw_1->getItemString(row, QStringLiteral("fds_ckbm")).trimmed();
        if (warehouse.isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("请先选择出库仓库！"));
            return;
        }
        gstru_cs parm;
        parm.s[1] = warehouse;
        parm.s[2] = dw_2->getRow() > 0 ? dw_2->getItemString(dw_2->getRow(), QStringLiteral("fds_wlbm")) : QString();
        ui::openWindow(QStringLiteral("w_rck_jjcx"), QVariant::fromValue(parm), this);
    }
}

} // namespace vq
