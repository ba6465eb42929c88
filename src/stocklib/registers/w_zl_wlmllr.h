#pragma once
// "物料维护": one part. Number, unit, name and category are required, the number unique among live
// parts, a planned price required under planned-cost stock costing, prices never negative. The
// mnemonic follows the name and the package unit the unit; the category list ends with a row
// that adds a category on the spot. A new part's key is the next of one eight-digit sequence.

#include "stocklib/registers/wroot_detail.h"

namespace vq {

class w_zl_wlmllr : public wroot_detail {
    Q_OBJECT
public:
    w_zl_wlmllr();

    // Hidden: nothing in the program shows them.
    uo_cmd_pic *pb_3;
    uo_cmd_pic *pb_4;

    // The code and text of the category list's last row, which adds a category.
    static const char *const kAddCategoryCode;

protected:
    bool wf_save_check(Refusal &refusal) override;
    std::optional<QString> wf_getbm(CodesUsedUp &usedUp) override;
    int ue_itemchanged(int row, const QString &column, const QString &text) override;
    void ue_childretrieve(const QString &as_dwoname) override;

private:
    void presetCategory();
    void categories();
};

} // namespace vq
