// The apportionment run as the operator reaches it from "费用录入": the month's readings queried,
// "分摊计算(&O)" answered Yes, the grid saved. Each case is a small tree of master meters with
// the rooms' readings under it; what each reading row stores as its shared usage is read through a
// second connection, and every split adds up to its meter's figure within half a fen per share.
#include "finlib/FeeFixture.h"

#include "finlib/charges/w_cs_fylr.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kWater = QStringLiteral("001002001");
const QString kPower = QStringLiteral("001002002");
const QString kGas = QStringLiteral("001002003");
const QString kMonth = QStringLiteral("202401");
const QString kEarlier = QStringLiteral("7.00");   // the share a row held before the run

Decimal dec(const QString &text)
{
    return Decimal::fromString(text);
}

// A master meter: code (its name is "表" + code), level, parent, public (0) or not, takes part
// in same-level apportionment, downward mode, this month's usage.
struct Meter {
    const char *code;
    int level;
    const char *parent;
    int use;
    int sameLevel;
    int mode;
    const char *usage;
};

// A room with one reading row of the case's kind: its master, gross and inner area, previous and
// current reading, ratio; the shared usage the row stores afterwards (kEarlier: left alone).
struct Room {
    const char *master;
    const char *gross;
    const char *inner;
    const char *previous;
    const char *current;
    const char *ratio;
    const char *gtl;
};

// Rooms (by index) whose stored shares (or, billed, their billed usage) add up to the figure.
struct Split {
    const char *figure;
    QList<int> rooms;
    bool billed;
};

struct Case {
    const char *name;
    QString item;
    QList<Meter> meters;
    QList<Room> rooms;
    QList<Split> splits;
    const char *refusedBy = nullptr;   // the meter named by a refusal of the run
    const char *saveTold = nullptr;    // the grid's own refusal of the save
};

class ApportionmentDb : public FeeDb {
protected:
    void SetUp() override
    {
        FeeDb::SetUp();
        for (const char *sql : {
                 "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('P00001', '01', '东区')",
                 "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh) values ('P00001001', 'P00001', '01', '一号楼', '1')",
                 "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000009', 'P00001')",
                 "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('P00001', '202401')",
             })
            ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << sql << " " << db().SQLErrText.toStdString();
        db().commit();
    }
    static QString room(int i) { return QStringLiteral("P00001001%1").arg(i + 1, 3, 10, QLatin1Char('0')); }
    static QString reading(int i) { return QStringLiteral("R%1").arg(i + 1, 15, 10, QLatin1Char('0')); }
    void exec(const QString &sql, const QVariantList &args = {})
    {
        ASSERT_EQ(db().execute(sql, args), 0) << sql.toStdString() << " " << db().SQLErrText.toStdString();
    }
    // The case's tree and readings in place of the last case's.
    void lay(const Case &c)
    {
        // Cleared whole: the meters go with their sub-meters and readings.
        for (const char *table : {"tb_cw_zbdyb", "tb_cw_zbdsb", "tb_cw_cbjlb", "tb_zl_fczlb"})
            ASSERT_EQ(seedAsStored(db(), QStringLiteral("delete from ") + QString::fromLatin1(table)), 0) << db().SQLErrText.toStdString();
        const int kind = c.item == kWater ? 1 : c.item == kPower ? 2 : 3;
        const QString type = QStringLiteral("05800%1").arg(kind + 1);
        for (const Meter &m : c.meters) {
            const QString code = QString::fromLatin1(m.code);
            exec(QStringLiteral("insert into tb_cw_zbdyb (fds_zbbm, fds_zbmc, fds_zblx, fdn_js, fds_sjbm, fds_xmbm, fdn_yblx, fdn_tjft, "
                                "fdn_xjft) values (?, ?, ?, ?, ?, 'P00001', ?, ?, ?)"),
                 {code, QStringLiteral("表") + code, type, m.level, QString::fromLatin1(m.parent), m.use, m.sameLevel, m.mode});
            exec(QStringLiteral("insert into tb_cw_zbdsb (fds_cbbm, fds_zbbm, fds_xmbm, fds_yf, fdn_syds, fdn_byds) "
                                "values (?, ?, 'P00001', ?, 1000, ?)"),
                 {code + kMonth, code, kMonth, (dec(QString::fromLatin1(m.usage)) + Decimal(1000)).toVariant()});
        }
        const QString masterColumn = QStringLiteral("fds_qtys%1").arg(kind);
        for (int i = 0; i < c.rooms.size(); ++i) {
            const Room &r = c.rooms.at(i);
            exec(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, %1, "
                                "fdn_jzmj, fdn_tnmj, fdb_scbs) values (?, ?, 'P00001', 'P00001001', '1', '1', ?, ?, ?, ?, 0)")
                     .arg(masterColumn),
                 {room(i), QString::number(101 + i), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                  QString::fromLatin1(r.master), dec(QString::fromLatin1(r.gross)).toVariant(),
                  dec(QString::fromLatin1(r.inner)).toVariant()});
            exec(QStringLiteral("insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_bb, "
                                "fdn_gtl, fdb_sxbs) values (?, 'A0000001', ?, ?, ?, ?, ?, ?, ?, 0)"),
                 {reading(i), room(i), c.item, kMonth, dec(QString::fromLatin1(r.previous)).toVariant(),
                  dec(QString::fromLatin1(r.current)).toVariant(), dec(QString::fromLatin1(r.ratio)).toVariant(),
                  dec(kEarlier).toVariant()});
        }
        db().commit();
    }
    w_cs_fylr *openSheet()
    {
        if (!login({QStringLiteral("02_04_10"), QStringLiteral("02_04_11"), QStringLiteral("02_04_21")}))
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
        processEvents();
        return dynamic_cast<w_cs_fylr *>(frame->activeSheet());
    }
    // "查询(&Q)" over every room of the project; rows the grid would not store are let go.
    void query(w_cs_fylr *w, bool unsaved)
    {
        if (unsaved)
            responder.answer(2, QStringLiteral("有数据未保存,是否保存?"));
        responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
        ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
        processEvents();
    }
    // "分摊计算(&O)", Yes to its question; a refusal naming the meter when one is expected.
    void run(w_cs_fylr *w, const char *refusedBy)
    {
        responder.answer(1, QStringLiteral("计算分摊之前应将该项目所有总、分表数据录入"));
        if (refusedBy)
            responder.answer(1, QStringLiteral("总表‘表%1’本月用量不能小于分表用量和!").arg(QString::fromLatin1(refusedBy)));
        ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_9")));
        processEvents();
    }
    Decimal stored(const char *column, int i)
    {
        const QVariant v = secondConnection()->selectValue(
            QStringLiteral("select %1 from tb_cw_cbjlb where fds_cbbm = ?").arg(QString::fromLatin1(column)), {reading(i)});
        return Decimal::fromVariant(v).value_or(Decimal(-1));
    }
};

TEST_F(ApportionmentDb, SplitsFromTheReadingSheet)
{
    // Every master below spreads per household unless its mode says otherwise; a master whose rooms
    // read what it read (S = U) passes on only the public shares.
    const Case cases[] = {
        // A 1000: B and C take part (800), public P does not (100): B 337.50, C 562.50; under B,
        // D and E (320) share 17.50: 210.94 and 126.56. One room of usage 1 under C, D and E each.
        {"same level, worked tree", kWater,
         {{"A", 1, "", 1, 0, 0, "1000"}, {"B", 2, "A", 1, 1, 2, "300"}, {"C", 2, "A", 1, 1, 2, "500"},
          {"P", 2, "A", 0, 0, 0, "100"}, {"D", 3, "B", 1, 1, 2, "200"}, {"E", 3, "B", 1, 1, 2, "120"}},
         {{"C", "0", "0", "0", "1", "1", "561.50"}, {"D", "0", "0", "0", "1", "1", "209.94"},
          {"E", "0", "0", "0", "1", "1", "125.56"}},
         {{"562.50", {0}, true}, {"337.50", {1, 2}, true}, {"210.94", {1}, true}, {"126.56", {2}, true}}},
        // S 1000 over U 900 in four rooms, and a public meter of 50 per household (12.50 each).
        {"rooms per household", kWater,
         {{"Q", 1, "", 1, 0, 0, "2000"}, {"M", 2, "Q", 1, 0, 2, "1000"}, {"P", 2, "Q", 0, 0, 2, "50"}},
         {{"M", "80", "0", "0", "90", "1", "37.50"}, {"M", "100", "0", "0", "210", "1", "37.50"},
          {"M", "100", "0", "0", "300", "1", "37.50"}, {"M", "120", "0", "0", "300", "1", "37.50"}},
         {{"150.00", {0, 1, 2, 3}, false}, {"1050.00", {0, 1, 2, 3}, true}}},
        {"rooms by quantity", kWater,
         {{"Q", 1, "", 1, 0, 0, "2000"}, {"M", 2, "Q", 1, 0, 1, "1000"}, {"P", 2, "Q", 0, 0, 2, "50"}},
         {{"M", "80", "0", "0", "90", "1", "22.50"}, {"M", "100", "0", "0", "210", "1", "35.83"},
          {"M", "100", "0", "0", "300", "1", "45.83"}, {"M", "120", "0", "0", "300", "1", "45.83"}},
         {{"150.00", {0, 1, 2, 3}, false}}},
        {"rooms by gross area", kWater,
         {{"Q", 1, "", 1, 0, 0, "2000"}, {"M", 2, "Q", 1, 0, 3, "1000"}, {"P", 2, "Q", 0, 0, 2, "50"}},
         {{"M", "80", "0", "0", "90", "1", "32.50"}, {"M", "100", "0", "0", "210", "1", "37.50"},
          {"M", "100", "0", "0", "300", "1", "37.50"}, {"M", "120", "0", "0", "300", "1", "42.50"}},
         {{"150.00", {0, 1, 2, 3}, false}}},
        // Electricity: P1 (no parent) 60 per household over all three rooms, 20.00 each; P2 under
        // A 10 by quantity over the rooms below A (25 and 75 of 100); C on level 3 under B under A.
        {"public meters down the levels", kPower,
         {{"A", 1, "", 1, 0, 0, "500"}, {"P1", 1, "", 0, 0, 2, "60"}, {"X", 1, "", 1, 0, 2, "5"},
          {"B", 2, "A", 1, 0, 0, "300"}, {"P2", 2, "A", 0, 0, 1, "10"}, {"C", 3, "B", 1, 0, 2, "100"}},
         {{"C", "0", "0", "0", "25", "1", "22.50"}, {"C", "0", "0", "0", "75", "1", "27.50"},
          {"X", "0", "0", "0", "5", "1", "20.00"}},
         {{"70.00", {0, 1, 2}, false}}},
        {"100 per household over 3 rooms", kWater,
         {{"Q", 1, "", 1, 0, 0, "500"}, {"M", 2, "Q", 1, 0, 2, "3"}, {"P", 2, "Q", 0, 0, 2, "100"}},
         {{"M", "0", "0", "0", "1", "1", "33.33"}, {"M", "0", "0", "0", "1", "1", "33.33"}, {"M", "0", "0", "0", "1", "1", "33.33"}},
         {{"100.00", {0, 1, 2}, false}}},
        // 0.05 over two households is 0.025 each: half a fen goes away from zero.
        {"a half fen", kWater,
         {{"M", 1, "", 1, 0, 2, "20.05"}},
         {{"M", "0", "0", "0", "10", "1", "0.03"}, {"M", "0", "0", "0", "10", "1", "0.03"}},
         {{"20.05", {0, 1}, true}}},
        // By quantity the ratio weighs as it does in the rooms' total: 20 and 20 of 40.
        {"multiplier 2", kWater,
         {{"M", 1, "", 1, 0, 1, "130"}},
         {{"M", "0", "0", "0", "10", "2", "45.00"}, {"M", "0", "0", "0", "20", "1", "45.00"}},
         {{"130.00", {0, 1}, true}}},
        // A reading below the last is left alone and counts neither as usage nor as a household;
        // the grid will not store it.
        {"a negative reading", kWater,
         {{"M", 1, "", 1, 0, 2, "50"}},
         {{"M", "0", "0", "0", "10", "1", "15.00"}, {"M", "0", "0", "0", "10", "1", "15.00"},
          {"M", "0", "0", "20", "15", "1", "7.00"}},
         {{"50.00", {0, 1}, true}}, nullptr, "本月读数不能小于上月读数!"},
        // Both add up: 15 per household and 40 by area (60 and 140).
        {"two public meters of one parent", kWater,
         {{"Q", 1, "", 1, 0, 0, "500"}, {"M", 2, "Q", 1, 0, 2, "10"}, {"P1", 2, "Q", 0, 0, 2, "30"},
          {"P2", 2, "Q", 0, 0, 3, "40"}},
         {{"M", "60", "0", "0", "5", "1", "27.00"}, {"M", "140", "0", "0", "5", "1", "43.00"}},
         {{"70.00", {0, 1}, false}}},
        // P0 over every room, 10 each; Q1 has a public meter, Q2 none: M2's room keeps P0's share.
        {"a parent without a public meter", kWater,
         {{"Q1", 1, "", 1, 0, 0, "500"}, {"Q2", 1, "", 1, 0, 0, "500"}, {"P0", 1, "", 0, 0, 2, "30"},
          {"M1", 2, "Q1", 1, 0, 2, "10"}, {"M2", 2, "Q2", 1, 0, 2, "5"}, {"P", 2, "Q1", 0, 0, 2, "20"}},
         {{"M1", "0", "0", "0", "5", "1", "20.00"}, {"M1", "0", "0", "0", "5", "1", "20.00"}, {"M2", "0", "0", "0", "5", "1", "10.00"}},
         {{"50.00", {0, 1, 2}, false}}},
        {"by-quantity public meter over a per-household master", kWater,
         {{"Q", 1, "", 1, 0, 0, "500"}, {"M", 2, "Q", 1, 0, 2, "40"}, {"P", 2, "Q", 0, 0, 1, "20"}},
         {{"M", "0", "0", "0", "10", "1", "5.00"}, {"M", "0", "0", "0", "30", "1", "15.00"}},
         {{"20.00", {0, 1}, false}}},
        // M0 shares nothing down and its room is outside the public meter's rooms.
        {"a mode-0 master's rooms", kWater,
         {{"Q", 1, "", 1, 0, 0, "500"}, {"M0", 2, "Q", 1, 0, 0, "50"}, {"M", 2, "Q", 1, 0, 2, "20"}, {"P", 2, "Q", 0, 0, 2, "10"}},
         {{"M0", "0", "0", "0", "10", "1", "0.00"}, {"M", "0", "0", "0", "10", "1", "5.00"}, {"M", "0", "0", "0", "10", "1", "5.00"}},
         {{"10.00", {1, 2}, false}}},
        // A gas item names the room's third master; a room without one is left alone; a row
        // without usage gets 0 and counts as no household.
        {"gas, a room without a master, a row without usage", kGas,
         {{"M", 1, "", 1, 0, 2, "20"}},
         {{"M", "0", "0", "0", "10", "1", "10.00"}, {"", "0", "0", "0", "12", "1", "7.00"}, {"M", "0", "0", "5", "5", "1", "0.00"}},
         {{"20.00", {0}, true}}},
        // A master whose mode is none of 0 to 4 and a master the register does not know give
        // nothing: both rows are given 0 in place of their earlier share, billed their own usage.
        {"a mode outside 0 to 4, a master not registered", kWater,
         {{"M", 1, "", 1, 0, 7, "30"}},
         {{"M", "0", "0", "0", "10", "1", "0.00"}, {"Z", "0", "0", "0", "12", "1", "0.00"}},
         {{"10.00", {0}, true}, {"12.00", {1}, true}}},
        {"S < U", kWater,
         {{"M", 1, "", 1, 0, 2, "10"}},
         {{"M", "0", "0", "0", "8", "1", "7.00"}, {"M", "0", "0", "0", "7", "1", "7.00"}},
         {}, "M"},
        {"a parent below its meters that take part", kWater,
         {{"A", 1, "", 1, 0, 0, "100"}, {"B", 2, "A", 1, 1, 2, "80"}, {"C", 2, "A", 1, 1, 2, "30"}},
         {{"B", "0", "0", "0", "80", "1", "7.00"}, {"C", "0", "0", "0", "30", "1", "7.00"}},
         {}, "A"},
    };
    w_cs_fylr *w = nullptr;
    bool unsaved = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lay(c);
        // The project picker lists projects with rooms.
        if (!w)
            w = openSheet();
        ASSERT_TRUE(w);
        query(w, unsaved);
        ASSERT_EQ(w->dw_1->rowCount(), c.rooms.size());
        run(w, c.refusedBy);
        EXPECT_EQ(responder.pending(), 0);
        if (c.refusedBy) {
            // Nothing written: the grid holds the rows as queried.
            EXPECT_EQ(w->dw_1->dataStore()->modifiedCount(), 0);
        } else {
            EXPECT_TRUE(w->cb_5->isEnabled());
            if (c.saveTold)
                responder.answer(1, QString::fromUtf8(c.saveTold));
            ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_5")));
        }
        EXPECT_EQ(responder.pending(), 0);
        unsaved = c.saveTold != nullptr;
        for (int i = 0; i < c.rooms.size(); ++i) {
            const int row = rowOf(w->dw_1, QStringLiteral("fds_cbbm"), reading(i));
            ASSERT_GT(row, 0);
            const Decimal expected = dec(QString::fromLatin1(c.rooms.at(i).gtl));
            EXPECT_EQ(w->dw_1->dataStore()->getItemNumber(row, QStringLiteral("fdn_gtl")), expected) << "room " << i;
            // A refused save stores nothing.
            EXPECT_EQ(stored("fdn_gtl", i), c.saveTold ? dec(kEarlier) : expected) << "room " << i;
        }
        for (const Split &s : c.splits) {
            Decimal sum(0);
            for (int i : s.rooms) {
                const int row = rowOf(w->dw_1, QStringLiteral("fds_cbbm"), reading(i));
                sum += w->dw_1->dataStore()->getItemNumber(row, QString::fromLatin1(s.billed ? "fdn_sjyl" : "fdn_gtl"));
            }
            EXPECT_LE((sum - dec(QString::fromLatin1(s.figure))).abs(), Decimal::fromRaw(5, 3) * Decimal(int(s.rooms.size()))) << s.figure;
        }
    }
}

// Each row shared is charged as typing its share would charge it: by its room's standard (loss
// rate and unit price) and its fee item's rounding rule.
TEST_F(ApportionmentDb, SharedRowsAreChargedByTheirStandards)
{
    const Case c{"charged", kWater, {{"M", 1, "", 1, 0, 2, "30"}},
                 {{"M", "0", "0", "0", "10", "1", "5.00"}, {"M", "0", "0", "0", "10", "1", "5.00"}}, {}};
    lay(c);
    exec(QStringLiteral("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdn_shl, fdb_sffs, fdn_qfje, fdb_scbs) "
                        "values ('W0000000001', '001002001', '水A', 0.1, 0, 2.57, 0)"));
    exec(QStringLiteral("update tb_zl_ejfyb set fdn_qz = 1 where fds_ejfybm = '001002001'"));
    // The second room pays by no standard: unit price 0.
    exec(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values (?, ?, ?, 'W0000000001', 'A0000001')"),
         {room(0) + kWater, room(0), kWater});
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    query(w, false);
    run(w, nullptr);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_5")));
    EXPECT_EQ(responder.pending(), 0);
    // 10 metered, 1 lost, 5 shared: 16 at 2.57 is 41.12, kept to the jiao.
    struct Stored { const char *column; const char *first; const char *second; };
    const Stored table[] = {
        {"fdn_gtl", "5.00", "5.00"}, {"fdn_shl", "1.00", "0.00"}, {"fdn_sjyl", "16.00", "15.00"},
        {"fdn_dj", "2.5700", "0.0000"}, {"fdn_ysje", "41.10", "0.00"},
    };
    for (const Stored &s : table) {
        EXPECT_EQ(stored(s.column, 0), dec(QString::fromLatin1(s.first))) << s.column;
        EXPECT_EQ(stored(s.column, 1), dec(QString::fromLatin1(s.second))) << s.column;
    }
}

// The gas master's rooms are the rooms of its gas readings, fee items named "气费": a metered item
// named for none of the three kinds weighs nothing there. Per household, 30 recorded over the one gas
// room's 10 gives that room all of the 20; the other item's reading, under the same master, gets 0.
TEST_F(ApportionmentDb, OnlyGasReadingsShareTheGasMaster)
{
    const Case c{"gas", kGas, {{"M", 1, "", 1, 0, 2, "30"}},
                 {{"M", "0", "0", "0", "10", "1", "20.00"}, {"M", "0", "0", "0", "8", "1", "0.00"}}, {}};
    lay(c);
    exec(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_scbs, fdn_qz) "
                        "values ('001002009', '001002', '热能费', '走表类', '热能', 0, 2)"));
    exec(QStringLiteral("update tb_cw_cbjlb set fds_ejfybm = '001002009' where fds_cbbm = ?"), {reading(1)});
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    query(w, false);
    run(w, nullptr);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_5")));
    EXPECT_EQ(responder.pending(), 0);
    for (int i = 0; i < c.rooms.size(); ++i)
        EXPECT_EQ(stored("fdn_gtl", i), dec(QString::fromLatin1(c.rooms.at(i).gtl))) << "room " << i;
}

// A reading whose receivable is paid is never given a share that would bill less than was paid: the
// run leaves it whole (share and amount), shares the other rows, and names the row it left. Per
// household 5.00 each: 101 (10 units and 7.00 shared at 2, 34.00, paid 34.00) would bill 30.00.
// Paid before the sheet's query, or by another cashier after it and before the run, which reads
// the grid again: the run sees the payment either way.
class PaidRowDb : public ApportionmentDb, public ::testing::WithParamInterface<bool> {};

TEST_P(PaidRowDb, APaidRowIsLeftWholeAndNamed)
{
    const bool paidAfterTheQuery = GetParam();
    const Case c{"paid", kWater, {{"M", 1, "", 1, 0, 2, "30"}},
                 {{"M", "0", "0", "0", "10", "1", "7.00"}, {"M", "0", "0", "0", "10", "1", "5.00"}}, {}};
    lay(c);
    exec(QStringLiteral("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdn_shl, fdb_sffs, fdn_qfje, fdb_scbs) "
                        "values ('W0000000001', '001002001', '水A', 0, 0, 2, 0)"));
    for (int i = 0; i < 2; ++i)
        exec(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values (?, ?, ?, 'W0000000001', 'A0000001')"),
             {room(i) + kWater, room(i), kWater});
    exec(QStringLiteral("update tb_cw_cbjlb set fdb_sxbs = 1, fdn_sjyl = 17, fdn_ysje = 34 where fds_cbbm = ?"), {reading(0)});
    exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm) values "
                        "('Y000000000000001', 'A0000001', ?, '202401', '001002001', 34, ?)"),
         {room(0), reading(0)});
    const QString payment =
        QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_ysbm, fdn_mxje) values ('M0000000000000001', 'Y000000000000001', 34)");
    if (!paidAfterTheQuery)
        exec(payment);
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    query(w, false);
    if (paidAfterTheQuery) {
        ASSERT_EQ(secondConnection()->execute(payment), 0);
    }
    responder.answer(1, QStringLiteral("计算分摊之前应将该项目所有总、分表数据录入"));
    responder.answer(1, QStringLiteral("未重新计算：\r\n房间‘101’的‘水费’已收34.00"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_9")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_5")));
    EXPECT_EQ(responder.pending(), 0);
    struct Stored { const char *column; const char *paid; const char *open; };
    const Stored table[] = {{"fdn_gtl", "7.00", "5.00"}, {"fdn_sjyl", "17.00", "15.00"}, {"fdn_ysje", "34.00", "30.00"}};
    for (const Stored &t : table) {
        EXPECT_EQ(stored(t.column, 0), dec(QString::fromLatin1(t.paid))) << t.column;
        EXPECT_EQ(stored(t.column, 1), dec(QString::fromLatin1(t.open))) << t.column;
    }
    EXPECT_EQ(Decimal::fromVariant(secondConnection()->selectValue(
                  QStringLiteral("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = 'Y000000000000001'"))),
              dec(QStringLiteral("34.00")));
}

INSTANTIATE_TEST_SUITE_P(WhenPaid, PaidRowDb, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "AfterTheQuery" : "BeforeTheQuery"; });

// 101 billed 34.00 and unpaid when the run gives it and 102 (not yet effective) 5.00 shared each
// (30.00); another cashier then collects 32.00 on 101's receivable before the save: the save reads
// it again and refuses, naming the row, with nothing stored, 102's new share included.
TEST_F(ApportionmentDb, APaymentBetweenTheRunAndTheSaveRefusesTheSave)
{
    const Case c{"paid_meanwhile", kWater, {{"M", 1, "", 1, 0, 2, "30"}},
                 {{"M", "0", "0", "0", "10", "1", "5.00"}, {"M", "0", "0", "0", "10", "1", "5.00"}}, {}};
    lay(c);
    exec(QStringLiteral("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdn_shl, fdb_sffs, fdn_qfje, fdb_scbs) "
                        "values ('W0000000001', '001002001', '水A', 0, 0, 2, 0)"));
    for (int i = 0; i < 2; ++i)
        exec(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values (?, ?, ?, 'W0000000001', 'A0000001')"),
             {room(i) + kWater, room(i), kWater});
    exec(QStringLiteral("update tb_cw_cbjlb set fdb_sxbs = 1, fdn_sjyl = 17, fdn_ysje = 34 where fds_cbbm = ?"), {reading(0)});
    exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm) values "
                        "('Y000000000000001', 'A0000001', ?, '202401', '001002001', 34, ?)"),
         {room(0), reading(0)});
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    query(w, false);
    responder.answer(1, QStringLiteral("计算分摊之前应将该项目所有总、分表数据录入"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_9")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_ysbm, fdn_mxje) values "
                                            "('M0000000000000001', 'Y000000000000001', 32)")),
              0);
    responder.answer(1, QStringLiteral("房间‘101’的‘水’应收金额不能小于已收金额32.00"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_5")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("fdn_gtl", 0), dec(kEarlier));
    EXPECT_EQ(stored("fdn_ysje", 0), dec(QStringLiteral("34.00")));
    EXPECT_EQ(stored("fdn_gtl", 1), dec(kEarlier));
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = 'Y000000000000001'"))),
              dec(QStringLiteral("34.00")));
}

// An unsaved entry stops the run before its question; No to the question leaves the grid alone.
TEST_F(ApportionmentDb, TheRunAsksForSavedReadingsAndMayBeDeclined)
{
    const Case c{"one master", kWater, {{"M", 1, "", 1, 0, 2, "30"}}, {{"M", "0", "0", "0", "10", "1", "20.00"}}, {}};
    lay(c);
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    query(w, false);
    enterInCell(w->tabpage_1, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_byds"), QStringLiteral("11"));
    responder.answer(1, QStringLiteral("请先保存数据!"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_9")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts().size(), 1);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_5")));
    responder.answer(2, QStringLiteral("计算分摊之前应将该项目所有总、分表数据录入"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_9")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_1->dataStore()->modifiedCount(), 0);
    EXPECT_EQ(stored("fdn_gtl", 0), dec(kEarlier));
}

} // namespace
