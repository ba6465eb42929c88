// The sale and scrapping pages of the fixed-asset sheet, reached from the main menu: their checks,
// a card edit carried into their save, the lock a stored sale puts on the card and its pages, and
// a correction afterwards, each read back through a second connection.
#include "carelib/AssetsFixture.h"

using namespace vq;
using namespace vq::test;

namespace {

class AssetSaleDb : public AssetsDb {
protected:
    w_gz_gdzc *openOnSale(int index = 7)
    {
        addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
        addAsset(QStringLiteral("00100002"), QStringLiteral("K2"), QStringLiteral("电梯"));
        return openOnPage(index);
    }
    QString sale(const char *column)
    {
        return stored(QStringLiteral("select %1 from tb_zl_gdzcb where fds_zcbm = '00100001'").arg(QLatin1String(column)));
    }
};

TEST_F(AssetSaleDb, TheSaleIsCheckedInOrderAndStoredWhole)
{
    w_gz_gdzc *w = openOnSale();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->idw_tab, w->dw_cs);
    // The page comes up read-only; only 修改数据 opens it.
    EXPECT_EQ(menuState(w), QStringLiteral("0100"));
    EXPECT_TRUE(w->dw_cs->readOnly());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    // Each step types one field and saves; a refusal names the first missing entry only and puts
    // the cursor there.
    struct Step { const char *column; const char *text; const char *message; const char *focus; };
    const Step steps[] = {
        {"fds_pzhs", "PZ-1", "请输入出售日期!", "fdd_csrq"},
        {"fdd_csrq", "1900-01-01", "请输入出售日期!", "fdd_csrq"},
        {"fdd_csrq", "1900-01-02", "请输入出售方式!", "fds_csfs"},
        {"fds_csfs", " ", "请输入购入单位!", "fds_grdw"},
        {"fds_grdw", "旧货公司", "请输入出售金额!", "fdn_csje"},
        {"fdn_csje", "0", "请输入出售金额!", "fdn_csje"},
        {"fdn_csje", "-100", nullptr, nullptr},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.text);
        typeCell(w->dw_cs, 1, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        if (s.message)
            responder.answer(1, QString::fromUtf8(s.message));
        save(w);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(int(message().DoubleParm), s.message ? 3 : 0);
        if (s.message) {
            EXPECT_EQ(w->dw_cs->getColumnName(), QString::fromLatin1(s.focus));
            EXPECT_TRUE(on(w, "m_operation_save"));
            EXPECT_TRUE(sale("fdd_csrq").isEmpty());
        }
    }
    EXPECT_EQ(sale("fds_pzhs"), QStringLiteral("PZ-1"));
    EXPECT_EQ(sale("fds_grdw"), QStringLiteral("旧货公司"));
    EXPECT_EQ(money("select fdn_csje from tb_zl_gdzcb where fds_zcbm = '00100001'"), QStringLiteral("-100.00"));
    EXPECT_TRUE(sale("fdd_csrq").startsWith(QStringLiteral("1900-01-02")));
    // Saved: read-only, edit mode off, 修改数据 still open for a correction.
    EXPECT_EQ(menuState(w), QStringLiteral("0100"));
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    EXPECT_TRUE(w->dw_cs->readOnly());
    // Nothing pending: nothing said, the outcome left alone.
    message().DoubleParm = 7;
    w->dw_cs->trigger(QStringLiteral("ue_action_save"));
    EXPECT_EQ(int(message().DoubleParm), 7);
}

TEST_F(AssetSaleDb, TheAmountMasksBoundWhatCanBeTyped)
{
    w_gz_gdzc *w = openOnSale(8);
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_bf, 1, QStringLiteral("fdn_ysjz"), QStringLiteral("999999999.99"));
    const auto scrapped = Decimal::fromVariant(w->dw_bf->dataStore()->getItem(1, QStringLiteral("fdn_ysjz")));
    ASSERT_TRUE(scrapped);
    EXPECT_EQ(scrapped->toString(2), QStringLiteral("999999999.99"));
    // The pending scrapping brings the sale page up in edit mode; its price takes six digits.
    page(w, 7);
    ASSERT_FALSE(w->dw_cs->readOnly());
    typeCell(w->dw_cs, 1, QStringLiteral("fdn_csje"), QStringLiteral("1234567.00"));
    EXPECT_NE(Decimal::fromVariant(w->dw_cs->dataStore()->getItem(1, QStringLiteral("fdn_csje"))).value_or(Decimal(0)),
              Decimal::fromString(QStringLiteral("1234567.00")));
}

TEST_F(AssetSaleDb, AStoredSaleLocksTheCardAndItsPagesButNotTheSalePages)
{
    w_gz_gdzc *w = openOnSale(8);
    ASSERT_TRUE(w);
    // A scrapping with its date alone is stored.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_bf, 1, QStringLiteral("fdd_bfqlrq"), QStringLiteral("2024-05-06"));
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_TRUE(sale("fdd_bfqlrq").startsWith(QStringLiteral("2024-05-06")));
    struct Case { int page; const char *menu; bool cardReadOnly; };
    for (const Case &c : {Case{1, "1000", true}, Case{2, "0000", true}, Case{7, "0100", true}, Case{8, "0100", true}}) {
        SCOPED_TRACE(c.page);
        page(w, c.page);
        EXPECT_EQ(menuState(w), QString::fromLatin1(c.menu));
        EXPECT_EQ(w->dw_2->readOnly(), c.cardReadOnly);
    }
    // A scrapped asset still takes a sale, and the sale stays open for correction; an emptied date
    // is refused and the stored one stays.
    page(w, 7);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    for (const auto &[column, text] : {std::pair{"fdd_csrq", "2024-06-01"}, std::pair{"fds_csfs", "拍卖"},
                                       std::pair{"fds_grdw", "回收站"}, std::pair{"fdn_csje", "800"}})
        typeCell(w->dw_cs, 1, QString::fromLatin1(column), QString::fromUtf8(text));
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 0);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_cs, 1, QStringLiteral("fdn_csje"), QStringLiteral("850.50"));
    save(w);
    EXPECT_EQ(money("select fdn_csje from tb_zl_gdzcb where fds_zcbm = '00100001'"), QStringLiteral("850.50"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    w->dw_cs->dataStore()->setItem(1, QStringLiteral("fdd_csrq"), QVariant());
    responder.answer(1, QStringLiteral("请输入出售日期!"));
    message().DoubleParm = 0;
    w->trigger(QStringLiteral("ue_action_save"));
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_TRUE(sale("fdd_csrq").startsWith(QStringLiteral("2024-06-01")));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(AssetSaleDb, ACardEditCarriedIntoTheSaleIsHeldToTheCardsChecks)
{
    w_gz_gdzc *w = openOnSale(1);
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zckh"), QStringLiteral("K2"));
    // The sale page comes up in edit mode with the card's edit pending.
    page(w, 7);
    EXPECT_EQ(menuState(w), QStringLiteral("0101"));
    EXPECT_TRUE(item(w, "m_operation_modify")->checked());
    EXPECT_FALSE(w->dw_cs->readOnly());
    for (const auto &[column, text] : {std::pair{"fdd_csrq", "2024-06-01"}, std::pair{"fds_csfs", "拍卖"},
                                       std::pair{"fds_grdw", "回收站"}, std::pair{"fdn_csje", "800"}})
        typeCell(w->dw_cs, 1, QString::fromLatin1(column), QString::fromUtf8(text));
    // The card's number is another card's: refused with the card's message, nothing stored.
    responder.answer(1, QStringLiteral("资产卡号重复，请修改！"));
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_TRUE(sale("fdd_csrq").isEmpty());
    EXPECT_EQ(sale("fds_zckh"), QStringLiteral("K1"));
    // The name emptied as well: the number is told first, then the name.
    typeCell(w->dw_2, 1, QStringLiteral("fds_zckh"), QStringLiteral("K9"));
    w->dw_2->dataStore()->setItem(1, QStringLiteral("fds_zcmc"), QString());
    responder.answer(1, QStringLiteral("请输入资产名称!"));
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 3);
    // Mended, the save stores the card's edit with the sale, and the list shows it.
    typeCell(w->dw_2, 1, QStringLiteral("fds_zcmc"), QStringLiteral("旧空调"));
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(sale("fds_zckh"), QStringLiteral("K9"));
    EXPECT_EQ(sale("fds_zcmc"), QStringLiteral("旧空调"));
    EXPECT_TRUE(sale("fdd_csrq").startsWith(QStringLiteral("2024-06-01")));
    EXPECT_EQ(w->dw_1->dataStore()->getItemString(1, QStringLiteral("fds_zckh")).trimmed(), QStringLiteral("K9"));
    // Sold: the card and the overhaul page lock.
    page(w, 1);
    EXPECT_EQ(menuState(w), QStringLiteral("1000"));
    page(w, 2);
    EXPECT_EQ(menuState(w), QStringLiteral("0000"));
}

} // namespace
