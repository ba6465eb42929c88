#pragma once
// Codes for the new rows of an expenditure or opening-balance list: the business point and five
// digits. gf_getbm answers the number after the highest in use; that number stays unused and the
// new rows take the ones after it, in row order. Call it inside the save's transaction.

#include <QString>

namespace vq {

namespace dw {
class DataStore;
}
struct CodesUsedUp;

// False when no code could be read or the numbers would outgrow five digits (said in `usedUp`);
// nothing is set then.
bool fund_row_codes(dw::DataStore *ds, const QString &table, CodesUsedUp &usedUp);

} // namespace vq
