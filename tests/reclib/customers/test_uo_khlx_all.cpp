// The customer panel shows one customer: the personal details for a household, the company
// details for any other kind, and an empty customer when none has the code.
#include "reclib/customers/uo_khlx_all.h"
#include "runtime/ui/uo_dw.h"

#include "support/UiHarness.h"

#include <memory>

using namespace vq;

namespace {

class CustomerPanelDb : public test::UiDbTest {
protected:
    void SetUp() override
    {
        test::UiDbTest::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_zjbh, fds_frdb) values "
                                              "('KH00100001', '张三', '0', '110101198005060011', null), "
                                              "('KH00100002', '蓝桥公司', '1', null, '李四'), "
                                              "('KH00100003', '无类型', null, null, null)")),
                  0)
            << db().SQLErrText.toStdString();
        host = std::make_unique<QWidget>();
        panel = dynamic_cast<uo_khlx_all *>(ui::createUserObject(QStringLiteral("uo_khlx_all"), host.get()));
        ASSERT_NE(panel, nullptr);
        host->show();
    }
    void TearDown() override
    {
        host.reset();
        test::UiDbTest::TearDown();
    }
    std::unique_ptr<QWidget> host;
    uo_khlx_all *panel = nullptr;
};

TEST_F(CustomerPanelDb, StartsOnOneEmptyCustomerInTheCommonForm)
{
    EXPECT_EQ(panel->idw_kh, panel->dw_kh);
    EXPECT_EQ(panel->dw_kh->rowCount(), 1);
    EXPECT_EQ(panel->dw_jt->rowCount(), 1) << "the details forms share the common form's row";
    EXPECT_EQ(panel->dw_kh->getItemString(1, QStringLiteral("fds_khbm")), QString());
}

TEST_F(CustomerPanelDb, ShowsTheDetailsFormOfTheCustomersKind)
{
    struct Case {
        const char *name, *code;
        bool household;           // the personal form shows, else the company form
        const char *shownName;    // the name in row 1, empty for the empty customer
    };
    const Case cases[] = {
        {"household", "KH00100001", true, "张三"},
        {"company", "KH00100002", false, "蓝桥公司"},
        {"no kind", "KH00100003", false, "无类型"},
        {"unknown code", "KH00199999", false, ""},
        {"empty code", "", true, ""},
        {"placeholder", "khbm", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        panel->trigger(QStringLiteral("ue_retrieve"), {QString::fromUtf8(c.code)});
        EXPECT_EQ(panel->dw_jt->isVisible(), c.household);
        EXPECT_EQ(panel->dw_gs->isVisible(), !c.household);
        ASSERT_EQ(panel->dw_kh->rowCount(), 1);
        EXPECT_EQ(panel->dw_kh->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QString::fromUtf8(c.shownName));
        if (QByteArray(c.name) == "household") {
            EXPECT_EQ(test::cellText(panel, QStringLiteral("dw_jt"), 1, QStringLiteral("fds_zjbh")), QStringLiteral("110101198005060011"));
        }
        if (QByteArray(c.name) == "company") {
            EXPECT_EQ(test::cellText(panel, QStringLiteral("dw_gs"), 1, QStringLiteral("fds_frdb")), QStringLiteral("李四"));
        }
    }
}

TEST_F(CustomerPanelDb, TheNameButtonShowsTheCustomerPickedAndTheDetailsFormTakesTheCommonFormsReadOnlyState)
{
    panel->dw_kh->setReadOnly(true);
    responder.onWindow(QStringLiteral("w_zl_khxz"), [&](ui::Window *w) {
        ASSERT_TRUE(test::type(w, QStringLiteral("sle_1"), QStringLiteral("张")));
        ASSERT_TRUE(test::click(w, QStringLiteral("cb_3")));
        ASSERT_TRUE(test::click(w, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(test::clickRow(panel, QStringLiteral("dw_kh"), 1, QStringLiteral("b_khmc")));
    EXPECT_EQ(panel->dw_kh->getItemString(1, QStringLiteral("fds_khbm")), QStringLiteral("KH00100001"));
    EXPECT_TRUE(panel->dw_jt->isVisible());
    EXPECT_TRUE(panel->dw_jt->readOnly());
}

} // namespace
