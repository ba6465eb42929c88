#include "fun/transactions/begin_trans.h"

#include "runtime/db/Transaction.h"

namespace vq {

void begin_trans()
{
    sqlca().begin(QStringLiteral("action_begin"), true);
}

void commit_trans()
{
    sqlca().commit();
}

void rollback_trans()
{
    sqlca().rollback();
}

} // namespace vq
