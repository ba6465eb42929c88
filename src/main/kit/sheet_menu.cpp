#include "main/kit/sheet_menu.h"

#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "runtime/ui/Menu.h"

#include <cstring>

namespace vq {

ui::MenuItem *sheetMenuItem(const ui::Menu *menu, const char *name)
{
    return menu ? menu->find(QString::fromLatin1(name)) : nullptr;
}

bool sheetMenuAllows(const ui::Menu *menu, const char *name)
{
    const ui::MenuItem *i = sheetMenuItem(menu, name);
    return !i || i->enabled();
}

void enableWithinRights(ui::MenuItem *item, bool on, const QString &module)
{
    if (!item)
        return;
    if (on && gs_czybm != QLatin1String("00000000") && !item->tag().isEmpty())
        on = f_power_cb(module + QLatin1Char('_') + item->tag());
    item->setEnabled(on);
}

ui::MenuItem *SheetMenuItems::find(const ui::Menu *menu, const char *name)
{
    if (!menu)
        return nullptr;
    if (m_menu != menu) {
        m_items.clear();
        m_menu = menu;
    }
    // Looked up without a copy of the name; only a name kept is copied.
    auto at = m_items.constFind(QByteArray::fromRawData(name, qsizetype(std::strlen(name))));
    if (at == m_items.constEnd())
        at = m_items.insert(QByteArray(name), sheetMenuItem(menu, name));
    return at.value();
}

void setModifyChecked(const ui::Menu *menu, bool checked)
{
    setModifyChecked(sheetMenuItem(menu, "m_operation_modify"), checked);
}

void setModifyChecked(ui::MenuItem *modify, bool checked)
{
    if (modify && modify->checked() != checked)
        modify->click();
}

} // namespace vq
