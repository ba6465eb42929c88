#pragma once
// The super user: every right, every project; windows of every library leave it alone.

#include <QString>

namespace vq {

// The super user's operator code.
inline const QString SuperUserCode = QStringLiteral("00000000");

} // namespace vq
