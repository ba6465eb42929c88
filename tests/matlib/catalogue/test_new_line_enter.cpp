// Enter on a document page's 新增(&N) does what its click does, on every page that adds lines: a
// new document begun from the sheet menu, the button given the keyboard, Enter pressed; the picker
// opens (and is cancelled, adding no line), or the page says first what it needs.
#include "matlib/MaterialsFixture.h"

using namespace vq;
using namespace vq::test;

namespace {

struct Page {
    const char *name;
    int page;
    const char *button;
    const char *lines;
    const char *told;   // the box the button shows first; null: the picker opens
};

const Page kPages[] = {
    {"Receipts", 1, "cb_1", "dw_rkmx", nullptr},
    {"SupplierReturnsWithoutSupplier", 2, "cb_4", "dw_ckmx", "请选择供应商"},
    {"Requisitions", 3, "cb_8", "dw_llmx", nullptr},
    {"StockAdjustments", 7, "cb_10", "dw_tzmx", nullptr},
};

class NewLineEnterDb : public MaterialsDb, public testing::WithParamInterface<Page> {};

TEST_P(NewLineEnterDb, EnterOnNewDoesWhatItsClickDoes)
{
    const Page &p = GetParam();
    // Two materials: the picker takes a list's only row at once.
    addMaterial(QStringLiteral("00100001"), QStringLiteral("M01"), QStringLiteral("水泥"));
    addMaterial(QStringLiteral("00100002"), QStringLiteral("M02"), QStringLiteral("沙子"));
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    w->tab_1->selectTab(p.page);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    bool opened = false;
    if (p.told) {
        responder.answer(1, QString::fromUtf8(p.told));
    } else {
        responder.onWindow(QStringLiteral("w_wl_clxz"), [&](ui::Window *picker) {
            opened = true;
            EXPECT_TRUE(click(picker, QStringLiteral("cb_2")));
        });
    }
    key(w, QString::fromLatin1(p.button), Qt::Key_Return);
    EXPECT_EQ(opened, !p.told);
    EXPECT_EQ(control<ui::DwControl>(w, QString::fromLatin1(p.lines))->rowCount(), 0);
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pages, NewLineEnterDb, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<Page> &i) { return std::string(i.param.name); });

} // namespace
