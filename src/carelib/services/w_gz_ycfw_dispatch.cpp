// Page 2: the workers dispatched to the chosen work item and the item's dispatcher.
#include "carelib/services/w_gz_ycfw.h"

#include "carelib/common/care_ties.h"
#include "carelib/services/service_common.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/begin_trans.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

using namespace service;

void w_gz_ycfw::dispatchHandlers()
{
    sle_1->on(QStringLiteral("modified"), [this] { enable("m_operation_save", true); });
    dw_pg->on(QStringLiteral("ue_ztjc"), [this] {
        showDispatch(chosenItem());
        // The rows kept pending from an earlier visit keep their state.
        if (dispatchPending()) {
            enable("m_operation_save", true);
            dw_pg->setReadOnly(false);
        }
    });
    dw_pg->on(QStringLiteral("ue_action_refresh"), [this] {
        TypedWork work;
        work.forms = {dw_pg};
        work.pending = [this] { return dispatchPending(); };
        work.question = QStringLiteral("数据已更改,是否存盘?");
        if (!typedWorkFirst(work))
            return;
        m_dispatchOf = chosenItem();
        f_setwhere(dw_pg, QStringLiteral("fds_xmbm like ?"), {chosenRequest() + QStringLiteral("%")});
    });
    dw_pg->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { dispatchRetrieved(a.value(0).toInt()); });
    dw_pg->on(QStringLiteral("ue_action_new"), [this] { newDispatch(); });
    dw_pg->on(QStringLiteral("ue_action_save"), [this] { saveDispatch(); });
    dw_pg->on(QStringLiteral("ue_action_del"), [this] { deleteDispatch(); });
    dw_pg->on(QStringLiteral("editchanged"), [this] {
        enable("m_operation_save", true);
        return 0;
    });
    dw_pg->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        enable("m_operation_save", true);
        const int row = a.value(0).toInt();
        if (row == 0 || a.value(1).toString() != QLatin1String("fds_ygmc"))
            return 0;
        const QString name = a.value(2).toString();
        const QVariant number = sqlca().selectValue(QStringLiteral("select max(fds_ygbh) from tb_fw_fwpgb where fds_ygmc = ?"), {name});
        const QVariant team = sqlca().selectValue(QStringLiteral("select max(fds_bz) from tb_fw_fwpgb where fds_ygmc = ?"), {name});
        dw_pg->dataStore()->setItem(row, QStringLiteral("fds_ygbh"), number);
        dw_pg->dataStore()->setItem(row, QStringLiteral("fds_bz"), team);
        return 0;
    });
    dw_pg->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_pg->setRow(a.value(2).toInt());
        return 0;
    });
    dw_pg->replace(QStringLiteral("itemerror"), [] { return 1; });
    dw_pg->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
}

void w_gz_ycfw::showDispatch(const QString &item)
{
    // Rows typed for this item and not saved yet stay when the page is entered again.
    if (item == m_dispatchOf && dispatchPending())
        return;
    m_dispatchOf = item;
    f_setwhere(dw_pg, QStringLiteral("fds_xmbm = ?"), {item});
}

bool w_gz_ycfw::dispatchPending() const
{
    if (dw_pg->modifiedCount() > 0)
        return true;
    const int row = dw_2->getRow();
    if (row < 1 || chosenItem().isEmpty() || chosenItem() != m_dispatchOf)
        return false;
    const QVariant was = dw_2->getItem(row, QStringLiteral("fds_pgr"));
    const QString typed = sle_1->text().trimmed();
    return was.isNull() ? !typed.isEmpty() : was.toString().trimmed() != typed;
}

void w_gz_ycfw::dispatchRetrieved(int rows)
{
    enable("m_operation_modify", rows > 0);
    enable("m_operation_del", rows > 0);
    if (ii_index == 2)
        setModify(false);
    enable("m_operation_add", true);
    enable("m_operation_save", false);
    dw_pg->setReadOnly(true);
}

void w_gz_ycfw::newDispatch()
{
    const int row = dw_pg->insertRow(0);
    dw_pg->scrollToRow(row);
    dw_pg->setRow(row);
    dw_pg->setFocus();
    dw_pg->setColumn(QStringLiteral("fds_ygbh"));
    dw_pg->dataStore()->setItem(row, QStringLiteral("fdd_pgsj"), f_getsysdate());
    enable("m_operation_del", true);
    dw_pg->setReadOnly(false);
}

void w_gz_ycfw::saveDispatch()
{
    dw_pg->acceptText();
    dw::DataStore *rows = dw_pg->dataStore();
    const int itemRow = dw_2->getRow();
    const QString item = m_dispatchOf;
    const QString typed = sle_1->text().trimmed();
    const bool dispatcher = dispatchPending() && itemRow > 0 && chosenItem() == item
                            && (dw_2->isItemNull(itemRow, QStringLiteral("fds_pgr"))
                                || dw_2->getItemString(itemRow, QStringLiteral("fds_pgr")).trimmed() != typed);
    if (!dispatcher && rows->modifiedCount() == 0)
        return;
    if (item.isEmpty()) {
        say(QStringLiteral("该项目还未保存，不能派工！"));
        return setSaveResult(3);
    }
    if (rows->rowCount() > 0 && rows->find(QStringLiteral("fds_ygmc = '' OR IsNull(fds_ygmc)"), 1, rows->rowCount()) > 0) {
        say(QStringLiteral("请输入员工姓名！"));
        return setSaveResult(3);
    }
    CodesUsedUp usedUp;
    QString gone;
    auto save = [&]() -> bool {
        // The workers are sent only while the request and its item are there: a delete of either
        // waits for this save, or this save sees it done.
        bool missing = false;
        gone.clear();
        if (!care::held(holdParent(sqlca(), care::workItems({item})), missing)) {
            if (missing)
                gone = QStringLiteral("该项目已被其他操作员删除（或修改），不能保存！");
            return false;
        }
        if (!care::held(holdParent(sqlca(), care::requestOfItem(item)), missing)) {
            if (missing)
                gone = QStringLiteral("该申请单已被其他操作员删除（或修改），不能保存！");
            return false;
        }
        const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
        CodeRun codes(prefixedSequence(QStringLiteral("tb_fw_fwpgb"), QStringLiteral("fds_pgbm"), prefix, 5,
                                       QStringLiteral("编码已用完，不能再增加记录！")));
        for (int r = 1; r <= rows->rowCount(); ++r) {
            const dw::ItemStatus st = rows->getItemStatus(r, 0);
            if (st == dw::ItemStatus::NewModified || st == dw::ItemStatus::New) {
                const QString next = codes.next(usedUp);
                if (next.isNull())
                    return false;
                rows->setItem(r, QStringLiteral("fds_pgbm"), next);
                rows->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
                rows->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
                rows->setItem(r, QStringLiteral("fds_xmbm"), item);
            } else if (st == dw::ItemStatus::DataModified) {
                rows->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
            }
        }
        if (rows->update(true, false) != 1)
            return false;
        // Only the item's dispatcher: other pending edits of the work items wait for their own save.
        if (dispatcher) {
            sqlca().execute(QStringLiteral("update tb_fw_fwxmb set fds_pgr = ?, fds_czybm = ? where fds_xmbm = ?"), {typed, gs_czybm, item});
            if (sqlca().SQLCode != 0)
                return false;
        }
        return true;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    if (rc != 0) {
        if (!gone.isEmpty())
            say(gone);
        else if (!usedUp.tell())
            say(QStringLiteral("保存数据失败!"));
        return setSaveResult(3);
    }
    rows->resetUpdate();
    if (dispatcher) {
        dw::DataStore *items = dw_2->dataStore();
        const bool untouched = items->getItemStatus(itemRow, 0) == dw::ItemStatus::NotModified;
        items->setItem(itemRow, QStringLiteral("fds_pgr"), typed);
        items->setItem(itemRow, QStringLiteral("fds_czybm"), gs_czybm);
        if (untouched)
            items->setItemStatus(itemRow, 0, dw::Buffer::Primary, dw::ItemStatus::NotModified);
    }
    setSaveResult(0);
    ui::beep();
    for (ui::UserObject *p : {tabpage_3, tabpage_4}) {
        p->setEnabled(true);
        tab_1->setTabEnabled(tab_1->indexOf(p), true);
    }
    enable("m_operation_modify", true);
    enable("m_operation_del", true);
    enable("m_operation_save", false);
    if (ii_index == 2)
        setModify(false);
    dw_pg->setReadOnly(true);
}

void w_gz_ycfw::deleteDispatch()
{
    const int row = dw_pg->getRow();
    if (row < 1)
        return;
    const QString code = dw_pg->getItemString(row, QStringLiteral("fds_pgbm"));
    if (confirm(QStringLiteral("真的要删除吗?")) != 1)
        return;
    if (!code.trimmed().isEmpty()) {
        begin_trans();
        sqlca().execute(QStringLiteral("delete from tb_fw_fwpgb where fds_pgbm = ?"), {code});
        if (sqlca().SQLCode == 0)
            commit_trans();
        if (sqlca().SQLCode != 0) {
            rollback_trans();
            return say(QStringLiteral("删除失败!"));
        }
    }
    ui::beep();
    // Only the deleted row leaves the list; the other rows keep what was typed into them.
    dw_pg->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
    if (dw_pg->rowCount() == 0)
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
}

} // namespace vq
