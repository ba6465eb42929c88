#include "finlib/fees/wf_createjkd.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

#include <QFile>
#include <algorithm>
#include <QRegularExpression>

namespace vq::cw {

namespace {

bool plainName(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return re.match(s).hasMatch();
}

QString group(const QString &x, bool metered)
{
    const QString is = QStringLiteral("a.fds_ejfybm = '%1'").arg(x);
    const QString read = is + QStringLiteral(" and b.fds_cbbm is not null");
    auto col = [&](QChar letter, const QString &value) {
        return QStringLiteral("%1 as %2%3").arg(value, QString(letter), x);
    };
    QStringList cols;
    cols << col(u'A', QStringLiteral("cast(sum(case when %1 then a.fdn_ysje else 0 end) as numeric(30,2))").arg(is));
    if (metered) {
        cols << col(u'B', QStringLiteral("cast(min(case when %1 then b.fdn_syds end) as numeric(30,2))").arg(read))
             << col(u'C', QStringLiteral("cast(max(case when %1 then b.fdn_byds end) as numeric(30,2))").arg(read))
             << col(u'D', QStringLiteral("cast(sum(case when %1 then b.fdn_sjyl else 0 end) as numeric(30,2))").arg(read));
    }
    cols << col(u'E', QStringLiteral("(select cast(fds_ejfymc as varchar(16)) from tb_zl_ejfyb where fds_ejfybm = '%1')").arg(x));
    if (metered) {
        cols << col(u'F', QStringLiteral("cast(sum(case when %1 then b.fdn_dj else 0 end) * 1.0 / sum(case when %1 then 1 end) "
                                         "as numeric(30,4))").arg(read))
             << col(u'G', QStringLiteral("cast(sum(case when %1 then b.fdn_gtl end) as numeric(30,2))").arg(read))
             << col(u'H', QStringLiteral("max(case when %1 then b.fdd_cbrq end)").arg(read));
    }
    return cols.join(QStringLiteral(",\n  "));
}

} // namespace

QString jkdSelect(QString *error)
{
    QStringList groups;
    auto cursor = sqlca().open(QStringLiteral("select fds_ejfybm, fds_fylx from tb_zl_ejfyb where fdb_scbs = 0"));
    int rc;
    while ((rc = cursor->fetch()) == 0) {
        const QString code = cursor->value(0).toString().trimmed();
        // The code becomes part of the statement's text: only a plain name may.
        if (!plainName(code)) {
            *error = QStringLiteral("收费项目编码不合规则: ") + code;
            return QString();
        }
        groups << group(code, cursor->value(1).toString().trimmed() == QStringLiteral("走表类"));
    }
    if (rc != 100) {
        *error = QStringLiteral("读取收费项目失败！");
        ui::logDatabaseError(*error, sqlca().SQLErrText);
        return QString();
    }
    QString items = groups.join(QStringLiteral(",\n  "));
    if (!items.isEmpty())
        items += QStringLiteral(",\n  ");
    return QStringLiteral(
               "select d.fds_fjh, d.fds_xmmc, d.fds_dlmc, f.fds_lxmc, d.fds_dyhm, d.fds_fclc, d.fds_fchm, e.fds_khmc,\n"
               "  d.fds_xmbm, d.fds_dlbm, d.fdn_jzmj, d.fdn_tnmj, c.*\n"
               "from (select a.fds_yf, a.fds_fcbm, a.fds_zhbm,\n  %1"
               "cast(sum(a.fdn_ysje) as numeric(30,2)) as fdn_hjje\n"
               "  from v_tb_cw_ysmxb a left outer join tb_cw_cbjlb b on a.fds_cbbm = b.fds_cbbm\n"
               "  where a.fdn_ysje > 0\n"
               "  group by a.fds_yf, a.fds_fcbm, a.fds_zhbm) c\n"
               "  inner join v_tb_zl_fczlb d on c.fds_fcbm = d.fds_fcbm\n"
               // The account's own row: the payer-account view has one per room of the account.
               "  inner join tb_zl_khzhb z on c.fds_zhbm = z.fds_zhbm\n"
               "  inner join tb_zl_khdab e on trim(z.fds_khbm) = trim(e.fds_khbm)\n"
               "  inner join tb_zl_wylxb f on d.fds_wylx = f.fds_lxbm")
        .arg(items);
}

bool isJkdFeeColumn(const QString &name)
{
    const QString n = name.trimmed();
    return n.size() >= 7 && std::all_of(n.end() - 6, n.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString jkdColumnType(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == u"fdn_hjje")
        return QStringLiteral("decimal(2)");
    if (!isJkdFeeColumn(n))
        return QString();
    switch (n.at(0).unicode()) {
    case 'a': case 'b': case 'c': case 'd': case 'g': return QStringLiteral("decimal(2)");
    case 'e': return QStringLiteral("char(16)");
    case 'f': return QStringLiteral("decimal(4)");
    case 'h': return QStringLiteral("datetime");
    default: return QString();
    }
}

int wf_createjkd()
{
    QString error;
    const QString select = jkdSelect(&error);
    if (select.isEmpty()) {
        ui::messageBox(gs_ts, error);
        return -1;
    }
    const QString create = QStringLiteral("create view v_cw_jkqd as\n") + select;
    QFile log(gs_workpath + QStringLiteral("v_cw_jkqd.sql"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        log.write(create.toUtf8() + '\n');   // a trace only: a folder without rights goes on without it

    Transaction own;
    own.settings = sqlca().settings;
    if (sqlca().dbms() == Dbms::SQLite) {
        own.settings.Database = sqlca().resolvedDatabase();
        // The file sqlca has open, never one put at its path since.
        own.expectDatabase(sqlca().databaseIdentity());
    }
    own.settings.AutoCommit = true;
    // SQLite has one writer: while this session's own transaction holds it, waiting cannot help.
    if (sqlca().dbms() == Dbms::SQLite && sqlca().inTransaction())
        own.settings.DBParm += QStringLiteral(";busy_timeout=0");
    auto fail = [&](const QString &text) {
        ui::tellDatabaseError(QStringLiteral("生成缴款通知单视图失败！"), text, create, gs_ts);
        return -1;
    };
    if (own.connect(false) != 0)
        return fail(own.SQLErrText);
    if (own.begin() != 0 || own.execute(QStringLiteral("drop view if exists v_cw_jkqd")) != 0
        || own.execute(create) != 0) {
        const QString text = own.SQLErrText;
        own.rollback();
        own.disconnect();
        return fail(text);
    }
    if (own.commit() != 0) {
        const QString text = own.SQLErrText;
        own.disconnect();
        return fail(text);
    }
    own.disconnect();
    ui::messageBox(gs_ts, QStringLiteral("成功!"));
    return 0;
}

} // namespace vq::cw
