#pragma once
// bitor: the bitwise OR of flag words (the name itself is an operator word of the language, hence
// the underscore).

#include <QVector>

namespace vq {

// The OR of all the values; -1, with a message, for fewer than two.
long bitor_(const QVector<long> &values);

} // namespace vq
