// The picture button: its picture from the work folder's "bmp\cmd\" by file name, and the right
// check of each click, which swallows a refused click so that the holder's script never runs.
#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/ui/Window.h"

using namespace vq;
using namespace vq::test;

namespace {

TEST(PictureButton, PictureNamesComeFromTheCommandFolderByFileName)
{
    struct Case { const char *name; QString designed; QString path; };
    const Case cases[] = {
        {"under the program's own folder", QStringLiteral(".\\bmp\\cmd\\new.gif"), QStringLiteral("W:\\vq\\bmp\\cmd\\new.gif")},
        {"a bare file name", QStringLiteral("new.gif"), QStringLiteral("W:\\vq\\bmp\\cmd\\new.gif")},
        {"any other folder", QStringLiteral("D:\\pics\\old\\new.gif"), QStringLiteral("W:\\vq\\bmp\\cmd\\new.gif")},
        {"a name ending in a backslash is kept whole", QStringLiteral("pics\\"), QStringLiteral("W:\\vq\\bmp\\cmd\\pics\\")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(uo_cmd_pic_path(QStringLiteral("W:\\vq\\"), c.designed), c.path);
    }
}

class PictureButtonDb : public RefDataDb {
protected:
    // A window holding a guarded button whose script writes down each run.
    uo_cmd_pic *holder(const QString &tag)
    {
        window = std::make_unique<ui::Window>(QStringLiteral("w_pic_holder"));
        auto *b = new uo_cmd_pic(window.get(), QStringLiteral("pb_del"), QStringLiteral("删除(&D)"), QStringLiteral("del.gif"));
        b->setTag(tag);
        b->on(QStringLiteral("clicked"), [this] { ++runs; });
        window->show();
        processEvents();
        return b;
    }
    void TearDown() override
    {
        window.reset();
        RefDataDb::TearDown();
    }
    std::unique_ptr<ui::Window> window;
    int runs = 0;
};

TEST_F(PictureButtonDb, ARefusedClickIsToldAndRunsNoScript)
{
    ASSERT_TRUE(loginHolding({QStringLiteral("08_07_01")}));
    const QString refusal = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    struct Case { const char *name; QString tag; bool passes; };
    const Case cases[] = {
        {"a right the operator holds", QStringLiteral("08_07_01"), true},
        {"an unguarded button", QStringLiteral(""), true},
        {"a right the operator lacks", QStringLiteral("08_07_05"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runs = 0;
        responder.clear();
        uo_cmd_pic *b = holder(c.tag);
        if (!c.passes)
            responder.answer(1, refusal).answer(1, refusal);
        ASSERT_TRUE(click(window.get(), QStringLiteral("pb_del")));
        ASSERT_TRUE(click(window.get(), QStringLiteral("pb_del")));
        EXPECT_EQ(runs, c.passes ? 2 : 0);
        EXPECT_EQ(b->ib_czyqx, c.passes);
        EXPECT_EQ(responder.messageTexts().size(), c.passes ? 0 : 2);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(b->pictureName(), gs_workpath.chopped(1) + QStringLiteral("\\bmp\\cmd\\del.gif"));
    }
}

TEST_F(PictureButtonDb, AFailedReadRefusesAndTheSuperUserReadsNothing)
{
    ASSERT_TRUE(loginHolding({QStringLiteral("08_07_01")}));
    ASSERT_EQ(db().execute("alter table user_power rename to user_power_away"), 0);
    db().commit();
    uo_cmd_pic *b = holder(QStringLiteral("08_07_01"));
    responder.answer(1, QStringLiteral("你没有此项操作权限"));
    ASSERT_TRUE(click(window.get(), QStringLiteral("pb_del")));
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(b->ib_czyqx);

    gs_czybm = QStringLiteral("00000000");
    b = holder(QStringLiteral("08_07_01"));
    ASSERT_TRUE(click(window.get(), QStringLiteral("pb_del")));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(b->ib_czyqx);
    ASSERT_EQ(db().execute("alter table user_power_away rename to user_power"), 0);
    db().commit();
}

} // namespace
