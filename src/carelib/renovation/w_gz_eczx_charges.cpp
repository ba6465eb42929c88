// The charges page: the renovation charges and deposits of the selected application (type "03"
// rows of the charge table), started from the live renovation fee items at their standard amount.
// Line codes share one sequence per business point with the move-in charges and are drawn in the
// save's transaction; a code another workstation took meanwhile is drawn again.

#include "carelib/renovation/w_gz_eczx.h"

#include "carelib/common/care_ties.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"

#include <functional>
#include <memory>

namespace vq {

namespace {

bool isAdded(dw::DataStore *ds, int row)
{
    const dw::ItemStatus st = ds->getItemStatus(row, 0);
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

bool noChargeDate(const QVariant &v)
{
    const QDateTime d = v.toDateTime();
    return v.isNull() || !d.isValid() || d.date() <= QDate(1900, 1, 1);
}

} // namespace

void w_gz_eczx::chargeHandlers()
{
    dw_sf->setReadOnly(true);
    dw::DataStore *items = nullptr;
    if (dw_sf->dataStore()->getChild(QStringLiteral("fds_ejfybm"), items) == 1 && items) {
        items->setTransObject(&sqlca());
        items->retrieve();
    }
    dw_sf->on(QStringLiteral("ue_ztjc"), [this] { chargesCheck(); });
    dw_sf->on(QStringLiteral("retrieveend"), [this] { chargesRetrieved(); });
    dw_sf->on(QStringLiteral("ue_action_new"), [this] { newCharges(); });
    onSave(dw_sf, [this] { saveCharges(); });
    dw_sf->on(QStringLiteral("ue_action_del"), [this] { deleteCharge(); });
    dw_sf->on(QStringLiteral("ue_action_refresh"), [this] {
        if (typedWorkFirst({dw_sf}, QStringLiteral("数据已更改,是否保存?")))
            retrieveCharges();
    });
    for (const char *e : {"editchanged", "itemchanged"}) {
        dw_sf->on(QString::fromLatin1(e), [this](const QVariantList &a) {
            if (a.value(0).toInt() >= 1)
                enable("m_operation_save", true);
            return 0;
        });
    }
    dw_sf->replace(QStringLiteral("itemerror"), [] { return 1; });
    dw_sf->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    cb_2->declare(QStringLiteral("ue_filter"));
    cb_2->on(QStringLiteral("ue_filter"), [this] { filterFeeItems(); });
    cb_2->on(QStringLiteral("clicked"), [this] {
        const QString table = idw_tab ? idw_tab->dataStore()->describe(QStringLiteral("DataWindow.Table.UpdateTable")) : QString();
        ui::openWindow(QStringLiteral("w_cw_qtsfxm"), QStringLiteral("03") + table, this);
        cb_2->trigger(QStringLiteral("ue_filter"));
    });
}

void w_gz_eczx::retrieveCharges()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    const QString code = dw_1->dataStore()->getItemString(row, QStringLiteral("fds_sqbm"));
    m_chargesOf = code;
    f_setwhere(dw_sf, QStringLiteral("fds_wjbm = ?"), {code});
}

void w_gz_eczx::chargesRetrieved()
{
    if (dw_sf->rowCount() == 0) {
        tabpage_7->setEnabled(false);
        tab_1->setTabEnabled(tab_1->indexOf(tabpage_7), false);
        enable("m_operation_modify", false);
        enable("m_operation_del", false);
    } else {
        enable("m_operation_modify", true);
        enable("m_operation_del", true);
        tabpage_7->setEnabled(true);
        tab_1->setTabEnabled(tab_1->indexOf(tabpage_7), true);
        enable("m_operation_add", true);
        m_refundsShared = dw_sf->dataStore()->shareData(dw_tf->dataStore()) == 1;
    }
    enable("m_operation_save", false);
    setModify(false);
    dw_sf->setReadOnly(true);
}

void w_gz_eczx::chargesCheck()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    dw::DataStore *ds = dw_sf->dataStore();
    const QString code = dw_1->dataStore()->getItemString(row, QStringLiteral("fds_sqbm"));
    // Rows added and not saved stay with the application they were added for only.
    if (m_chargesOf != code || (ds->rowCount() == 0 && ds->deletedCount() == 0)) {
        // The charges read now become the refunds page's rows too: refunds typed there first are
        // asked about before they go.
        if (!m_refundsShared && dw_tf->dataStore()->modifiedCount() > 0) {
            const int answer = ui::messageBox(gs_ts, QStringLiteral("数据已更改,是否保存?"), ui::Icon::Question, ui::Buttons::YesNoCancel, 1);
            if (answer == 1)
                dw_tf->trigger(QStringLiteral("ue_action_save"));
            if (answer == 3 || (answer == 1 && dw_tf->dataStore()->modifiedCount() > 0)) {
                tab_1->selectTab(tab_1->indexOf(tabpage_7) + 1);
                return;
            }
        }
        retrieveCharges();
        return;
    }
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    const bool pending = ds->modifiedCount() > 0;
    enable("m_operation_save", pending);
    setModify(pending);
    enable("m_operation_add", true);
}

void w_gz_eczx::stampCharge(int row)
{
    // The line is the application's the page holds rows of, whichever the form shows at the save.
    dw_sf->dataStore()->setItem(row, QStringLiteral("fds_wjbm"), m_chargesOf);
    dw_sf->dataStore()->setItem(row, QStringLiteral("fds_lx"), QStringLiteral("03"));
}

void w_gz_eczx::newCharges()
{
    dw::DataStore *ds = dw_sf->dataStore();
    int added = 0;
    const QDateTime today = f_getsysdate();
    std::unique_ptr<Cursor> fy_cur =
        sqlca().open(QStringLiteral("select fds_ejfybm, fdn_ysje from tb_zl_qtsfxmb where fds_fylx = '03' and fdb_scbs = 0"));
    while (fy_cur && fy_cur->fetch() == 0) {
        const QString fee = fy_cur->value(0).toString();
        bool has = false;
        for (int r = 1; r <= ds->rowCount() && !has; ++r)
            has = ds->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() == fee.trimmed();
        if (has)
            continue;
        const int row = ds->insertRow(0);
        stampCharge(row);
        ds->setItem(row, QStringLiteral("fds_ejfybm"), fee);
        ds->setItem(row, QStringLiteral("fdn_sfje"), fy_cur->value(1));
        ds->setItem(row, QStringLiteral("fdd_sfrq"), today);
        ds->setItem(row, QStringLiteral("fds_jbr"), gs_czyxm);
        ++added;
    }
    fy_cur.reset();
    if (added == 0) {
        const int row = dw_sf->insertRow(0);
        stampCharge(row);
        ds->setItem(row, QStringLiteral("fdd_sfrq"), today);
        ds->setItem(row, QStringLiteral("fds_jbr"), gs_czyxm);
        dw_sf->scrollToRow(row);
        dw_sf->setRow(row);
        dw_sf->setFocus();
        dw_sf->setColumn(QStringLiteral("fds_ejfybm"));
    }
    dw_sf->setReadOnly(false);
    enable("m_operation_modify", false);
    enable("m_operation_del", true);
    enable("m_operation_save", true);
    cb_2->trigger(QStringLiteral("ue_filter"));
}

void w_gz_eczx::saveCharges()
{
    dw::DataStore *ds = dw_sf->dataStore();
    dw_sf->acceptText();
    if (ds->modifiedCount() == 0 && ds->deletedCount() == 0)
        return;
    struct Check { const char *column; const char *text; std::function<bool(int)> bad; };
    const Check checks[] = {
        {"fds_ejfybm", "请选择费用!", [ds](int r) { return ds->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed().isEmpty(); }},
        {"fdn_sfje", "请输入应收金额!", [ds](int r) {
             const auto v = Decimal::fromVariant(ds->getItem(r, QStringLiteral("fdn_sfje")));
             return !v || *v <= Decimal(0);
         }},
        {"fdd_sfrq", "请输入收费日期!", [ds](int r) { return noChargeDate(ds->getItem(r, QStringLiteral("fdd_sfrq"))); }},
    };
    for (const Check &c : checks) {
        for (int r = 1; r <= ds->rowCount(); ++r) {
            if (!c.bad(r))
                continue;
            ui::messageBox(gs_ts, QString::fromUtf8(c.text));
            dw_sf->setFocus();
            dw_sf->setRow(r);
            dw_sf->setColumn(QString::fromLatin1(c.column));
            message().DoubleParm = 3;
            return;
        }
    }
    QList<int> added;
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (isAdded(ds, r))
            added << r;
        else if (ds->getItemStatus(r, 0) == dw::ItemStatus::DataModified)
            ds->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
    }
    if (!saveLines(dw_sf, added, QStringLiteral("tb_zx_zxsfb"), QStringLiteral("fds_mxbm"),
                   QStringLiteral("收费编码已用完，不能再增加收费记录！"), QStringLiteral("fds_wjbm"), m_chargesOf))
        return;
    pageSaved(dw_sf);
    const bool rows = ds->rowCount() > 0;
    tabpage_7->setEnabled(rows);
    tab_1->setTabEnabled(tab_1->indexOf(tabpage_7), rows);
    cb_2->trigger(QStringLiteral("ue_filter"));
}

bool w_gz_eczx::saveLines(uo_datawindow *dw, const QList<int> &added, const QString &table, const QString &column,
                          const QString &usedUpText, const QString &ownerColumn, const QString &owner)
{
    dw::DataStore *ds = dw->dataStore();
    CodesUsedUp usedUp;
    bool gone = false, feeGone = false;
    // The charges name other fee items, held as the application is.
    const bool charges = dw == dw_sf;
    auto save = [&]() -> bool {
        // The lines are written only while their application is there; a delete of it waits.
        if (!care::held(holdParent(sqlca(), care::application(owner)), gone))
            return false;
        if (charges && !care::held(care::otherFeesHeld(*ds), feeGone))
            return false;
        if (!added.isEmpty()) {
            const QStringList codes =
                next_codes(sqlca(), prefixedSequence(table, column, gs_ywdbm.trimmed(), 6, usedUpText), int(added.size()), usedUp);
            if (codes.size() != added.size())
                return false;
            for (int i = 0; i < added.size(); ++i) {
                const int r = added[i];
                ds->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
                ds->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
                ds->setItem(r, column, codes[i]);
                // A line typed on a blank row the page put there has not been stamped yet.
                if (ds->getItemString(r, ownerColumn).trimmed().isEmpty())
                    ds->setItem(r, ownerColumn, owner);
            }
        }
        return ds->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    if (rc == 0)
        return true;
    // Nothing stored: the added rows go back to having no code, so that they are numbered again at
    // the next save; they keep their owner.
    for (int r : added)
        ds->setItem(r, column, QVariant());
    if (gone)
        ui::messageBox(gs_ts, QStringLiteral("该申请单已被其他操作员删除（或修改），不能保存！"));
    else if (feeGone)
        ui::messageBox(gs_ts, care::otherFeeGone());
    else if (!usedUp.tell())
        ui::messageBox(gs_ts, QStringLiteral("保存数据失败!"));
    message().DoubleParm = 3;
    return false;
}

void w_gz_eczx::pageSaved(uo_datawindow *dw)
{
    dw->dataStore()->resetUpdate();
    ui::beep();
    message().DoubleParm = 0;
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    enable("m_operation_save", false);
    setModify(false);
    dw->setReadOnly(true);
}

void w_gz_eczx::deleteCharge()
{
    const int row = dw_sf->getRow();
    if (row < 1)
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    dw_sf->deleteRow(row);
    enable("m_operation_save", true);
    if (dw_sf->rowCount() == 0) {
        enable("m_operation_modify", false);
        enable("m_operation_del", false);
        dw_sf->setReadOnly(true);
    }
}

void w_gz_eczx::filterFeeItems()
{
    if (!idw_tab)
        return;
    dw::DataStore *items = nullptr;
    if (idw_tab->dataStore()->getChild(QStringLiteral("fds_ejfybm"), items) != 1 || !items)
        return;
    items->setTransObject(&sqlca());
    gf_setwhere(items, QStringLiteral("fds_fylx = '03' and fdb_scbs = 0"), {});
    if (items->rowCount() == 0) {
        const int row = items->insertRow(0);
        items->setItem(row, QStringLiteral("fds_ejfybm"), QStringLiteral(""));
    }
}

} // namespace vq
