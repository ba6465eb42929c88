// "套打位置调整" from the main menu: the templates as a tree with the first selected, and the
// sample in use of the selected template, read again at the press, handed to the sample sheet.

#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Frame.h"
#include "syslib/dictionary/uo_treeview.h"
#include "syslib/settings/gstru_cs.h"
#include "syslib/templates/w_tdsz.h"

#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

// The sample sheet, standing in: what it was opened with.
QStringList &sheetsOpened()
{
    static QStringList log;
    return log;
}

struct SampleSheet : ui::Window {
    SampleSheet() : ui::Window(QStringLiteral("w_tdyzxz"), ui::WindowType::Response)
    {
        on(QStringLiteral("open"), [this] {
            const gstru_cs cs = message().PowerObjectParm.value<gstru_cs>();
            sheetsOpened() << cs.s.value(1) + QLatin1Char('/') + cs.s.value(2);
        });
    }
};

QStringList labels(uo_treeview *tv)
{
    QStringList out;
    for (long h = tv->findItem(ui::TreeNavigation::RootTreeItem); h > 0; h = tv->findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tv->getItem(h, item);
        out << item.label;
    }
    return out;
}

long itemLabelled(uo_treeview *tv, const QString &label)
{
    for (long h = tv->findItem(ui::TreeNavigation::RootTreeItem); h > 0; h = tv->findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tv->getItem(h, item);
        if (item.label == label)
            return h;
    }
    return 0;
}

} // namespace

class TemplateSettingsDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        sheetsOpened().clear();
    }
    // Opens "套打位置调整" as an operator holding it and runs `script` while the window is open.
    void openSettings(const std::function<void(w_tdsz *)> &script)
    {
        addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
        ASSERT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000001', '05_09', '05', 'T')"), 0);
        db().commit();
        ui::Frame *frame = loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
        ASSERT_TRUE(frame);
        bool ran = false;
        responder.onWindow(QStringLiteral("w_tdsz"), [&](ui::Window *win) {
            ran = true;
            auto *w = dynamic_cast<w_tdsz *>(win);
            ASSERT_TRUE(w);
            w->show();
            processEvents();
            script(w);
            if (ui::isValid(w) && w->isOpen())
                w->close();
        });
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_套打位置调整")));
        EXPECT_TRUE(ran);
        EXPECT_EQ(gs_mk_id, QStringLiteral("05_09"));
        EXPECT_EQ(responder.pending(), 0);
    }
    void press(w_tdsz *w) { ASSERT_TRUE(click(w, QStringLiteral("cb_1"))); }
    ui::WindowStandIn sheet{QStringLiteral("w_tdyzxz"), [] { return new SampleSheet; }};
};

TEST_F(TemplateSettingsDb, TheTreeListsTheTemplatesWithTheFirstSelectedAndOpensTheSampleReadAtThePress)
{
    for (int i = 0; i < 3; ++i)
        responder.onWindow(QStringLiteral("w_tdyzxz"), [](ui::Window *w) { w->close(); });
    openSettings([this](w_tdsz *w) {
        EXPECT_EQ(w->title(), QStringLiteral("套打设置"));
        EXPECT_EQ(labels(w->tv_1), (QStringList{QStringLiteral("收据"), QStringLiteral("走表收据"), QStringLiteral("购房合同"),
                                                QStringLiteral("缴款通知单")}));
        ui::TreeViewItem item;
        ASSERT_EQ(w->tv_1->getItem(w->tv_1->findItem(ui::TreeNavigation::CurrentTreeItem), item), 1);
        EXPECT_EQ(item.label, QStringLiteral("收据"));
        shot(w, QStringLiteral("w_tdsz.png"));
        press(w);

        // Changed elsewhere after the selection: the press takes the stored choice.
        w->tv_1->selectItem(itemLabelled(w->tv_1, QStringLiteral("走表收据")));
        ASSERT_EQ(reader().execute("update tb_gy_tdmc set fds_yzmc = ? where fds_tdbm = '02'", {QStringLiteral("走表收据2")}), 0);
        reader().commit();
        press(w);

        // A double-click on the empty space below the items opens nothing; one on an item opens it.
        QTest::mouseDClick(w->tv_1->viewport(), Qt::LeftButton, {}, QPoint(10, w->tv_1->viewport()->height() - 5));
        const QRect third = w->tv_1->visualItemRect(w->tv_1->topLevelItem(2));
        QTest::mouseClick(w->tv_1->viewport(), Qt::LeftButton, {}, third.center(), 500);
        QTest::mouseDClick(w->tv_1->viewport(), Qt::LeftButton, {}, third.center());
        EXPECT_EQ(sheetsOpened(), (QStringList{QStringLiteral("01/收据示范"), QStringLiteral("02/走表收据2"), QStringLiteral("03/购房合同示范")}));

        QTest::keyClick(w->tv_1, Qt::Key_Escape);
        EXPECT_FALSE(w->isOpen());
    });
}

TEST_F(TemplateSettingsDb, ATemplateWithoutASampleInUseIsRefusedWithABeep)
{
    ASSERT_EQ(db().execute("update tb_gy_tdmc set fds_yzmc = null where fds_tdbm = '01'"), 0);
    ASSERT_EQ(db().execute("update tb_gy_tdmc set fds_yzmc = '' where fds_tdbm = '02'"), 0);
    db().commit();
    openSettings([this](w_tdsz *w) {
        for (const char *label : {"收据", "走表收据"}) {
            SCOPED_TRACE(label);
            w->tv_1->selectItem(itemLabelled(w->tv_1, QString::fromUtf8(label)));
            const int beeps = responder.beeps();
            responder.answer(1, QStringLiteral("请选择要设置套打参数的报表!"));
            press(w);
            EXPECT_EQ(responder.beeps(), beeps + 1);
        }
        EXPECT_TRUE(sheetsOpened().isEmpty());
    });
}

TEST_F(TemplateSettingsDb, NoTemplatesLeaveAnEmptyTreeAndNothingToOpen)
{
    ASSERT_EQ(db().execute("delete from tb_gy_tdmc"), 0);
    db().commit();
    openSettings([this](w_tdsz *w) {
        EXPECT_TRUE(labels(w->tv_1).isEmpty());
        responder.answer(1, QStringLiteral("请选择要设置套打参数的报表!"));
        press(w);
        EXPECT_TRUE(sheetsOpened().isEmpty());
    });
}
