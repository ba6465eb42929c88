// The expenditures booked against the plan in view: cb_1 adds one and saves the page's list
// (ue_save), cb_2 deletes the current one.

#include "carelib/funds/w_gz_fcdzx.h"

#include "carelib/common/care_checks.h"
#include "carelib/common/care_ties.h"
#include "carelib/funds/fund_row_codes.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

void w_gz_fcdzx::expenditureHandlers()
{
    cb_1->on(QStringLiteral("clicked"), [this] { addExpenditure(); });
    cb_1->on(QStringLiteral("ue_save"), [this] { saveExpenditures(); });
    cb_2->on(QStringLiteral("clicked"), [this] { deleteExpenditure(); });
}

void w_gz_fcdzx::addExpenditure()
{
    if (!idw || idw->getRow() == 0)
        return;
    idw->acceptText();
    const int planRow = idw->getRow();
    const QString plan = idw->getItemString(planRow, QStringLiteral("fds_jhbm"));
    if (plan.trimmed().isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请先维护计划!"));
        return;
    }
    if (idw->modifiedCount() != 0) {
        ui::messageBox(gs_ts, QStringLiteral("请先保存计划!"));
        return;
    }
    const FundPage p = selectedPage();
    uo_datawindow *grid = p.grid;
    const int row = grid->insertRow(0);
    grid->scrollToRow(row);
    grid->setRow(row);
    grid->setReadOnly(false);
    grid->setFocus();
    grid->setColumn(QStringLiteral("fdd_syrq"));
    enable("m_operation_save", true);
    const QString building = idw->getItemString(planRow, QStringLiteral("fds_dlbm"));
    grid->setItem(row, QStringLiteral("fds_jhbm"), plan);
    grid->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    grid->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    grid->setItem(row, QStringLiteral("fds_lx"), p.type);
    grid->setItem(row, QStringLiteral("fds_dlbm"), building);
    if (!building.trimmed().isEmpty())
        grid->setItem(row, QStringLiteral("dldh"),
                      sqlca().selectValue(QStringLiteral("select fds_dldh from tb_zl_dlb where fds_dlbm = ?"), {building}));
}

void w_gz_fcdzx::saveExpenditures()
{
    uo_datawindow *grid = selectedPage().grid;
    dw::DataStore *ds = grid->dataStore();
    grid->acceptText();
    if (ds->modifiedCount() == 0)
        return;
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (!care::noDate(ds->getItem(r, QStringLiteral("fdd_syrq"))))
            continue;
        ui::messageBox(gs_ts, QStringLiteral("请输入使用日期!"));
        grid->setFocus();
        grid->scrollToRow(r);
        grid->setRow(r);
        grid->setColumn(QStringLiteral("fdd_syrq"));
        setSaveResult(3);
        return;
    }
    // The plans the new expenditures are booked against, each held while they are written: a plan
    // deleted meanwhile refuses the save, and a delete of it waits for the save.
    QStringList plans;
    for (int r = 1; r <= ds->rowCount(); ++r) {
        const QString plan = ds->getItemString(r, QStringLiteral("fds_jhbm"));
        if (ds->isRowNew(r) && !plans.contains(plan))
            plans << plan;
    }
    CodesUsedUp usedUp;
    bool gone = false;
    auto save = [&]() -> bool {
        if (!plans.isEmpty() && !care::held(holdParents(sqlca(), care::plans(plans)), plans.size(), gone))
            return false;
        if (!fund_row_codes(ds, QStringLiteral("tb_zx_zcjl"), usedUp))
            return false;
        return ds->update(true, false) == 1;
    };
    if (saveRetrying(sqlca(), save) != 0) {
        if (gone)
            ui::messageBox(gs_ts, QStringLiteral("该计划单已被其他操作员删除（或修改），不能保存！"));
        else if (!usedUp.tell())
            ui::messageBox(gs_ts, QStringLiteral("保存数据失败!"));
        setSaveResult(3);
        return;
    }
    ds->resetUpdate();
    setSaveResult(0);
    enable("m_operation_save", false);
    grid->setReadOnly(true);
    ui::beep();
}

void w_gz_fcdzx::deleteExpenditure()
{
    uo_datawindow *grid = selectedPage().grid;
    dw::DataStore *ds = grid->dataStore();
    const int row = grid->getRow();
    if (row == 0)
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    // A row never saved has nothing stored to delete.
    if (!ds->isRowNew(row)) {
        const QString code = ds->getItemString(row, QStringLiteral("fds_bm"));
        const int rc = saveRetrying(sqlca(), [&] {
            return sqlca().execute(QStringLiteral("delete from tb_zx_zcjl where fds_bm = ?"), {code}) == 0;
        });
        if (rc != 0) {
            ui::messageBox(gs_ts, QStringLiteral("删除数据失败!"));
            return;
        }
    }
    // Only the removed row leaves the pending changes; the others are still saved later.
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    const int now = grid->getRow();
    if (now > 0 && !ds->isRowNew(now) && !ds->isRowModified(now))
        grid->reselectRow(now);
    ui::beep();
}

} // namespace vq
