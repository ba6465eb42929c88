// This library's deletes whose dependants the database does not hold yet.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

const bool untied = declareUntied({
    {QStringLiteral("该单有退料记录,不能删除!"),
     QStringLiteral("not held yet: a return names the requisition line it returns, counted under the line's lock "
                    "(requisitions/RequisitionPage.cpp)")},
});

} // namespace

} // namespace vq
