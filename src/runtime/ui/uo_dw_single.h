#pragma once
// A line-list DataWindow control: ue_action_new appends one empty line, ue_action_save writes the
// changed lines and, on success, sets message().ReturnValue to 1; ue_action_openedit is edit mode.

#include "uo_dw.h"

namespace vq::ui {

class uo_dw_single : public uo_dw {
    Q_OBJECT
public:
    uo_dw_single(QWidget *parent, const QString &name);
};

} // namespace vq::ui
