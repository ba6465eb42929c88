#pragma once
// The DataWindow control of the equipment dialogs: uo_datawindow's behaviour (sqlca, Enter as
// Tab, the record-operation hooks) with the state the dialogs keep on it.

#include "runtime/ui/DwControl.h"

namespace vq {

class uo_dw_ins : public ui::DwControl {
    Q_OBJECT
public:
    explicit uo_dw_ins(QWidget *parent = nullptr, const QString &name = QStringLiteral("uo_dw_ins"));

    QString is_rw = QStringLiteral("N");   // "A" adding a record, "M" modifying the current one
    short ii_edit = 0;                     // 1 while changes are not saved
    short ii_save = 1;                     // 1 the last save succeeded, -1 it failed or is under way
};

} // namespace vq
