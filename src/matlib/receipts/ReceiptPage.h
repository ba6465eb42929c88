#pragma once
// The receipt page of the materials sheet (入库登记): the list of order receipts on the left, the
// header of one receipt and its lines on the right. Its lines are picked from the live catalogue
// at the catalogue's price; the header lists their materials.

#include "matlib/catalogue/DocumentPage.h"

namespace vq {

class ReceiptPage : public DocumentPage {
public:
    explicit ReceiptPage(w_wl_wlgl *sheet);

private:
    int lineChanged(int row, const QString &column, const QString &data) override;
    void pick(bool addLine);
};

} // namespace vq
