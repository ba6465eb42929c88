#pragma once
// Create: a whole layout from syntax text, as a window builds its DataWindow from a library
// entry or an edited text. The text is parsed and its SELECT checked (LayoutSafety).

#include "runtime/dw/DwLayout.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace vq::dw {

// The layout, or nothing with *error ("line L, column C: ..." or why the SELECT is refused).
std::optional<DwLayout> layoutFromText(QStringView text, QString *error = nullptr);

// Replaces `layout` by the one of `text`: "" on success, else the error text and `layout` as it was.
QString create(DwLayout &layout, QStringView text);

} // namespace vq::dw
