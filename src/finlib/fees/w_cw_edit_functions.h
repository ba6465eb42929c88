#pragma once
// The code and formula-text functions of the fee item editor, kept apart from its window so that
// the save and its tests call the same code.

#include "runtime/core/Decimal.h"

#include <QString>
#include <optional>

namespace vq::cw {

// `as_string` with every occurrence of the name `as_child` that stands as a whole operand (between
// operators, brackets, commas or the ends, blanks aside) replaced by `as_rep`. The search goes on
// after the inserted text, so a replacement holding the name is not replaced again. An empty text
// or an empty name gives an empty text.
QString wf_replace(const QString &as_string, const QString &as_child, const QString &as_rep);

// The letter suffix after `as_xh` ("A1" .. "A9", "B1" .. "Z9"); nullopt after "Z9".
std::optional<QString> wf_getxh(const QString &as_xh);

// The next fee item code of category `parent` when `highest` is the highest code in use under it
// (empty: none); nullopt past "999".
std::optional<QString> nextItemCode(const QString &parent, const QString &highest);
// The next charge standard code of fee item `parent` after the highest in use (empty: none):
// "01" .. "99", then "A1" .. "Z9"; nullopt past "Z9".
std::optional<QString> nextStandardCode(const QString &parent, const QString &highest);

// The new code under `parent` read from the table, deleted rows included: a fee item code when
// `parentColumn` is "fds_yjfybm", else a charge standard code. Empty after a message when the
// codes under the parent are used up or the highest cannot be read.
QString wf_getbm(const QString &parentColumn, const QString &parent);

} // namespace vq::cw
