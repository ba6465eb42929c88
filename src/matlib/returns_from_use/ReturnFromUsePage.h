#pragma once
// The return-from-use page of the materials sheet (退料登记): material that comes back from use,
// against one confirmed requisition. The quantities are typed on the requisition's lines; the save
// turns each line with a quantity into a return line and books them into stock as one receipt
// "退料入库", all in one transaction. A stored slip is final: it is in stock once stored.

#include "matlib/catalogue/DocumentPage.h"
#include "matlib/receipts/receipt_posting.h"

namespace vq {

class ReturnFromUsePage : public DocumentPage {
public:
    explicit ReturnFromUsePage(w_wl_wlgl *sheet);

private:
    int lineChanged(int row, const QString &column, const QString &data) override;
    void ue_ztjc() override;
    void startNew() override;
    void editing(bool on) override;
    void save() override;
    void remove() override {}
    void headerLoaded(int rows) override;

    // A requisition number typed into the requisition's header: 2 when it loaded one.
    int requisitionTyped(const QString &data);
    void pickRequisition();
    void loadRequisition();
    void rejectRequisition();
    // The requisition's number free and white, or protected and grey.
    void requisitionNumberFree(bool free);

    ui::DwControl *m_requisition;  // dw_7
    ui::DwControl *m_returnLines;  // dw_8
    ReceiptPosting m_receipt;      // on dw_10
    QString m_justStored;          // the key of the slip the save shows again, while it does
};

} // namespace vq
