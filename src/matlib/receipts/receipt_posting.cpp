#include "matlib/receipts/receipt_posting.h"

#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"

#include <iterator>

namespace vq {

namespace {
const char *const kMaterial[] = {"fds_clbh", "fds_clmc", "fds_gg", "fds_xh", "fds_dw"};
static_assert(std::size(kMaterial) == 5);
}

ReceiptPosting::ReceiptPosting(ui::DwControl *header) : m_header(header), m_lines(QStringLiteral("d_wl_rkdj_grid"))
{
    // The lines' cells by number: a save adds many lines, each a dozen cells.
    m_columns.czybm = m_lines.columnNumber(QStringLiteral("fds_czybm"));
    m_columns.ywdbm = m_lines.columnNumber(QStringLiteral("fds_ywdbm"));
    m_columns.kcbm = m_lines.columnNumber(QStringLiteral("fds_kcbm"));
    m_columns.rclx = m_lines.columnNumber(QStringLiteral("fds_rclx"));
    m_columns.mxbm = m_lines.columnNumber(QStringLiteral("fds_mxbm"));
    m_columns.sl = m_lines.columnNumber(QStringLiteral("fdn_sl"));
    m_columns.dj = m_lines.columnNumber(QStringLiteral("fdn_dj"));
    m_columns.je = m_lines.columnNumber(QStringLiteral("fdn_je"));
    m_columns.sx = m_lines.columnNumber(QStringLiteral("fdb_sx"));
    for (size_t i = 0; i < std::size(kMaterial); ++i)
        m_columns.material[i] = m_lines.columnNumber(QString::fromLatin1(kMaterial[i]));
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
    const auto isNull = [](const QVariant &v) { return !v.isValid() || v.isNull(); };
    const Columns &to = m_columns;
    const int at = m_lines.insertRow(0);
    m_lines.setItem(at, to.czybm, gs_czybm);
    m_lines.setItem(at, to.ywdbm, gs_ywdbm);
    m_lines.setItem(at, to.kcbm, m_key);
    m_lines.setItem(at, to.rclx, QStringLiteral("R"));
    m_lines.setItem(at, to.mxbm, m_key + zeroPadded(QString::number(number), 3));
    for (size_t i = 0; i < std::size(kMaterial); ++i)
        m_lines.setItem(at, to.material[i], from->getItem(row, QString::fromLatin1(kMaterial[i])));
    const int q = from->columnNumber(quantity), a = from->columnNumber(amount);
    const QVariant sl = from->getItem(row, q), je = from->getItem(row, a);
    m_lines.setItem(at, to.sl, sl);
    m_lines.setItem(at, to.dj, from->getItem(row, QStringLiteral("fdn_dj")));
    m_lines.setItem(at, to.je, je);
    m_lines.setItem(at, to.sx, 1);
    m_quantity += isNull(sl) ? Decimal(0) : from->getItemNumber(row, q);
    m_amount += isNull(je) ? Decimal(0) : from->getItemNumber(row, a);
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
