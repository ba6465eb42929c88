#pragma once
// "函数说明": the description of one function of the notice formulas, opened with the function's
// text as it stands in the catalogue (tb_gy_jktzd.fds_zde). Reads only; answers nothing.

#include "runtime/ui/wroot_sheet.h"

namespace vq::ui {
class CommandButton;
class MultiLineEdit;
}

namespace vq {

class w_jktzd_hssm : public ui::wroot_response {
    Q_OBJECT
public:
    w_jktzd_hssm();

    ui::CommandButton *cb_1;    // 关闭(&C)
    ui::MultiLineEdit *mle_1;   // the description, read only

private:
    void opening();
};

} // namespace vq
