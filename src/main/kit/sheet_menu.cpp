#include "main/kit/sheet_menu.h"

#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "runtime/ui/Menu.h"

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
    const QByteArray key(name);
    auto at = m_items.constFind(key);
    if (at == m_items.constEnd())
        at = m_items.insert(key, sheetMenuItem(menu, name));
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
