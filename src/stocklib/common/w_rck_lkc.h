#pragma once
// "零库存增加": gives a part that has no stock row in a warehouse one with quantity, cost and amount
// 0, so that an issue document can use it. Opened by the part search with the warehouse code as
// its text; closes with the new stock row's key (warehouse code and part code), or an empty text.
// Laid out and driven as the part search is; its list is always the catalogue.

#include "stocklib/common/w_rck_wlmlcz.h"

namespace vq {

class w_rck_lkc : public w_rck_wlmlcz {
    Q_OBJECT
public:
    w_rck_lkc();

    void wf_setwhere(const QString &as_text) override;
    void ue_rowcopy(const QString &as_bm) override;

protected:
    void opened() override;
    void choose() override;
    void addPart() override;
};

} // namespace vq
