// Saving a receipt with its lines, deleting it and confirming it.
#include "matlib/receipts/ReceiptPage.h"

#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

const QString kKey = QStringLiteral("fds_kcbm");
const QString kFinal = QStringLiteral("单据已确定，不能修改或删除！");

bool isNewRow(dw::DataStore *ds, int row)
{
    return ds->getItemStatus(row, 0) == dw::ItemStatus::NewModified;
}

// The stored confirmation of a receipt, read in the transaction that changes it: 1 confirmed,
// 0 open or gone, -1 when the read failed.
int storedConfirmation(const QString &key)
{
    const QVariant v = sqlca().selectValue(QStringLiteral("select fdb_sx from tb_wl_rckzb where fds_kcbm = ?"), {key});
    if (sqlca().SQLCode != 0 && sqlca().SQLCode != 100)
        return -1;
    return Decimal::fromVariant(v).value_or(Decimal(0)) == Decimal(1) ? 1 : 0;
}

} // namespace

void ReceiptPage::refuse(const QString &text, ui::DwControl *where, int row, const QString &column)
{
    ui::messageBox(gs_ts, text);
    if (where) {
        where->setFocus();
        if (row > 0) {
            where->scrollToRow(row);
            where->setRow(row);
        }
        where->setColumn(column);
    }
    setSaveResult(3);
}

void ReceiptPage::save()
{
    m_header->acceptText();
    m_lines->acceptText();
    dw::DataStore *header = m_header->dataStore();
    dw::DataStore *lines = m_lines->dataStore();
    if (header->modifiedCount() == 0 && lines->modifiedCount() == 0 && lines->deletedCount() == 0)
        return;
    const int row = m_header->getRow();
    if (row < 1)
        return;
    if (lines->rowCount() == 0)
        return refuse(QStringLiteral("请添加入库明细...!"), nullptr, 0, QString());
    if (!f_check_required(m_header))
        return setSaveResult(3);
    const bool isNew = isNewRow(header, row);
    const QString number = header->getItemString(row, QStringLiteral("fds_rcdh")).trimmed();
    if (number.isEmpty())
        return refuse(QStringLiteral("请输入入库单号"), m_header, 0, QStringLiteral("fds_rcdh"));

    // What refused the save, told once its transaction has ended.
    struct Refusal { QString text; ui::DwControl *where = nullptr; int row = 0; QString column; };
    Refusal refusal;
    CodesUsedUp usedUp;
    const QString storedKey = header->getItemString(row, kKey);
    auto attempt = [&]() -> bool {
        refusal = Refusal();
        if (!isNew) {
            const int confirmed = storedConfirmation(storedKey);
            if (confirmed != 0) {
                if (confirmed == 1)
                    refusal.text = kFinal;
                return false;
            }
        }
        QString countSql = QStringLiteral("select count(fds_kcbm) from tb_wl_rckzb where fds_rcdh = ? and fds_rclx = 'R'");
        QVariantList countArgs{number};
        if (!isNew) {
            countSql += QStringLiteral(" and fds_kcbm <> ?");
            countArgs << storedKey;
        }
        const QVariant n = sqlca().selectValue(countSql, countArgs);
        if (sqlca().SQLCode != 0)
            return false;
        if (Decimal::fromVariant(n).value_or(Decimal(0)) > Decimal(0)) {
            refusal = {QStringLiteral("入库单号重复"), m_header, 0, QStringLiteral("fds_rcdh")};
            return false;
        }
        const int noMaterial = lines->find(QStringLiteral("IsNull(fds_clbh) OR fds_clbh = ''"), 1, lines->rowCount());
        if (noMaterial > 0) {
            refusal = {QStringLiteral("请选择材料！"), m_lines, noMaterial, QStringLiteral("fds_clbh")};
            return false;
        }
        const int noQuantity = lines->find(QStringLiteral("IsNull(fdn_sl) OR fdn_sl = 0"), 1, lines->rowCount());
        if (noQuantity > 0) {
            refusal = {QStringLiteral("请输入数量！"), m_lines, noQuantity, QStringLiteral("fdn_sl")};
            return false;
        }
        QString key = storedKey;
        if (isNew) {
            key = nextCode(sqlca(),
                           prefixedSequence(QStringLiteral("tb_wl_rckzb"), kKey, QStringLiteral("R") + gs_ywdbm, 5,
                                            QStringLiteral("单据编码已用完，不能再增加单据！")),
                           usedUp);
            if (key.isNull())
                return false;
            header->setItem(row, kKey, key);
            header->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        }
        header->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        QList<int> added;
        for (int r = 1; r <= lines->rowCount(); ++r) {
            if (isNewRow(lines, r))
                added << r;
            else if (lines->getItemStatus(r, 0) == dw::ItemStatus::DataModified)
                lines->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
        }
        // New lines continue after the highest line code stored, deleted lines included.
        if (!added.isEmpty()) {
            const QStringList codes = next_codes(sqlca(),
                                                 prefixedSequence(QStringLiteral("tb_wl_rckmxb"), QStringLiteral("fds_mxbm"), key, 3,
                                                                  QStringLiteral("一张单据不能超过999行！")),
                                                 int(added.size()), usedUp);
            if (codes.isEmpty())
                return false;
            for (int i = 0; i < added.size(); ++i) {
                const int r = added[i];
                lines->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
                lines->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
                lines->setItem(r, kKey, key);
                lines->setItem(r, QStringLiteral("fds_rclx"), QStringLiteral("R"));
                lines->setItem(r, QStringLiteral("fds_mxbm"), codes[i]);
            }
        }
        return header->update(true, false) == 1 && lines->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), attempt);
    m_saving = false;
    if (rc != 0) {
        // A new receipt stays a receipt never stored: the next save draws its key again.
        if (isNew)
            header->setItem(row, kKey, QVariant());
        if (!refusal.text.isEmpty())
            return refuse(refusal.text, refusal.where, refusal.row, refusal.column);
        if (!usedUp.tell())
            ui::messageBox(gs_ts, QStringLiteral("保存数据失败"));
        return setSaveResult(3);
    }
    header->resetUpdate();
    lines->resetUpdate();
    ui::beep();
    setSaveResult(0);
    dw::DataStore *list = m_list->dataStore();
    if (isNew) {
        header->rowsCopy(row, row, dw::Buffer::Primary, list, list->rowCount() + 1, dw::Buffer::Primary);
        list->resetUpdate();
        dw::DataStore *suppliers = nullptr;
        if (list->getChild(QStringLiteral("fds_gysbm"), suppliers) == 1 && suppliers) {
            suppliers->setTransObject(&sqlca());
            suppliers->retrieve();
        }
        m_list->scrollToRow(list->rowCount());
        // The list's row change loads the receipt again as stored.
        if (m_list->getRow() == list->rowCount())
            chooseRow(list->rowCount());
        else
            m_list->setRow(list->rowCount());
    } else if (m_list->getRow() > 0) {
        m_list->reselectRow(m_list->getRow());
    }
    m_sheet->enable("m_operation_modify", true);
    m_sheet->enable("m_operation_del", true);
    m_sheet->enable("m_operation_save", false);
    m_sheet->setModify(false);
    m_header->setReadOnly(true);
    m_lines->setReadOnly(true);
    // Stored and open: it may be confirmed now.
    buttonsOn(false, true);
}

QString ReceiptPage::shownKey() const
{
    const int row = m_header->getRow();
    return row < 1 ? QString() : m_header->dataStore()->getItemString(row, kKey).trimmed();
}

void ReceiptPage::remove()
{
    // A receipt never stored has nothing to delete.
    const QString key = shownKey();
    if (key.isEmpty())
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    bool final = false;
    const int rc = saveRetrying(sqlca(), [&]() -> bool {
        final = false;
        const int confirmed = storedConfirmation(key);
        if (confirmed != 0) {
            final = confirmed == 1;
            return false;
        }
        return sqlca().execute(QStringLiteral("delete from tb_wl_rckzb where fds_kcbm = ?"), {key}) == 0
               && sqlca().execute(QStringLiteral("delete from tb_wl_rckmxb where fds_kcbm = ?"), {key}) == 0;
    });
    if (rc != 0) {
        ui::messageBox(gs_ts, final ? kFinal : QStringLiteral("删除失败"));
        return;
    }
    // The receipt is gone: the header shows none of it.
    m_header->reset();
    m_lines->reset();
    dw::DataStore *list = m_list->dataStore();
    for (int r = 1; r <= list->rowCount(); ++r) {
        if (list->getItemString(r, kKey) != key)
            continue;
        list->rowsDiscard(r, r, dw::Buffer::Primary);
        break;
    }
    if (list->rowCount() > 0) {
        m_list->setRow(1);
        chooseRow(1);
    } else {
        m_header->insertRow(0);
        ue_zt();
    }
    ui::beep();
}

void ReceiptPage::confirm()
{
    const QString key = shownKey();
    if (key.isEmpty())
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("确定后将不能再修改数据，你确认吗?"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    const int rc = saveRetrying(sqlca(), [&]() -> bool {
        // A receipt deleted meanwhile is not confirmed.
        if (sqlca().execute(QStringLiteral("update tb_wl_rckzb set fdb_sx = 1 where fds_kcbm = ?"), {key}) != 0)
            return false;
        if (sqlca().SQLNRows == 0) {
            sqlca().SQLCode = -1;
            return false;
        }
        return sqlca().execute(QStringLiteral("update tb_wl_rckmxb set fdb_sx = 1 where fds_kcbm = ?"), {key}) == 0;
    });
    if (rc != 0) {
        ui::messageBox(gs_ts, QStringLiteral("入库失败!"));
        return;
    }
    // The header and lines as stored now; the state follows them.
    load(key);
    if (m_list->getRow() > 0)
        m_list->reselectRow(m_list->getRow());
    ui::beep();
}

} // namespace vq
