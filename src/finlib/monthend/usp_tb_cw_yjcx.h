#pragma once
// The one statement behind usp_tb_cw_yjcx (the month-end summary), for a caller that reads the
// component sums itself, as the closing's benchmark does.

#include <QString>
#include <QVariantList>

namespace vq {

// One row: receivables before and in the month, what paid them (before/before, before, in the
// month's receivables, collected in the month on earlier and on the month's receivables, income
// records of the month), then prepayments and deposits taken in the month.
QString yjcxStatement();
QVariantList yjcxParams(const QString &month, const QString &project);

} // namespace vq
