// The leasing library declares no tie of its own yet; what the sweep finds in its tables is listed
// here untied, with why.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

// Found by the sweep of the schema (a column carrying another table's key) and of the counts
// before a delete, and not tied: a column is tied once every writer of its table is listed.
const bool swept = declareUntied({
        operatorStamp(QStringLiteral("tb_cz_fksjb.fds_czybm")),
        {QStringLiteral("tb_cz_fksjb.fds_zlbm"),
         QStringLiteral("not held yet: names a row of tb_zl_zljlb by its key; the writers of tb_cz_fksjb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_zljlb.fds_czybm")),
        {QStringLiteral("tb_zl_zljlb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_zl_zljlb are not all listed yet")},
        {QStringLiteral("tb_zl_zljlb.fds_khbm"),
         QStringLiteral("not held yet: names a row of tb_ba_xlkhb, tb_zl_khdab, tb_zl_khzhb, tb_zl_khzlb by its key; the writers of tb_zl_zljlb are not all listed yet")},
});

} // namespace

} // namespace vq
