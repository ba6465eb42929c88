// The stock-adjustment page: lines picked from stock, their amounts and the header's totals, and
// the save that posts the gains, draws the losses and stores the adjustment together.
#include "matlib/stock_adjustment/StockAdjustmentPage.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "matlib/requisitions/batch_draw.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/gstru_cs.h"


namespace vq {

namespace {

const QString kKey = QStringLiteral("fds_tzbm");
const QString kNumber = QStringLiteral("fds_tzdh");
const QString kTzsl = QStringLiteral("fdn_tzsl");
const QString kTzje = QStringLiteral("fdn_tzje");
const QString kDj = QStringLiteral("fdn_dj");
const QString kClbh = QStringLiteral("fds_clbh");

DocumentRules adjustmentRules()
{
    DocumentRules r;
    r.listObject = QStringLiteral("d_wl_kctz_ll");
    r.headerObject = QStringLiteral("d_wl_kctz");
    r.linesObject = QStringLiteral("d_wl_kctz_grid");
    r.headerTable = QStringLiteral("tb_wl_kctjzb");
    r.linesTable = QStringLiteral("tb_wl_kctjmxb");
    r.key = kKey;
    r.number = kNumber;
    r.date = QStringLiteral("fdd_tzrq");
    r.headerTotals = false;
    r.proposesNumber = false;
    return r;
}

} // namespace

StockAdjustmentPage::StockAdjustmentPage(w_wl_wlgl *sheet)
    : DocumentPage(sheet, sheet->dw_kc, sheet->dw_tzmx, sheet->dw_11, {sheet->cb_10, sheet->cb_11, sheet->cb_12}, nullptr,
                   adjustmentRules()),
      m_receipt(sheet->dw_12)
{
    // The receipt's header until a save sets it up afresh (the return page's layout).
    sheet->dw_12->setDataObject(QStringLiteral("d_wl_tlrkdj"));
    sheet->dw_13->setDataObject(QStringLiteral("d_wl_rkdj_grid"));
    for (ui::DwControl *dw : {sheet->dw_12, sheet->dw_13})
        dw->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    sheet->cb_10->on(QStringLiteral("clicked"), [this] { pick(true); });
    clickOnEnter(sheet->cb_10);
    sheet->cb_12->on(QStringLiteral("clicked"), [this] { pick(false); });
    sheet->cb_11->on(QStringLiteral("clicked"), [this] {
        deleteLine();
        totals();
    });
}

void StockAdjustmentPage::ue_ztjc()
{
    if (m_header->rowCount() == 0) {
        for (ui::DwControl *dw : {static_cast<ui::DwControl *>(m_header), m_list, m_sheet->dw_12, m_sheet->dw_13, m_lines})
            dw->setTransObject(&sqlca());
        m_header->insertRow(0);
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            m_sheet->enable(n, false);
        for (ui::DwControl *dw : {static_cast<ui::DwControl *>(m_header), m_list, m_lines})
            dw->setReadOnly(true);
        return;
    }
    finalState();
}

void StockAdjustmentPage::headerLoaded(int rows)
{
    m_header->setReadOnly(true);
    m_lines->setReadOnly(true);
    m_sheet->enable("m_operation_save", false);
    buttonsOn(false, false);
    m_sheet->enable("m_operation_modify", false);
    m_sheet->enable("m_operation_del", false);
    if (rows > 0)
        f_setwhere(m_lines, kKey + QStringLiteral(" = ?"), {m_header->dataStore()->getItemString(std::max(1, m_header->getRow()), kKey)});
}

void StockAdjustmentPage::pick(bool addLine)
{
    const std::optional<gstru_cs> picked = pickOntoLine(QStringLiteral("kc"), addLine);
    if (!picked)
        return;
    const int row = m_lines->getRow();
    setMaterial(row, *picked);
    m_lines->dataStore()->setItem(row, kDj, Decimal::fromDouble(picked->d.value(1), 2));
    m_lines->dataStore()->setItem(row, QStringLiteral("fdn_kcsl"), Decimal::fromDouble(picked->d.value(2), 2));
    totals();
    m_sheet->enable("m_operation_save", true);
    m_lines->setFocus();
    m_lines->setColumn(kTzsl);
}

int StockAdjustmentPage::lineChanged(int row, const QString &column, const QString &data)
{
    m_sheet->enable("m_operation_save", true);
    if (row == 0 || (column != kTzsl && column != kDj))
        return 0;
    dw::DataStore *lines = m_lines->dataStore();
    lines->setItem(row, column, typedNumber(data));
    lines->setItem(row, kTzje, (numberOr0(lines, row, kTzsl) * numberOr0(lines, row, kDj)).round(2));
    totals();
    return 0;
}

void StockAdjustmentPage::totals()
{
    dw::DataStore *lines = m_lines->dataStore();
    Decimal quantity(0), amount(0);
    for (int r = 1; r <= lines->rowCount(); ++r) {
        quantity += numberOr0(lines, r, kTzsl);
        amount += numberOr0(lines, r, kTzje);
    }
    const int at = m_header->getRow();
    if (at < 1)
        return;
    // The piece count is a whole number.
    m_header->dataStore()->setItem(at, QStringLiteral("fdn_js"), quantity.round(0));
    m_header->dataStore()->setItem(at, QStringLiteral("fdn_je"), amount);
}

void StockAdjustmentPage::save()
{
    const int row = finalSaveRow(QStringLiteral("请添加调整明细...!"));
    if (row == 0)
        return;
    dw::DataStore *header = m_header->dataStore();
    dw::DataStore *lines = m_lines->dataStore();
    const QString number = header->getItemString(row, kNumber).trimmed();
    if (number.isEmpty())
        return refuse(QStringLiteral("请输入调整单号"), m_header, 0, kNumber);
    if (lines->find(QStringLiteral("IsNull(fds_clbh) OR fds_clbh = ''"), 1, lines->rowCount()) > 0)
        return refuse(QStringLiteral("请选择材料！"), m_lines, 0, kClbh);
    if (lines->find(QStringLiteral("IsNull(fdn_tzsl) OR fdn_tzsl = 0"), 1, lines->rowCount()) > 0)
        return refuse(QStringLiteral("请输入调整数量！"), m_lines, 0, kTzsl);
    QStringList losses;
    for (int r = 1; r <= lines->rowCount(); ++r) {
        const Decimal q = lines->getItemNumber(r, kTzsl);
        if (q >= Decimal(0))
            continue;
        if (numberOr0(lines, r, QStringLiteral("fdn_kcsl")) < -q)
            return refuse(QStringLiteral("调整数量不能大于库存数量!"), m_lines, r, kTzsl);
        losses << lines->getItemString(r, kClbh);
    }
    losses.removeDuplicates();

    QString refusal;
    CodesUsedUp usedUp;
    ui::DwControl *pool = m_sheet->dw_13;
    auto attempt = [&]() -> bool {
        refusal.clear();
        header->setItem(row, QStringLiteral("fds_kcbm"), QVariant());
        // The number is tested in the transaction that stores it.
        const QVariant n = sqlca().selectValue(QStringLiteral("select count(fds_tzbm) from tb_wl_kctjzb where fds_tzdh = ?"), {number});
        if (sqlca().SQLCode != 0)
            return false;
        if (Decimal::fromVariant(n).value_or(Decimal(0)) > Decimal(0)) {
            refusal = QStringLiteral("调整单号重复");
            return false;
        }
        const QString key = nextCode(sqlca(), prefixedSequence(QStringLiteral("tb_wl_kctjzb"), kKey, gs_ywdbm, 6,
                                                               QStringLiteral("单据编码已用完，不能再增加单据！")),
                                     usedUp);
        if (key.isNull())
            return false;
        header->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        header->setItem(row, kKey, key);
        header->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        for (int r = 1; r <= lines->rowCount(); ++r) {
            lines->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
            lines->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
            lines->setItem(r, kKey, key);
            lines->setItem(r, QStringLiteral("fds_mxbm"), key + zeroPadded(QString::number(r), 3));
        }
        if (!m_receipt.start(usedUp))
            return false;
        // Only the losses' materials are read, inside this transaction.
        QStringList marks;
        QVariantList values;
        for (const QString &m : losses) {
            marks << QStringLiteral("?");
            values << m;
        }
        if (marks.isEmpty()) {
            marks << QStringLiteral("?");
            values << QString();
        }
        BatchDraw batches(pool, marks.join(QStringLiteral(", ")), values);
        if (!batches.read())
            return false;
        for (int r = 1; r <= lines->rowCount(); ++r) {
            const Decimal q = lines->getItemNumber(r, kTzsl);
            if (q > Decimal(0)) {
                m_receipt.addLine(lines, r, r, kTzsl, kTzje);
                continue;
            }
            switch (batches.draw(lines->getItemString(r, kClbh), -q)) {
            case BatchDraw::Drawn:
                break;
            case BatchDraw::NoBatch:
                refusal = QStringLiteral("库存中没有该材料!");
                return false;
            case BatchDraw::UsedUpAtLast:
            case BatchDraw::NoFurther:
                refusal = QStringLiteral("库存不足!");
                return false;
            }
        }
        if (m_receipt.hasLines()) {
            header->setItem(row, QStringLiteral("fds_kcbm"), m_receipt.key());
            m_receipt.setHeader(header->getItem(row, QStringLiteral("fdd_tzrq")), header->getItem(row, QStringLiteral("fds_jbr")),
                                QStringLiteral("库存调整"));
        }
        if (header->update(true, false) != 1 || lines->update(true, false) != 1) {
            refusal = QStringLiteral("保存数据失败");
            return false;
        }
        if (!m_receipt.writeHeader()) {
            refusal = QStringLiteral("保存数据失败1");
            return false;
        }
        bool changed = false;
        if (!batches.write(&changed)) {
            refusal = QStringLiteral("保存数据失败2");
            return false;
        }
        if (!m_receipt.writeLines()) {
            refusal = QStringLiteral("保存数据失败3");
            return false;
        }
        return true;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), attempt);
    m_saving = false;
    pool->reset();
    if (rc != 0) {
        // Never stored: the next save draws its keys again.
        header->setItem(row, kKey, QVariant());
        header->setItem(row, QStringLiteral("fds_kcbm"), QVariant());
        m_receipt.drop();
        if (refusal == QLatin1String("调整单号重复"))
            return refuse(refusal, m_header, 0, kNumber);
        if (!usedUp.tell())
            ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("保存数据失败") : refusal);
        return setSaveResult(3);
    }
    m_receipt.stored();
    storedFinal(row);
}

} // namespace vq
