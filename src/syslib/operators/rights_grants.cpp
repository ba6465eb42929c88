#include "syslib/operators/rights_grants.h"

#include "main/kit/save_right.h"

#include "fun/transactions/begin_trans.h"
#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

#include <QVariantList>

namespace vq::rights {

namespace {

// A count; -1 when the statement failed.
long count(const QString &sql, const QVariantList &params)
{
    QVariantList row;
    if (sqlca().selectInto(sql, params, row) != 0 || row.isEmpty())
        return -1;
    return long(Decimal::fromVariant(row.first()).value_or(Decimal(0)).toLongLong());
}

bool ok(int sqlcode) { return sqlcode == 0; }

} // namespace

long groupRows(const QString &user, const QString &group)
{
    return count(QStringLiteral("select count(mk_id) from mk_power where user_id = ? and group_id = ?"), {user, group});
}

bool holdsModule(const QString &user, const QString &mk)
{
    return count(QStringLiteral("select count(mk_id) from mk_power where user_id = ? and mk_id = ?"), {user, mk}) > 0;
}

bool holdsFunction(const QString &user, const QString &gn)
{
    return count(QStringLiteral("select count(gn_mk_id) from user_power where user_id = ? and gn_mk_id = ?"), {user, gn}) > 0;
}

bool grantModule(const QString &user, const QString &mk, const QString &group)
{
    const long n = count(QStringLiteral("select count(mk_id) from mk_power where user_id = ? and mk_id = ?"), {user, mk});
    if (n < 0)
        return false;
    if (n > 0)
        return true;
    return ok(sqlca().execute(QStringLiteral("insert into mk_power (user_id, mk_id, group_id, user_power) values (?, ?, ?, 'T')"),
                              {user, mk, group}));
}

bool grantFunction(const QString &user, const QString &gn, const QString &mk)
{
    const long n = count(QStringLiteral("select count(gn_mk_id) from user_power where user_id = ? and gn_mk_id = ?"), {user, gn});
    if (n < 0)
        return false;
    if (n > 0)
        return true;
    return ok(sqlca().execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values (?, ?, ?)"), {user, gn, mk}));
}

bool grantModuleInFull(const QString &user, const QString &mk, const QString &group)
{
    if (!grantModule(user, mk, group))
        return false;
    QStringList functions;
    {
        auto c = sqlca().open(QStringLiteral("select gn_mk_id from cent_gn_mk where mk_id = ?"), {mk});
        int rc;
        while ((rc = c->fetch()) == 0)
            functions << c->value(0).toString();
        if (rc < 0)
            return false;
    }
    for (const QString &gn : functions)
        if (!grantFunction(user, gn, mk))
            return false;
    return true;
}

bool revokeModule(const QString &user, const QString &mk)
{
    return ok(sqlca().execute(QStringLiteral("delete from mk_power where user_id = ? and mk_id = ?"), {user, mk}))
           && ok(sqlca().execute(QStringLiteral("delete from user_power where user_id = ? and mk_id = ?"), {user, mk}));
}

bool revokeFunction(const QString &user, const QString &mk, const QString &gn)
{
    return ok(sqlca().execute(QStringLiteral("delete from user_power where user_id = ? and mk_id = ? and gn_mk_id = ?"),
                              {user, mk, gn}));
}

bool saveInOneTransaction(const std::function<bool()> &writes)
{
    // Rights are given by whoever holds 用户权限 now, read at the write.
    if (!moduleHeldAtWrite(QStringLiteral("05_02")))
        return false;
    Transaction &t = sqlca();
    begin_trans();
    if (t.SQLCode == 0 && writes()) {
        commit_trans();
        if (t.SQLCode == 0)
            return true;
    }
    rollback_trans();
    ui::messageBox(gs_ts, QStringLiteral("权限保存失败，原有权限未改动！\n详细原因已记入系统出错日志。"), ui::Icon::StopSign);
    return false;
}

} // namespace vq::rights
