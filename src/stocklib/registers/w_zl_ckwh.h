#pragma once
// "仓库信息维护": the live warehouses. A warehouse that a stock document names is not deleted.

#include "stocklib/registers/wroot_singledw.h"

namespace vq {

class w_zl_ckwh : public wroot_singledw {
    Q_OBJECT
public:
    w_zl_ckwh();

protected:
    int wf_del(QString &refusal) override;
};

} // namespace vq
