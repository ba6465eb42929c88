#pragma once
// "缴款通知单": the payment notices of the rooms and the month that the query dialog chooses, one
// row of v_cw_jkqd each, shown in the notice layout of the template library file (template "04")
// and printed in full (the very rows shown) or onto pre-printed forms (the overlay layout,
// retrieved with the same condition and order). A frame window of its own with its sheet menu
// m_work and an empty client area mdi_1 under the controls. Columns named "sm..." (text) and
// "mj..." (numbers) hold one value for every notice on show; nothing is stored.

#include "finlib/notices/w_jktzd_query.h"
#include "syslib/printing/w_gy_print.h"

class QMdiArea;
class QMenuBar;
class QToolBar;

namespace vq::ui {
class WorkProgress;
}

namespace vq {

class w_jktzd_dy : public w_gy_print {
    Q_OBJECT
public:
    w_jktzd_dy();

    QMdiArea *mdi_1 = nullptr;

    // The layout's columns tagged "1" take their initial value in every row of dw_1.
    int wf_setvalue(ui::DwControl *as_dw);
    void wf_value(ui::DwControl *) {}

    // The condition of the notices on show.
    const str_notice_query &query() const { return m_query; }

protected:
    void beforeOpen() override;

private:
    void opening();
    void askQuery();
    void print();
    void spread(int row, const QString &column, const QString &text);
    void moveTo(int row);

    QMenuBar *m_bar = nullptr;
    QToolBar *m_tools = nullptr;
    str_notice_query m_query;
    ui::WorkProgress *m_progress = nullptr;   // while the notices are read
    int m_total = 0;
};

} // namespace vq
