// A year of prepayments over 200 rooms, drawn from a fixed seed: each month some payers prepay one to
// three months of 物业管理费 (150.00 a month) from the month on, often months already paid; some
// receipts are refunded before the month's receivables are raised, some after; the month's
// receivables are raised linked to a live prepaid month (every third room billed quarterly until
// July, 450.00 over its quarter, and monthly after it, so July's quarter and August's and
// September's months name the same prepaid months; some receivables lowered below what prepays
// them); a receivable left owing by a refund is now and then collected at the desk, in full or in
// part, and a later prepayment may name its months again. At each month's end, for every room, account and
// item: what was prepaid and not refunded is what the receivables take up plus the prepayment
// page's credit, which is never below nothing; no receivable is paid more than its amount, nor less
// than nothing; and what each takes up as of the month is what a model of the stored rows gives. At
// the year's end every month-end figure of every month is what it was when that month ended.
#include "YearOfRooms.h"
#include "finlib/monthend/usp_tb_cw_yjcx.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Procedures.h"
#include "runtime/db/Schema.h"
#include "runtime/db/Transaction.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

#include <random>

using namespace vq;

namespace {

using namespace vq::test::year;

long long fen(const QVariant &v)
{
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return d ? d->round(2).toString(2).remove(u'.').toLongLong() : 0;
}

class PrepaidYearDb : public test::DbTest {
protected:
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_EQ(test::seedAsStored(db(), sql, params), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }
    // A receipt of room i in accounting month m paying months first..last ahead.
    void prepay(int i, int m, int first, int last)
    {
        const QString serial = QStringLiteral("001%1").arg(++m_serials, 12, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_sjzt, fdd_sfrq, fds_xmbm, "
                            "fds_yf, fds_ywdbm) values (?, ?, ?, ?, '张三', '0', ?, '001001', ?, '001')"),
             {serial, serial.right(8), account(i), room(i), QDateTime(QDate(2026, m, 5), QTime(0, 0)), month(m)});
        exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq, fds_ywdbm) "
                            "values (?, ?, ?, ?, ?, ?, '001')"),
             {serial + QStringLiteral("01"), serial, kItem, QVariant::fromValue(Decimal(150 * (last - first + 1))),
              QDateTime(QDate(2026, first, 1), QTime(0, 0)), QDateTime(QDate(2026, last, 1), QTime(0, 0))});
        m_live[i] << serial.right(8);
    }
    // One of room i's receipts not yet refunded, drawn at random, refunded in month m.
    void refund(int i, int m, std::mt19937 &random)
    {
        if (m_live[i].isEmpty())
            return;
        const QString number = m_live[i].takeAt(int(random() % m_live[i].size()));
        const QString serial = QStringLiteral("001%1").arg(++m_serials, 12, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_sjzt, fdd_sfrq, fds_xmbm, "
                            "fds_yf, fds_ywdbm) values (?, ?, ?, ?, '张三', '1', ?, '001001', ?, '001')"),
             {serial, number, account(i), room(i), QDateTime(QDate(2026, m, 20), QTime(0, 0)), month(m)});
    }
    // The month's receivable of room i linked as the generation links it: a monthly one to the
    // month's live prepaid month, a quarter's to the latest live month of its quarter.
    void raise(int i, int m, bool lowered)
    {
        const bool quarterly = i % 3 == 0 && (m <= 7 || !m_later);
        if (quarterly && m % 3 != 1)
            return;
        const QString last = month(quarterly ? std::min(12, m + 2) : m);
        const QString link = db().selectValue(QStringLiteral("select max(fds_mxbm) from tb_cw_ysjlb where fds_fcbm = ? and fds_zhbm = ? "
                                                             "and fds_ejfybm = ? and fdb_scbs = 0 and fds_yjyf >= ? and fds_yjyf <= ?"),
                                              {room(i), account(i), kItem, month(m), last})
                                     .toString()
                                     .trimmed();
        const int amount = (quarterly ? 450 : 150) - (lowered ? 50 : 0);
        exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_mxbm, fdd_ysrq, fdd_srsj) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QStringLiteral("001%1").arg(i * 100 + m, 13, 10, QLatin1Char('0')), account(i), room(i), month(m), kItem,
              QVariant::fromValue(Decimal(amount)), link, QDateTime(QDate(2026, m, 28), QTime(0, 0)),
              QDateTime(QDate(2026, m, 28), QTime(9, 0)).addSecs(i)});
    }
    // The desk collects in month m what the owing view says room i's latest receivable unlinked by
    // a refund still owes: in full, or half of it.
    void collect(int i, int m, bool half)
    {
        QVariantList v;
        if (db().selectInto(QStringLiteral("select q.fds_ysbm, q.fdn_sqje, q.fds_yf from v_cw_qkmxb q join tb_cw_ysmxb y on y.fds_ysbm = q.fds_ysbm "
                                           "where q.fds_fcbm = ? and coalesce(y.fds_mxbm, '') = '' and coalesce(y.fds_yjmxbm, '') <> '' "
                                           "and q.fdn_sqje > 0 order by q.fds_ysbm desc"),
                            {room(i)}, v)
            != 0)
            return;
        const Decimal owes = Decimal::fromVariant(v.value(1)).value_or(Decimal(0)).round(2);
        const Decimal paid = half ? (owes / Decimal(2)).round(2) : owes;
        const QString serial = QStringLiteral("001%1").arg(++m_serials, 12, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_sjzt, fdd_sfrq, fds_xmbm, "
                            "fds_yf, fds_ywdbm) values (?, ?, ?, ?, '张三', '0', ?, '001001', ?, '001')"),
             {serial, serial.right(8), account(i), room(i), QDateTime(QDate(2026, m, 25), QTime(0, 0)), month(m)});
        exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm, fds_ysyf, fds_ywdbm) "
                            "values (?, ?, ?, ?, ?, ?, '001')"),
             {serial + QStringLiteral("01"), serial, kItem, QVariant::fromValue(paid), v.value(0).toString().trimmed(),
              v.value(2).toString().trimmed()});
        ++m_collected;
    }

    // Month m's work over the rooms, committed; the desk's collections and the cycle changed in
    // July only with m_later.
    void work(int m, std::mt19937 &random)
    {
        for (int i = 1; i <= kRooms; ++i) {
            if (random() % 3 == 0) {
                const int first = m + int(random() % 2);
                prepay(i, m, std::min(12, first), std::min(12, first + int(random() % 3)));
            }
            if (random() % 7 == 0)
                refund(i, m, random);
            raise(i, m, random() % 5 == 0);
            if (random() % 7 == 0)
                refund(i, m, random);
            if (m_later && random() % 4 == 0)
                collect(i, m, random() % 3 == 0);
        }
        db().commit();
    }
    void rooms()
    {
        for (int i = 1; i <= kRooms; ++i)
            exec(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fdb_scbs) values (?, ?, '001001', '001001001', 0)"),
                 {room(i), QString::number(i)});
    }

    // What each receivable of the month or earlier takes up as of month m, from the stored rows: the
    // prepaid months of its room, account and item from its month to its first link's that no
    // receivable raised before it (entry time, then code) names too, received by m, live or
    // refunded after m; never more than its amount less what the desk collected of it by m, nor
    // less than nothing.
    QMap<QString, long long> model(int m)
    {
        struct Month {
            QString key, yjyf, tfyf, received;
            long long amount;
            bool live;
        };
        struct Receivable {
            QString code, key, from, to;
            QDateTime entered;
            long long amount;
        };
        QMap<QString, Month> months;
        auto c = db().open(QStringLiteral("select p.fds_mxbm, p.fds_fcbm, p.fds_zhbm, p.fds_yjyf, p.fdn_ysje, p.fdb_scbs, p.fds_tfyf, z.fds_yf "
                                          "from tb_cw_ysjlb p join tb_cw_skmx m on m.fds_skmxbm = p.fds_skmxbm "
                                          "join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh"));
        while (c->fetch() == 0)
            months.insert(c->value(0).toString().trimmed(),
                          {c->value(1).toString().trimmed() + u'/' + c->value(2).toString().trimmed(), c->value(3).toString().trimmed(),
                           c->value(6).toString().trimmed(), c->value(7).toString().trimmed(), fen(c->value(4)), c->value(5).toInt() == 0});
        QMap<QString, long long> collected;
        auto k = db().open(QStringLiteral("select m.fds_ysbm, m.fdn_mxje from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh "
                                          "where coalesce(m.fds_ysbm, '') <> '' and z.fds_sjzt = '0' and z.fds_yf <= ?"),
                           {month(m)});
        while (k->fetch() == 0)
            collected[k->value(0).toString().trimmed()] += fen(k->value(1));
        QVector<Receivable> linked;
        auto r = db().open(QStringLiteral("select fds_ysbm, fds_fcbm, fds_zhbm, fds_yf, fdn_ysje, fds_mxbm, fds_yjmxbm, fdd_srsj from tb_cw_ysmxb"));
        while (r->fetch() == 0) {
            const QString before = r->value(6).toString().trimmed();
            const QString first = before.isEmpty() ? r->value(5).toString().trimmed() : before;
            const QString key = r->value(1).toString().trimmed() + u'/' + r->value(2).toString().trimmed();
            linked << Receivable{r->value(0).toString().trimmed(), key, r->value(3).toString().trimmed(),
                                 months.contains(first) && months[first].key == key ? months[first].yjyf : QString(),
                                 r->value(7).toDateTime(), fen(r->value(4))};
        }
        // Each month's holder: the receivable raised first whose months include it.
        QMap<QString, QString> holder;
        for (auto o = months.cbegin(); o != months.cend(); ++o) {
            const Receivable *best = nullptr;
            for (const Receivable &y : linked)
                if (!y.to.isEmpty() && y.key == o->key && y.from <= o->yjyf && o->yjyf <= y.to
                    && (!best || y.entered < best->entered || (y.entered == best->entered && y.code < best->code)))
                    best = &y;
            if (best)
                holder.insert(o.key(), best->code);
        }
        QMap<QString, long long> out;
        for (const Receivable &y : linked) {
            if (y.from > month(m))
                continue;
            long long sum = 0;
            for (auto o = months.cbegin(); o != months.cend(); ++o)
                if (holder.value(o.key()) == y.code && o->received <= month(m) && (o->live || (!o->tfyf.isEmpty() && o->tfyf > month(m))))
                    sum += o->amount;
            out.insert(y.code, std::max(0LL, std::min(y.amount - collected.value(y.code), sum)));
        }
        return out;
    }

    // The month-end statement's nine figures of month m, in fen.
    QStringList figures(int m)
    {
        QStringList out;
        for (const QVariantList &row : db().callProcedure(QStringLiteral("usp_tb_cw_yjcx"), {month(m), QStringLiteral("001001")}))
            for (int k = 2; k < row.size(); ++k)
                out << QString::number(fen(row.at(k)));
        return out;
    }

    int m_serials = 0;
    int m_collected = 0;
    bool m_later = true;
    QMap<int, QStringList> m_live;
};

TEST_F(PrepaidYearDb, EveryMonthWhatWasPrepaidIsTakenUpOnceOrHeldAndNoClosedMonthChanges)
{
    rooms();
    std::mt19937 random(131);
    QMap<int, QStringList> closed;
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(month(m).toStdString());
        work(m, random);
        // A month's work here takes less than autovacuum's pause between two looks at the tables, so
        // the server's statistics are brought to what it would have made of them by the month's end.
        if (db().dbms() == Dbms::PostgreSQL) {
            ASSERT_EQ(db().execute(QStringLiteral("analyze")), 0) << db().SQLErrText.toStdString();
        }

        // Prepaid and not refunded, against taken up and held, by room, account and item.
        auto c = db().open(QStringLiteral(
            "select k.fds_fcbm, k.fds_zhbm, coalesce(p.s, 0), coalesce(q.s, 0), coalesce(h.s, 0)"
            " from (select distinct fds_fcbm, fds_zhbm, fds_ejfybm from tb_cw_ysjlb) k"
            " left join (select fds_fcbm, fds_zhbm, fds_ejfybm, sum(fdn_ysje) s from tb_cw_ysjlb where fdb_scbs = 0"
            "   group by fds_fcbm, fds_zhbm, fds_ejfybm) p"
            "   on p.fds_fcbm = k.fds_fcbm and p.fds_zhbm = k.fds_zhbm and p.fds_ejfybm = k.fds_ejfybm"
            " left join (select fds_fcbm, fds_zhbm, fds_ejfybm, sum(fdn_je) s from v_cw_ysmxb_yjje group by fds_fcbm, fds_zhbm, fds_ejfybm) q"
            "   on q.fds_fcbm = k.fds_fcbm and q.fds_zhbm = k.fds_zhbm and q.fds_ejfybm = k.fds_ejfybm"
            " left join (select fds_fcbm, fds_zhbm, fds_ejfybm, sum(fdn_ysje) s from v_cw_yjhzb group by fds_fcbm, fds_zhbm, fds_ejfybm) h"
            "   on h.fds_fcbm = k.fds_fcbm and h.fds_zhbm = k.fds_zhbm and h.fds_ejfybm = k.fds_ejfybm"));
        int keys = 0;
        while (c->fetch() == 0) {
            ++keys;
            EXPECT_EQ(fen(c->value(2)), fen(c->value(3)) + fen(c->value(4))) << c->value(0).toString().toStdString();
        }
        EXPECT_GT(keys, 0);
        auto over = db().open(QStringLiteral("select fds_ysbm, fdn_ysje, fdn_yfje from v_cw_qkmxb where fdn_yfje > fdn_ysje or fdn_yfje < 0"));
        while (over->fetch() == 0)
            ADD_FAILURE() << over->value(0).toString().toStdString() << " paid " << over->value(2).toString().toStdString();
        auto below = db().open(QStringLiteral("select fds_fcbm, fdn_ysje from v_cw_yjhzb where fdn_ysje < 0"));
        while (below->fetch() == 0)
            ADD_FAILURE() << below->value(0).toString().toStdString() << " holds " << below->value(1).toString().toStdString();

        // What the owing view reads as paid now is the desk's collections and where the month-end's
        // rows of each receivable add up to.
        {
            QMap<QString, long long> owing, rows;
            auto o = db().open(QStringLiteral("select fds_ysbm, fdn_yfje from v_cw_qkmxb"));
            while (o->fetch() == 0)
                owing.insert(o->value(0).toString().trimmed(), fen(o->value(1)));
            auto r = db().open(QStringLiteral("select y.fds_ysbm, coalesce((select sum(d.fdn_je) from v_cw_ysmxb_yjdk d where d.fds_ysbm = y.fds_ysbm), 0) "
                                              "+ coalesce((select sum(m.fdn_mxje) from tb_cw_skmx m where m.fds_ysbm = y.fds_ysbm), 0) "
                                              "from tb_cw_ysmxb y"));
            while (r->fetch() == 0)
                rows.insert(r->value(0).toString().trimmed(), fen(r->value(1)));
            EXPECT_EQ(owing, rows);
        }

        // As of this month and the one before, each receivable's figure is the model's.
        for (int asOf : {m - 1, m}) {
            if (asOf < 1)
                continue;
            const QMap<QString, long long> expected = model(asOf);
            QMap<QString, long long> taken;
            auto d = db().open(QStringLiteral("select y.fds_ysbm, coalesce(sum(d.fdn_je), 0) from tb_cw_ysmxb y "
                                              "left join v_cw_ysmxb_yjdk d on d.fds_ysbm = y.fds_ysbm and d.fds_yf <= ? "
                                              "where y.fds_yf <= ? group by y.fds_ysbm"),
                               {month(asOf), month(asOf)});
            while (d->fetch() == 0)
                taken.insert(d->value(0).toString().trimmed(), fen(d->value(1)));
            EXPECT_EQ(taken, expected) << "as of " << month(asOf).toStdString();
        }
        closed.insert(m, figures(m));
    }
    const long long linked = db().selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb where coalesce(fds_mxbm, '') <> '' "
                                                           "or coalesce(fds_yjmxbm, '') <> ''")).toLongLong();
    EXPECT_GT(linked, 0) << "the world raised receivables from prepayments";
    EXPECT_GT(m_collected, 0) << "the desk collected receivables a refund left owing";
    // July's quarters and the months after them named the same prepaid months.
    EXPECT_GT(db().selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb a join tb_cw_ysmxb b on b.fds_fcbm = a.fds_fcbm "
                                              "and b.fds_yf > a.fds_yf and a.fdn_ysje >= 400 and a.fds_yf = '202607' "
                                              "where coalesce(b.fds_mxbm, '') <> '' and b.fds_yf <= '202609'"))
                  .toLongLong(),
              0);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(figures(m), closed.value(m)) << month(m).toStdString();
}

// A database made by the previous build, whose take-up views held a month wherever it was named
// and up to a receivable's amount: the year's work of its world (no desk collection, no cycle
// changed) done under those views, each month's statement read at its end. After the upgrade
// every closed month's statement and the prepaid months are as they were, row for row.
TEST_F(PrepaidYearDb, AnUpgradedDatabaseKeepsEveryClosedMonthAndItsPrepaidMonths)
{
    const bool pg = db().dbms() == Dbms::PostgreSQL;
    const QVector<Migration> all = Schema::registered();
    const auto named = [&all](const QString &name) {
        for (const Migration &m : all)
            if (m.name == name)
                return m;
        ADD_FAILURE() << name.toStdString();
        return Migration{};
    };
    const Migration now = named(QStringLiteral("v_cw_ysmxb_yjdk_left_to_pay"));
    // The previous build's two views, each over the one it replaced.
    for (const QString &name : {QStringLiteral("v_cw_ysmxb_yjdk"), QStringLiteral("v_cw_ysmxb_yjje")})
        for (const QString &stmt : Schema::split(Schema::translate(named(name).text(db().dbms()), db().dbms()))) {
            QString sql = QString(stmt).remove(QRegularExpression(QStringLiteral("--[^\n]*"))).trimmed();
            if (!sql.startsWith(QStringLiteral("create view ") + name))
                continue;
            if (pg) {
                sql.replace(0, 11, QStringLiteral("create or replace view"));
            } else {
                ASSERT_EQ(db().execute(QStringLiteral("drop view ") + name), 0) << db().SQLErrText.toStdString();
            }
            ASSERT_EQ(db().execute(sql), 0) << db().SQLErrText.toStdString();
        }
    ASSERT_EQ(db().execute(QStringLiteral("delete from sys_schema where lib = ? and version = ?"), {now.lib, now.version}), 0);
    db().commit();

    m_later = false;
    rooms();
    std::mt19937 random(131);
    QMap<int, QStringList> closed;
    for (int m = 1; m <= 12; ++m) {
        work(m, random);
        if (pg) {
            ASSERT_EQ(db().execute(QStringLiteral("analyze")), 0) << db().SQLErrText.toStdString();
        }
        closed.insert(m, figures(m));
    }
    const auto prepaid = [this] {
        QStringList out;
        auto c = db().open(QStringLiteral("select fds_mxbm, fds_fcbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fdb_scbs, fds_tfyf, fdd_clrq, "
                                          "fds_skmxbm from tb_cw_ysjlb order by fds_mxbm"));
        while (c->fetch() == 0) {
            QStringList cells;
            for (int i = 0; i < c->columnCount(); ++i)
                cells << c->value(i).toString().trimmed();
            out << cells.join(u'|');
        }
        return out;
    };
    const QStringList before = prepaid();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_EQ(Schema::apply(db()), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from sys_schema where lib = ? and version = ?"), {now.lib, now.version}).toInt(), 1);
    EXPECT_EQ(prepaid(), before);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(figures(m), closed.value(m)) << month(m).toStdString();
}

} // namespace
