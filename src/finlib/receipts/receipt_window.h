#pragma once
// What the two receipt windows (w_cw_sksj, w_cw_sksj1) do alike around the one receipt save: the
// header form's set-up, the receipt number from the book at open, the payer and room of the rows
// handed over, the header's edits, the confirmed save with its messages, and the print mode.

#include "finlib/receipts/receipt_save.h"

#include <QString>

namespace vq {
namespace ui {
class CommandButton;
class DwControl;
} // namespace ui

// The header form's drop-downs (settlement ways "020", live currencies) and its one row.
void constructReceiptHeader(ui::DwControl *dw_2);

// The receipt number at open: empty when typed (mode "0" or none); in book mode the current
// number of the operator's or the department's book in dw_3, the number then out of the tab order
// of the form (dw_1) and the header (dw_2). False when no usable book is found ("请先进行收据设置！"
// said): the window closes.
bool takeReceiptNumber(ui::DwControl *dw_1, ui::DwControl *dw_2, ui::DwControl *dw_3, QString &number);

// The receipt number on the receipt as the save will store it, with this year in front; an empty
// number leaves the receipt's empty.
void showReceiptNumber(ui::DwControl *dw_1, const QString &number);

// Who pays for which room, from row 1 of the rows handed over.
struct ReceiptParty {
    QString fcbm, fjh, xmbm, zhbm, khmc, lxdh;
    QString zhbmAsHanded;   // for the lookups that use the code as it came
};
ReceiptParty receiptParty(ui::DwControl *from);

// The header's edits shared by both windows: the number and date copied onto the form, the
// amount in a currency, the remark on the form's last row. `converted` turns true once a currency
// set fdn_ybje.
void receiptHeaderChanged(ui::DwControl *dw_1, ui::DwControl *dw_2, const QString &column, const QString &text, bool &converted);

// The form's foot as the paper will show it: the amount received and the settlement way on every
// row of the form (its foot shows the last), and the cashier and the way by name.
void showReceiptFoot(ui::DwControl *dw_1, const QVariant &received, const QVariant &way);

// A stored receipt shown on its template with filler lines after its own: the last line carries
// row 1's remark, cashier, amount received and way, which the layout's foot shows from it.
void carryReceiptFoot(ui::DwControl *shown);

// The collection date as the save wants it ("日期输入非法，请检查！", "请输入收费日期！").
bool receiptDatesValid(ui::DwControl *dw_2);
// wf_check_save: the number, then the date.
bool receiptHeaderValid(ui::DwControl *dw_2);

// The late fees a receipt collects, by receivable: as the rows handed over carry them (the
// cashier may have typed over them), and as the desk listed them on the day it listed them.
struct ReceiptLateFees {
    QMap<QString, Decimal> collected, listed;
    QDate listedOn;
    void clear() { *this = ReceiptLateFees(); }
};

// The confirmed save: the date checks, "你确定要保存收据吗！", the one receipt save, then the form
// read-only, print enabled, save disabled; or the failure's message, the form showing the number
// the next press takes. True when saved.
struct ReceiptWindowSave {
    ui::DwControl *dw_1 = nullptr, *dw_2 = nullptr, *dw_3 = nullptr, *dw_5 = nullptr;
    ui::CommandButton *cb_1 = nullptr, *cb_3 = nullptr;
    QVector<std::optional<Decimal>> listedOwed;
    ReceiptLateFees lateFees;
    bool ybjeFollowsLines = true;
    std::function<ReceiptSaveResult(Transaction &)> carried;
    // The Yes of the close's question stands for the save's own.
    bool confirmed = false;
};
bool saveReceiptWindow(ReceiptWindowSave &s);

// The late fee of each receivable the rows handed over pay (their amount paid now above 0), as
// the desk's late-fee total sums them, with the fee the desk listed for it.
ReceiptLateFees receiptLateFees(ui::DwControl *from);

// Prints the copy in the print mode of the parameters: "0", empty or no row sends the receipt
// printer its control bytes first; anything else, null included, prints the DataWindow itself.
void printReceiptCopy(ui::DwControl *dw_4);

} // namespace vq
