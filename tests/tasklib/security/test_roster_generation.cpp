// The roster made from the rota shown: the rotation over the calendar, the duty times, the codes,
// and a run that stores all of its rows or none, read back through a second connection.
#include "tasklib/SecurityFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "support/OtherWorkstation.h"

#include <functional>

using namespace vq;
using namespace vq::test;

namespace {

const QString kRota = QStringLiteral("00120100601001");

class RosterGenerationDb : public SecurityDb {
protected:
    void SetUp() override
    {
        SecurityDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0)");
        struct Shift { const char *code; QTime from, to; };
        const Shift shifts[] = {
            {"S1", QTime(8, 0), QTime(16, 0)},
            {"S2", QTime(16, 0), QTime(23, 30)},
            {"S3", QTime(0, 0), QTime(8, 0)},
            {"S4", QTime(20, 0), QTime(8, 0)},
            {"S5", QTime(9, 0, 40), QTime(9, 0, 10)},
            {"S6", QTime(8, 0), QTime(8, 0)},
        };
        for (const Shift &s : shifts)
            execute("insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc, fdd_kssj, fdd_jssj) values (?, '040901', ?, ?, ?)",
                    {QString::fromLatin1(s.code), QString::fromLatin1(s.code), QDateTime(QDate(2000, 1, 1), s.from),
                     QDateTime(QDate(2000, 1, 1), s.to)});
    }

    // The stored rota: one line per "guard:shift", in that order.
    void storeRota(const QStringList &lines, int cycle, const QDate &from, const QDate &to, const QString &first = kRota)
    {
        execute("delete from tb_ba_bapbb");
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList gs = lines.at(i).split(QLatin1Char(':'));
            execute("insert into tb_ba_bapbb (fds_pbbm, fds_pbmc, fdd_qyrq, fdd_zzrq, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm, "
                    "fdn_lhzq, fdn_lhts) values (?, '本月', ?, ?, '040901', ?, ?, '001', ?, 1)",
                    {i == 0 ? first : first.left(11) + QString::number(i + 1).rightJustified(3, QLatin1Char('0')),
                     QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0)), gs.value(1), gs.value(0), cycle});
        }
    }

    // The rota page, with the stored rota shown.
    w_gz_bawh *openRota(w_gz_bawh *w = nullptr)
    {
        if (!w) {
            w = openSheet({QStringLiteral("06_02_01"), QStringLiteral("06_02_02"), QStringLiteral("06_02_03"),
                           QStringLiteral("06_02_05"), QStringLiteral("06_02_10")});
            if (!w)
                return nullptr;
            w->tab_1->selectTab(2);
            processEvents();
        }
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        if (w->dw_12->rowCount() < 1)
            return nullptr;
        w->dw_12->setRow(1);
        processEvents();
        EXPECT_TRUE(w->cb_1->isVisible());
        // The day of generation, as the server tells it once the operator is in.
        prefix = QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
        return w;
    }

    QVector<QVariantList> rows(const QString &sql, const QVariantList &params = {})
    {
        QVector<QVariantList> out;
        auto c = reader().open(sql, params);
        while (c && c->fetch() == 0) {
            QVariantList row;
            for (int i = 0; i < c->columnCount(); ++i)
                row << c->value(i);
            out << row;
        }
        return out;
    }

    bool generate(w_gz_bawh *w) { return click(w, QStringLiteral("cb_1")); }

    // Each stored row of the rota as "MMdd guard shift", in code order.
    QStringList rotation()
    {
        QStringList out;
        for (const QVariantList &row : rows(QStringLiteral("select fdd_dbrq, fds_zbry, fds_bcbm from tb_ba_pbjgb where fds_pbbm = ? order by fds_jlbm"), {kRota}))
            out << row.value(0).toDateTime().toString(QStringLiteral("MMdd")) + QLatin1Char(' ') + row.value(1).toString().trimmed()
                       + row.value(2).toString().trimmed().mid(1);
        return out;
    }

    // Days as "MMdd A1 B2 C3" for a rota of guards A, B, C.
    static QStringList days(const QStringList &rows)
    {
        QStringList out;
        for (const QString &d : rows) {
            const QStringList parts = d.split(QLatin1Char(' '));
            for (int i = 1; i < parts.size(); ++i)
                out << parts.at(0) + QLatin1Char(' ') + parts.at(i);
        }
        return out;
    }

    QString prefix;
};

TEST_F(RosterGenerationDb, TheShiftsRotateOverTheCalendarAsTheCycleSays)
{
    const QStringList abc = {QStringLiteral("A:S1"), QStringLiteral("B:S2"), QStringLiteral("C:S3")};
    struct Case { const char *name; QStringList lines; int cycle; QDate from, to; QStringList expected; };
    const Case cases[] = {
        {"cycle 2", abc, 2, QDate(2010, 6, 1), QDate(2010, 6, 7),
         days({"0601 A1 B2 C3", "0602 A1 B2 C3", "0603 A2 B3 C1", "0604 A2 B3 C1", "0605 A3 B1 C2", "0606 A3 B1 C2", "0607 A1 B2 C3"})},
        {"cycle 1", abc, 1, QDate(2010, 6, 1), QDate(2010, 6, 4), days({"0601 A1 B2 C3", "0602 A2 B3 C1", "0603 A3 B1 C2", "0604 A1 B2 C3"})},
        {"cycle beyond the range", abc, 9, QDate(2010, 6, 1), QDate(2010, 6, 3), days({"0601 A1 B2 C3", "0602 A1 B2 C3", "0603 A1 B2 C3"})},
        {"one row", {QStringLiteral("A:S2")}, 1, QDate(2010, 6, 1), QDate(2010, 6, 3), days({"0601 A2", "0602 A2", "0603 A2"})},
        {"one day", abc, 2, QDate(2010, 6, 5), QDate(2010, 6, 5), days({"0605 A1 B2 C3"})},
        {"end before start", abc, 2, QDate(2010, 6, 5), QDate(2010, 6, 4), {}},
    };
    w_gz_bawh *w = nullptr;
    for (const Case &c : cases) {
        execute("delete from tb_ba_pbjgb");
        storeRota(c.lines, c.cycle, c.from, c.to);
        w = openRota(w);
        ASSERT_TRUE(w) << c.name;
        ASSERT_TRUE(generate(w)) << c.name;
        EXPECT_EQ(rotation(), c.expected) << c.name;
    }
    // Nothing on the screen moved.
    EXPECT_EQ(w->dw_cx->rowCount(), 0);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RosterGenerationDb, DutiesTakeTheShiftsTimesAndCrossMidnightMonthAndYearEnds)
{
    struct Case { const char *shift; QDate day; const char *start; const char *end; };
    const Case cases[] = {
        {"S4", QDate(2010, 6, 15), "2010-06-15 20:00:00", "2010-06-16 08:00:00"},
        {"S4", QDate(2010, 6, 30), "2010-06-30 20:00:00", "2010-07-01 08:00:00"},
        {"S4", QDate(2010, 12, 31), "2010-12-31 20:00:00", "2011-01-01 08:00:00"},
        {"S1", QDate(2010, 6, 15), "2010-06-15 08:00:00", "2010-06-15 16:00:00"},
        // An end not after the start, to the minute, is the next day's.
        {"S5", QDate(2010, 6, 15), "2010-06-15 09:00:00", "2010-06-16 09:00:00"},
        {"S6", QDate(2010, 6, 30), "2010-06-30 08:00:00", "2010-07-01 08:00:00"},
    };
    w_gz_bawh *w = nullptr;
    for (const Case &c : cases) {
        storeRota({QStringLiteral("A:") + QString::fromLatin1(c.shift)}, 1, c.day, c.day);
        w = openRota(w);
        ASSERT_TRUE(w) << c.shift;
        ASSERT_TRUE(generate(w));
        const auto got = rows(QStringLiteral("select fdd_dbrq, fdd_kssj, fdd_jssj, fds_zdbm, fds_czybm, fds_ywdbm from tb_ba_pbjgb"));
        ASSERT_EQ(got.size(), 1) << c.shift;
        const QVariantList &row = got.at(0);
        EXPECT_EQ(row.value(0).toDateTime(), QDateTime(c.day, QTime(0, 0))) << c.shift;
        EXPECT_EQ(row.value(1).toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QString::fromLatin1(c.start)) << c.shift;
        EXPECT_EQ(row.value(2).toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QString::fromLatin1(c.end)) << c.shift;
        EXPECT_EQ(row.value(3).toString().trimmed() + QLatin1Char('/') + row.value(5).toString().trimmed(), QStringLiteral("040901/001"));
        EXPECT_FALSE(row.value(4).toString().trimmed().isEmpty());
    }
    EXPECT_EQ(responder.pending(), 0);
}

// 生成排班表 and 数据存盘 read their rights when clicked: taken away on a second workstation while the
// rota stands, each refuses with the text once and stores nothing; granted again, the same click stores.
TEST_F(RosterGenerationDb, TheRotasRightsAreReadAtTheClickWhateverTheOpenShowed)
{
    storeRota({QStringLiteral("A:S1"), QStringLiteral("B:S2")}, 1, QDate(2010, 6, 1), QDate(2010, 6, 2));
    w_gz_bawh *w = openRota();
    ASSERT_TRUE(w);
    const QStringList refused = {QStringLiteral("你没有此项操作权限，请与系统管理员联系！")};
    auto other = secondConnection();
    const auto grant = [&](const char *right, bool on) {
        ASSERT_EQ(other->execute(on ? QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values (?, ?, '06_02')")
                                    : QStringLiteral("delete from user_power where user_id = ? and gn_mk_id = ?"),
                                 {gs_czybm, QString::fromLatin1(right)}),
                  0);
        other->commit();
    };
    const auto roster = [&] { return rows(QStringLiteral("select count(*) from tb_ba_pbjgb")).value(0).value(0).toInt(); };
    const auto names = [&] {
        QStringList out;
        for (const QVariantList &r : rows(QStringLiteral("select fds_pbmc from tb_ba_bapbb order by fds_pbbm")))
            out << r.value(0).toString().trimmed();
        return out;
    };
    struct Case {
        const char *name;
        const char *right;
        std::function<void()> typing;   // before the right is taken away
        std::function<void()> act;
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {"生成排班表", "06_02_10", [] {}, [&] { EXPECT_TRUE(generate(w)); }, [&] { return roster() == 4; }},
        {"数据存盘", "06_02_02",
         [&] {
             ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
             typeCell(w->dw_pb, 1, QStringLiteral("fds_pbmc"), QStringLiteral("六月"));
         },
         [&] { EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save"))); },
         [&] { return names() == QStringList{QStringLiteral("六月"), QStringLiteral("六月")}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.typing();
        const int rosterBefore = roster();
        const QStringList namesBefore = names();
        grant(c.right, false);
        responder.clear();
        responder.answer(1, refused.first());
        c.act();
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), refused);
        EXPECT_EQ(roster(), rosterBefore);
        EXPECT_EQ(names(), namesBefore);
        grant(c.right, true);
        responder.clear();
        c.act();
        processEvents();
        EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
        EXPECT_TRUE(c.stored());
    }
}

TEST_F(RosterGenerationDb, ARosterOfADayLongShiftIsAdjustedAndSavedOnTheRosterPage)
{
    storeRota({QStringLiteral("A:S6"), QStringLiteral("B:S1")}, 1, QDate(2010, 6, 1), QDate(2010, 6, 2));
    w_gz_bawh *w = openRota();
    ASSERT_TRUE(w);
    ASSERT_TRUE(generate(w));
    ASSERT_TRUE(click(w, QStringLiteral("rb_3")));
    processEvents();
    ASSERT_EQ(w->idw_tab, w->dw_cx);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_cx->rowCount(), 4);
    int day = 0;
    for (int r = 1; r <= 4 && !day; ++r)
        if (w->dw_cx->getItemString(r, QStringLiteral("fds_bcbm")) == QLatin1String("S6"))
            day = r;
    ASSERT_GT(day, 0);
    // Another guard on the day-long duty: every row passes the save's time check.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_cx, day, QStringLiteral("fds_zbry"), QStringLiteral("C"));
    vq::message().DoubleParm = -1;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(vq::message().DoubleParm), 0);
    const auto got = rows(QStringLiteral("select fdd_kssj, fdd_jssj from tb_ba_pbjgb where fds_bcbm = 'S6' and fds_zbry = 'C'"));
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.at(0).value(0).toDateTime().secsTo(got.at(0).value(1).toDateTime()), 24 * 3600);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RosterGenerationDb, TheWalkTakesEveryCalendarDayOfEachMonth)
{
    struct Case { QDate from, to; int days; };
    const Case cases[] = {
        {QDate(2010, 2, 1), QDate(2010, 2, 28), 28},
        {QDate(2012, 2, 1), QDate(2012, 2, 29), 29},
        {QDate(2010, 4, 1), QDate(2010, 4, 30), 30},
        {QDate(2010, 1, 1), QDate(2010, 1, 31), 31},
        {QDate(2010, 11, 29), QDate(2011, 3, 2), 94},
    };
    w_gz_bawh *w = nullptr;
    for (const Case &c : cases) {
        storeRota({QStringLiteral("A:S1"), QStringLiteral("B:S2")}, 3, c.from, c.to);
        w = openRota(w);
        ASSERT_TRUE(w);
        ASSERT_TRUE(generate(w));
        QStringList got;
        for (const QVariantList &row : rows(QStringLiteral("select fdd_dbrq from tb_ba_pbjgb where fds_zbry = 'A' order by fds_jlbm")))
            got << row.value(0).toDate().toString(Qt::ISODate);
        QStringList expected;
        for (QDate d = c.from; d <= c.to; d = d.addDays(1))
            expected << d.toString(Qt::ISODate);
        EXPECT_EQ(got.size(), c.days) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(got, expected);
        EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QString::number(2 * c.days));
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RosterGenerationDb, ASecondRunReplacesTheFirstWithCodesFollowingOnAndKeepsOtherRows)
{
    storeRota({QStringLiteral("A:S1"), QStringLiteral("B:S2")}, 1, QDate(2010, 6, 1), QDate(2010, 6, 2));
    w_gz_bawh *w = openRota();
    ASSERT_TRUE(w);
    // A row entered by hand, another rota's row of an earlier day, another business point's row.
    execute("insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fds_ywdbm, fds_zbry) values (?, '001001', '001', '手工'), "
            "(?, '00120100601009', '001', '别班'), (?, '002001', '002', '别点')",
            {prefix + QStringLiteral("000003"), QStringLiteral("00120100601000001"), QStringLiteral("002") + prefix.mid(3) + QStringLiteral("000009")});
    db().commit();
    ASSERT_TRUE(generate(w));
    EXPECT_EQ(stored("select min(fds_jlbm) || '/' || max(fds_jlbm) from tb_ba_pbjgb where fds_pbbm = ?", {kRota}),
              prefix + QStringLiteral("000004/") + prefix + QStringLiteral("000007"));
    ASSERT_TRUE(generate(w));
    // The freed codes 4 to 7 are not used again.
    EXPECT_EQ(stored("select min(fds_jlbm) || '/' || max(fds_jlbm) || '/' || count(*) from tb_ba_pbjgb where fds_pbbm = ?", {kRota}),
              prefix + QStringLiteral("000008/") + prefix + QStringLiteral("000011/4"));
    EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb where fds_pbbm <> ?", {kRota}), QStringLiteral("3"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RosterGenerationDb, ARunThatCannotStoreEveryRowLeavesTheStoredRosterAsItWas)
{
    storeRota({QStringLiteral("A:S1"), QStringLiteral("B:S2"), QStringLiteral("C:S3")}, 1, QDate(2010, 6, 1), QDate(2010, 6, 3));
    w_gz_bawh *w = openRota();
    ASSERT_TRUE(w);
    ASSERT_TRUE(generate(w));
    const QString before = stored("select min(fds_jlbm) || '/' || count(*) from tb_ba_pbjgb");
    ASSERT_EQ(before, prefix + QStringLiteral("000001/9"));
    // The sheet closed with its edits and opened again from the main menu.
    // Pending rota lines and a typed header alike are offered for saving as the sheet closes.
    const auto reopen = [&](bool asked) {
        if (asked)
            responder.answer(2, QStringLiteral("有数据未存盘"));
        w->close();
        processEvents();
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_保安管理")));
        processEvents();
        w = dynamic_cast<w_gz_bawh *>(frame->activeSheet());
        ASSERT_TRUE(w);
        w->tab_1->selectTab(2);
        processEvents();
        ASSERT_TRUE(openRota(w));
    };
    // Edit mode on, from off.
    const auto editing = [&] {
        if (item(w, "m_operation_modify")->checked()) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    };
    struct Case { const char *name; std::function<void()> arrange; const char *message; std::function<void()> undo; };
    const Case cases[] = {
        {"unsaved header", [&] { editing(); typeCell(w->dw_pb, 1, QStringLiteral("fds_pbmc"), QStringLiteral("改了")); }, "请先保存数据!", [&] { reopen(true); }},
        {"unsaved guard", [&] { editing(); typeCell(w->dw_6, 1, QStringLiteral("fds_bz"), QStringLiteral("改了")); }, "请先保存数据!", [&] { reopen(true); }},
        {"a shift gone", [&] { execute("delete from tb_ba_bcwhb where fds_bcbm = 'S3'"); }, "班次不存在，不能生成排班表！",
         [&] { execute("insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc, fdd_kssj, fdd_jssj) values ('S3', '040901', 'S3', ?, ?)",
                       {QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(2000, 1, 1), QTime(8, 0))}); }},
        {"a shift without times", [&] { execute("update tb_ba_bcwhb set fdd_jssj = null where fds_bcbm = 'S2'"); },
         "班次不存在，不能生成排班表！",
         [&] { execute("update tb_ba_bcwhb set fdd_jssj = ? where fds_bcbm = 'S2'", {QDateTime(QDate(2000, 1, 1), QTime(23, 30))}); }},
        {"codes used up", [&] { execute("insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm) values (?, '001001')", {prefix + QStringLiteral("999995")}); },
         "编码已用完，不能再增加记录！", [&] { execute("delete from tb_ba_pbjgb where fds_pbbm = '001001'"); }},
        {"an insert refused",
         [&] {
             if (testDbms() == Dbms::PostgreSQL) {
                 execute("create function refuse_c() returns trigger as $$ begin if new.fds_zbry = 'C' then raise exception 'refused'; end if; "
                         "return new; end $$ language plpgsql");
                 execute("create trigger refuse before insert on tb_ba_pbjgb for each row execute function refuse_c()");
             } else {
                 execute("create trigger refuse before insert on tb_ba_pbjgb when new.fds_zbry = 'C' begin select raise(abort, 'refused'); end");
             }
         },
         "保存数据失败1",
         [&] {
             if (testDbms() == Dbms::PostgreSQL)
                 execute("drop trigger refuse on tb_ba_pbjgb");
             else
                 execute("drop trigger refuse");
         }},
    };
    for (const Case &c : cases) {
        c.arrange();
        db().commit();
        responder.answer(1, QString::fromUtf8(c.message));
        ASSERT_TRUE(generate(w)) << c.name;
        EXPECT_EQ(responder.pending(), 0) << c.name;
        EXPECT_EQ(stored("select min(fds_jlbm) || '/' || count(*) from tb_ba_pbjgb where fds_pbbm = ?", {kRota}), before) << c.name;
        c.undo();
        db().commit();
    }
    // Mended, the rota generates again.
    ASSERT_TRUE(generate(w));
    EXPECT_EQ(stored("select min(fds_jlbm) || '/' || count(*) from tb_ba_pbjgb"), prefix + QStringLiteral("000010/9"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RosterGenerationDb, TwoWorkstationsGeneratingAtOnceBothStoreWithDistinctCodes)
{
    storeRota({QStringLiteral("A:S1"), QStringLiteral("B:S2")}, 1, QDate(2010, 6, 1), QDate(2010, 6, 2));
    w_gz_bawh *w = openRota();
    ASSERT_TRUE(w);
    auto other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    OtherWorkstation theirs(*other, [this](Transaction &t) {
        return t.execute("insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fds_ywdbm) values (?, '00120100601009', '001')",
                         {prefix + QStringLiteral("000001")})
               == 0;
    });
    int inserts = 0;
    theirs.releaseAtInsert(w->dw_11, inserts);
    ASSERT_TRUE(generate(w));
    EXPECT_EQ(theirs.finish(), 0);
    // Four rows: PostgreSQL refuses the first attempt on the other's key, SQLite lets the run wait
    // for its lock.
    EXPECT_GT(inserts, testDbms() == Dbms::PostgreSQL ? 4 : 3);
    EXPECT_EQ(stored("select min(fds_jlbm) || '/' || count(*) from tb_ba_pbjgb where fds_pbbm = ?", {kRota}), prefix + QStringLiteral("000002/4"));
    EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QStringLiteral("5"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
