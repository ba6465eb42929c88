#include "finlib/reading_receivable.h"

#include "runtime/db/Transaction.h"

namespace vq {

bool readingAmountIntoReceivable(Transaction &trans, const QString &readingCode)
{
    // Copied inside the database, so the receivable takes the amount at its stored scale.
    return trans.execute(QStringLiteral("update tb_cw_ysmxb set fdn_ysje = (select c.fdn_ysje from tb_cw_cbjlb c where c.fds_cbbm = ?) "
                                        "where fds_cbbm = ? and exists (select 1 from tb_cw_cbjlb c where c.fds_cbbm = ? "
                                        "and c.fdb_sxbs = 1)"),
                         {readingCode, readingCode, readingCode})
           == 0;
}

} // namespace vq
