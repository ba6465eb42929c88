#pragma once
// The sheet menu of the business sheets: the operation menu m_0, the reports item m_rept and the
// hidden notice-design item m_sj after the base menu's System, Window and Help. Its items only
// trigger user events by name on the sheet that owns the menu; a sheet that declares no such
// event ignores them. The tags of seven items are the operation codes of the function rights
// (01 modify, 02 save, 03 add, 04 add-copy, 05 delete, 06 print, 07 reports) that f_power_set
// applies.

#include "main/kit/m_root.h"

#include <QPointer>

namespace vq {

class m_work : public m_root {
    Q_OBJECT
public:
    m_work();

    // The global reference m_work: the sheet menu created last, for f_power_set while a sheet
    // opens. Null once that menu is gone, rather than naming a destroyed menu.
    static m_work *last();

    // The sheet's edit mode as the modify item knows it; only that item's click changes it.
    bool beditable = false;

    ui::MenuItem *m_0;
    ui::MenuItem *m_rept;
    ui::MenuItem *m_sj;
};

} // namespace vq
