#pragma once
// A customer's payer account: the one live row of tb_zl_khzhb for the customer, made with a
// balance of 0 when there is none. Every save that ties a customer to a room calls it inside its
// own transaction (run through saveRetrying): the live account is unique per customer, so of two
// workstations making it at once the second is refused, runs again and finds the first's.

#include "fun/transactions/numbering.h"

#include <QString>

namespace vq {

// The account code; null when it could not be read or made (the transaction tells why, or
// `usedUp` holds a used-up sequence for the caller to say after its rollback).
QString payer_account(Transaction &trans, const QString &khbm, CodesUsedUp &usedUp);

} // namespace vq
