#pragma once
// The right a command that writes money asks for, checked where it writes: a hidden button is no
// lock, since a popup, a shortcut or another opener reaches the same write.

#include <QString>

namespace vq {

// True for the super user and for an operator holding `right`; otherwise "你没有此项操作权限，
// 请与系统管理员联系！" is told and the answer is false. A lookup that fails grants nothing.
bool moneyRight(const QString &right);

} // namespace vq
