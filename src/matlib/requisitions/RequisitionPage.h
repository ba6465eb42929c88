#pragma once
// The requisition page of the materials sheet (领料登记): material issued from the store, for a
// service job (work order, customer, room, telephone) or for other use. Its lines are picked from
// the materials in stock at their average receipt price, or looked up in the catalogue by a typed
// number or name; the save tests each line against the stock. The confirm draws every line from the
// open receipt batches of its material, oldest receipt first, in the transaction that confirms it.

#include "matlib/catalogue/DocumentPage.h"

namespace vq {

struct gstru_cs;

class RequisitionPage : public DocumentPage {
public:
    explicit RequisitionPage(w_wl_wlgl *sheet);

private:
    int lineChanged(int row, const QString &column, const QString &data) override;
    QString refusedInSave() override;
    void shown() override;
    void started() override;
    void confirm() override;

    void pick(bool addLine);
    void deleteReturnedLine();
    // The material on the line, at `price`; its amount follows when it has a quantity.
    void fill(int row, const gstru_cs &picked, const Decimal &price);
    // The service fields open and white for a service requisition, else protected and grey.
    void ue_lx(const QString &type);
};

} // namespace vq
