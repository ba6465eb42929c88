// Saving from the preview: the stored layout opens the next design session in the design view,
// while the canvas stays in the preview the operator chose. An object shrunk to no width is
// stored without design marks.

#include "finlib/DesignerFixture.h"

#include "runtime/dw/LayoutLibrary.h"

using namespace vq;
using namespace vq::test;

namespace {

class DesignerReviewDb : public DesignerDb {};

TEST_F(DesignerReviewDb, SavingFromThePreviewStoresTheDesignView)
{
    w_jktzd *w = designer();
    ASSERT_TRUE(w);
    responder.clear();
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("t_2.x = '150'")), QString());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_预览")));
    ASSERT_EQ(w->dw_1->describe(QStringLiteral("datawindow.print.preview")), QStringLiteral("yes"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_保存")));
    EXPECT_EQ(responder.beeps(), 1);
    ui::DwControl stored;
    ASSERT_EQ(stored.create(dw::libraryExport(library(), QStringLiteral("d_cw_jktzd"))), 1);
    EXPECT_EQ(stored.describe(QStringLiteral("t_2.x")), QStringLiteral("150"));
    EXPECT_EQ(stored.describe(QStringLiteral("datawindow.print.preview")), QStringLiteral("no"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.print.preview")), QStringLiteral("yes"));
    EXPECT_EQ(w->dw_1->rowCount(), 4);

    // The designer opened again shows the design view, its mouse working.
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(responder.messages().isEmpty());
    w = designer();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.print.preview")), QStringLiteral("no"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_2.x")), QStringLiteral("150"));
}

TEST_F(DesignerReviewDb, AnObjectShrunkToNoWidthIsStoredWithoutMarks)
{
    w_jktzd *w = designer();
    ASSERT_TRUE(w);
    responder.clear();
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("t_2.width = '0'")), QString());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_del")));   // nothing marked: the canvas rebuilt
    ASSERT_FALSE(w->is_dwo.contains(QStringLiteral("t_2")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_保存")));
    EXPECT_EQ(responder.beeps(), 1);
    ui::DwControl stored;
    ASSERT_EQ(stored.create(dw::libraryExport(library(), QStringLiteral("d_cw_jktzd"))), 1);
    EXPECT_EQ(stored.describe(QStringLiteral("t_2.border")), QStringLiteral("0"));
    EXPECT_EQ(stored.describe(QStringLiteral("t_2.moveable")), QStringLiteral("0"));
    EXPECT_EQ(stored.describe(QStringLiteral("t_2.resizeable")), QStringLiteral("0"));
    EXPECT_EQ(stored.describe(QStringLiteral("t_3.border")), QStringLiteral("0"));
}

} // namespace
