#pragma once
// The scope form d_zl_fccx as its holders set it up: one empty row; the projects the operator may
// see that have a live room, and the live buildings of those projects, each list with an empty
// entry at its end to take a choice back; the property types as their list gives them. Every
// value of the lists' conditions is bound.

#include <QString>

namespace vq {
namespace dw {
class DataStore;
}
namespace ui {
class DwControl;
}

// Binds the form to sqlca, inserts its row and fills the lists.
void setUpScopeForm(ui::DwControl *form);
// Refills the building list: the operator's projects' live buildings, or one project's when
// `project` (trimmed) is not empty; then the empty entry.
void refillScopeBuildings(ui::DwControl *form, const QString &project);
// Row 1's code in a scope column, trimmed; empty when nothing is chosen.
QString scopeCode(ui::DwControl *form, const QString &column);

} // namespace vq
