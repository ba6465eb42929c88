// The ties whose later table is one of this library's: a lease's payment events under the lease.
// A lease under its room and its tenant is declared by the rooms library, which holds those tables.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

// The events are generated and edited for the lease on show, picked among the live ones; a renewal
// keeps the old lease's events as they are. The lease's delete lets its events stay.
const bool declared = declareTies(
    QStringLiteral("rentlib"),
    {
        RecordTie::under(QStringLiteral("lease_event"), 1601, QStringLiteral("tb_zl_zljlb"), QStringLiteral("fds_zlbm"),
                         QStringLiteral("tb_cz_fksjb"), QStringLiteral("fds_zlbm"),
                         QStringLiteral("该租赁合同已被其他操作员删除（或修改），不能保存！")),
    });

// A code compares alike on both sides of every tie from here on, a trailing blank left out.
const bool trimmed = trimTiesFrom(QStringLiteral("rentlib"), 1602);
// Every dependant read by its trimmed code, as the statements that delete, count or join it compare it.
const bool dependantsIndexed = indexDependantsFrom(QStringLiteral("rentlib"), 1630);

// Found by the sweep of the schema (a column carrying another table's key) and not tied.
const bool swept = declareUntied({
        operatorStamp(QStringLiteral("tb_cz_fksjb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_zljlb.fds_czybm")),
});

} // namespace

} // namespace vq
