#pragma once
// "收款收据" (the receipt query, module "02_09"): the saved receipts listed in dw_5, the current one
// shown through the receipt template in dw_1 (or in dw_3, the template "02" of metered fees only),
// and reprinted through the template's print layout in dw_6. An operator holding "02_09_01" may
// correct receipt numbers and dates and save them; for every other one the list is read-only.

#include "runtime/ui/wroot_sheet.h"

namespace vq {
namespace ui {
class DwControl;
}

class w_cw_sjcx : public ui::wroot_sheet {
public:
    w_cw_sjcx();

    QString is_yzmc;   // the sample in use of the receipt template "01", read at open

    ui::DwControl *dw_4 = nullptr;
    ui::DwControl *dw_2 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::DwControl *dw_3 = nullptr;
    ui::DwControl *dw_6 = nullptr;
    ui::DwControl *dw_5 = nullptr;

    // The hidden header form's receipt number and collection date.
    bool wf_check_save();

protected:
    void beforeOpen() override;

private:
    void createControls();
    void construct();
    void opened();
    void postOpened();
    void showReceipt();
    int listClicked(int row, const QString &object);
    void save();
    void reprint();
    bool m_constructed = false;
};

} // namespace vq
