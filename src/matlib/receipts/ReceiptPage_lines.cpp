// The receipt's lines: picked from the catalogue, priced, deleted, totalled into the header; and the
// list, whose current row is the receipt shown.
#include "matlib/receipts/ReceiptPage.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

const QString kSl = QStringLiteral("fdn_sl");
const QString kDj = QStringLiteral("fdn_dj");
const QString kJe = QStringLiteral("fdn_je");

// An empty or unreadable value counts as 0.
Decimal typedNumber(QString text)
{
    text.remove(QLatin1Char(','));
    return Decimal::parse(text).value_or(Decimal(0));
}

} // namespace

void ReceiptPage::pick(bool addLine)
{
    if (!addLine && m_lines->getRow() < 1)
        return;
    gstru_cs parm;
    parm.s[1] = QStringLiteral("rk");
    parm.s[2] = QString();
    message().StringParm.clear();
    message().PowerObjectParm = QVariant();
    ui::openWindow(QStringLiteral("w_wl_clxz"), QVariant::fromValue(parm), m_sheet);
    if (message().StringParm == QLatin1String("ggg") || !message().PowerObjectParm.canConvert<gstru_cs>())
        return;
    gstru_cs picked = message().PowerObjectParm.value<gstru_cs>();
    message().PowerObjectParm = QVariant();
    dw::DataStore *lines = m_lines->dataStore();
    if (addLine) {
        const int row = m_lines->insertRow(0);
        m_lines->scrollToRow(row);
        m_lines->setRow(row);
        m_lines->setFocus();
    }
    const int row = m_lines->getRow();
    const QVariant number = sqlca().selectValue(QStringLiteral("select fds_clbh from tb_wl_clsxb where fds_clbm = ?"),
                                                {picked.s.value(1)});
    lines->setItem(row, QStringLiteral("clbh"), number.isNull() ? QString() : number.toString());
    const char *columns[] = {"fds_clbh", "fds_clmc", "fds_gg", "fds_xh", "fds_dw"};
    for (int i = 0; i < 5; ++i)
        lines->setItem(row, QString::fromLatin1(columns[i]), picked.s.value(i + 1));
    // The price as the catalogue holds it, at its two places.
    lines->setItem(row, kDj, Decimal::fromDouble(picked.d.value(1), 2));
    m_lines->setFocus();
    m_lines->setColumn(kSl);
    // A new material keeps the line's quantity: its amount follows the new price.
    if (!lines->isItemNull(row, kSl))
        recompute(row);
    else
        recompute(0);
}

void ReceiptPage::deleteLine()
{
    if (m_lines->getRow() < 1)
        return;
    m_lines->deleteRow(m_lines->getRow());
    recompute(0);
    m_sheet->enable("m_operation_save", true);
}

void ReceiptPage::lineChanged(int row, const QString &column, const QString &data)
{
    m_sheet->enable("m_operation_save", true);
    if (column != kSl && column != kDj)
        return;
    // The typed value is not in the row yet.
    m_lines->dataStore()->setItem(row, column, typedNumber(data));
    recompute(row);
}

void ReceiptPage::recompute(int row)
{
    dw::DataStore *lines = m_lines->dataStore();
    if (row > 0)
        lines->setItem(row, kJe, (lines->getItemNumber(row, kSl) * lines->getItemNumber(row, kDj)).round(2));
    Decimal quantity(0), amount(0);
    QStringList names;
    for (int r = 1; r <= lines->rowCount(); ++r) {
        quantity += lines->getItemNumber(r, kSl);
        amount += lines->getItemNumber(r, kJe);
        names << lines->getItemString(r, QStringLiteral("fds_clmc"));
    }
    const int at = m_header->getRow();
    if (at < 1)
        return;
    dw::DataStore *header = m_header->dataStore();
    header->setItem(at, kSl, quantity);
    header->setItem(at, kJe, amount);
    header->setItem(at, QStringLiteral("fds_pz"), names.join(QLatin1Char(',')).left(255));
}

void ReceiptPage::chooseRow(int row)
{
    if (row == 0)
        return;
    if (m_list->getRow() != row)
        m_list->setRow(row);
    // The receipt shown is only looked at: the edit flag clears with the tick, so the next 修改数据 opens it.
    m_sheet->dropEditFlag();
    load(m_list->dataStore()->getItemString(row, QStringLiteral("fds_kcbm")));
}

void ReceiptPage::load(const QString &key)
{
    f_setwhere(m_header, QStringLiteral("fds_kcbm = ?"), {key});
}

} // namespace vq
