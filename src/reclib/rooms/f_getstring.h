#pragma once
// The room's number part of its room key (project short code, building short code, this), the
// same whichever database serves: the house number without blanks, with zeros in front up to
// `width` characters and never cut, as the room view orders house numbers; two house numbers of
// one building that differ by more than leading zeros keep two keys.

#include <QString>

namespace vq {

QString f_getstring(const QString &as_text, int width);

} // namespace vq
