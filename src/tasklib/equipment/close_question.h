// The questions the equipment dialogs ask before they close over unsaved changes.
#pragma once

#include "main/kit/save_question.h"

#include <QString>
#include <functional>

namespace vq {

class uo_dw_ins;

// "数据已改变，是否保存" (Yes by default) while `dw` holds changes: No closes without saving, Yes runs
// `save` and closes only when it stored; a text the field refuses keeps it open, unasked. True when
// the dialog may close.
bool closesAfterSaving(uo_dw_ins *dw, const std::function<void()> &save);

// The reading dialog's and the dictionary's "数据已改变，是否保存？" (No by default) while `unsaved`: No
// closes without saving, Yes closes only when `save` answers that it stored. True when it may close.
bool closesAfterAsking(bool unsaved, const std::function<bool()> &save);

// The close query of a dialog whose 关闭 closes with `answer()` once `mayClose` lets it: the close
// box hands back the same, so that a save its question ran reaches the opener. 1 refuses the close;
// `asked`: 关闭 has asked already.
int closeHandingBack(ui::Window *dialog, bool asked, const std::function<bool()> &mayClose, const std::function<QString()> &answer);

} // namespace vq
