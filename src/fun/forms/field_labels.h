#pragma once
// What the field choosers and the report browser share: the text helpers by which a layout's
// fields get the name they are listed under, and the layout's object names.

#include <QString>
#include <QStringList>

namespace vq::ui {
class DwControl;
}

namespace vq {

// `as_string` with every occurrence of `as_child` removed, including those a removal brings
// together; empty when either is empty.
QString wf_char(const QString &as_string, const QString &as_child);

// Latin letters in lower case; every other character as it is.
QString lowerLatin(const QString &text);

// A name that lists nothing: "!", empty, "?" or "null" (already in lower case).
bool unusableLabel(const QString &label);

// One trailing colon (":" or "：") taken off with the blanks after it; blanks in front stay.
QString withoutTrailingColon(const QString &label);

// The layout's object names in their order, cut at each tab; an empty list gives one empty name.
QStringList layoutObjects(const ui::DwControl *dw);

} // namespace vq
