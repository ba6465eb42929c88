#include "finlib/common/money_right.h"

#include "main/kit/save_right.h"

namespace vq {

bool moneyRight(const QString &right)
{
    return rightHeldAtWrite(right);
}

} // namespace vq
