// The room range picker as its openers use it: an operator granted one project sees only that
// project, picks a building (its units, floors and numbers fill in), types ranges, is told of a
// range it cannot read, and hands the rooms back; closing without OK leaves "gg"; a preset
// project the operator was not granted is refused; the batch entry and sealing modes hand on.
#include "reclib/RoomRangeFixture.h"

#include "fun/conditions/str_room_range.h"
#include "reclib/rooms/w_zl_fcwh_pllr.h"
#include "reclib/pickers/w_zl_lrfw.h"
#include "runtime/core/Message.h"

#include <QStyle>
#include <QStyleOptionGroupBox>

using namespace vq;
using namespace vq::test;

namespace {

class RangePickerDb : public RoomRangeDb {
protected:
    // Opens the picker with the mode as its opener does and runs `script` while it waits.
    void openPicker(const QString &mode, std::function<void(w_zl_lrfw *)> script)
    {
        gs_czybm = QStringLiteral("00000007");
        responder.onWindow(QStringLiteral("w_zl_lrfw"), [script](ui::Window *w) {
            auto *p = dynamic_cast<w_zl_lrfw *>(w);
            ASSERT_TRUE(p);
            script(p);
        });
        message().StringParm.clear();
        message().PowerObjectParm = QVariant();
        open(QStringLiteral("w_zl_lrfw"), mode);
    }
    void typeRange(w_zl_lrfw *w, int row, const QString &column, const QString &text)
    {
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), row, column, text));
        if (text.isEmpty())
            key(w, QString(), Qt::Key_Delete);
        key(w, QString(), Qt::Key_Tab);
        processEvents();
    }
    // Steps down the building list of the row's cell until it shows `name`, as the operator would.
    void pickBuilding(w_zl_lrfw *w, int row, const QString &name)
    {
        ASSERT_TRUE(focusCell(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_dl")));
        for (int i = 0; i < 5 && cellText(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_dl")) != name; ++i) {
            key(w, QString(), Qt::Key_Down);
            processEvents();
        }
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_dl")), name);
    }
    QStringList chosen()
    {
        if (!message().PowerObjectParm.canConvert<str_room_range>())
            return {QStringLiteral("(nothing handed back)")};
        const BoundCondition c = roomRangeCondition(message().PowerObjectParm.value<str_room_range>(), sqlca().dbms());
        return rows(QStringLiteral("select rtrim(fds_fcbm) from v_tb_zl_fczlb where ") + c.sql + QStringLiteral(" order by fds_fcbm"),
                    c.values);
    }
};

TEST_F(RangePickerDb, HandsTheRoomsOfTheTypedRangesBackToItsOpener)
{
    openPicker(QStringLiteral("确定房屋调整范围"), [this](w_zl_lrfw *w) {
        EXPECT_EQ(w->title(), QStringLiteral("确定房屋调整范围"));
        EXPECT_EQ(w->is_xmbm, QStringLiteral("P00001"));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_xmbm")), QStringLiteral("东区"));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_3"), 1, QStringLiteral("fds_xmbm")), QStringLiteral("住宅"));
        EXPECT_EQ(w->dw_1->rowCount(), 11);

        // The building's rooms of the type fill the row: the empty unit is left out, runs joined.
        pickBuilding(w, 1, QStringLiteral("一号楼"));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_dl")), QStringLiteral("B00000001"));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_dy")), QStringLiteral("1-2"));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_lc")), QStringLiteral("1-2,10"));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fh")), QStringLiteral("01-02"));
        // No unit, floor 1: rooms whose unit is null or empty.
        typeRange(w, 1, QStringLiteral("fds_dy"), QString());
        typeRange(w, 1, QStringLiteral("fds_lc"), QStringLiteral("1"));
        typeRange(w, 1, QStringLiteral("fds_fh"), QString());

        struct Refusal { const char *name; QString floors; QString message; };
        const Refusal refusals[] = {
            {"malformed", QStringLiteral("5-x"), QStringLiteral("第2行楼层：“5-X”不是有效的范围，请按“1-6”、“1,3,6,8”或“A-C”的格式输入!")},
            {"backwards", QStringLiteral("6-1"), QStringLiteral("“6-1”不是有效的范围")},
            {"too many", QStringLiteral("1-10001"), QStringLiteral("第2行楼层：范围超过10000个值，请缩小范围!")},
        };
        typeRange(w, 2, QStringLiteral("fds_dy"), QStringLiteral("1"));
        for (const Refusal &r : refusals) {
            SCOPED_TRACE(r.name);
            typeRange(w, 2, QStringLiteral("fds_lc"), r.floors);
            responder.clear();
            responder.answer(1, r.message);
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
            EXPECT_TRUE(w->isOpen());
            EXPECT_EQ(responder.pending(), 0);
        }
        typeRange(w, 2, QStringLiteral("fds_lc"), QStringLiteral("1-2"));
        EXPECT_FALSE(grab(w, QStringLiteral("w_zl_lrfw.png")).isEmpty());
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_NE(message().StringParm, QStringLiteral("gg"));
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("R01"), QStringLiteral("R02"), QStringLiteral("R03"), QStringLiteral("R04"),
                                     QStringLiteral("R06")}));
}

TEST_F(RangePickerDb, ClosingWithoutOkLeavesGg)
{
    for (const char *button : {static_cast<const char *>("cb_2"), static_cast<const char *>(nullptr)}) {
        SCOPED_TRACE(button ? button : "close box");
        openPicker(QStringLiteral("确定房屋调整范围"), [button](w_zl_lrfw *w) {
            typeInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_lc"), QStringLiteral("1"));
            if (button)
                ASSERT_TRUE(click(w, QString::fromLatin1(button)));
            else
                w->close();
        });
        EXPECT_EQ(message().StringParm, QStringLiteral("gg"));
        EXPECT_FALSE(message().PowerObjectParm.canConvert<str_room_range>());
    }
}

TEST_F(RangePickerDb, APresetProjectMustBeGranted)
{
    // Granted: the meter mode takes it, keeps the list fixed and needs no type.
    openPicker(QStringLiteral("抄表生成P00001"), [this](w_zl_lrfw *w) {
        EXPECT_EQ(w->title(), QStringLiteral("抄表生成"));
        EXPECT_EQ(w->is_xmbm, QStringLiteral("P00001"));
        EXPECT_FALSE(w->dw_2->isEnabled());
        EXPECT_TRUE(w->dw_3->isHidden());
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("R01"), QStringLiteral("R02"), QStringLiteral("R03"), QStringLiteral("R04"),
                                     QStringLiteral("R05"), QStringLiteral("R06"), QStringLiteral("R09")}));

    // Not granted: refused, and the opener reads "gg".
    responder.clear();
    responder.answer(1, QStringLiteral("你没有该管理区域的权限!"));
    gs_czybm = QStringLiteral("00000007");
    message().PowerObjectParm = QVariant();
    open(QStringLiteral("w_zl_lrfw"), QStringLiteral("应收款查询P00002"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(message().StringParm, QStringLiteral("gg"));
    EXPECT_FALSE(message().PowerObjectParm.canConvert<str_room_range>());
}

TEST_F(RangePickerDb, BatchEntryAndSealingStayOpenAndHandOn)
{
    // The batch entry lists the rooms chosen: every live room of the project's first type.
    openPicker(QStringLiteral("批量录入"), [this](w_zl_lrfw *w) {
        QStringList listed;
        responder.onWindow(QStringLiteral("w_zl_fcwh_pllr"), [&listed](ui::Window *b) {
            auto *dw = dynamic_cast<w_zl_fcwh_pllr *>(b)->dw_1;
            for (int r = 1; r <= dw->rowCount(); ++r)
                listed << dw->getItemString(r, QStringLiteral("fds_fcbm")).trimmed();
            b->forceClose();
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        listed.sort();
        EXPECT_EQ(listed, (QStringList{QStringLiteral("R01"), QStringLiteral("R02"), QStringLiteral("R03"),
                                       QStringLiteral("R04"), QStringLiteral("R06"), QStringLiteral("R09")}));
        EXPECT_TRUE(w->isOpen());
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    // Sealing lists the same rooms (none of them is leased) and the picker stays for another range.
    openPicker(QStringLiteral("封房处理"), [this](w_zl_lrfw *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ui::Window *f = ui::findOpenWindow(QStringLiteral("w_twzx_ffcl"));
        ASSERT_TRUE(f);
        auto *dw = dynamic_cast<ui::DwControl *>(control(f, QStringLiteral("dw_1")));
        ASSERT_TRUE(dw);
        QStringList listed;
        for (int r = 1; r <= dw->rowCount(); ++r)
            listed << dw->getItemString(r, QStringLiteral("fds_fcbm")).trimmed();
        f->forceClose();
        listed.sort();
        EXPECT_EQ(listed, (QStringList{QStringLiteral("R01"), QStringLiteral("R02"), QStringLiteral("R03"),
                                       QStringLiteral("R04"), QStringLiteral("R06"), QStringLiteral("R09")}));
        EXPECT_TRUE(w->isOpen());
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
}

TEST_F(RangePickerDb, NoGrantedProjectIsRefusedAtOk)
{
    ASSERT_EQ(db().execute(QStringLiteral("delete from tb_gy_xmsqb")), 0);
    openPicker(QStringLiteral("确定房屋调整范围"), [this](w_zl_lrfw *w) {
        EXPECT_TRUE(w->is_xmbm.isEmpty());
        responder.answer(1, QStringLiteral("请选择要批量录入的项目!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(responder.pending(), 0);
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(message().StringParm, QStringLiteral("gg"));
}

} // namespace

// The frame's title "录入范围" stands whole above the range grid.
TEST_F(RangePickerDb, TheRangesTitleStandsAboveItsGrid)
{
    openPicker(QStringLiteral("批量录入"), [this](w_zl_lrfw *w) {
        QStyleOptionGroupBox option;
        option.initFrom(w->gb_1);
        option.text = w->gb_1->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = w->gb_1->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, w->gb_1);
        EXPECT_EQ(w->gb_1->title(), QStringLiteral("录入范围"));
        EXPECT_LE(w->gb_1->y() + label.bottom(), w->dw_1->y()) << label.height();
        EXPECT_GE(label.width(), w->gb_1->fontMetrics().horizontalAdvance(w->gb_1->title()));
        EXPECT_FALSE(grab(w, QStringLiteral("w_zl_lrfw_title.png")).isEmpty());
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
}
