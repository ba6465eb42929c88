#pragma once
// "销售出库": parts that leave a warehouse for a customer (type "06"), with the customer, the
// handler and the invoice type in its own header. A saved issue can be locked: locked, it is
// neither printed nor approved, and its parts count as held back in the free stock, until it
// is unlocked. The lock button's caption names what it will do.

#include "stocklib/documents/w_rck_root.h"

namespace vq {

class w_rck_zlck : public w_rck_root {
    Q_OBJECT
public:
    w_rck_zlck();

    uo_cmd_pic *pb_10;  // 单据锁定 / 单据解锁

protected:
    bool wf_save_check() override;

private:
    void lockClicked();
};

// The customer and the handler a sales document needs before it is saved; false after telling
// which is missing.
bool customerAndHandlerGiven(ui::DwControl *header);

} // namespace vq
