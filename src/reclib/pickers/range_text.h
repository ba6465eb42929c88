#pragma once
// The range texts of the room range picker's unit, floor and room cells ("1-6", "1,3,6,8", "A-C"):
// read into the values they name, and a list of values written back as one. No database, no window.

#include <QString>
#include <QStringList>

namespace vq {

// At most this many values come out of one range text; a longer one is refused, not cut.
constexpr int kRangeValuesMax = 10000;

struct RangeValues {
    QStringList values;   // in the order written, capitals, duplicates kept
    QString error;        // empty when the text was read; else why it was refused, for the operator
    bool ok() const { return error.isEmpty(); }
};

// Reads a range text: pieces between ASCII commas, each a value or start-end. The text is taken in
// capitals and nothing is trimmed; empty pieces are dropped. A numeric range keeps the width of its
// start ("01-03": 01, 02, 03); a range of letters walks character codes: the last character behind
// a common part ("AB-AD": AB, AC, AD), else the first ("A-C"; "A1-C1": A1, B, C). A piece with more
// than one "-", an empty end, ends of different kinds or a start after its end is refused.
RangeValues wf_xmjx(const QString &as_xm);

// Writes values, in the order given, as a range text: runs of consecutive numbers or single
// characters become start-end, and only where wf_xmjx reads the run back as the same values.
// Empty values are left out.
QString wf_xmhc(const QStringList &as_xm);

} // namespace vq
