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
// The statistics selector's lists: the granted projects with a live room, or, when there are none,
// empty project and property-type lists; the live buildings of the granted projects; each list it
// loads ends with an empty entry. `withRow` also binds the form, inserts its row and gives the
// subscribed-item list its empty entry (the opening); without it the lists alone are reloaded.
void loadSelectorScope(ui::DwControl *form, bool withRow);
// The selector's building list after a project or property-type change, within the granted projects:
// all of them (deleted too), the live ones with rooms of a type, a project's live ones, or a project's
// with rooms of a type (deleted too); then the empty entry, and the chosen building cleared.
// `column` is the one being changed to `value`.
void cascadeSelectorBuildings(ui::DwControl *form, const QString &column, const QString &value);
// Row 1's code in a scope column, trimmed; empty when nothing is chosen.
QString scopeCode(ui::DwControl *form, const QString &column);

} // namespace vq
