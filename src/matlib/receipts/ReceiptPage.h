#pragma once
// The receipt page of the materials sheet (入库登记): the list of order receipts on the left, the
// header of one receipt and its lines on the right.
//
// A receipt is saved with its lines in one transaction that draws the receipt's key and the new
// lines' codes and checks the number; the change flags clear only at the commit, so a refused or
// failed save keeps everything for the next try. A confirmed receipt counts for stock and is final:
// the save and the delete read the stored confirmation inside their transaction and refuse it.

#include "runtime/core/Decimal.h"

#include <QString>

namespace vq {

namespace ui {
class CommandButton;
class DwControl;
}
class uo_datawindow;
class w_wl_wlgl;

class ReceiptPage {
public:
    explicit ReceiptPage(w_wl_wlgl *sheet);
    ~ReceiptPage();

    // "RK", the server's year and month and the next three digits of the month's numbers.
    static QString proposeNumber();

private:
    // The header: states and record operations.
    void ue_zt();
    void ue_ztjc();
    void startNew();
    void editing(bool on);
    void refresh();
    void query();
    void headerLoaded(int rows);
    void buttonsOn(bool on, bool confirm);

    // The lines and the list.
    void pick(bool addLine);
    void deleteLine();
    void lineChanged(int row, const QString &column, const QString &data);
    // The line's amount from its quantity and price, then the header's totals and materials.
    void recompute(int row);
    void chooseRow(int row);
    void load(const QString &key);

    // Save, delete, confirm.
    void save();
    void remove();
    void confirm();
    void refuse(const QString &text, ui::DwControl *where, int row, const QString &column);
    // The key of the receipt shown, empty for one never stored.
    QString shownKey() const;

    w_wl_wlgl *m_sheet;
    uo_datawindow *m_header;
    ui::DwControl *m_lines;
    ui::DwControl *m_list;
    bool m_saving = false;
};

} // namespace vq
