#pragma once
// The base menu of the main menu and the sheet menu: the System, Window and Help drop-downs, in
// that order the first three entries of a menu's item list. Window and Help stand after the
// entries a descendant adds.

#include "runtime/ui/Menu.h"

namespace vq {

class m_root : public ui::Menu {
    Q_OBJECT
public:
    explicit m_root(const QString &className = QStringLiteral("m_root"));

    ui::MenuItem *m_system;
    ui::MenuItem *m_window;
    ui::MenuItem *m_help;
};

} // namespace vq
