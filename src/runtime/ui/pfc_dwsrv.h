#pragma once
// The DataWindow service a DataWindow control holds as `inv_dw`.
//
// Its right-button menu, for report grids: the grid's rbuttondown hands the press to
// pfc_rbuttondown_suppress, pfc_rbuttondown_popupmenu and pfc_rbuttondown_preview in that order.
// Outside print preview the menu offers "排序" (a submenu of the columns by their header texts),
// "筛选..." (the query dialog wroot_dw_query), "打印预览" when the preview option is on,
// "打印..." (the print options dialog w_dw_print_options) and "另存为..." (a file dialog; the
// type follows the name's extension). In print preview it offers "退出预览", "打印..." and
// "另存为...". Item names: m_sort (m_sort_<column>), m_filter, m_preview, m_print, m_saveas,
// m_closepreview.

#include <QObject>
#include <QString>

namespace vq::ui {

class DwControl;

class pfc_dwsrv : public QObject {
public:
    explicit pfc_dwsrv(DwControl *dw);
    // Enter in the control: moves on to the next field as Tab does; answers 1 (handled).
    long pfc_enter(DwControl *dw);
    // The preview option: the right-button menu offers print preview.
    int of_setpreview(bool on);
    bool previewOption() const { return m_preview; }
    // No right-button menu at all while on.
    void of_setsuppress(bool on) { m_suppress = on; }

    // The three handlers of a right-button press; each answers 1 when it took the press.
    long pfc_rbuttondown_suppress(DwControl *dw, int xpos, int ypos, long row, const QString &dwo);
    long pfc_rbuttondown_popupmenu(DwControl *dw, int xpos, int ypos, long row, const QString &dwo);
    long pfc_rbuttondown_preview(DwControl *dw, int xpos, int ypos, long row, const QString &dwo);

private:
    long showMenu(DwControl *dw, int xpos, int ypos, bool preview);
    int saveAs(DwControl *dw);
    DwControl *m_dw;
    bool m_suppress = false;
    bool m_preview = false;
    bool m_taken = false;   // this press has been handled
};

} // namespace vq::ui
