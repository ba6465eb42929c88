// Pages 完工验收 and 回访记录: the refusals of their saves, the item rows and the request row they
// write, what a new visit shows, and the browse state after a save, in both modes.
#include "carelib/ServiceFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kRequest = QStringLiteral("0012024030101");

class ServiceLaterDb : public ServiceDb {
protected:
    // A stored request with two work items, chosen, and `page` current with edit mode on.
    w_gz_ycfw *openPage(int page, const QString &menuItem = QStringLiteral("m_有偿服务"))
    {
        addRequest(kRequest, menuItem == QStringLiteral("m_报修管理") ? 1 : 0, QStringLiteral("J-1"),
                   {kRequest + QStringLiteral("01"), kRequest + QStringLiteral("02")});
        w_gz_ycfw *w = openSheet(menuItem);
        if (!w)
            return nullptr;
        processEvents();
        w->dw_1->setRow(1);
        processEvents();
        w->tab_1->selectTab(page);
        processEvents();
        EXPECT_EQ(w->ii_index, page);
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        return w;
    }

    void save(w_gz_ycfw *w, int expected)
    {
        message().DoubleParm = -1;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(int(message().DoubleParm), expected);
    }

    // Browse: read-only, only 修改数据 on, and not ticked.
    static void expectBrowse(w_gz_ycfw *w, ui::DwControl *dw)
    {
        EXPECT_TRUE(dw->readOnly());
        EXPECT_TRUE(item(w, "m_operation_modify")->enabled());
        EXPECT_FALSE(item(w, "m_operation_modify")->checked());
        for (const char *n : {"m_operation_save", "m_operation_del", "m_operation_add"})
            EXPECT_FALSE(item(w, n)->enabled()) << n;
    }
};

TEST_F(ServiceLaterDb, TheSavesRefuseWhatIsMissingInOrderAndStoreNothing)
{
    struct Case {
        const char *name;
        int page;
        QList<std::pair<const char *, const char *>> typed;
        const char *said;
        const char *column;   // where the cursor is put
    };
    const Case cases[] = {
        {"completion never dated", 4, {{"fds_ysyj", "合格"}}, "请输入完工日期!", "fdd_wcrq"},
        {"completion date cleared", 4, {{"fdd_wcrq", "1900-01-01"}, {"fds_bz", "备"}}, "请输入完工日期!", "fdd_wcrq"},
        {"follow-up: only the record", 6, {{"fds_hfjl", "已修好"}}, "请输入回访人", "fds_hfr"},
        {"follow-up: visitor and manner, no date", 6, {{"fds_hfr", "李四"}, {"fds_hfxs", "电话"}}, "请输入回访时间", "fdd_hfsj"},
        {"follow-up: the date cleared", 6, {{"fds_hfr", "李四"}, {"fdd_hfsj", "1900-01-01"}}, "请输入回访时间", "fdd_hfsj"},
        {"follow-up: no manner", 6, {{"fds_hfr", "李四"}, {"fdd_hfsj", "2024-03-09"}}, "请输入回访形式", "fds_hfxs"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"tb_fw_fwsqb", "tb_fw_fwxmb"})
            execute(QStringLiteral("delete from ") + QLatin1String(t));
        w_gz_ycfw *w = openPage(c.page);
        ASSERT_TRUE(w);
        uo_datawindow *dw = c.page == 4 ? w->dw_wg : w->dw_hf;
        ASSERT_FALSE(dw->readOnly());
        for (const auto &[column, text] : c.typed)
            typeCell(dw, 1, QString::fromLatin1(column), QString::fromUtf8(text));
        responder.answer(1, QString::fromUtf8(c.said));
        save(w, 3);
        EXPECT_EQ(dw->getColumnName(), QString::fromLatin1(c.column));
        EXPECT_FALSE(dw->readOnly());
        EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb where fdd_wcrq is not null or fds_ysyj is not null or fds_bz is not null"),
                  QStringLiteral("0"));
        EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb where fds_hfr is not null or fdd_hfsj is not null or fds_hfxs is not null "
                         "or fds_hfjl is not null"),
                  QStringLiteral("0"));
        EXPECT_EQ(responder.pending(), 0);
        forgetOperator(w->hasPendingChanges());
    }
}

TEST_F(ServiceLaterDb, CompletionWritesEveryEditedItemAndANewVisitShowsTheStoredValues)
{
    for (const char *menu : {"m_有偿服务", "m_报修管理"}) {
        SCOPED_TRACE(menu);
        for (const char *t : {"tb_fw_fwsqb", "tb_fw_fwxmb"})
            execute(QStringLiteral("delete from ") + QLatin1String(t));
        w_gz_ycfw *w = openPage(4, QString::fromUtf8(menu));
        ASSERT_TRUE(w);
        ASSERT_EQ(w->dw_wg->rowCount(), 2);
        ASSERT_EQ(w->dw_wg->getRow(), w->dw_2->getRow());
        // The other item gets a remark and no date; the item shown gets both.
        const int shown = w->dw_wg->getRow();
        const int other = 3 - shown;
        w->dw_wg->scrollToRow(other);
        typeCell(w->dw_wg, other, QStringLiteral("fds_bz"), QStringLiteral("二号"));
        w->dw_wg->scrollToRow(shown);
        typeCell(w->dw_wg, shown, QStringLiteral("fdd_wcrq"), QStringLiteral("2024-03-08"));
        typeCell(w->dw_wg, shown, QStringLiteral("fds_ysyj"), QStringLiteral("合格"));
        EXPECT_TRUE(item(w, "m_operation_save")->enabled());
        save(w, 0);
        const QString shownCode = w->dw_2->getItemString(shown, QStringLiteral("fds_xmbm"));
        const QString otherCode = w->dw_2->getItemString(other, QStringLiteral("fds_xmbm"));
        EXPECT_EQ(stored("select fds_ysyj from tb_fw_fwxmb where fds_xmbm = ?", {shownCode}).trimmed(), QStringLiteral("合格"));
        EXPECT_EQ(reader().selectValue(QStringLiteral("select fdd_wcrq from tb_fw_fwxmb where fds_xmbm = ?"), {shownCode}).toDate(),
                  QDate(2024, 3, 8));
        EXPECT_EQ(stored("select fds_bz from tb_fw_fwxmb where fds_xmbm = ?", {otherCode}).trimmed(), QStringLiteral("二号"));
        EXPECT_TRUE(reader().selectValue(QStringLiteral("select fdd_wcrq from tb_fw_fwxmb where fds_xmbm = ?"), {otherCode}).isNull());
        // Nothing is stamped on the items.
        EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb where fds_czybm is not null"), QStringLiteral("0"));
        expectBrowse(w, w->dw_wg);
        EXPECT_EQ(w->dw_wg->getRow(), w->dw_2->getRow());
        // Leaving over an unsaved edit asks: Cancel stays on the page with it, No drops it.
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        typeCell(w->dw_wg, shown, QStringLiteral("fds_ysyj"), QStringLiteral("返工"));
        responder.answer(3, QStringLiteral("数据已更改,是否存盘?"));
        w->tab_1->selectTab(6);
        processEvents();
        EXPECT_EQ(w->tab_1->selectedTab(), 4);
        EXPECT_EQ(w->dw_wg->getItemString(shown, QStringLiteral("fds_ysyj")).trimmed(), QStringLiteral("返工"));
        responder.answer(2, QStringLiteral("数据已更改,是否存盘?"));
        w->tab_1->selectTab(6);
        processEvents();
        EXPECT_EQ(w->tab_1->selectedTab(), 6);
        w->tab_1->selectTab(4);
        processEvents();
        EXPECT_EQ(w->dw_wg->getItemString(shown, QStringLiteral("fds_ysyj")).trimmed(), QStringLiteral("合格"));
        expectBrowse(w, w->dw_wg);
        EXPECT_EQ(responder.pending(), 0);
        forgetOperator(w->hasPendingChanges());
    }
}

TEST_F(ServiceLaterDb, AnotherItemChosenInTheListIsTheOneTheCompletionSaveChecksAndWrites)
{
    w_gz_ycfw *w = openPage(4);
    ASSERT_TRUE(w);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_2"), 2, QStringLiteral("fds_xmmc")));
    processEvents();
    ASSERT_EQ(w->dw_2->getRow(), 2);
    EXPECT_EQ(w->dw_wg->getRow(), 2);
    // The item chosen is the one shown, checked and written.
    ASSERT_FALSE(w->dw_wg->readOnly());
    typeCell(w->dw_wg, w->dw_wg->getRow(), QStringLiteral("fds_ysyj"), QStringLiteral("待查"));
    responder.answer(1, QStringLiteral("请输入完工日期!"));
    save(w, 3);
    typeCell(w->dw_wg, w->dw_wg->getRow(), QStringLiteral("fdd_wcrq"), QStringLiteral("2024-03-10"));
    save(w, 0);
    EXPECT_EQ(stored("select fds_ysyj from tb_fw_fwxmb where fds_xmbm = ?", {w->dw_2->getItemString(2, QStringLiteral("fds_xmbm"))}).trimmed(),
              QStringLiteral("待查"));
    EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb where fdd_wcrq is not null"), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceLaterDb, TheFollowUpIsWrittenIntoTheRequestRow)
{
    for (const char *menu : {"m_有偿服务", "m_报修管理"}) {
        SCOPED_TRACE(menu);
        for (const char *t : {"tb_fw_fwsqb", "tb_fw_fwxmb"})
            execute(QStringLiteral("delete from ") + QLatin1String(t));
        w_gz_ycfw *w = openPage(6, QString::fromUtf8(menu));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->dw_hf->getItemString(1, QStringLiteral("fds_jddh")).trimmed(), QStringLiteral("J-1"));
        for (const auto &[column, text] : {std::pair{"fds_hfr", "李四"}, std::pair{"fdd_hfsj", "2024-03-09"},
                                            std::pair{"fds_hfxs", "电话"}, std::pair{"fds_hfbz", "住户满意，下次请提前联系"}})
            typeCell(w->dw_hf, 1, QString::fromLatin1(column), QString::fromUtf8(text));
        save(w, 0);
        QVariantList r;
        ASSERT_EQ(reader().selectInto(QStringLiteral("select fds_hfr, fdd_hfsj, fds_hfxs, fds_hfbz, fds_hfjl, fds_jddh from tb_fw_fwsqb where fds_sqbm = ?"),
                                      {kRequest}, r),
                  0);
        EXPECT_EQ(r.value(0).toString().trimmed(), QStringLiteral("李四"));
        EXPECT_EQ(r.value(1).toDate(), QDate(2024, 3, 9));
        EXPECT_EQ(r.value(2).toString().trimmed(), QStringLiteral("电话"));
        EXPECT_EQ(r.value(3).toString().trimmed(), QStringLiteral("住户满意，下次请提前联系"));
        // The record, opinion and remark may stay empty.
        EXPECT_TRUE(r.value(4).isNull());
        EXPECT_EQ(r.value(5).toString().trimmed(), QStringLiteral("J-1"));
        expectBrowse(w, w->dw_hf);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        typeCell(w->dw_hf, 1, QStringLiteral("fds_hfr"), QStringLiteral("王"));
        responder.answer(2, QStringLiteral("数据已更改,是否存盘?"));
        w->tab_1->selectTab(4);
        processEvents();
        w->tab_1->selectTab(6);
        processEvents();
        EXPECT_EQ(w->dw_hf->getItemString(1, QStringLiteral("fds_hfr")).trimmed(), QStringLiteral("李四"));
        expectBrowse(w, w->dw_hf);
        EXPECT_EQ(responder.pending(), 0);
        forgetOperator(w->hasPendingChanges());
    }
}

} // namespace
