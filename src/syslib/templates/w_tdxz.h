#pragma once
// "套打位置调整-----套打选择": the samples of one template with the one in use ticked; the tick moves
// by a click, the save stores it (for the sales contract "03" with the contract templates' flags),
// and the ticked, saved sample opens in w_wztz. A pop-up window above its opener.

#include "runtime/ui/Window.h"

namespace vq::ui {
class CheckBox;
class CommandButton;
class DwControl;
class Tab;
} // namespace vq::ui

namespace vq {

class w_tdxz : public ui::Window {
    Q_OBJECT
public:
    w_tdxz();

    QString is_gltj;   // the template code opened with

    ui::CommandButton *cb_3 = nullptr;
    ui::CheckBox *cbx_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::Tab *tab_1 = nullptr;

private:
    void retrieve();
    void clicked(int row);
    void rowFocus(int row);
    void save();
    void adjust();
};

} // namespace vq
