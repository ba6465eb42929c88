#pragma once
// The date and time of record, from the database server's clock through sqlca.

#include <QDateTime>

namespace vq {

// The server's date and time, seconds included; null when the query fails.
QDateTime get_datetime();
// The server's date at 00:00:00.
QDateTime f_getsysdate();
// The same, through the server procedure usp_getsysdate.
QDateTime getsysdate();

} // namespace vq
