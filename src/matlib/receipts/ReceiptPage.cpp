// The receipt's lines: picked from the catalogue, priced, totalled into the header.
#include "matlib/receipts/ReceiptPage.h"

#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

DocumentRules receiptRules()
{
    DocumentRules r;
    r.listObject = QStringLiteral("d_wl_rkll");
    r.headerObject = QStringLiteral("d_wl_rkdj");
    r.linesObject = QStringLiteral("d_wl_rkdj_grid");
    r.headerTable = QStringLiteral("tb_wl_rckzb");
    r.linesTable = QStringLiteral("tb_wl_rckmxb");
    r.key = QStringLiteral("fds_kcbm");
    r.number = QStringLiteral("fds_rcdh");
    r.date = QStringLiteral("fdd_rcrq");
    r.kind = QStringLiteral("R");
    r.numberPrefix = QStringLiteral("RK");
    r.listCondition = QStringLiteral("fds_rclx = 'R' and fds_jhlb = '订单入库'");
    r.noLines = QStringLiteral("请添加入库明细...!");
    r.noNumber = QStringLiteral("请输入入库单号");
    r.duplicateNumber = QStringLiteral("入库单号重复");
    r.confirmFailed = QStringLiteral("入库失败!");
    r.noQuantity = QStringLiteral("IsNull(fdn_sl) OR fdn_sl = 0");
    r.namesColumn = QStringLiteral("fds_pz");
    return r;
}

} // namespace

ReceiptPage::ReceiptPage(w_wl_wlgl *sheet)
    : DocumentPage(sheet, sheet->dw_rk, sheet->dw_rkmx, sheet->dw_3, {sheet->cb_1, sheet->cb_2, sheet->cb_3}, sheet->cb_rk,
                   receiptRules())
{
    sheet->cb_3->on(QStringLiteral("clicked"), [this] { pick(false); });
    sheet->cb_1->on(QStringLiteral("clicked"), [this] { pick(true); });
    clickOnEnter(sheet->cb_1);
    sheet->cb_2->on(QStringLiteral("clicked"), [this] { deleteLine(); });
}

void ReceiptPage::pick(bool addLine)
{
    if (!addLine && m_lines->getRow() < 1)
        return;
    gstru_cs parm;
    parm.s[1] = QStringLiteral("rk");
    parm.s[2] = QString();
    const std::optional<gstru_cs> answer = pickMaterial(parm);
    if (!answer)
        return;
    const gstru_cs &picked = *answer;
    dw::DataStore *lines = m_lines->dataStore();
    if (addLine)
        appendLine();
    const int row = m_lines->getRow();
    const QVariant number = sqlca().selectValue(QStringLiteral("select fds_clbh from tb_wl_clsxb where fds_clbm = ?"),
                                                {picked.s.value(1)});
    lines->setItem(row, QStringLiteral("clbh"), number.isNull() ? QString() : number.toString());
    setMaterial(row, picked);
    // The price as the catalogue holds it, at its two places.
    lines->setItem(row, QStringLiteral("fdn_dj"), Decimal::fromDouble(picked.d.value(1), 2));
    m_lines->setFocus();
    m_lines->setColumn(QStringLiteral("fdn_sl"));
    // A new material keeps the line's quantity: its amount follows the new price.
    if (!lines->isItemNull(row, QStringLiteral("fdn_sl")))
        recompute(row);
    else
        recompute(0);
}

int ReceiptPage::lineChanged(int row, const QString &column, const QString &data)
{
    m_sheet->enable("m_operation_save", true);
    if (column != QLatin1String("fdn_sl") && column != QLatin1String("fdn_dj"))
        return 0;
    // The typed value is not in the row yet.
    m_lines->dataStore()->setItem(row, column, typedNumber(data));
    recompute(row);
    return 0;
}

} // namespace vq
