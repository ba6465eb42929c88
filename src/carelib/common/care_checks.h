#pragma once
// Checks the daily-maintenance sheets make before a save or a delete.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace vq::care {

// A date not entered: null, or not after 1900-01-01 (a cleared date field holds 1900-01-01).
bool noDate(const QVariant &v);

// A count read on sqlca; nullopt when the read fails, so that a failure never counts as 0.
std::optional<long long> countOf(const QString &sql, const QVariantList &params);

} // namespace vq::care
