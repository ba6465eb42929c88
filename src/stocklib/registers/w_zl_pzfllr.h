#pragma once
// "品种分类": one part category. Short code and name are required and unique among live
// categories; the mnemonic follows the name. A new category takes the next two-digit key and the
// next level code under the parent its opener names (top level for "000" or none).

#include "stocklib/registers/wroot_detail.h"

namespace vq {

class w_zl_pzfllr : public wroot_detail {
    Q_OBJECT
public:
    w_zl_pzfllr();

protected:
    bool wf_save_check(Refusal &refusal) override;
    std::optional<QString> wf_getbm(CodesUsedUp &usedUp) override;
    void ue_setitem(const QString &as_bm) override;
    int ue_itemchanged(int row, const QString &column, const QString &text) override;

private:
    QString m_fjbm;
};

} // namespace vq
