#pragma once
// The operator's function rights from user_power: a right id is the module id, "_" and a
// two-digit operation code ("02_07_03"), held when a row of gs_czybm carries it.
// Callers leave the super user ("00000000") alone; these functions do not look at who it is.

#include <QString>

class QWidget;

namespace vq::ui {
class Menu;
}

namespace vq {

// Sets the sheet menu of the sheet being opened: each entry of the operations menu (bar entry 4)
// with a code in its tag by the right gs_mk_id + "_" + code (hidden, disabled and off the toolbar
// without it), entries without a code shown and enabled; the reports entry (bar entry 5) enabled
// by its right.
void f_power_set(ui::Menu *m_work);
// The same by the rights of `module`: a sheet keeps the module it was opened for, whatever the
// operator chose from the main menu since.
void f_power_set(ui::Menu *m_work, const QString &module);
// The module whose rights f_power_set last set `m_work` by; empty when it never did.
QString f_power_module(const ui::Menu *m_work);
// True when the operator holds the right `as_gnid`.
bool f_power_cb(const QString &as_gnid);
// Shows the button when the operator holds the right `as_id`, hides it otherwise.
void f_con_power(const QString &as_id, QWidget *acb_cb);

} // namespace vq
