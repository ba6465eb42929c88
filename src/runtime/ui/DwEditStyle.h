#pragma once
// What the painter and the in-place editor both read of a column object: its edit style, its
// code table and which entry a value matches, and the plain text of a value.

#include "runtime/dw/DwLayout.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace vq::ui {

enum class EditStyle { Edit, EditMask, Ddlb, Dddw, CheckBox, RadioButtons };
EditStyle editStyle(const dw::DwObject &column);

using dw::CodeEntry;
inline std::vector<CodeEntry> codeTable(const QString &values) { return dw::parseCodeTable(values); }
// A column object's code table: its own values, else those of table column `column` (from 1).
std::vector<CodeEntry> columnCodes(const dw::DwObject &object, const dw::DwLayout &layout, int column);
// True when the value matches the code (numbers by value, everything else as text).
bool codeMatches(const QVariant &value, const QString &code);
// The first entry whose code the value matches, or null.
const CodeEntry *findCode(const std::vector<CodeEntry> &codes, const QVariant &value);
QString variantText(const QVariant &v);

} // namespace vq::ui
