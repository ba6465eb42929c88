#pragma once
// Month-end closing "月结处理" (main menu, module "02_11"): for the project chosen in the picker, its
// accounting-month row of tb_cw_yjb and the month's summary (usp_tb_cw_yjcx), and the closing
// that moves the month on by one. A project without a row shows the server's current month and
// its first closing (the initial closing) stores that month as it stands.
//
// The closing is one transaction that reads the row again: a row another workstation closed
// since the load is refused, so two workstations closing at once advance the month once. The new
// month is our own calendar arithmetic on the first day of the shown month. The month field is
// editable, at every load, only for an operator holding "02_11_01"; a typed month, an earlier one
// too, is what the closing advances, and the summary follows it. A month later than the month of
// the server's date is never closed, the initial closing's included: nothing is written then.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

#include <QDateTime>

namespace vq {

namespace ui { class DwControl; }
class uo_xmxz;

class w_cw_yjcl : public ui::wroot_sheet {
public:
    w_cw_yjcl();

    uo_xmxz *uo_1 = nullptr;
    ui::DwControl *dw_1;
    ui::DwControl *dw_2;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;
    ui::GroupBox *gb_1;
    ui::GroupBox *gb_2;
    ui::StaticText *st_2;
    ui::StaticText *st_3;
    ui::StaticText *st_4;

    // The operator's count of the right "02_11_01", read at each load.
    int il_right = 0;

private:
    void load(const QString &project);
    void closeMonth();

    // The stored row as the load found it, to know at the closing whether it is still that row.
    bool m_stored = false;
    QString m_storedMonth;
    QDateTime m_storedAt;
};

} // namespace vq
