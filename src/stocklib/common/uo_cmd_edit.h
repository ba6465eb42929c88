#pragma once
// The edit button of the stock lists: a click raises ue_setmenu, where the holder shows its popup of
// record operations, and then triggers on the holder the event of the word the chosen item left in
// message().StringParm ("add" ue_action_new, "edit" ue_action_openedit, ...). Nothing chosen,
// nothing triggered.

#include "rentlib/common/uo_cmd_pic.h"

namespace vq {

class uo_cmd_edit : public uo_cmd_pic {
public:
    uo_cmd_edit(QWidget *parent, const QString &name);
};

// The holder's event for a popup word; empty for any other word.
QString uo_cmd_edit_event(const QString &word);

} // namespace vq
