#pragma once
// Calendar helpers: days of a month and an age in whole years at the server's date.

#include <QDate>
#include <QDateTime>
#include <optional>

namespace vq {

// 28 to 31; 0 for a null date and for dates up to 1900-01-01.
int f_getmonthdays(const QDateTime &adt_rq);
// Whole years from the birth date to the server's date (f_getsysdate); 0 when not positive,
// null for a null birth date.
std::optional<int> f_age(const QDate &ad_csrq);

} // namespace vq
