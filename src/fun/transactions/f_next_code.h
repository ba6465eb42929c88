#pragma once
// The next code of a fixed width: the old code plus one, zero-padded.

#include <QString>

namespace vq {

// `old_code` + 1 written with `code_len` digits (never cut), or `init_code` so written when
// `old_code` is empty. An old code longer than `code_len` is told to the operator and gives "".
QString f_next_code(const QString &old_code, int code_len, const QString &init_code);

} // namespace vq
