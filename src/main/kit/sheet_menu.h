// The items of a sheet's menu as its pages set them: found by name, enabled within the operator's
// rights, and the edit mode that the check mark of "修改数据" shows and its click toggles.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>

#include "runtime/ui/Menu.h"

namespace vq {

// The item of that name, or null (no menu yet, or no such item).
ui::MenuItem *sheetMenuItem(const ui::Menu *menu, const char *name);
// Whether a command that the item stands for may run: true without a menu or such an item.
bool sheetMenuAllows(const ui::Menu *menu, const char *name);
// Enables the item as asked, but one whose right (`module` + "_" + its tag) the operator does not hold
// stays off; the super user holds every right.
void enableWithinRights(ui::MenuItem *item, bool on, const QString &module);
// Clicks "修改数据" when its check mark is not `checked`, which switches the sheet's editing.
void setModifyChecked(const ui::Menu *menu, bool checked);
void setModifyChecked(ui::MenuItem *modify, bool checked);   // the item already found

// The items a sheet's pages set over and over, each searched for once in the menu it was found in;
// another menu, or none, is searched afresh.
class SheetMenuItems {
public:
    ui::MenuItem *find(const ui::Menu *menu, const char *name);

private:
    QPointer<const ui::Menu> m_menu;
    QHash<QByteArray, QPointer<ui::MenuItem>> m_items;
};

} // namespace vq
