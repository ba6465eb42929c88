#pragma once
// Text utilities: search-text kind, replace, token and occurrence count.

#include <QString>

namespace vq {

// True for a search text meant as a name: at least one byte and no ASCII digit or capital
// among its code-page-936 bytes.
bool f_ischinese(const QString &text);
// True for a search text meant as a number: ASCII digits with at most one point among them, no
// sign, exponent or word ("NAN", "INF", "1E5" are not numbers).
bool f_isnumber(const QString &text);
// Every occurrence of `look_for` replaced; the search resumes behind the inserted text.
QString f_stringreplace(QString source, const QString &look_for, const QString &replace_with);
// The text before the first `separator`; `source` keeps what follows the separator's first
// character. Without a separator the whole text comes back and `source` stays as it was.
QString f_getoken(QString &source, const QString &separator);
// Occurrences of `as_child` in `as_parent`, two that share their last and first character both counted.
int f_getnum(const QString &as_parent, const QString &as_child);

} // namespace vq
