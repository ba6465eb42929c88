// A count typed into the sheet is never thrown away unasked: 退出 and the close box ask and a Yes
// stores it; "abc" left in another line's count stops 退出, 新增, 打开 and the close box with no question.
#include "invlib/stocktaking/StocktakingFixture.h"

#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

struct Leaving {
    const char *name;
    std::function<void(w_kcgl_kcpd *)> command;
};

const Leaving kCloses[] = {
    {"ExitButton", [](w_kcgl_kcpd *w) { EXPECT_TRUE(click(w, QStringLiteral("pb_5"))); }},
    {"CloseBox", [](w_kcgl_kcpd *w) { closeByFrame(w); }},
};
const Leaving kLeavings[] = {
    kCloses[0],
    kCloses[1],
    {"NewButton", [](w_kcgl_kcpd *w) { EXPECT_TRUE(click(w, QStringLiteral("pb_6"))); }},
    {"OpenButton", [](w_kcgl_kcpd *w) { EXPECT_TRUE(click(w, QStringLiteral("pb_2"))); }},
};

const QString kQuestion = QStringLiteral("需要保存当前数据吗？");

class TypedCountDb : public StocktakingDb, public testing::WithParamInterface<Leaving> {
protected:
    // A sheet drawn for 总库 and line 1 counted 7, left in the cell.
    QPointer<w_kcgl_kcpd> counted()
    {
        QPointer<w_kcgl_kcpd> w = openSheet();
        if (!w) {
            ADD_FAILURE() << "no stock-taking sheet";
            return w;
        }
        drawSheet(w, QStringLiteral("总库"));
        EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_scsl"), QStringLiteral("7")));
        return w;
    }
    QString key() { return QStringLiteral("001") + today() + QStringLiteral("01"); }
    QString storedCount()
    {
        return storedOn2nd("select fdn_scsl from tb_kcgl_pdmxb where fds_pdbm = ? and fds_wlbm = '00000001'", {key()});
    }
    int asked(int from)
    {
        int n = 0;
        for (int i = from; i < responder.messages().size(); ++i)
            n += responder.messages().at(i).text == kQuestion;
        return n;
    }
};

TEST_P(TypedCountDb, ARefusedCountStopsTheCommandUnasked)
{
    QPointer<w_kcgl_kcpd> w = counted();
    ASSERT_TRUE(w);
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 2, QStringLiteral("fdn_scsl"), QStringLiteral("abc")));
    const int from = int(responder.messages().size());
    GetParam().command(w);
    processEvents();
    ASSERT_TRUE(w) << "the sheet closed over a refused count";
    EXPECT_EQ(asked(from), 0);
    EXPECT_EQ(cellText(w, QStringLiteral("dw_2"), 2, QStringLiteral("fdn_scsl")), QStringLiteral("abc"));
    EXPECT_EQ(Decimal::fromString(w->dw_2->getItemString(1, QStringLiteral("fdn_scsl"))), Decimal(7));
    EXPECT_EQ(Decimal::fromString(storedCount()), Decimal(5));
    EXPECT_EQ(responder.pending(), 0);
}

class TypedCountCloseDb : public TypedCountDb {};

TEST_P(TypedCountCloseDb, TheCloseAsksAndYesStoresTheCount)
{
    QPointer<w_kcgl_kcpd> w = counted();
    ASSERT_TRUE(w);
    const int from = int(responder.messages().size());
    responder.answer(1, kQuestion);
    responder.answer(1, QStringLiteral("数据保存成功！"));
    GetParam().command(w);
    processEvents();
    EXPECT_EQ(asked(from), 1);
    EXPECT_FALSE(w);
    EXPECT_EQ(Decimal::fromString(storedCount()), Decimal(7));
    EXPECT_EQ(responder.pending(), 0);
}

const auto kName = [](const testing::TestParamInfo<Leaving> &i) { return std::string(i.param.name); };
INSTANTIATE_TEST_SUITE_P(Commands, TypedCountDb, testing::ValuesIn(kLeavings), kName);
INSTANTIATE_TEST_SUITE_P(Closes, TypedCountCloseDb, testing::ValuesIn(kCloses), kName);

} // namespace
