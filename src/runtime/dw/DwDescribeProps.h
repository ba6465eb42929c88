#pragma once
// What a property path names, shared by Describe and Modify so that both read the same layout
// the same way: which object or section, which key, its default, and which values it takes.

#include "runtime/dw/DwLayout.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace vq::dw::props {

// An object path's target: a layout object, a table column, or both (a column shown by its object).
struct ObjectRef {
    int object = -1;   // index into DwLayout::objects
    int column = 0;    // 1-based table column, 0 when none
    bool found() const { return object >= 0 || column > 0; }
};
// "#3", an object name, or the name of a table column that no object shows; without regard to case.
ObjectRef resolve(const DwLayout &layout, QStringView name);

// The property key as the layout stores it: lower case; "h" is height.
QString canonicalKey(QStringView property);

// The kind of the target: the object's kind, or "column" for a table column alone.
QString kindOf(const DwLayout &layout, const ObjectRef &ref);
// Whether objects of `kind` have the property (known keys and key groups such as font.* or edit.*).
bool hasProperty(QStringView kind, QStringView key);
// Properties of the table column entry rather than of the column's object.
bool isTableColumnKey(QStringView key);
// What an unset property reads as; a null string when it has no default ("?").
QString defaultOf(QStringView key);
// Whole-number properties: positions, sizes, colours, fonts, codes.
bool isNumberKey(QStringView key);

// A property of the DataWindow itself or of one of its sections.
struct Slot {
    enum Where { DataWindow, Header, Summary, Footer, Detail, Group, Table } where = DataWindow;
    int group = -1;      // index into DwLayout::groups
    QString key;
    QString def;         // null: no default
    enum Check { Free, Number, YesNo, Orientation, RangeInclude, Select } check = Free;
};
// "Detail.Height", "Header.1.Height", "Print.Copies", "Table.Select", "ReadOnly", ... (after "DataWindow.").
std::optional<Slot> dataWindowSlot(const DwLayout &layout, QStringView path);
const PropertyMap *mapOf(const DwLayout &layout, const Slot &slot);
PropertyMap *mapOf(DwLayout &layout, const Slot &slot);

// Band names an object may stand in: header, detail, summary, footer, foreground, background,
// and header.N / trailer.N of the groups the layout has.
bool isBand(const DwLayout &layout, QStringView band);

bool isWholeNumber(QStringView text);

} // namespace vq::dw::props
