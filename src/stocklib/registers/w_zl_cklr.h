#pragma once
// "仓库维护": one warehouse. Number and name are required and unique among live warehouses; a new
// warehouse's key is the business point and the next of its 99 numbers, deleted keys counted.

#include "stocklib/registers/wroot_detail.h"

namespace vq {

class w_zl_cklr : public wroot_detail {
    Q_OBJECT
public:
    w_zl_cklr();

protected:
    bool wf_save_check(Refusal &refusal) override;
    std::optional<QString> wf_getbm(CodesUsedUp &usedUp) override;
    void ue_setitem(const QString &as_bm) override;
};

} // namespace vq
