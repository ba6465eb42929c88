// The question the equipment's record and file dialogs ask before they close over unsaved changes.
#pragma once

#include <functional>

namespace vq {

class uo_dw_ins;

// "数据已改变，是否保存" (Yes by default) while `dw` holds changes: No closes without saving, Yes runs
// `save` and closes only when it stored. True when the dialog may close.
bool closesAfterSaving(uo_dw_ins *dw, const std::function<void()> &save);

} // namespace vq
