// The equipment search from 定位查询 on the file page: what it finds, and that the find chooses the
// piece of equipment in the register's tree as a click would.
#include "tasklib/EquipmentFixture.h"

#include "tasklib/equipment/w_sb_tree_sbcx.h"

using namespace vq;
using namespace vq::test;

namespace {

class EquipmentSearchDb : public EquipmentDb {};

TEST_F(EquipmentSearchDb, FindsByCategoryAndNumberOrNameAndChoosesInTheTree)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵甲"), QStringLiteral("大楼"), QStringLiteral("B-1"));
    addEquipment(QStringLiteral("001002"), QStringLiteral("水泵乙"), QStringLiteral("大楼"), QStringLiteral("B-2"));
    addEquipment(QStringLiteral("001003"), QStringLiteral("电梯"), QStringLiteral("大楼"), QStringLiteral("B-3"));
    addEquipment(QStringLiteral("001004"), QStringLiteral("门禁%"), QStringLiteral("套户"), QStringLiteral("T-1"));
    addEquipment(QStringLiteral("002001"), QStringLiteral("别处的泵"), QStringLiteral("项目"), QStringLiteral("X-1"));
    addEquipment(QStringLiteral("001005"), QStringLiteral("配电柜"), QStringLiteral("项目"), QStringLiteral("P-1"));
    struct Case {
        const char *name;
        const char *category; const char *number; const char *typed;
        const char *message;   // null: no message
        const char *chosen;    // the code made current; null: the dialog stays open
    };
    const Case cases[] = {
        {"no category", "", "B-1", "", "请选择设备归属类别！", nullptr},
        {"neither number nor name", "大楼", "  ", " ", "请输入设备编号或名称！", nullptr},
        {"exact name", "大楼", "", "电梯", nullptr, "001003"},
        {"the beginning of one name", "大楼", "", "电", nullptr, "001003"},
        {"the beginning of two names: the first", "大楼", "", "水泵", nullptr, "001001"},
        {"a number is never matched by its beginning", "大楼", "B-", "", "查询的设备未找到！", nullptr},
        {"number and name of two pieces", "大楼", "B-1", "电梯", "查询的设备未找到！", nullptr},
        {"number and name of one piece", "大楼", "B-2", "水泵乙", nullptr, "001002"},
        {"the wrong category", "项目", "B-1", "", "查询的设备未找到！", nullptr},
        {"% and _ typed stand for themselves", "套户", "", "门_", "查询的设备未找到！", nullptr},
        {"a typed % found literally", "套户", "", "门禁%", nullptr, "001004"},
        {"another point's piece is not in the tree", "项目", "X-1", "", nullptr, nullptr},
    };
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001005"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = w->is_sbbm;
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        bool opened = false, stayed = false;
        responder.onWindow(QStringLiteral("w_sb_tree_sbcx"), [&](ui::Window *win) {
            opened = true;
            auto *d = dynamic_cast<w_sb_tree_sbcx *>(win);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->title(), QStringLiteral("设备查询"));
            EXPECT_TRUE(d->ddlb_lb->text().isEmpty());
            if (*c.category)
                d->ddlb_lb->selectItem(QString::fromUtf8(c.category));
            d->sle_1->setText(QString::fromUtf8(c.number));
            d->sle_2->setText(QString::fromUtf8(c.typed));
            click(d, QStringLiteral("cb_1"));
            stayed = d->isOpen();
            if (stayed)
                click(d, QStringLiteral("cb_2"));
        });
        press(w, "m_operation_query");
        EXPECT_TRUE(opened);
        EXPECT_EQ(stayed, c.chosen == nullptr);
        EXPECT_EQ(w->is_sbbm, c.chosen ? QString::fromLatin1(c.chosen) : before);
        if (c.chosen) {
            EXPECT_EQ(w->dw_sbzl->getItemString(1, QStringLiteral("fds_sbbm")), QString::fromLatin1(c.chosen));
            ui::TreeViewItem current;
            w->tv_1->getItem(w->tv_1->findItem(ui::TreeNavigation::CurrentTreeItem), current);
            EXPECT_EQ(current.data.toString(), QString::fromLatin1(c.chosen));
        }
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentSearchDb, AnExactLookupPrefersThisSitesPiece)
{
    addEquipment(QStringLiteral("000001"), QStringLiteral("水泵"), QStringLiteral("大楼"), QStringLiteral("B-1"));
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("大楼"), QStringLiteral("B-1"));
    gs_ywdbm = QStringLiteral("001");
    EXPECT_EQ(w_sb_tree_sbcx::findCode(QStringLiteral("大楼"), QString(), QStringLiteral("水泵")), QStringLiteral("001001"));
    EXPECT_EQ(w_sb_tree_sbcx::findCode(QStringLiteral("大楼"), QStringLiteral("B-1"), QString()), QStringLiteral("001001"));
    gs_ywdbm = QStringLiteral("000");
    EXPECT_EQ(w_sb_tree_sbcx::findCode(QStringLiteral("大楼"), QStringLiteral("B-1"), QStringLiteral("水泵")), QStringLiteral("000001"));
}

} // namespace
