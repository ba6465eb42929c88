#pragma once
// What keeps a customer from moving out of a room: a prepayment still held, or a deposit collected
// and not refunded, on his live payer account for that room.

#include <QString>

namespace vq {

// The refusal to tell ("该客户有预交款未退,不能迁出!" or "该客户有押金未退,不能迁出!"), or empty when
// nothing is held. A count that cannot be read refuses as a held amount would. `account`, when
// given, receives the live account it read (empty when there is none).
QString move_out_hold(const QString &khbm, const QString &fcbm, QString *account = nullptr);

} // namespace vq
