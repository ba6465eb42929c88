// The designer reached from "缴款通知单": the full notice loaded from the library file with its
// one sample row and band height, or the missing file told.

#include "DesignerFixture.h"

#include "fun/globals.h"
#include "runtime/ui/Controls.h"

using namespace vq;
using namespace vq::test;

namespace {

class DesignerOpenDb : public DesignerDb {};

TEST_F(DesignerOpenDb, LoadsTheFullNoticeWithOneSampleRow)
{
    w_jktzd *w = designer();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("缴款通知单设计"));
    EXPECT_EQ(w->is_dwoname, QStringLiteral("d_cw_jktzd"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->em_dh->text(), w->dw_1->describe(QStringLiteral("DataWindow.Detail.Height")));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_khmc.type")), QStringLiteral("column"));
    EXPECT_EQ(w->is_syntax, w->dw_1->describe(QStringLiteral("datawindow.syntax")));
}

TEST_F(DesignerOpenDb, MissingLibraryFileIsToldAndTheWindowCloses)
{
    w_jktzd_dy *n = notices();
    ASSERT_TRUE(n);
    ASSERT_TRUE(QFile::remove(library()));
    responder.answer(1);
    ASSERT_TRUE(chooseMenu(n, QStringLiteral("m_sj")));
    processEvents();
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_jktzd")));
    ASSERT_FALSE(responder.messageTexts().isEmpty());
    EXPECT_EQ(responder.messageTexts().back(), QStringLiteral("文件") + gs_workpath + gs_tdfile + QStringLiteral("不存在,不能设置‘缴款通知单’"));
}

} // namespace
