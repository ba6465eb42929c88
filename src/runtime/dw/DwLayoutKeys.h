#pragma once
// Known property names of the syntax text: their canonical order and how their values are written.

#include "runtime/dw/DwLayout.h"

namespace vq::dw {

// The lower-case key; known keys share one string, so parsing allocates nothing for them.
QString internKey(QStringView key);
struct KeyInfo {
    QString key;   // lower case, shared for known keys
    int rank;      // position in the section's canonical order; unknown keys last, alphabetically
    bool quoted;   // values always written quoted (texts, expressions, names of things)
};
// One look-up, without regard to the case of `key`.
KeyInfo keyInfo(Section section, QStringView key);
int keyRank(Section section, QStringView key);
// A string item of a list value as the canonical list text writes it: "..." with ~" and ~~.
void appendListString(QString &out, const QString &item);

} // namespace vq::dw
