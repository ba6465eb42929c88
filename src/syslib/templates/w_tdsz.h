#pragma once
// "套打设置": every print template in a one-level tree; the template selected and its sample in
// use open that sample in w_tdyzxz. A modal dialog of fixed size without a menu; it writes nothing.

#include "runtime/ui/wroot_sheet.h"

namespace vq::ui {
class CommandButton;
class Tab;
} // namespace vq::ui

namespace vq {

class uo_treeview;

class w_tdsz : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_tdsz();

    QString is_bbbm;   // the template selected
    QString is_bbmc;   // its sample in use, as last read

    ui::Tab *tab_1 = nullptr;
    uo_treeview *tv_1 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr;

private:
    void selectFirst();
    void selected(long handle);
    void readSample();
    void preview();
};

} // namespace vq
