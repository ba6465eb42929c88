#pragma once
// A new row of a sheet's form given its code and its maker inside the save's transaction.

#include <QString>

namespace vq {
struct CodesUsedUp;
namespace dw {
class DataStore;
}
} // namespace vq

namespace vq::care {

// Draws the next code of `column` under the business point (`width` digits after it) into the row
// and stamps the operator and the business point; false when no code could be drawn (`usedUp`
// then holds what the window says once the transaction has ended).
bool stampNewRow(dw::DataStore *ds, int row, const QString &table, const QString &column, int width,
                 const QString &usedUpText, CodesUsedUp &usedUp);

} // namespace vq::care
