#pragma once
// Modify: changing a layout by statements, as the windows and the designer send them.
//
//   <object>.<property> = <value>       value quoted '...' or "..." (~ escapes) or bare; H is height
//   DataWindow.<property> = <value>     Table.Select, ReadOnly, Print.*, Detail.Height, Header.1.Height ...
//   create <kind>(<properties>)         a new object, written as in the syntax text
//   destroy <object>
//
// Several statements go in one text, separated by blanks. The answer is "" when every statement
// was applied, otherwise an error text; then the layout is left exactly as it was.
// A value "<default>\t<expression>" (written "0~tif(...)") gives a property an expression.

#include "runtime/dw/DwLayout.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace vq::dw {

QString modify(DwLayout &layout, QStringView statements);

// One property set directly, as dw.Object.<object>.<property> = value: the value is taken as it is,
// no quoting. "" or the error text; on error the layout is unchanged. `object` may be "DataWindow".
QString setProperty(DwLayout &layout, QStringView object, QStringView property, const QString &value);

// The statements of a text that only sets properties of objects, as setProperty takes them (values
// unquoted); nothing when the text creates, destroys, sets a DataWindow property or does not parse.
struct ObjectAssignment {
    QString object;
    QString property;
    QString value;
};
std::optional<std::vector<ObjectAssignment>> objectAssignments(QStringView statements);

} // namespace vq::dw
