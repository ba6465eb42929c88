#pragma once
// The system parameters "系统参数设置": the one row of tb_gy_xtcsb in d_gy_xtscb, a modal dialog
// opened from the main menu ("05_01") and by the frame at the first start of an installation.
// Its save derives the business point code from the typed one, asks before the code of an existing
// installation changes, and writes the row in one transaction.

#include "runtime/ui/wroot_sheet.h"

namespace vq::ui {
class CommandButton;
class DwControl;
class Tab;
} // namespace vq::ui

namespace vq {

class w_xtcsb : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_xtcsb();

    // Shows the save button only to an operator holding "05_01_08".
    void wf_power_set();

    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_3 = nullptr;
    ui::Tab *tab_1 = nullptr;
    ui::DwControl *dw_1 = nullptr;

private:
    // False when nothing was stored (refused, failed, or no right to save).
    bool save();
    void closeAsking();
    bool m_canSave = true;
};

} // namespace vq
