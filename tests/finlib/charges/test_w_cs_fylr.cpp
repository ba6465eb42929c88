// The periodic receivables page of the fee-entry sheet as the operator reaches it from "费用录入":
// the first month-end gate, a generation over the rooms the range picker hands back with the
// cases the rules name, the save numbering the rows under the day's codes, a second run finding
// nothing, two workstations saving one month, a failing read, and the query; and how every page
// of the sheet fits the frame it opens in.
#include "finlib/FeeFixture.h"

#include "finlib/charges/w_cs_fylr.h"
#include "finlib/charges/uo_fsyf.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/pickers/w_zl_lrfw.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Units.h"
#include "syslib/operators/uo_xmxz.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace vq;
using namespace vq::test;

namespace {

const QStringList kRights = {QStringLiteral("02_04_12"), QStringLiteral("02_04_13"), QStringLiteral("02_04_14")};

class PeriodicReceivablesDb : public FeeDb {
protected:
    void SetUp() override
    {
        FeeDb::SetUp();
        ASSERT_EQ(giveFeeCategories(db(), {QStringLiteral("Q01000"), QStringLiteral("F01000"), QStringLiteral("U01000")}), 0);
        ASSERT_EQ(givePropertyTypes(db(), {QStringLiteral("000001")}), 0);
        for (const char *sql : {
                 "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('P00001', '01', '东区')",
                 "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh) values ('B00000001', 'P00001', '01', '一号楼', '01')",
                 "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000009', 'P00001')",
                 "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('P00001', '202401')",
                 // Q: quarterly from month 1, due on the last day; F: monthly, due the 20th of the month after.
                 "insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdn_qz, fdb_scbs) values "
                 "('Q01000001', 'Q01000', '季度费', '周期类', 2, 0), ('F01000001', 'F01000', '月费', '周期类', 2, 0), "
                 "('U01000001', 'U01000', '预收费', '周期类', 2, 0)",
                 "insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fdb_sffs, fdn_qfje, fds_qfgs, fdn_ysyf, fdn_ysrq, fdn_sfzq, fdn_sfkqy) values "
                 "('Q0100000101', 'Q01000001', 0, 0, null, 0, 0, 3, 1), "
                 "('F0100000101', 'F01000001', 1, 0, '如果 用量 > 0 金额 = 12.5 * 2', 1, 20, 1, 0)",
             })
            ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << sql << " " << db().SQLErrText.toStdString();
        for (int i = 1; i <= 6; ++i)
            ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, "
                                                  "fds_fchm, fds_wylx, fdb_scbs) values (?, ?, 'P00001', 'B00000001', '1', '1', ?, '000001', 0)"),
                                   {room(i), QStringLiteral("10%1").arg(i), QStringLiteral("0%1").arg(i)}),
                      0)
                << db().SQLErrText.toStdString();
        // The cases: fixed 50 quarterly; fixed 0 by the rule text; fixed null; no payer; billed under
        // another account; prepaid 120.
        assign(1, "Q01000001", "Q0100000101", "A0000001", "50");
        assign(2, "F01000001", "F0100000101", "A0000002", "0");
        assign(3, "F01000001", "F0100000101", "A0000003", "null");
        assign(4, "F01000001", "F0100000101", "", "10");
        assign(5, "F01000001", "F0100000101", "A0000005", "10");
        assign(6, "F01000001", "F0100000101", "A0000006", "10");
        exec("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values "
             "('0002023123100001', 'A0000099', 'P00001000005', '202401', 'F01000001', 10)");
        exec("insert into tb_cw_ysjlb (fds_mxbm, fds_fcbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fdb_scbs) values "
             "('L000000000000006', 'P00001000006', 'A0000006', 'F01000001', '202401', 120.004, 0), "
             "('L000000000000007', 'P00001000001', 'A0000001', 'U01000001', '202401', 33, 0)");
        db().commit();
    }
    static QString room(int i) { return QStringLiteral("P0000100000%1").arg(i); }
    // The rooms as a stored database may hold them: moved under a building it does not have.
    void exec(const char *sql) { ASSERT_EQ(vq::test::seedAsStored(db(), QString::fromUtf8(sql)), 0) << sql << " " << db().SQLErrText.toStdString(); }
    void assign(int i, const char *item, const char *standard, const char *account, const char *fixed)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm, fdn_je) "
                                              "values (?, ?, ?, ?, ?, %1)").arg(QString::fromLatin1(fixed)),
                               {room(i) + QString::fromLatin1(item), room(i), QString::fromLatin1(item), QString::fromLatin1(standard),
                                QString::fromLatin1(account)}),
                  0)
            << db().SQLErrText.toStdString();
    }
    w_cs_fylr *openSheet(const QStringList &rights = kRights)
    {
        if (!login(rights))
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
        processEvents();
        auto *w = dynamic_cast<w_cs_fylr *>(frame->activeSheet());
        if (w) {
            w->tab_1->selectTab(2);
            processEvents();
        }
        return w;
    }
    // Generation over every room of the project, the picker answered with OK.
    void generate(w_cs_fylr *w)
    {
        responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
        ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_11")));
        processEvents();
    }
    QMap<QString, QString> rows(ui::DwControl *dw)
    {
        QMap<QString, QString> out;
        dw::DataStore *ds = dw->dataStore();
        for (int r = 1; r <= ds->rowCount(); ++r)
            out.insert(ds->getItemString(r, QStringLiteral("fds_fcbm")).trimmed() + QLatin1Char('/')
                           + ds->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed(),
                       ds->getItemNumber(r, QStringLiteral("fdn_ysje")).normalized().toString() + QLatin1Char(' ')
                           + ds->getItemDateTime(r, QStringLiteral("fdd_ysrq")).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
                           + ds->getItemString(r, QStringLiteral("fds_mxbm")).trimmed());
        return out;
    }
    void save(w_cs_fylr *w)
    {
        responder.answer(1, QStringLiteral("你确定要保存数据吗？"));
        ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_3")));
        processEvents();
    }
};

TEST_F(PeriodicReceivablesDb, GeneratedSavedNumberedAndNotTwice)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->uo_yf->is_rq, QStringLiteral("2024-01"));
    EXPECT_TRUE(w->cb_11->isEnabled());
    EXPECT_FALSE(w->cb_3->isEnabled());
    generate(w);
    const QMap<QString, QString> expected{
        {room(1) + QStringLiteral("/Q01000001"), QStringLiteral("150 2024-01-31 ")},
        {room(2) + QStringLiteral("/F01000001"), QStringLiteral("25 2024-02-20 ")},
        {room(6) + QStringLiteral("/F01000001"), QStringLiteral("120 2024-02-20 L000000000000006")},
        {room(1) + QStringLiteral("/U01000001"), QStringLiteral("33 2024-01-15 L000000000000007")},
    };
    EXPECT_EQ(rows(w->dw_sk), expected);
    EXPECT_FALSE(shot(frame, QStringLiteral("w_cs_fylr_by_room.png")).isEmpty());
    // The other view shows the same rows, takes no typing, and switching changes no flag.
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("rb_6")));
    EXPECT_EQ(rows(w->dw_4), expected);
    EXPECT_TRUE(w->dw_4->readOnly());
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("rb_5")));
    EXPECT_EQ(w->dw_sk->dataStore()->modifiedCount(), 4);
    EXPECT_TRUE(w->cb_3->isEnabled());
    EXPECT_EQ(responder.pending(), 0);

    // Codes continue the day's.
    const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    ASSERT_EQ(test::seedAsStored(db(), QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values "
                                                      "(?, 'X', '202312', 'X', 1)"),
                           {prefix + QStringLiteral("00041")}),
              0);
    db().commit();
    save(w);
    EXPECT_EQ(responder.beeps(), 1);
    auto other = secondConnection();
    std::unique_ptr<Cursor> c = other->open(
        QStringLiteral("select fds_ysbm, fds_fcbm, fds_ejfybm, fdn_ysje, fds_mxbm, fds_czybm from tb_cw_ysmxb where fds_yf = '202401' "
                       "and fds_ysbm like ? order by fds_ysbm"),
        {prefix + QLatin1Char('%')});
    QStringList codes;
    while (c->fetch() == 0) {
        codes << c->value(0).toString().right(5);
        const QString key = c->value(1).toString().trimmed() + QLatin1Char('/') + c->value(2).toString().trimmed();
        ASSERT_TRUE(expected.contains(key)) << key.toStdString();
        EXPECT_EQ(Decimal::fromVariant(c->value(3)).value(), Decimal::fromString(expected[key].section(QLatin1Char(' '), 0, 0)))
            << key.toStdString();
        EXPECT_EQ(c->value(4).toString().trimmed(), expected[key].section(QLatin1Char(' '), 2, 2));
        EXPECT_EQ(c->value(5).toString().trimmed(), QStringLiteral("00000009"));
    }
    EXPECT_EQ(codes, (QStringList{QStringLiteral("00042"), QStringLiteral("00043"), QStringLiteral("00044"), QStringLiteral("00045")}));

    // A second run finds nothing.
    responder.answer(1, QStringLiteral("本月没有应收款生成"));
    generate(w);
    EXPECT_EQ(w->dw_sk->rowCount(), 0);
    EXPECT_FALSE(w->cb_3->isEnabled());
    EXPECT_EQ(responder.pending(), 0);

    // The query shows the month's periodic receivables of the rooms, read-only; by fee item too. A
    // metered one of the same room and month is not among them.
    ASSERT_EQ(giveFeeCategories(db(), {QStringLiteral("M01000")}), 0);
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdn_qz, fdb_scbs) "
                                          "values ('M01000001', 'M01000', '水费', '走表类', 2, 0)")),
              0);
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values "
                                          "('0002024010100009', 'A0000001', ?, '202401', 'M01000001', 8)"),
                           {room(1)}),
              0);
    db().commit();
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_22")));
    processEvents();
    EXPECT_EQ(w->dw_sk->rowCount(), 5);   // the one billed beforehand as well
    EXPECT_EQ(rowOf(w->dw_sk, QStringLiteral("fds_ejfybm"), QStringLiteral("M01000001")), 0);
    EXPECT_TRUE(w->dw_sk->readOnly());
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("rb_6")));
    EXPECT_TRUE(w->dw_4->isVisible());
    EXPECT_FALSE(w->dw_sk->isVisible());
    EXPECT_EQ(w->dw_4->rowCount(), 5);
    EXPECT_FALSE(shot(frame, QStringLiteral("w_cs_fylr_by_fee.png")).isEmpty());
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("rb_5")));
    EXPECT_TRUE(w->dw_sk->isVisible());
}

// A database made by an earlier build holds a room's fee row naming its standard with a trailing
// blank, as 收费设置 stored it typed so: the generation bills the room by that standard.
TEST_F(PeriodicReceivablesDb, AFeeRowNamingItsStandardWithATrailingBlankIsBilled)
{
    ASSERT_EQ(db().execute(QStringLiteral("update tb_zl_fcfyb set fds_fybzbm = fds_fybzbm || ' ' where fds_fcbm = ?"), {room(1)}), 0);
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    generate(w);
    EXPECT_EQ(rows(w->dw_sk).value(room(1) + QStringLiteral("/Q01000001")), QStringLiteral("150 2024-01-31 "));
    EXPECT_EQ(rows(w->dw_sk).size(), 4);
    EXPECT_EQ(responder.pending(), 0);
}

// Over a year, for rooms 1, 7 and 8 picked from the range picker: the quarterly item in its months
// only (its prepaid quarter summed, unrounded), an item priced by the room's area and rounded by its
// rule (whole yuan here) but a prepaid month taken as prepaid, a prepayment of 0 priced with its
// link, the rent from the lease, and the
// offset of an item no room carries in its month alone.
// What the month already holds blocks its own room and item only: a receivable of the month
// without an item or a room blocks nothing (nor every other row), one of another month nothing. The
// prepayment carried is the room's first live record of the month by link code, a deleted one never.
TEST_F(PeriodicReceivablesDb, OnlyTheMonthsOwnRoomAndItemAreBilledAlready)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    const QString f2 = room(2) + QStringLiteral("/F01000001"), f6 = room(6) + QStringLiteral("/F01000001");
    const QMap<QString, QString> all{
        {room(1) + QStringLiteral("/Q01000001"), QStringLiteral("150 2024-01-31 ")},
        {f2, QStringLiteral("25 2024-02-20 ")},
        {f6, QStringLiteral("120 2024-02-20 L000000000000006")},
        {room(1) + QStringLiteral("/U01000001"), QStringLiteral("33 2024-01-15 L000000000000007")},
    };
    const char *const billed = "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values ";
    const char *const prepaid = "insert into tb_cw_ysjlb (fds_mxbm, fds_fcbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fdb_scbs) values ";
    const struct {
        const char *what, *insert, *values, *undo;
        QString row, shows;   // the row that changes ("" none) and what it shows then ("" gone)
    } cases[] = {
        {"a receivable of the month without an item", billed, "('0002023123100002', 'A0000002', 'P00001000002', '202401', null, 10)",
         "delete from tb_cw_ysmxb where fds_ysbm = '0002023123100002'", {}, {}},
        {"one without a room", billed, "('0002023123100003', 'A0000002', null, '202401', 'F01000001', 10)",
         "delete from tb_cw_ysmxb where fds_ysbm = '0002023123100003'", {}, {}},
        {"the room's own of another month", billed, "('0002023123100004', 'A0000002', 'P00001000002', '202312', 'F01000001', 10)",
         "delete from tb_cw_ysmxb where fds_ysbm = '0002023123100004'", {}, {}},
        {"the room's own of the month", billed, "('0002023123100005', 'A0000002', 'P00001000002', '202401', 'F01000001', 10)",
         "delete from tb_cw_ysmxb where fds_ysbm = '0002023123100005'", f2, {}},
        {"a deleted prepayment of a lower code", prepaid, "('L000000000000005', 'P00001000006', 'A0000006', 'F01000001', '202401', 99, 1)",
         "delete from tb_cw_ysjlb where fds_mxbm = 'L000000000000005'", {}, {}},
        {"a live one of a higher code", prepaid, "('L000000000000009', 'P00001000006', 'A0000006', 'F01000001', '202401', 7, 0)",
         "delete from tb_cw_ysjlb where fds_mxbm = 'L000000000000009'", {}, {}},
        {"a live one of another account", prepaid, "('L000000000000003', 'P00001000006', 'A0000099', 'F01000001', '202401', 7, 0)",
         "delete from tb_cw_ysjlb where fds_mxbm = 'L000000000000003'", {}, {}},
        {"a live one of a lower code", prepaid, "('L000000000000004', 'P00001000006', 'A0000006', 'F01000001', '202401', 7, 0)",
         "delete from tb_cw_ysjlb where fds_mxbm = 'L000000000000004'", f6, QStringLiteral("7 2024-02-20 L000000000000004")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        exec((QByteArray(c.insert) + c.values).constData());
        db().commit();
        generate(w);
        QMap<QString, QString> expected = all;
        if (!c.row.isEmpty()) {
            if (c.shows.isEmpty())
                expected.remove(c.row);
            else
                expected.insert(c.row, c.shows);
        }
        EXPECT_EQ(rows(w->dw_sk), expected);
        EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        exec(c.undo);
        db().commit();
    }
    EXPECT_EQ(responder.pending(), 0);
}

// A quarter (50.00 a month, due in July) prepaid in only some of its months is billed whole: the
// prepaid months as prepaid, the others at the rate, linked to the latest prepaid month; what the
// receivable then owes is what the prepaid months leave.
TEST_F(PeriodicReceivablesDb, APartlyPrepaidQuarterBillsWhatItsPrepaidMonthsLeave)
{
    exec("update tb_cw_yjb set fds_yf = '202607'");
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    const QString q = room(1) + QStringLiteral("/Q01000001");
    const struct {
        const char *what, *first;
        int months;
        const char *each, *billed, *linked, *owed;
    } cases[] = {
        {"July and August", "202607", 2, "50", "150 2026-07-31 LP00000000202608", "LP00000000202608", "50.00"},
        {"August and September", "202608", 2, "50", "150 2026-07-31 LP00000000202609", "LP00000000202609", "50.00"},
        {"September alone", "202609", 1, "50", "150 2026-07-31 LP00000000202609", "LP00000000202609", "100.00"},
        {"the whole quarter at 40", "202607", 3, "40", "120 2026-07-31 LP00000000202609", "LP00000000202609", "0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prepaidMonths(room(1), QStringLiteral("A0000001"), QStringLiteral("Q01000001"), QString::fromLatin1(c.first), c.months,
                      QString::fromLatin1(c.each));
        db().commit();
        generate(w);
        EXPECT_EQ(rows(w->dw_sk).value(q), QString::fromLatin1(c.billed));
        save(w);
        QVariantList v;
        ASSERT_EQ(reader().selectInto(QStringLiteral("select q.fdn_sqje, y.fds_mxbm from v_cw_qkmxb q join tb_cw_ysmxb y "
                                                     "on y.fds_ysbm = q.fds_ysbm where q.fds_fcbm = ? and q.fds_ejfybm = 'Q01000001' "
                                                     "and q.fds_yf = '202607'"),
                                      {room(1)}, v),
                  0);
        EXPECT_EQ(Decimal::fromVariant(v.value(0))->toString(2), QString::fromLatin1(c.owed));
        EXPECT_EQ(v.value(1).toString().trimmed(), QString::fromLatin1(c.linked));
        exec("delete from tb_cw_ysmxb where fds_yf = '202607'");
        exec("delete from tb_cw_ysjlb where fds_mxbm like 'LP%'");
        db().commit();
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PeriodicReceivablesDb, TheCasesOverAYearForAPickedRange)
{
    for (const char *sql : {
             "update tb_zl_ejfyb set fdn_qz = 0 where fds_ejfybm in ('F01000001', 'Q01000001')",
             "insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fdb_sffs, fdn_qfje, fds_qfgs, fdn_ysyf, fdn_ysrq, fdn_sfzq, fdn_sfkqy) values "
             "('F0100000102', 'F01000001', 1, 0, '金额 = 建筑面积 * 1.5', 0, 0, 1, 0)",
             "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs, fdn_jzmj) values "
             "('P00001000007', '107', 'P00001', 'B00000001', '1', '1', '07', '000001', 0, 85.5), "
             "('P00001000008', '108', 'P00001', 'B00000001', '1', '1', '08', '000001', 0, 60)",
             "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('A0000008', 'K8', 0)",
             "insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fdn_fzje, fdb_scbs) values ('ZL8', 'P00001000008', 'K8', 3184.68, 0)",
             "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_zlbm, fdb_scbs) values ('DJ8', 'K8', 'P00001000008', 'ZL8', 0)",
             "insert into tb_cw_ysjlb (fds_mxbm, fds_fcbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fdb_scbs) values "
             "('LQ00000000000004', 'P00001000001', 'A0000001', 'Q01000001', '202404', 50, 0), "
             "('LQ00000000000006', 'P00001000001', 'A0000001', 'Q01000001', '202405', 50, 0), "
             "('LQ00000000000005', 'P00001000001', 'A0000001', 'Q01000001', '202406', 50.5, 0), "
             "('L700000000000002', 'P00001000007', 'A0000007', 'F01000001', '202402', 85.55, 0), "
             "('L700000000000003', 'P00001000007', 'A0000007', 'F01000001', '202403', 0, 0)",
         })
        exec(sql);
    assign(7, "F01000001", "F0100000102", "A0000007", "0");
    assign(8, "001001005", "00100100501", "A0000008", "0");
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    const QString q = room(1) + QStringLiteral("/Q01000001"), area = QStringLiteral("P00001000007/F01000001"),
                  rent = QStringLiteral("P00001000008/001001005"), offset = room(1) + QStringLiteral("/U01000001");
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        exec(QStringLiteral("update tb_cw_yjb set fds_yf = '2024%1'").arg(m, 2, 10, QLatin1Char('0')).toUtf8().constData());
        db().commit();
        const QString last = QDate(2024, m, 1).addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        QMap<QString, QString> expected{{area, QStringLiteral("128 ") + last + QLatin1Char(' ')},
                                        {rent, QStringLiteral("3184.68 ") + last + QLatin1Char(' ')}};
        if (m == 1 || m == 7 || m == 10)
            expected.insert(q, QStringLiteral("150 ") + last + QLatin1Char(' '));
        if (m == 4)
            expected.insert(q, QStringLiteral("150.5 2024-04-30 LQ00000000000006"));
        if (m == 2)
            expected.insert(area, QStringLiteral("85.55 2024-02-29 L700000000000002"));
        if (m == 3)   // a prepayment of 0: priced as usual, carrying its link
            expected.insert(area, QStringLiteral("128 2024-03-31 L700000000000003"));
        if (m == 1)
            expected.insert(offset, QStringLiteral("33 2024-01-15 L000000000000007"));
        responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) {
            ASSERT_TRUE(focusCell(p, QStringLiteral("dw_1"), 1, QStringLiteral("fds_dl")));
            for (int i = 0; i < 5 && cellText(p, QStringLiteral("dw_1"), 1, QStringLiteral("fds_dl")) != QStringLiteral("一号楼"); ++i) {
                key(p, QString(), Qt::Key_Down);
                processEvents();
            }
            for (const auto &[column, range] : {std::pair{"fds_dy", "1"}, std::pair{"fds_lc", "1"}, std::pair{"fds_fh", "01,07-08"}}) {
                ASSERT_TRUE(typeInCell(p, QStringLiteral("dw_1"), 1, QString::fromLatin1(column), QString::fromLatin1(range)));
                key(p, QString(), Qt::Key_Tab);
                processEvents();
            }
            ASSERT_TRUE(click(p, QStringLiteral("cb_1")));
        });
        ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_11")));
        processEvents();
        EXPECT_EQ(w->uo_yf->is_rq, QStringLiteral("2024-%1").arg(m, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(rows(w->dw_sk), expected);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    }
}

// A quarterly item prepaid January to June at 50 a month: each quarter is billed its own three
// prepaid months, January's 150 and April's 150, each with the link of its last month, and stored so.
TEST_F(PeriodicReceivablesDb, ConsecutivePrepaidQuartersAreEachBilledTheirOwnMonths)
{
    prepaidMonths(room(1), QStringLiteral("A0000001"), QStringLiteral("Q01000001"), QStringLiteral("202401"), 6, QStringLiteral("50"));
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    auto other = secondConnection();
    const QString q = room(1) + QStringLiteral("/Q01000001");
    for (const auto &[month, link] : {std::pair{"202401", "LP00000000202403"}, std::pair{"202404", "LP00000000202406"}}) {
        SCOPED_TRACE(month);
        execute(QStringLiteral("update tb_cw_yjb set fds_yf = ?"), {QString::fromLatin1(month)});
        generate(w);
        EXPECT_EQ(rows(w->dw_sk).value(q).section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + rows(w->dw_sk).value(q).section(QLatin1Char(' '), 2),
                  QStringLiteral("150 ") + QString::fromLatin1(link));
        save(w);
        EXPECT_EQ(responder.pending(), 0);
        const QVariant stored = other->selectValue(
            QStringLiteral("select fdn_ysje from tb_cw_ysmxb where fds_fcbm = ? and fds_ejfybm = 'Q01000001' and fds_yf = ?"),
            {room(1), QString::fromLatin1(month)});
        EXPECT_EQ(Decimal::fromVariant(stored).value_or(Decimal(-1)).toString(), QStringLiteral("150.00"));
    }
}

// Two rooms whose rule text cannot be computed: neither gets a row, and the operator is told once.
TEST_F(PeriodicReceivablesDb, UncomputableChargesGiveNoRowAndAreToldOncePerRun)
{
    exec("update tb_zl_fybzb set fds_qfgs = '金额 = 无此量 * 2' where fds_fybzbm = 'F0100000101'");
    exec("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) values "
         "('P00001000007', '107', 'P00001', 'B00000001', '1', '1', '07', '000001', 0)");
    assign(7, "F01000001", "F0100000101", "A0000007", "0");
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("计算费用失败!"));
    generate(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("计算费用失败!")});
    const QMap<QString, QString> expected{
        {room(1) + QStringLiteral("/Q01000001"), QStringLiteral("150 2024-01-31 ")},
        {room(6) + QStringLiteral("/F01000001"), QStringLiteral("120 2024-02-20 L000000000000006")},
        {room(1) + QStringLiteral("/U01000001"), QStringLiteral("33 2024-01-15 L000000000000007")},
    };
    EXPECT_EQ(rows(w->dw_sk), expected);
    EXPECT_TRUE(w->cb_3->isEnabled());
}

TEST_F(PeriodicReceivablesDb, TwoWorkstationsSavingOneMonthStoreItOnce)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    generate(w);
    ASSERT_EQ(w->dw_sk->rowCount(), 4);
    // Another workstation stores room 2's receivable meanwhile.
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values "
                                            "('9992024010100001', 'A0000002', ?, '202401', 'F01000001', 25)"),
                             {room(2)}),
              0);
    responder.answer(1, QStringLiteral("你确定要保存数据吗？"));
    responder.answer(1, QStringLiteral("房间‘102’的‘月费’本月应收款已经生成，请重新生成！"));
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_3")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_yf = '202401'")).toInt(), 2);
    EXPECT_EQ(w->dw_sk->rowCount(), 4);   // the grid kept
    EXPECT_EQ(w->dw_sk->dataStore()->modifiedCount(), 4);
}

TEST_F(PeriodicReceivablesDb, ASaveThatWouldPassTheDaysLastCodeIsRefusedWhole)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    generate(w);
    ASSERT_EQ(w->dw_sk->rowCount(), 4);
    // No to the question: nothing stored, the grid still editable.
    responder.answer(2, QStringLiteral("你确定要保存数据吗？"));
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_3")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb")).toInt(), 1);
    EXPECT_FALSE(w->dw_sk->readOnly());
    // Three codes are left today; the grid needs four.
    const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    ASSERT_EQ(test::seedAsStored(db(), QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values "
                                                      "(?, 'X', '202312', 'X', 1)"),
                                 {prefix + QStringLiteral("99996")}),
              0);
    db().commit();
    responder.answer(1, QStringLiteral("你确定要保存数据吗？"));
    responder.answer(1, QStringLiteral("当日应收编码已用完，不能再生成新的编码！"));
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_3")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    auto other = secondConnection();
    EXPECT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_yf = '202401'")).toInt(), 1);
    EXPECT_EQ(w->dw_sk->rowCount(), 4);
    EXPECT_EQ(w->dw_sk->dataStore()->modifiedCount(), 4);
    EXPECT_FALSE(w->dw_sk->readOnly());
    // Room made: the next attempt numbers the same rows afresh.
    ASSERT_EQ(other->execute(QStringLiteral("delete from tb_cw_ysmxb where fds_ysbm = ?"), {prefix + QStringLiteral("99996")}), 0);
    ASSERT_EQ(other->commit(), 0);
    save(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_ysbm like ?"), {prefix + QLatin1Char('%')}).toInt(), 4);
    EXPECT_EQ(other->selectValue(QStringLiteral("select max(fds_ysbm) from tb_cw_ysmxb where fds_ysbm like ?"), {prefix + QLatin1Char('%')})
                  .toString().right(5),
              QStringLiteral("00004"));
    EXPECT_TRUE(w->dw_sk->readOnly());
}

TEST_F(PeriodicReceivablesDb, AmountRulesAndTheCloseQuestion)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    generate(w);
    const int prepaid = rowOf(w->dw_sk, QStringLiteral("fds_mxbm"), QStringLiteral("L000000000000006"));
    const int plain = rowOf(w->dw_sk, QStringLiteral("fds_fcbm"), room(2));
    ASSERT_GT(prepaid, 0);
    ASSERT_GT(plain, 0);
    struct Case { int row; const char *typed; const char *told; const char *kept; };
    const Case cases[] = {
        {prepaid, "120.01", "金额不能大于预收金额120.00", "120"},
        {prepaid, "120", nullptr, "120"},
        {plain, "0", "金额必须大于零!", "25"},
        {plain, "-1", "金额必须大于零!", "25"},
        {plain, "99999.5", nullptr, "99999.5"},
    };
    for (const Case &c : cases) {
        responder.clear();
        if (c.told)
            responder.answer(1, QString::fromUtf8(c.told));
        enterInCell(w->tabpage_2, QStringLiteral("dw_sk"), c.row, QStringLiteral("fdn_ysje"), QString::fromUtf8(c.typed));
        EXPECT_EQ(responder.pending(), 0) << c.typed;
        EXPECT_EQ(responder.messageTexts(), c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList()) << c.typed;
        if (c.told)
            key(w, QString(), Qt::Key_Escape);
        EXPECT_EQ(w->dw_sk->dataStore()->getItemNumber(c.row, QStringLiteral("fdn_ysje")).normalized().toString(),
                  QString::fromUtf8(c.kept))
            << c.typed;
    }
    // Closing with the generated rows unsaved asks once; Cancel keeps the sheet, No drops them.
    responder.clear();
    responder.answer(3, QStringLiteral("数据已更改,是否存盘?"));
    w->close();
    processEvents();
    EXPECT_TRUE(w->isOpen());
    responder.answer(2, QStringLiteral("数据已更改,是否存盘?"));
    w->close();
    processEvents();
    EXPECT_EQ(responder.messageTexts().size(), 2);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb")).toInt(), 1);
}

TEST_F(PeriodicReceivablesDb, TheDueDateColumnNarrowsBeyondEighteenRows)
{
    for (int i = 2; i <= 19; ++i)   // 18 beside the one billed beforehand
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) "
                                              "values (?, 'A0000002', ?, '202401', 'F01000001', 1)"),
                               {QStringLiteral("00020231231%1").arg(i, 5, 10, QLatin1Char('0')), room(2)}),
                  0);
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    auto query = [&] {
        responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
        ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_22")));
        processEvents();
    };
    ASSERT_EQ(db().execute(QStringLiteral("delete from tb_cw_ysmxb where fds_ysbm = '0002023123100019'")), 0);
    db().commit();
    query();
    EXPECT_EQ(w->dw_sk->rowCount(), 18);
    EXPECT_EQ(w->dw_sk->describe(QStringLiteral("fdd_ysrq.width")), QStringLiteral("457"));
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) "
                                          "values ('0002023123100019', 'A0000002', ?, '202401', 'F01000001', 1)"),
                           {room(2)}),
              0);
    db().commit();
    query();
    EXPECT_EQ(w->dw_sk->rowCount(), 19);
    EXPECT_EQ(w->dw_sk->describe(QStringLiteral("fdd_ysrq.width")), QStringLiteral("377"));
}

// The query reads the room view's sort keys from the rooms themselves: a unit typed with a leading
// blank, a floor left empty, another building and a building gone read as the view reads them.
TEST_F(PeriodicReceivablesDb, TheQuerySortsByTheRoomViewsKeys)
{
    exec("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh) values ('B00000002', 'P00001', '02', '二号楼', '00')");
    exec("update tb_zl_fczlb set fds_dyhm = ' 2', fds_fclc = null where fds_fcbm = 'P00001000002'");
    exec("update tb_zl_fczlb set fds_dlbm = 'B00000002', fds_fchm = '7 ' where fds_fcbm = 'P00001000003'");
    exec("update tb_zl_fczlb set fds_dlbm = 'B00000009' where fds_fcbm = 'P00001000004'");
    for (int i : {1, 2, 3, 4, 6})
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) "
                                              "values (?, 'A0000002', ?, '202401', 'F01000001', 1)"),
                               {QStringLiteral("00020231231%1").arg(i + 20, 5, 10, QLatin1Char('0')), room(i)}),
                  0);
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_22")));
    processEvents();
    dw::DataStore *ds = w->dw_sk->dataStore();
    ASSERT_EQ(ds->rowCount(), 6);
    QStringList order;
    for (int r = 1; r <= ds->rowCount(); ++r) {
        const QString code = ds->getItemString(r, QStringLiteral("fds_fcbm")).trimmed();
        order << code.right(1);
        QVariantList view;
        ASSERT_EQ(db().selectInto(QStringLiteral("select fds_dldh, dy, lc, fh from v_tb_zl_fczlb where fds_fcbm = ?"), {code}, view), 0);
        ASSERT_EQ(view.size(), 4);
        int k = 0;
        for (const char *key : {"dldh", "dy", "lc", "fh"}) {
            EXPECT_EQ(ds->getItemString(r, QString::fromLatin1(key)), view[k].toString()) << code.toStdString() << " " << key;
            EXPECT_EQ(ds->getItem(r, QString::fromLatin1(key)).isNull(), view[k].isNull()) << code.toStdString() << " " << key;
            ++k;
        }
    }
    // The building gone first (no key), then building 00, then building 01 by unit: unit 2 last.
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("4,3,1,5,6,2"));
}

// "按费用汇总" counts each fee item's rows and all rows as they are generated, before the save
// gives them their codes.
TEST_F(PeriodicReceivablesDb, TheFeeViewCountsTheRowsBeforeTheSave)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    generate(w);
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("rb_6")));
    processEvents();
    const dw::DwLayout &layout = w->dw_4->dataStore()->layout();
    const dw::DwObject *subtotal = layout.findObject(QStringLiteral("c_xj"));
    const dw::DwObject *total = layout.findObject(QStringLiteral("c_hj"));
    ASSERT_TRUE(subtotal && total);
    QMap<QString, QString> counted;
    for (int r = 1; r <= w->dw_4->rowCount(); ++r)
        counted.insert(w->dw_4->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed(), w->dw_4->painter().displayText(*subtotal, r));
    EXPECT_EQ(counted, (QMap<QString, QString>{{QStringLiteral("F01000001"), QStringLiteral("小计 2")},
                                               {QStringLiteral("Q01000001"), QStringLiteral("小计 1")},
                                               {QStringLiteral("U01000001"), QStringLiteral("小计 1")}}));
    EXPECT_EQ(w->dw_4->painter().displayText(*total, 1), QStringLiteral("合计  4"));
}

// A month-end closing at another workstation between the generation and the save: the rows of
// the month that closed are not stored, and the operator is told to generate again.
TEST_F(PeriodicReceivablesDb, ARowsMonthClosedMeanwhileRefusesTheSave)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    generate(w);
    ASSERT_EQ(w->dw_sk->rowCount(), 4);
    const int before = reader().selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb")).toInt();
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("update tb_cw_yjb set fds_yf = '202402' where fds_xmbm = 'P00001'")), 0);
    responder.answer(1, QStringLiteral("你确定要保存数据吗？")).answer(1, QStringLiteral("该管理区域的月结月份已变为2024-02，请重新生成！"));
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_3")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb")).toInt(), before);
    EXPECT_EQ(w->dw_sk->dataStore()->modifiedCount(), 4) << "the rows stay to be generated again";
}

TEST_F(PeriodicReceivablesDb, TheCheckTellsEachPrepaymentWithoutItsRow)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    generate(w);
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_13")));   // every prepayment has its row: silent
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    w->dw_sk->deleteRow(rowOf(w->dw_sk, QStringLiteral("fds_mxbm"), QStringLiteral("L000000000000007")));
    responder.answer(1, QStringLiteral("33.00"));
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_13")));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("101    33.00")});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PeriodicReceivablesDb, AFailingReadLeavesTheGridEmpty)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    generate(w);
    ASSERT_EQ(w->dw_sk->rowCount(), 4);
    // The views that read the table keep it from being dropped: it is moved out of the way.
    ASSERT_EQ(db().execute(QStringLiteral("alter table tb_cw_ysjlb rename to tb_cw_ysjlb_gone")), 0) << db().SQLErrText.toStdString();
    db().commit();
    responder.answer(1, QStringLiteral("应收款生成失败，请重新生成！"));
    generate(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_sk->rowCount(), 0);
    EXPECT_FALSE(w->cb_3->isEnabled());
}

TEST_F(PeriodicReceivablesDb, AProjectWithoutItsFirstMonthEndIsRefused)
{
    ASSERT_EQ(db().execute(QStringLiteral("update tb_cw_yjb set fds_yf = '000000'")), 0);
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    // Chosen while the sheet was built: no box, but each greyed "生成" says why beneath it.
    EXPECT_FALSE(w->cb_11->isEnabled());
    EXPECT_FALSE(w->cb_3->isEnabled());
    EXPECT_FALSE(w->cb_1->isEnabled());
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    for (ui::UserObject *page : {w->tabpage_2, w->tabpage_1}) {
        w->tab_1->selectTab(page == w->tabpage_1 ? 1 : 2);
        processEvents();
        QWidget *note = control(page, page == w->tabpage_1 ? QStringLiteral("st_9") : QStringLiteral("st_10"));
        ASSERT_TRUE(note);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(text(page, note->objectName()), QStringLiteral("该项目尚未初始月结"));
    }
}

// A query for the rooms of another project moves the project picker there but runs no project choice:
// the month box and the buttons stay, and no month-end message comes.
TEST_F(PeriodicReceivablesDb, AQueryInAnotherProjectMovesThePickerAndKeepsMonthAndButtons)
{
    for (const char *sql : {
             "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('P00002', '02', '西区')",
             "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh) values ('B00000002', 'P00002', '01', '二号楼', '01')",
             "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) values "
             "('P00002000001', '201', 'P00002', 'B00000002', '1', '1', '01', '000001', 0)",
             "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000009', 'P00002')",
             "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('P00002', '000000')",
             "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values "
             "('0002023123100002', 'A0000201', 'P00002000001', '202401', 'F01000001', 12), "
             "('0002023123100003', 'A0000201', 'P00002000001', '202402', 'F01000001', 13)",
         })
        exec(sql);
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->uo_xm->ddlb_1->text(), QStringLiteral("东区"));
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) {
        ASSERT_TRUE(focusCell(p, QStringLiteral("dw_2"), 1, QStringLiteral("fds_xmbm")));
        for (int i = 0; i < 5 && cellText(p, QStringLiteral("dw_2"), 1, QStringLiteral("fds_xmbm")) != QStringLiteral("西区"); ++i) {
            key(p, QString(), Qt::Key_Down);
            processEvents();
        }
        ASSERT_EQ(cellText(p, QStringLiteral("dw_2"), 1, QStringLiteral("fds_xmbm")), QStringLiteral("西区"));
        ASSERT_TRUE(click(p, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_22")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    ASSERT_EQ(w->dw_sk->rowCount(), 1);   // the month the box showed
    EXPECT_EQ(w->dw_sk->dataStore()->getItemString(1, QStringLiteral("fds_ysbm")), QStringLiteral("0002023123100002"));
    EXPECT_EQ(w->uo_xm->ddlb_1->text(), QStringLiteral("西区"));
    EXPECT_EQ(w->uo_xm->is_fds_xmbm.trimmed(), QStringLiteral("P00002"));
    EXPECT_EQ(w->uo_yf->is_rq, QStringLiteral("2024-01"));
    EXPECT_TRUE(w->cb_11->isEnabled());
}

TEST_F(PeriodicReceivablesDb, ChoosingAProjectWithoutItsFirstMonthEndOnceOpenIsTold)
{
    for (const char *sql : {
             "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('P00002', '02', '西区')",
             "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh) values ('B00000002', 'P00002', '01', '二号楼', '01')",
             "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) values "
             "('P00002000001', '201', 'P00002', 'B00000002', '1', '1', '01', '000001', 0)",
             "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000009', 'P00002')",
             "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('P00002', '000000')",
         })
        exec(sql);
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->uo_xm->ddlb_1->text(), QStringLiteral("东区"));
    ASSERT_TRUE(w->cb_11->isEnabled());
    EXPECT_FALSE(w->st_10->isVisible());
    responder.answer(1, QStringLiteral("该管理区域尚未进行‘初始月结’"));
    key(w->tabpage_2, QStringLiteral("ddlb_1"), Qt::Key_Down);
    processEvents();
    EXPECT_EQ(w->uo_xm->ddlb_1->text(), QStringLiteral("西区"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(w->cb_11->isEnabled());
    EXPECT_FALSE(w->cb_3->isEnabled());
    EXPECT_TRUE(w->cb_22->isEnabled());
    EXPECT_EQ(w->uo_yf->is_rq, QStringLiteral("2024-01"));   // the month box keeps the month before
    EXPECT_TRUE(w->st_10->isVisible());
    responder.clear();
    key(w->tabpage_2, QStringLiteral("ddlb_1"), Qt::Key_Up);
    processEvents();
    EXPECT_TRUE(w->cb_11->isEnabled());
    EXPECT_FALSE(w->st_10->isVisible());
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

TEST_F(PeriodicReceivablesDb, APrepaymentTakenUpMeanwhileRefusesTheSave)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    generate(w);
    ASSERT_EQ(w->dw_sk->rowCount(), 4);
    // Another workstation has raised a receivable from room 1's prepayment of U01000001 meanwhile.
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_mxbm) "
                                            "values ('9992024010100001', 'A0000001', ?, '202402', 'U01000001', 33, 'L000000000000007')"),
                             {room(1)}),
              0);
    responder.answer(1, QStringLiteral("你确定要保存数据吗？"));
    responder.answer(1, QStringLiteral("房间‘101’的‘预收费’本月应收款已经生成，请重新生成！"));
    ASSERT_TRUE(click(w->tabpage_2, QStringLiteral("cb_3")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb")).toInt(), 2);
    EXPECT_EQ(w->dw_sk->dataStore()->modifiedCount(), 4);
}

TEST_F(PeriodicReceivablesDb, EveryPageShowsTheSheetsOwnItemsAfterAnotherModuleWasOpened)
{
    // Adding, deleting and saving fee entries; changing only in the fee items module.
    ASSERT_TRUE(login({QStringLiteral("02_04_02"), QStringLiteral("02_04_03"), QStringLiteral("02_04_05"), QStringLiteral("02_01_01")}));
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
    processEvents();
    auto *w = dynamic_cast<w_cs_fylr *>(frame->activeSheet());
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_收费项目设置")));
    processEvents();
    ASSERT_EQ(gs_mk_id, QStringLiteral("02_01"));
    ASSERT_NE(frame->activeSheet(), w);
    frame->activateSheet(w);
    processEvents();
    for (int page : {2, 1, 2}) {
        SCOPED_TRACE(page);
        w->tab_1->selectTab(page);
        processEvents();
        for (const char *n : {"m_operation_add", "m_operation_del", "m_operation_save"})
            EXPECT_TRUE(w->im_work->find(QString::fromLatin1(n))->visible()) << n;
        EXPECT_FALSE(w->im_work->find(QStringLiteral("m_operation_modify"))->visible());
    }
    EXPECT_EQ(responder.pending(), 0);
}

// Opened in the frame's own size, smaller than the sheet was laid out for, every page shows its foot
// whole: the buttons and the note under the greyed "生成". Maximized in a larger frame, the grids take
// what the sheet gains and the foot keeps its distance from the bottom edge, still in view.
TEST_F(PeriodicReceivablesDb, EveryPageKeepsItsFootInViewAndItsGridsGrowWithTheSheet)
{
    exec("update tb_cw_yjb set fds_yf = '000000'");
    db().commit();
    ASSERT_TRUE(login({QStringLiteral("02_04_08"), QStringLiteral("02_04_09"), QStringLiteral("02_04_10"), QStringLiteral("02_04_11"),
                       QStringLiteral("02_04_12"), QStringLiteral("02_04_13"), QStringLiteral("02_04_14"), QStringLiteral("02_04_18"),
                       QStringLiteral("02_04_19"), QStringLiteral("02_04_20"), QStringLiteral("02_04_21")}));
    // The frame at its own size, as it opens where the window system does not maximize it.
    frame->setWindowState(Qt::WindowNoState);
    frame->resize(ui::units::toPixels(QSize(4400, 2800)));
    processEvents();
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
    processEvents();
    auto *w = dynamic_cast<w_cs_fylr *>(frame->activeSheet());
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->subWindow());
    QWidget *view = frame->mdiArea()->viewport();
    struct Grid { QWidget *grid; int widthShare, heightShare; };
    struct Page { int index; QWidget *page; QList<Grid> grids; QList<QWidget *> foot; };
    const Page pages[] = {
        {1, w->tabpage_1, {{w->dw_1, 100, 100}},
         {w->cb_7, w->cbx_1, w->cb_8, w->cb_9, w->cb_6, w->cb_1, w->st_9, w->cb_2, w->cb_5, w->cb_4}},
        {2, w->tabpage_2, {{w->dw_sk, 100, 100}, {w->dw_4, 100, 100}},
         {w->gb_3, w->st_2, w->st_3, w->st_4, w->cb_11, w->cb_3, w->cb_22, w->cb_13, w->cb_10, w->st_10}},
        {3, w->tabpage_3, {{w->dw_fw, 100, 50}, {w->dw_3, 100, 50}, {w->tv_1, 0, 100}}, {w->cb_12}},
    };
    auto inView = [&](const Page &p, QWidget *c) {
        const QRect page(p.page->mapTo(view, QPoint(0, 0)), p.page->size());
        return (page & view->rect()).contains(QRect(c->mapTo(view, QPoint(0, 0)), c->size()));
    };
    auto checkFoot = [&](const Page &p) {
        w->tab_1->selectTab(p.index);
        processEvents();
        for (QWidget *c : p.foot) {
            EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
            EXPECT_TRUE(inView(p, c)) << c->objectName().toStdString();
        }
    };
    QHash<QWidget *, QSize> sizes;
    QHash<QWidget *, int> belowTop;   // from each foot control's top to the sheet's bottom edge
    for (const Page &p : pages) {
        SCOPED_TRACE(p.index);
        checkFoot(p);
        for (const Grid &g : p.grids)
            sizes[g.grid] = g.grid->size();
        for (QWidget *c : p.foot)
            belowTop[c] = w->height() - c->mapTo(w, QPoint(0, 0)).y();
    }

    const QSize opened = w->size();
    frame->resize(1500, 1100);
    w->subWindow()->showMaximized();
    ASSERT_TRUE(waitFor([&] { return w->width() > opened.width() + 300 && w->height() > opened.height() + 300; }));
    const QSize gained = w->size() - opened;
    for (const Page &p : pages) {
        SCOPED_TRACE(p.index);
        checkFoot(p);
        for (const Grid &g : p.grids) {
            EXPECT_NEAR(g.grid->width() - sizes[g.grid].width(), gained.width() * g.widthShare / 100, 1) << g.grid->objectName().toStdString();
            EXPECT_NEAR(g.grid->height() - sizes[g.grid].height(), gained.height() * g.heightShare / 100, 1)
                << g.grid->objectName().toStdString();
        }
        for (QWidget *c : p.foot)
            EXPECT_EQ(w->height() - c->mapTo(w, QPoint(0, 0)).y(), belowTop[c]) << c->objectName().toStdString();
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace

// The operator holding every right of the sheet but the save's: after 生成, the close's Yes is
// refused where the save writes, the rows kept; the right granted meanwhile at another workstation,
// the same Yes stores them once.
TEST_F(PeriodicReceivablesDb, TheClosesYesWithoutTheSaveRightStoresNothing)
{
    QStringList rights;
    for (const char *r : {"08", "09", "10", "11", "12", "14", "18", "19", "20", "21"})
        rights << QStringLiteral("02_04_") + QString::fromLatin1(r);
    w_cs_fylr *w = openSheet(rights);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->cb_3->isHidden());
    generate(w);
    ASSERT_EQ(w->dw_sk->dataStore()->modifiedCount(), 4);
    auto stored = [this] {
        QVariantList row;
        EXPECT_EQ(secondConnection()->selectInto(QStringLiteral("select count(*), sum(fdn_ysje) from tb_cw_ysmxb where fds_yf = '202401'"), {}, row), 0);
        return row.value(0).toString() + QLatin1Char('/') + Decimal::fromVariant(row.value(1)).value_or(Decimal(-1)).toString(2);
    };
    EXPECT_EQ(stored(), QStringLiteral("1/10.00"));
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    responder.clear();
    responder.answer(1, QStringLiteral("数据已更改,是否存盘?"));
    responder.answer(1, noRight);
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(stored(), QStringLiteral("1/10.00"));
    EXPECT_EQ(w->dw_sk->dataStore()->modifiedCount(), 4);

    grantMeanwhile(QStringLiteral("02_04_13"));
    responder.clear();
    responder.answer(1, QStringLiteral("数据已更改,是否存盘?"));
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(responder.messageTexts().contains(noRight));
    EXPECT_FALSE(w->isOpen());
    // 150 + 25 + 120 + 33 generated over the 10 stored before.
    EXPECT_EQ(stored(), QStringLiteral("5/338.00"));
}
