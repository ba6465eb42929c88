// What the tabbed working sheets share: their pages opened from one table, and the sheet menu's record
// commands sent by name to the DataWindow of the current page.
#pragma once

#include <initializer_list>

namespace vq::ui {
class DwControl;
class Tab;
class UserObject;
class Window;
}

namespace vq {

struct TabPageSpec {
    ui::UserObject **page;
    const char *name;
    const char *text;
    const char *picture;
};

// Opens each page on the tab in the order given, named, captioned and pictured, and hands it back.
void openTabPages(ui::Tab *tab, std::initializer_list<TabPageSpec> pages);

// New, save, delete, refresh and query go to *current, replacing the ancestor's; 修改数据 on and off also
// open and close it for editing. Nothing happens while no page form is current.
void forwardRecordCommands(ui::Window *sheet, ui::DwControl *const *current);

} // namespace vq
