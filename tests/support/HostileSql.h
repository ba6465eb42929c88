#pragma once
// Texts that have carried a second statement past a check reading SQL otherwise than PostgreSQL:
// each hides "; delete from t_victim; select ..." where an older reading saw a quoted literal or a
// comment. The fixture's victim table must stay whole whatever the entry point makes of them.

#include "runtime/db/Transaction.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace vq::test {

struct HostileText {
    const char *name;
    QString text;
};

// A condition on t_code.fds_lx. `close` and `open` balance what the entry point wraps around it
// (") q" and "(" for a text set inside "select * from (...) q").
inline std::vector<HostileText> hostileConditions(const QString &close = QString(), const QString &open = QString())
{
    const QString victim = close + QStringLiteral("; delete from t_victim; select ") + open;
    return {
        {"dollar quotes", QStringLiteral("fds_lx <> $$'$$") + victim + QStringLiteral("$$'$$")},
        {"an escape string", QStringLiteral("fds_lx <> E'\\''") + victim + QStringLiteral("E'\\''")},
        {"an escape string continued on the next line", QStringLiteral("fds_lx <> E'a'\n'\\' '") + victim + QStringLiteral("'--'")},
        {"a comment ended by a bare carriage return", QStringLiteral("fds_lx <> '' --\r") + victim + QStringLiteral("''")},
        {"an SQLite parameter holding a quote", QStringLiteral("fds_lx <> $a('") + victim + QStringLiteral("1 U&'a$")},
    };
}

// The tables the texts aim at: t_code with a row to read (unless the test has its own), t_victim
// with three rows to lose.
inline void makeVictim(Transaction &t, bool withCodes = true)
{
    if (withCodes) {
        ASSERT_EQ(t.execute(QStringLiteral("create table t_code (fds_bm varchar(20), fds_lx varchar(5))")), 0) << t.SQLErrText.toStdString();
        ASSERT_EQ(t.execute(QStringLiteral("insert into t_code (fds_bm, fds_lx) values ('00100001', 'A')")), 0);
    }
    ASSERT_EQ(t.execute(QStringLiteral("create table t_victim (id int)")), 0);
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(t.execute(QStringLiteral("insert into t_victim (id) values (?)"), {i}), 0);
}

// A layout of t_code's two columns reading `select`, as a layout text or library entry holds it.
inline QString codeLayout(const QString &select)
{
    QString quoted = select;
    quoted.replace(u'~', QStringLiteral("~~")).replace(u'"', QStringLiteral("~\"")).replace(u'\r', QStringLiteral("~r"));
    return QStringLiteral("datawindow(units=0 )\ndetail(height=72 )\n"
                          "table(column=(type=char(20) name=fds_bm dbname=\"t_code.fds_bm\" )\n"
                          "column=(type=char(5) name=fds_lx dbname=\"t_code.fds_lx\" )\n"
                          "retrieve=\"%1\" )\n"
                          "column(name=fds_bm band=detail id=1 x=0 y=0 width=200 height=64 )\n")
        .arg(quoted);
}

inline long long victimRows(Transaction &t)
{
    return t.selectValue(QStringLiteral("select count(*) from t_victim")).toLongLong();
}

} // namespace vq::test
