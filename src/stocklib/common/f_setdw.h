#pragma once
// The column choice stored for a report code (tb_gy_zdxz) applied to a list on screen: which
// columns show and how wide, by the same rule as the report print; positions do not change. A
// report without a flagged field leaves the list exactly as it was.

#include <QString>

namespace vq::ui {
class DwControl;
}

namespace vq {

void f_setdw(ui::DwControl *adw, const QString &as_bbbm);

} // namespace vq
