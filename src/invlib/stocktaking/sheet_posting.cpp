#include "invlib/stocktaking/sheet_posting.h"

namespace vq {

bool postReviewedSheet(Transaction &, const QString &)
{
    return true;
}

} // namespace vq
