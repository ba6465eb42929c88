// The meter-reading page of the fee-entry sheet as the operator reaches it from "费用录入": the
// month from the project, the generation in its three forms with the previous-reading rules, the
// question before unsaved rows go, a failing read, the numbered save and two workstations saving
// one month, the query, the import of reading files, the recalculation, making effective with its
// receivables seen at the desk, a refused entry leaving its row alone, the rights and the close;
// the grid's rules as typed, its clicks, Enter and widths, the paid lock, the reading-date dialog,
// the save's numbering and an effective reading's amount carried into its receivable.
#include "finlib/FeeFixture.h"

#include "finlib/charges/w_cs_fylr.h"
#include "finlib/charges/uo_fsyf.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/core/Text.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "finlib/desk/w_cw_skgl.h"
#include "reclib/TreeItems.h"
#include "syslib/operators/uo_xmxz.h"

#include <QFile>

#include <future>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

const QString kWater = QStringLiteral("001002001");
const QString kPower = QStringLiteral("001002002");
const QStringList kAllRights = {QStringLiteral("02_04_08"), QStringLiteral("02_04_09"), QStringLiteral("02_04_10"),
                                QStringLiteral("02_04_11"), QStringLiteral("02_04_12"), QStringLiteral("02_04_13"),
                                QStringLiteral("02_04_14"), QStringLiteral("02_04_18"), QStringLiteral("02_04_19"),
                                QStringLiteral("02_04_20"), QStringLiteral("02_04_21")};

class MeterReadingsDb : public FeeDb {
protected:
    void SetUp() override
    {
        FeeDb::SetUp();
        for (const char *sql : {
                 "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('P00001', '01', '东区')",
                 "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh) values "
                 "('B00000001', 'P00001', '01', '十号楼', '10'), ('B00000002', 'P00001', '02', '二号楼', '2')",
                 "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('000001', '住宅', 0)",
                 "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000009', 'P00001')",
                 "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('P00001', '202401')",
                 // Ratios: null, 0, -1 and 0.5; water 2.5 a unit, power 1.
                 "insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdn_shl, fdb_sffs, fdn_qfje, fdn_ysyf, fdn_ysrq, "
                 "fdn_sfzq, fdn_sfkqy, fdn_dbbl, fdb_scbs) values "
                 "('W0000000001', '001002001', '水A', 0, 0, 2.5, 1, 10, 1, 0, null, 0), "
                 "('W0000000002', '001002001', '水B', 0, 0, 2.5, 1, 10, 1, 0, 0, 0), "
                 "('W0000000003', '001002001', '水C', 0, 0, 2.5, 1, 10, 1, 0, -1, 0), "
                 "('E0000000001', '001002002', '电A', 0, 0, 1, 1, 10, 1, 0, 0.5, 0)",
                 "insert into tb_zl_khdab (fds_khbm, fds_khmc) values ('KH00100001', '张一'), ('KH00100002', '王二'), "
                 "('KH00100003', '李三'), ('KH00100004', '赵四')",
                 "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('A0000001', 'KH00100001', 0), "
                 "('A0000002', 'KH00100002', 0), ('A0000003', 'KH00100003', 0), ('A0000004', 'KH00100004', 0)",
             })
            exec(sql);
        // Room 1 in building 10, rooms 2 to 6 in building 2; room 6 deleted.
        for (int i = 1; i <= 6; ++i)
            ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, "
                                                  "fds_fchm, fds_wylx, fdb_scbs) values (?, ?, 'P00001', ?, '1', '1', ?, '000001', ?)"),
                                   {room(i), fjh(i), i == 1 ? QStringLiteral("B00000001") : QStringLiteral("B00000002"),
                                    QStringLiteral("0%1").arg(i), i == 6 ? 1 : 0}),
                      0)
                << db().SQLErrText.toStdString();
        assign(1, kWater, "W0000000001", "A0000001");
        assign(2, kWater, "W0000000002", "A0000002");
        assign(3, kWater, "W0000000003", "A0000003");
        assign(3, kPower, "E0000000001", "A0000003");
        assign(4, kWater, "W0000000001", "A0000004");
        assign(4, kPower, "E0000000001", "A0000004");
        assign(5, kWater, "W0000000001", "");
        assign(6, kWater, "W0000000001", "A0000001");
        // Room 1: two unused initial readings (the newer counts) and an effective month with 300.
        initial(1, kWater, "I00000000000001", "110", 0, "2023-01-01 08:00:00");
        initial(1, kWater, "I00000000000002", "120", 0, "2023-06-01 08:00:00");
        reading(1, kWater, "A0000001", "202312", "300", 1, "R000000000000001");
        // Room 2: the latest effective month of all, after the month generated and another account's;
        // a saved row not yet effective does not count.
        reading(2, kWater, "A0000002", "202311", "50", 1, "R000000000000002");
        reading(2, kWater, "A0000009", "202403", "80", 1, "R000000000000003");
        reading(2, kWater, "A0000002", "202405", "999", 0, "R000000000000004");
        // Room 3: water has nothing (0); power's initial reading is used, its effective month 40.
        initial(3, kPower, "I00000000000003", "77", 1, "2023-06-01 08:00:00");
        reading(3, kPower, "A0000003", "202311", "40", 1, "R000000000000005");
        // Room 4: water saved for the month already; power saved under another account only.
        reading(4, kWater, "A0000004", "202401", "10", 0, "R000000000000006");
        reading(4, kPower, "A0000009", "202401", "10", 0, "R000000000000007");
        db().commit();
    }
    static QString room(int i) { return QStringLiteral("P0000100000%1").arg(i); }
    static QString fjh(int i) { return QStringLiteral("%1%2").arg(i == 1 ? 10 : 2).arg(i, 2, 10, QLatin1Char('0')); }
    void exec(const char *sql) { ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << sql << " " << db().SQLErrText.toStdString(); }
    // A trigger refusing every insert or update ("insert", "update") of the table, and its removal.
    void refuse(const QString &event, const QString &table)
    {
        const QStringList sql =
            testDbms() == Dbms::PostgreSQL
                ? QStringList{QStringLiteral("create or replace function refuse_row() returns trigger as $$ begin raise exception 'refused'; "
                                             "end $$ language plpgsql"),
                              QStringLiteral("create trigger refuse before %1 on %2 for each row execute function refuse_row()").arg(event, table)}
                : QStringList{QStringLiteral("create trigger refuse before %1 on %2 begin select raise(abort, 'refused'); end").arg(event, table)};
        for (const QString &q : sql)
            ASSERT_EQ(db().execute(q), 0) << q.toStdString() << " " << db().SQLErrText.toStdString();
        db().commit();
    }
    void allow(const QString &table)
    {
        ASSERT_EQ(db().execute(QStringLiteral("drop trigger refuse") + (testDbms() == Dbms::PostgreSQL ? QStringLiteral(" on ") + table : QString())), 0);
        db().commit();
    }
    void assign(int i, const QString &item, const char *standard, const char *account)
    {
        // Room 6 is deleted with its fee row kept, as a stored database holds it.
        ASSERT_EQ(test::seedAsStored(db(), QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) "
                                              "values (?, ?, ?, ?, ?)"),
                               {room(i) + item, room(i), item, QString::fromLatin1(standard), QString::fromLatin1(account)}),
                  0)
            << db().SQLErrText.toStdString();
    }
    void initial(int i, const QString &item, const char *code, const char *value, int used, const char *when)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_cbdsb (fds_cbbm, fds_ejfybm, fds_fcbm, fdn_csds, fdb_scbs, fdb_cbbs, "
                                              "fdd_srsj) values (?, ?, ?, %1, 0, ?, ?)").arg(QString::fromLatin1(value)),
                               {QString::fromLatin1(code), item, room(i), used,
                                QDateTime::fromString(QString::fromLatin1(when), QStringLiteral("yyyy-MM-dd HH:mm:ss"))}),
                  0)
            << db().SQLErrText.toStdString();
    }
    void reading(int i, const QString &item, const char *account, const char *month, const char *byds, int effective,
                 const char *code)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, "
                                              "fdn_byds, fdb_sxbs) values (?, ?, ?, ?, ?, 0, %1, ?)").arg(QString::fromLatin1(byds)),
                               {QString::fromLatin1(code), QString::fromLatin1(account), room(i), item, QString::fromLatin1(month),
                                effective}),
                  0)
            << db().SQLErrText.toStdString();
    }
    w_cs_fylr *openSheet(const QStringList &rights = kAllRights)
    {
        if (!login(rights))
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
        processEvents();
        return dynamic_cast<w_cs_fylr *>(frame->activeSheet());
    }
    // cb_1 pressed; the range picker, when it comes, answered with OK (every room of the project).
    void generate(w_cs_fylr *w)
    {
        if (!w->rb_2->isChecked() && !w->rb_3->isChecked())
            responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
        ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_1")));
        processEvents();
    }
    // "room/item previous current ratio price name" for each row, in the grid's order.
    static QStringList rows(w_cs_fylr *w)
    {
        QStringList out;
        dw::DataStore *ds = w->dw_1->dataStore();
        for (int r = 1; r <= ds->rowCount(); ++r)
            out << ds->getItemString(r, QStringLiteral("fds_fcbm")).right(1) + QLatin1Char('/')
                       + ds->getItemString(r, QStringLiteral("fds_ejfybm")).right(1) + QLatin1Char(' ')
                       + ds->getItemNumber(r, QStringLiteral("fdn_syds")).normalized().toString() + QLatin1Char(' ')
                       + ds->getItemNumber(r, QStringLiteral("fdn_byds")).normalized().toString() + QLatin1Char(' ')
                       + ds->getItemNumber(r, QStringLiteral("fdn_bb")).normalized().toString() + QLatin1Char(' ')
                       + ds->getItemNumber(r, QStringLiteral("fdn_dj")).normalized().toString() + QLatin1Char(' ')
                       + ds->getItemString(r, QStringLiteral("fds_khmc")).trimmed();
        return out;
    }
    int rowOfRoom(w_cs_fylr *w, int i, const QString &item)
    {
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            if (w->dw_1->dataStore()->getItemString(r, QStringLiteral("fds_fcbm")) == room(i)
                && w->dw_1->dataStore()->getItemString(r, QStringLiteral("fds_ejfybm")) == item)
                return r;
        return 0;
    }
    void chooseMeter(w_cs_fylr *w, const QString &item)
    {
        ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_2")));
        for (int k = 1; k <= w->ddlb_2->count(); ++k)
            if (w->ddlb_2->text(k).endsWith(item)) {
                w->ddlb_2->selectItem(k);
                w->ddlb_2->trigger(QStringLiteral("selectionchanged"), {k});
            }
        processEvents();
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = workDir() + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    void save(w_cs_fylr *w)
    {
        ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_5")));
        processEvents();
    }
    int storedRows(const QString &month = QStringLiteral("202401"))
    {
        return secondConnection()->selectValue(QStringLiteral("select count(*) from tb_cw_cbjlb where fds_yf = ?"), {month}).toInt();
    }
};

const QStringList kAllRows = {
    QStringLiteral("2/1 80 80 1 2.5 王二"),   // the latest effective month of all, another account's
    QStringLiteral("3/1 0 0 1 2.5 李三"),     // nothing before: 0; ratio -1 reads 1
    QStringLiteral("3/2 40 40 0.5 1 李三"),   // the initial reading used: the effective month; ratio 0.5
    QStringLiteral("4/2 0 0 0.5 1 赵四"),     // another account's row of the month does not stop it
    QStringLiteral("1/1 120 120 1 2.5 张一"), // the newer unused initial reading; building 10 after 2
};

TEST_F(MeterReadingsDb, GeneratedInItsThreeForms)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tab_1->currentIndex(), 0);
    EXPECT_EQ(w->idw_tab, w->dw_1);
    EXPECT_EQ(w->uo_2->is_rq, QStringLiteral("2024-01"));
    EXPECT_EQ(vq::test::text(w->tabpage_1, QStringLiteral("em_1")), QStringLiteral("2024-01"));
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_TRUE(w->cb_2->isEnabled());
    for (ui::CommandButton *b : {w->cb_4, w->cb_5, w->cb_9})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(w->ddlb_2->count(), 3);
    EXPECT_EQ(w->ddlb_2->text(1), QStringLiteral("水") + QString(30, QLatin1Char(' ')) + kWater);
    EXPECT_EQ(w->ue_select(), QString());

    struct Form { const char *name; std::function<void()> choose; QStringList expected; };
    const Form forms[] = {
        {"chosen rooms", [] {}, kAllRows},
        {"all rooms", [&] { ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3"))); }, kAllRows},
        {"by meter", [&] { chooseMeter(w, kPower); }, {kAllRows[2], kAllRows[3]}},
    };
    for (const Form &f : forms) {
        responder.clear();
        // The rows of the form before are dropped after the question, by the choice or the run.
        if (w->dw_1->dataStore()->modifiedCount() > 0)
            responder.answer(2, QStringLiteral("有数据未保存,是否保存?"));
        f.choose();
        // A month typed is replaced by the project's.
        w->uo_2->setMonth(QStringLiteral("2030-05"));
        generate(w);
        EXPECT_EQ(responder.pending(), 0) << f.name;
        EXPECT_EQ(rows(w), f.expected) << f.name;
        EXPECT_EQ(w->uo_2->is_rq, QStringLiteral("2024-01")) << f.name;
    }
    dw::DataStore *ds = w->dw_1->dataStore();
    EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_yf")), QStringLiteral("202401"));
    EXPECT_EQ(ds->getItemDateTime(1, QStringLiteral("fdd_cbrq")), QDateTime(f_getsysdate().date(), QTime(0, 0)));
    EXPECT_EQ(ds->getItemDateTime(1, QStringLiteral("fdd_ysrq")).date(), QDate(2024, 2, 10));
    EXPECT_TRUE(w->cb_5->isEnabled());
    EXPECT_FALSE(w->cb_4->isEnabled());
    EXPECT_EQ(ds->getItemStatus(1, 0), dw::ItemStatus::NewModified);
}

TEST_F(MeterReadingsDb, UnsavedRowsAreAskedAboutAndAFailingReadEmptiesTheGrid)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    generate(w);
    ASSERT_EQ(w->dw_1->rowCount(), 5);
    // Cancel keeps the rows.
    responder.answer(3, QStringLiteral("有数据未保存,是否保存?"));
    generate(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_1->rowCount(), 5);
    EXPECT_EQ(storedRows(), 2);
    // Yes stores them first; a second run then finds nothing to generate.
    responder.answer(1, QStringLiteral("有数据未保存,是否保存?"));
    responder.answer(1, QStringLiteral("无抄表数据生成"));
    generate(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedRows(), 7);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_TRUE(w->cb_5->isEnabled());

    ASSERT_EQ(db().execute(QStringLiteral("drop table tb_zl_cbdsb")), 0);
    db().commit();
    ASSERT_EQ(db().execute(QStringLiteral("delete from tb_cw_cbjlb where fds_yf = '202401' and fds_cbbm not like 'R%'")), 0);
    db().commit();
    responder.answer(1, QStringLiteral("抄表数据生成失败！"));
    generate(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_FALSE(w->cb_5->isEnabled());
}

TEST_F(MeterReadingsDb, SavedNumberedAndRefusedWhenAnotherWorkstationStoredTheMonth)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    generate(w);
    const int water = rowOfRoom(w, 2, kWater);
    ASSERT_GT(water, 0);
    // Typed below the previous reading: refused in the cell.
    responder.answer(1, QStringLiteral("本月读数不能小于上月读数...!"));
    enterInCell(w->tabpage_1, QStringLiteral("dw_1"), water, QStringLiteral("fdn_byds"), QStringLiteral("79"));
    EXPECT_EQ(responder.pending(), 0);
    key(w, QString(), Qt::Key_Escape);
    enterInCell(w->tabpage_1, QStringLiteral("dw_1"), water, QStringLiteral("fdn_byds"), QStringLiteral("92.5"));
    dw::DataStore *ds = w->dw_1->dataStore();
    EXPECT_EQ(ds->getItemNumber(water, QStringLiteral("fdn_sjyl")), Decimal::fromString(QStringLiteral("12.5")));
    EXPECT_EQ(ds->getItemNumber(water, QStringLiteral("fdn_ysje")), Decimal::fromString(QStringLiteral("31.25")));

    // Another workstation stores room 2's water of the month meanwhile: nothing of this save is stored.
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_byds) "
                                            "values ('9992024010100001', 'A0000002', ?, ?, '202401', 1)"),
                             {room(2), kWater}),
              0);
    responder.answer(1, QStringLiteral("房间‘202’的‘水’本月抄表数据已存在，请重新查询！"));
    save(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedRows(), 3);
    EXPECT_EQ(ds->modifiedCount(), 5);
    ASSERT_EQ(other->execute(QStringLiteral("delete from tb_cw_cbjlb where fds_cbbm = '9992024010100001'")), 0);

    // Now it stores, numbered after the day's codes, with the operator and the business point.
    const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_cbjlb (fds_cbbm, fds_yf) values (?, '190001')"), {prefix + QStringLiteral("00041")}), 0);
    save(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.beeps(), 1);
    EXPECT_TRUE(w->cb_4->isEnabled());
    EXPECT_TRUE(w->cb_9->isEnabled());
    EXPECT_EQ(ds->modifiedCount(), 0);
    std::unique_ptr<Cursor> c = other->open(
        QStringLiteral("select fds_cbbm, fds_fcbm, fdn_syds, fdn_byds, fdn_sjyl, fdn_ysje, fdn_bb, fds_czybm, fds_ywdbm from tb_cw_cbjlb "
                       "where fds_yf = '202401' and fds_cbbm like ? order by fds_cbbm"),
        {prefix + QLatin1Char('%')});
    QStringList codes;
    while (c->fetch() == 0) {
        codes << c->value(0).toString().right(5);
        EXPECT_EQ(c->value(7).toString(), QStringLiteral("00000009"));
        EXPECT_EQ(c->value(8).toString(), gs_ywdbm);
        if (c->value(1).toString() == room(2)) {
            EXPECT_EQ(Decimal::fromVariant(c->value(2)).value(), Decimal::fromString(QStringLiteral("80.00")));
            EXPECT_EQ(Decimal::fromVariant(c->value(3)).value(), Decimal::fromString(QStringLiteral("92.50")));
            EXPECT_EQ(Decimal::fromVariant(c->value(4)).value(), Decimal::fromString(QStringLiteral("12.50")));
            EXPECT_EQ(Decimal::fromVariant(c->value(5)).value(), Decimal::fromString(QStringLiteral("31.25")));
        }
    }
    EXPECT_EQ(codes, (QStringList{QStringLiteral("00042"), QStringLiteral("00043"), QStringLiteral("00044"), QStringLiteral("00045"),
                                  QStringLiteral("00046")}));

    // The query brings the month back; by meter only that meter's rows.
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    EXPECT_EQ(w->dw_1->rowCount(), 7);   // with the two saved beforehand
    EXPECT_EQ(w->dw_1->dataStore()->modifiedCount(), 0);
    EXPECT_EQ(w->dw_1->dataStore()->getItemString(rowOfRoom(w, 2, kWater), QStringLiteral("fds_khmc")).trimmed(), QStringLiteral("王二"));
    chooseMeter(w, kPower);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(MeterReadingsDb, ReadingFilesInBothEncodings)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    generate(w);
    ASSERT_EQ(w->dw_1->rowCount(), 5);
    w->dw_1->dataStore()->resetUpdate();   // as if retrieved: the import's changes are its own
    w->cb_5->setEnabled(false);
    const QString water = QStringLiteral("水"), power = QStringLiteral("电");
    // Room 202 reads 95; 203's water is no number, its power lower than 40; 204's power is empty;
    // 1001 reads 130. The second line of 202 is not read.
    QStringList header{QStringLiteral("序号"), QStringLiteral(" 用户编号 "), QStringLiteral(" ") + water, power};
    QString body = header.join(QLatin1Char('\t')) + QStringLiteral("\r\n")
                   + QStringLiteral("1\t202\t95\t\r\n2\t203\tabc\t39\r\n3\t204\t\t\r\n4\t1001\t130\t\r\n5\t202\t1000\t\r\n");
    struct Case { const char *name; QByteArray bytes; };
    const Case cases[] = {{"utf-8", body.toUtf8()}, {"gbk", vq::text::toCp936(body)}};
    for (const Case &c : cases) {
        responder.clear();
        responder.answerFile(file(QStringLiteral("readings.txt"), c.bytes));
        responder.answer(1, QStringLiteral("203房间水读数不是数字！"));
        responder.answer(1, QStringLiteral("203房间电本月读数小于上月读数！"));
        ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_8")));
        EXPECT_EQ(responder.pending(), 0) << c.name;
        EXPECT_EQ(responder.messageTexts().size(), 2) << c.name;
        EXPECT_EQ(rows(w), (QStringList{QStringLiteral("2/1 80 95 1 2.5 王二"), kAllRows[1], kAllRows[2], kAllRows[3],
                                        QStringLiteral("1/1 120 130 1 2.5 张一")}))
            << c.name;
        EXPECT_EQ(w->dw_1->dataStore()->getItemNumber(1, QStringLiteral("fdn_ysje")), Decimal::fromString(QStringLiteral("37.5")));
        EXPECT_TRUE(w->cb_5->isEnabled());
    }
    EXPECT_EQ(w->dw_5->rowCount(), 6);

    // A file without "用户编号" changes nothing, the save button included.
    w->dw_1->dataStore()->resetUpdate();
    w->cb_5->setEnabled(false);
    responder.clear();
    responder.answerFile(file(QStringLiteral("no-user.txt"), QByteArray("房号\t水\n202\t99\n")));
    responder.answer(1, QStringLiteral("读数文件中没有‘用户编号’列，未导入读数！"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_8")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_1->dataStore()->modifiedCount(), 0);
    EXPECT_FALSE(w->cb_5->isEnabled());

    // Starting readings go into both readings, unchecked.
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cbx_1")));
    responder.answerFile(file(QStringLiteral("start.txt"), QStringLiteral("用户编号\t水\n202\t7\n").toUtf8()));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_8")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(rows(w).value(0), QStringLiteral("2/1 7 7 1 2.5 王二"));
    EXPECT_TRUE(w->cb_5->isEnabled());

    // Right after an import the recalculation asks to save first.
    responder.answer(1, QStringLiteral("重算之前先保存数据!"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_6")));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(MeterReadingsDb, RecalculationAndItsQuestions)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    generate(w);
    const int water = rowOfRoom(w, 2, kWater);
    enterInCell(w->tabpage_1, QStringLiteral("dw_1"), water, QStringLiteral("fdn_byds"), QStringLiteral("90"));
    save(w);
    ASSERT_EQ(w->dw_1->dataStore()->modifiedCount(), 0);
    // The standard's price changes; the recalculation takes it.
    ASSERT_EQ(db().execute(QStringLiteral("update tb_zl_fybzb set fdn_qfje = 3 where fds_fybzbm = 'W0000000002'")), 0);
    db().commit();
    const QString first = QStringLiteral("重算之前应进行一次分摊运算");
    const QString confirm = QStringLiteral("计算分摊之前应将该项目所有总、分表数据录入");
    struct Case { const char *name; QList<std::pair<int, QString>> answers; };
    const Case cases[] = {
        {"yes first, no to its own question", {{1, first}, {2, confirm}}},
        {"yes first, yes to its own question", {{1, first}, {1, confirm}, {1, QStringLiteral("请抄总表!")}}},
        {"no first, asked after", {{2, first}, {2, QStringLiteral("你现在要计算分摊吗?")}}},
    };
    for (const Case &c : cases) {
        responder.clear();
        w->dw_1->dataStore()->resetUpdate();
        w->dw_1->setItem(water, QStringLiteral("fdn_ysje"), QVariant());
        w->dw_1->dataStore()->resetUpdate();
        for (const auto &[button, text] : c.answers)
            responder.answer(button, text);
        ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_6")));
        EXPECT_EQ(responder.pending(), 0) << c.name;
        EXPECT_EQ(responder.messageTexts().size(), c.answers.size()) << c.name;
        EXPECT_EQ(w->dw_1->dataStore()->getItemNumber(water, QStringLiteral("fdn_ysje")), Decimal(30)) << c.name;
        EXPECT_TRUE(w->cb_5->isEnabled());
    }
}

TEST_F(MeterReadingsDb, WithoutTheApportionmentRightNothingIsAsked)
{
    w_cs_fylr *w = openSheet({QStringLiteral("02_04_09"), QStringLiteral("02_04_10"), QStringLiteral("02_04_18")});
    ASSERT_TRUE(w);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    generate(w);
    save(w);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_6")));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(w->dw_1->dataStore()->modifiedCount(), 5);
}

TEST_F(MeterReadingsDb, ButtonRights)
{
    const QStringList held = {QStringLiteral("02_04_18"), QStringLiteral("02_04_09"), QStringLiteral("02_04_11"),
                              QStringLiteral("02_04_21"), QStringLiteral("02_04_13"), QStringLiteral("02_04_19")};
    w_cs_fylr *w = openSheet(held);
    ASSERT_TRUE(w);
    struct Right { const char *code; QWidget *button; };
    const Right table[] = {
        {"02_04_08", w->cb_4}, {"02_04_09", w->cb_1}, {"02_04_10", w->cb_5}, {"02_04_11", w->cb_2},
        {"02_04_12", w->cb_11}, {"02_04_13", w->cb_3}, {"02_04_14", w->cb_22}, {"02_04_18", w->cb_6},
        {"02_04_19", w->cb_12}, {"02_04_20", w->cb_7}, {"02_04_21", w->cb_9},
    };
    for (const Right &r : table)
        EXPECT_EQ(!r.button->isHidden(), held.contains(QString::fromLatin1(r.code))) << r.code;
    for (QWidget *always : {static_cast<QWidget *>(w->cb_8), static_cast<QWidget *>(w->cb_13), static_cast<QWidget *>(w->cb_10)})
        EXPECT_FALSE(always->isHidden());
}

TEST_F(MeterReadingsDb, TheCloseQuestionCoversBothPages)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    generate(w);
    // On another page the readings are asked about all the same; Yes stores them and closes.
    w->tab_1->selectTab(2);
    processEvents();
    responder.answer(3, QStringLiteral("数据已更改,是否存盘?"));
    w->close();
    processEvents();
    EXPECT_TRUE(w->isOpen());
    responder.answer(1, QStringLiteral("数据已更改,是否存盘?"));
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts().size(), 2);
    EXPECT_EQ(storedRows(), 7);
}

TEST_F(MeterReadingsDb, TheMasterReadingsOpenFromTheirButton)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    if (ui::isWindowRegistered(QStringLiteral("w_cw_zbdy"))) {
        ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_7")));
        processEvents();
        ui::Window *meters = frame->activeSheet();
        ASSERT_TRUE(meters);
        EXPECT_EQ(meters->className(), QStringLiteral("w_cw_zbdy"));
        EXPECT_EQ(meters->title(), QStringLiteral("总表数据录入"));
    } else {
        responder.answer(1, QStringLiteral("该功能暂未提供！"));
        ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_7")));
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(MeterReadingsDb, APageShotAfterAGeneration)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    generate(w);
    EXPECT_FALSE(shot(frame, QStringLiteral("w_cs_fylr_readings.png")).isEmpty());
}

} // namespace

// "生效(&W)": one receivable per reading it makes effective, seen by the desk's arrears view; the
// initial readings of exactly those rooms and items superseded; nothing raised twice, whether the
// reading was made effective meanwhile elsewhere or the grid is stale; a failing insert keeps all.
TEST_F(MeterReadingsDb, MakingEffectiveRaisesOneReceivableEach)
{
    exec("update tb_cw_cbjlb set fdn_ysje = 25.55, fdd_ysrq = '2024-01-10 00:00:00' where fds_cbbm = 'R000000000000006'");
    exec("update tb_cw_cbjlb set fdn_ysje = 10.25, fdd_ysrq = '2024-01-10 00:00:00' where fds_cbbm = 'R000000000000007'");
    initial(4, kWater, "I00000000000004", "5", 0, "2023-06-01 08:00:00");
    initial(4, kPower, "I00000000000005", "5", 0, "2023-06-01 08:00:00");   // no power reading made effective
    initial(2, kWater, "I00000000000006", "5", 0, "2023-06-01 08:00:00");
    refuse(QStringLiteral("insert"), QStringLiteral("tb_cw_ysmxb"));
    // Room 4's payer lives there, so the desk lists him.
    exec("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
         "('001202401010001', 'KH00100004', 'P00001000004', '0', 1, 1, 0)");
    db().commit();
    w_cs_fylr *w = openSheet(kAllRights + QStringList{QStringLiteral("02_07_08")});
    ASSERT_TRUE(w);
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    dw::DataStore *ds = w->dw_1->dataStore();
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    auto other = secondConnection();
    auto state = [&] {
        QStringList out;
        auto c = other->open(QStringLiteral("select fds_cbbm, fdb_sxbs from tb_cw_cbjlb where fds_yf = '202401' order by fds_cbbm"));
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + QLatin1Char(' ') + c->value(1).toString();
        c = other->open(QStringLiteral("select fds_cbbm, fdb_cbbs from tb_zl_cbdsb order by fds_cbbm"));
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + QLatin1Char(' ') + c->value(1).toString();
        out << other->selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb")).toString();
        return out;
    };
    const QStringList before = state();

    // The insert refused: nothing stored, told, the grid as it was.
    responder.answer(1, QStringLiteral("生效之后将不能再修改数据,你确定吗?"));
    responder.answer(1, QStringLiteral("生效失败...!"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_4")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(state(), before);
    for (int r = 1; r <= 2; ++r)
        EXPECT_TRUE(ds->getItemNumber(r, QStringLiteral("fdb_sxbs")).isZero());
    EXPECT_EQ(ds->modifiedCount(), 0);
    EXPECT_TRUE(w->cb_4->isEnabled());
    EXPECT_TRUE(w->cb_9->isEnabled());
    allow(QStringLiteral("tb_cw_ysmxb"));

    // Power made effective by another workstation meanwhile, its reading changed there: only water
    // is raised, and every row is read again.
    ASSERT_EQ(other->execute(QStringLiteral("update tb_cw_cbjlb set fdb_sxbs = 1, fdn_byds = 12 where fds_cbbm = 'R000000000000007'")), 0);
    responder.answer(1, QStringLiteral("生效之后将不能再修改数据,你确定吗?"));
    responder.answer(1, QStringLiteral("生效成功...!"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_4")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(w->cb_4->isEnabled());
    EXPECT_FALSE(w->cb_9->isEnabled());
    EXPECT_EQ(ds->getItemNumber(rowOfRoom(w, 4, kPower), QStringLiteral("fdn_byds")), Decimal(12));
    const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    auto c = other->open(QStringLiteral("select fds_ysbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_ysje, fdd_ysrq, fdd_clrq, fds_cbbm "
                                        "from tb_cw_ysmxb"));
    ASSERT_EQ(c->fetch(), 0);
    EXPECT_EQ(c->value(0).toString(), prefix + QStringLiteral("00001"));
    EXPECT_EQ(c->value(1).toString().trimmed(), QStringLiteral("A0000004"));
    EXPECT_EQ(c->value(2).toString().trimmed(), room(4));
    EXPECT_EQ(c->value(3).toString().trimmed(), kWater);
    EXPECT_EQ(c->value(4).toString().trimmed(), QStringLiteral("202401"));
    EXPECT_EQ(Decimal::fromVariant(c->value(5)).value(), Decimal::fromString(QStringLiteral("25.55")));
    EXPECT_EQ(c->value(6).toDateTime(), QDateTime(QDate(2024, 1, 10), QTime(0, 0)));
    EXPECT_EQ(c->value(7).toDateTime(), QDateTime(QDate(2024, 1, 10), QTime(0, 0)));
    EXPECT_EQ(c->value(8).toString().trimmed(), QStringLiteral("R000000000000006"));
    EXPECT_NE(c->fetch(), 0);
    c.reset();
    EXPECT_EQ(state(), (QStringList{QStringLiteral("R000000000000006 1"), QStringLiteral("R000000000000007 1"),
                                    QStringLiteral("I00000000000001 0"), QStringLiteral("I00000000000002 0"),
                                    QStringLiteral("I00000000000003 1"), QStringLiteral("I00000000000004 1"),
                                    QStringLiteral("I00000000000005 0"), QStringLiteral("I00000000000006 0"), QStringLiteral("1")}));
    // The desk sees what is owed.
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_sqje from v_cw_qkmxb where fds_cbbm = 'R000000000000006'")))
                  .value(),
              Decimal::fromString(QStringLiteral("25.55")));
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(ds->getItemNumber(r, QStringLiteral("fdb_sxbs")), Decimal::fromString(QStringLiteral("1")));
    // Dated by this run; the other workstation's as it stored it, without a date.
    EXPECT_EQ(ds->getItemDateTime(rowOfRoom(w, 4, kWater), QStringLiteral("fdd_sxrq")).date(), f_getsysdate().date());
    EXPECT_TRUE(ds->isItemNull(rowOfRoom(w, 4, kPower), QStringLiteral("fdd_sxrq")));
    EXPECT_EQ(ds->modifiedCount(), 0);

    // A stale grid pressed again raises nothing.
    const QStringList after = state();
    for (int r = 1; r <= 2; ++r)
        ds->setItem(r, QStringLiteral("fdb_sxbs"), 0);
    ds->resetUpdate();
    responder.answer(1, QStringLiteral("生效之后将不能再修改数据,你确定吗?"));
    responder.answer(1, QStringLiteral("生效成功...!"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_4")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(state(), after);
    EXPECT_EQ(ds->getItemNumber(1, QStringLiteral("fdb_sxbs")), Decimal(1));

    // The cashier's desk lists the receivable on its first page for the room's payer.
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_财务收款")));
    processEvents();
    auto *desk = dynamic_cast<w_cw_skgl *>(ui::findOpenWindow(QStringLiteral("w_cw_skgl")));
    ASSERT_TRUE(desk);
    ASSERT_TRUE(waitFor([desk] { return desk->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    long h = desk->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
    for (const QString &label : {QStringLiteral("东区"), QStringLiteral("住宅"), QStringLiteral("二号楼"), fjh(4)}) {
        h = treeChild(*desk->tv_1, h, label);
        ASSERT_GT(h, 0) << label.toStdString();
        chooseTreeItem(*desk->tv_1, h);
        processEvents();
    }
    EXPECT_EQ(desk->dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), QStringLiteral("A0000004"));
    ASSERT_EQ(desk->dw_1->rowCount(), 1);
    EXPECT_EQ(desk->dw_1->getItemString(1, QStringLiteral("fds_cbbm")).trimmed(), QStringLiteral("R000000000000006"));
    EXPECT_EQ(desk->dw_1->getItemNumber(1, QStringLiteral("fdn_sqje")).toString(2), QStringLiteral("25.55"));
}

// Water charged by rule text: a reading is charged what the rule gives for its usage (10 units
// above 5, at 3), and made effective raises that amount; a rule naming a usage the charge is not
// given is refused loudly with the row as it was, never charged 0.
// A fee item of the readings deleted by another workstation before they are made effective: refused
// with nothing flagged or raised, told after the rollback; the grid as it was.
TEST_F(MeterReadingsDb, MakingEffectiveUnderAFeeItemDeletedMeanwhileRaisesNothing)
{
    exec("update tb_cw_cbjlb set fdn_ysje = 25.55, fdd_ysrq = '2024-01-10 00:00:00' where fds_cbbm = 'R000000000000006'");
    exec("update tb_cw_cbjlb set fdn_ysje = 10.25, fdd_ysrq = '2024-01-10 00:00:00' where fds_cbbm = 'R000000000000007'");
    db().commit();
    w_cs_fylr *w = openSheet(kAllRights + QStringList{QStringLiteral("02_07_08")});
    ASSERT_TRUE(w);
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("update tb_zl_ejfyb set fdb_scbs = 1 where fds_ejfybm = ?"), {kWater}), 0);
    const QString effective = QStringLiteral("select count(*) from tb_cw_cbjlb where fdb_sxbs = 1");
    const long long effectiveBefore = other->selectValue(effective).toLongLong();
    responder.answer(1, QStringLiteral("生效之后将不能再修改数据,你确定吗?"));
    responder.answer(1, QStringLiteral("收费项目已被其他操作员删除（或修改），不能保存！"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_4")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb")).toLongLong(), 0);
    EXPECT_EQ(other->selectValue(effective).toLongLong(), effectiveBefore);
    for (int r = 1; r <= 2; ++r)
        EXPECT_TRUE(w->dw_1->dataStore()->getItemNumber(r, QStringLiteral("fdb_sxbs")).isZero());
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(MeterReadingsDb, AReadingChargedByRuleTextIsChargedItsUsage)
{
    waterByRule(QStringLiteral("W0000000002"));
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    generate(w);
    const int water = rowOfRoom(w, 2, kWater);   // previous 80
    ASSERT_GT(water, 0);
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_1"), water, QStringLiteral("fdn_byds"), QStringLiteral("90")));
    dw::DataStore *ds = w->dw_1->dataStore();
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(ds->getItemNumber(water, QStringLiteral("fdn_ysje")).toString(2), QStringLiteral("30.00"));
    EXPECT_EQ(ds->getItemNumber(water, QStringLiteral("fdn_dj")).toString(4), QStringLiteral("3.0000"));

    waterByRule(QStringLiteral("W0000000002"), QStringLiteral("如果 用量 > 0 金额 = 电用量 * 3"));
    responder.answer(1, QStringLiteral("计算费用失败!"));
    enterInCell(w->tabpage_1, QStringLiteral("dw_1"), water, QStringLiteral("fdn_byds"), QStringLiteral("95"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(ds->getItemNumber(water, QStringLiteral("fdn_byds")).toString(2), QStringLiteral("90.00"));
    EXPECT_EQ(ds->getItemNumber(water, QStringLiteral("fdn_ysje")).toString(2), QStringLiteral("30.00"));
    // The rule mended, the reading typed back is charged as before.
    waterByRule(QStringLiteral("W0000000002"));
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_1"), water, QStringLiteral("fdn_byds"), QStringLiteral("90")));
    EXPECT_EQ(ds->getItemNumber(water, QStringLiteral("fdn_ysje")).toString(2), QStringLiteral("30.00"));

    save(w);
    responder.answer(1, QStringLiteral("生效之后将不能再修改数据,你确定吗?"));
    responder.answer(1, QStringLiteral("生效成功...!"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_4")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    auto other = secondConnection();
    const QVariant raised = other->selectValue(
        QStringLiteral("select fdn_ysje from tb_cw_ysmxb where fds_fcbm = ? and fds_ejfybm = ? and fds_yf = '202401'"), {room(2), kWater});
    EXPECT_EQ(Decimal::fromVariant(raised).value_or(Decimal(-1)).toString(), QStringLiteral("30.00"));
}

// A reading refused in the grid leaves its row as it was: usage, loss, billed usage, amount and
// price keep what they showed, whichever check refused it.
TEST_F(MeterReadingsDb, ARefusedEntryLeavesItsRowAsItWas)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    generate(w);
    const int water = rowOfRoom(w, 2, kWater);   // previous 80, 2.5 a unit
    ASSERT_GT(water, 0);
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_1"), water, QStringLiteral("fdn_byds"), QStringLiteral("85")));
    dw::DataStore *ds = w->dw_1->dataStore();
    auto shown = [&] {
        QStringList out;
        for (const char *c : {"fdn_syds", "fdn_byds", "fdn_gtl", "fdn_byyl", "fdn_shl", "fdn_sjyl", "fdn_ysje", "fdn_dj"})
            out << (ds->isItemNull(water, QString::fromLatin1(c)) ? QStringLiteral("null")
                                                                   : ds->getItemNumber(water, QString::fromLatin1(c)).normalized().toString());
        return out;
    };
    QStringList before = shown();
    EXPECT_EQ(before, (QStringList{QStringLiteral("80"), QStringLiteral("85"), QStringLiteral("null"), QStringLiteral("5"),
                                   QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("12.5"), QStringLiteral("2.5")}));
    auto lossRate = [&](const char *rate) {
        ASSERT_EQ(secondConnection()->execute(
                      QStringLiteral("update tb_zl_fybzb set fdn_shl = %1 where fds_fybzbm = 'W0000000002'").arg(QString::fromLatin1(rate))),
                  0);
    };
    // A loss rate of -200 % turns any usage below zero; the operator then types the value back.
    struct Case { const char *column, *text, *rate, *told, *back; };
    const Case cases[] = {
        {"fdn_byds", "90", "-2", "用量、损耗量、公摊量之和不能小于零!", "85"},
        {"fdn_gtl", "1", "-2", "用量、损耗量、公摊量之和不能小于零!", "0"},
        {"fdn_byds", "70", "0", "本月读数不能小于上月读数...!", "85"},
        {"fdn_syds", "86", "0", "上月读数不能大于本月读数...!", "80"},
    };
    for (const Case &c : cases) {
        responder.clear();
        lossRate(c.rate);
        responder.answer(1, QString::fromUtf8(c.told));
        enterInCell(w->tabpage_1, QStringLiteral("dw_1"), water, QString::fromLatin1(c.column), QString::fromLatin1(c.text));
        EXPECT_EQ(responder.pending(), 0) << c.column << " " << c.text;
        EXPECT_EQ(responder.messageTexts().size(), 1) << c.column << " " << c.text;
        EXPECT_EQ(shown(), before) << c.column << " " << c.text;
        lossRate("0");
        ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_1"), water, QString::fromLatin1(c.column), QString::fromLatin1(c.back)));
        before = shown();
    }
    EXPECT_EQ(before, (QStringList{QStringLiteral("80"), QStringLiteral("85"), QStringLiteral("0"), QStringLiteral("5"),
                                   QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("12.5"), QStringLiteral("2.5")}));
}

namespace {

Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// A column's value as a test compares it: its number normalised, "" when empty.
QString shown(dw::DataStore *ds, int row, const char *column)
{
    const QString c = QString::fromLatin1(column);
    return ds->isItemNull(row, c) ? QString() : ds->getItemNumber(row, c).normalized().toString();
}

void answerRangePicker(Responder &responder)
{
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
}

} // namespace

// What itemchanged does with each value typed, as one table of the rules: the readings against each
// other, the standard's loss rate, price and mode, the shared amount, the reading date.
TEST_F(MeterReadingsDb, TheGridsRulesAsTyped)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    generate(w);
    const int row = rowOfRoom(w, 2, kWater);   // standard W0000000002, account A0000002
    ASSERT_GT(row, 0);
    dw::DataStore *ds = w->dw_1->dataStore();
    const QDate today = f_getsysdate().date();
    const QString t = today.toString(QStringLiteral("yyyyMMdd")), tomorrow = today.addDays(1).toString(QStringLiteral("yyyyMMdd"));

    struct Case {
        const char *name;
        const char *standard;   // "loss mode price"; "" the room has no standard for the item
        const char *syds, *byds, *bb, *gtl;   // the row before typing ("" empty)
        const char *column, *typed;
        const char *message;    // "" none
        bool accepted;
        const char *byyl = nullptr, *shl = nullptr, *sjyl = nullptr, *ysje = nullptr, *dj = nullptr;   // afterwards, when accepted
    };
    const Case cases[] = {
        {"current below previous", "0 0 2.5", "100", "100", "1", "", "fdn_byds", "90", "本月读数不能小于上月读数...!", false},
        {"previous above an empty current", "0 0 2.5", "0", "", "1", "", "fdn_syds", "5", "上月读数不能大于本月读数...!", false},
        {"ratio, loss rate, shared amount and unit price", "0.05 0 0.5", "100", "100", "10", "20", "fdn_byds", "150", "", true,
         "500", "25", "545", "272.5", "0.5"},
        {"no standard for the item", "", "10", "10", "1", "", "fdn_byds", "20", "", true, "10", "0", "10", "0", "0"},
        {"formula mode with nothing billed", "0 1 3", "50", "60", "1", "", "fdn_byds", "50", "", true, "0", "0", "0", "0", "3"},
        {"shared amount below zero", "0 0 2.5", "100", "110", "1", "", "fdn_gtl", "-1", "公摊量不能小于零...!", false},
        {"shared amount zero", "0 0 2.5", "100", "110", "1", "5", "fdn_gtl", "0", "", true, "10", "0", "10", "25", "2.5"},
        // The masks group thousands: what is typed so counts as its number.
        {"shared amount typed with thousands grouped", "0 0 0.5", "100", "110", "1", "", "fdn_gtl", "1,200", "", true,
         "10", "0", "1210", "605", "0.5"},
        {"current reading typed with thousands grouped", "0 0 0.5", "1000", "1000", "1", "", "fdn_byds", "1,100", "", true,
         "100", "0", "100", "50", "0.5"},
        {"usage, loss and shared below zero", "-2 0 2.5", "100", "100", "1", "", "fdn_byds", "110",
         "用量、损耗量、公摊量之和不能小于零!", false},
        {"reading date 1900-01-01", "0 0 2.5", "100", "100", "1", "", "fdd_cbrq", "19000101", "抄表日期不能小于等于1900-01-01", false},
        {"reading date tomorrow", "0 0 2.5", "100", "100", "1", "", "fdd_cbrq", "", "抄表日期不能大于今天", false},
        {"reading date today", "0 0 2.5", "100", "100", "1", "", "fdd_cbrq", "", "", true},
        {"reading date emptied", "0 0 2.5", "100", "100", "1", "", "fdd_cbrq", "", "", true},
    };
    auto set = [&](const char *column, const char *value) {
        ds->setItem(row, QString::fromLatin1(column), *value ? dec(value).toVariant() : QVariant());
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.clear();
        const QStringList standard = QString::fromLatin1(c.standard).split(u' ', Qt::SkipEmptyParts);
        if (standard.isEmpty()) {
            ASSERT_EQ(db().execute(QStringLiteral("update tb_zl_fcfyb set fds_fybzbm = null where fds_fcbm = ? and fds_ejfybm = ?"),
                                   {room(2), kWater}),
                      0);
        } else {
            ASSERT_EQ(db().execute(QStringLiteral("update tb_zl_fcfyb set fds_fybzbm = 'W0000000002' where fds_fcbm = ? and fds_ejfybm = ?"),
                                   {room(2), kWater}),
                      0);
            ASSERT_EQ(db().execute(QStringLiteral("update tb_zl_fybzb set fdn_shl = %1, fdb_sffs = %2, fdn_qfje = %3 "
                                                  "where fds_fybzbm = 'W0000000002'")
                                       .arg(standard[0], standard[1], standard[2])),
                      0);
        }
        db().commit();
        set("fdn_syds", c.syds);
        set("fdn_byds", c.byds);
        set("fdn_bb", c.bb);
        set("fdn_gtl", c.gtl);
        ds->setItem(row, QStringLiteral("fdd_cbrq"), QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
        const QStringList before = {shown(ds, row, "fdn_syds"), shown(ds, row, "fdn_byds"), shown(ds, row, "fdn_gtl"),
                                    ds->getItemDateTime(row, QStringLiteral("fdd_cbrq")).toString()};
        if (*c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        const QString column = QString::fromLatin1(c.column);
        QString typed = QString::fromLatin1(c.typed);
        if (QLatin1String(c.name) == QLatin1String("reading date tomorrow"))
            typed = tomorrow;
        else if (QLatin1String(c.name) == QLatin1String("reading date today"))
            typed = t;
        const bool emptied = QLatin1String(c.name) == QLatin1String("reading date emptied");
        ASSERT_TRUE(typeInCell(w->tabpage_1, QStringLiteral("dw_1"), row, column, typed));
        if (emptied)
            key(w, QString(), Qt::Key_Backspace);
        key(w, QString(), Qt::Key_Tab);
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts().size(), *c.message ? 1 : 0);
        EXPECT_TRUE(w->cb_5->isEnabled());
        if (!c.accepted) {
            // Refused: focus stays in the cell; the operator gives up the typing.
            EXPECT_EQ(w->dw_1->getColumnName(), column);
            w->dw_1->cancelEdit();
            EXPECT_EQ((QStringList{shown(ds, row, "fdn_syds"), shown(ds, row, "fdn_byds"), shown(ds, row, "fdn_gtl"),
                                   ds->getItemDateTime(row, QStringLiteral("fdd_cbrq")).toString()}),
                      before);
            continue;
        }
        if (column == QLatin1String("fdd_cbrq")) {
            EXPECT_EQ(ds->getItemDateTime(row, column), emptied ? QDateTime() : QDateTime(today, QTime(0, 0)));
            continue;
        }
        EXPECT_EQ(shown(ds, row, c.column), Decimal::fromString(QString::fromLatin1(c.typed).remove(u',')).normalized().toString());
        EXPECT_EQ((QStringList{shown(ds, row, "fdn_byyl"), shown(ds, row, "fdn_shl"), shown(ds, row, "fdn_sjyl"),
                               shown(ds, row, "fdn_ysje"), shown(ds, row, "fdn_dj")}),
                  (QStringList{QString::fromLatin1(c.byyl), QString::fromLatin1(c.shl), QString::fromLatin1(c.sjyl),
                               QString::fromLatin1(c.ysje), QString::fromLatin1(c.dj)}));
    }

    // Enter moves on as Tab does, to the loss column of the same row.
    responder.clear();
    ASSERT_TRUE(typeInCell(w->tabpage_1, QStringLiteral("dw_1"), row, QStringLiteral("fdn_byds"), QStringLiteral("120")));
    key(w, QString(), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(w->dw_1->getRow(), row);
    EXPECT_EQ(w->dw_1->getColumnName(), QStringLiteral("fdn_shl"));
    EXPECT_EQ(shown(ds, row, "fdn_byds"), QStringLiteral("120"));
    // A click makes the clicked cell current; on a column out of the tab order the column stays.
    ASSERT_TRUE(clickRow(w->tabpage_1, QStringLiteral("dw_1"), 3, QStringLiteral("fdn_gtl")));
    EXPECT_EQ(w->dw_1->getColumnName(), QStringLiteral("fdn_gtl"));
    ASSERT_TRUE(clickRow(w->tabpage_1, QStringLiteral("dw_1"), 4, QStringLiteral("fds_khmc")));
    EXPECT_EQ(w->dw_1->getRow(), 4);
    EXPECT_EQ(w->dw_1->getColumnName(), QStringLiteral("fdn_gtl"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

// A reading whose receivable has been paid in part: its current reading takes no typing and shows
// white; its previous reading still changes the amount, which the save stores with the receivable's,
// or neither when the save fails.
TEST_F(MeterReadingsDb, APaidReadingsCurrentReadingIsLockedAndItsAmountCarriesIntoTheReceivable)
{
    exec("update tb_cw_cbjlb set fdb_sxbs = 1, fdn_syds = 0, fdn_byds = 10, fdn_bb = 1, fdn_ysje = 25.00 "
         "where fds_cbbm = 'R000000000000006'");
    exec("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm) values "
         "('Y000000000000001', 'A0000004', 'P00001000004', '202401', '001002001', 25.00, 'R000000000000006')");
    exec("insert into tb_cw_skmx (fds_skmxbm, fds_ysbm, fdn_mxje) values ('M0000000000000001', 'Y000000000000001', 5.00)");
    refuse(QStringLiteral("update"), QStringLiteral("tb_cw_ysmxb"));
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    answerRangePicker(responder);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    dw::DataStore *ds = w->dw_1->dataStore();
    const int paid = rowOfRoom(w, 4, kWater), open = rowOfRoom(w, 4, kPower);
    ASSERT_GT(paid, 0);
    EXPECT_EQ(ds->getItemNumber(paid, QStringLiteral("yfje")), dec("5"));
    const dw::DwObject *byds = ds->layout().findObject(QStringLiteral("fdn_byds"));
    ASSERT_TRUE(byds);
    EXPECT_EQ(w->dw_1->painter().property(*byds, u"background.color", paid, QString()).trimmed(), QStringLiteral("16777215"));
    EXPECT_EQ(w->dw_1->painter().property(*byds, u"background.color", open, QString()).trimmed(), QStringLiteral("15793151"));

    // Clicked, the locked cell opens no editor and typing changes nothing.
    ASSERT_TRUE(clickRow(w->tabpage_1, QStringLiteral("dw_1"), paid, QStringLiteral("fdn_byds")));
    EXPECT_EQ(w->dw_1->editor(), nullptr);
    key(w, QString(), Qt::Key_9);
    key(w, QString(), Qt::Key_Tab);
    processEvents();
    EXPECT_EQ(ds->getItemNumber(paid, QStringLiteral("fdn_byds")), dec("10"));
    EXPECT_EQ(ds->modifiedCount(), 0);
    // The unpaid reading takes typing there.
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_1"), open, QStringLiteral("fdn_byds"), QStringLiteral("12")));
    EXPECT_EQ(ds->getItemNumber(open, QStringLiteral("fdn_byds")), dec("12"));
    // The previous reading of the paid one is typed: 6 at 2.5 is 15.00.
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_1"), paid, QStringLiteral("fdn_syds"), QStringLiteral("4")));
    EXPECT_EQ(ds->getItemNumber(paid, QStringLiteral("fdn_ysje")), dec("15"));

    auto other = secondConnection();
    auto stored = [&](const char *sql) { return Decimal::fromVariant(other->selectValue(QString::fromLatin1(sql))).value_or(dec("-1")); };
    // The receivable refuses the change: the reading is not stored either.
    responder.answer(1, QStringLiteral("保存数据失败...!"));
    save(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_cbjlb where fds_cbbm = 'R000000000000006'"), dec("25.00"));
    EXPECT_EQ(stored("select fdn_syds from tb_cw_cbjlb where fds_cbbm = 'R000000000000006'"), dec("0.00"));
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = 'Y000000000000001'"), dec("25.00"));
    EXPECT_EQ(ds->modifiedCount(), 2);
    allow(QStringLiteral("tb_cw_ysmxb"));

    save(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(ds->modifiedCount(), 0);
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_cbjlb where fds_cbbm = 'R000000000000006'"), dec("15.00"));
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = 'Y000000000000001'"), dec("15.00"));
    EXPECT_EQ(stored("select fdn_sqje from v_cw_qkmxb where fds_ysbm = 'Y000000000000001'"), dec("10.00"));
    // The reading not yet effective has no receivable to follow it.
    EXPECT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb")).toInt(), 1);
}

// A reading whose receivable has been paid 20 of its 25: no typing brings its amount below the 20
// paid, whether the amount itself, the previous reading or the shared usage is typed; an amount at
// or above it is taken and stored with the receivable.
TEST_F(MeterReadingsDb, APaidReadingsAmountNeverFallsBelowWhatWasPaid)
{
    exec("update tb_cw_cbjlb set fdb_sxbs = 1, fdn_syds = 0, fdn_byds = 10, fdn_bb = 1, fdn_gtl = 0, fdn_ysje = 25.00 "
         "where fds_cbbm = 'R000000000000006'");
    exec("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm) values "
         "('Y000000000000001', 'A0000004', 'P00001000004', '202401', '001002001', 25.00, 'R000000000000006')");
    exec("insert into tb_cw_skmx (fds_skmxbm, fds_ysbm, fdn_mxje) values ('M0000000000000001', 'Y000000000000001', 20.00)");
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    answerRangePicker(responder);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    dw::DataStore *ds = w->dw_1->dataStore();
    const int paid = rowOfRoom(w, 4, kWater);
    ASSERT_GT(paid, 0);
    // A refused value is typed back over as the operator would.
    struct Case { const char *column, *typed, *amount, *back; };
    const Case cases[] = {
        {"fdn_ysje", "19.99", "25", "25"},
        {"fdn_syds", "3", "25", "0"},   // 7 at 2.5 is 17.50
        {"fdn_syds", "2", "20", nullptr},   // 8 at 2.5 is 20.00
        {"fdn_ysje", "21.5", "21.5", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        responder.clear();
        if (c.back)
            responder.answer(1, QStringLiteral("应收金额不能小于已收金额20.00"));
        ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_1"), paid, QString::fromLatin1(c.column), QString::fromLatin1(c.typed)));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts().size(), c.back ? 1 : 0);
        EXPECT_EQ(shown(ds, paid, "fdn_ysje"), QString::fromLatin1(c.amount));
        if (c.back) {
            ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_1"), paid, QString::fromLatin1(c.column), QString::fromLatin1(c.back)));
        }
    }
    save(w);
    EXPECT_EQ(responder.pending(), 0);
    auto other = secondConnection();
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = 'Y000000000000001'")))
                  .value_or(dec("-1")).toString(),
              QStringLiteral("21.50"));
}

// A paid reading is never lowered below what it was paid. A payment collected by another cashier
// between typing and saving refuses the save with nothing stored; the recalculation and a reading
// file leave the paid row whole, go on with the others, and name the row they left at their end.
// Room 204's water: 10 units at 2.50, 25.00, its receivable then paid 20.00.
TEST_F(MeterReadingsDb, APaidReadingIsLeftWholeBySavesRecalculationsAndImports)
{
    exec("update tb_cw_cbjlb set fdb_sxbs = 1, fdn_syds = 0, fdn_byds = 10, fdn_bb = 1, fdn_gtl = 0, fdn_ysje = 25.00 "
         "where fds_cbbm = 'R000000000000006'");
    exec("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm) values "
         "('Y000000000000001', 'A0000004', 'P00001000004', '202401', '001002001', 25.00, 'R000000000000006')");
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    answerRangePicker(responder);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    dw::DataStore *ds = w->dw_1->dataStore();
    const int paid = rowOfRoom(w, 4, kWater), power = rowOfRoom(w, 4, kPower);
    ASSERT_GT(paid, 0);
    ASSERT_GT(power, 0);
    auto other = secondConnection();
    auto stored = [&](const char *sql) {
        return Decimal::fromVariant(other->selectValue(QString::fromLatin1(sql))).value_or(dec("-1")).toString(2);
    };
    const QString left = QStringLiteral("下列抄表记录的应收款已收款，应收金额不能小于已收金额，未重新计算：\r\n房间‘204’的‘水费’已收20.00");

    // Typed 12 while nothing was paid; another cashier collects 20 before the save.
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_1"), paid, QStringLiteral("fdn_ysje"), QStringLiteral("12")));
    EXPECT_EQ(responder.pending(), 0);
    ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_ysbm, fdn_mxje) values "
                                            "('M0000000000000001', 'Y000000000000001', 20.00)")),
              0);
    responder.answer(1, QStringLiteral("房间‘204’的‘水’应收金额不能小于已收金额20.00"));
    save(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_cbjlb where fds_cbbm = 'R000000000000006'"), QStringLiteral("25.00"));
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = 'Y000000000000001'"), QStringLiteral("25.00"));
    EXPECT_EQ(ds->modifiedCount(), 1);
    ASSERT_TRUE(enterInCell(w->tabpage_1, QStringLiteral("dw_1"), paid, QStringLiteral("fdn_ysje"), QStringLiteral("21.5")));
    save(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = 'Y000000000000001'"), QStringLiteral("21.50"));

    // The price falls to 1.50: the paid row would bill 15.00 and is left at 21.50; power, unpaid,
    // is recomputed: 10 units at 1, 10.00.
    exec("update tb_zl_fybzb set fdn_qfje = 1.5 where fds_fybzbm = 'W0000000001'");
    db().commit();
    responder.answer(2, QStringLiteral("重算之前应进行一次分摊运算"));
    responder.answer(1, left);
    responder.answer(2, QStringLiteral("你现在要计算分摊吗?"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_6")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(shown(ds, paid, "fdn_ysje"), QStringLiteral("21.5"));
    EXPECT_EQ(shown(ds, power, "fdn_ysje"), QStringLiteral("10"));
    save(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_cbjlb where fds_cbbm = 'R000000000000007'"), QStringLiteral("10.00"));

    // A reading file gives the paid meter 12: 18.00 would be billed, so its reading stays 10.
    responder.answerFile(file(QStringLiteral("paid.txt"), QStringLiteral("用户编号\t水\n204\t12\n").toUtf8()));
    responder.answer(1, left);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_8")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(shown(ds, paid, "fdn_byds"), QStringLiteral("10"));
    EXPECT_EQ(shown(ds, paid, "fdn_ysje"), QStringLiteral("21.5"));
    EXPECT_EQ(ds->modifiedCount(), 0);
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = 'Y000000000000001'"), QStringLiteral("21.50"));
}

// The reading date of every row from the dialog, which refuses no date or one not after 1900-01-01.
TEST_F(MeterReadingsDb, TheReadingDateDialogDatesEveryRow)
{
    exec("update tb_cw_cbjlb set fdb_sxbs = 1 where fds_cbbm = 'R000000000000006'");
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    answerRangePicker(responder);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    dw::DataStore *ds = w->dw_1->dataStore();
    w->cb_5->setEnabled(false);
    auto dates = [&] {
        QStringList out;
        for (int r = 1; r <= ds->rowCount(); ++r)
            out << ds->getItemDateTime(r, QStringLiteral("fdd_cbrq")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return out;
    };
    const QStringList before = dates();

    struct Case { const char *name; QStringList typed; QStringList refusals; bool ok; const char *expected; };
    const Case cases[] = {
        {"empty, then 1900-01-01, then 1900-01-02", {QString(), QStringLiteral("19000101"), QStringLiteral("19000102")},
         {QStringLiteral("请录入正确的抄表日期!"), QStringLiteral("请录入正确的抄表日期!")}, true, "1900-01-02 00:00:00"},
        {"2004-05-31", {QStringLiteral("20040531")}, {}, true, "2004-05-31 00:00:00"},
        {"cancelled", {QStringLiteral("20101010")}, {}, false, "2004-05-31 00:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.clear();
        for (const QString &r : c.refusals)
            responder.answer(1, r);
        int opened = 0;
        responder.onWindow(QStringLiteral("w_cw_cbrqlr"), [&](ui::Window *d) {
            ++opened;
            EXPECT_EQ(vq::test::text(d, QStringLiteral("st_1")), QStringLiteral("抄表日期："));
            for (const QString &typed : c.typed) {
                if (!typed.isEmpty()) {
                    ASSERT_TRUE(type(d, QStringLiteral("em_1"), typed));
                }
                ASSERT_TRUE(click(d, c.ok || &typed != &c.typed.last() ? QStringLiteral("cb_1") : QStringLiteral("cb_2")));
            }
            EXPECT_FALSE(d->isOpen());
        });
        ASSERT_TRUE(doubleClickCell(w->tabpage_1, QStringLiteral("dw_1"), 2, QStringLiteral("fdd_cbrq")));
        processEvents();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), c.refusals);
        EXPECT_EQ(dates(), (QStringList{QString::fromLatin1(c.expected), QString::fromLatin1(c.expected)}));
        EXPECT_FALSE(w->cb_5->isEnabled());
    }
    EXPECT_NE(dates(), before);
    // Another column's double click opens nothing.
    responder.clear();
    ASSERT_TRUE(doubleClickCell(w->tabpage_1, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_syds")));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

// After a retrieval: make-effective and apportionment by the rows not yet effective, the month
// column narrower past 17 rows.
TEST_F(MeterReadingsDb, ARetrievalSetsTheButtonsAndTheMonthWidth)
{
    for (int i = 1; i <= 16; ++i)
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, "
                                              "fdn_byds, fdb_sxbs) values (?, 'A0000001', ?, ?, '202401', 0, 1, 1)"),
                               {QStringLiteral("X00000000000%1").arg(i, 4, 10, QLatin1Char('0')), room(1), kWater}),
                  0);
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    auto query = [&] {
        answerRangePicker(responder);
        ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
        processEvents();
    };
    // The columns right of the month follow its edge, with the month's header.
    struct Case { const char *name; const char *sql; int rows; const char *width; const char *nextX; bool effectiveLeft; };
    const Case cases[] = {
        {"18 rows, two not effective", nullptr, 18, "158", "1126", true},
        {"17 rows, all effective", "update tb_cw_cbjlb set fdb_sxbs = 1 where fds_cbbm like 'R%'; delete from tb_cw_cbjlb "
                                   "where fds_cbbm = 'X000000000000016'", 17, "238", "1206", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sql) {
            for (const QString &sql : QString::fromLatin1(c.sql).split(u';'))
                ASSERT_EQ(db().execute(sql.trimmed()), 0);
        }
        db().commit();
        query();
        EXPECT_EQ(w->dw_1->rowCount(), c.rows);
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_yf.width")), QString::fromLatin1(c.width));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_yf_t.width")), QString::fromLatin1(c.width));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fdn_syds.x")), QString::fromLatin1(c.nextX));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fdn_syds_t.x")), QString::fromLatin1(c.nextX));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_ejfybm.x")), QStringLiteral("710"));
        EXPECT_EQ(w->cb_4->isEnabled(), c.effectiveLeft);
        EXPECT_EQ(w->cb_9->isEnabled(), c.effectiveLeft);
    }
    // No rows: make-effective off, the apportionment as it was.
    ASSERT_EQ(db().execute(QStringLiteral("delete from tb_cw_cbjlb where fds_yf = '202401'")), 0);
    db().commit();
    w->cb_4->setEnabled(true);
    w->cb_9->setEnabled(true);
    query();
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_FALSE(w->cb_4->isEnabled());
    EXPECT_TRUE(w->cb_9->isEnabled());
}

// Reading codes: the business point, the server's day and five digits. The day's first save starts
// at 00001 whatever earlier days or other business points used, in grid order; a later save goes on
// from the highest; a row inserted and never filled is neither numbered nor stored; a second
// workstation saving at the same time gets codes of its own.
TEST_F(MeterReadingsDb, SavedReadingsAreNumberedByDayAndWorkstationsNeverShareACode)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    auto other = secondConnection();
    const QDate day = other->serverNow().date();
    const QString prefix = gs_ywdbm + day.toString(QStringLiteral("yyyyMMdd"));
    const QString elsewhere = gs_ywdbm == QLatin1String("001") ? QStringLiteral("002") : QStringLiteral("001");
    ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_cbjlb (fds_cbbm, fds_yf) values (?, '190001'), (?, '190001')"),
                             {gs_ywdbm + day.addDays(-1).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("00007"),
                              elsewhere + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("00050")}),
              0);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    generate(w);
    ASSERT_EQ(w->dw_1->rowCount(), 5);
    dw::DataStore *ds = w->dw_1->dataStore();
    const int blank = ds->insertRow(0);
    save(w);
    EXPECT_EQ(responder.pending(), 0);
    auto codes = [&](const QString &month) {
        QStringList out;
        auto c = other->open(QStringLiteral("select fds_cbbm from tb_cw_cbjlb where fds_yf = ? and fds_cbbm like ? order by fds_cbbm"),
                             {month, prefix + QLatin1Char('%')});
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed().mid(prefix.size());
        return out;
    };
    EXPECT_EQ(codes(QStringLiteral("202401")), (QStringList{QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003"),
                                                           QStringLiteral("00004"), QStringLiteral("00005")}));
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(ds->getItemString(r, QStringLiteral("fds_cbbm")), prefix + QStringLiteral("0000%1").arg(r)) << r;
    EXPECT_TRUE(ds->getItemString(blank, QStringLiteral("fds_cbbm")).isEmpty());
    EXPECT_EQ(storedRows(), 7);

    // The next month's rows, saved while another workstation saves two readings of its own.
    ASSERT_EQ(db().execute(QStringLiteral("update tb_cw_yjb set fds_yf = '202402'")), 0);
    db().commit();
    generate(w);
    ASSERT_EQ(w->dw_1->rowCount(), 6);   // room 4's water, stored for January, comes again
    dw::DataStore theirs(QStringLiteral("d_cw_cbjlb"));
    theirs.setTransObject(other.get());
    for (int i : {1, 3}) {
        const int r = theirs.insertRow(0);
        theirs.setItem(r, QStringLiteral("fds_zhbm"), QStringLiteral("A000000%1").arg(i));
        theirs.setItem(r, QStringLiteral("fds_fcbm"), room(i));
        theirs.setItem(r, QStringLiteral("fds_ejfybm"), kWater);
        theirs.setItem(r, QStringLiteral("fds_yf"), QStringLiteral("202403"));
        theirs.setItem(r, QStringLiteral("fdn_byds"), dec("5").toVariant());
    }
    // It has drawn its codes inside its transaction when its first INSERT is about to go.
    std::promise<void> drawn;
    bool told = false;
    theirs.onSqlPreview = [&](dw::SqlRequest, dw::SqlKind, const QString &, dw::Buffer, int) {
        if (!told) {
            told = true;
            drawn.set_value();
        }
        return 0;
    };
    int theirResult = -2;
    std::thread workstation([&] {
        QString refusal;
        CodesUsedUp usedUp;
        theirResult = w_cs_fylr::storeReadings(theirs, *other, refusal, usedUp);
        if (!told) {
            told = true;
            drawn.set_value();
        }
    });
    drawn.get_future().wait();
    save(w);
    workstation.join();
    EXPECT_EQ(theirResult, 0);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(ds->modifiedCount(), 0);
    QStringList all = codes(QStringLiteral("202402")) + codes(QStringLiteral("202403"));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (QStringList{QStringLiteral("00006"), QStringLiteral("00007"), QStringLiteral("00008"), QStringLiteral("00009"),
                                QStringLiteral("00010"), QStringLiteral("00011"), QStringLiteral("00012"), QStringLiteral("00013")}));
    EXPECT_EQ(codes(QStringLiteral("202402")).size(), 6);
}

// The reading options as the page opens and as the operator switches them; a meter chosen by room
// leaves the grid alone; the meter code of an entry; the room search list, kept hidden by the page,
// as a script would drive it.
TEST_F(MeterReadingsDb, TheReadingOptionsAndTheRoomSearch)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    auto options = [w] {
        QString out;
        for (ui::RadioButton *b : {w->rb_1, w->rb_2, w->rb_3, w->rb_4})
            out += QString::fromLatin1(b->isChecked() ? "x" : "-") + QString::fromLatin1(b->isEnabled() ? "e " : "d ");
        return out.trimmed();
    };
    EXPECT_EQ(options(), QStringLiteral("xe -e -e xe"));
    EXPECT_TRUE(w->ddlb_2->isEnabled());
    EXPECT_TRUE(w->sle_1->isHidden());
    EXPECT_FALSE(w->sle_1->isEnabled());
    EXPECT_TRUE(w->dw_2->isHidden());
    // "全部", then by meter: the scope is off; by room again: "指定" is checked once more.
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    EXPECT_EQ(options(), QStringLiteral("xe -e xe -e"));
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_2")));
    EXPECT_EQ(options(), QStringLiteral("-e xe xd -d"));
    EXPECT_TRUE(w->ddlb_2->isEnabled());
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_1")));
    EXPECT_EQ(options(), QStringLiteral("xe -e -e xe"));

    // By room the generation asks for the rooms; a meter chosen then changes nothing.
    generate(w);
    ASSERT_EQ(w->dw_1->rowCount(), 5);
    int power = 0;
    for (int k = 1; k <= w->ddlb_2->count(); ++k)
        if (w->ddlb_2->text(k).endsWith(kPower))
            power = k;
    ASSERT_GT(power, 0);
    w->ddlb_2->selectItem(power);
    w->ddlb_2->trigger(QStringLiteral("selectionchanged"), {power});
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(w->dw_1->dataStore()->modifiedCount(), 5);
    EXPECT_EQ(w->ii_index, 0);

    // The code of an entry: what follows its first blank.
    const QString blanks(30, QLatin1Char(' '));
    struct Entry { QString text, code; };
    const Entry entries[] = {
        {QStringLiteral("水") + blanks + kWater, kWater},
        {QStringLiteral("冷 水") + blanks + kWater, QStringLiteral("水") + blanks + kWater},
        {QStringLiteral("水"), QString()},
    };
    for (const Entry &e : entries) {
        w->ddlb_2->selectItem(w->ddlb_2->addItem(e.text));
        EXPECT_EQ(w->ue_select(), e.code) << e.text.toStdString();
    }

    // The search list: rooms of the project holding the text, by unit, floor and room number.
    auto listed = [w] {
        QStringList out;
        for (int r = 1; r <= w->dw_2->rowCount(); ++r)
            out << w->dw_2->dataStore()->getItemString(r, QStringLiteral("fds_fjh")).trimmed();
        return out;
    };
    struct Search { const char *typed; QStringList rooms; const char *box; bool shown; };
    const Search searches[] = {
        {"20", {QStringLiteral("202"), QStringLiteral("203"), QStringLiteral("204"), QStringLiteral("205")}, "202", true},
        {"1001", {QStringLiteral("1001")}, "1001", false},
        {"9", {}, "", false},
        {"%", {}, "", false},
        {"", {QStringLiteral("1001"), QStringLiteral("202"), QStringLiteral("203"), QStringLiteral("204"), QStringLiteral("205")}, "1001", true},
    };
    for (const Search &s : searches) {
        w->dw_2->setVisible(false);
        w->sle_1->setText(QString::fromLatin1(s.typed));
        w->sle_1->trigger(QStringLiteral("modified"));
        processEvents();
        EXPECT_EQ(listed(), s.rooms) << s.typed;
        EXPECT_EQ(w->sle_1->text(), QString::fromLatin1(s.box)) << s.typed;
        EXPECT_EQ(w->dw_2->isVisible(), s.shown) << s.typed;
        if (s.shown) {
            EXPECT_EQ(w->dw_2->getRow(), 1) << s.typed;
            EXPECT_TRUE(w->dw_2->isSelected(1)) << s.typed;
        }
    }
    // Moving in the list puts its room into the box and highlights it alone; Enter closes the list.
    w->dw_2->setRow(3);
    processEvents();
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("203"));
    EXPECT_FALSE(w->dw_2->isSelected(1));
    EXPECT_TRUE(w->dw_2->isSelected(3));
    key(w->tabpage_1, QStringLiteral("dw_2"), Qt::Key_Return);
    processEvents();
    EXPECT_FALSE(w->dw_2->isVisible());
    // A click on a row takes it and closes the list.
    w->sle_1->setText(QString());
    w->sle_1->trigger(QStringLiteral("modified"));
    processEvents();
    ASSERT_TRUE(w->dw_2->isVisible());
    ASSERT_TRUE(clickRow(w->tabpage_1, QStringLiteral("dw_2"), 4, QStringLiteral("fds_fjh")));
    processEvents();
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("204"));
    EXPECT_FALSE(w->dw_2->isVisible());
    // Nothing of the search reaches the grid.
    EXPECT_EQ(w->dw_1->rowCount(), 5);
}

// Changing the meter by meter: unsaved readings are asked about; Cancel and a failed save after Yes
// keep the rows and the meter they belong to; Yes stores them first; No drops them; with nothing
// unsaved the grid empties at once.
TEST_F(MeterReadingsDb, ChangingTheMeterAsksAboutUnsavedReadings)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    chooseMeter(w, kWater);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    const int water = w->ii_index;
    ASSERT_GT(water, 0);
    generate(w);
    ASSERT_EQ(w->dw_1->rowCount(), 3);   // room 4's water is stored already
    refuse(QStringLiteral("insert"), QStringLiteral("tb_cw_cbjlb"));
    db().commit();
    const QString asked = QStringLiteral("有数据未保存,是否保存?");
    struct Case { const char *name; QList<std::pair<int, QString>> answers; };
    const Case kept[] = {
        {"cancel", {{3, asked}}},
        {"yes, the save refused", {{1, asked}, {1, QStringLiteral("保存数据失败...!")}}},
    };
    for (const Case &c : kept) {
        responder.clear();
        for (const auto &[button, text] : c.answers)
            responder.answer(button, text);
        chooseMeter(w, kPower);
        EXPECT_EQ(responder.pending(), 0) << c.name;
        EXPECT_EQ(responder.messageTexts().size(), c.answers.size()) << c.name;
        EXPECT_EQ(w->dw_1->rowCount(), 3) << c.name;
        EXPECT_EQ(w->dw_1->dataStore()->modifiedCount(), 3) << c.name;
        EXPECT_EQ(w->ii_index, water) << c.name;
        EXPECT_EQ(w->ddlb_2->selectedIndex(), water) << c.name;
        EXPECT_EQ(w->ue_select(), kWater) << c.name;
        EXPECT_EQ(storedRows(), 2) << c.name;
    }
    allow(QStringLiteral("tb_cw_cbjlb"));

    // Yes: stored, then emptied for power.
    responder.clear();
    responder.answer(1, asked);
    chooseMeter(w, kPower);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedRows(), 5);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    const int power = w->ii_index;
    EXPECT_NE(power, water);
    EXPECT_EQ(w->ue_select(), kPower);

    // No: power's new rows dropped, nothing stored.
    generate(w);
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    responder.answer(2, asked);
    chooseMeter(w, kWater);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(storedRows(), 5);
    EXPECT_EQ(w->ii_index, water);

    // Nothing unsaved: the grid empties without a question, the same meter chosen again as well.
    answerRangePicker(responder);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    ASSERT_EQ(w->dw_1->rowCount(), 4);
    responder.clear();
    chooseMeter(w, kWater);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
}

// The month input: a typed change is taken at the next key pressed in it, once; an emptied month
// reads as none, which the query refuses.
// The sheet comes up on the readings page with that page's menu: no add, modify or delete, and
// the operator's menu rights applied, before any page is changed; the entry page shows what its
// rights allow.
TEST_F(MeterReadingsDb, TheFirstPageHasItsMenuAndRightsAtOpen)
{
    w_cs_fylr *w = openSheet(kAllRights + QStringList{QStringLiteral("02_04_03")});
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->im_work);
    auto shown = [w](const char *item) {
        ui::MenuItem *i = w->im_work->find(QString::fromLatin1(item));
        return i && i->visible() && i->toolbarItemVisible();
    };
    struct Step { int page; bool add, modify, del; };
    const Step steps[] = {{0, false, false, false}, {3, true, false, false}, {1, false, false, false}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.page);
        if (s.page) {
            w->tab_1->selectTab(s.page);
            processEvents();
        }
        EXPECT_EQ(shown("m_operation_add"), s.add);
        EXPECT_EQ(shown("m_operation_modify"), s.modify);
        EXPECT_EQ(shown("m_operation_del"), s.del);
    }
}

TEST_F(MeterReadingsDb, ATypedMonthIsTakenAtTheNextKey)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    QStringList told;
    w->uo_2->on(QStringLiteral("ue_editchanged"), [&told](const QVariantList &a) { told << a.value(0).toString(); });
    // "2024-01" overtyped with "03" in the month: the key that changes it is not yet compared.
    key(w->uo_2, QStringLiteral("em_1"), Qt::Key_Home);
    for (int i = 0; i < 7 && w->uo_2->em_1->cursorPosition() < 5; ++i)
        key(w->uo_2, QStringLiteral("em_1"), Qt::Key_Right);
    ASSERT_EQ(w->uo_2->em_1->cursorPosition(), 5);
    key(w->uo_2, QStringLiteral("em_1"), Qt::Key_0);
    key(w->uo_2, QStringLiteral("em_1"), Qt::Key_3);
    EXPECT_EQ(vq::test::text(w->uo_2, QStringLiteral("em_1")), QStringLiteral("2024-03"));
    EXPECT_EQ(w->uo_2->is_rq, QStringLiteral("2024-01"));
    EXPECT_TRUE(told.isEmpty());
    key(w->uo_2, QStringLiteral("em_1"), Qt::Key_Return);
    EXPECT_EQ(w->uo_2->is_rq, QStringLiteral("2024-03"));
    EXPECT_EQ(told, QStringList{QStringLiteral("2024-03")});
    key(w->uo_2, QStringLiteral("em_1"), Qt::Key_Left);
    EXPECT_EQ(told.size(), 1);
    // The query reads that month: room 2's reading of 2024-03.
    answerRangePicker(responder);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->dataStore()->getItemString(1, QStringLiteral("fds_cbbm")).trimmed(), QStringLiteral("R000000000000003"));

    // Emptied: no month, which the query does not check; the rooms are asked for all the same and
    // the grid comes back empty, without a word.
    ASSERT_TRUE(type(w->uo_2, QStringLiteral("em_1"), QString()));
    key(w->uo_2, QStringLiteral("em_1"), Qt::Key_Delete);
    key(w->uo_2, QStringLiteral("em_1"), Qt::Key_Return);
    EXPECT_TRUE(w->uo_2->is_rq.isEmpty());
    EXPECT_EQ(told, (QStringList{QStringLiteral("2024-03"), QString()}));
    responder.clear();
    answerRangePicker(responder);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
}

// The grid reads each row's room sort keys, item name, payer's name and what its receivables have
// been paid in one statement: a reading with two receivables is still one row, its paid amounts
// summed; a reading whose account names no customer shows neither a name nor a paid amount.
TEST_F(MeterReadingsDb, EachReadingIsOneRowWithItsNamesAndWhatItsReceivablesWerePaid)
{
    exec("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm) values "
         "('Y000000000000001', 'A0000004', 'P00001000004', '202401', '001002001', 25.00, 'R000000000000006'), "
         "('Y000000000000002', 'A0000004', 'P00001000004', '202401', '001002001', 3.00, 'R000000000000006')");
    exec("insert into tb_cw_skmx (fds_skmxbm, fds_ysbm, fdn_mxje) values ('M0000000000000001', 'Y000000000000001', 5.00), "
         "('M0000000000000002', 'Y000000000000002', 2.25)");
    db().commit();
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    answerRangePicker(responder);
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    dw::DataStore *ds = w->dw_1->dataStore();
    struct Case { const QString &item; const char *name, *payer, *paid; };
    const Case cases[] = {{kWater, "水费", "赵四", "7.25"}, {kPower, "电费", "", nullptr}};
    for (const Case &k : cases) {
        const int r = rowOfRoom(w, 4, k.item);
        ASSERT_GT(r, 0) << k.name;
        EXPECT_EQ(ds->getItemString(r, QStringLiteral("mc")).trimmed(), QString::fromUtf8(k.name));
        EXPECT_EQ(ds->getItemString(r, QStringLiteral("fds_khmc")).trimmed(), QString::fromUtf8(k.payer));
        EXPECT_EQ(ds->getItemString(r, QStringLiteral("dldh")).trimmed(), QStringLiteral("2"));
        EXPECT_EQ(ds->getItemString(r, QStringLiteral("fh")).trimmed(), QStringLiteral("0000000004"));
        if (k.paid) {
            EXPECT_EQ(ds->getItemNumber(r, QStringLiteral("yfje")), dec(k.paid));
        } else {
            EXPECT_TRUE(ds->isItemNull(r, QStringLiteral("yfje")));
        }
    }
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

// Every way into the readings' save, for an operator holding every right of the sheet but the
// save's: the close's, a run's, the query's and the meter change's Yes are refused where the save
// writes, the rows kept; the right granted meanwhile on another workstation, the same Yes stores
// them once.
namespace {

const QString kNoRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");

class ReadingsSaveRightDb;

struct ReadingsDoor {
    const char *name;
    const char *question;
    std::function<void(ReadingsSaveRightDb &, w_cs_fylr *)> reach;
    // What follows a Yes that stored: the answers the command asks for afterwards.
    std::function<void(Responder &)> afterStored;
};

void PrintTo(const ReadingsDoor &d, std::ostream *os) { *os << d.name; }

class ReadingsSaveRightDb : public MeterReadingsDb, public testing::WithParamInterface<ReadingsDoor> {
public:
    void chooseMeterOf(w_cs_fylr *w, const QString &item) { chooseMeter(w, item); }
    void generateRows(w_cs_fylr *w) { generate(w); }
};

const ReadingsDoor kReadingsDoors[] = {
    {"the close", "数据已更改,是否存盘?", [](ReadingsSaveRightDb &, w_cs_fylr *w) { w->close(); }, {}},
    {"a run", "有数据未保存,是否保存?", [](ReadingsSaveRightDb &t, w_cs_fylr *w) { t.generateRows(w); },
     [](Responder &r) { r.answer(1, QStringLiteral("无抄表数据生成")); }},
    {"the query", "有数据未保存,是否保存?",
     [](ReadingsSaveRightDb &, w_cs_fylr *w) { EXPECT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2"))); },
     [](Responder &r) { answerRangePicker(r); }},
    {"the meter change", "有数据未保存,是否保存?", [](ReadingsSaveRightDb &t, w_cs_fylr *w) { t.chooseMeterOf(w, kPower); }, {}},
};

} // namespace

TEST_P(ReadingsSaveRightDb, AYesWithoutTheSaveRightStoresNothing)
{
    const ReadingsDoor &door = GetParam();
    QStringList rights = kAllRights;
    rights.removeAll(QStringLiteral("02_04_10"));
    w_cs_fylr *w = openSheet(rights);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->cb_5->isHidden());
    chooseMeter(w, kWater);
    const int water = w->ii_index;
    generate(w);
    ASSERT_EQ(w->dw_1->rowCount(), 3);   // room 4's water is stored already
    ASSERT_EQ(storedRows(), 2);

    responder.clear();
    responder.answer(1, QString::fromUtf8(door.question));
    responder.answer(1, kNoRight);
    door.reach(*this, w);
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), (QStringList{QString::fromUtf8(door.question), kNoRight}));
    EXPECT_EQ(storedRows(), 2);
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_EQ(w->dw_1->dataStore()->modifiedCount(), 3);
    EXPECT_EQ(w->ii_index, water);

    // Granted meanwhile at another workstation: read at the save, the same Yes stores the rows once.
    grantMeanwhile(QStringLiteral("02_04_10"));
    responder.clear();
    responder.answer(1, QString::fromUtf8(door.question));
    if (door.afterStored)
        door.afterStored(responder);
    door.reach(*this, w);
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(responder.messageTexts().contains(kNoRight));
    EXPECT_EQ(storedRows(), 5);
    EXPECT_EQ(secondConnection()->selectValue(QStringLiteral("select count(*) from tb_cw_cbjlb where fds_yf = '202401' and "
                                                             "fds_ejfybm = ? and fds_cbbm not like 'R%'"),
                                              {kWater})
                  .toInt(),
              3);
}

INSTANTIATE_TEST_SUITE_P(Doors, ReadingsSaveRightDb, testing::ValuesIn(kReadingsDoors));

// The right taken away at another workstation after the sheet opened: the close's Yes is refused.
TEST_F(MeterReadingsDb, TheSaveRightTakenAwayMeanwhileRefusesTheClosesYes)
{
    w_cs_fylr *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->cb_5->isHidden());
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("rb_3")));
    generate(w);
    ASSERT_EQ(w->dw_1->rowCount(), 5);
    revokeMeanwhile(QStringLiteral("02_04_10"));
    responder.clear();
    responder.answer(1, QStringLiteral("数据已更改,是否存盘?"));
    responder.answer(1, QStringLiteral("你没有此项操作权限，请与系统管理员联系！"));
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(storedRows(), 2);
    EXPECT_EQ(w->dw_1->dataStore()->modifiedCount(), 5);
    // No drops them as before.
    responder.answer(2, QStringLiteral("数据已更改,是否存盘?"));
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(w->isOpen());
    EXPECT_EQ(storedRows(), 2);
}
