// What the super user sees of the sheet, and the windows it opens: the other fee items of type
// "04" from the settlement page, and the work classifications from the form's dictionary button.
#include "carelib/ServiceFixture.h"

#include "finlib/fees/w_cw_qtsfxm.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "syslib/settings/gstru_cs.h"

using namespace vq;
using namespace vq::test;

namespace {

class ServiceOpenersDb : public ServiceDb {
protected:
    w_gz_ycfw *openAsSuperUser()
    {
        addSuperUser(QStringLiteral("PW0"));
        frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("pw0"));
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_有偿服务")));
        processEvents();
        return dynamic_cast<w_gz_ycfw *>(frame->activeSheet());
    }
};

TEST_F(ServiceOpenersDb, TheSuperUserHasNoCopyOrPrintAndOpensTheOtherFeeItems)
{
    addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-1"), {QStringLiteral("001202403010101")});
    w_gz_ycfw *w = openAsSuperUser();
    ASSERT_TRUE(w);
    for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"})
        EXPECT_FALSE(item(w, n)->visible()) << n;
    w->tab_1->selectTab(5);
    processEvents();
    ASSERT_TRUE(w->cb_3->isVisible());
    ASSERT_TRUE(w->cb_3->isEnabled());
    QString type, table;
    responder.onWindow(QStringLiteral("w_cw_qtsfxm"), [&](ui::Window *win) {
        auto *fees = static_cast<w_cw_qtsfxm *>(win);
        type = fees->is_lx;
        table = fees->is_table;
        fees->close();
    });
    w->cb_3->click();
    EXPECT_EQ(type, QStringLiteral("04"));
    EXPECT_EQ(table, QStringLiteral("tb_fw_fyjsb"));
    // No fee item of the type yet: the choice still has its one empty line.
    dw::DataStore *fees = nullptr;
    ASSERT_EQ(w->dw_js->dataStore()->getChild(QStringLiteral("fds_ejfybm"), fees), 1);
    ASSERT_EQ(fees->rowCount(), 1);
    EXPECT_EQ(fees->getItemString(1, QStringLiteral("fds_fylx")), QStringLiteral("04"));
    EXPECT_EQ(responder.pending(), 0);
}

// The other fee items opened from 金额结算 are stored and deleted under 新增费用's right (06_08_10):
// taken away from another workstation while the dialog stands, the delete is refused in the kit's
// words and the item stays live; granted again, the same delete marks it.
TEST_F(ServiceOpenersDb, TheOtherFeeItemsDeleteReadsItsRightAtTheWrite)
{
    addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-1"), {QStringLiteral("001202403010101")});
    execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values ('F01', '维修费', '04', 0, 30)");
    w_gz_ycfw *w = openSheet(QStringLiteral("m_有偿服务"), allRights() << QStringLiteral("06_08_10"));
    ASSERT_TRUE(w);
    processEvents();
    w->tab_1->selectTab(5);
    processEvents();
    ASSERT_TRUE(w->cb_3->isEnabled());
    const QString ask = QStringLiteral("真的要删除吗?");
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    auto live = [this] { return stored("select fdb_scbs from tb_zl_qtsfxmb where fds_ejfybm = 'F01'"); };
    bool opened = false;
    responder.onWindow(QStringLiteral("w_cw_qtsfxm"), [&](ui::Window *win) {
        opened = true;
        auto *fees = static_cast<w_cw_qtsfxm *>(win);
        revokeMeanwhile(QStringLiteral("06_08_10"));
        const int row = fees->dw_1->find(QStringLiteral("fds_ejfybm = 'F01'"), 1, fees->dw_1->rowCount());
        ASSERT_GT(row, 0);
        fees->dw_1->setRow(row);
        responder.clear();
        responder.answer(1, ask).answer(1, noRight);
        ASSERT_TRUE(click(fees, QStringLiteral("cb_3")));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), (QStringList{ask, noRight}));
        EXPECT_EQ(live(), QStringLiteral("0"));

        grantMeanwhile(QStringLiteral("06_08_10"));
        responder.clear();
        fees->dw_1->setRow(row);
        responder.answer(1, ask);
        ASSERT_TRUE(click(fees, QStringLiteral("cb_3")));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_FALSE(responder.messageTexts().contains(noRight));
        EXPECT_EQ(live(), QStringLiteral("1"));
        fees->close();
    });
    w->cb_3->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceOpenersDb, TheDictionaryButtonOpensTheWorkClassificationsOnAnEditableFormOnly)
{
    addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-1"), {QStringLiteral("001202403010101")});
    w_gz_ycfw *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(w->dw_sq->readOnly());
    w->dw_sq->trigger(QStringLiteral("buttonclicked"), {1, 0, QStringLiteral("b_fds_zyfl")});
    EXPECT_EQ(responder.pending(), 0);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    QString category, column;
    responder.onWindow(QStringLiteral("w_zl_zdjswh"), [&](ui::Window *win) {
        const gstru_cs parm = message().PowerObjectParm.value<gstru_cs>();
        category = parm.s.value(1);
        column = parm.s.value(3);
        win->close();
    });
    w->dw_sq->trigger(QStringLiteral("buttonclicked"), {1, 0, QStringLiteral("b_fds_zyfl")});
    EXPECT_EQ(category, QStringLiteral("054"));
    EXPECT_EQ(column, QStringLiteral("fds_zyfl"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
