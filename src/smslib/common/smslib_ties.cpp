// The SMS library declares no tie: what the sweep finds in its table is listed here untied, with why.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

// Found by the sweep of the schema (a column carrying another table's key) and not tied.
const bool swept = declareUntied({
        operatorStamp(QStringLiteral("tb_dx_xsffb.fds_czybm")),
        {QStringLiteral("tb_dx_xsffb.fds_khbm"),
         QStringLiteral("names no record as written: the compose window leaves it empty (notices/w_dxlr.cpp:66) and nothing else "
                        "writes it; a message's row is its own history, kept when its customer is deleted since")},
});

} // namespace

} // namespace vq
