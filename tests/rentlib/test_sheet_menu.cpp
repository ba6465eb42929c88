// A sheet of this library in its own test carries the real sheet menu of the kit below it, as it
// does in the program: the menu comes by name, and its items reach the sheet's events.
#include "main/kit/m_work.h"
#include "support/UiHarness.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/wroot_sheet.h"

using namespace vq;
using namespace vq::ui;

namespace {

struct w_zl_probe : wroot_sheet {
    int saves = 0;
    w_zl_probe() : wroot_sheet(QStringLiteral("w_zl_probe"))
    {
        on(QStringLiteral("ue_action_save"), [this] { ++saves; });
    }
};

const bool probeRegistered = registerWindow(QStringLiteral("w_zl_probe"), [] { return new w_zl_probe; });

class LibrarySheet : public vq::test::UiTest {};

TEST_F(LibrarySheet, CarriesTheRealSheetMenu)
{
    auto *frame = new Frame(QStringLiteral("w_frame_probe"));
    frame->open();
    auto *sheet = dynamic_cast<w_zl_probe *>(openSheet(QStringLiteral("w_zl_probe")));
    ASSERT_TRUE(sheet);
    auto *menu = qobject_cast<m_work *>(sheet->im_work);
    ASSERT_TRUE(menu) << "the sheet's menu is not the kit's m_work";
    EXPECT_EQ(menu->className(), QStringLiteral("m_work"));
    EXPECT_EQ(frame->shownMenu(), menu);

    ASSERT_TRUE(vq::test::chooseMenu(sheet, QStringLiteral("m_operation_save")));
    EXPECT_EQ(sheet->saves, 1);
}

} // namespace
