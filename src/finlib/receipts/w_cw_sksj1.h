#pragma once
// "收款收据" with meter and lease detail: the receipt of one collection on the sample in use of the
// template "01". "收据2" and "收据3" itemise (one line per paid row, readings, month, period, unit;
// "收据3" also brings in the registration's carried balance and carries the rest forward); any
// other sample ("收据1" among them) groups the amounts on the form's fixed fee-name rows. The
// lines to save (dw_5) are one per paid row either way, plus the late fee. It saves through the one
// receipt save (receipt_save.h) and reports "确定" to its opener once saved.

#include "finlib/receipts/receipt_window.h"
#include "runtime/core/Decimal.h"
#include "runtime/ui/wroot_sheet.h"

#include <QMap>
#include <QVector>
#include <optional>

namespace vq {
class Transaction;
enum class ReceiptSaveResult;
struct ReceiptParty;
namespace ui {
class CommandButton;
class DwControl;
class GroupBox;
} // namespace ui

class w_cw_sksj1 : public ui::wroot_sheet {
public:
    w_cw_sksj1();

    QString is_fds_tdbm;   // always "01"
    QString is_yzmc;       // the sample in use of "01"

    ui::DwControl *dw_3 = nullptr;
    ui::DwControl *dw_2 = nullptr;
    ui::CommandButton *cb_2 = nullptr;
    ui::CommandButton *cb_3 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::DwControl *dw_5 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::GroupBox *gb_1 = nullptr;
    ui::DwControl *dw_4 = nullptr;

    bool wf_check_save();
    // The itemised receipt ("收据2", "收据3"), from the rows handed over.
    void ue_open(ui::DwControl *ldw_dw);

protected:
    void beforeOpen() override;

private:
    bool itemised() const;
    void opened();
    void grouped(ui::DwControl *from, const QString &fjh, const QString &khmc, const QString &lxdh, const QDateTime &today);
    void addLine(ui::DwControl *from, int r, const Decimal &paid);
    void addLateFeeLine(const Decimal &fee);
    Decimal linesTotal() const;
    // Header and form take the number, payer, room and date; the form shows in print preview.
    void showReceipt(const QString &number, const ReceiptParty &p, const QDateTime &today,
                     std::initializer_list<std::pair<const char *, QVariant>> more);
    void postOpened();
    int headerChanged(const QString &column, const QString &text);
    // `confirmed`: asked already (the close's question); true when the receipt was stored.
    bool save(bool confirmed = false);
    ReceiptSaveResult writeBalance(Transaction &t);
    void ue_clicked();
    void print();

    QVector<std::optional<Decimal>> m_listedOwed;
    ReceiptLateFees m_lateFees;   // what the late-fee line collects, by receivable
    bool m_converted = false;
    bool m_constructed = false;
};

} // namespace vq
