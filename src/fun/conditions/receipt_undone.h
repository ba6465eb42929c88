#pragma once
// Whether a receipt has been refunded or voided. A refund ('1') or void ('2') header carries the
// receipt's number and business point; numbers are per business point, and a central database
// holds the receipts of several sites, so the two are matched together; a header stored without
// its point matches any. The schema's triggers and the owing view match them the same way.

#include <QString>

namespace vq {

// A condition true when a header of tb_cw_skzd whose state passes `state` (SQL after the column,
// such as "= '1'" or "in ('1', '2')") undoes the receipt whose serial is the SQL expression
// `serial` (a column, or '?').
QString receiptUndoneBySerial(const QString &serial, const QString &state);
// The count of such headers for the receipt of one serial bound to its '?'; 0 when none is stored.
QString receiptUndoneCount(const QString &state);

} // namespace vq
