#pragma once
// The payment-notice view v_cw_jkqd: one row per billing month, room and payer account with a
// group of columns per live fee item, named by a letter and the item's code (A amount, B and C
// first and last reading, D usage, E name, F mean unit price, G shared quantity, H reading date;
// metered items get all eight, the others A and E), then the total fdn_hjje.
//
// Amounts, usages and shared quantities are numeric(30,2), readings numeric(30,2), the mean unit
// price numeric(30,4): sums of any amounts the source columns hold fit. E is the item's name,
// varchar(16), read from the catalogue by the view itself.

#include <QString>

namespace vq::cw {

// The view's SELECT from the live fee items as the catalogue holds them now; empty with
// `*error` set when a code is not a plain name (letters, digits, underscore) or the catalogue
// cannot be read.
QString jkdSelect(QString *error);

// A fee-item column's name: a kind letter and the item's code, whose last six are digits.
bool isJkdFeeColumn(const QString &name);

// The layout type of a column that the view computes (a fee item's, the total fdn_hjje) as
// PostgreSQL reports it: SQLite keeps no type for a computed column of a view. "" for the columns
// the view takes from its tables as they are, whose type both report.
QString jkdColumnType(const QString &name);

// Drops and creates the view in one transaction on a connection of its own, so that neither a
// commit nor a rollback of the caller's work touches it, after writing the statement to
// v_cw_jkqd.sql in the work folder. Tells the operator "成功!" or that it failed, the server's
// text going to the error log.
// 0 on success, -1 on failure (the view as it was).
int wf_createjkd();

} // namespace vq::cw
