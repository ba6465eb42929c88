#pragma once
// The writes of the three rights windows on mk_power and user_power, shared so that a module's
// grant always brings its functions and a module's withdrawal always takes them. Each answers
// false on the first failed statement (sqlca's status says which); a pair already granted is
// skipped, so a save never adds a second row.

#include <QString>
#include <functional>

namespace vq::rights {

// Rows of the operator in mk_power with that group id: the group counts as granted when above 0.
long groupRows(const QString &user, const QString &group);
// Whether the operator holds the module right, or the function right.
bool holdsModule(const QString &user, const QString &mk);
bool holdsFunction(const QString &user, const QString &gn);

// The module right (its group id given), when missing.
bool grantModule(const QString &user, const QString &mk, const QString &group);
// The function right of a module, when missing.
bool grantFunction(const QString &user, const QString &gn, const QString &mk);
// The module right and a right to every function the catalogue lists for it.
bool grantModuleInFull(const QString &user, const QString &mk, const QString &group);
// The module right and every function right of the module.
bool revokeModule(const QString &user, const QString &mk);
bool revokeFunction(const QString &user, const QString &mk, const QString &gn);

// Runs `writes` in one transaction on sqlca: committed when they all succeed, else rolled back
// with the operator told why. True once committed.
bool saveInOneTransaction(const std::function<bool()> &writes);

} // namespace vq::rights
