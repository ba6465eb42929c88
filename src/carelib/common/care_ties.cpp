#include "carelib/common/care_ties.h"

#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"

#include <QStringList>

namespace vq::care {

namespace {

ParentRow byCode(const char *table, const char *column, const QString &code)
{
    return {QString::fromLatin1(table), QString::fromLatin1(column) + QStringLiteral(" = ?"), {code}, false};
}

ParentRow byCodes(const char *table, const char *column, const QStringList &codes)
{
    ParentRow rows{QString::fromLatin1(table), QString(), {}, false};
    QStringList marks;
    for (const QString &code : codes) {
        marks << QStringLiteral("?");
        rows.args << code;
    }
    // An empty list matches nothing.
    rows.where = marks.isEmpty() ? QStringLiteral("1 = 0")
                                 : QString::fromLatin1(column) + QStringLiteral(" in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    return rows;
}

} // namespace

ParentRow application(const QString &sqbm)
{
    return byCode("tb_zx_zxsqb", "fds_sqbm", sqbm);
}

ParentRow contractor(const QString &dwbm)
{
    return byCode("tb_zx_zxdwb", "fds_dwbm", dwbm);
}

ParentRow plans(const QStringList &jhbm)
{
    return byCodes("tb_zx_fcdzx", "fds_jhbm", jhbm);
}

ParentRow request(const QString &sqbm)
{
    return byCode("tb_fw_fwsqb", "fds_sqbm", sqbm);
}

ParentRow requestOfItem(const QString &xmbm)
{
    return {QStringLiteral("tb_fw_fwsqb"), QStringLiteral("fds_sqbm in (select fds_sqbm from tb_fw_fwxmb where fds_xmbm = ?)"), {xmbm}, false};
}

ParentRow workItems(const QStringList &xmbm)
{
    return byCodes("tb_fw_fwxmb", "fds_xmbm", xmbm);
}

ParentRow assetCard(const QString &zcbm)
{
    return byCode("tb_zl_gdzcb", "fds_zcbm", zcbm);
}

Parent otherFeesHeld(const dw::DataStore &rows)
{
    const QString column = QStringLiteral("fds_ejfybm");
    return holdEach(sqlca(), QStringLiteral("tb_zl_qtsfxmb"), column, parentsWritten(rows, column));
}

QString otherFeeGone()
{
    return QStringLiteral("该费用已被其他操作员删除（或修改），不能保存！");
}

bool held(Parent state, bool &gone)
{
    gone = state == Parent::Gone;
    return state == Parent::Live;
}

bool held(long live, qsizetype wanted, bool &gone)
{
    gone = live >= 0 && live < wanted;
    return live >= 0 && live >= wanted;
}

int deleteGuarded(const ParentRow &parent, const std::function<QString()> &refusal, const QStringList &deletes,
                  const QVariantList &args, QString &refused)
{
    return saveRetrying(sqlca(), [&]() -> bool {
        refused.clear();
        if (lockParent(sqlca(), parent) == Parent::Failed)
            return false;
        refused = refusal();
        if (!refused.isEmpty())
            return false;
        for (const QString &sql : deletes)
            if (sqlca().execute(sql, args) != 0)
                return false;
        return true;
    });
}

} // namespace vq::care
