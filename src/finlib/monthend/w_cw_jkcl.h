#pragma once
// "出纳扎帐" (module "02_08", opened from the collection desk's "出纳扎帐..."): the receipts the
// logged-in cashier recorded since his last hand-in, listed with their total and stored as one
// numbered hand-in of tb_cw_jkb; a stored hand-in shown by its date, and its report printed.
//
// The period's end is fixed when the hand-in is prepared: receipts entered afterwards fall into the
// next hand-in. The number is drawn inside the store's transaction, where the cashier's latest
// stored end and the count and sum of the period's receipts up to that end are read again; any
// change there since the hand-in was prepared stores nothing. On PostgreSQL the store first waits
// for the receipts being saved, so one entered before the end but committed later is not missed.

#include "runtime/core/Decimal.h"
#include "runtime/ui/wroot_sheet.h"

#include <QDateTime>
#include <QVariant>

namespace vq {
namespace ui {
class DwControl;
}
class Transaction;
struct CodeSequence;

class w_cw_jkcl : public ui::wroot_sheet {
public:
    w_cw_jkcl();

    ui::DwControl *dw_1 = nullptr;   // hidden: row 1 is the hand-in in the window
    ui::DwControl *dw_2 = nullptr;   // the hand-in's receipts, its data in the header texts

    // The next hand-in number of the logged-in cashier as it stands now; the store draws it again.
    QString wf_getjkh();
    // Shows the stored hand-in `as_jkh` with its receipts.
    void wf_jkcx(const QString &as_jkh);

    // A cashier's hand-ins at every business point, and the receipts after his latest one.
    struct Period {
        qlonglong handIns = 0;
        QDateTime lastEnd;    // the latest stored end; null without a hand-in
        QDateTime start, end; // the earliest and latest entry time after it, "000000" receipts included
        qlonglong count = 0;  // the receipts of the hand-in: after lastEnd, up to end, not "000000"
        Decimal sum;
        bool operator==(const Period &) const = default;
    };
    // The period as `trans` reads it now, ending at the latest receipt or at `end` when given;
    // false when a read failed.
    static bool readPeriod(Transaction &trans, const QString &czybm, Period &out, const QDateTime &end = QDateTime());
    // The hand-in numbers of this business point, the server's year and the cashier.
    static CodeSequence handInCodes();

private:
    void opened();
    void prepare();
    void store();
    void query();
    void print();
    void setHeader(const QString &jkh, const QString &jkr, const Decimal &jkje, const QDateTime &jkrq, const QDateTime &kssj,
                   const QDateTime &jssj);
    void clearHeader();
    void enable(const char *item, bool on);

    bool m_prepared = false;
    Period m_period;      // what the prepared hand-in was made from
    QString m_shownJkh;   // the number the prepared hand-in shows
};

} // namespace vq
