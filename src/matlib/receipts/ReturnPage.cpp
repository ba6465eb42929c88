// The return's lines: picked from the supplier's receipts or looked up by what was typed, tested,
// priced and totalled into the header.
#include "matlib/receipts/ReturnPage.h"

#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "matlib/requisitions/stock_view.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/gstru_cs.h"

#include <QHash>
#include <QStringList>

#include <memory>

namespace vq {

namespace {

const QString kSl = QStringLiteral("fdn_sl");
const QString kDj = QStringLiteral("fdn_dj");

DocumentRules returnRules()
{
    DocumentRules r;
    r.listObject = QStringLiteral("d_wl_ckll");
    r.headerObject = QStringLiteral("d_wl_ckdj");
    r.linesObject = QStringLiteral("d_wl_tkdj_grid");
    r.headerTable = QStringLiteral("tb_wl_rckzb");
    r.linesTable = QStringLiteral("tb_wl_rckmxb");
    r.key = QStringLiteral("fds_kcbm");
    r.number = QStringLiteral("fds_rcdh");
    r.date = QStringLiteral("fdd_rcrq");
    r.kind = QStringLiteral("C");
    r.numberPrefix = QStringLiteral("CK");
    r.noLines = QStringLiteral("请添加退库明细...!");
    r.noNumber = QStringLiteral("请输入退库单号");
    r.duplicateNumber = QStringLiteral("退库单号重复");
    r.confirmFailed = QStringLiteral("退货失败!");
    // A negative return would add to what its receipt holds.
    r.noQuantity = QStringLiteral("IsNull(fdn_sl) OR fdn_sl <= 0");
    r.confirmKeptOnEditOff = true;
    // The return's state check counts what the header holds, not the text still in its field.
    r.stateAccepts = false;
    return r;
}

} // namespace

ReturnPage::ReturnPage(w_wl_wlgl *sheet)
    : DocumentPage(sheet, sheet->dw_ck, sheet->dw_ckmx, sheet->dw_4, {sheet->cb_4, sheet->cb_5, sheet->cb_6}, sheet->cb_ck,
                   returnRules())
{
    sheet->cb_6->on(QStringLiteral("clicked"), [this] { pick(false); });
    sheet->cb_4->on(QStringLiteral("clicked"), [this] { addLine(); });
    clickOnEnter(sheet->cb_4);
    sheet->cb_5->on(QStringLiteral("clicked"), [this] { deleteLine(); });
}

void ReturnPage::addLine()
{
    const int at = m_header->getRow();
    if (at < 1)
        return;
    m_header->acceptText();
    if (m_header->dataStore()->getItemString(at, QStringLiteral("fds_gysbm")).trimmed().isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请选择供应商"));
        m_header->setFocus();
        m_header->setColumn(QStringLiteral("fds_gysbm"));
        return;
    }
    pick(true);
}

void ReturnPage::pick(bool addLine)
{
    m_lines->acceptText();
    if (!addLine && m_lines->getRow() < 1)
        return;
    gstru_cs parm;
    parm.s[1] = QStringLiteral("ck");
    parm.s[2] = QString();
    const int at = m_header->getRow();
    parm.s[3] = at < 1 ? QString() : m_header->dataStore()->getItemString(at, QStringLiteral("fds_gysbm"));
    const std::optional<gstru_cs> picked = pickMaterial(parm);
    if (!picked)
        return;
    if (addLine)
        appendLine();
    fill(m_lines->getRow(), *picked, true);
    m_lines->setFocus();
    m_lines->setColumn(kSl);
}

void ReturnPage::fill(int row, const gstru_cs &picked, bool withReceipt)
{
    dw::DataStore *lines = m_lines->dataStore();
    setMaterial(row, picked);
    lines->setItem(row, kDj, Decimal::fromDouble(picked.d.value(1), 2));
    if (withReceipt) {
        lines->setItem(row, QStringLiteral("fds_rkbm"), picked.s.value(6));
        const int at = m_header->getRow();
        if (at > 0 && !picked.s.value(7).isEmpty())
            m_header->dataStore()->setItem(at, QStringLiteral("fds_gysbm"), picked.s.value(7));
    }
    // A quantity already on the line keeps its place; its amount follows the new price.
    recompute(lines->isItemNull(row, kSl) ? 0 : row);
}

int ReturnPage::lineChanged(int row, const QString &column, const QString &data)
{
    m_sheet->enable("m_operation_save", true);
    if (row == 0)
        return 0;
    dw::DataStore *lines = m_lines->dataStore();
    if (column == QLatin1String("fds_clbh") || column == QLatin1String("fds_clmc")) {
        // The materials in stock whose number or name holds the typed text, the text as a value.
        gstru_cs parm;
        parm.s[1] = QStringLiteral("ck");
        parm.s[2] = column;
        parm.values = {data};
        const std::optional<gstru_cs> picked = pickMaterial(parm);
        if (!picked)
            return 0;
        fill(row, *picked, false);
        m_lines->setColumn(kSl);
        // What the lookup set stands, not the typed text.
        return 2;
    }
    if (column != kSl && column != kDj)
        return 0;
    const Decimal typed = typedNumber(data);
    const Decimal quantity = column == kSl ? typed : lines->getItemNumber(row, kSl);
    if (testQuantity(row, quantity) != 0)
        return 1;
    lines->setItem(row, column, typed);
    recompute(row);
    return 0;
}

int ReturnPage::testQuantity(int row, const Decimal &quantity)
{
    dw::DataStore *lines = m_lines->dataStore();
    const QString material = lines->getItemString(row, QStringLiteral("fds_clbh"));
    const QString receipt = lines->getItemString(row, QStringLiteral("fds_rkbm"));
    const std::optional<Decimal> received = Decimal::fromVariant(sqlca().selectValue(
        QStringLiteral("select sum(fdn_sl) from tb_wl_rckmxb where trim(fds_kcbm) = trim(?) and fds_clbh = ?"), {receipt, material}));
    if (received && quantity > *received) {
        ui::messageBox(gs_ts, QStringLiteral("退货数量不能大于入库数量") + received->toString(2));
        return 1;
    }
    const std::optional<Decimal> stock = stockWithoutAdjustments(material);
    if (stock && quantity > *stock) {
        ui::messageBox(gs_ts, QStringLiteral("退货数量不能大于库存数量") + stock->toString(2));
        return 1;
    }
    return 0;
}

bool ReturnPage::testInTransaction(const QList<Line> &lines, const QString &key, QString &refusal) const
{
    refusal.clear();
    QHash<QString, Decimal> perReceipt, perMaterial;
    QStringList receiptOrder, materialOrder;
    for (const Line &l : lines) {
        if (!l.receipt.isEmpty()) {
            const QString k = l.receipt + QLatin1Char('\n') + l.material;
            if (!perReceipt.contains(k))
                receiptOrder << k;
            perReceipt[k] += l.quantity;
        }
        if (!perMaterial.contains(l.material))
            materialOrder << l.material;
        perMaterial[l.material] += l.quantity;
    }
    for (const QString &k : receiptOrder) {
        const QString receipt = k.section(QLatin1Char('\n'), 0, 0), material = k.section(QLatin1Char('\n'), 1);
        QVariantList got;
        if (sqlca().selectInto(QStringLiteral("select (select sum(r.fdn_sl) from tb_wl_rckmxb r where trim(r.fds_kcbm) = trim(?) and r.fds_clbh = ?), "
                                              "(select sum(c.fdn_sl) from tb_wl_rckmxb c where c.fds_rclx = 'C' and c.fdb_sx = 1 "
                                              "and c.fds_rkbm = ? and c.fds_clbh = ? and c.fds_kcbm <> ?)"),
                               {receipt, material, receipt, material, key}, got)
            != 0)
            return false;
        const std::optional<Decimal> received = Decimal::fromVariant(got.value(0));
        if (!received)
            continue;
        // Returns confirmed against the receipt since took their part of it.
        const Decimal left = *received - Decimal::fromVariant(got.value(1)).value_or(Decimal(0));
        if (perReceipt.value(k) > left) {
            refusal = QStringLiteral("退货数量不能大于入库数量") + left.toString(2);
            return true;
        }
    }
    for (const QString &material : materialOrder) {
        const std::optional<Decimal> stock = stockWithoutAdjustments(material);
        if (sqlca().SQLCode != 0)
            return false;
        if (stock && perMaterial.value(material) > *stock) {
            refusal = QStringLiteral("退货数量不能大于库存数量") + stock->toString(2);
            return true;
        }
    }
    return true;
}

QString ReturnPage::refusedInSave()
{
    dw::DataStore *lines = m_lines->dataStore();
    QList<Line> typed;
    for (int r = 1; r <= lines->rowCount(); ++r)
        typed.append({lines->getItemString(r, QStringLiteral("fds_rkbm")).trimmed(), lines->getItemString(r, QStringLiteral("fds_clbh")).trimmed(),
                      lines->getItemNumber(r, kSl)});
    QString refusal;
    if (!testInTransaction(typed, shownKey(), refusal))
        return QStringLiteral("保存数据失败");
    return refusal;
}

bool ReturnPage::confirmAllowed(const QString &key, QString &refusal)
{
    // The lines as stored, which the confirm puts into effect.
    QList<Line> storedLines;
    std::unique_ptr<Cursor> c =
        sqlca().open(QStringLiteral("select fds_rkbm, fds_clbh, fdn_sl from tb_wl_rckmxb where trim(fds_kcbm) = trim(?) order by fds_mxbm"), {key});
    int fetched = 0;
    while ((fetched = c->fetch()) == 0)
        storedLines.append({c->value(0).toString().trimmed(), c->value(1).toString().trimmed(), Decimal::fromVariant(c->value(2)).value_or(Decimal(0))});
    if (fetched != 100)
        return false;
    return testInTransaction(storedLines, key, refusal) && refusal.isEmpty();
}

} // namespace vq
