#pragma once
// A sheet's save asks for its sheet menu's 数据存盘 right whoever starts it (the menu, the close's or
// a list change's question, a refresh, the kit's gate), under the module the sheet was opened for.

#include <QString>

namespace vq {

// The right module + "_02", read now (rightHeldAtWrite). A refusal is told and leaves the save's
// outcome at 3, as a failed save does, so that the Yes of a question keeps the typing.
bool sheetSaveRightHeld(const QString &module);

} // namespace vq
