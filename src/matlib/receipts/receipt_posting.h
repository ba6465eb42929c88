#pragma once
// A receipt the other documents post into stock: kind R, confirmed at once, its key from the one
// receipt series of the business point, its lines copied from the document's. Built and written
// inside the posting save's transaction; nothing stays of it when that transaction rolls back.

#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"

#include <QString>

namespace vq {

namespace ui {
class DwControl;
}
struct CodesUsedUp;

class ReceiptPosting {
public:
    // `header` holds the receipt's header while it is written, and afterwards until the next one.
    explicit ReceiptPosting(ui::DwControl *header);

    // Starts a receipt afresh: the next key of the series; false when none is left or the read failed.
    bool start(CodesUsedUp &usedUp);
    const QString &key() const { return m_key; }
    // Line `number` of the receipt from row `row` of `from`, its quantity and amount in the named columns.
    void addLine(const dw::DataStore *from, int row, int number, const QString &quantity, const QString &amount);
    bool hasLines() const { return m_lines.rowCount() > 0; }
    // The header of category `category`, dated and bought by the document's date and handler,
    // carrying the lines' totals.
    void setHeader(const QVariant &date, const QVariant &handler, const QString &category);
    bool writeHeader();
    bool writeLines();
    // The commit has stored what was written.
    void stored();
    // Nothing was stored: nothing of it is kept.
    void drop();

private:
    ui::DwControl *m_header;
    dw::DataStore m_lines;
    struct Columns {
        int czybm = 0, ywdbm = 0, kcbm = 0, rclx = 0, mxbm = 0, sl = 0, dj = 0, je = 0, sx = 0;
        int material[5] = {};
    } m_columns;
    QString m_key;
    Decimal m_quantity, m_amount;
};

} // namespace vq
