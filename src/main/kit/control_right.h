#pragma once
// A control or menu item whose face a right sets (shown, or enabled): the right is read for the face
// once, and kept on the control, so that its command reads it again when it acts (the kit's gate at
// a button's click, the sheet menu's dispatch at an item's). The face is never the lock.

#include "main/kit/save_right.h"

#include <QString>

class QObject;
class QWidget;

namespace vq::ui {
class MenuItem;
class Window;
} // namespace vq::ui

namespace vq {

enum class RightFace { Shown, Enabled };

// Shows (or enables) `control` when the operator holds `right` now, hides (or disables) it otherwise,
// and records the right on it; answers whether it is held. `superUser` as in rightHeldAtWrite.
bool bindRight(QWidget *control, const QString &right, RightFace face = RightFace::Shown, SuperUser superUser = SuperUser::Holds);
// A menu item the same way: without the right hidden, disabled and off the toolbar, so its key does nothing.
bool bindRight(ui::MenuItem *item, const QString &right, SuperUser superUser = SuperUser::Holds);
// A control the rights show whose write reads no right at its act: `reason` says why.
void bindNoRight(QObject *control, const char *reason);

// The right recorded on `control`; empty: none (or none by its reason).
QString boundRight(const QObject *control);
// Whether a right, or a reason for none, is recorded on `control`.
bool rightBound(const QObject *control);
// The recorded right read now (rightHeldAtWrite, told when refused); true where none is recorded.
bool boundRightHeld(const QObject *control);

// What the sheet-menu item's operation needs now, read at its click: the right recorded on it, else
// its tag under the module its menu's rights were set for; 数据存盘 reads the sheet's save right
// (its declared one where the sheet set no menu rights). True where none guards it.
bool menuItemRightHeld(ui::MenuItem *item, ui::Window *sheet);

} // namespace vq
