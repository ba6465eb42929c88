#pragma once
// The return page of the materials sheet (退货登记): material sent back to the supplier it came
// from. Its lines are picked from that supplier's confirmed order receipts, or looked up by a typed
// number or name; a quantity is tested against what its receipt brought in and against the stock.

#include "matlib/catalogue/DocumentPage.h"

#include <QList>

namespace vq {

struct gstru_cs;

class ReturnPage : public DocumentPage {
public:
    explicit ReturnPage(w_wl_wlgl *sheet);

private:
    int lineChanged(int row, const QString &column, const QString &data) override;
    void pick(bool addLine);
    void addLine();
    // The picked material on the line; the receipt and its supplier when the pick named one.
    void fill(int row, const gstru_cs &picked, bool withReceipt);
    // 1 when the quantity is refused, with the operator told why.
    int testQuantity(int row, const Decimal &quantity);

    QString refusedInSave() override;
    bool confirmAllowed(const QString &key, QString &refusal) override;
    // One line of a return: its receipt, material and quantity.
    struct Line { QString receipt, material; Decimal quantity; };
    // The lines' tests again, inside the transaction that writes them, over the whole return and
    // the returns confirmed meanwhile against the same receipts (`key` is this return's own,
    // empty while never stored): false when a read failed, else `refusal` empty or what refused.
    bool testInTransaction(const QList<Line> &lines, const QString &key, QString &refusal) const;
};

} // namespace vq
