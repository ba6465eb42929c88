#pragma once
// "收款收据": the numbered receipt of one collection at the desk. Opened as a response window with
// the desk's receivables (rows of d_cw_qkmxb, the amount paid now in bcfkje, the late fee in the
// text of zlj), it builds the receipt on the template "01", or "02" for metered fees only: the
// on-screen form dw_1 from the template library file, the header dw_2, the lines to save dw_5 and,
// in book mode, the receipt book dw_3. "确定(&O)" saves it (receipt_save.h), "打印(&P)" prints it,
// "关闭(&C)" closes with "确定" once it was saved, else the empty text.

#include "finlib/receipts/receipt_window.h"
#include "runtime/core/Decimal.h"
#include "runtime/ui/wroot_sheet.h"

#include <QMap>
#include <QVector>
#include <optional>

namespace vq {
namespace ui {
class CommandButton;
class DwControl;
class GroupBox;
} // namespace ui

class w_cw_sksj : public ui::wroot_sheet {
public:
    w_cw_sksj();

    QString is_fds_tdbm;   // the template chosen at open, "01" or "02"

    ui::DwControl *dw_3 = nullptr;
    ui::DwControl *dw_2 = nullptr;
    ui::CommandButton *cb_2 = nullptr;
    ui::CommandButton *cb_3 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::DwControl *dw_5 = nullptr;
    ui::DwControl *dw_4 = nullptr;
    ui::GroupBox *gb_1 = nullptr;

    // The header's receipt number and collection date as the save wants them.
    bool wf_check_save();

protected:
    void beforeOpen() override;

private:
    void opened();
    void postOpened();
    int headerChanged(int row, const QString &column, const QString &text);
    bool checkDates();
    // `confirmed`: asked already (the close's question); true when the receipt was stored.
    bool save(bool confirmed = false);
    void print();
    // Per saved line: what its receivable owed when listed.
    QVector<std::optional<Decimal>> m_listedOwed;
    ReceiptLateFees m_lateFees;   // what the late-fee line collects, by receivable
    bool m_converted = false;
    bool m_constructed = false;
};

} // namespace vq
