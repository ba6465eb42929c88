#pragma once
// Prints what a DataWindow control lists as a titled report, leaving the control untouched: a copy
// of its DataWindow object gets the column choice stored for the report code (tb_gy_zdxz), a
// centred title (the print heading and the report's name) above the column labels, the remark at
// the left under it, no current-row marker, and the control's rows in their order. Shows nothing.

#include <QString>
#include <functional>
#include <memory>

namespace vq::dw {
class DataStore;
}
namespace vq::ui {
class DwControl;
}

namespace vq {

void f_dwprint(ui::DwControl *as_dw, const QString &as_bbbm, const QString &as_bz);

// The column choice stored for the report code applied to `store`: each field hides the column, its
// label and its companion, then shows them at the stored width unless it says hidden. Nothing is
// changed, and `beforeChanges` does not run, when no field of the report has a flag; answers whether
// it was applied.
bool f_dwprint_columns(dw::DataStore &store, const QString &as_bbbm, const std::function<void()> &beforeChanges = {});

// A print copy of the control's layout: read-only, its header 412 high, no rows; null without a layout.
std::unique_ptr<dw::DataStore> f_dwprint_blank(ui::DwControl *as_dw);
// The copy dressed for print: the column choice (unless `named`), the labels and columns restyled,
// no current-row marker, the title (the print heading and the report's name, or `named`) and the
// remark. Its rows are not touched.
void f_dwprint_dress(dw::DataStore &copy, const QString &as_bbbm, const QString *named, const QString &as_bz);

// The copy f_dwprint prints, laid out and holding the rows; null when the control has no layout.
std::unique_ptr<dw::DataStore> f_dwprint_copy(ui::DwControl *as_dw, const QString &as_bbbm, const QString &as_bz);

// The same for a list that has no report code: the heading is the print heading and `reportName`,
// every column printed.
void f_dwprint_named(ui::DwControl *as_dw, const QString &reportName, const QString &as_bz);
std::unique_ptr<dw::DataStore> f_dwprint_named_copy(ui::DwControl *as_dw, const QString &reportName, const QString &as_bz);

} // namespace vq
