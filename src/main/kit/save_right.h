#pragma once
// A right checked where the write is: every save, delete or reset asks for its own right whoever
// starts it (its button, a close's or a re-read's question, a list or page change, the kit's gate).
// A hidden or disabled control is the right's face, never its lock.

#include <QString>

namespace vq {

// Whether the super user holds a right without a row of it: as everywhere, or read as for any
// operator where the window's own open reads it so.
enum class SuperUser { Holds, IsRead };

// True for the super user and for an operator holding the function right `right` (read from
// user_power now, so a right taken away meanwhile refuses); otherwise "你没有此项操作权限，
// 请与系统管理员联系！" is told and the answer is false. A lookup that fails grants nothing.
// Inside one command the refusal of a right is told once, however many reads of it refuse.
bool rightHeldAtWrite(const QString &right, SuperUser superUser = SuperUser::Holds);

// The same for a module right (mk_power), where the module has no function rights of its own.
bool moduleHeldAtWrite(const QString &module);

// The refusal's text, for a caller that tells it itself.
QString noRightText();

} // namespace vq
