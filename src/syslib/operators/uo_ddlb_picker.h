#pragma once
// A picker user object: a label and a pick-only drop-down list at the places the pickers share.
// Every pick of the operator runs picked(), which sets the holder's variables and raises
// ue_editchanged; ue_finditem (a text) picks by name without raising it.

#include "runtime/ui/Controls.h"

#include <functional>

namespace vq {

class uo_ddlb_picker : public ui::UserObject {
public:
    ui::StaticText *st_1;
    ui::DropDownListBox *ddlb_1;

    virtual int ue_finditem(const QString &text) = 0;

protected:
    // `onEditChanged` is scripted before the descendant fills the list, so it hears the first pick too.
    uo_ddlb_picker(QWidget *parent, const QString &className, const QString &label,
                   const std::function<void(const QString &)> &onEditChanged);
    virtual void picked() = 0;
};

} // namespace vq
