// Rotas on the rota page: the lines a post brings, the save's checks and numbers, and the deletes
// with their roster rows, each rota told by its business point and group number together.
#include "tasklib/SecurityFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "support/OtherWorkstation.h"

using namespace vq;
using namespace vq::test;

namespace {

class RotasDb : public SecurityDb {
protected:
    void SetUp() override
    {
        SecurityDb::SetUp();
        if (HasFatalFailure())
            return;
        addGuard(QStringLiteral("00100001"), QStringLiteral("张三"));
        addGuard(QStringLiteral("00100002"), QStringLiteral("李四"));
        addGuard(QStringLiteral("00100003"), QStringLiteral("走了"), 1);
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0), "
                "('040902', '040', '西门', 0), ('040903', '040', '空岗', 0)");
        execute("insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc) values ('00100001', '040901', '早班'), "
                "('00100002', '040901', '中班'), ('00100003', '040901', '夜班'), ('00100004', '040902', '白班')");
    }

    // A stored rota line of a business point.
    void addLine(const QString &code, int group, const QString &point, const QString &shift, const QString &name = QStringLiteral("老班"))
    {
        execute("insert into tb_ba_bapbb (fds_pbbm, fds_pbmc, fdd_qyrq, fdd_zzrq, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm, "
                "fdn_lhzq, fdn_lhts) values (?, ?, ?, ?, '040901', ?, '张三', ?, 3, ?)",
                {code, name, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 12, 31), QTime(0, 0)), shift, point, group});
    }
    void addRoster(const QString &code, const QString &line)
    {
        execute("insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fds_ywdbm) values (?, ?, '001')", {code, line});
    }

    w_gz_bawh *openRotas()
    {
        w_gz_bawh *w = openSheet();
        if (!w)
            return nullptr;
        w->tab_1->selectTab(2);
        processEvents();
        EXPECT_EQ(w->idw_tab, w->dw_pb);
        return w;
    }

    int save(w_gz_bawh *w, const char *message = nullptr, int answer = 1)
    {
        if (message)
            responder.answer(answer, QString::fromUtf8(message));
        vq::message().DoubleParm = -1;
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        return int(vq::message().DoubleParm);
    }

    void fillRota(w_gz_bawh *w, const QString &name)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_pb, 1, QStringLiteral("fds_pbmc"), name);
        typeCell(w->dw_pb, 1, QStringLiteral("fds_zdbm"), QStringLiteral("东门"));
        typeCell(w->dw_pb, 1, QStringLiteral("fdd_qyrq"), QStringLiteral("2025-01-01"));
        typeCell(w->dw_pb, 1, QStringLiteral("fdd_zzrq"), QStringLiteral("2025-01-31"));
        typeCell(w->dw_pb, 1, QStringLiteral("fdn_lhzq"), QStringLiteral("2"));
        for (int r = 1; r <= w->dw_6->rowCount(); ++r)
            typeCell(w->dw_6, r, QStringLiteral("fds_zbry"), r % 2 ? QStringLiteral("张三") : QStringLiteral("李四"));
    }
};

TEST_F(RotasDb, APostBringsOneLinePerShiftAndAPostWithoutShiftsIsRefused)
{
    w_gz_bawh *w = openRotas();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_pb->rowCount(), 1);
    EXPECT_TRUE(w->dw_pb->readOnly());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    struct Case { const char *post; const char *message; QStringList shifts; };
    const Case cases[] = {
        {"东门", nullptr, {QStringLiteral("00100001"), QStringLiteral("00100002"), QStringLiteral("00100003")}},
        {"西门", nullptr, {QStringLiteral("00100004")}},
        {"空岗", "该岗位尚未设置班次,不能排班!", {}},
    };
    for (const Case &c : cases) {
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        typeCell(w->dw_pb, 1, QStringLiteral("fds_zdbm"), QString::fromUtf8(c.post));
        QStringList shifts;
        for (int r = 1; r <= w->dw_6->rowCount(); ++r) {
            shifts << w->dw_6->getItemString(r, QStringLiteral("fds_bcbm"));
            EXPECT_EQ(w->dw_6->getItemString(r, QStringLiteral("fds_zbry")), QString()) << c.post;
        }
        EXPECT_EQ(shifts, c.shifts) << c.post;
    }
    EXPECT_EQ(w->dw_pb->getItemString(1, QStringLiteral("fds_zdbm")), QString());
    // Only guards in service are offered.
    dw::DataStore *guards = nullptr;
    ASSERT_EQ(w->dw_6->dataStore()->getChild(QStringLiteral("fds_zbry"), guards), 1);
    EXPECT_EQ(guards->rowCount(), 2);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RotasDb, TheSaveChecksTheRotaThenNumbersItsLinesAndGroupPerBusinessPoint)
{
    w_gz_bawh *w = openRotas();
    ASSERT_TRUE(w);
    const QString day = QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    addLine(day + QStringLiteral("007"), 2, QStringLiteral("001"), QStringLiteral("00100004"));
    addLine(QStringLiteral("00220240101001"), 9, QStringLiteral("002"), QStringLiteral("00100004"));
    fillRota(w, QStringLiteral("一月"));
    struct Step { const char *column; const char *text; const char *message; };
    const Step steps[] = {
        {"fdd_qyrq", "1900-01-01", "请输入启用日期!"},
        {"fdd_qyrq", "2025-02-01", "终止日期不能小于起始日期!"},
        {"fdd_zzrq", "2025-02-01", nullptr},
        {"fdn_lhzq", "0", "请输入轮换周期!"},
        {"fdn_lhzq", "3", nullptr},
    };
    for (const Step &s : steps) {
        typeCell(w->dw_pb, 1, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        if (!s.message)
            continue;
        EXPECT_EQ(save(w, s.message), 3) << s.message;
        EXPECT_EQ(stored("select count(*) from tb_ba_bapbb"), QStringLiteral("2")) << s.message;
    }
    w->dw_6->setItem(2, QStringLiteral("fds_zbry"), QString());
    EXPECT_EQ(save(w, "请输入值班人员!"), 3);
    EXPECT_EQ(w->dw_6->getRow(), 2);
    typeCell(w->dw_6, 2, QStringLiteral("fds_zbry"), QStringLiteral("李四"));
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(stored("select count(*) from tb_ba_bapbb where fdn_lhts = 3 and fds_ywdbm = '001'"), QStringLiteral("3"));
    QStringList codes;
    for (const char *shift : {"00100001", "00100002", "00100003"})
        codes << stored("select fds_pbbm from tb_ba_bapbb where fds_bcbm = ? and fdn_lhts = 3", {QString::fromLatin1(shift)}).mid(11);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("008"), QStringLiteral("009"), QStringLiteral("010")}));
    EXPECT_EQ(stored("select fds_pbmc || '/' || fds_zbry || '/' || fdn_lhzq || '/' || fds_czybm from tb_ba_bapbb "
                     "where fds_bcbm = '00100002' and fdn_lhts = 3"),
              QStringLiteral("一月/李四/3/00000009"));
    // Listed at the end and current; read-only, edit mode off.
    ASSERT_EQ(w->dw_12->rowCount(), 1);
    EXPECT_EQ(w->dw_12->getItemString(1, QStringLiteral("fds_pbmc")), QStringLiteral("一月"));
    EXPECT_TRUE(w->dw_pb->readOnly());
    EXPECT_TRUE(w->dw_6->readOnly());

    // A guard changed on the saved rota: codes and group kept, the list line replaced in place.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_pb, 1, QStringLiteral("fds_pbmc"), QStringLiteral("一月改"));
    typeCell(w->dw_6, 1, QStringLiteral("fds_zbry"), QStringLiteral("李四"));
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(stored("select count(*) from tb_ba_bapbb where fdn_lhts = 3 and fds_pbmc = '一月改'"), QStringLiteral("3"));
    EXPECT_EQ(stored("select max(fds_pbbm) from tb_ba_bapbb where fdn_lhts = 3").mid(11), QStringLiteral("010"));
    ASSERT_EQ(w->dw_12->rowCount(), 1);
    EXPECT_EQ(w->dw_12->getItemString(1, QStringLiteral("fds_pbmc")), QStringLiteral("一月改"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RotasDb, ADeleteTakesTheRotasRosterRowsAndLeavesAnotherSitesRotaOfTheSameNumber)
{
    addLine(QStringLiteral("00120240101001"), 1, QStringLiteral("001"), QStringLiteral("00100001"), QStringLiteral("本点"));
    addLine(QStringLiteral("00120240101002"), 1, QStringLiteral("001"), QStringLiteral("00100002"), QStringLiteral("本点"));
    addLine(QStringLiteral("00220240101001"), 1, QStringLiteral("002"), QStringLiteral("00100001"), QStringLiteral("外点"));
    addLine(QStringLiteral("00120240101003"), 2, QStringLiteral("001"), QStringLiteral("00100003"), QStringLiteral("第二"));
    addRoster(QStringLiteral("00120240101000001"), QStringLiteral("00120240101001"));
    addRoster(QStringLiteral("00220240101000001"), QStringLiteral("00220240101001"));
    w_gz_bawh *w = openRotas();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_12->rowCount(), 3);
    const auto rowOf = [w](const char *name) {
        for (int r = 1; r <= w->dw_12->rowCount(); ++r)
            if (w->dw_12->getItemString(r, QStringLiteral("fds_pbmc")) == QString::fromUtf8(name))
                return r;
        return 0;
    };
    // Loading by number and business point: the other site's line of number 1 is not shown.
    w->dw_12->setRow(rowOf("本点"));
    EXPECT_EQ(w->dw_6->rowCount(), 2);
    struct Case { const char *name; const char *question; int answer; const char *lines; const char *roster; };
    const Case cases[] = {
        {"本点", "已经生成了排班详情,\r\n删除该记录时排班详情将会一起删除\r\n真的要删除吗?", 2, "4", "2"},
        {"本点", "已经生成了排班详情", 1, "2", "1"},
        {"第二", "真的要删除吗?", 1, "1", "1"},
    };
    for (const Case &c : cases) {
        w->dw_12->setRow(rowOf(c.name));
        ASSERT_EQ(w->dw_pb->getItemString(1, QStringLiteral("fds_pbmc")), QString::fromUtf8(c.name));
        responder.answer(c.answer, QString::fromUtf8(c.question));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        EXPECT_EQ(stored("select count(*) from tb_ba_bapbb"), QString::fromLatin1(c.lines)) << c.name;
        EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QString::fromLatin1(c.roster)) << c.name;
    }
    EXPECT_EQ(stored("select fds_pbmc || '/' || fds_ywdbm from tb_ba_bapbb"), QStringLiteral("外点/002"));
    ASSERT_EQ(w->dw_12->rowCount(), 1);
    EXPECT_EQ(w->dw_pb->getItemString(1, QStringLiteral("fds_pbmc")), QStringLiteral("外点"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RotasDb, ARepostedRotaSavesWithoutItsDroppedLinesAndTheirRosterAfterYes)
{
    addLine(QStringLiteral("00120240101001"), 1, QStringLiteral("001"), QStringLiteral("00100001"));
    addLine(QStringLiteral("00120240101002"), 1, QStringLiteral("001"), QStringLiteral("00100002"));
    addRoster(QStringLiteral("00120240101000001"), QStringLiteral("00120240101002"));
    w_gz_bawh *w = openRotas();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_6->rowCount(), 2);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_pb, 1, QStringLiteral("fds_zdbm"), QStringLiteral("西门"));
    ASSERT_EQ(w->dw_6->rowCount(), 1);
    typeCell(w->dw_6, 1, QStringLiteral("fds_zbry"), QStringLiteral("李四"));
    // No keeps everything; Yes stores the one new line under the rota's number alone.
    EXPECT_EQ(save(w, "已经生成了排班详情", 2), 3);
    EXPECT_EQ(stored("select count(*) from tb_ba_bapbb"), QStringLiteral("2"));
    ASSERT_EQ(save(w, "已经生成了排班详情", 1), 0);
    EXPECT_EQ(stored("select count(*) || '/' || min(fds_bcbm) || '/' || min(fds_zdbm) from tb_ba_bapbb where fdn_lhts = 1"),
              QStringLiteral("1/00100004/040902"));
    EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QStringLiteral("0"));
    ASSERT_EQ(w->dw_12->rowCount(), 1);
    EXPECT_EQ(w->dw_12->getItemString(1, QStringLiteral("fds_zdbm")), QStringLiteral("040902"));
    // New asks while only the lines hold changes.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_6, 1, QStringLiteral("fds_bz"), QStringLiteral("换人"));
    responder.answer(3, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(w->dw_6->getItemString(1, QStringLiteral("fds_bz")), QStringLiteral("换人"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RotasDb, TwoWorkstationsSavingNewRotasAtOnceBothStoreWithDistinctNumbers)
{
    w_gz_bawh *w = openRotas();
    ASSERT_TRUE(w);
    const QString day = QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    fillRota(w, QStringLiteral("本台"));
    auto other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    OtherWorkstation theirs(*other, [&day](Transaction &t) {
        return t.execute("insert into tb_ba_bapbb (fds_pbbm, fds_pbmc, fds_zdbm, fds_bcbm, fds_ywdbm, fdn_lhts) "
                         "values (?, '别台', '040902', '00100004', '001', 1)",
                         {day + QStringLiteral("001")})
               == 0;
    });
    int inserts = 0;
    theirs.releaseAtInsert(w->dw_6, inserts);
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(theirs.finish(), 0);
    // Three lines: PostgreSQL refuses the first attempt on the other's key, SQLite lets the save
    // wait for its lock.
    EXPECT_GT(inserts, testDbms() == Dbms::PostgreSQL ? 3 : 2);
    EXPECT_EQ(stored("select min(fds_pbbm) || '/' || count(*) || '/' || min(fdn_lhts) || '/' || max(fdn_lhts) from tb_ba_bapbb "
                     "where fds_pbmc = '本台'"),
              day + QStringLiteral("002/3/2/2"));
    EXPECT_EQ(stored("select count(*) from tb_ba_bapbb"), QStringLiteral("4"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RotasDb, ARotaOfAnotherSiteRepostedHereKeepsItsNewLinesUnderItsOwnBusinessPoint)
{
    addLine(QStringLiteral("00120240101001"), 1, QStringLiteral("001"), QStringLiteral("00100001"), QStringLiteral("本点"));
    addLine(QStringLiteral("00220240101001"), 1, QStringLiteral("002"), QStringLiteral("00100001"), QStringLiteral("外点"));
    w_gz_bawh *w = openRotas();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_12->rowCount(), 2);
    for (int r = 1; r <= 2; ++r)
        if (w->dw_12->getItemString(r, QStringLiteral("fds_ywdbm")) == QLatin1String("002"))
            w->dw_12->setRow(r);
    ASSERT_EQ(w->dw_pb->getItemString(1, QStringLiteral("fds_pbmc")), QStringLiteral("外点"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_pb, 1, QStringLiteral("fds_zdbm"), QStringLiteral("西门"));
    ASSERT_EQ(w->dw_6->rowCount(), 1);
    typeCell(w->dw_6, 1, QStringLiteral("fds_zbry"), QStringLiteral("李四"));
    ASSERT_EQ(save(w), 0);
    EXPECT_EQ(rows("select fds_pbmc, fds_ywdbm, fdn_lhts, fds_zdbm, fds_bcbm from tb_ba_bapbb order by fds_ywdbm, fds_pbbm"),
              (QStringList{QStringLiteral("本点|001|1|040901|00100001"), QStringLiteral("外点|002|1|040902|00100004")}));
    // Read again, each site's rota shows its own lines alone.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(w->dw_12->rowCount(), 2);
    for (int r = 1; r <= 2; ++r) {
        w->dw_12->setRow(r);
        EXPECT_EQ(w->dw_6->rowCount(), 1) << r;
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RotasDb, ARosterGeneratedElsewhereBetweenTheQuestionAndTheDeleteIsAskedAboutAfterTheRollback)
{
    addLine(QStringLiteral("00120240101001"), 1, QStringLiteral("001"), QStringLiteral("00100001"), QStringLiteral("本点"));
    w_gz_bawh *w = openRotas();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_12->rowCount(), 1);
    auto other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    const auto generated = [&other] {
        EXPECT_EQ(other->execute("insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fds_ywdbm) values ('00120240101000001', "
                                 "'00120240101001', '001')"),
                  0);
    };
    // No to the roster question: rota and roster stay.
    struct Case { int answer; const char *lines; const char *roster; int listed; };
    for (const Case &c : {Case{2, "1", "1", 1}, Case{1, "0", "0", 0}}) {
        execute("delete from tb_ba_pbjgb");
        responder.answer(1, QStringLiteral("真的要删除吗?"), generated);
        responder.answer(c.answer, QStringLiteral("已经生成了排班详情,\r\n删除该记录时排班详情将会一起删除\r\n真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        EXPECT_EQ(stored("select count(*) from tb_ba_bapbb"), QString::fromLatin1(c.lines)) << c.answer;
        EXPECT_EQ(stored("select count(*) from tb_ba_pbjgb"), QString::fromLatin1(c.roster)) << c.answer;
        EXPECT_EQ(w->dw_12->rowCount(), c.listed) << c.answer;
        EXPECT_EQ(responder.pending(), 0) << c.answer;
    }
}

} // namespace
