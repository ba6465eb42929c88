#pragma once
// The menu of query sheets: the whole main menu, every module item working as on the frame, and
// the operation drop-down m_o whose items trigger the query, print and record-movement events on
// the window that carries the menu; its return item closes the frame's active sheet.
// The main menu belongs to the program above the sheet kit, so it is created by its class name
// "m_frame", and the operations are added to it.

namespace vq {

namespace ui {
class Menu;
}

// A new query-sheet menu (class name "m_work_query"); a RuntimeError when no main menu is registered.
ui::Menu *m_work_query();

} // namespace vq
