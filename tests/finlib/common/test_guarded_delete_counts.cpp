// Every delete that counts what still uses its record, with that count made to fail (the table it
// reads out of reach): the delete refuses in the window's words, asks nothing, and the record
// stays stored and live. A count that cannot be read is never "not used".
#include "reclib/ConsoleFixture.h"

#include "finlib/meters/w_cw_zbdy.h"
#include "reclib/projects/w_zl_xmwh.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/TreeView.h"

#include <QTreeWidget>

#include <functional>

using namespace vq;
using namespace vq::test;

namespace {

class GuardedDeleteCountsDb : public ConsoleDb {
protected:
    // The master meter's delete, from the charge settings' "房间仪表..." as the operator reaches it.
    void deleteMeter(ui::Frame *frame)
    {
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_收费设置")));
        ui::Window *settings = ui::findOpenWindow(QStringLiteral("w_zl_fcfywh"));
        ASSERT_TRUE(settings);
        ASSERT_TRUE(click(settings, QStringLiteral("cb_1")));
        processEvents();
        auto *w = dynamic_cast<w_cw_zbdy *>(ui::findOpenWindow(QStringLiteral("w_cw_zbdy")));
        ASSERT_TRUE(w);
        const int at = w->ddlb_2->findText(QStringLiteral("水表"), Qt::MatchStartsWith);
        ASSERT_GE(at, 0);
        w->ddlb_2->setCurrentIndex(at);
        Q_EMIT w->ddlb_2->activated(at);
        processEvents();
        const QList<QTreeWidgetItem *> found = w->tv_1->findItems(QStringLiteral("[1级表]总表"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        w->tv_1->scrollToItem(found.first());
        QTest::mouseClick(w->tv_1->viewport(), Qt::LeftButton, {}, w->tv_1->visualItemRect(found.first()).center());
        processEvents();
        away(QStringLiteral("tb_cw_zbdsb"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        processEvents();
    }
    // A project or a building of the project window, from the main menu.
    void deleteInProjects(ui::Frame *frame, const QString &project, const QString &building, const QString &table)
    {
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_管理区资料")));
        auto *w = dynamic_cast<w_zl_xmwh *>(frame->activeSheet());
        ASSERT_TRUE(w);
        uo_tree_jz &tv = *w->tv_1;
        ASSERT_TRUE(waitFor([&tv] { return tv.findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        long h = clickTreeChild(&tv, tv.findItem(ui::TreeNavigation::RootTreeItem), project);
        if (!building.isEmpty())
            h = clickTreeChild(&tv, h, building);
        ASSERT_GT(h, 0);
        away(table);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        processEvents();
    }
    // The lease of the console's lease page.
    void deleteLease(ui::Frame *frame)
    {
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_客户资料")));
        auto *w = dynamic_cast<w_zl_rzgl *>(ui::findOpenWindow(QStringLiteral("w_zl_rzgl")));
        ASSERT_TRUE(w);
        ASSERT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        room(w, QStringLiteral("1-101"));
        page(w, w->tabpage_3);
        ASSERT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_zlbm")).trimmed(), kLease);
        away(QStringLiteral("tb_zl_rzdjb"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        processEvents();
    }
    // An other fee item of the renovation charges, its editor opened as the charges page opens it.
    void deleteOtherFeeItem()
    {
        responder.onWindow(QStringLiteral("w_cw_qtsfxm"), [this](ui::Window *w) {
            auto *grid = control<ui::DwControl>(w, QStringLiteral("dw_1"));
            ASSERT_EQ(grid->rowCount(), 1);
            grid->setRow(1);
            away(QStringLiteral("tb_zx_zxsfb"));
            EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
            w->close();
        });
        open(QStringLiteral("w_cw_qtsfxm"), QStringLiteral("03tb_zx_zxsfb"));
    }

    // The table out of reach until the case ends.
    void away(const QString &table)
    {
        execute(QStringLiteral("alter table %1 rename to %1_away").arg(table));
        m_away = table;
    }
    void back()
    {
        if (!m_away.isEmpty())
            execute(QStringLiteral("alter table %1_away rename to %1").arg(m_away));
        m_away.clear();
    }
    QString m_away;
};

TEST_F(GuardedDeleteCountsDb, ACountThatCannotBeReadRefusesTheDeleteAndKeepsTheRecord)
{
    execute("insert into tb_cw_zbdyb (fds_zbbm, fds_zbbh, fds_zbmc, fds_zblx, fdn_js, fds_sjbm, fds_xmbm, fds_czybm, fds_ywdbm, "
            "fdn_yblx, fdn_tjft, fdn_xjft) values ('00100011', 'M', '总表', '058002', 1, '', '001001', '00000009', '001', 1, 1, 0)");
    execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
            "('001002', 'B', '空区', '', 0, '001')");
    execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001002', '00000009', '001', '001002')");
    execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fds_ywdbm) values "
            "('Q00100012', '装修押金', '03', 0, '001')");
    QStringList rights = kAllRights;
    rights << QStringLiteral("01_04_01") << QStringLiteral("01_04_02") << QStringLiteral("01_04_03") << QStringLiteral("01_04_05")
           << QStringLiteral("02_04_20") << QStringLiteral("01_01_01") << QStringLiteral("01_01_05");
    ui::Frame *frame = loginHolding(rights);
    ASSERT_TRUE(frame);

    struct Case {
        const char *name;
        std::function<void()> remove;   // reaches the delete, the count's table put out of reach on the way
        const char *refusal;
        const char *kept;               // the record stored and live: 1
    };
    const Case cases[] = {
        {"the master meter, its readings uncounted", [&] { deleteMeter(frame); }, "删除数据失败!",
         "select count(*) from tb_cw_zbdyb where fds_zbbm = '00100011'"},
        {"a building, its rooms uncounted",
         [&] { deleteInProjects(frame, QStringLiteral("花园"), QStringLiteral("A座"), QStringLiteral("tb_zl_fczlb")); },
         "删除失败!\n详细原因已记入系统出错日志。", "select count(*) from tb_zl_dlb where fds_dlbm = '001001001' and fdb_scbs = 0"},
        {"a project, its buildings uncounted",
         [&] { deleteInProjects(frame, QStringLiteral("空区"), QString(), QStringLiteral("tb_zl_dlb")); },
         "删除失败!\n详细原因已记入系统出错日志。", "select count(*) from tb_zl_xmb where fds_xmbm = '001002' and fdb_scbs = 0"},
        {"a lease, its residents uncounted", [&] { deleteLease(frame); }, "删除数据失败...!",
         "select count(*) from tb_zl_zljlb where fds_zlbm = '001202612010001' and fdb_scbs = 0"},
        {"an other fee item, its uses uncounted", [&] { deleteOtherFeeItem(); }, "删除数据失败!",
         "select count(*) from tb_zl_qtsfxmb where fds_ejfybm = 'Q00100012' and fdb_scbs = 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.answer(1, QString::fromUtf8(c.refusal));
        c.remove();
        back();
        EXPECT_EQ(value(QString::fromUtf8(c.kept)), QStringLiteral("1"));
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(sqlca().inTransaction());
    }
}

} // namespace
