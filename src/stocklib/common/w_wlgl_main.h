#pragma once
// "物料管理" (main menu, module "06_07"): the stock module's entry page, eighteen pictures with a
// caption under each. The caption under the pointer (on the picture or on the caption) shows bold
// blue; a click on either closes the page and opens that picture's stock window; Esc closes it. The
// page keeps the module id the menu set, so the windows it opens check their rights against it.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_wlgl_main : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_wlgl_main();

    ui::DwControl *dw_1;
    ui::StaticText *st_1;

    // The picture or caption through which the current caption was highlighted; empty when none is.
    QString is_col;

private:
    void hover(const QString &name);
    void clicked(const QString &name);
    void setCaption(const QString &caption, bool highlighted);
    // "text" or "bitmap" for the layout's objects, else empty.
    QString kindOf(const QString &name) const;
};

} // namespace vq
