#pragma once
// The layout of the first page ("第一页") of a print template's sample sheet in use: "显示" its
// display layout, "打印" the layout it prints with (the overlay layout when the template prints
// onto pre-printed forms, fdb_dylx 1, else the display layout). The callers export it by name from
// the template library file (gs_workpath + gs_tdfile).

#include <QString>

namespace vq {

// The layout name; the empty text without a template row, a sample, its first page or for any
// other kind; null when the page's column holds null.
QString f_getdatawindow(const QString &as_tdbm, const QString &as_lx);

} // namespace vq
