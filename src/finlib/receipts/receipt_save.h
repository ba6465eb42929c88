#pragma once
// The save of a receipt, one for both receipt windows (w_cw_sksj, w_cw_sksj1): in one transaction
// (saveRetrying) the number's source (fds_sjdy) as it stands, the duplicate test of the stored
// number, in book mode the book as stored, the check that no receivable is settled twice, the
// collection serial, the lines, the header, the balance carried forward (sample "收据3") and the
// book. Nothing is shown here: the window speaks once the transaction has ended. A late fee
// collected is recorded per receivable (tb_cw_zljmx).

#include "runtime/core/Decimal.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace vq {

class Transaction;
struct CodesUsedUp;
namespace dw {
class DataStore;
}

enum class ReceiptSaveResult;

struct ReceiptSave {
    dw::DataStore *header = nullptr;   // d_cw_skzd, row 1
    dw::DataStore *lines = nullptr;    // d_wysk_print, one row per line
    dw::DataStore *book = nullptr;     // d_cw_sjh_czy or d_cw_sjh_bm, row 1; null when the cashier types the number
    // The receipt-number mode (fds_sjdy) read in the save's transaction, the first thing it reads:
    // `book` is then the window's book store, used only when the mode names a book.
    bool modeAtSave = false;
    // Per line: what its receivable still owed when the cashier listed it (null: no receivable).
    QVector<std::optional<Decimal>> listedOwed;
    // The receipt's late-fee line, by receivable: the fee collected, as the cashier left it.
    QMap<QString, Decimal> lateFees;
    // Each one's fee as the desk listed it, on the day it listed it (a receivable missing here was
    // listed at the fee collected). The save collects only while the fee listed is still due, and
    // records the day collected up to: the days before it are settled whatever fee was typed.
    QMap<QString, Decimal> listedLateFees;
    QDate lateFeesListedOn;
    // fdn_ybje is the lines' sum until a currency conversion set it.
    bool ybjeFollowsLines = true;
    // Written in the transaction after the header, before the book (the carried balance of "收据3");
    // anything but Saved rolls the receipt back with that result.
    std::function<ReceiptSaveResult(Transaction &)> carried;
};

enum class ReceiptSaveResult {
    Saved,
    NoNumber,        // "请先输入收据号！"
    NumberTooLong,   // "收据号不能超过10位！": with its year it would not fit fds_sjh
    TooManyLines,    // "一张收据不能超过99行！"
    Duplicate,       // "收据号使用重复，请检查！"
    BookUsedUp,      // "收据本已用完，请先进行收据设置！"
    Settled,         // "应收款已被其他操作员处理，请重新提取！"
    Overpaid,        // "付款金额不能大于尚欠金额，请检查！": a refund paid back beyond what it owes back
    LateFeeDayChanged, // the late fee listed changed with the day since the desk listed it
    WrongSign,       // "付款金额与尚欠金额正负不符，请检查！": a payment that would raise what is owed
    NoSerial,        // "收款流水号错误，请重试！" (or the used-up serials' message)
    BalanceChanged,  // "上次未缴金额已变化，请重新收款！"
    BalanceNotKept,  // "未缴金额无法结转，请检查收款人帐户！": no live account or registration to carry it
    Failed,          // "收据保存失败！"
};

struct ReceiptSaveOutcome {
    ReceiptSaveResult result = ReceiptSaveResult::Failed;
    QString number;      // N, the number as normalised, without the year
    QString nextNumber;  // after a duplicate in book mode: the number the next press takes
    Decimal lateFeeNow;  // after LateFeeDayChanged: the late fee of the receipt's receivables today
    QString message() const;
};

// The number as stored without its year: a number is its integer value with at least seven digits
// ("123" gives "0000123"), any other text stays as it is.
QString receiptNumber(const QString &typed);
// The number as the save stores it in `year`: the year, "-" and receiptNumber(typed).
QString storedReceiptNumber(const QString &typed, int year);
// The stored receipt number that a number typed with its year or without names: the one stored
// exactly as typed, else the newest year's "yyyy-" form of it. 1 found, 0 none, -1 a failed read.
int findReceiptNumber(Transaction &trans, const QString &typed, QString &stored);

// Saves on `trans`. In book mode the number is the book's current number, or the one stored
// meanwhile when that is further on; the stored book only moves forward and never past its end.
// On success the header holds the serial and the stored number ("yyyy-N"), the lines their codes,
// the book its next number, every store's flags reset. On failure nothing is stored and the
// header's number is N again; the stores keep their flags, so pressing again saves them afresh.
ReceiptSaveOutcome saveReceipt(Transaction &trans, ReceiptSave &save, CodesUsedUp &usedUp);

} // namespace vq
