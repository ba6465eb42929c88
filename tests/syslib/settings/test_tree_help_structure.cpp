// The shared objects of the system parameters: the data-configured tree, the help button and the
// window parameter structure.

#include "support/UiHarness.h"

#include "runtime/core/Message.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"
#include "syslib/settings/uo_cmd_help.h"
#include "syslib/dictionary/uo_treeview.h"

#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

QStringList labels(uo_treeview &tv, long parent)
{
    QStringList out;
    long h = parent ? tv.findItem(ui::TreeNavigation::ChildTreeItem, parent) : tv.findItem(ui::TreeNavigation::RootTreeItem);
    for (; h > 0; h = tv.findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tv.getItem(h, item);
        out << item.label;
    }
    return out;
}

} // namespace

class TreeViewDb : public UiDbTest {};

TEST_F(TreeViewDb, LevelsInTheOrderOfTheirRowsFilledLazilyWithJoinedLabels)
{
    dw::registerLayoutDir(QStringLiteral(VQ_SOURCE_DIR "/tests/syslib/fixtures"), Registration::Replace);
    ui::Window host(QStringLiteral("w_host"));
    uo_treeview tv(&host, QStringLiteral("tv_1"), QStringLiteral("d_treeview_levels"));
    ASSERT_EQ(tv.ii_level, 2);
    EXPECT_EQ(tv.ids_init->getItemString(1, QStringLiteral("d_name")), QStringLiteral("d_xtzdlx"));
    const QStringList kinds = labels(tv, 0);
    EXPECT_TRUE(kinds.contains(QStringLiteral("人事")));
    EXPECT_FALSE(kinds.contains(QStringLiteral("抄表")));

    long kind = tv.findItem(ui::TreeNavigation::RootTreeItem);
    for (ui::TreeViewItem item; kind > 0; kind = tv.findItem(ui::TreeNavigation::NextTreeItem, kind))
        if (tv.getItem(kind, item) == 1 && item.label == u"人事")
            break;
    ui::TreeViewItem item;
    tv.getItem(kind, item);
    EXPECT_TRUE(item.children);
    EXPECT_EQ(item.pictureIndex, 1);
    EXPECT_EQ(item.selectedPictureIndex, tv.ii_selected_index);
    EXPECT_EQ(tv.childCount(kind), 0);
    tv.expandItem(kind);
    // Two names with blanks around them and the "+": the values joined by two hyphens.
    EXPECT_EQ(labels(tv, kind), (QStringList{QStringLiteral("政治面貌--019"), QStringLiteral("岗位--038")}));
    const long type = tv.findItem(ui::TreeNavigation::ChildTreeItem, kind);
    tv.getItem(type, item);
    EXPECT_EQ(item.data.toString(), QStringLiteral("019"));
    EXPECT_FALSE(item.children);

    // The popup expands every kind, loading what was not loaded yet, and collapses them again.
    host.show();
    responder.answerPopup(QStringLiteral("m_expandall"));
    QTest::mouseClick(tv.viewport(), Qt::RightButton, {}, QPoint(4, 4));
    for (long h = tv.findItem(ui::TreeNavigation::RootTreeItem); h > 0; h = tv.findItem(ui::TreeNavigation::NextTreeItem, h)) {
        tv.getItem(h, item);
        EXPECT_TRUE(item.expanded) << item.label.toStdString();
        EXPECT_GT(tv.childCount(h), 0) << item.label.toStdString();
    }
    responder.answerPopup(QStringLiteral("m_unexpandall"));
    QTest::mouseClick(tv.viewport(), Qt::RightButton, {}, QPoint(4, 4));
    for (long h = tv.findItem(ui::TreeNavigation::RootTreeItem); h > 0; h = tv.findItem(ui::TreeNavigation::NextTreeItem, h)) {
        tv.getItem(h, item);
        EXPECT_FALSE(item.expanded) << item.label.toStdString();
    }
    EXPECT_EQ(message().StringParm, QString());
}

TEST_F(TreeViewDb, WithoutATagTheTreeSaysSoAndStaysEmpty)
{
    ui::Window host(QStringLiteral("w_host"));
    responder.answer(1, QStringLiteral("uo_treeview的tag值不允许为空, 请赋值, 如 d_treeview"));
    uo_treeview tv(&host, QStringLiteral("tv_1"), QString());
    EXPECT_EQ(tv.ii_level, 0);
    EXPECT_EQ(tv.topLevelItemCount(), 0);
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages()[0].title, QStringLiteral("提示信息"));
}

class HelpButton : public UiTest {};

TEST_F(HelpButton, APressAsksItsHolderForHelpAndAHolderWithoutTheEventIsLeftAlone)
{
    ui::Window holder(QStringLiteral("w_holder"));
    int asked = 0;
    holder.on(QStringLiteral("ue_help"), [&] { ++asked; });
    auto *help = new uo_cmd_help(&holder);
    EXPECT_EQ(help->text(), QStringLiteral("帮助(&H)"));
    holder.show();
    click(&holder, QStringLiteral("uo_cmd_help"));
    EXPECT_EQ(asked, 1);

    ui::Window plain(QStringLiteral("w_plain"));
    new uo_cmd_help(&plain);
    plain.show();
    EXPECT_TRUE(click(&plain, QStringLiteral("uo_cmd_help")));
}

TEST(ParameterStructure, ElementsFromOneWrittenPastTheEndExtendAndCopiesAreApart)
{
    gstru_cs caller;
    caller.s[3] = QStringLiteral("fds_gw");
    EXPECT_EQ(caller.s.size(), 3);
    EXPECT_EQ(caller.s.value(1), QString());
    EXPECT_EQ(caller.s.value(9), QString());
    EXPECT_EQ(caller.d.value(1), 0.0);

    const QVariant parm = QVariant::fromValue(caller);
    gstru_cs opened = parm.value<gstru_cs>();
    opened.s[1] = QStringLiteral("038");
    EXPECT_EQ(caller.s.value(1), QString());
    EXPECT_EQ(opened.s.value(3), QStringLiteral("fds_gw"));
}
