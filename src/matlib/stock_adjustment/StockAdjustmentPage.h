#pragma once
// The stock-adjustment page of the materials sheet (库存调整): what a stock-take found, one line
// per material with a signed quantity. The save books the gains into stock as one receipt
// "库存调整" and draws the losses from the open receipt batches, oldest receipt first, all in one
// transaction. A stored adjustment is final.

#include "matlib/catalogue/DocumentPage.h"
#include "matlib/receipts/receipt_posting.h"

namespace vq {

class StockAdjustmentPage : public DocumentPage {
public:
    explicit StockAdjustmentPage(w_wl_wlgl *sheet);

private:
    int lineChanged(int row, const QString &column, const QString &data) override;
    void ue_ztjc() override;
    void save() override;
    void remove() override {}
    void headerLoaded(int rows) override;

    void pick(bool addLine);
    // The header's piece count and amount from the lines, an empty value counting 0.
    void totals();

    ReceiptPosting m_receipt;  // on dw_12
};

} // namespace vq
