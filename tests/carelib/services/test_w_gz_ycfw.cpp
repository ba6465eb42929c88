// The paid-service sheet opened from the main menu in both modes: its title, pages and rights, the
// list of its mode, a new request with its defaults and cascade, the save's checks and codes, and
// the delete with its refusals.
#include "carelib/ServiceFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "support/OtherWorkstation.h"

using namespace vq;
using namespace vq::test;

namespace {

class ServiceSheetDb : public ServiceDb {
protected:
    // A new request typed in full on the form, with the given work-item numbers typed into new rows.
    void typeRequest(w_gz_ycfw *w, const QStringList &numbers = {QStringLiteral("S1")})
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_sq, 1, QStringLiteral("fds_jddh"), QStringLiteral("J-1"));
        typeCell(w->dw_sq, 1, QStringLiteral("fds_xmbm"), QStringLiteral("花园"));
        typeCell(w->dw_sq, 1, QStringLiteral("fds_dlbm"), QStringLiteral("A座"));
        typeCell(w->dw_sq, 1, QStringLiteral("fds_fcbm"), QStringLiteral("1-101"));
        typeCell(w->dw_sq, 1, QStringLiteral("fds_khbm"), QStringLiteral("王五"));
        for (const QString &n : numbers) {
            w->cb_1->click();
            typeCell(w->dw_2, w->dw_2->rowCount(), QStringLiteral("fds_xmbh"), n);
        }
    }

    void save(w_gz_ycfw *w, int expected)
    {
        message().DoubleParm = -1;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(int(message().DoubleParm), expected);
    }
};

TEST_F(ServiceSheetDb, EachModeHasItsTitlePagesListAndRights)
{
    struct Case {
        const char *menu;
        QStringList rights;
        const char *title;    // "": the application's title, then the repair words and the operator
        const char *tag;
        bool settlement;
        const char *listed;
        bool feeButton;
        bool addCopy, print;  // in the menu, never on the toolbar
    };
    const Case cases[] = {
        {"m_有偿服务", allRights(), "有偿服务", "有偿服务", true, "J-PAID", false, false, false},
        {"m_有偿服务", allRights() << QStringLiteral("06_08_10") << QStringLiteral("06_08_04"), "有偿服务", "有偿服务", true,
         "J-PAID", true, true, false},
        {"m_报修管理", allRights(QStringLiteral("06_15")) << QStringLiteral("06_15_06"), "", "报修管理", false, "J-FIX",
         false, false, true},
    };
    addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-PAID"), {QStringLiteral("001202403010101")});
    addRequest(QStringLiteral("0012024030102"), 1, QStringLiteral("J-FIX"), {QStringLiteral("001202403010201")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menu);
        w_gz_ycfw *w = openSheet(QString::fromUtf8(c.menu), c.rights);
        ASSERT_TRUE(w);
        processEvents();
        const QString title = *c.title ? QString::fromUtf8(c.title) : sappname + QStringLiteral("-报修管理   操作员：") + gs_czyxm;
        EXPECT_EQ(w->title(), title);
        EXPECT_EQ(w->tag(), QString::fromUtf8(c.tag));
        EXPECT_EQ(w->tab_1->isPageVisible(w->tabpage_5), c.settlement);
        ASSERT_EQ(w->dw_1->rowCount(), 1);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_jddh")), QString::fromUtf8(c.listed));
        EXPECT_EQ(w->dw_2->rowCount(), 1);
        EXPECT_TRUE(w->tabpage_2->isEnabled());
        EXPECT_EQ(item(w, "m_operation_addcopy")->visible(), c.addCopy);
        EXPECT_EQ(item(w, "m_operation_print")->visible(), c.print);
        EXPECT_FALSE(item(w, "m_operation_reselectrow")->visible());
        for (const char *n : {"m_operation_addcopy", "m_operation_print", "m_operation_reselectrow"})
            EXPECT_FALSE(item(w, n)->toolbarItemVisible()) << n;
        if (c.settlement) {
            w->tab_1->selectTab(5);
            processEvents();
            EXPECT_TRUE(w->cb_3->isVisible());
            EXPECT_EQ(w->cb_3->isEnabled(), c.feeButton);
        }
        // Each button stands on its own page only.
        struct Page { int page; bool items, fees, requisition; };
        for (const Page &p : {Page{3, false, false, true}, Page{2, false, false, false}, Page{1, true, false, false}}) {
            w->tab_1->selectTab(p.page);
            processEvents();
            EXPECT_EQ(w->cb_1->isVisible(), p.items) << p.page;
            EXPECT_EQ(w->cb_2->isVisible(), p.items) << p.page;
            EXPECT_EQ(w->cb_3->isVisible(), p.fees) << p.page;
            EXPECT_EQ(w->cb_4->isVisible(), p.requisition) << p.page;
        }
        if (*c.title)
            EXPECT_FALSE(shot(frame, QStringLiteral("w_gz_ycfw_paid.png")).isEmpty());
        else
            EXPECT_FALSE(shot(frame, QStringLiteral("w_gz_ycfw_repair.png")).isEmpty());
        forgetOperator();
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(ServiceSheetDb, ANewRequestStartsWithItsDefaultsAndNarrowsItsChoices)
{
    w_gz_ycfw *w = openSheet(QStringLiteral("m_报修管理"));
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    dw::DataStore *ds = w->dw_sq->dataStore();
    ASSERT_EQ(ds->rowCount(), 1);
    EXPECT_EQ(ds->getItemNumber(1, QStringLiteral("fdn_mk")).toLongLong(), 1);
    EXPECT_EQ(ds->getItemDateTime(1, QStringLiteral("fdd_jdrq")).time(), QTime(0, 0));
    EXPECT_EQ(ds->getItemDateTime(1, QStringLiteral("fdd_jdrq")).date(), reader().serverNow().date());
    EXPECT_FALSE(ds->isItemNull(1, QStringLiteral("fdd_yysj")));
    EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_jdr")), gs_czyxm);
    for (const char *c : {"fds_hfr", "fds_wcqx"}) {
        EXPECT_FALSE(ds->isItemNull(1, QString::fromLatin1(c))) << c;
        EXPECT_EQ(ds->getItemString(1, QString::fromLatin1(c)), QString()) << c;
    }
    EXPECT_TRUE(w->cb_1->isEnabled());
    EXPECT_FALSE(item(w, "m_operation_del")->enabled());
    EXPECT_FALSE(w->tabpage_2->isEnabled());
    EXPECT_EQ(w->dw_sq->getColumnName(), QStringLiteral("fds_jddh"));

    // Each level narrows the next and empties what stands below it.
    struct Step { const char *column; const char *text; const char *building, *room, *applicant; int applicants; };
    const Step steps[] = {
        {"fds_xmbm", "花园", "", "", "", -1},
        {"fds_dlbm", "A座", "001001001", "", "", -1},
        {"fds_fcbm", "1-101", "001001001", "001001001001", "", 1},
        {"fds_khbm", "王五", "001001001", "001001001001", "KH00100001", 1},
        {"fds_fcbm", "1-102", "001001001", "001001001002", "", 0},
    };
    for (const Step &s : steps) {
        typeCell(w->dw_sq, 1, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_dlbm")), QString::fromLatin1(s.building)) << s.column << s.text;
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_fcbm")), QString::fromLatin1(s.room)) << s.column << s.text;
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_khbm")), QString::fromLatin1(s.applicant)) << s.column << s.text;
        dw::DataStore *child = nullptr;
        if (s.applicants >= 0 && ds->getChild(QStringLiteral("fds_khbm"), child) == 1) {
            EXPECT_EQ(child->rowCount(), s.applicants) << s.text;
        }
    }
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceSheetDb, TheSaveChecksInOrderThenStoresTheRequestAndItsItemsWithTheirCodes)
{
    w_gz_ycfw *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    dw::DataStore *ds = w->dw_sq->dataStore();
    // The checks stop the save in turn, nothing stored.
    struct Step { const char *column; const char *text; const char *message; };
    const Step steps[] = {
        {"fds_lxdh", "5550101", "请输入‘接待单号’"},
        {"fds_jddh", "J-7", "请输入‘管理区名称’"},
        {"fds_xmbm", "花园", nullptr},
        {"fds_dlbm", "A座", nullptr},
        {"fds_fcbm", "1-101", nullptr},
        {"fds_khbm", "王五", "请添加申请项目"},
    };
    for (const Step &s : steps) {
        if (s.column)
            typeCell(w->dw_sq, 1, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        if (!s.message)
            continue;
        responder.answer(1, QString::fromUtf8(s.message));
        save(w, 3);
        EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb"), QStringLiteral("0"));
    }
    w->cb_1->click();
    responder.answer(1, QStringLiteral("请输入申请编号"));
    save(w, 3);
    EXPECT_EQ(w->dw_2->getColumnName(), QStringLiteral("fds_xmbh"));
    typeCell(w->dw_2, 1, QStringLiteral("fds_xmbh"), QStringLiteral("S9"));
    responder.answer(1, QStringLiteral("请输入项目名称"));
    save(w, 3);
    // A catalogue name wider than the item keeps is refused, not cut.
    typeCell(w->dw_2, 1, QStringLiteral("fds_xmbh"), QStringLiteral("S5"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_xmmc")), QStringLiteral("更换整套卫生间洁具及配件安装调试验收并清理"));
    responder.answer(1, QStringLiteral("第1行的项目名称或记价标准过长！"));
    save(w, 3);
    // The width is the column's, in code-page-936 bytes: eleven Chinese characters take 22.
    execute("insert into tb_fw_fwxmwhb (fds_xmbm, fds_xmbh, fds_xmmc, fds_xmlb, fds_jjbz, fds_czybm, fds_ywdbm) values "
            "('001006', 'S6', '更换卫生间洁具及配件安', '管工', '按套', '00000009', '001')");
    typeCell(w->dw_2, 1, QStringLiteral("fds_xmbh"), QStringLiteral("S6"));
    responder.answer(1, QStringLiteral("第1行的项目名称或记价标准过长！"));
    save(w, 3);
    EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb"), QStringLiteral("0"));
    typeCell(w->dw_2, 1, QStringLiteral("fds_xmbh"), QStringLiteral("S1"));
    typeCell(w->dw_2, 1, QStringLiteral("fdn_je"), QStringLiteral("12.5"));
    w->cb_1->click();
    typeCell(w->dw_2, 2, QStringLiteral("fds_xmmc"), QStringLiteral("通下水"));
    EXPECT_EQ(w->dw_2->getItemString(2, QStringLiteral("fds_xmbh")), QStringLiteral("S3"));
    save(w, 0);
    EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb"), QStringLiteral("1"));
    const QString code = today() + QStringLiteral("01");
    EXPECT_EQ(stored("select fds_jddh || '/' || fds_czybm || '/' || fds_ywdbm || '/' || fdn_mk || '/' || fds_khbm from tb_fw_fwsqb "
                     "where fds_sqbm = ?", {code}),
              QStringLiteral("J-7/00000009/001/0/KH00100001"));
    EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb where fds_sqbm = ? and fds_xmbm in (?, ?)",
                     {code, code + QStringLiteral("01"), code + QStringLiteral("02")}),
              QStringLiteral("2"));
    const auto amount = Decimal::fromVariant(reader().selectValue(QStringLiteral("select fdn_je from tb_fw_fwxmb where fds_xmbm = ?"),
                                                                  {code + QStringLiteral("01")}));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->toString(2), QStringLiteral("12.50"));
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_sqbm")), code);
    EXPECT_TRUE(w->tabpage_2->isEnabled());
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    EXPECT_TRUE(w->dw_sq->readOnly());
    Q_UNUSED(ds);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceSheetDb, CodesFollowTheHighestInUse)
{
    struct Case {
        const char *name;
        QStringList requests;     // tails of today's stored request codes
        QStringList settled;      // tails only settlement lines still carry
        const char *expected;
    };
    const Case cases[] = {
        {"first of the day", {}, {}, "01"},
        {"after 07", {QStringLiteral("07")}, {}, "08"},
        {"after 09", {QStringLiteral("02"), QStringLiteral("09")}, {}, "10"},
        {"after a deleted request's settlement", {QStringLiteral("03")}, {QStringLiteral("05")}, "06"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_fw_fwsqb");
        execute("delete from tb_fw_fyjsb");
        for (const QString &t : c.requests)
            addRequest(today() + t, 0, QStringLiteral("OLD"));
        int line = 1;
        for (const QString &t : c.settled)
            execute("insert into tb_fw_fyjsb (fds_jsbm, fds_sqbm, fds_xmbm, fdn_ysje, fds_ywdbm) values (?, ?, '1', 10, '001')",
                    {QStringLiteral("0010000") + QString::number(line++), today() + t});
        w_gz_ycfw *w = openSheet();
        ASSERT_TRUE(w);
        processEvents();
        typeRequest(w);
        save(w, 0);
        EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb where fds_sqbm = ? and fds_jddh = 'J-1'",
                         {today() + QString::fromLatin1(c.expected)}),
                  QStringLiteral("1"));
        forgetOperator();
    }
}

TEST_F(ServiceSheetDb, NewWorkItemsOfAStoredRequestContinueAfterTheHighestItemCode)
{
    struct Case { const char *name; QStringList stored; int deleteRow; int added; QStringList expected; };
    const Case cases[] = {
        {"04 and 06 plus two", {QStringLiteral("04"), QStringLiteral("06")}, 0, 2, {QStringLiteral("07"), QStringLiteral("08")}},
        {"06 deleted plus one", {QStringLiteral("04"), QStringLiteral("06")}, 2, 1, {QStringLiteral("07")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_fw_fwsqb");
        execute("delete from tb_fw_fwxmb");
        QStringList items;
        for (const QString &t : c.stored)
            items << QStringLiteral("0012024030101") + t;
        addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-1"), items);
        w_gz_ycfw *w = openSheet();
        ASSERT_TRUE(w);
        processEvents();
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        if (c.deleteRow) {
            w->dw_2->setRow(c.deleteRow);
            w->cb_2->click();
        }
        for (int i = 0; i < c.added; ++i) {
            w->cb_1->click();
            typeCell(w->dw_2, w->dw_2->rowCount(), QStringLiteral("fds_xmbh"), QStringLiteral("S1"));
        }
        save(w, 0);
        for (const QString &t : c.expected)
            EXPECT_EQ(stored("select fds_xmmc from tb_fw_fwxmb where fds_xmbm = ?", {QStringLiteral("0012024030101") + t}),
                      QStringLiteral("换灯泡"))
                << t.toStdString();
        EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb"), QString::number(c.stored.size() + c.added - (c.deleteRow ? 1 : 0)));
        forgetOperator();
    }
}

TEST_F(ServiceSheetDb, AFailingItemUpdateTakesTheRequestBackAndASecondSaveStoresBoth)
{
    w_gz_ycfw *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    typeRequest(w, {QStringLiteral("S1"), QStringLiteral("S1")});
    bool refuse = true;
    w->dw_2->on(QStringLiteral("sqlpreview"), [&](const QVariantList &a) {
        return refuse && a.value(1).toInt() == int(dw::SqlKind::Insert) ? 1 : 0;
    });
    responder.answer(1, QStringLiteral("保存数据失败!"));
    save(w, 3);
    EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb"), QStringLiteral("0"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    refuse = false;
    save(w, 0);
    const QString code = today() + QStringLiteral("01");
    EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb where fds_sqbm = ?", {code}), QStringLiteral("1"));
    EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb where fds_xmbm in (?, ?)", {code + QStringLiteral("01"), code + QStringLiteral("02")}),
              QStringLiteral("2"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceSheetDb, TwoWorkstationsSavingOnOneDayStoreDistinctCodes)
{
    w_gz_ycfw *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    typeRequest(w);
    auto other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    const QString theirs = today() + QStringLiteral("01");
    OtherWorkstation station(*other, [&theirs](Transaction &t) {
        return t.execute("insert into tb_fw_fwsqb (fds_sqbm, fds_jddh, fds_ywdbm, fdn_mk) values (?, 'OTHER', '001', 0)", {theirs}) == 0;
    });
    int inserts = 0;
    station.releaseAtInsert(w->dw_sq, inserts);
    save(w, 0);
    EXPECT_EQ(station.finish(), 0);
    // PostgreSQL refuses the first attempt on the other's key; SQLite lets the save wait for its lock.
    EXPECT_EQ(inserts, testDbms() == Dbms::PostgreSQL ? 2 : 1);
    EXPECT_EQ(stored("select fds_sqbm from tb_fw_fwsqb where fds_jddh = 'OTHER'"), theirs);
    EXPECT_EQ(stored("select fds_sqbm from tb_fw_fwsqb where fds_jddh = 'J-1'"), today() + QStringLiteral("02"));
    EXPECT_EQ(stored("select fds_sqbm from tb_fw_fwxmb"), today() + QStringLiteral("02"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceSheetDb, AWorkItemDispatchedMeanwhileIsNotDeletedByTheSave)
{
    addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-1"), {QStringLiteral("001202403010101"), QStringLiteral("001202403010102")});
    w_gz_ycfw *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    w->dw_2->setRow(2);
    w->cb_2->click();
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    // Another workstation dispatches a worker to the item before the save.
    auto other = secondConnection();
    ASSERT_EQ(other->execute("insert into tb_fw_fwpgb (fds_pgbm, fds_xmbm, fds_ygmc) values ('0012024030100001', '001202403010102', '刘')"), 0);
    responder.answer(1, QStringLiteral("该项目有派工记录,不能删除!"));
    save(w, 3);
    EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb"), QStringLiteral("2"));
    EXPECT_EQ(responder.pending(), 0);
    forgetOperator(w->hasPendingChanges());
}

TEST_F(ServiceSheetDb, AUsedUpDayIsRefusedWithNothingStored)
{
    addRequest(today() + QStringLiteral("99"), 0, QStringLiteral("OLD"));
    w_gz_ycfw *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    typeRequest(w);
    responder.answer(1, QStringLiteral("编码已用完，不能再增加记录！"));
    save(w, 3);
    EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb"), QStringLiteral("1"));
    EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceSheetDb, TheDeleteIsRefusedByDispatchAndMaterialsAndTakesTheItemsWithIt)
{
    struct Case { const char *name; const char *blocker; const char *message; bool deleted; };
    const Case cases[] = {
        {"dispatch", "insert into tb_fw_fwpgb (fds_pgbm, fds_xmbm, fds_ygmc) values ('0012024030100001', '001202403010101', '刘')",
         "该申请单有派工记录,不能删除!", false},
        {"materials", "insert into tb_fw_fwllb (fds_llbm, fds_sqbm, fds_lldh) values ('001202403010101', '0012024030101', 'L1')",
         "该申请单有领料记录,不能删除!", false},
        {"settlement", "insert into tb_fw_fyjsb (fds_jsbm, fds_sqbm, fds_xmbm, fdn_ysje) values ('00100001', '0012024030101', '1', 5)",
         nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"tb_fw_fwsqb", "tb_fw_fwxmb", "tb_fw_fwpgb", "tb_fw_fwllb", "tb_fw_fyjsb"})
            execute(QStringLiteral("delete from ") + QLatin1String(t));
        addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-1"), {QStringLiteral("001202403010101")});
        addRequest(QStringLiteral("0012024030102"), 0, QStringLiteral("J-2"));
        execute(QString::fromUtf8(c.blocker));
        w_gz_ycfw *w = openSheet();
        ASSERT_TRUE(w);
        processEvents();
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        else
            responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb where fds_sqbm = '0012024030101'"), c.deleted ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb"), c.deleted ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(w->dw_1->rowCount(), c.deleted ? 1 : 2);
        if (c.deleted) {
            EXPECT_EQ(w->dw_sq->getItemString(1, QStringLiteral("fds_jddh")), QStringLiteral("J-2"));
        }
        EXPECT_EQ(responder.pending(), 0);
        forgetOperator();
    }
}

TEST_F(ServiceSheetDb, ADispatchRowAddedMeanwhileRefusesTheDelete)
{
    addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-1"), {QStringLiteral("001202403010101")});
    w_gz_ycfw *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    responder.answer(1, QStringLiteral("真的要删除吗?"), [this] {
        reader().execute(QStringLiteral("insert into tb_fw_fwpgb (fds_pgbm, fds_xmbm, fds_ygmc) values ('0012024030100001', '001202403010101', '刘')"));
        reader().commit();
    });
    responder.answer(1, QStringLiteral("该申请单有派工记录,不能删除!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb"), QStringLiteral("1"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
