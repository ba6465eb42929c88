// The reads of the owing and prepayment views over many rooms right after a bulk write. 200 rooms
// with a year of 物业管理费 receivables, January to June paid for two rooms in three; every room's
// July to next March paid ahead in June and every other room's October to March again in September,
// July to December raised linked; every tenth room's first prepayment refunded in October; a water
// reading raised every month. On PostgreSQL the statistics are those taken after January, with
// autovacuum off, as after a month's generation or an import; each read must run about as fast as
// once the tables are analyzed. The reads: every shipped layout whose statement names one of the
// views (whole, and narrowed by month as the notices and the statistics narrow it), and each view
// whole, the widest read any statement over many rooms makes of it.
#include "YearOfRooms.h"
#include "fun/conditions/f_setwhere.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

using namespace vq;

namespace {

using namespace vq::test::year;

QString customer(int i)
{
    return QStringLiteral("001%1").arg(i, 7, 10, QLatin1Char('0'));
}

// Month m of 2026, counted on into 2027.
QDateTime day(int m, int d)
{
    return QDateTime(QDate(2026 + (m - 1) / 12, (m - 1) % 12 + 1, d), QTime(0, 0));
}

// The layouts shipped with the program whose statement reads one of the views.
QStringList layoutsOverTheViews()
{
    static const QRegularExpression views(QStringLiteral("\\b(v_cw_qkmxb|v_cw_yjhzb|v_cw_ysmxb_yjdk)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QDirIterator it(QStringLiteral(":/dw"), {QStringLiteral("*.dw")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).completeBaseName();
        const std::shared_ptr<const dw::DwLayout> layout = dw::findLayout(name);
        if (layout && views.match(layout->table.value(u"retrieve")).hasMatch())
            out << name;
    }
    out.sort();
    return out;
}

class StaleStatisticsDb : public test::DbTest {
protected:
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_EQ(test::seedAsStored(db(), sql, params), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }
    void receipt(int i, int m, const QString &number, const QString &state)
    {
        const QString serial = QStringLiteral("001%1").arg(++m_serials, 12, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_sjzt, fdd_sfrq, fds_xmbm, "
                            "fds_yf, fds_ywdbm) values (?, ?, ?, ?, '张三', ?, ?, '001001', ?, '001')"),
             {serial, number.isEmpty() ? serial.right(8) : number, account(i), room(i), state, day(m, 5), month(m)});
        m_last = serial;
    }
    void line(const QString &ysbm, int amount, int first = 0, int last = 0)
    {
        exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm, fdd_ksrq, fdd_jsrq, fds_ywdbm) "
                            "values (?, ?, ?, ?, ?, ?, ?, '001')"),
             {m_last + QStringLiteral("01"), m_last, kItem, QVariant::fromValue(Decimal(amount)), ysbm.isEmpty() ? QVariant() : QVariant(ysbm),
              first ? QVariant(day(first, 1)) : QVariant(), last ? QVariant(day(last, 1)) : QVariant()});
    }

    void writeRooms()
    {
        for (int i = 1; i <= kRooms; ++i) {
            exec(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fdb_scbs) values (?, ?, '001001', '001001001', 0)"),
                 {room(i), QString::number(i)});
            exec(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values (?, ?, 0)"),
                 {customer(i), QStringLiteral("住户%1").arg(i)});
            exec(QStringLiteral("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values (?, ?, 0)"), {account(i), customer(i)});
            exec(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs) values (?, ?, ?, '0', 0)"),
                 {QStringLiteral("D%1").arg(i, 6, 10, QLatin1Char('0')), customer(i), room(i)});
        }
    }
    // Months first..last of every room, as a generation or an import writes them.
    void writeMonths(int first, int last)
    {
        for (int i = 1; i <= kRooms; ++i) {
            if (first <= 6 && last >= 6) {
                receipt(i, 6, QString(), QStringLiteral("0"));
                line(QString(), 1350, 7, 15);
            }
            if (i % 2 == 0 && first <= 9 && last >= 9) {
                receipt(i, 9, QString(), QStringLiteral("0"));
                line(QString(), 900, 10, 15);
            }
            for (int m = first; m <= last; ++m) {
                const QString ysbm = QStringLiteral("001%1").arg(i * 100 + m, 13, 10, QLatin1Char('0'));
                QVariant link;
                if (m >= 7)
                    link = db().selectValue(QStringLiteral("select fds_mxbm from tb_cw_ysjlb where fds_fcbm = ? and fds_zhbm = ? "
                                                           "and fds_ejfybm = ? and fds_yjyf = ? and fdb_scbs = 0"),
                                            {room(i), account(i), kItem, month(m)});
                exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_mxbm, fdd_ysrq) "
                                    "values (?, ?, ?, ?, ?, 150, ?, ?)"),
                     {ysbm, account(i), room(i), month(m), kItem, link, day(m, 28)});
                if (m <= 6 && i % 3 != 0) {
                    receipt(i, m, QString(), QStringLiteral("0"));
                    line(ysbm, 150);
                }
            }
            // Each month's water read and raised.
            for (int w = first; w <= last; ++w) {
                const QString cbbm = QStringLiteral("002%1").arg(i * 100 + w, 13, 10, QLatin1Char('0'));
                exec(QStringLiteral("insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_ysje, "
                                    "fdb_sxbs, fdd_cbrq, fdd_ysrq, fds_ywdbm) values (?, ?, ?, '001002001', ?, 110, 120, 30, 1, ?, ?, '001')"),
                     {cbbm, account(i), room(i), month(w), day(w, 25), day(w, 28)});
                exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm, fdd_ysrq) "
                                    "values (?, ?, ?, ?, '001002001', 30, ?, ?)"),
                     {cbbm, account(i), room(i), month(w), cbbm, day(w, 28)});
            }
            if (i % 10 == 0 && first <= 10 && last >= 10)
                receipt(i, 10, db().selectValue(QStringLiteral("select min(z.fds_sjh) from tb_cw_skzd z join tb_cw_skmx m on m.fds_sklsh = z.fds_sklsh "
                                                               "where z.fds_fcbm = ? and m.fdd_ksrq is not null"), {room(i)}).toString(),
                        QStringLiteral("1"));
        }
    }

    // Each layout read whole, as a window over all the rooms reads it, and where it lists the owing
    // view's rows, those due by the end of June, as the notices and the statistics narrow it;
    // milliseconds and rows.
    QMap<QString, std::pair<qint64, int>> readAll(const QStringList &layouts)
    {
        QMap<QString, std::pair<qint64, int>> out;
        QElapsedTimer timer;
        for (const QString &name : layouts) {
            dw::DataStore ds;
            ds.setDataObject(name);
            ds.setTransObject(&db());
            timer.start();
            int rows = ds.retrieve();
            out.insert(name, {timer.elapsed(), rows});
            if (!ds.getSQLSelect().contains(QStringLiteral("v_cw_qkmxb.fds_"), Qt::CaseInsensitive))
                continue;
            timer.start();
            rows = f_setwhere(&ds, QStringLiteral("v_cw_qkmxb.fdd_ysrq < ? and v_cw_qkmxb.fds_yf <= ?"), {day(7, 1), month(6)});
            out.insert(name + QStringLiteral(" by June"), {timer.elapsed(), rows});
        }
        for (const QString &view : {QStringLiteral("v_cw_ysmxb_yjdk"), QStringLiteral("v_cw_qkmxb"), QStringLiteral("v_cw_yjhzb")}) {
            timer.start();
            auto c = db().open(QStringLiteral("select * from ") + view);
            int rows = 0;
            while (c && c->fetch() == 0)
                ++rows;
            out.insert(view, {timer.elapsed(), c ? rows : -1});
        }
        return out;
    }

    int m_serials = 0;
    QString m_last;
};

TEST_F(StaleStatisticsDb, EveryReadOfTheOwingViewsOverManyRoomsKeepsItsPaceBeforeTheTablesAreAnalyzed)
{
    const QStringList layouts = layoutsOverTheViews();
    ASSERT_FALSE(layouts.isEmpty());
    const bool pg = db().dbms() == Dbms::PostgreSQL;
    if (pg) {
        auto tables = db().open(QStringLiteral("select tablename from pg_tables where schemaname = current_schema()"));
        QStringList names;
        while (tables->fetch() == 0)
            names << tables->value(0).toString();
        for (const QString &t : names)
            ASSERT_EQ(db().execute(QStringLiteral("alter table %1 set (autovacuum_enabled = false)").arg(t)), 0) << t.toStdString();
    }
    writeRooms();
    writeMonths(1, 1);
    if (pg) {
        ASSERT_EQ(db().execute(QStringLiteral("analyze")), 0);
    }
    writeMonths(2, 12);

    const QMap<QString, std::pair<qint64, int>> stale = readAll(layouts);
    ASSERT_EQ(db().execute(QStringLiteral("analyze")), 0);
    const QMap<QString, std::pair<qint64, int>> fresh = readAll(layouts);
    ASSERT_EQ(stale.keys(), fresh.keys());
    for (const QString &name : stale.keys()) {
        SCOPED_TRACE(name.toStdString());
        const auto [staleMs, staleRows] = stale.value(name);
        const auto [freshMs, freshRows] = fresh.value(name);
        EXPECT_GT(freshRows, 0);
        EXPECT_EQ(staleRows, freshRows);
        // A plan that builds a view again for every row of the read runs tens of times slower;
        // the slack covers a loaded machine.
        EXPECT_LE(staleMs, 8 * freshMs + 250) << "stale " << staleMs << " ms, analyzed " << freshMs << " ms";
    }
}

} // namespace
