#pragma once
// Columns of a DataWindow control as the column functions walk them: by number from 1.

#include "runtime/ui/DwControl.h"

namespace vq::detail {

// The column count the engine describes; an answer that is not a number counts as 0.
inline int dwColumnCount(const ui::DwControl *dw, const QString &attribute = QStringLiteral("DataWindow.Column.Count"))
{
    bool ok = false;
    const int n = dw->describe(attribute).toInt(&ok);
    return ok ? n : 0;
}

inline QString dwColumnName(const ui::DwControl *dw, int column)
{
    return dw->describe(QStringLiteral("#%1.Name").arg(column));
}

} // namespace vq::detail
