#pragma once
// The stored page layout of a report ("报表", tb_gy_bbmc by fds_bbbm) or a print template ("套打",
// tb_gy_tdmc by fds_tdbm): orientation (0 the printer's default, 1 landscape, 2 portrait) and paper
// code (0 the printer's default, 1 to 41). Any other kind names no row.

#include <QString>

namespace vq {
namespace ui {
class DwControl;
}

struct PageSetup {
    int orientation = 0;
    int paper = 0;
};

// What the row holds; 0 and 0 with no row, another kind or a failed read.
PageSetup storedPageSetup(const QString &kind, const QString &code);
// Stores the layout on the existing row (none is inserted) in one transaction: 1 committed, 0 for
// a kind that names no row, -1 rolled back (sqlca tells why).
int storePageSetup(const QString &kind, const QString &code, const PageSetup &setup);
// Sets orientation, then paper size, on the DataWindow, as its later prints and previews use them.
void applyPageSetup(ui::DwControl *dw, const PageSetup &setup);

// The stored layout of as_bm of kind as_lx set on as_dw1.
void f_printsetup(ui::DwControl *as_dw1, const QString &as_bm, const QString &as_lx);

} // namespace vq
