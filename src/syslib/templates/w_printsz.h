#pragma once
// "打印设置" of a template page: the paper size and the detail band's height of the page editor's
// canvas (the open parameter), typed or computed from the paper and the copies on one sheet.
// It changes the canvas in memory only; the page's save stores it.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <QPointer>

namespace vq {

class w_printsz : public ui::wroot_sheet {
public:
    w_printsz();

    // The detail height for a size key (paper code and "A" one copy or "B" two); "" for none.
    static QString wf_chagedwsize(ui::DwControl *adw_dw, const QString &as_size);

    QPointer<ui::DwControl> idw_dw;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::StaticText *st_2, *st_1;
    ui::SingleLineEdit *sle_1;
    ui::DwControl *dw_1;
    ui::GroupBox *gb_1;
    ui::RadioButton *rb_1, *rb_2;
    ui::CommandButton *cb_1, *cb_2;

private:
    void open();
    // The paper code of the list; null when none.
    QVariant paperCode() const;
    void recompute(const QVariant &code, bool oneCopy);
    void apply();
};

} // namespace vq
