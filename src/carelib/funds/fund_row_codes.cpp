#include "carelib/funds/fund_row_codes.h"

#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "rentlib/common/gf_getbm.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QList>

namespace vq {

bool fund_row_codes(dw::DataStore *ds, const QString &table, CodesUsedUp &usedUp)
{
    constexpr int width = 5;
    const CodeSequence seq = prefixedSequence(table, QStringLiteral("fds_bm"), gs_ywdbm, width, QString());
    const QString code = gf_getbm(sqlca(), seq.table, seq.column, seq.where, seq.args, gs_ywdbm, width, usedUp);
    if (code.isNull())
        return false;
    long long counter = code.right(width).toLongLong();
    QList<int> fresh;
    for (int r = 1; r <= ds->rowCount(); ++r)
        if (ds->getItemStatus(r, 0) == dw::ItemStatus::NewModified)
            fresh << r;
    if (counter + fresh.size() > 99999) {
        usedUp.message = QStringLiteral("编码序号已超过%1位，不能再生成新的编码！").arg(width);
        return false;
    }
    const int column = ds->columnNumber(QStringLiteral("fds_bm"));
    for (int r : fresh)
        ds->setItem(r, column, gs_ywdbm + zeroPadded(QString::number(++counter), width));
    return true;
}

} // namespace vq
