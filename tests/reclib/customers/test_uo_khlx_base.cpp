// Both customer panels show every field of the customer's forms at once: no form scrolls, none
// cuts a field at its edge and no two fields cover one another, also once an existing customer's
// name field is widened over the hidden name button.
#include "reclib/FormSight.h"

#include "reclib/customers/uo_khlx_base.h"
#include "runtime/ui/uo_dw.h"
#include "support/UiHarness.h"

#include <QScrollBar>
#include <memory>

using namespace vq;

namespace {

class CustomerPanelsDb : public test::UiDbTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(CustomerPanelsDb, ShowEveryFieldOfTheirFormsWithoutScrolling)
{
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values "
                                          "('KH00100001', '张三', '0', 0), ('KH00100002', '蓝桥公司', '1', 0)")),
              0);
    QWidget host;
    auto *panel = dynamic_cast<uo_khlx_base *>(ui::createUserObject(QString::fromLatin1(GetParam()), &host));
    ASSERT_NE(panel, nullptr);
    host.resize(panel->size());
    host.show();

    const auto expectWhole = [](ui::uo_dw *dw) {
        SCOPED_TRACE(dw->objectName().toStdString());
        test::processEvents();
        EXPECT_EQ(dw->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(dw->verticalScrollBar()->maximum(), 0);
        const test::FormSight s = test::formSight(dw);
        EXPECT_EQ(s.cut.join(QLatin1Char(',')).toStdString(), "");
        EXPECT_EQ(s.overlapping.join(QLatin1Char(',')).toStdString(), "");
        EXPECT_GE(s.inSight.size(), 8) << s.inSight.join(QLatin1Char(',')).toStdString();
    };
    panel->ue_retrieve(QStringLiteral("KH00100001"));
    expectWhole(panel->dw_kh);
    expectWhole(panel->dw_jt);
    panel->ue_retrieve(QStringLiteral("KH00100002"));
    expectWhole(panel->dw_gs);

    // An existing record's customer: no picker, the name as wide as the two together.
    panel->dw_kh->modify(QStringLiteral("b_khmc.visible = 0"));
    panel->dw_kh->modify(QStringLiteral("fds_khmc.width = 974"));
    expectWhole(panel->dw_kh);
}

INSTANTIATE_TEST_SUITE_P(Panels, CustomerPanelsDb, ::testing::Values("uo_khlx", "uo_khlx_all"));

} // namespace
