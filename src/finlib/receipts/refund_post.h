#pragma once
// The refund of an issued receipt: a second receipt under the same number in state "1", with a
// new serial, booked in the project's current month and dated the refund day, its header and
// every line the stored ones with their amounts negated (each line keeping its receivable), and
// the payer's carried amount before and after the reversal.
//
// Everything is read inside the save's transaction (run it through saveRetrying): the stored
// header and lines, the "already refunded" test, the serial and the carried amount. Of two
// cashiers refunding one receipt at once one stores the refund and the other is refused.
// Nothing here shows a message.

#include <QDate>
#include <QString>

namespace vq {

class Transaction;

namespace finlib {

struct RefundRequest {
    QString issuedSerial;   // fds_sklsh of the receipt refunded
    QDate date;             // the refund date
    QString sample;         // the receipt sample in use ("收据3" also sets the registration)
    QString operatorCode;
};

enum class RefundRefusal {
    None,
    Refunded,   // the number already has a refund or void receipt, or the header is not "0"
    BadData,    // no serial to be had, the receipt gone or without lines
};

struct RefundOutcome {
    RefundRefusal refusal = RefundRefusal::None;
    QString serial;         // the refund receipt's serial
};

// Stores the refund on `trans`, whose transaction is open; false when nothing may be stored,
// with the reason in `out` or in the transaction's status.
bool postRefund(Transaction &trans, const RefundRequest &r, RefundOutcome &out);

// A refund line's code: the serial and the line's position, two digits at least.
QString refundLineCode(const QString &serial, int n);

} // namespace finlib
} // namespace vq
