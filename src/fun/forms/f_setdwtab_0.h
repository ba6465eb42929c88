#pragma once
// Tab order and protection of every column of a DataWindow control.

#include <QString>
#include <QStringList>

namespace vq::ui {
class DwControl;
}

namespace vq {

// Takes every column out of the tab order.
void f_setdwtab_0(ui::DwControl *pdw);
// Protect = sab for every column (1 protects, 0 lifts it).
void f_setdwprotect(ui::DwControl *pdw, long sab);
// Element n (from 0 here, column n + 1) gets column n + 1's tab order; later elements stay.
void f_savedwtab(ui::DwControl *pdw, QStringList &rtnary);
// Puts saved tab orders back; columns beyond the list keep theirs.
void f_restoredwtab(ui::DwControl *pdw, const QStringList &rtnary);
// The columns with the highest tab order and with the lowest one above 0; untouched when none is positive.
void f_getmaxmincolname(ui::DwControl *pdw, QString &pmaxcolname, QString &pmincolname);

} // namespace vq
