// Page 派工: workers dispatched to the chosen work item with their codes, the dispatcher written
// into the item alone, the staff lookup, the refresh over all items, the delete, and the questions
// before pending dispatch rows would be dropped.
#include "carelib/ServiceFixture.h"

#include "carelib/services/w_gz_fwxm.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class ServiceDispatchDb : public ServiceDb {
protected:
    w_gz_ycfw *openDispatch()
    {
        addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-1"),
                   {QStringLiteral("001202403010101"), QStringLiteral("001202403010102")});
        execute("insert into tb_fw_fwpgb (fds_pgbm, fds_xmbm, fds_ygbh, fds_ygmc, fds_bz, fdd_pgsj) values "
                "('0012024030100007', '001202403010102', 'G7', '刘', '水电班', '2024-03-01 00:00:00')");
        w_gz_ycfw *w = openSheet();
        if (!w)
            return nullptr;
        processEvents();
        w->tab_1->selectTab(2);
        processEvents();
        return w;
    }

    void save(w_gz_ycfw *w, int expected)
    {
        message().DoubleParm = -1;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(int(message().DoubleParm), expected);
    }

    void addWorker(w_gz_ycfw *w, const char *name)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        if (*name)
            typeCell(w->dw_pg, w->dw_pg->rowCount(), QStringLiteral("fds_ygmc"), QString::fromUtf8(name));
    }
};

TEST_F(ServiceDispatchDb, NewRowsTakeTodaysCodesInListOrderAndANameIsRequired)
{
    w_gz_ycfw *w = openDispatch();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->ii_index, 2);
    EXPECT_EQ(w->dw_pg->rowCount(), 0);
    addWorker(w, "");
    EXPECT_EQ(w->dw_pg->getItemDateTime(1, QStringLiteral("fdd_pgsj")).time(), QTime(0, 0));
    typeCell(w->dw_pg, 1, QStringLiteral("fds_bz"), QStringLiteral("木工班"));
    responder.answer(1, QStringLiteral("请输入员工姓名！"));
    save(w, 3);
    typeCell(w->dw_pg, 1, QStringLiteral("fds_ygmc"), QStringLiteral("王"));
    addWorker(w, "刘");
    // The name known from an earlier row brings its number and team.
    EXPECT_EQ(w->dw_pg->getItemString(2, QStringLiteral("fds_ygbh")), QStringLiteral("G7"));
    EXPECT_EQ(w->dw_pg->getItemString(2, QStringLiteral("fds_bz")), QStringLiteral("水电班"));
    addWorker(w, "赵");
    save(w, 0);
    const QString prefix = today();
    EXPECT_EQ(stored("select count(*) from tb_fw_fwpgb where fds_xmbm = '001202403010101' and fds_ywdbm = '001' and fds_czybm = '00000009' "
                     "and fds_pgbm in (?, ?, ?)",
                     {prefix + QStringLiteral("00001"), prefix + QStringLiteral("00002"), prefix + QStringLiteral("00003")}),
              QStringLiteral("3"));
    EXPECT_EQ(stored("select fds_ygmc from tb_fw_fwpgb where fds_pgbm = ?", {prefix + QStringLiteral("00002")}), QStringLiteral("刘"));
    EXPECT_TRUE(w->dw_pg->readOnly());
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    // The refresh lists the rows of every item of the request.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(w->dw_pg->rowCount(), 4);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceDispatchDb, TheDispatcherAloneIsWrittenIntoItsItem)
{
    w_gz_ycfw *w = openDispatch();
    ASSERT_TRUE(w);
    // An edit of the items pending from page 1 is not the dispatch save's to write.
    w->dw_2->dataStore()->setItem(2, QStringLiteral("fds_bz"), QStringLiteral("未存"));
    w->sle_1->setText(QStringLiteral("  陈主管 "));
    w->sle_1->trigger(QStringLiteral("modified"));
    save(w, 0);
    EXPECT_EQ(stored("select fds_pgr || '/' || fds_czybm from tb_fw_fwxmb where fds_xmbm = '001202403010101'"),
              QStringLiteral("陈主管/00000009"));
    EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb where fds_bz = '未存'"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_fw_fwpgb"), QStringLiteral("1"));
    EXPECT_EQ(w->dw_2->getItemString(2, QStringLiteral("fds_bz")), QStringLiteral("未存"));
    // The same dispatcher again: nothing written, nothing said.
    w->sle_1->setText(QStringLiteral("陈主管"));
    w->sle_1->trigger(QStringLiteral("modified"));
    message().DoubleParm = 7;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 7);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceDispatchDb, TheDispatcherShownIsTheChosenItemsWhileAnItemEditIsPending)
{
    addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-1"),
               {QStringLiteral("001202403010101"), QStringLiteral("001202403010102")});
    execute("update tb_fw_fwxmb set fds_pgr = '李班长' where fds_xmbm = '001202403010102'");
    w_gz_ycfw *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_EQ(w->sle_1->text().trimmed(), QString());
    // An edit of the items pending from page 1: the page keeps what it shows, the dispatcher follows the item.
    w->dw_2->dataStore()->setItem(1, QStringLiteral("fds_bz"), QStringLiteral("未存"));
    struct Step { int row; const char *dispatcher; };
    for (const Step &s : {Step{2, "李班长"}, Step{1, ""}}) {
        w->dw_2->setRow(s.row);
        processEvents();
        EXPECT_EQ(w->sle_1->text().trimmed(), QString::fromUtf8(s.dispatcher)) << s.row;
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceDispatchDb, TheDeleteKeepsTheOtherRowsEdits)
{
    execute("insert into tb_fw_fwpgb (fds_pgbm, fds_xmbm, fds_ygmc) values ('0012024030100001', '001202403010101', '甲'), "
            "('0012024030100002', '001202403010101', '乙')");
    w_gz_ycfw *w = openDispatch();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_pg->rowCount(), 2);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_pg, 2, QStringLiteral("fds_bz"), QStringLiteral("木工班"));
    w->dw_pg->setRow(1);
    responder.answer(2, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_fw_fwpgb"), QStringLiteral("3"));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_fw_fwpgb where fds_pgbm = '0012024030100001'"), QStringLiteral("0"));
    ASSERT_EQ(w->dw_pg->rowCount(), 1);
    EXPECT_EQ(w->dw_pg->getItemString(1, QStringLiteral("fds_bz")), QStringLiteral("木工班"));
    save(w, 0);
    EXPECT_EQ(stored("select fds_bz from tb_fw_fwpgb where fds_pgbm = '0012024030100002'"), QStringLiteral("木工班"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceDispatchDb, PendingRowsAreKeptAcrossPagesAndAskedAboutBeforeAnotherItem)
{
    w_gz_ycfw *w = openDispatch();
    ASSERT_TRUE(w);
    addWorker(w, "王");
    w->tab_1->selectTab(4);
    processEvents();
    w->tab_1->selectTab(2);
    processEvents();
    ASSERT_EQ(w->dw_pg->rowCount(), 1);
    // Another item: Cancel stays, Yes saves the rows for their own item first.
    responder.answer(3, QStringLiteral("数据已更改,是否存盘?"));
    w->dw_2->setRow(2);
    EXPECT_EQ(w->dw_2->getRow(), 1);
    responder.answer(1, QStringLiteral("数据已更改,是否存盘?"));
    w->dw_2->setRow(2);
    EXPECT_EQ(w->dw_2->getRow(), 2);
    EXPECT_EQ(stored("select fds_xmbm from tb_fw_fwpgb where fds_ygmc = '王'"), QStringLiteral("001202403010101"));
    EXPECT_EQ(w->dw_pg->rowCount(), 1);
    EXPECT_EQ(w->dw_pg->getItemString(1, QStringLiteral("fds_ygmc")), QStringLiteral("刘"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceDispatchDb, AnUnsavedItemTakesNoDispatch)
{
    w_gz_ycfw *w = openDispatch();
    ASSERT_TRUE(w);
    w->tab_1->selectTab(1);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    w->cb_1->click();
    typeCell(w->dw_2, 3, QStringLiteral("fds_xmbh"), QStringLiteral("S1"));
    // The dispatch page stays closed to an item not stored; the save there refuses it.
    w->dw_2->dataStore()->resetUpdate();
    w->tab_1->selectTab(2);
    processEvents();
    addWorker(w, "王");
    responder.answer(1, QStringLiteral("该项目还未保存，不能派工！"));
    save(w, 3);
    EXPECT_EQ(stored("select count(*) from tb_fw_fwpgb"), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace

namespace {

class ServiceFullDb : public ServiceDb {};

TEST_F(ServiceFullDb, AFullSequenceIsRefusedWithNothingStored)
{
    struct Case { const char *name; const char *full; };
    const Case cases[] = {
        {"work items of a request", "insert into tb_fw_fwxmb (fds_xmbm, fds_sqbm, fds_xmbh, fds_xmmc) values ('001202403010199', '0012024030101', 'S1', '换灯泡')"},
        {"dispatch rows of a day", "insert into tb_fw_fwpgb (fds_pgbm, fds_xmbm, fds_ygmc) values (?, '001202403010101', '刘')"},
        {"catalogue items", "insert into tb_fw_fwxmwhb (fds_xmbm, fds_xmbh, fds_xmmc) values ('001999', 'S9', '满')"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"tb_fw_fwsqb", "tb_fw_fwxmb", "tb_fw_fwpgb"})
            execute(QStringLiteral("delete from ") + QLatin1String(t));
        // Numbers unique within the catalogue, which a save of its list requires.
        execute("delete from tb_fw_fwxmwhb where fds_xmbm in ('001003', '001004') or fds_xmbm > '001005'");
        addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-1"), {QStringLiteral("001202403010101")});
        const QString full = QString::fromUtf8(c.full);
        execute(full, full.contains(u'?') ? QVariantList{today() + QStringLiteral("99999")} : QVariantList{});
        const QString before = stored("select (select count(*) from tb_fw_fwxmb) || '/' || (select count(*) from tb_fw_fwpgb) || '/' || "
                                      "(select count(*) from tb_fw_fwxmwhb)");
        w_gz_ycfw *w = openSheet();
        ASSERT_TRUE(w);
        processEvents();
        responder.answer(1, QStringLiteral("编码已用完，不能再增加记录！"));
        const QString name = QString::fromUtf8(c.name);
        if (name.startsWith(QStringLiteral("work"))) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
            w->cb_1->click();
            typeCell(w->dw_2, 3, QStringLiteral("fds_xmbh"), QStringLiteral("S1"));
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        } else if (name.startsWith(QStringLiteral("dispatch"))) {
            w->tab_1->selectTab(2);
            processEvents();
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            typeCell(w->dw_pg, w->dw_pg->rowCount(), QStringLiteral("fds_ygmc"), QStringLiteral("王"));
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        } else {
            responder.onWindow(QStringLiteral("w_gz_fwxm"), [this](ui::Window *win) {
                auto *d = static_cast<w_gz_fwxm *>(win);
                d->cb_4->click();
                typeCell(d->dw_1, d->dw_1->getRow(), QStringLiteral("fds_xmbh"), QStringLiteral("S7"));
                typeCell(d->dw_1, d->dw_1->getRow(), QStringLiteral("fds_xmmc"), QStringLiteral("刷漆"));
                d->cb_1->click();
                // The close over the item the refused save left typed asks; No drops it.
                responder.answer(2, QStringLiteral("有数据未存盘, 是否存盘 ?"));
                d->cb_2->click();
            });
            w->cb_5->click();
        }
        EXPECT_EQ(stored("select (select count(*) from tb_fw_fwxmb) || '/' || (select count(*) from tb_fw_fwpgb) || '/' || "
                         "(select count(*) from tb_fw_fwxmwhb)"),
                  before);
        EXPECT_EQ(responder.pending(), 0);
        forgetOperator(w->hasPendingChanges());
    }
}

} // namespace
