// The move-out dialog's final readings, deposits and prepayments: the rows it prepares for the
// moving room's meters, their recomputation as the operator types, and the confirmation that ends
// the registration and stores the readings effective with their receivables in one transaction.
// The move-out goes through the console's move-out page; what the console refuses to open
// (prepayments still held) is opened by name, as the lease termination opens it.

#include "reclib/ConsoleFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "reclib/movein/w_zl_khqc_lr.h"
#include "runtime/core/Decimal.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kOther = QStringLiteral("001001001002");

class MoveOutReadingsDb : public ConsoleDb {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fds_zlbm) values "
                "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 0, '001202612010001')");
        execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202612')");
        // Water: multiplier 2, loss 5 %, charged by rule; electricity and gas at the shipped standards.
        execute("update tb_zl_fybzb set fdn_dbbl = 2, fdn_shl = 0.05, fdb_sffs = 1, "
                "fds_qfgs = '如果 水用量 > 5 金额 = 水用量 * 3 | 如果 水用量 <= 5 金额 = 10' where fds_fybzbm = '00100200101'");
        execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values "
                "('001001001001001002001', '001001001001', '001002001', '00100200101', '00100001'), "
                "('001001001001001002002', '001001001001', '001002002', '00100200201', '00100001'), "
                "('001001001001001002003', '001001001001', '001002003', '00100200301', '00100001'), "
                "('001001001002001002001', '001001001002', '001002001', '00100200101', '00100001')");
        prefix = QStringLiteral("001") + db().serverNow().toString(QStringLiteral("yyyyMMdd"));
    }

    gstru_cs parm(const QString &lease) const
    {
        gstru_cs cs;
        cs.s[1] = kTenant;
        cs.s[2] = kRoom;
        if (!lease.isNull())
            cs.s[3] = lease;
        return cs;
    }
    // The dialog opened by name, as the lease termination opens it; its answer.
    QString openByName(const gstru_cs &cs, const std::function<void(ui::Window *)> &script)
    {
        message().StringParm = QStringLiteral("untouched");
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_khqc_lr"), [&](ui::Window *w) {
            ran = true;
            script(w);
            if (w->isVisible())
                click(w, QStringLiteral("cb_2"));
        });
        open(QStringLiteral("w_zl_khqc_lr"), QVariant::fromValue(cs));
        EXPECT_TRUE(ran);
        return message().StringParm;
    }
    // The dialog as the operator reaches it: "客户资料", the room, the move-out page, the customer.
    void moveOutThroughConsole(const std::function<void(ui::Window *)> &script)
    {
        if (!console)
            console = openConsole();
        w_zl_rzgl *w = console;
        ASSERT_TRUE(w);
        page(w, w->tabpage_5);
        room(w, QStringLiteral("1-101"));
        ASSERT_EQ(w->dw_qc->rowCount(), 1);
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_qc"), 1, QStringLiteral("tb_zl_khdab_fds_khmc")));
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_khqc_lr"), [&](ui::Window *d) {
            ran = true;
            script(d);
            if (d->isVisible())
                click(d, QStringLiteral("cb_2"));
        });
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_TRUE(ran);
    }
    static ui::DwControl *list(ui::Window *w, const char *name) { return control<ui::DwControl>(w, QString::fromLatin1(name)); }
    static int rowOfItem(ui::DwControl *dw, const char *item)
    {
        for (int r = 1; r <= dw->rowCount(); ++r)
            if (dw->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() == QLatin1String(item))
                return r;
        return 0;
    }
    static QString num(ui::DwControl *dw, int row, const char *column)
    {
        return dw->isItemNull(row, QString::fromLatin1(column)) ? QStringLiteral("null")
                                                              : dw->getItemNumber(row, QString::fromLatin1(column)).toString(2);
    }
    QString stored(const QString &sql, const QVariantList &args = {})
    {
        QStringList out;
        auto c = reader().open(sql, args);
        while (c->fetch() == 0) {
            QStringList row;
            for (int i = 0; i < c->columnCount(); ++i)
                row << c->value(i).toString().trimmed();
            out << row.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
    QString registrationState() { return stored(QStringLiteral("select fdb_scbs, fds_qcyy from tb_zl_rzdjb where fds_djbh = '001202612010001'")); }
    QString readingsStored() { return stored(QStringLiteral("select count(*) from tb_cw_cbjlb where fds_cbbm like ?"), {prefix + QLatin1Char('%')}); }

    QString prefix;
    w_zl_rzgl *console = nullptr;
};

} // namespace

TEST_F(MoveOutReadingsDb, EachMeterOfTheRoomStartsFromItsPreviousReading)
{
    struct Case {
        const char *name;
        const char *setup;      // statements separated by ";"
        const char *water;      // previous reading of water, "none" for no row
        const char *multiplier; // of the water row
    };
    const Case cases[] = {
        {"no reading at all", "", "0.00", "2.0"},
        {"initial reading unread", "insert into tb_zl_cbdsb (fds_cbbm, fds_fcbm, fds_ejfybm, fdn_csds, fdb_cbbs, fdb_scbs) values "
                                   "('001202612010001', '001001001001', '001002001', 77, 0, 0);"
                                   "insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_byds, fdb_sxbs) values "
                                   "('0012026110100001', '001001001001', '001002001', '202611', 90, 1)",
         "77.00", "2.0"},
        {"initial reading read", "insert into tb_zl_cbdsb (fds_cbbm, fds_fcbm, fds_ejfybm, fdn_csds, fdb_cbbs, fdb_scbs) values "
                                 "('001202612010001', '001001001001', '001002001', 77, 1, 0);"
                                 "insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_byds, fdb_sxbs) values "
                                 "('0012026110100001', '001001001001', '001002001', '202611', 90, 1)",
         "90.00", "2.0"},
        {"no initial reading; the latest month's latest stored", "insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_byds, fdb_sxbs, fdd_srsj) values "
                                 "('0012026100100001', '001001001001', '001002001', '202610', 300, 1, '2026-10-01'), "
                                 "('0012026110100001', '001001001001', '001002001', '202611', 120, 0, '2026-11-01'), "
                                 "('0012026110200001', '001001001001', '001002001', '202611', 125, 0, '2026-11-02')",
         "125.00", "2.0"},
        {"another room's reading is not this meter's", "insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_byds, fdb_sxbs) values "
                                 "('0012026110100001', '001001001002', '001002001', '202611', 500, 1)",
         "0.00", "2.0"},
        {"multiplier null", "update tb_zl_fybzb set fdn_dbbl = null where fds_fybzbm = '00100200101'", "0.00", "1.0"},
        {"multiplier 0", "update tb_zl_fybzb set fdn_dbbl = 0 where fds_fybzbm = '00100200101'", "0.00", "1.0"},
        {"multiplier -1", "update tb_zl_fybzb set fdn_dbbl = -1 where fds_fybzbm = '00100200101'", "0.00", "1.0"},
        {"month 000000", "update tb_cw_yjb set fds_yf = '000000'", "none", ""},
        {"month empty", "update tb_cw_yjb set fds_yf = ''", "none", ""},
        {"no month", "delete from tb_cw_yjb", "none", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &sql : QString::fromUtf8(c.setup).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            execute(sql);
        openByName(parm(kLease), [&](ui::Window *w) {
            ui::DwControl *dw = list(w, "dw_4");
            if (QLatin1String(c.water) == QLatin1String("none")) {
                EXPECT_EQ(dw->rowCount(), 0);
                return;
            }
            // The moving room's three meters; the other room's water row stays out.
            ASSERT_EQ(dw->rowCount(), 3);
            const int r = rowOfItem(dw, "001002001");
            ASSERT_GT(r, 0);
            EXPECT_EQ(num(dw, r, "fdn_syds"), QString::fromLatin1(c.water));
            EXPECT_EQ(num(dw, r, "fdn_byds"), QString::fromLatin1(c.water));
            EXPECT_EQ(dw->getItemNumber(r, QStringLiteral("fdn_bb")).toString(1), QString::fromLatin1(c.multiplier));
            EXPECT_EQ(dw->getItemString(r, QStringLiteral("fds_yf")).trimmed(), QStringLiteral("202612"));
            EXPECT_EQ(dw->getItemString(r, QStringLiteral("fds_fcbm")).trimmed(), kRoom);
            EXPECT_EQ(dw->getItemDateTime(r, QStringLiteral("fdd_cbrq")).date(), f_getsysdate().date());
            EXPECT_EQ(num(dw, r, "fdn_shl"), QStringLiteral("null"));
            EXPECT_EQ(cellText(w, QStringLiteral("dw_4"), r, QStringLiteral("fds_ejfybm")), QStringLiteral("水"));
        });
        // Back to the fixture's data for the next case.
        for (const char *sql : {"delete from tb_zl_cbdsb", "delete from tb_cw_cbjlb", "delete from tb_cw_yjb",
                                "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202612')",
                                "update tb_zl_fybzb set fdn_dbbl = 2 where fds_fybzbm = '00100200101'"})
            execute(sql);
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(MoveOutReadingsDb, TypingAReadingWorksOutLossUsageAndAmount)
{
    execute("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_byds, fdb_sxbs) values "
            "('0012026110100001', '001001001001', '001002001', '202611', 100, 1), "
            "('0012026110100002', '001001001001', '001002002', '202611', 100, 1)");
    execute("update tb_zl_fybzb set fdn_qfje = 0.65 where fds_fybzbm = '00100200201'");
    struct Case {
        const char *name, *current, *shared, *loss, *usage, *amount;
    };
    // Rule: above 5 units 3 a unit, else 10. The loss is what the billed usage holds beyond the
    // readings' difference and the shared quantity: the multiplier's share and the standard's 5 %.
    const Case cases[] = {
        {"the worked example", "150", "3", "55.00", "108.00", "324.00"},
        {"equal readings", "100", "4", "0.00", "4.00", "10.00"},
        {"a negative shared quantity", "110", "-2", "11.00", "19.00", "57.00"},
    };
    openByName(parm(kLease), [&](ui::Window *w) {
        ui::DwControl *dw = list(w, "dw_4");
        const int r = rowOfItem(dw, "001002001");
        ASSERT_GT(r, 0);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), r, QStringLiteral("fdn_byds"), QString::fromLatin1(c.current)));
            ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), r, QStringLiteral("fdn_gtl"), QString::fromLatin1(c.shared)));
            EXPECT_EQ(num(dw, r, "fdn_shl"), QString::fromLatin1(c.loss));
            EXPECT_EQ(num(dw, r, "fdn_sjyl"), QString::fromLatin1(c.usage));
            EXPECT_EQ(num(dw, r, "fdn_ysje"), QString::fromLatin1(c.amount));
        }
        // 0.01 below the previous reading is refused and the row keeps what it had.
        responder.answer(1, QStringLiteral("本月读数不能小于上月读数...!"));
        enterInCell(w, QStringLiteral("dw_4"), r, QStringLiteral("fdn_byds"), QStringLiteral("99.99"));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(num(dw, r, "fdn_sjyl"), QStringLiteral("19.00"));
        EXPECT_EQ(num(dw, r, "fdn_byds"), QStringLiteral("110.00"));
        // Letters in a reading are refused without a word: the cell keeps them and the keyboard.
        const qsizetype told = responder.messages().size();
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), r, QStringLiteral("fdn_byds"), QStringLiteral("12x")));
        EXPECT_EQ(responder.messages().size(), told) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dw->getColumnName(), QStringLiteral("fdn_byds"));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_4"), r, QStringLiteral("fdn_byds")), QStringLiteral("12x"));
        EXPECT_EQ(num(dw, r, "fdn_byds"), QStringLiteral("110.00"));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), r, QStringLiteral("fdn_byds"), QStringLiteral("110")));

        // A shared quantity larger than the usage takes the billed usage below zero, and the
        // standard's price with it: electricity at 0.65 a unit, multiplier 1, no loss.
        const int e = rowOfItem(dw, "001002002");
        ASSERT_GT(e, 0);
        ASSERT_EQ(num(dw, e, "fdn_syds"), QStringLiteral("100.00"));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), e, QStringLiteral("fdn_byds"), QStringLiteral("150")));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), e, QStringLiteral("fdn_gtl"), QStringLiteral("-60")));
        EXPECT_EQ(num(dw, e, "fdn_shl"), QStringLiteral("0.00"));
        EXPECT_EQ(num(dw, e, "fdn_sjyl"), QStringLiteral("-10.00"));
        EXPECT_EQ(num(dw, e, "fdn_ysje"), QStringLiteral("-6.50"));
        EXPECT_EQ(num(dw, e, "fdn_gtl"), QStringLiteral("-60.00"));
        // The close over the typed readings asks; No closes storing nothing.
        responder.answer(2, QStringLiteral("有数据未存盘"));
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(MoveOutReadingsDb, TheDialogShowsTheLeasesDepositsAndThePrepaymentsStillHeld)
{
    // The server's date is read through the operators' table.
    execute("insert into tb_gy_czyb (fds_czybm, fds_czyxm) values ('00000007', '前台甲')");
    // Deposits under the lease: the tenant's (paid 500 of it, over any room) and another account's.
    execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('00100009', 'KH00100009', 0)");
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_zlbm) values "
            "('0012026120100001', '00100001', '001001001001', '202612', '001003001', 800, '001202612010001'), "
            "('0012026120100002', '00100009', '001001001001', '202612', '001003001', 900, '001202612010001')");
    execute("insert into tb_cw_srjlb (fds_srbm, fds_ejfybm, fds_zhbm, fdn_srje) values "
            "('S1', '001003001', '00100001', 300), ('S2', '001003001', '00100001', 200)");
    // Prepaid: 200 on management fees held, electricity used up, water overdrawn.
    execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_sjzt) values "
            "('001202612010001', 'S0001', '00100001', '001001001001', '0')");
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm, fdd_ksrq, fdd_jsrq) values "
            "('00120261201000011', '001202612010001', '001001004', 200, null, '2027-01-01 00:00:00', '2027-02-01 00:00:00'), "
            "('00120261201000012', '001202612010001', '001002002', 0, null, null, null), "
            "('00120261201000013', '001202612010001', '001002001', -5, null, null, null)");
    struct Case {
        const char *name;
        QString lease;
        bool deposits;
    };
    const Case cases[] = {{"lease", kLease, true}, {"no lease", QString(), false}, {"empty lease", QStringLiteral(""), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openByName(parm(c.lease), [&](ui::Window *w) {
            auto *d = dynamic_cast<w_zl_khqc_lr *>(w);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->tab_1->isPageVisible(d->tabpage_2), c.deposits);
            EXPECT_TRUE(d->tab_1->isPageVisible(d->tabpage_3));
            ASSERT_EQ(d->dw_2->rowCount(), 1);
            EXPECT_EQ(d->dw_2->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed(), QStringLiteral("001001004"));
            EXPECT_EQ(cellText(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_zhbm")), QStringLiteral("王五"));
            // The fee items' names, read once for both lists, with a lease or without.
            EXPECT_EQ(cellText(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_ejfybm")), QStringLiteral("物业管理费"));
            EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_khbm")), QStringLiteral("王五"));
            if (!c.deposits)
                return;
            ASSERT_EQ(d->dw_3->rowCount(), 1);
            EXPECT_EQ(cellText(w, QStringLiteral("dw_3"), 1, QStringLiteral("fds_ejfybm")), QStringLiteral("押金"));
            EXPECT_EQ(num(d->dw_3, 1, "fdn_ysje"), QStringLiteral("800.00"));
            EXPECT_EQ(num(d->dw_3, 1, "fdn_yfje"), QStringLiteral("500.00"));
            EXPECT_EQ(num(d->dw_3, 1, "fdn_ytje"), QStringLiteral("500.00"));
            EXPECT_EQ(num(d->dw_3, 1, "fdn_kkje"), QStringLiteral("null"));
            for (int page : {2, 3}) {
                d->tab_1->selectTab(page);
                processEvents();
                EXPECT_FALSE(grab(w, QStringLiteral("w_zl_khqc_lr_page%1.png").arg(page)).isEmpty());
            }
        });
    }
    // Nothing held: the page stays hidden.
    execute("delete from tb_cw_skmx where fds_skmxbm = '00120261201000011'");
    openByName(parm(kLease), [&](ui::Window *w) {
        auto *d = dynamic_cast<w_zl_khqc_lr *>(w);
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->tab_1->isPageVisible(d->tabpage_3));
    });
    // No registration: nothing to save, nothing prepared.
    execute("delete from tb_zl_rzdjb");
    openByName(parm(kLease), [&](ui::Window *w) {
        EXPECT_FALSE(control<QWidget>(w, QStringLiteral("cb_1"))->isEnabled());
        EXPECT_EQ(list(w, "dw_4")->rowCount(), 0);
        EXPECT_EQ(list(w, "dw_1")->rowCount(), 1);
    });
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(MoveOutReadingsDb, TheMoveOutStoresTheReadingsEffectiveWithTheirReceivables)
{
    // The day's codes so far end at 41; an earlier day's run higher.
    execute(QStringLiteral("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_byds, fdb_sxbs) values "
                           "(?, '001001001002', '001002002', '202612', 1, 1), ('0012000010199990', '001001001002', '001002002', '200001', 1, 1)"),
            {prefix + QStringLiteral("00041")});
    execute("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_byds, fdb_sxbs) values "
            "('0012026110100001', '001001001001', '001002001', '202611', 100, 1)");
    execute("insert into tb_zl_cbdsb (fds_cbbm, fds_fcbm, fds_ejfybm, fdn_csds, fdb_cbbs, fdb_scbs) values "
            "('001202612010001', '001001001001', '001002002', 100, 0, 0)");
    execute("update tb_zl_fybzb set fdn_qfje = 0.65 where fds_fybzbm = '00100200201'");
    moveOutThroughConsole([&](ui::Window *d) {
        ui::DwControl *dw = list(d, "dw_4");
        ASSERT_EQ(dw->rowCount(), 3);
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_4"), rowOfItem(dw, "001002001"), QStringLiteral("fdn_byds"), QStringLiteral("150")));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_4"), rowOfItem(dw, "001002001"), QStringLiteral("fdn_gtl"), QStringLiteral("3")));
        // A shared quantity beyond the usage: billed −10 at 0.65.
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_4"), rowOfItem(dw, "001002002"), QStringLiteral("fdn_byds"), QStringLiteral("150")));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_4"), rowOfItem(dw, "001002002"), QStringLiteral("fdn_gtl"), QStringLiteral("-60")));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral(" ")));
        EXPECT_FALSE(grab(d, QStringLiteral("w_zl_khqc_lr_readings.png")).isEmpty());
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    // A blank reason is a reason.
    EXPECT_EQ(registrationState(), QStringLiteral("1|"));
    EXPECT_EQ(stored(QStringLiteral("select r.fds_cbbm, r.fds_ejfybm, r.fdn_syds, r.fdn_byds, r.fdn_shl, r.fdn_gtl, r.fdn_sjyl, r.fdn_ysje, r.fdb_sxbs, "
                                    "r.fds_zhbm, r.fds_czybm from tb_cw_cbjlb r where r.fds_cbbm like ? and r.fds_cbbm > ? order by r.fds_cbbm"),
                     {prefix + QLatin1Char('%'), prefix + QStringLiteral("00041")}),
              QStringList({prefix + QStringLiteral("00042|001002001|100.00|150.00|55.00|3.00|108.00|324.00|1|00100001|00000009"),
                           prefix + QStringLiteral("00043|001002002|100.00|150.00|0.00|-60.00|-10.00|-6.50|1|00100001|00000009"),
                           // Never typed: stored with equal readings, priced for no usage.
                           prefix + QStringLiteral("00044|001002003|0.00|0.00|0.00||0.00|0.00|1|00100001|00000009")})
                  .join(QLatin1Char('\n')));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from tb_cw_cbjlb where fds_cbbm like ? and fdd_sxrq is not null"), {prefix + QLatin1Char('%')}),
              QStringLiteral("3"));
    // Each raises its receivable, as the desk lists what is owed.
    EXPECT_EQ(stored(QStringLiteral("select q.fds_cbbm, q.fds_yf, q.fdn_ysje, case when q.fdn_sqje = coalesce(q.fdn_ysje, 0) then 'owed' end from v_cw_qkmxb q where q.fds_cbbm like ? "
                                    "and q.fds_cbbm > ? order by q.fds_cbbm"),
                     {prefix + QLatin1Char('%'), prefix + QStringLiteral("00041")}).toStdString(),
              QStringList({prefix + QStringLiteral("00042|202612|324.00|owed"), prefix + QStringLiteral("00043|202612|-6.50|owed"),
                           prefix + QStringLiteral("00044|202612|0.00|owed")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    // The initial reading is superseded: the next occupant starts from the final one.
    EXPECT_EQ(stored(QStringLiteral("select fdb_cbbs from tb_zl_cbdsb where fds_cbbm = '001202612010001'")), QStringLiteral("1"));
}

TEST_F(MoveOutReadingsDb, AMoveOutThatCannotBeStoredWholeStoresNothing)
{
    execute("insert into tb_zl_cbdsb (fds_cbbm, fds_fcbm, fds_ejfybm, fdn_csds, fdb_cbbs, fdb_scbs) values "
            "('001202612010001', '001001001001', '001002002', 40, 0, 0)");
    struct Case {
        const char *name;
        std::function<void()> before, after;
        const char *message;
    };
    const QString last = prefix + QStringLiteral("99999");
    const Case cases[] = {
        {"another workstation moved the customer out first",
         [&] { ASSERT_EQ(reader().execute(QStringLiteral("update tb_zl_rzdjb set fdb_scbs = 1 where fds_djbh = '001202612010001'")), 0); },
         [&] { ASSERT_EQ(reader().execute(QStringLiteral("update tb_zl_rzdjb set fdb_scbs = 0 where fds_djbh = '001202612010001'")), 0); },
         "保存数据失败...!1"},
        {"the receivables cannot be written",
         [&] { ASSERT_EQ(reader().execute(QStringLiteral("alter table tb_cw_ysmxb rename to tb_cw_ysmxb_away")), 0); },
         [&] { ASSERT_EQ(reader().execute(QStringLiteral("alter table tb_cw_ysmxb_away rename to tb_cw_ysmxb")), 0); },
         "保存数据失败...!2"},
        {"the day's reading codes are used up",
         [&] {
             ASSERT_EQ(reader().execute(QStringLiteral("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdb_sxbs) "
                                                       "values (?, '001001001002', '001002002', '202612', 1)"),
                                        {last}),
                       0);
         },
         [&] { ASSERT_EQ(reader().execute(QStringLiteral("delete from tb_cw_cbjlb where fds_cbbm = ?"), {last}), 0); },
         "当日抄表编码已用完，不能再生成新的编码！"},
        // The server's clock is read through an operator's row: without any, there is no date to stamp.
        {"the server's date cannot be read",
         [&] {
             ASSERT_EQ(reader().execute(QStringLiteral("create table czyb_kept as select * from tb_gy_czyb")), 0);
             ASSERT_EQ(reader().execute(QStringLiteral("delete from tb_gy_czyb")), 0) << reader().SQLErrText.toStdString();
         },
         [&] {
             ASSERT_EQ(reader().execute(QStringLiteral("insert into tb_gy_czyb select * from czyb_kept")), 0);
             ASSERT_EQ(reader().execute(QStringLiteral("drop table czyb_kept")), 0);
         },
         "无法读取服务器日期，不能保存！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        moveOutThroughConsole([&](ui::Window *d) {
            ui::DwControl *dw = list(d, "dw_4");
            ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_4"), rowOfItem(dw, "001002002"), QStringLiteral("fdn_byds"), QStringLiteral("45")));
            ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
            c.before();
            responder.answer(1, QString::fromUtf8(c.message));
            ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
            EXPECT_TRUE(d->isVisible());
            c.after();
            EXPECT_EQ(registrationState(), QStringLiteral("0|"));
            EXPECT_EQ(readingsStored(), QStringLiteral("0"));
            EXPECT_EQ(stored(QStringLiteral("select count(*) from tb_cw_ysmxb")), QStringLiteral("0"));
            EXPECT_EQ(stored(QStringLiteral("select fdb_cbbs from tb_zl_cbdsb")), QStringLiteral("0"));
            // The form and the readings are kept: the next press stores them.
            EXPECT_EQ(num(dw, rowOfItem(dw, "001002002"), "fdn_byds"), QStringLiteral("45.00"));
            // The close over them asks; No closes storing nothing.
            responder.answer(2, QStringLiteral("有数据未存盘"));
        });
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    }
    moveOutThroughConsole([&](ui::Window *d) {
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(registrationState(), QStringLiteral("1|退租"));
    EXPECT_EQ(readingsStored(), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from tb_cw_ysmxb")), QStringLiteral("3"));
}

// A deposit collected at the desk is a receipt line, never an income record: the deposit page sums
// the income with the receipt lines, by fee item and payer account; a void receipt pays nothing.
TEST_F(MoveOutReadingsDb, TheDepositPageShowsADepositCollectedAtTheDesk)
{
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_zlbm) values "
            "('0012026120100001', '00100001', '001001001001', '202612', '001003001', 2000, '001202612010001')");
    execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_sjzt) values "
            "('001202612010001', 'S0001', '00100001', '001001001001', '0'), "
            "('001202612010002', 'S0002', '00100001', '001001001001', '2')");
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values "
            "('00120261201000011', '001202612010001', '001003001', 2000, '0012026120100001'), "
            "('00120261201000021', '001202612010002', '001003001', 500, '0012026120100001')");
    openByName(parm(kLease), [&](ui::Window *w) {
        auto *d = dynamic_cast<w_zl_khqc_lr *>(w);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->tab_1->isPageVisible(d->tabpage_2));
        ASSERT_EQ(d->dw_3->rowCount(), 1);
        EXPECT_EQ(num(d->dw_3, 1, "fdn_ysje"), QStringLiteral("2000.00"));
        EXPECT_EQ(num(d->dw_3, 1, "fdn_yfje"), QStringLiteral("2000.00"));
        EXPECT_EQ(num(d->dw_3, 1, "fdn_ytje"), QStringLiteral("2000.00"));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_3"), 1, QStringLiteral("fdn_yfje")), QStringLiteral("2,000.00"));
    });
    EXPECT_EQ(responder.pending(), 0);
}
