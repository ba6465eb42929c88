#pragma once
// Small lookups on sqlca.

#include <QString>
#include <QVariantList>

#include <optional>

namespace vq {

class Transaction;

// The number a `select count(...)` over the dependants of a record answers, for a delete that it
// guards; nothing when the read failed, its cause then in the system error log. A failed read
// never counts as "not used": the caller refuses the delete with its own failure text.
std::optional<long long> usageCount(Transaction &t, const QString &sql, const QVariantList &args = {});

// Rows of table `as_table` whose fds_ejfybm is `as_fybm`; 0 when none, -1 when the count cannot
// be read (logged), so that a delete it guards refuses. `as_table` is a table name fixed in the
// caller's code; anything but a plain name gives -1 as well.
int f_getrownum(const QString &as_table, const QString &as_fybm);
// Caption of extra room attribute 1, 2 or 3 (any other number means 3), from tb_zl_ysdjb.
QString f_getqtysmc(int ai_num);
// The business point's name from the system parameters; empty without a parameter row.
QString f_getywdmc();

} // namespace vq
