// Page 3: the requisitions drawn for the chosen request, numbered under the request's code.
#include "carelib/services/w_gz_ycfw.h"

#include "carelib/services/service_common.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/begin_trans.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

using namespace service;

namespace {
const QString kUnsaved = QStringLiteral("fds_llbm = '' OR IsNull(fds_llbm)");
// fds_ltbm, where a typed number is copied, holds ten bytes.
constexpr int kKeyWidth = 10;
} // namespace

void w_gz_ycfw::materialHandlers()
{
    dw_ll->on(QStringLiteral("ue_ztjc"), [this] { enterMaterials(); });
    dw_ll->on(QStringLiteral("ue_action_refresh"), [this] {
        m_materialsOf = chosenRequest();
        f_setwhere(dw_ll, QStringLiteral("fds_sqbm = ?"), {m_materialsOf});
    });
    dw_ll->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        const int rows = a.value(0).toInt();
        enable("m_operation_save", false);
        enable("m_operation_modify", rows > 0);
        enable("m_operation_del", rows > 0);
        if (ii_index == 3)
            setModify(false);
        enable("m_operation_add", true);
        dw_ll->setReadOnly(true);
    });
    dw_ll->on(QStringLiteral("ue_action_new"), [this] { newMaterial(); });
    dw_ll->on(QStringLiteral("ue_action_save"), [this] { saveMaterials(); });
    dw_ll->on(QStringLiteral("ue_action_del"), [this] { deleteMaterial(); });
    dw_ll->on(QStringLiteral("ue_action_OpenEdit"), [this] { cb_4->setEnabled(true); });
    dw_ll->on(QStringLiteral("ue_action_CloseEdit"), [this] { cb_4->setEnabled(false); });
    dw_ll->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_ll->setRow(a.value(2).toInt());
        return 0;
    });
    dw_ll->on(QStringLiteral("editchanged"), [this] {
        enable("m_operation_save", true);
        return 0;
    });
    dw_ll->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        enable("m_operation_save", true);
        const int row = a.value(0).toInt();
        if (row == 0 || a.value(1).toString() != QLatin1String("fds_lldh"))
            return 0;
        const QString number = a.value(2).toString();
        // Copied into the requisition key, which would otherwise cut it.
        if (text::len(number) > kKeyWidth) {
            say(QStringLiteral("领料单号不能超过10位！"));
            return 1;
        }
        dw_ll->dataStore()->setItem(row, QStringLiteral("fds_ltbm"), number);
        return 0;
    });
    dw_ll->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
}

bool w_gz_ycfw::materialsPending() const
{
    dw_ll->acceptText();
    return dw_ll->modifiedCount() > 0
           || (dw_ll->rowCount() > 0 && dw_ll->find(kUnsaved, 1, dw_ll->rowCount()) > 0);
}

void w_gz_ycfw::enterMaterials()
{
    // The list kept from an earlier visit to this request stays, its pending rows with it; rows
    // typed for another request were saved or dropped by the question before it was left.
    const QString request = chosenRequest();
    if (request != m_materialsOf || dw_ll->rowCount() == 0) {
        m_materialsOf = request;
        f_setwhere(dw_ll, QStringLiteral("fds_sqbm = ?"), {request});
    }
    enable("m_operation_add", true);
    const bool rows = dw_ll->rowCount() > 0;
    enable("m_operation_modify", rows);
    enable("m_operation_del", rows);
    const bool pending = rows && materialsPending();
    enable("m_operation_save", pending);
    setModify(pending);
    dw_ll->setReadOnly(!pending);
}

void w_gz_ycfw::newMaterial()
{
    const int row = dw_ll->insertRow(0);
    dw_ll->scrollToRow(row);
    dw_ll->setRow(row);
    dw_ll->setFocus();
    dw_ll->setColumn(QStringLiteral("fds_lldh"));
    dw::DataStore *ds = dw_ll->dataStore();
    ds->setItem(row, QStringLiteral("fdd_llrq"), f_getsysdate());
    ds->setItem(row, QStringLiteral("fds_llr"), QStringLiteral(""));
    cb_4->setEnabled(true);
    enable("m_operation_del", true);
    dw_ll->setReadOnly(false);
}

void w_gz_ycfw::saveMaterials()
{
    dw_ll->acceptText();
    dw::DataStore *rows = dw_ll->dataStore();
    const int missing = rows->rowCount() > 0 ? rows->find(QStringLiteral("fds_lldh = '' OR IsNull(fds_lldh)"), 1, rows->rowCount()) : 0;
    if (missing > 0) {
        say(QStringLiteral("请选择领料单!"));
        dw_ll->setFocus();
        dw_ll->setRow(missing);
        return setSaveResult(3);
    }
    // The request the rows were typed for, which is the chosen one while the page is current.
    const QString request = m_materialsOf;
    if (request.trimmed().isEmpty())
        return setSaveResult(3);
    CodesUsedUp usedUp;
    auto save = [&]() -> bool {
        CodeRun codes(prefixedSequence(QStringLiteral("tb_fw_fwllb"), QStringLiteral("fds_llbm"), request, 2,
                                       QStringLiteral("编码已用完，不能再增加记录！")));
        for (int r = 1; r <= rows->rowCount(); ++r) {
            const dw::ItemStatus st = rows->getItemStatus(r, 0);
            if (st == dw::ItemStatus::NewModified) {
                const QString next = codes.next(usedUp);
                if (next.isNull())
                    return false;
                rows->setItem(r, QStringLiteral("fds_llbm"), next);
                rows->setItem(r, QStringLiteral("fds_sqbm"), request);
                rows->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
                rows->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            } else if (st == dw::ItemStatus::DataModified) {
                rows->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
            }
        }
        return rows->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), save);
    m_saving = false;
    if (rc != 0) {
        if (!usedUp.tell())
            say(QStringLiteral("保存数据失败"));
        return setSaveResult(3);
    }
    rows->resetUpdate();
    ui::beep();
    setSaveResult(0);
    dw_ll->setReadOnly(true);
    enable("m_operation_modify", rows->rowCount() > 0);
    enable("m_operation_del", rows->rowCount() > 0);
    enable("m_operation_save", false);
    if (ii_index == 3)
        setModify(false);
    cb_4->setEnabled(false);
}

void w_gz_ycfw::deleteMaterial()
{
    const int row = dw_ll->getRow();
    if (row < 1)
        return;
    const QString code = dw_ll->getItemString(row, QStringLiteral("fds_llbm"));
    if (confirm(QStringLiteral("真的要删除吗?")) != 1)
        return;
    if (!code.trimmed().isEmpty()) {
        begin_trans();
        sqlca().execute(QStringLiteral("delete from tb_fw_fwllb where fds_llbm = ?"), {code});
        if (sqlca().SQLCode == 0)
            commit_trans();
        if (sqlca().SQLCode != 0) {
            rollback_trans();
            return say(QStringLiteral("删除失败!"));
        }
    }
    ui::beep();
    // Only the deleted row leaves the list; the other rows keep what was typed into them.
    dw_ll->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
    if (dw_ll->rowCount() == 0)
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            enable(n, false);
}

} // namespace vq
