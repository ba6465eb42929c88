#pragma once
// Leaving a tree item or page whose form holds unsaved changes: the operator is asked whether to
// save; a save that leaves changes behind keeps the item. The edit toggle of the sheet menu runs
// once either way, as the operator expects after answering.

namespace vq::ui {
class Window;
class uo_dw;
}

namespace vq {

// What No does with the changes: put back as stored, or left on screen, no longer pending, for the
// next record's read to replace.
enum class LeftUnsaved { PutBack, KeptShown };

// 0 lets the move go ahead, 1 refuses it.
// `form` is the window's master form; the toggle is the modify item of the window's menu.
int leaveChangedForm(ui::Window *w, ui::uo_dw *form, LeftUnsaved onNo = LeftUnsaved::PutBack);

} // namespace vq
