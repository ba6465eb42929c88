#pragma once
// "库存报警": the stock rows of one warehouse, or of all in use, standing below their lower limit
// or, as chosen, above their upper limit; a limit of 0 or none raises no alarm, nor does a
// quantity equal to the limit. Report "000007".

#include "invlib/inquiries/inquiry_sheet.h"

namespace vq {

class w_rck_kcbj : public inquiry_sheet {
    Q_OBJECT
public:
    w_rck_kcbj();

    ui::RadioButton *rb_1;   // 下限
    ui::RadioButton *rb_2;   // 上限

    void wf_setwhere(const QString &as_text) override;

private:
    void print();
};

} // namespace vq
