#pragma once
// The fee items and charge standards ("收费项目设置"), a sheet with two pages: the live fee items,
// and the live standards of the item chosen there with a form of the current standard. Adding and
// changing happen in the fee item editor, which writes the saved row back into the page's grid;
// the sheet itself only deletes (by the mark) and imports standard amounts from a text file.
// The rights "02_01_08" (fee item page) and "02_01_09" (standard page) show the pages.

#include "runtime/ui/wroot_sheet.h"

namespace vq::ui {
class CheckBox;
class CommandButton;
class DwControl;
class MenuItem;
class Tab;
class UserObject;
}

namespace vq {

class uo_datawindow;
struct gstru_cs;

class w_cw_sfxm : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_cw_sfxm();

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    uo_datawindow *dw_1;   // fee items
    uo_datawindow *dw_3;   // the same fee items on the standard page
    uo_datawindow *dw_2;   // standards of the chosen item
    uo_datawindow *dw_4;   // the current standard as a form
    ui::DwControl *dw_5;   // the lines of the imported file
    ui::CheckBox *cbx_1;   // 各标准实际用量
    ui::CommandButton *cb_1;   // 标准读取

    ui::DwControl *idw_main = nullptr;
    int ii_index = 0;
    bool ib_new = false;

    // The amounts of the standards of the chosen fee item from a tab-separated file: 0 when it
    // committed, -1 when nothing was changed.
    int importAmounts();

private:
    void itemHandlers();
    void standardHandlers();
    ui::MenuItem *item(const char *name) const;
    void enable(const char *name, bool on) const;
    void applyPageRights();
    void selectPage(int newIndex);
    // The editor opened modally with the parameter; the number it closed with.
    int openEditor(gstru_cs &parm);
    void readLists();
    void openItem(int row);
    void deleteItem();
    void standardsFollow(int rowcount);
    void newStandard();
    void openStandard(int row);
    void deleteStandard();
    void reshareForm();

    bool ib_item_right = true;
    bool ib_standard_right = true;
};

} // namespace vq
