// The change-record pages as the operator moves between assets: each page shows the rows of the
// asset on the card, the overhaul page keeps or reads its lines by that asset, and a sold or
// scrapped asset locks every page.
#include "carelib/AssetsFixture.h"

using namespace vq;
using namespace vq::test;

namespace {

class AssetRecordsDb : public AssetsDb {
protected:
    void SetUp() override
    {
        AssetsDb::SetUp();
        if (HasFatalFailure())
            return;
        addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
        addAsset(QStringLiteral("00100002"), QStringLiteral("K2"), QStringLiteral("电梯"), QStringLiteral("2024-06-01"));
        addAsset(QStringLiteral("00100003"), QStringLiteral("K3"), QStringLiteral("水泵"));
        addAsset(QStringLiteral("00100004"), QStringLiteral("K4"), QStringLiteral("锅炉"), QString(), QStringLiteral("2024-07-01"));
        for (const char *a : {"00100001", "00100002", "00100004"}) {
            const QString asset = QString::fromLatin1(a);
            execute("insert into tb_zl_zcdxjl (fds_dxbm, fds_zcbm, fdn_je, fds_ejfybm) values (?, ?, 10.00, '006001')", {asset + QStringLiteral("01"), asset});
            execute("insert into tb_zl_zczyjl (fds_zybm, fds_zcbm, fds_cfdd) values (?, ?, '二楼')", {asset + QStringLiteral("01"), asset});
            execute("insert into tb_zl_zctyjlb (fds_tybm, fds_zcbm, fds_tyyy) values (?, ?, '检修')", {asset + QStringLiteral("01"), asset});
            execute("insert into tb_zl_zcyjbd (fds_bdbm, fds_zcbm, fds_bdfs, fdn_bdje, fdn_bdhje) values (?, ?, '评估', -50.00, 1200.50)",
                    {asset + QStringLiteral("01"), asset});
            execute("insert into tb_zl_zcfssb (fds_sbbm, fds_zcbm, fds_sbmc, fdn_sl, fdn_je) values (?, ?, '遥控器', 1, 20.00)",
                    {asset + QStringLiteral("01"), asset});
        }
    }
    static QStringList codes(ui::DwControl *dw, const char *column)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->dataStore()->getItemString(r, QString::fromLatin1(column)).trimmed();
        return out;
    }
};

TEST_F(AssetRecordsDb, EachPageShowsTheRowsOfTheAssetOnTheCardAndASaleLocksThem)
{
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    struct Page { int index; ui::DwControl *dw; const char *key; };
    const Page pages[] = {{2, w->dw_dx, "fds_dxbm"}, {3, w->dw_zy, "fds_zybm"}, {4, w->dw_ty, "fds_tybm"},
                          {5, w->dw_bd, "fds_bdbm"}, {6, w->dw_fs, "fds_sbbm"}};
    // Row, then what each page shows and the menu it leaves; the sold and the scrapped asset's
    // pages are all locked.
    struct Case { int row; const char *shown; const char *menu; };
    for (const Case &c : {Case{1, "0010000101", "1110"}, Case{2, "0010000201", "0000"}, Case{3, "", "1000"},
                          Case{4, "0010000401", "0000"}}) {
        for (const Page &p : pages) {
            SCOPED_TRACE(testing::Message() << "row " << c.row << " page " << p.index);
            page(w, 1);
            w->dw_1->setRow(c.row);
            page(w, p.index);
            EXPECT_EQ(w->idw_tab, p.dw);
            EXPECT_EQ(codes(p.dw, p.key).join(QLatin1Char(',')), QString::fromLatin1(c.shown));
            EXPECT_EQ(menuState(w), QString::fromLatin1(c.menu));
            EXPECT_TRUE(p.dw->readOnly());
        }
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(AssetRecordsDb, TheOverhaulPageKeepsItsLinesUntilAnotherAssetsStoredLinesAreThere)
{
    w_gz_gdzc *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    page(w, 2);
    // A new line on the asset without overhauls stays across a change of page and asset, and
    // brings the page back in edit mode.
    w->dw_1->setRow(3);
    page(w, 1);
    page(w, 2);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_dx, 1, QStringLiteral("fds_zy"), QStringLiteral("新"));
    page(w, 1);
    page(w, 2);
    EXPECT_EQ(w->dw_dx->rowCount(), 1);
    EXPECT_EQ(menuState(w), QStringLiteral("1111"));
    EXPECT_TRUE(item(w, "m_operation_modify")->checked());
    EXPECT_FALSE(w->dw_dx->readOnly());
    // Another asset chosen with the line unsaved: No, and the page reads that asset's lines.
    responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_first")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(codes(w->dw_dx, "fds_dxbm"), QStringList{QStringLiteral("0010000101")});
    // Another asset chosen while the page holds the first asset's stored lines: read again.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    EXPECT_EQ(codes(w->dw_dx, "fds_dxbm"), QStringList{QStringLiteral("0010000201")});
}

} // namespace
