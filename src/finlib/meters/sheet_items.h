#pragma once
// The record-operation items of a sheet's menu as the meter window's pages set them: enabled or
// not, and the edit mode that the check mark of "修改数据" shows and its click toggles.

#include "main/kit/sheet_menu.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/wroot_sheet.h"

#include <QPointer>

namespace vq {

class sheet_items {
public:
    explicit sheet_items(ui::wroot_sheet *sheet) : m_sheet(sheet) {}

    ui::MenuItem *item(const char *name) const
    {
        return sheetMenuItem(m_sheet ? m_sheet->im_work : nullptr, name);
    }
    void enable(const char *name, bool on) const
    {
        if (ui::MenuItem *i = item(name))
            i->setEnabled(on);
    }
    bool editing() const
    {
        ui::MenuItem *i = item("m_operation_modify");
        return i && i->checked();
    }
    // Clicks "修改数据" when its check mark is not `on`, which switches the sheet's editing.
    void setEditing(bool on) const
    {
        setModifyChecked(m_sheet ? m_sheet->im_work : nullptr, on);
    }
    ui::wroot_sheet *sheet() const { return m_sheet; }

private:
    QPointer<ui::wroot_sheet> m_sheet;
};

} // namespace vq
