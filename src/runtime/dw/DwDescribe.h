#pragma once
// Describe: reading a layout's properties by path, as the windows ask for them.
//
//   DataWindow.Syntax | .Objects | .Column.Count | .Table.Select | .Table.UpdateTable | .ReadOnly
//   DataWindow.Detail.Height | .Header.Height | .Header.1.Height | .Trailer.1.Height | .Print.* | .Printer
//   <object>.<property>  (.Type .ColType .Band .X .Width .Visible .Tag .Text .Edit.Limit .Font.Face ...)
//   #<n>.<property>      (column n)
//   Evaluate('<expression>', <row>)
//
// Paths are read without regard to case. "!" answers an object or property that does not exist,
// "?" a property that exists but has no value.

#include "runtime/dw/DwLayout.h"

#include <QString>
#include <QStringView>

namespace vq::dw {

class ExprContext;

// `rows` gives Evaluate its rows (and page numbers); without it Evaluate sees no rows.
QString describe(const DwLayout &layout, QStringView what, const ExprContext *rows = nullptr);

} // namespace vq::dw
