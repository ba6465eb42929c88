#pragma once
// "票据领用": one batch of the book register, new (opened with the empty text, from the choices of
// the open w_cw_pjgl) or corrected (opened with its issue code). "保存(&S)" checks the range and
// saves, and the dialog stays; "关闭(&C)" answers "保存" once a save succeeded, else the empty text.
//
// The issue code shown for a new batch is drawn again in its first save, inside the transaction,
// and the issue number follows it unless the operator typed another. A correction is stored only
// while the batch is still inactive.

#include "runtime/ui/wroot_sheet.h"

namespace vq {
namespace ui {
class CommandButton;
class DwControl;
} // namespace ui

class w_cw_pjlymx : public ui::wroot_sheet {
public:
    w_cw_pjlymx();

    ui::DwControl *dw_1 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr;

    bool ib_save = false;

private:
    void newBatch();
    void save();
    bool m_saving = false;
    bool m_correcting = false;   // opened with a batch's code
};

} // namespace vq
