#include "finlib/meters/w_cw_zbdy.h"

#include "finlib/meters/m_cw_ybnew.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/TreeView.h"

#include <QCursor>
#include <QHash>

namespace vq {

namespace {

long long countOf(const QString &sql, const QVariantList &params)
{
    return Decimal::fromVariant(sqlca().selectValue(sql, params)).value_or(Decimal(0)).toLongLong();
}

} // namespace

void w_cw_zbdy::rebuildTree()
{
    const QString project = is_xmbm;
    const QString name = sqlca().selectValue(QStringLiteral("select fds_xmmc from tb_zl_xmb where trim(fds_xmbm) = trim(?)"), {project}).toString();
    const long long meters = countOf(QStringLiteral("select count(*) from tb_cw_zbdyb where trim(fds_xmbm) = trim(?)"), {project});
    tv_1->setRedraw(false);
    if (const long old = tv_1->findItem(ui::TreeNavigation::RootTreeItem))
        tv_1->deleteItem(old);
    ui::TreeViewItem rootItem;
    rootItem.label = name.trimmed();
    rootItem.pictureIndex = 1;
    rootItem.selectedPictureIndex = 6;
    rootItem.children = meters > 0;
    const long root = tv_1->insertItemLast(0, rootItem);
    const long long deepest =
        countOf(QStringLiteral("select max(fdn_js) from tb_cw_zbdyb where trim(fds_xmbm) = trim(?)"), {project});

    // Level by level, so that every parent stands before its children; a meter whose parent is not
    // in the grid (another type, another project, no longer stored) hangs under the root.
    dw::DataStore *ds = dw_1->dataStore();
    const int rows = ds->rowCount();
    QHash<QString, long> placed;
    for (int r = 1; r <= rows; ++r)
        ds->setItem(r, QStringLiteral("jb"), 0);
    for (long long level = 1; level <= deepest; ++level) {
        bool any = false;
        for (int r = 1; r <= rows; ++r) {
            if (ds->getItemNumber(r, QStringLiteral("fdn_js")) != Decimal(level) || ds->isItemNull(r, QStringLiteral("fdn_js")))
                continue;
            any = true;
            const QString code = ds->getItemString(r, QStringLiteral("fds_zbbm")).trimmed();
            const QString parentCode = ds->getItemString(r, QStringLiteral("fds_sjbm")).trimmed();
            const long parent = parentCode.isEmpty() ? root : placed.value(parentCode, root);
            ui::TreeViewItem meter;
            meter.label = QStringLiteral("[%1级表]").arg(level) + ds->getItemString(r, QStringLiteral("fds_zbmc")).trimmed();
            meter.pictureIndex = int(level) + 1;
            meter.selectedPictureIndex = 6;
            meter.data = code;
            meter.children = countOf(QStringLiteral("select count(*) from tb_cw_zbdyb where trim(fds_sjbm) = trim(?)"), {code}) > 0;
            const long handle = tv_1->insertItemLast(parent, meter);
            ds->setItem(r, QStringLiteral("jb"), qlonglong(handle));
            placed.insert(code, handle);
        }
        if (!any)
            break;
    }
    ds->resetUpdate();
    tv_1->expandAll(root);
    tv_1->setRedraw(true);
}

int w_cw_zbdy::leaveItem()
{
    dw_1->acceptText();
    dw::DataStore *ds = dw_1->dataStore();
    if (ds->modifiedCount() == 0) {
        ds->resetUpdate();
        return 0;
    }
    switch (ui::messageBox(gs_ts, QStringLiteral("数据已更改，是否保存?"), ui::Icon::Question, ui::Buttons::YesNoCancel)) {
    case 1: {
        message().DoubleParm = 0;
        // The tree's items stay as they are until the selection has moved.
        m_changingItem = true;
        dw_1->trigger(QStringLiteral("ue_action_save"));
        m_changingItem = false;
        if (message().DoubleParm == 3)
            return 1;
        ds->resetUpdate();
        tv_1->post(QStringLiteral("ue_rebuildpending"));
        return 0;
    }
    case 2: {
        const int row = dw_1->getRow();
        if (row > 0) {
            const dw::ItemStatus st = ds->getItemStatus(row, 0);
            if (st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified)
                dw_1->deleteRow(row);
            else
                dw_1->reselectRow(row);
        }
        ds->resetUpdate();
        return 0;
    }
    default:
        return 1;
    }
}

void w_cw_zbdy::rebuildPending()
{
    if (!m_rebuildPending)
        return;
    m_rebuildPending = false;
    ui::TreeViewItem current;
    const long handle = tv_1->findItem(ui::TreeNavigation::CurrentTreeItem);
    const QString code = handle > 0 && tv_1->getItem(handle, current) == 1 ? current.data.toString() : QString();
    rebuildTree();
    selectMeter(code);
}

void w_cw_zbdy::selectMeter(const QString &code)
{
    dw::DataStore *ds = dw_1->dataStore();
    for (int row = 1; row <= ds->rowCount() && !code.isEmpty(); ++row)
        if (ds->getItemString(row, QStringLiteral("fds_zbbm")).trimmed() == code) {
            tv_1->selectItem(long(ds->getItemNumber(row, QStringLiteral("jb")).toLongLong()));
            return;
        }
}

void w_cw_zbdy::arriveAt(long handle)
{
    ui::TreeViewItem item;
    if (handle == 0 || tv_1->getItem(handle, item) != 1)
        return;
    const QString code = item.data.toString();
    dw::DataStore *ds = dw_1->dataStore();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (code.isEmpty() || ds->getItemString(r, QStringLiteral("fds_zbbm")).trimmed() != code)
            continue;
        dw_1->scrollToRow(r);
        dw_1->setRow(r);
        dw_4->scrollToRow(r);
        dw_4->setRow(r);
        return;
    }
}

void w_cw_zbdy::treeMenu(long handle)
{
    ui::TreeViewItem item;
    if (handle <= 0 || tv_1->getItem(handle, item) != 1 || item.level < 2)
        return;
    tv_1->selectItem(handle);
    // A selection refused for unsaved changes keeps the old meter: nothing is added then.
    if (tv_1->findItem(ui::TreeNavigation::CurrentTreeItem) != handle)
        return;
    if (m_rebuildPending) {
        // Changes saved on the way: the tree is rebuilt first, and the operator chooses again.
        rebuildPending();
        return;
    }
    m_cw_ybnew menu;
    const QString before = message().StringParm;
    message().StringParm.clear();
    menu.popup(QCursor::pos(), menu.m_a);
    const QString choice = message().StringParm;
    message().StringParm = before;
    if (choice == QLatin1String("2"))
        addMeter();
    else if (choice == QLatin1String("1"))
        addMeterUnder(tv_1->findItem(ui::TreeNavigation::ParentTreeItem, handle));
}

} // namespace vq
