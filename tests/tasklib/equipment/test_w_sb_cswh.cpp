// The reading dialog reached from 增加记录 and 修改数据 on the readings and patrol pages: a new
// group built from the equipment's dictionary and numbered at the save, the header written onto
// every row, the required values, the close question and two workstations saving at once.
#include "tasklib/equipment/GroupFixture.h"

#include "main/kit/uo_datawindow.h"
#include "main/kit/uo_dw_ins.h"
#include "runtime/core/Message.h"
#include "support/OtherWorkstation.h"

using namespace vq;
using namespace vq::test;

namespace {

class ReadingDialogDb : public EquipmentGroupDb {
protected:
    // One register for every case, turned to the kind's page.
    bool onKind(const QString &kind)
    {
        if (!m_sheet)
            m_sheet = openSheet();
        if (!m_sheet)
            return false;
        choose(m_sheet, QStringLiteral("001001"));
        if (kind == QLatin1String("yxcs")) {
            m_sheet->tab_1->selectTab(3);
            processEvents();
            m_sheet->rb_5->click();
        } else {
            m_sheet->tab_1->selectTab(5);
        }
        processEvents();
        return m_sheet->is_cs == kind;
    }
    w_gz_sbwh *m_sheet = nullptr;
    static void typeRows(w_sb_cswh *d, const char *column, const QString &text)
    {
        for (int r = 1; r <= d->dw_1->rowCount(); ++r)
            EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), r, QString::fromLatin1(column), text + QString::number(r)));
    }
    static void typeHeader(w_sb_cswh *d, const char *column, const QString &text)
    {
        EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_2"), 1, QString::fromLatin1(column), text)) << column;
    }
    // A new group typed in full and saved with 保存.
    void addGroup(w_gz_sbwh *w, bool *closed = nullptr)
    {
        const bool readings = w->is_cs == QLatin1String("yxcs");
        EXPECT_TRUE(inReadingDialog(w, "m_operation_add", [&](w_sb_cswh *d) {
            if (!readings)
                typeHeader(d, "fds_fzr", QStringLiteral("赵六"));
            typeRows(d, readings ? "fds_csz" : "fds_xcqk", QStringLiteral("v"));
            click(d, QStringLiteral("cb_1"));
            if (closed)
                *closed = !d->isOpen();
        }));
    }
};

TEST_F(ReadingDialogDb, ANewGroupTakesRowCodesAfterTheEquipmentsHighestAndTheNextGroupNumber)
{
    struct Row { const char *code; const char *group; };
    struct Case {
        const char *name;
        const char *kind;
        std::vector<Row> stored;   // rows already stored, in any equipment
        int entries;               // live entries of the pump for the kind
        const char *rows;          // what the pump's table holds afterwards, stored rows excluded
    };
    const Case cases[] = {
        {"first reading", "yxcs", {}, 3, "0010010001/000001/001001201/v1 0010010002/000001/001001202/v2 0010010003/000001/001001203/v3"},
        {"after 0007 and 000012", "yxcs", {{"0010010007", "000012"}, {"0010010002", "000003"}}, 3,
         "0010010008/000013/001001201/v1 0010010009/000013/001001202/v2 0010010010/000013/001001203/v3"},
        {"another equipment's rows do not count", "yxcs", {{"0010020050", "000040"}}, 1, "0010010001/000001/001001201/v1"},
        {"first patrol", "xcjl", {}, 2, "001001001/0000000001/001001101/v1 001001002/0000000001/001001102/v2"},
        {"after 004 and 0000000007", "xcjl", {{"001001004", "0000000007"}}, 1, "001001005/0000000008/001001101/v1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool readings = QLatin1String(c.kind) == QLatin1String("yxcs");
        const QString table = readings ? QStringLiteral("tb_sb_sbyxcsb") : QStringLiteral("tb_sb_sbxcjlb");
        execute(QStringLiteral("delete from ") + table);
        execute(QStringLiteral("delete from tb_sb_sbzdb"));
        for (int i = 1; i <= c.entries; ++i)
            addEntry(QStringLiteral("001001") + QString::number((readings ? 200 : 100) + i), readings ? QStringLiteral("2") : QStringLiteral("1"),
                     QStringLiteral("项目%1").arg(i));
        QStringList before;
        for (const Row &r : c.stored) {
            const QDateTime old(QDate(2001, 1, 1), QTime(8, 0));
            if (readings)
                addReading(QString::fromLatin1(r.code), QString::fromLatin1(r.group), old, QStringLiteral("x"));
            else
                addPatrol(QString::fromLatin1(r.code), QString::fromLatin1(r.group), old, QStringLiteral("x"));
        }
        ASSERT_TRUE(onKind(QString::fromLatin1(c.kind)));
        w_gz_sbwh *w = m_sheet;
        const QString kept = storedRows(table, QStringLiteral("001001"));
        bool closed = false;
        addGroup(w, &closed);
        EXPECT_TRUE(closed);
        QString added = storedRows(table, QStringLiteral("001001"));
        for (const QString &old : kept.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            added.remove(old + QLatin1Char(' ')).remove(QLatin1Char(' ') + old);
        EXPECT_EQ(added.trimmed(), QString::fromLatin1(c.rows));
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(ReadingDialogDb, AUsedUpSequenceStoresNothingOnEitherKind)
{
    struct Case { const char *name; const char *kind; const char *code; const char *group; int entries; };
    const Case cases[] = {
        {"reading rows past 9999", "yxcs", "0010019998", "000001", 2},
        {"reading numbers past 999999", "yxcs", "0010010001", "999999", 1},
        {"patrol rows past 999", "xcjl", "001001999", "0000000001", 1},
        {"patrol numbers past ten digits", "xcjl", "001001001", "9999999999", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool readings = QLatin1String(c.kind) == QLatin1String("yxcs");
        const QString table = readings ? QStringLiteral("tb_sb_sbyxcsb") : QStringLiteral("tb_sb_sbxcjlb");
        execute(QStringLiteral("delete from ") + table);
        execute(QStringLiteral("delete from tb_sb_sbzdb"));
        for (int i = 1; i <= c.entries; ++i)
            addEntry(QStringLiteral("00100100") + QString::number(i), readings ? QStringLiteral("2") : QStringLiteral("1"),
                     QStringLiteral("项目%1").arg(i));
        const QDateTime old(QDate(2001, 1, 1), QTime(8, 0));
        if (readings)
            addReading(QString::fromLatin1(c.code), QString::fromLatin1(c.group), old, QStringLiteral("x"));
        else
            addPatrol(QString::fromLatin1(c.code), QString::fromLatin1(c.group), old, QStringLiteral("x"));
        ASSERT_TRUE(onKind(QString::fromLatin1(c.kind)));
        w_gz_sbwh *w = m_sheet;
        responder.answer(1, QStringLiteral("编码已用完，不能再增加记录！"));
        responder.answer(2, QStringLiteral("数据已改变，是否保存？"));
        bool closed = true;
        addGroup(w, &closed);
        EXPECT_FALSE(closed);
        EXPECT_EQ(count(table, QStringLiteral("001001")), 1);
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(ReadingDialogDb, ANewReadingOpensOnTheDictionaryWithTheHeaderOnEveryRow)
{
    addEntry(QStringLiteral("001001001"), QStringLiteral("2"), QStringLiteral("电压"));
    addEntry(QStringLiteral("001001002"), QStringLiteral("2"), QStringLiteral("旧参数"), 1);
    addEntry(QStringLiteral("001001003"), QStringLiteral("2"), QStringLiteral("电流"));
    addEntry(QStringLiteral("001001004"), QStringLiteral("1"), QStringLiteral("外观"));
    addEntry(QStringLiteral("001002001"), QStringLiteral("2"), QStringLiteral("电梯速度"));
    w_gz_sbwh *w = openOn(QStringLiteral("yxcs"));
    ASSERT_TRUE(w);
    const QDateTime day = today();
    EXPECT_TRUE(inReadingDialog(w, "m_operation_add", [&](w_sb_cswh *d) {
        EXPECT_EQ(d->title(), QStringLiteral("设备运行参数记录维护"));
        EXPECT_EQ(d->dw_2->dataObject(), QStringLiteral("d_sb_yxcswh"));
        EXPECT_EQ(d->dw_2->getItemString(1, QStringLiteral("fds_sbbh")).trimmed(), QStringLiteral("SB-01"));
        EXPECT_EQ(d->dw_2->getItemString(1, QStringLiteral("fds_sbmc")).trimmed(), QStringLiteral("水泵"));
        EXPECT_EQ(d->dw_2->getItemString(1, QStringLiteral("fds_jlr")), gs_czyxm);
        EXPECT_EQ(d->dw_2->dataStore()->getItem(1, QStringLiteral("fdd_jlrq")).toDateTime(), day);
        // Flagged entries, the patrol item and the other equipment's parameter get no row.
        EXPECT_EQ(columnText(d->dw_1, "fds_csmc"), QStringLiteral("001001001,001001003"));
        EXPECT_EQ(cellText(d, QStringLiteral("dw_1"), 2, QStringLiteral("fds_csmc")), QStringLiteral("电流"));
        // The operator's recorder, trimmed, and a new date go onto every row.
        typeHeader(d, "fds_jlr", QStringLiteral("  张三 "));
        typeHeader(d, "fdd_jlrq", day.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(columnText(d->dw_1, "fds_jlr"), QStringLiteral("张三,张三"));
        for (int r = 1; r <= 2; ++r)
            EXPECT_EQ(d->dw_1->dataStore()->getItem(r, QStringLiteral("fdd_jlrq")).toDateTime(), day.addDays(-1));
        // Only the header edited: nothing to save, nothing asked.
        EXPECT_EQ(d->dw_1->ii_edit, 0);
        click(d, QStringLiteral("cb_1"));
        EXPECT_TRUE(d->isOpen());
        // An empty value is refused by its heading.
        responder.answer(1, QStringLiteral("参数值 为空，请录入数据！"));
        EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_csz"), QStringLiteral("220")));
        click(d, QStringLiteral("cb_1"));
        EXPECT_TRUE(d->isOpen());
        EXPECT_EQ(d->dw_1->ii_save, -1);
        EXPECT_EQ(count(QStringLiteral("tb_sb_sbyxcsb"), QStringLiteral("001001")), 0);
        EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 2, QStringLiteral("fds_csz"), QStringLiteral("5")));
        click(d, QStringLiteral("cb_1"));
        EXPECT_FALSE(d->isOpen());
    }));
    EXPECT_EQ(stored("select count(*) from tb_sb_sbyxcsb where fds_sbbm = '001001' and fds_jlr = '张三' and fds_ywdbm = ? and "
                     "fds_czybm = ? and fdd_jlrq = ?",
                     {gs_ywdbm, gs_czybm, day.addDays(-1)}),
              QStringLiteral("2"));
    EXPECT_EQ(storedRows(QStringLiteral("tb_sb_sbyxcsb"), QStringLiteral("001001")),
              QStringLiteral("0010010001/000001/001001001/220 0010010002/000001/001001003/5"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReadingDialogDb, APatrolWantsItsPeopleAndFindingsButNotItsRemarks)
{
    addEntry(QStringLiteral("001001001"), QStringLiteral("1"), QStringLiteral("外观"));
    addEntry(QStringLiteral("001001002"), QStringLiteral("1"), QStringLiteral("声音"));
    struct Case { const char *name; const char *fzr; const char *xcr; std::vector<const char *> findings; const char *refusal; };
    const Case cases[] = {
        {"no one in charge", "", "王五", {"好", "好"}, "负责人 为空，请录入数据！"},
        {"a blank patroller", "赵六", "  ", {"好", "好"}, "巡查人 为空，请录入数据！"},
        {"one finding empty", "赵六", "王五", {"好", ""}, "巡查情况 为空，请录入数据！"},
        {"remarks all empty", "赵六", "王五", {"好", "异响"}, nullptr},
    };
    w_gz_sbwh *w = openOn(QStringLiteral("xcjl"));
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refusal) {
            responder.answer(1, QString::fromUtf8(c.refusal));
            responder.answer(2, QStringLiteral("数据已改变，是否保存？"));
        }
        EXPECT_TRUE(inReadingDialog(w, "m_operation_add", [&](w_sb_cswh *d) {
            EXPECT_EQ(d->title(), QStringLiteral("巡查记录维护"));
            EXPECT_EQ(d->dw_1->dataObject(), QStringLiteral("d_sb_xcjlf"));
            EXPECT_EQ(cellText(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_xcxm")), QStringLiteral("外观"));
            typeHeader(d, "fds_fzr", QString::fromUtf8(c.fzr));
            typeHeader(d, "fds_xcr", QString::fromUtf8(c.xcr));
            for (int r = 1; r <= 2; ++r) {
                if (*c.findings[size_t(r - 1)]) {
                    EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), r, QStringLiteral("fds_xcqk"), QString::fromUtf8(c.findings[size_t(r - 1)])));
                }
            }
            click(d, QStringLiteral("cb_1"));
            EXPECT_EQ(d->isOpen(), c.refusal != nullptr);
        }));
        EXPECT_EQ(count(QStringLiteral("tb_sb_sbxcjlb"), QStringLiteral("001001")), c.refusal ? 0 : 2);
        EXPECT_EQ(responder.pending(), 0);
    }
    EXPECT_EQ(stored("select count(*) from tb_sb_sbxcjlb where fds_fzr = '赵六' and fds_xcr = '王五' and fds_xcbh = '0000000001'"),
              QStringLiteral("2"));
}

TEST_F(ReadingDialogDb, WithoutLiveEntriesTheDialogSaysAddingFailedAndHasNothingToSave)
{
    addEntry(QStringLiteral("001001001"), QStringLiteral("2"), QStringLiteral("电压"), 1);
    w_gz_sbwh *w = openOn(QStringLiteral("yxcs"));
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("增加失败！"));
    EXPECT_TRUE(inReadingDialog(w, "m_operation_add", [&](w_sb_cswh *d) {
        EXPECT_EQ(d->dw_1->rowCount(), 0);
        EXPECT_EQ(d->dw_2->getItemString(1, QStringLiteral("fds_sbmc")).trimmed(), QStringLiteral("水泵"));
        click(d, QStringLiteral("cb_1"));
        EXPECT_TRUE(d->isOpen());
    }));
    EXPECT_EQ(message().StringParm, QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("tb_sb_sbyxcsb"), QStringLiteral("001001")), 0);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReadingDialogDb, AChangedGroupKeepsItsCodesAndTheHeaderAloneMarksItChanged)
{
    const QDateTime day = today();
    addEntry(QStringLiteral("001001001"), QStringLiteral("1"), QStringLiteral("外观"));
    addPatrol(QStringLiteral("001001001"), QStringLiteral("0000000003"), day, QStringLiteral("001001001"));
    addPatrol(QStringLiteral("001001002"), QStringLiteral("0000000003"), day, QStringLiteral("001001009"));
    w_gz_sbwh *w = openOn(QStringLiteral("xcjl"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_xcjlg->rowCount(), 1);
    EXPECT_EQ(w->dw_xcjlf->rowCount(), 2);

    struct Case { const char *name; int answer; bool saves; };
    const Case cases[] = {{"closing and No", 2, false}, {"closing and Yes", 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.answer(c.answer, QStringLiteral("数据已改变，是否保存？"));
        EXPECT_TRUE(inReadingDialog(w, "m_operation_modify", [&](w_sb_cswh *d) {
            EXPECT_EQ(d->dw_1->rowCount(), 2);
            EXPECT_EQ(d->dw_2->getItemString(1, QStringLiteral("fds_xcr")).trimmed(), QStringLiteral("王五"));
            typeHeader(d, "fds_xcr", QStringLiteral("孙七 "));
            EXPECT_EQ(d->dw_1->ii_edit, 1);
            click(d, QStringLiteral("cb_2"));
            EXPECT_FALSE(d->isOpen());
        }));
        EXPECT_EQ(message().StringParm, c.saves ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(stored("select count(*) from tb_sb_sbxcjlb where fds_xcr = '孙七'"), c.saves ? QStringLiteral("2") : QStringLiteral("0"));
    }
    // The codes and number stay; the list row and the form are read again.
    EXPECT_EQ(storedRows(QStringLiteral("tb_sb_sbxcjlb"), QStringLiteral("001001")),
              QStringLiteral("001001001/0000000003/001001001/正常 001001002/0000000003/001001009/正常"));
    EXPECT_EQ(w->dw_xcjlg->getItemString(1, QStringLiteral("fds_xcr")).trimmed(), QStringLiteral("孙七"));
    EXPECT_EQ(columnText(w->dw_xcjlf, "fds_xcr"), QStringLiteral("孙七,孙七"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReadingDialogDb, AFailingSaveKeepsTheDialogAndTheNextSaveDrawsAgain)
{
    addEntry(QStringLiteral("001001001"), QStringLiteral("2"), QStringLiteral("电压"));
    w_gz_sbwh *w = openOn(QStringLiteral("yxcs"));
    ASSERT_TRUE(w);
    // Another workstation's reading row holds the code the first save reads no trace of.
    auto other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    responder.answer(1, QStringLiteral("数据保存失败，请检查！"));
    EXPECT_TRUE(inReadingDialog(w, "m_operation_add", [&](w_sb_cswh *d) {
        typeRows(d, "fds_csz", QStringLiteral("v"));
        execute(testDbms() == Dbms::SQLite ? "create trigger refuse_reading before insert on tb_sb_sbyxcsb begin select raise(abort, 'refused'); end"
                                           : "create function refuse_reading() returns trigger language plpgsql as 'begin raise exception ''refused''; end'");
        if (testDbms() != Dbms::SQLite)
            execute("create trigger refuse_reading before insert on tb_sb_sbyxcsb for each row execute function refuse_reading()");
        click(d, QStringLiteral("cb_1"));
        EXPECT_TRUE(d->isOpen());
        EXPECT_EQ(d->dw_1->ii_save, -1);
        EXPECT_EQ(d->dw_1->ii_edit, 1);
        execute("drop trigger refuse_reading" + QString(testDbms() == Dbms::SQLite ? "" : " on tb_sb_sbyxcsb"));
        other->execute("insert into tb_sb_sbyxcsb (fds_jlbm, fds_xh, fds_sbbm) values ('0010010001', '000001', '001001')");
        other->commit();
        click(d, QStringLiteral("cb_1"));
        EXPECT_FALSE(d->isOpen());
    }));
    EXPECT_EQ(storedRows(QStringLiteral("tb_sb_sbyxcsb"), QStringLiteral("001001")),
              QStringLiteral("0010010001/000001// 0010010002/000002/001001001/v1"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReadingDialogDb, TwoWorkstationsSavingAReadingAtOnceBothStoreWithDistinctCodes)
{
    addEntry(QStringLiteral("001001001"), QStringLiteral("2"), QStringLiteral("电压"));
    addEntry(QStringLiteral("001001002"), QStringLiteral("2"), QStringLiteral("电流"));
    w_gz_sbwh *w = openOn(QStringLiteral("yxcs"));
    ASSERT_TRUE(w);
    auto other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    EXPECT_TRUE(inReadingDialog(w, "m_operation_add", [&](w_sb_cswh *d) {
        typeRows(d, "fds_csz", QStringLiteral("v"));
        OtherWorkstation station(*other, [](Transaction &t) {
            return t.execute("insert into tb_sb_sbyxcsb (fds_jlbm, fds_xh, fds_sbbm, fds_csmc, fds_csz) values "
                             "('0010010001', '000001', '001001', '001001001', 'w1')") == 0
                   && t.execute("insert into tb_sb_sbyxcsb (fds_jlbm, fds_xh, fds_sbbm, fds_csmc, fds_csz) values "
                                "('0010010002', '000001', '001001', '001001002', 'w2')") == 0;
        });
        int inserts = 0;
        station.releaseAtInsert(d->dw_1, inserts);
        click(d, QStringLiteral("cb_1"));
        EXPECT_EQ(station.finish(), 0);
        EXPECT_FALSE(d->isOpen());
        EXPECT_GE(inserts, 1);
    }));
    EXPECT_EQ(storedRows(QStringLiteral("tb_sb_sbyxcsb"), QStringLiteral("001001")),
              QStringLiteral("0010010001/000001/001001001/w1 0010010002/000001/001001002/w2 "
                             "0010010003/000002/001001001/v1 0010010004/000002/001001002/v2"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReadingDialogDb, TheHeaderShowsTheRecorderAndDateOfTheGroupOpenedAndNothingForAGroupGone)
{
    addEntry(QStringLiteral("001001001"), QStringLiteral("2"), QStringLiteral("电压"));
    // Both in the month the lists show.
    const MonthWindow m = monthWindow(today().date());
    const QDateTime first(m.start, QTime(0, 0));
    const QDateTime second(m.end.addDays(-1), QTime(0, 0));
    addReading(QStringLiteral("0010010001"), QStringLiteral("000001"), first, QStringLiteral("001001001"), QStringLiteral("1"),
               QStringLiteral("李四"));
    addReading(QStringLiteral("0010010002"), QStringLiteral("000002"), second, QStringLiteral("001001001"), QStringLiteral("2"),
               QStringLiteral("王五"));
    w_gz_sbwh *w = openOn(QStringLiteral("yxcs"));
    ASSERT_TRUE(w);
    ui::DwControl *groups = list(w);
    ASSERT_EQ(groups->rowCount(), 2);
    struct Case { const char *group; bool gone; const char *recorder; QDate date; };
    const Case cases[] = {
        {"000002", false, "王五", second.date()},
        {"000001", false, "李四", first.date()},
        {"000002", true, "", QDate()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.group);
        for (int r = 1; r <= groups->rowCount(); ++r)
            if (groups->getItemString(r, QStringLiteral("fds_xh")) == QLatin1String(c.group))
                groups->setRow(r);
        // Another workstation takes the group's rows after it was listed here.
        if (c.gone)
            execute("delete from tb_sb_sbyxcsb where fds_xh = ?", {QString::fromLatin1(c.group)});
        EXPECT_TRUE(inReadingDialog(w, "m_operation_modify", [&](w_sb_cswh *d) {
            EXPECT_EQ(d->dw_2->rowCount(), 1);
            EXPECT_EQ(d->dw_2->getItemString(1, QStringLiteral("fds_jlr")).trimmed(), QString::fromUtf8(c.recorder));
            EXPECT_EQ(d->dw_2->getItemDateTime(1, QStringLiteral("fdd_jlrq")).date(), c.date);
            EXPECT_EQ(d->dw_2->modifiedCount(), 0);
        }));
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReadingDialogDb, DeclaredSave_w_sb_cswh)
{
    addEntry(QStringLiteral("001001201"), QStringLiteral("2"), QStringLiteral("电压"));
    // A new reading is the register's 增加记录, all the operator holds.
    m_sheet = openSheet({QStringLiteral("06_01_03")});
    ASSERT_TRUE(onKind(QStringLiteral("yxcs")));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_sb_cswh"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_sb_cswh"), inside);
                               press(m_sheet, "m_operation_add");
                           },
                       .type = [](ui::Window *d) { typeRows(dynamic_cast<w_sb_cswh *>(d), "fds_csz", QStringLiteral("220")); },
                       .stored =
                           [&] {
                               return stored("select count(*) from tb_sb_sbyxcsb") + QLatin1Char('|')
                                      + stored("select max(fds_jlbm || '|' || fds_csmc || '|' || fds_csz) from tb_sb_sbyxcsb");
                           },
                       .before = QStringLiteral("0|"),
                       .after = QStringLiteral("1|0010010001|001001201|2201"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("06_01_03"),
                       .question = QStringLiteral("数据已改变，是否保存？"),
                       .yesNo = true});
}

} // namespace
