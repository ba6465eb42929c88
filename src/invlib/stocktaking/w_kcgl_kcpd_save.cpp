// The stock-taking sheet as a whole: the header form, saving, deleting, reopening and printing.
#include "invlib/stocktaking/w_kcgl_kcpd.h"

#include "fun/conditions/f_setwhere.h"
#include "carelib/common/care_checks.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "stocklib/common/document_delete.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "stocklib/common/f_childretrieve.h"
#include "stocklib/common/f_dwprint_new.h"

namespace vq {

namespace {

const int kLineWidth = 5;

bool isNewRow(const dw::DataStore *ds, int row)
{
    const dw::ItemStatus s = ds->getItemStatus(row, 0);
    return s == dw::ItemStatus::New || s == dw::ItemStatus::NewModified;
}

} // namespace

void w_kcgl_kcpd::constructHeader()
{
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    const int row = dw_1->insertRow(0);
    dw::DataStore *warehouses = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_ckbm"), warehouses) == 1 && warehouses) {
        warehouses->setTransObject(&sqlca());
        // gs_sqck is the program's own list of the warehouses in use, never typed input.
        gf_setwhere(warehouses, QStringLiteral("fdb_scbs = 0 and fds_ckbm ") + gs_sqck);
        if (warehouses->rowCount() == 0)
            warehouses->insertRow(0);
        else
            dw_1->setItem(row, QStringLiteral("fds_ckbm"), warehouses->getItemString(1, QStringLiteral("fds_ckbm")));
    }

    // The maker is shown by name.
    f_childretrieve(QStringLiteral("fds_czybm"), dw_1);

    dw_1->on(QStringLiteral("enter"), [this] { return dw_1->trigger(QStringLiteral("ue_enter")).toInt() == 1 ? 1 : 0; });
    dw_1->on(QStringLiteral("ue_enter"), [this] {
        dw_1->pressKey(Qt::Key_Tab);
        return 1;
    });
    dw_1->on(QStringLiteral("retrieveend"), [this] { retrieveEnd(); });
    dw_1->on(QStringLiteral("itemchanged"), [this] {
        ib_need_save = true;
        return 0;
    });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
    // A refused write is told once the save's transaction has ended.
    dw_1->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    dw_2->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
}

bool w_kcgl_kcpd::writeSheet(QString &refusal, CodesUsedUp &usedUp)
{
    dw::DataStore *h = dw_1->dataStore();
    dw::DataStore *l = dw_2->dataStore();
    const int row = dw_1->getRow() > 0 ? dw_1->getRow() : 1;
    const bool isNew = isNewRow(h, row);
    // A new sheet's key is not its own yet: another sheet may hold it meanwhile.
    const QString own = isNew ? QString() : h->getItemString(row, QStringLiteral("fds_pdbm")).trimmed();
    if (!isNew) {
        const std::optional<long long> reviewed =
            care::countOf(QStringLiteral("select count(*) from tb_kcgl_pdb where fds_pdbm = ? and fdb_fhbz = 1"), {own});
        if (!reviewed)
            return false;
        if (*reviewed > 0) {
            refusal = QStringLiteral("该单已经复核不能修改！");
            return false;
        }
    }
    const std::optional<long long> same =
        care::countOf(QStringLiteral("select count(*) from tb_kcgl_pdb where rtrim(fds_pdbh) = ? and fds_pdbm <> ?"),
              {h->getItemString(row, QStringLiteral("fds_pdbh")).trimmed(), own});
    if (!same)
        return false;
    if (*same > 0) {
        refusal = QStringLiteral("盘点单号输入重复，请检查！");
        return false;
    }
    const std::optional<long long> open = care::countOf(
        QStringLiteral("select count(*) from tb_kcgl_pdb where trim(fds_ckbm) = trim(?) and coalesce(fdb_fhbz, 0) = 0 and fds_pdbm <> ?"),
        {h->getItemString(row, QStringLiteral("fds_ckbm")).trimmed(), own});
    if (!open)
        return false;
    if (*open > 0) {
        refusal = QStringLiteral("该仓库有未复核盘点表，不能重新生成！");
        return false;
    }
    h->setItem(row, QStringLiteral("fdd_srsj"), get_datetime());
    if (isNew) {
        const QString key = nextCode(sqlca(), sheetKeys(), usedUp);
        if (key.isEmpty())
            return false;
        h->setItem(row, QStringLiteral("fds_pdbm"), key);
        // The lines keep the numbers they were drawn with, under the key the sheet now has.
        for (int r = 1; r <= l->rowCount(); ++r) {
            const QString line = l->getItemString(r, QStringLiteral("fds_mxbm")).trimmed();
            l->setItem(r, QStringLiteral("fds_mxbm"), key + line.right(kLineWidth));
            l->setItem(r, QStringLiteral("fds_pdbm"), key);
        }
    }
    // Both keep their flags until the commit, so that a run again writes everything again.
    return l->update(true, false) == 1 && h->update(true, false) == 1;
}

void w_kcgl_kcpd::ue_action_save()
{
    if (dw_1->acceptText() != 1 || dw_2->acceptText() != 1)
        return;
    if (!ib_need_save)
        return;
    if (!wf_check_root()) {
        message().ReturnValue = 1;
        return;
    }
    dw::DataStore *h = dw_1->dataStore();
    const int row = dw_1->getRow() > 0 ? dw_1->getRow() : 1;
    const QString keyBefore = h->getItemString(row, QStringLiteral("fds_pdbm"));
    // A new sheet's lines are keyed where they all stand, none hidden.
    if (isNewRow(h, row) && dw_2->filteredCount() > 0) {
        dw_2->setFilter(QString());
        dw_2->filter();
        ue_sethj();
    }
    QString refusal;
    CodesUsedUp usedUp;
    m_saving = true;
    const int rc = saveRetrying(sqlca(), [&] {
        refusal.clear();
        usedUp = CodesUsedUp();
        return writeSheet(refusal, usedUp);
    });
    m_saving = false;
    if (rc != 0) {
        h->setItem(row, QStringLiteral("fds_pdbm"), keyBefore);
        message().ReturnValue = 1;
        if (!usedUp.tell())
            ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("保存失败！") : refusal);
        return;
    }
    dw_2->dataStore()->resetUpdate();
    h->resetUpdate();
    ib_need_save = false;
    ui::messageBox(gs_ts, QStringLiteral("数据保存成功！"));
}

void w_kcgl_kcpd::ue_action_del()
{
    const int row = dw_1->getRow();
    dw::DataStore *h = dw_1->dataStore();
    if (row < 1 || h->getItemString(row, QStringLiteral("fds_czybm")).trimmed().isEmpty())
        return;
    if (h->getItemNumber(row, QStringLiteral("fdb_fhbz")) == Decimal(1)) {
        ui::messageBox(gs_ts, QStringLiteral("该单已经复核不能删除！"));
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("你确实要删除该单吗？"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
        return;
    const QString key = h->getItemString(row, QStringLiteral("fds_pdbm")).trimmed();
    const std::optional<long long> stored =
        key.isEmpty() ? std::optional<long long>(0) : care::countOf(QStringLiteral("select count(*) from tb_kcgl_pdb where fds_pdbm = ?"), {key});
    // Not knowing whether the sheet is stored, nothing is deleted and the sheet stays on show.
    if (!stored) {
        ui::messageBox(gs_ts, QStringLiteral("删除失败！"));
        return;
    }
    if (*stored > 0 && !isNewRow(h, row)) {
        if (!deleteStoredDocument({QStringLiteral("tb_kcgl_pdb"), QStringLiteral("tb_kcgl_pdmxb"), QStringLiteral("fds_pdbm"), key}))
            return;
        ib_need_save = false;
    }
    dw_1->setReadOnly(true);
    dw_1->setRedraw(false);
    dw_2->setRedraw(false);
    dw_1->reset();
    dw_1->insertRow(0);
    dw_2->reset();
    dw_1->setRedraw(true);
    dw_2->setRedraw(true);
    ue_sethj();
}

void w_kcgl_kcpd::ue_action_openedit()
{
    message().StringParm = QString();
    ui::openWindow(QStringLiteral("w_rck_pdbxz"), QStringLiteral("01"), this);
    const QString key = message().StringParm.trimmed();
    if (key.isEmpty())
        return;
    f_setwhere(dw_1, QStringLiteral("fds_pdbm = ?"), {key});
}

void w_kcgl_kcpd::retrieveEnd()
{
    if (dw_1->rowCount() < 1) {
        dw_1->insertRow(0);
        dw_2->reset();
        ue_sethj();
        return;
    }
    dw::DataStore *h = dw_1->dataStore();
    f_setwhere(dw_2, QStringLiteral("m.fds_pdbm = ?"), {h->getItemString(1, QStringLiteral("fds_pdbm"))});
    dw_2->trigger(QStringLiteral("ue_sethj"));
    const int row = dw_1->getRow() > 0 ? dw_1->getRow() : 1;
    const bool reviewed = h->getItemNumber(row, QStringLiteral("fdb_fhbz")) == Decimal(1);
    dw_1->setReadOnly(reviewed);
    dw_2->setReadOnly(reviewed);
}

void w_kcgl_kcpd::ue_action_print()
{
    const int row = dw_1->getRow();
    dw::DataStore *h = dw_1->dataStore();
    const QString key = row > 0 ? h->getItemString(row, QStringLiteral("fds_pdbm")).trimmed() : QString();
    const std::optional<long long> stored =
        key.isEmpty() ? std::optional<long long>(0) : care::countOf(QStringLiteral("select count(*) from tb_kcgl_pdb where fds_pdbm = ?"), {key});
    if (!stored || *stored < 1) {
        ui::messageBox(gs_ts, QStringLiteral("请先输入数据保存后再打印！"));
        return;
    }
    const QVariant number = h->getItem(1, QStringLiteral("fds_pdbh"));
    const QVariant counter = h->getItem(1, QStringLiteral("fds_pdr"));
    const QVariant date = h->getItem(1, QStringLiteral("fdd_pdrq"));
    const QVariant name =
        sqlca().selectValue(QStringLiteral("select fds_ckmc from tb_zl_ckb where trim(fds_ckbm) = trim(?)"), {h->getItemString(1, QStringLiteral("fds_ckbm"))});
    const QString warehouse = sqlca().SQLCode == 0 ? name.toString().trimmed() : QString();
    // Any part missing makes the whole line missing.
    QString heading;
    if (!number.isNull() && !counter.isNull() && !date.isNull())
        heading = QStringLiteral("盘点单号：") + number.toString().trimmed() + QStringLiteral("    仓库：") + warehouse
                  + QStringLiteral("    盘点人：") + counter.toString().trimmed() + QStringLiteral("    盘点日期：")
                  + date.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    f_dwprint_new(dw_2, QStringLiteral("000109"), heading);
}

} // namespace vq
