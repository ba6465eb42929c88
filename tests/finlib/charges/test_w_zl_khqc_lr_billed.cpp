// A move-out's final readings as the fee-entry sheet bills a reading: water by unit price,
// electricity with its multiplier, loss and a shared amount, gas by its rule text, and a fourth
// meter left untouched; the receivables the desk then lists for the customer who left; the next
// occupant's first readings, generated in "费用录入" and prepared by a later move-out, starting
// where the meters were left. One operator holds the console's, the desk's and the sheet's rights.
#include "reclib/ConsoleFixture.h"

#include "finlib/charges/w_cs_fylr.h"
#include "finlib/desk/w_cw_skgl.h"
#include "fun/transactions/numbering.h"
#include "reclib/movein/w_zl_khqc_lr.h"
#include "reclib/movein/wf_cb.h"
#include "runtime/core/Decimal.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kWater = QStringLiteral("001002001");
const QString kPower = QStringLiteral("001002002");
const QString kGas = QStringLiteral("001002003");
const QString kHot = QStringLiteral("001002004");

QStringList rights()
{
    QStringList r = kAllRights;
    r << QStringLiteral("02_07_01") << QStringLiteral("02_07_08") << QStringLiteral("02_07_11");
    for (const char *sheet : {"08", "09", "10", "11", "12", "13", "14", "18", "19", "20", "21"})
        r << QStringLiteral("02_04_") + QLatin1String(sheet);
    return r;
}

class MoveOutBilledDb : public ConsoleDb {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fds_zlbm) values "
                "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 0, '001202612010001')");
        execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202612')");
        // Water 3.20 a unit; electricity 0.65 a unit, read twice over, 5 % lost; gas by rule text;
        // hot water 5.00 a unit, its standard without a due day.
        execute("update tb_zl_fybzb set fdb_sffs = 0, fdn_qfje = 3.2, fdn_dbbl = 1, fdn_shl = 0 where fds_fybzbm = '00100200101'");
        execute("update tb_zl_fybzb set fdb_sffs = 0, fdn_qfje = 0.65, fdn_dbbl = 2, fdn_shl = 0.05 where fds_fybzbm = '00100200201'");
        execute("update tb_zl_fybzb set fdb_sffs = 1, fdn_dbbl = 1, fdn_shl = 0, "
                "fds_qfgs = '如果 气用量 > 10 金额 = 气用量 * 4 | 如果 气用量 <= 10 金额 = 30' where fds_fybzbm = '00100200301'");
        execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_csbs, fdb_scbs, fdn_qz, fdn_sjpx) "
                "values ('001002004', '001002', '热水费', '走表类', '热水', 0, 0, 2, 6)");
        execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdn_shl, fdb_sffs, fdn_qfje, fdn_dbbl, fdb_scbs) "
                "values ('00100200401', '001002004', '热水标准', 0, 0, 5, 1, 0)");
        feeRows(QStringLiteral("00100001"));
        // Before the move-out: water, gas and hot water read in November; electricity's start
        // reading 40 still unused; gas's start row, a move-in's, carries no reading.
        execute("insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdb_sxbs, fdd_srsj) values "
                "('0012026110100001', '00100001', '001001001001', '001002001', '202611', 80, 100, 1, '2026-11-20 09:00:00'), "
                "('0012026110100002', '00100001', '001001001001', '001002003', '202611', 50, 58, 1, '2026-11-20 09:00:00'), "
                "('0012026110100003', '00100001', '001001001001', '001002004', '202611', 15, 20, 1, '2026-11-20 09:00:00')");
        execute("insert into tb_zl_cbdsb (fds_cbbm, fds_fcbm, fds_ejfybm, fdn_csds, fdb_cbbs, fdb_scbs, fds_khbm) values "
                "('001202612010001', '001001001001', '001002002', 40, 0, 0, 'KH00100001'), "
                "('001202612010002', '001001001001', '001002003', null, 0, 0, 'KH00100001')");
        db().commit();
    }
    void feeRows(const QString &account)
    {
        for (const auto &[item, standard] : {std::pair{kWater, "00100200101"}, std::pair{kPower, "00100200201"},
                                             std::pair{kGas, "00100200301"}, std::pair{kHot, "00100200401"}})
            execute(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values (?, ?, ?, ?, ?)"),
                    {kRoom + item, kRoom, item, QString::fromLatin1(standard), account});
    }
    static int rowOfItem(ui::DwControl *dw, const QString &item)
    {
        for (int r = 1; r <= dw->rowCount(); ++r)
            if (dw->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() == item)
                return r;
        return 0;
    }
    // "item previous current" of each row of a reading list, by item.
    static QStringList starts(ui::DwControl *dw)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() + QLatin1Char(' ')
                       + dw->getItemNumber(r, QStringLiteral("fdn_syds")).toString(2) + QLatin1Char(' ')
                       + dw->getItemNumber(r, QStringLiteral("fdn_byds")).toString(2);
        out.sort();
        return out;
    }
    QString stored(const QString &sql, const QVariantList &args = {})
    {
        QStringList out;
        if (!m_other)
            m_other = secondConnection();
        auto c = m_other->open(sql, args);
        while (c->fetch() == 0) {
            QStringList row;
            for (int i = 0; i < c->columnCount(); ++i)
                row << (c->value(i).isNull() ? QStringLiteral("null") : c->value(i).toString().trimmed());
            out << row.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
    std::unique_ptr<Transaction> m_other;
    // The move-out dialog from the console's move-out page, the customer of its one row clicked.
    void moveOut(w_zl_rzgl *w, const std::function<void(ui::Window *)> &script)
    {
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
};

} // namespace

TEST_F(MoveOutBilledDb, TheFinalReadingsAreBilledByUsageAndTheNextOccupantStartsFromThem)
{
    w_zl_rzgl *console = openConsole(rights());
    ASSERT_TRUE(console);
    moveOut(console, [&](ui::Window *d) {
        auto *dw = control<ui::DwControl>(d, QStringLiteral("dw_4"));
        ASSERT_EQ(dw->rowCount(), 4);
        // Gas starts from November's reading, not from its start row's missing one.
        EXPECT_EQ(starts(dw), (QStringList{QStringLiteral("001002001 100.00 100.00"), QStringLiteral("001002002 40.00 40.00"),
                                           QStringLiteral("001002003 58.00 58.00"), QStringLiteral("001002004 20.00 20.00")}));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_4"), rowOfItem(dw, kWater), QStringLiteral("fdn_byds"), QStringLiteral("123.45")));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_4"), rowOfItem(dw, kPower), QStringLiteral("fdn_byds"), QStringLiteral("52.5")));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_4"), rowOfItem(dw, kPower), QStringLiteral("fdn_gtl"), QStringLiteral("3")));
        // A reading typed beyond the column's scale is taken at it: 70.30, 12.30 used.
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_4"), rowOfItem(dw, kGas), QStringLiteral("fdn_byds"), QStringLiteral("70.304")));
        EXPECT_EQ(dw->getItemNumber(rowOfItem(dw, kWater), QStringLiteral("fdn_ysje")).toString(2), QStringLiteral("75.04"));
        EXPECT_EQ(dw->getItemNumber(rowOfItem(dw, kGas), QStringLiteral("fdn_ysje")).toString(2), QStringLiteral("49.20"));
        EXPECT_TRUE(dw->isItemNull(rowOfItem(dw, kHot), QStringLiteral("fdn_ysje")));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
        EXPECT_FALSE(d->isVisible()) << db().SQLErrText.toStdString();
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    // Water 23.45 at 3.20; electricity 12.5 twice over, 1.25 lost, 3 shared: 29.25 at 0.65 is
    // 19.0125, kept to the fen, its loss all it bills beyond the 12.5 read and the 3 shared; gas 12.3 over 10 at 4; hot water untouched, no usage, 0.00.
    EXPECT_EQ(stored(QStringLiteral("select fds_ejfybm, fdn_syds, fdn_byds, fdn_shl, fdn_sjyl, fdn_ysje, fdb_sxbs from tb_cw_cbjlb "
                                    "where fds_yf = '202612' order by fds_ejfybm")),
              QStringList({QStringLiteral("001002001|100.00|123.45|0.00|23.45|75.04|1"),
                           QStringLiteral("001002002|40.00|52.50|13.75|29.25|19.01|1"),
                           QStringLiteral("001002003|58.00|70.30|0.00|12.30|49.20|1"),
                           QStringLiteral("001002004|20.00|20.00|0.00|0.00|0.00|1")})
                  .join(QLatin1Char('\n')));
    EXPECT_EQ(stored(QStringLiteral("select y.fds_ejfybm, y.fdn_ysje from tb_cw_ysmxb y join tb_cw_cbjlb c on c.fds_cbbm = y.fds_cbbm "
                                    "where c.fds_yf = '202612' order by y.fds_ejfybm")),
              QStringLiteral("001002001|75.04\n001002002|19.01\n001002003|49.20\n001002004|0.00"));

    // The desk lists what the customer who left owes on the room, each at its amount.
    ui::Frame *frame = ui::Frame::current();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_财务收款")));
    processEvents();
    auto *desk = dynamic_cast<w_cw_skgl *>(ui::findOpenWindow(QStringLiteral("w_cw_skgl")));
    ASSERT_TRUE(desk) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(waitFor([desk] { return desk->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    const long type = choose(desk->tv_1, choose(desk->tv_1, desk->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园")),
                             QStringLiteral("住宅"));
    choose(desk->tv_1, choose(desk->tv_1, type, QStringLiteral("A座")), QStringLiteral("1-101"));
    desk->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    desk->tabChanged(0, 1);
    QStringList listed;
    for (int r = 1; r <= desk->dw_1->rowCount(); ++r)
        listed << desk->dw_1->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() + QLatin1Char(' ')
                      + (desk->dw_1->isItemNull(r, QStringLiteral("fdn_ysje")) ? QStringLiteral("null")
                                                                             : desk->dw_1->getItemNumber(r, QStringLiteral("fdn_ysje")).toString(2))
                      + QLatin1Char(' ') + desk->dw_1->getItemNumber(r, QStringLiteral("fdn_sqje")).toString(2);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("001002001 75.04 75.04"), QStringLiteral("001002002 19.01 19.01"),
                                   QStringLiteral("001002003 49.20 49.20"), QStringLiteral("001002004 0.00 0.00")}));
    EXPECT_EQ(responder.pending(), 0);

    // The next occupant moves in: the room's fee rows are his, the move-in's start rows carry no reading.
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_khxb, fdb_scbs) values ('KH00100002', '赵六', '0', '男', 0)");
    execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('00100002', 'KH00100002', 0)");
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
            "('001202612020001', 'KH00100002', '001001001001', '0', 1, 1, 0)");
    execute("update tb_zl_fcfyb set fds_zhbm = '00100002' where fds_fcbm = '001001001001'");
    dw::DataStore start;
    CodesUsedUp usedUp;
    ASSERT_EQ(wf_cb(db(), kRoom, QStringLiteral("KH00100002"), start, usedUp), 4);
    ASSERT_EQ(start.update(), 1) << db().SQLErrText.toStdString();
    db().commit();
    EXPECT_EQ(stored(QStringLiteral("select count(*) from tb_zl_cbdsb where fds_khbm = 'KH00100002' and fdn_csds is null and fdb_cbbs = 0")),
              QStringLiteral("4"));
    const QStringList left = {QStringLiteral("001002001 123.45 123.45"), QStringLiteral("001002002 52.50 52.50"),
                              QStringLiteral("001002003 70.30 70.30"), QStringLiteral("001002004 20.00 20.00")};

    // "费用录入" generates his first readings from where the meters were left.
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
    processEvents();
    auto *sheet = dynamic_cast<w_cs_fylr *>(frame->activeSheet());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(click(sheet->tabpage_1, QStringLiteral("rb_3")));
    ASSERT_TRUE(click(sheet->tabpage_1, QStringLiteral("cb_1")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(starts(sheet->dw_1), left);
    for (int r = 1; r <= sheet->dw_1->rowCount(); ++r)
        EXPECT_EQ(sheet->dw_1->getItemString(r, QStringLiteral("fds_zhbm")).trimmed(), QStringLiteral("00100002"));

    ASSERT_TRUE(click(sheet->tabpage_1, QStringLiteral("cb_5")));
    processEvents();
    EXPECT_EQ(stored(QStringLiteral("select fds_ejfybm, fdn_syds from tb_cw_cbjlb where fds_zhbm = '00100002' order by fds_ejfybm")),
              QStringLiteral("001002001|123.45\n001002002|52.50\n001002003|70.30\n001002004|20.00"));

    // So does a move-out of his, before any of his readings is effective.
    moveOut(console, [&](ui::Window *d) { EXPECT_EQ(starts(control<ui::DwControl>(d, QStringLiteral("dw_4"))), left); });
    EXPECT_EQ(responder.pending(), 0);

    // His first readings bill what he used: water 7 units at 3.20; electricity 8 twice over, 0.80
    // lost, 16.80 at 0.65.
    ASSERT_TRUE(enterInCell(sheet->tabpage_1, QStringLiteral("dw_1"), rowOfItem(sheet->dw_1, kWater), QStringLiteral("fdn_byds"),
                            QStringLiteral("130.45")));
    ASSERT_TRUE(enterInCell(sheet->tabpage_1, QStringLiteral("dw_1"), rowOfItem(sheet->dw_1, kPower), QStringLiteral("fdn_byds"),
                            QStringLiteral("60.5")));
    ASSERT_TRUE(click(sheet->tabpage_1, QStringLiteral("cb_5")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stored(QStringLiteral("select fds_ejfybm, fdn_syds, fdn_byds, fdn_sjyl, fdn_ysje from tb_cw_cbjlb where fds_zhbm = '00100002' "
                                    "and fds_ejfybm in ('001002001', '001002002') order by fds_ejfybm")),
              QStringLiteral("001002001|123.45|130.45|7.00|22.40\n001002002|52.50|60.50|16.80|10.92"));
}
