#pragma once
// "供应商信息维护": the live suppliers. A supplier is deleted whatever documents name it.

#include "stocklib/registers/wroot_singledw.h"

namespace vq {

class w_zl_gyswh : public wroot_singledw {
    Q_OBJECT
public:
    w_zl_gyswh();

protected:
    int wf_del(QString &refusal) override;
};

} // namespace vq
