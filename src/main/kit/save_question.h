// The sheets' save outcome, kept where the menu's save leaves it (the message object: 3 when the save was
// refused or failed), and the question a sheet asks before it drops a form's changes.
#pragma once

class QString;

namespace vq::ui {
class DwControl;
}

namespace vq {

void setSaveResult(int n);
// The last save left 3: refused or failed.
bool saveFailed();

// "数据已更改,是否保存" (or `question`): Yes saves through the form's ue_action_save. False when the
// caller must stop (Cancel, or a Yes whose save did not happen); No goes on without saving.
bool saveChangesFirst(ui::DwControl *form);
bool saveChangesFirst(ui::DwControl *form, const QString &question);

} // namespace vq
