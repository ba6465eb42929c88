#include "carelib/common/stamp_new_row.h"

#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

namespace vq::care {

bool stampNewRow(dw::DataStore *ds, int row, const QString &table, const QString &column, int width,
                 const QString &usedUpText, CodesUsedUp &usedUp)
{
    const QString code = nextCode(sqlca(), prefixedSequence(table, column, gs_ywdbm, width, usedUpText), usedUp);
    if (code.isNull())
        return false;
    ds->setItem(row, column, code);
    ds->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    return true;
}

} // namespace vq::care
