// Rent pricing from the main menu: the rooms of the range chosen in the range picker listed with
// their areas, a unit price typed on a room giving its monthly rent over the area of the rent
// basis, and the save storing price and rent, the rent worked out on the area the room has then.
#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "rentlib/leases/w_cz_zjdj.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class RentPricingDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')");
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', 0, '001')");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fds_dyhm, fds_fclc, fds_fchm, fdn_jzmj, "
                "fdn_tnmj, fdn_symj, fds_fczt, fdb_scbs) values "
                "('001001001001', '1-101', '001001', '001001001', '001001', '1', '1', '1', 100.5, 80.25, 70, '0', 0), "
                "('001001001002', '1-102', '001001', '001001001', '001001', '1', '1', '2', 90, 60.333, 55, '0', 0), "
                "('001001001003', '1-103', '001001', '001001001', '001001', '1', '1', '3', 50, 40, 35, '0', 0)");
    }

    w_cz_zjdj *openPricing()
    {
        frame = loginHolding({QStringLiteral("09_01_01"), QStringLiteral("09_01_02")});
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_zldj")));
        processEvents();
        auto *w = dynamic_cast<w_cz_zjdj *>(frame->activeSheet());
        EXPECT_TRUE(w);
        return w;
    }

    // The project's every room, as the range picker's OK hands it with nothing typed.
    void pickWholeProject(w_cz_zjdj *w)
    {
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_lrfw"), [&](ui::Window *p) {
            ran = true;
            EXPECT_EQ(p->title(), QStringLiteral("确定房屋调整范围"));
            EXPECT_TRUE(clickOnScreen(p, QStringLiteral("cb_1")));
        });
        ASSERT_TRUE(clickOnScreen(w, QStringLiteral("cb_1")));
        processEvents();
        EXPECT_TRUE(ran);
    }

    // "room price/rent" of every room, at the columns' scale.
    QStringList stored()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_fjh, fdn_mjdj, fdn_zjzj from tb_zl_fczlb order by fds_fcbm"));
        while (c->fetch() == 0) {
            auto at2 = [](const QVariant &v) {
                const std::optional<Decimal> d = Decimal::fromVariant(v);
                return d ? d->toString(2) : QStringLiteral("null");
            };
            out << c->value(0).toString().trimmed() + QLatin1Char(' ') + at2(c->value(1)) + QLatin1Char('/') + at2(c->value(2));
        }
        return out;
    }

    ui::Frame *frame = nullptr;
};

TEST_F(RentPricingDb, APriceTypedGivesTheRentOverTheBasisAreaAndTheSaveStoresBoth)
{
    // Basis, price typed on 1-101 and 1-102, the rents shown (worked by hand: 80.250 x 12.50 =
    // 1003.125, 60.333 x 8.80 = 530.9304; 100.500 x 12.50 = 1256.25, 90 x 8.80 = 792.00; 70 x 12.50 =
    // 875.00, 55 x 8.80 = 484.00).
    struct Case { int basis; const char *first; const char *second; };
    const Case cases[] = {
        {2, "1003.13", "530.93"},
        {1, "1256.25", "792.00"},
        {3, "875.00", "484.00"},
    };
    w_cz_zjdj *w = openPricing();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.basis);
        execute("update tb_gy_xtcsb set fdn_zd3 = ?", {c.basis});
        execute("update tb_zl_fczlb set fdn_mjdj = null, fdn_zjzj = null");
        pickWholeProject(w);
        ASSERT_EQ(w->dw_1->rowCount(), 3);
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_tnmj")), QStringLiteral("80.250"));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_mjdj"), QStringLiteral("12.5")));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_mjdj"), QStringLiteral("8.8")));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_zjzj")), QString::fromLatin1(c.first));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_zjzj")), QString::fromLatin1(c.second));
        ASSERT_TRUE(clickToolbar(frame, QStringLiteral("m_operation_save")));
        processEvents();
        EXPECT_EQ(stored(), (QStringList{QStringLiteral("1-101 12.50/") + QString::fromLatin1(c.first),
                                         QStringLiteral("1-102 8.80/") + QString::fromLatin1(c.second), QStringLiteral("1-103 null/null")}));
    }
    EXPECT_EQ(responder.pending(), 0);
}

// Another workstation corrects the room's area after the price was typed: the rent stored is the
// price over the area the room has when it is saved (61.000 x 8.80 = 536.80), and the list shows it.
TEST_F(RentPricingDb, TheRentStoredIsWorkedOnTheAreaTheRoomHasAtTheSave)
{
    execute("update tb_gy_xtcsb set fdn_zd3 = 2");
    w_cz_zjdj *w = openPricing();
    ASSERT_TRUE(w);
    pickWholeProject(w);
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_mjdj"), QStringLiteral("8.8")));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_zjzj")), QStringLiteral("530.93"));
    ASSERT_EQ(reader().execute("update tb_zl_fczlb set fdn_tnmj = 61 where fds_fcbm = '001001001002'"), 0);
    reader().commit();
    ASSERT_TRUE(clickToolbar(frame, QStringLiteral("m_operation_save")));
    processEvents();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1-101 null/null"), QStringLiteral("1-102 8.80/536.80"), QStringLiteral("1-103 null/null")}));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_zjzj")), QStringLiteral("536.80"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
