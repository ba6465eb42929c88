#pragma once
// "费用选择" of the collection desk: fees paid with no receivable behind them. With a room chosen on
// the desk any live fee item for that room and its payer (typically a periodic fee paid ahead for
// coming months), without one the live one-off items. The cashier builds a short list of lines in
// memory (dw_1 the current line's form, dw_2 the list, sharing one set of rows); "确定(&O)..."
// checks them, appends them to the desk's hand-over list dw_6, closes, and opens the receipt
// window on that list. Nothing is written here.

#include "runtime/core/Decimal.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

#include <QDate>
#include <memory>
#include <optional>

namespace vq {

namespace finlib { class uo_cwcal; }
namespace ui {
class CommandButton;
class DwControl;
}

class w_cw_ysfy : public ui::wroot_sheet {
public:
    w_cw_ysfy();
    ~w_cw_ysfy() override;

    ui::DwControl *dw_1;
    ui::CommandButton *cb_2;   // 关闭(&C)
    ui::CommandButton *cb_1;   // 确定(&O)...
    ui::DwControl *dw_2;
    ui::CommandButton *cb_3;   // 添加(&A)
    ui::CommandButton *cb_4;   // 删除(&D)

    gstru_cs igs_cs;
    std::unique_ptr<finlib::uo_cwcal> iuo_cw;

    // 1 when every line passes, else 0 after telling the first failure.
    int wf_check();
    // The start proposed for periodic fee `fee` of the desk's room and payer: the accounting month's
    // first day, the next month's once the month is charged for the fee, or the month after the
    // last one paid when that is later. Without an accounting month only the paid-through month;
    // null when there is neither.
    std::optional<QDate> proposedStart(const QString &fee) const;
    // A x M: the fee's amount for the room at quantity 1 (rounded by the item's rule) times the
    // months; null when there are no months.
    std::optional<Decimal> periodAmount(const QString &fee, std::optional<int> months) const;

private:
    void setUp();
    void ue_getchild();
    void ue_addrow();
    int itemChanged(int row, const QString &column, const QString &data);
    int feeChosen(int row, const QString &fee);
    int endMonthTyped(int row, const QString &data);
    void handOver();
    bool refuse(const QString &column, const QString &text);
    // The fee list's condition of the window's case, before any narrowing.
    QString feeCondition() const;
    bool withRoom() const;
};

} // namespace vq
