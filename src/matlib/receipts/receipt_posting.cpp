#include "matlib/receipts/receipt_posting.h"

#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {
const char *const kMaterial[] = {"fds_clbh", "fds_clmc", "fds_gg", "fds_xh", "fds_dw"};
}

ReceiptPosting::ReceiptPosting(ui::DwControl *header) : m_header(header), m_lines(QStringLiteral("d_wl_rkdj_grid"))
{
    m_header->setDataObject(QStringLiteral("d_wl_rkdj"));
    m_header->replace(QStringLiteral("itemerror"), [] { return 3; });
}

bool ReceiptPosting::start(CodesUsedUp &usedUp)
{
    drop();
    m_header->setTransObject(&sqlca());
    m_lines.setTransObject(&sqlca());
    m_key = nextCode(sqlca(),
                     prefixedSequence(QStringLiteral("tb_wl_rckzb"), QStringLiteral("fds_kcbm"), QStringLiteral("R") + gs_ywdbm, 5,
                                      QStringLiteral("单据编码已用完，不能再增加单据！")),
                     usedUp);
    return !m_key.isNull();
}

void ReceiptPosting::addLine(const dw::DataStore *from, int row, int number, const QString &quantity, const QString &amount)
{
    const int at = m_lines.insertRow(0);
    m_lines.setItem(at, QStringLiteral("fds_czybm"), gs_czybm);
    m_lines.setItem(at, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    m_lines.setItem(at, QStringLiteral("fds_kcbm"), m_key);
    m_lines.setItem(at, QStringLiteral("fds_rclx"), QStringLiteral("R"));
    m_lines.setItem(at, QStringLiteral("fds_mxbm"), m_key + zeroPadded(QString::number(number), 3));
    for (const char *c : kMaterial)
        m_lines.setItem(at, QString::fromLatin1(c), from->getItem(row, QString::fromLatin1(c)));
    m_lines.setItem(at, QStringLiteral("fdn_sl"), from->getItem(row, quantity));
    m_lines.setItem(at, QStringLiteral("fdn_dj"), from->getItem(row, QStringLiteral("fdn_dj")));
    m_lines.setItem(at, QStringLiteral("fdn_je"), from->getItem(row, amount));
    m_lines.setItem(at, QStringLiteral("fdb_sx"), 1);
    m_quantity += from->isItemNull(row, quantity) ? Decimal(0) : from->getItemNumber(row, quantity);
    m_amount += from->isItemNull(row, amount) ? Decimal(0) : from->getItemNumber(row, amount);
}

void ReceiptPosting::setHeader(const QVariant &date, const QVariant &handler, const QString &category)
{
    dw::DataStore *header = m_header->dataStore();
    const int h = header->insertRow(0);
    header->setItem(h, QStringLiteral("fdn_sl"), m_quantity);
    header->setItem(h, QStringLiteral("fdn_je"), m_amount);
    header->setItem(h, QStringLiteral("fds_kcbm"), m_key);
    header->setItem(h, QStringLiteral("fds_czybm"), gs_czybm);
    header->setItem(h, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    header->setItem(h, QStringLiteral("fdd_rcrq"), date);
    header->setItem(h, QStringLiteral("fds_cgr"), handler);
    header->setItem(h, QStringLiteral("fds_jhlb"), category);
    header->setItem(h, QStringLiteral("fdb_sx"), 1);
}

bool ReceiptPosting::writeHeader()
{
    return m_header->dataStore()->update(true, false) == 1;
}

bool ReceiptPosting::writeLines()
{
    return m_lines.update(true, false) == 1;
}

void ReceiptPosting::stored()
{
    m_header->dataStore()->resetUpdate();
    m_lines.reset();
}

void ReceiptPosting::drop()
{
    m_header->reset();
    m_lines.reset();
    m_quantity = Decimal(0);
    m_amount = Decimal(0);
}

} // namespace vq
