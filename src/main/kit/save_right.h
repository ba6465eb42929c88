#pragma once
// A right checked where the write is: every save, delete or reset asks for its own right whoever
// starts it (its button, a close's or a re-read's question, a list or page change, the kit's gate).
// A hidden or disabled control is the right's face, never its lock.

#include <QString>

namespace vq {

// True for the super user and for an operator holding the function right `right` (read from
// user_power now, so a right taken away meanwhile refuses); otherwise "你没有此项操作权限，
// 请与系统管理员联系！" is told and the answer is false. A lookup that fails grants nothing.
bool rightHeldAtWrite(const QString &right);

// The refusal's text, for a caller that tells it itself.
QString noRightText();

} // namespace vq
