#pragma once
// The DataWindow control the working windows place: bound to sqlca when it is made, Enter moves
// on to the next field as Tab does, and the record operations a sheet passes on by name
// (ue_action_new, ue_action_del, ue_action_save, ue_action_openedit, ue_action_refresh,
// ue_action_closeedit, ue_action_query, ue_ztjc) are hooks without a script of their own.
// It answers no itemerror of its own: a holder that refuses silently says so, else the control tells.
//
// `uo_enter` runs when Enter is pressed, before the control handles it: the Tab has been fully
// handled when it answers 1 (Enter handled); a holder's chained uo_enter gives the final answer.
// "constructor" (the binding) has run when the C++ constructor returns, so a descendant's own
// constructor code runs after it; a holder that sets another transaction object binds it itself.

#include "runtime/ui/DwControl.h"

namespace vq {

class uo_datawindow : public ui::DwControl {
    Q_OBJECT
public:
    explicit uo_datawindow(QWidget *parent = nullptr, const QString &name = QStringLiteral("uo_datawindow"));

    // The hooks a sheet triggers on its current DataWindow, in declared order.
    static const QStringList &hooks();
};

// What uo_datawindow and uo_dw_ins share: size, border, live scroll, tab order, the hooks, Enter
// as Tab and the binding to sqlca, run as the control's "constructor".
void uo_datawindow_setup(ui::DwControl *dw, const QString &name);

} // namespace vq
