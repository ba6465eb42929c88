#pragma once
// usp_wltz: the parts ledger of a period, one row per part with its opening stock, what the period
// received and issued, from what the stock posting moved.

#include <QDate>
#include <QString>
#include <QVariantList>

namespace vq {

// The one grouped statement behind the ledger and its values: the days from `first` to `last`,
// both included, for warehouse `ckbm`, or every warehouse in use when `ckbm` is empty.
QString wltzStatement(bool oneWarehouse);
QVariantList wltzParams(const QDate &first, const QDate &last, const QString &ckbm);

} // namespace vq
