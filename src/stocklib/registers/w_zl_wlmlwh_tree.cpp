// The catalogue's category tree: the parts list follows its selection, and categories are added,
// changed and deleted from its popup.
#include "stocklib/registers/w_zl_wlmlwh.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "stocklib/common/f_childretrieve.h"
#include "stocklib/common/uo_cmd_edit.h"
#include "stocklib/registers/uo_wlfj.h"
#include "stocklib/registers/w_zl_pzflwh.h"
#include "syslib/settings/gstru_cs.h"

#include <QCursor>

namespace vq {

void w_zl_wlmlwh::treeEvents()
{
    tv_1->declare(QStringLiteral("ue_retrieve"));
    tv_1->on(QStringLiteral("ue_retrieve"), [this] { retrieveParts(); });
    tv_1->on(QStringLiteral("ue_action_new"), [this] { categoryEntry(true); });
    tv_1->on(QStringLiteral("ue_action_openedit"), [this] { categoryEntry(false); });
    tv_1->on(QStringLiteral("ue_action_del"), [this] { deleteCategory(); });
    tv_1->on(QStringLiteral("selectionchanged"), [this] { tv_1->post(QStringLiteral("ue_retrieve")); });
    tv_1->on(QStringLiteral("rightclicked"), [this](const QVariantList &a) {
        tv_1->selectItem(long(a.value(0).toLongLong()));
        pb_10->click();
    });
    pb_10->replace(QStringLiteral("clicked"), [this] { categoryCommand(); });
}

void w_zl_wlmlwh::retrieveParts()
{
    if (tv_1->is_fds_fjbm == QLatin1String("000")) {
        f_setwhere(dw_1, QStringLiteral("fdb_scbs = 0 "));
        return;
    }
    f_setwhere(dw_1,
               QStringLiteral("fdb_scbs = 0 and fds_flbm in (select fds_flbm from tb_zl_pzflb where ")
                   + uo_wlfj::subtreeCondition(QStringLiteral("fds_fjbm")) + QStringLiteral(")"),
               uo_wlfj::subtreeValues(tv_1->is_fds_fjbm));
    if (ii_tab == 2)
        tab_1->trigger(QStringLiteral("selectionchanged"), {ii_tab, ii_tab});
}

std::unique_ptr<ui::Menu> w_zl_wlmlwh::categoryMenu() const
{
    std::unique_ptr<ui::Menu> menu(ui::createMenu(QStringLiteral("m_keymenu")));
    ui::MenuItem *m_a1 = menu ? menu->item(QStringLiteral("m_a1")) : nullptr;
    if (!m_a1)
        return nullptr;
    for (const char *hidden : {"m_find", "m_export", "m_print", "m_-2"})
        if (ui::MenuItem *i = m_a1->find(QString::fromLatin1(hidden)))
            i->setVisible(false);
    const bool category = tv_1->is_fds_fjbm != QLatin1String("000");
    const struct { const char *item; const char *sheetItem; bool needsCategory; } rules[] = {
        {"m_add", "m_operation_add", false},
        {"m_edit", "m_operation_modify", true},
        {"m_del", "m_operation_del", true},
    };
    for (const auto &r : rules)
        if (ui::MenuItem *i = m_a1->find(QString::fromLatin1(r.item)))
            i->setEnabled(menuAllows(r.sheetItem) && (category || !r.needsCategory));
    return menu;
}

void w_zl_wlmlwh::categoryCommand()
{
    message().StringParm.clear();
    if (std::unique_ptr<ui::Menu> menu = categoryMenu())
        menu->popup(QCursor::pos(), menu->item(QStringLiteral("m_a1")));
    const QString word = message().StringParm;
    if (word == QLatin1String("add"))
        tv_1->trigger(QStringLiteral("ue_action_new"));
    else if (word == QLatin1String("edit"))
        tv_1->trigger(QStringLiteral("ue_action_openedit"));
    else if (word == QLatin1String("del"))
        tv_1->trigger(QStringLiteral("ue_action_del"));
    else if (word == QLatin1String("retrieve"))
        tv_1->build();
}

void w_zl_wlmlwh::categoryEntry(bool adding)
{
    gstru_cs parm;
    parm.s[1] = adding ? QString() : tv_1->is_fds_flbm;
    if (adding)
        parm.s[2] = tv_1->is_fds_fjbm;
    parm.dw[1] = dw_1;
    const QString saved = openEntry(parm, QStringLiteral("w_zl_pzfllr"));
    const QStringList row = saved.isEmpty() ? QStringList() : w_zl_pzflwh::levelAndName(saved);
    if (row.isEmpty())
        return;
    if (!adding) {
        tv_1->ue_editrow(row[0], row[1]);
        return;
    }
    tv_1->ue_addrow(row[0], row[1]);
    // The new category is offered at once.
    f_childretrieve(QStringLiteral("fds_flbm"), dw_1);
    f_childretrieve(QStringLiteral("fds_flbm"), dw_2);
}

void w_zl_wlmlwh::deleteCategory()
{
    const QString gone = tv_1->is_fds_fjbm;
    if (gone == QLatin1String("000"))
        return;
    // In use: told at once, nothing asked.
    const std::optional<long long> parts = w_zl_pzflwh::liveParts(gone);
    if (!parts) {
        ui::messageBox(gs_ts, QStringLiteral("删除失败！"));
        return;
    }
    if (*parts > 0) {
        ui::messageBox(gs_ts, QStringLiteral("该数据物料目录已经使用，不能删除！"));
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("你确实要删除吗?是/否?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    // Counted again inside the delete's transaction: a part saved meanwhile refuses it.
    if (!deleteUnit([&](QString &refusal) { return w_zl_pzflwh::deleteSubtree(gone, refusal); }, false))
        return;
    dw_1->setRedraw(false);
    tv_1->ue_delrow();
    dw_1->setRedraw(true);
}

} // namespace vq
