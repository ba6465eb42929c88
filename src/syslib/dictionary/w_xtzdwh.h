#pragma once
// "数据字典维护": the dictionary types as a tree of kinds and their types (d_treeview_zdwh); the
// type picked opens its entries in w_zdwh. A modal dialog of fixed size; it changes no data.

#include "runtime/ui/wroot_sheet.h"

namespace vq::ui {
class CommandButton;
class Tab;
} // namespace vq::ui

namespace vq {

class uo_treeview;

class w_xtzdwh : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_xtzdwh();

    // The type code of the last type selected in the tree; empty until one is.
    QString is_fds_bm;

    ui::Tab *tab_1 = nullptr;
    uo_treeview *tv_1 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr;

private:
    void openEntries();
};

} // namespace vq
