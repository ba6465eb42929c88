#pragma once
// A window that a later library brings: until that library registers it, the operator pressing
// its button is told so instead of the program failing.

#include <QString>

namespace vq {

// True when the window can be opened; otherwise tells "该功能暂未提供！" and answers false.
bool windowProvided(const QString &className);

} // namespace vq
