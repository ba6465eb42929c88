#pragma once
// The unit cost of a part in a warehouse by the costing method of the system parameters: the plan
// price, the oldest or newest open lot (the lots the posting draws), or the stock's average cost.

#include "runtime/core/Decimal.h"

#include <QString>

#include <optional>

namespace vq {

class Transaction;

// The costing method of the parameter row; `fallback` when there is no row or it cannot be read.
QString costingMethod(Transaction &trans, const QString &fallback = QString());

// The cost by `method`: "0" `planPrice`; "1" and "2" the first and the last open lot's price; `averageMethods` name the methods that take the stock's cost price. A lookup finding no
// row gives 0, a null found gives nullopt.
std::optional<Decimal> unitCost(Transaction &trans, const QString &method, const QString &warehouse, const QString &part,
                                const std::optional<Decimal> &planPrice, const QStringList &averageMethods);

} // namespace vq
