#pragma once
// "供应商": one supplier. Code and name are required and unique among live suppliers; the search
// code follows the name; a new supplier's key is the next of one five-digit sequence.

#include "stocklib/registers/wroot_detail.h"

namespace vq {

class w_zl_gyslr : public wroot_detail {
    Q_OBJECT
public:
    w_zl_gyslr();

protected:
    bool wf_save_check(Refusal &refusal) override;
    std::optional<QString> wf_getbm(CodesUsedUp &usedUp) override;
    int ue_itemchanged(int row, const QString &column, const QString &text) override;
};

} // namespace vq
