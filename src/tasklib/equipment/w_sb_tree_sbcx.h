#pragma once
// "设备查询": a piece of equipment found by its category and its number or name, then chosen in the
// equipment register's tree as a click would choose it. Opened with that tree.

#include "runtime/ui/Controls.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/Window.h"

#include <QPointer>

namespace vq {

class w_sb_tree_sbcx : public ui::Window {
public:
    w_sb_tree_sbcx();

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::StaticText *st_1;
    ui::DropDownListBox *ddlb_lb;
    ui::StaticText *st_2;
    ui::SingleLineEdit *sle_1;
    ui::StaticText *st_3;
    ui::SingleLineEdit *sle_2;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

    QPointer<ui::TreeView> itv_1;

    // The code of the equipment of `category` with that number and name (either may be empty),
    // this site's first; empty when there is none.
    static QString findCode(const QString &category, const QString &number, const QString &name);

private:
    void search();
};

} // namespace vq
