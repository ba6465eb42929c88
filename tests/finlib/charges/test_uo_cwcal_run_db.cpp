// A run over many rooms reads the rooms' values, payers and reference data in a few statements and
// only evaluates per room: its amounts must be, to the fen, those of pricing each room alone.

#include "finlib/charges/uo_cwcal.h"

#include "fun/conditions/conditions.h"
#include "reclib/roomfees/fee_rows.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "support/Responder.h"
#include "support/TestDb.h"
#include "support/TieParents.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class CalculatorRunDb : public test::DbTest {
protected:
    void exec(const char *sql)
    {
        ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << sql << " " << db().SQLErrText.toStdString();
    }
    void SetUp() override
    {
        test::DbTest::SetUp();
        // Rooms of odd sizes, one without its areas; a formula item with a rounding rule of 1.
        exec("insert into tb_zl_ejfyb (fds_ejfybm, fds_fylx, fdn_qz) values ('X01', '周期类', 1), ('X02', '周期类', 2)");
        exec("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fdb_sffs, fdn_qfje, fds_qfgs) values "
             "('A1', 'X01', 1, 0, '如果 建筑面积 > 100 金额 = 建筑面积 * 1.25 | 金额 = 建筑面积 * 1.1 + 套内面积 / 3'), "
             "('A2', 'X02', 0, 33.335, null), "
             "('A3', 'X02', null, 0, '如果 用量 > 5 或者 用量 < 0 金额 = 9 | 如果 用量 >= 1 并且 用量 < 2 金额 = 套内面积 * 0.7'), "
             "('W1', '001002001', 1, 0, '如果 水用量 > 5 金额 = 水用量 * 3.3 + 建筑面积 / 100 | 金额 = 10')");
        exec("update tb_zl_fybzb set fdb_sffs = 1, fds_qfgs = '如果 用量 > 0 金额 = 用量 * 1.255' where fds_fybzbm = '00100200201'");
        exec("insert into tb_zl_fczlb (fds_fcbm, fdn_jzmj, fdn_tnmj, fdb_scbs) values "
             "('R1', 88.255, 70.1, 0), ('R2', 100, 80.333, 0), ('R3', 100.001, 90, 0), ('R4', 133.7, 121.12, 0), "
             "('R5', null, null, 0), ('R6', 79.999, 66.667, 0)");
        // Owners' accounts on R1-R4 and R6; R6's owner leases it, R2 has two owners, R5 none.
        ASSERT_EQ(test::giveCustomers(db(), {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K2B"), QStringLiteral("K3"), QStringLiteral("K4"), QStringLiteral("K6")}), 0);
        exec("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('Z1', 'K1', 0), ('Z2', 'K2', 0), ('Z2B', 'K2B', 0), "
             "('Z3', 'K3', 0), ('Z4', 'K4', 0), ('Z6', 'K6', 0)");
        exec("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fdn_fzje, fdb_scbs) values "
             "('L3', 'R3', 'K3', 1234.565, 0), ('L6', 'R6', 'K6', 800.5, 0)");
        exec("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fds_zlbm, fdb_scbs) values "
             "('D1', 'K1', 'R1', '0', null, 0), ('D2', 'K2', 'R2', '0', null, 0), ('D2B', 'K2B', 'R2', '0', null, 0), "
             "('D3', 'K3', 'R3', '0', 'L3', 0), ('D4', 'K4', 'R4', '0', null, 0), ('D6', 'K6', 'R6', '0', 'L6', 0)");
        // R5's standing rent row names its payer, which the chooser keeps.
        exec("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm, fdn_je) values "
             "('R5001001005', 'R5', '001001005', '00100100501', 'Z6', 0)");
    }
    const QStringList rooms{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"), QStringLiteral("R4"),
                            QStringLiteral("R5"), QStringLiteral("R6")};
};

// The calculator as the month's generation and the readings call it: periodic rule texts and
// fixed amounts, the rent, metered items with their usage; each once alone, then in a run.
TEST_F(CalculatorRunDb, ARunPricesEachRoomAsAlone)
{
    test::Responder responder;
    struct Case { const char *standard, *item, *account, *usage; };
    const Case cases[] = {
        {"A1", "X01", "", "1"}, {"A2", "X02", "", "1"}, {"A3", "X02", "", "1"},
        {"00100100501", "001001005", "Z3", "1"}, {"00100100501", "001001005", "Z6", "1"}, {"00100100501", "001001005", "Z1", "1"},
        {"W1", "001002001", "", "4.5"}, {"W1", "001002001", "", "12.345"}, {"00100200201", "001002002", "", "7.77"},
    };
    auto amounts = [&](finlib::uo_cwcal &c) {
        QStringList out;
        for (const QString &room : rooms)
            for (const Case &k : cases) {
                const Decimal usage = Decimal::fromString(QString::fromLatin1(k.usage));
                const QString item = QString::fromLatin1(k.item);
                c.is_fybm = item;
                const QString charge = item.startsWith(QStringLiteral("001002"))
                    ? c.wf_getgs(usage, QString::fromLatin1(k.standard))
                    : c.wf_getgs(QString::fromLatin1(k.standard), item, QString::fromLatin1(k.account), room);
                c.is_fybm = item;
                const Decimal amount = c.wf_cal(charge, item.startsWith(QStringLiteral("001002")) ? QStringLiteral("用量") : QString(),
                                                usage, room + QStringLiteral("&&202403"));
                out << QStringLiteral("%1 %2 %3: %4%5").arg(room, QString::fromLatin1(k.standard), QString::fromLatin1(k.usage),
                                                            amount.toString(2), c.ib_failed ? QStringLiteral(" failed") : QString());
            }
        return out;
    };
    finlib::uo_cwcal alone, running;
    alone.ib_quiet = running.ib_quiet = true;
    const QStringList single = amounts(alone);
    finlib::uo_cwcal *run = &running;
    run->beginRun();
    const BoundCondition inRooms = oneOf(db().dbms(), QStringLiteral("fds_fcbm"), rooms);
    ASSERT_TRUE(run->runRooms(inRooms.sql, inRooms.values));
    EXPECT_EQ(amounts(running), single);
    run->endRun();
    // Rooms the run did not read at its start are read when priced, beside those it did.
    run->beginRun();
    const BoundCondition someRooms = oneOf(db().dbms(), QStringLiteral("fds_fcbm"), rooms.mid(1, 3));
    ASSERT_TRUE(run->runRooms(someRooms.sql, someRooms.values));
    EXPECT_EQ(amounts(running), single);
    run->endRun();
    // A few by hand, so that both paths cannot agree on a wrong amount: A1's condition compares the
    // quantity 1, so R1 pays 88.255 * 1.1 + 70.1 / 3 rounded to one place; R3's rent is its lease's.
    EXPECT_TRUE(single.contains(QStringLiteral("R1 A1 1: 120.40"))) << single.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(single.contains(QStringLiteral("R4 A1 1: 187.40")));
    EXPECT_TRUE(single.contains(QStringLiteral("R2 A3 1: 56.23")));
    EXPECT_TRUE(single.contains(QStringLiteral("R3 00100100501 1: 1234.57")));
    EXPECT_TRUE(single.contains(QStringLiteral("R1 00100200201 7.77: 9.75")));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

// The chooser's batch: payers and standing rows read for all rooms at once, then priced in a run;
// each row as the room priced alone gives it, and the rooms without one owner counted.
TEST_F(CalculatorRunDb, TheChoosersBatchPricesEachRoomAsAlone)
{
    test::Responder responder;
    fee_setting setting;
    setting.rooms = rooms;
    setting.items = {{QStringLiteral("X01"), QStringLiteral("A1")},
                     {QStringLiteral("001001005"), QStringLiteral("00100100501")},
                     {QStringLiteral("X02"), QStringLiteral("A3")},
                     {QStringLiteral("001002001"), QStringLiteral("W1")}};
    setting.payerKind = QStringLiteral("0");
    int undetermined = -1;
    bool told = true;
    const std::optional<QVector<fee_row>> rows = price_fee_setting(db(), setting, undetermined, told);
    ASSERT_TRUE(rows);
    EXPECT_FALSE(told);
    EXPECT_EQ(undetermined, 2);   // R2's two owners, R5's none
    ASSERT_EQ(rows->size(), rooms.size() * setting.items.size());
    struct Expected { const char *room, *payer, *rent; };
    const Expected expected[] = {{"R1", "Z1", "0.00"}, {"R2", "", "0.00"}, {"R3", "Z3", "1234.57"},
                                 {"R4", "Z4", "0.00"}, {"R5", "", "800.50"}, {"R6", "Z6", "800.50"}};
    fee_row_pricer alone;
    for (const fee_row &r : *rows) {
        const auto k = std::find_if(std::begin(expected), std::end(expected),
                                    [&](const Expected &e) { return r.room == QString::fromLatin1(e.room); });
        ASSERT_NE(k, std::end(expected)) << r.room.toStdString();
        SCOPED_TRACE(r.room.toStdString() + " " + r.item.toStdString());
        EXPECT_EQ(r.payer, QString::fromLatin1(k->payer));
        // The payer priced for: the one found, else the standing row's (R5's rent row names Z6).
        const QString pricedFor = r.payer.isEmpty() && r.room == QStringLiteral("R5") && r.item == QStringLiteral("001001005")
            ? QStringLiteral("Z6") : r.payer;
        const std::optional<Decimal> single = alone.amount(r.standard, r.item, pricedFor, r.room);
        ASSERT_TRUE(single);
        EXPECT_EQ(r.amount.toString(2), single->toString(2));
        if (r.item == QStringLiteral("001001005")) {
            EXPECT_EQ(r.amount.toString(2), QString::fromLatin1(k->rent));
        }
        if (r.item == QStringLiteral("001002001")) {
            EXPECT_EQ(r.amount.toString(2), QStringLiteral("0.00"));   // a metered item has no standing amount
        }
    }
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

// The batch's payers of a kind are the payer view's current payers of that kind on the room: a
// live tie, the kind the least of the customer's live ties' kinds there (of all its ties when none
// of those has one), a live account; a room with other than one of them is counted, not paid for.
TEST_F(CalculatorRunDb, TheChoosersPayersAreThePayerViewsCurrentPayersOfTheKind)
{
    test::Responder responder;
    exec("insert into tb_zl_fczlb (fds_fcbm, fdn_jzmj, fdb_scbs) values ('T1', 50, 0), ('T2', 50, 0), ('T3', 50, 0), "
         "('T4', 50, 0), ('T5', 50, 0), ('T6', 50, 0), ('T7', 50, 0), ('T8', 50, 0), ('T9', 50, 0), ('T10', 50, 0), ('T11', 50, 0), ('T12', 50, 0), ('T13', 50, 0), "
         "('T14', 50, 0)");
    ASSERT_EQ(test::giveCustomers(db(), {QStringLiteral("KT1"), QStringLiteral("KT2"), QStringLiteral("KT3"), QStringLiteral("KT4"), QStringLiteral("KT5"), QStringLiteral("KT6"), QStringLiteral("KT7"), QStringLiteral("KT8"), QStringLiteral("KT9"), QStringLiteral("KT10"), QStringLiteral("KT11"), QStringLiteral("KT12"), QStringLiteral("KT13"), QStringLiteral("KT14"), QStringLiteral("KT6B")}), 0);
    exec("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('ZT1', 'KT1', 0), ('ZT2', 'KT2', 0), ('ZT3', 'KT3', 0), "
         "('ZT4', 'KT4', 0), ('ZT5', 'KT5', 1), ('ZT6', 'KT6', 0), ('ZT6B', 'KT6B', 0), ('ZT7', 'KT7', 0), "
         "('ZT8', 'KT8', 0), ('ZT9', 'KT9', 0), ('ZT10', 'KT10', 0), ('ZT11', 'KT11', 0), ('ZT12', 'KT12', 0), "
         "('ZT13', 'KT13', 0), ('ZT14', 'KT14', 0)");
    // T1 a live owner; T2 an owner's registration ended, the customer's lease live; T3 live as
    // owner and as kind 2; T4 live without a kind, an ended tenant's registration; T5 the owner's
    // account deleted; T6 two live owners; T7 only an ended registration; T8 a lease alone; T9 one
    // owner registered twice; T10 live as kind 2 and by a lease; T11 live without a kind and by a
    // lease; T12 live as owner and by a lease; T13 live without a kind, a kind 2 registration and a
    // lease ended; T14 live as kind 2 alone.
    exec("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs) values "
         "('E1', 'KT1', 'T1', '0', 0), ('E2', 'KT2', 'T2', '0', 1), ('E3', 'KT3', 'T3', '2', 0), ('E3B', 'KT3', 'T3', '0', 0), "
         "('E4', 'KT4', 'T4', null, 0), ('E4B', 'KT4', 'T4', '1', 1), ('E5', 'KT5', 'T5', '0', 0), ('E6', 'KT6', 'T6', '0', 0), "
         "('E6B', 'KT6B', 'T6', '0', 0), ('E7', 'KT7', 'T7', '0', 1), ('E9', 'KT9', 'T9', '0', 0), ('E9B', 'KT9', 'T9', '0', 0), "
         "('E10', 'KT10', 'T10', '2', 0), ('E11', 'KT11', 'T11', null, 0), ('E12', 'KT12', 'T12', '0', 0), "
         "('E13', 'KT13', 'T13', null, 0), ('E13B', 'KT13', 'T13', '2', 1), ('E14', 'KT14', 'T14', '2', 0)");
    exec("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fdn_fzje, fdb_scbs) values "
         "('LT2', 'T2', 'KT2', 100, 0), ('LT8', 'T8', 'KT8', 100, 0), ('LT10', 'T10', 'KT10', 100, 0), "
         "('LT11', 'T11', 'KT11', 100, 0), ('LT12', 'T12', 'KT12', 100, 0), ('LT13', 'T13', 'KT13', 100, 1)");
    const QStringList tRooms{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4"), QStringLiteral("T5"),
                             QStringLiteral("T6"), QStringLiteral("T7"), QStringLiteral("T8"), QStringLiteral("T9"),
                             QStringLiteral("T10"), QStringLiteral("T11"), QStringLiteral("T12"), QStringLiteral("T13"),
                             QStringLiteral("T14")};
    struct Kind { const char *kind, *payers; int undetermined; };
    const Kind kinds[] = {{"0", "T1 ZT1|T2 |T3 ZT3|T4 |T5 |T6 |T7 |T8 |T9 ZT9|T10 |T11 |T12 ZT12|T13 |T14 ", 10},
                          {"1", "T1 |T2 ZT2|T3 |T4 ZT4|T5 |T6 |T7 |T8 ZT8|T9 |T10 ZT10|T11 ZT11|T12 |T13 ZT13|T14 ", 8},
                          {"2", "T1 |T2 |T3 |T4 |T5 |T6 |T7 |T8 |T9 |T10 |T11 |T12 |T13 |T14 ZT14", 13}};
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.kind);
        fee_setting setting;
        setting.rooms = tRooms;
        setting.items = {{QStringLiteral("X02"), QStringLiteral("A2")}};
        setting.payerKind = QString::fromLatin1(k.kind);
        int undetermined = -1;
        bool told = true;
        const std::optional<QVector<fee_row>> rows = price_fee_setting(db(), setting, undetermined, told);
        ASSERT_TRUE(rows);
        QStringList got, view;
        for (const fee_row &r : *rows)
            got << r.room + QLatin1Char(' ') + r.payer;
        EXPECT_EQ(got.join(QLatin1Char('|')).toStdString(), k.payers);
        EXPECT_EQ(undetermined, k.undetermined);
        // The view itself gives each room the same one payer, or not one.
        for (const QString &room : tRooms) {
            auto c = db().open(QStringLiteral("select distinct fds_zhbm from v_zl_khzhb where fds_fcbm = ? and fdb_lskh = 0 "
                                              "and fdb_scbs = 0 and fds_rzlx = ?"),
                               {room, setting.payerKind});
            QStringList accounts;
            while (c->fetch() == 0)
                accounts << c->value(0).toString().trimmed();
            view << room + QLatin1Char(' ') + (accounts.size() == 1 ? accounts.first() : QString());
        }
        EXPECT_EQ(view.join(QLatin1Char('|')).toStdString(), got.join(QLatin1Char('|')).toStdString());
    }
}

} // namespace

// Due dates and rounding rules in a run are read once and then taken as made: each month, year and
// standard must still give its own date, and each item its own rule, as they do alone.
TEST_F(CalculatorRunDb, ARunsDueDatesAndRoundingAreThoseOfEachAlone)
{
    exec("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fdb_sffs, fdn_qfje, fdn_ysyf, fdn_ysrq) values "
         "('D1', 'X01', 0, 1, 0, 0), ('D2', 'X01', 0, 1, 1, 20), ('D3', 'X02', 0, 1, 2, 31), ('D4', 'X02', 0, 1, 0, null)");
    const char *const standards[] = {"D1", "D2", "D3", "D4", "none"};
    const int months[][2] = {{2024, 1}, {2024, 11}, {2024, 12}, {2023, 12}, {2023, 11}, {2024, 13}};
    const char *const items[] = {"X01", "X02", "X99"};
    auto read = [&](finlib::uo_cwcal &c) {
        QStringList out;
        for (int pass = 0; pass < 2; ++pass) {
            for (const char *s : standards)
                for (const auto &ym : months)
                    out << QStringLiteral("%1 %2-%3: %4").arg(QString::fromLatin1(s)).arg(ym[0]).arg(ym[1])
                               .arg(c.uf_getjkrq(QString::fromLatin1(s), ym[0], ym[1]).toString(QStringLiteral("yyyy-MM-dd")));
            for (const char *i : items)
                out << QStringLiteral("%1: %2").arg(QString::fromLatin1(i),
                                                     c.roundByItem(QString::fromLatin1(i), Decimal::fromString(QStringLiteral("12.345")))->toString());
        }
        return out;
    };
    finlib::uo_cwcal alone, running;
    const QStringList single = read(alone);
    running.beginRun();
    EXPECT_EQ(read(running), single);
    running.endRun();
    // By hand: D2 falls the 20th of the month after, D3 on the last day two months on (February
    // 2025 for December), D1 and a standard not there on the month's last day; D4 without a day has none.
    for (const char *line : {"D2 2024-12: 2025-01-20", "D3 2024-12: 2025-02-28", "D3 2023-12: 2024-02-29", "D1 2024-11: 2024-11-30",
                             "D1 2024-1: 2024-01-31", "none 2023-11: 2023-11-30", "D4 2024-1: ", "D1 2024-13: ", "X01: 12.3",
                             "X02: 12.35", "X99: 12"})
        EXPECT_TRUE(single.contains(QString::fromUtf8(line))) << line << "\n" << single.join(QLatin1Char('\n')).toStdString();
}
