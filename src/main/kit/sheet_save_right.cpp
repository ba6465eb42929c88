#include "main/kit/sheet_save_right.h"

#include "main/kit/save_question.h"
#include "main/kit/save_right.h"

namespace vq {

bool sheetSaveRightHeld(const QString &module)
{
    if (rightHeldAtWrite(module + QStringLiteral("_02")))
        return true;
    setSaveResult(3);
    return false;
}

} // namespace vq
