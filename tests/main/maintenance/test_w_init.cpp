// The data initialisation as the super user reaches it from "系统初始化": what each group of tables
// keeps with and without the option, over every table of the schema; the refusals; a table that
// fails once or three times; and the restart that follows a run.
#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "main/start/halt.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Frame.h"

#include <QSet>

#include <sqlite3.h>

using namespace vq;
using namespace vq::test;

namespace {

int g_failures = 0;   // how many more deletes of tb_test_fail are refused (SQLite)

void refuseDelete(sqlite3_context *ctx, int, sqlite3_value **)
{
    if (g_failures > 0) {
        --g_failures;
        sqlite3_result_error(ctx, "refused", -1);
    } else {
        sqlite3_result_null(ctx);
    }
}

const QStringList kNever = {QStringLiteral("cent_gn_mk"), QStringLiteral("cent_group"), QStringLiteral("cent_mk"),
                            QStringLiteral("tb_gy_bbmc"), QStringLiteral("tb_gy_sfdzb"), QStringLiteral("tb_gy_tdmc"),
                            QStringLiteral("tb_gy_tdyz"), QStringLiteral("tb_gy_xtzdb"), QStringLiteral("tb_gy_zdxz"),
                            QStringLiteral("tb_gy_jktzd"), QStringLiteral("tb_gy_systable"), QStringLiteral("tb_kcgl_rcklx"),
                            QStringLiteral("sys_schema"), QStringLiteral("tb_zl_ysdjb"), QStringLiteral("pbc_notes"),
                            QStringLiteral("Web_pages")};
const QStringList kBase = {QStringLiteral("tb_bg_gzxmb"), QStringLiteral("tb_zl_fybzb"), QStringLiteral("tb_zl_ejfyb"),
                           QStringLiteral("tb_zl_yjfyb"), QStringLiteral("tb_cw_bzb"), QStringLiteral("tb_zl_wylxb"),
                           QStringLiteral("tb_zl_gszdb"), QStringLiteral("tb_gy_bmb"), QStringLiteral("tb_gy_xtzdwh"),
                           QStringLiteral("tb_zl_qtsfxmb")};
const QStringList kPeople = {QStringLiteral("user_power"), QStringLiteral("mk_power"), QStringLiteral("tb_gy_czyb"),
                             QStringLiteral("tb_gy_xtcsb"), QStringLiteral("tb_gy_errmsg"), QStringLiteral("tb_gy_login")};

} // namespace

class InitDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        g_failures = 0;
        addSuperUser(QStringLiteral("PW0"));
        // Data in every group: a business row, base rows entered and shipped, the logs, and two
        // tables of other tools that the initialisation never touches.
        ASSERT_EQ(seedAsStored(db(), QStringLiteral("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000009', 'P1')")), 0);
        run("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fdb_csbs) values ('B0', 'entered', 0)");
        run("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fdb_csbs) values ('B1', 'shipped', 1)");
        run("insert into tb_gy_errmsg (err_cname, err_message) values ('T', 'x')");
        run("insert into tb_zl_ysdjb (fds_ysbm, fds_ysname) values ('T99', 'kept')");
        run("create table pbc_notes (x int)");
        run("insert into pbc_notes (x) values (1)");
        run("create table Web_pages (x int)");
        run("insert into Web_pages (x) values (1)");
        db().commit();
    }
    void run(const char *sql)
    {
        ASSERT_EQ(db().execute(QString::fromUtf8(sql)), 0) << sql << db().SQLErrText.toStdString();
    }
    // Rows of every table as another workstation counts them.
    QHash<QString, long long> counts()
    {
        QHash<QString, long long> out;
        auto other = secondConnection();
        QStringList tables;
        auto c = other->open("select name from v_systable");
        while (c->fetch() == 0)
            tables << c->value(0).toString();
        c.reset();
        for (const QString &t : tables)
            if (!t.startsWith(QLatin1String("sqlite_")))
                out.insert(t, other->selectValue(QStringLiteral("select count(*) from ") + t).toLongLong());
        return out;
    }
    ui::Frame *login()
    {
        frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("pw0"));
        EXPECT_TRUE(frame);
        return frame;
    }
    // Runs the initialisation from the menu of the frame logged in: password, option, the answers
    // to the boxes in turn; the texts shown.
    QStringList initialise(const QString &password, bool option, QList<int> answers = {1, 1})
    {
        if (!frame)
            return {};
        const int before = int(responder.messageTexts().size());
        responder.onWindow(QStringLiteral("w_init"), [&](ui::Window *w) {
            if (option) {
                EXPECT_TRUE(click(w, QStringLiteral("cbx_1")));
            }
            type(w, QStringLiteral("sle_1"), password);
            shot(w, QStringLiteral("w_init.png"));
            for (int a : answers)
                responder.answer(a);
            key(w, QStringLiteral("sle_1"), Qt::Key_Return);
            processEvents();
            if (ui::findOpenWindow(QStringLiteral("w_init")))
                key(w, QString(), Qt::Key_Escape);
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_系统初始化")));
        processEvents(50);
        frame = nullptr;
        return responder.messageTexts().mid(before);
    }
    // Makes the deletes of tb_test_fail fail `times` times in a row.
    void failing(int times)
    {
        run("create table tb_test_fail (x int)");
        run("insert into tb_test_fail (x) values (1)");
        if (testDbms() == Dbms::SQLite) {
            g_failures = times;
            auto *b = static_cast<SqliteBackend *>(db().backend());
            ASSERT_EQ(sqlite3_create_function(b->handle(), "test_refuse", 0, SQLITE_UTF8, nullptr, refuseDelete, nullptr, nullptr),
                      SQLITE_OK);
            run("create trigger tb_test_fail_d before delete on tb_test_fail begin select test_refuse(); end");
        } else {
            run("create sequence test_fail_seq");
            ASSERT_EQ(db().execute(QStringLiteral("create function test_refuse() returns trigger language plpgsql as "
                                                  "'begin if nextval(''test_fail_seq'') <= %1 then raise exception ''refused''; "
                                                  "end if; return old; end'")
                                       .arg(times)),
                      0)
                << db().SQLErrText.toStdString();
            run("create trigger tb_test_fail_d before delete on tb_test_fail for each row execute function test_refuse()");
        }
        db().commit();
    }
    bool admsinOpened = false;
    ui::Frame *frame = nullptr;
};

TEST_F(InitDb, EachGroupKeepsWhatItShouldWithAndWithoutTheOption)
{
    for (bool option : {false, true}) {
        SCOPED_TRACE(option);
        if (option) {
            // A fresh start for the second run: the launcher again, the super user still there.
            closeAllWindows();
            resetHalt();
            ASSERT_EQ(sqlca().connect(), 0);
            ASSERT_EQ(seedAsStored(db(), QStringLiteral("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000009', 'P2')")), 0);
            db().commit();
        }
        ASSERT_TRUE(login());
        if (option) {
            // No operator is left: the first-run set-up comes up, and the super user is set up anew.
            responder.onWindow(QStringLiteral("w_admsin"), [this](ui::Window *w) {
                admsinOpened = true;
                type(w, QStringLiteral("sle_2"), QStringLiteral("new1"));
                key(w, QStringLiteral("sle_2"), Qt::Key_Return);
                type(w, QStringLiteral("sle_3"), QStringLiteral("new1"));
                key(w, QStringLiteral("sle_3"), Qt::Key_Return);
            });
        }
        const QHash<QString, long long> before = counts();
        const long long shippedBase = secondConnection()->selectValue("select count(*) from tb_gy_bmb where fdb_csbs <> 0").toLongLong();
        EXPECT_EQ(initialise(QStringLiteral("pw0"), option),
                  (QStringList{QStringLiteral("你确定要初始化数据吗？"), QStringLiteral("初始化成功，请按任意键重新启动系统！")}));
        processEvents(50);
        const QHash<QString, long long> after = counts();
        ASSERT_FALSE(after.isEmpty());
        for (auto it = after.begin(); it != after.end(); ++it) {
            const QString &t = it.key();
            SCOPED_TRACE(t.toStdString());
            const bool kept = kNever.contains(t) || (!option && (kBase.contains(t) || kPeople.contains(t)));
            long long expected = kept ? before.value(t) : t == QLatin1String("tb_gy_bmb") ? shippedBase : 0;
            // The one operator after the option: the super user the set-up made after the restart.
            if (option && t == QLatin1String("tb_gy_czyb"))
                expected = 1;
            if (kept || !kBase.contains(t) || t == QLatin1String("tb_gy_bmb")) {
                EXPECT_EQ(*it, expected);
            } else {
                // The other base tables keep their shipped rows, and only those.
                EXPECT_EQ(secondConnection()->selectValue(QStringLiteral("select count(*) from ") + t + QStringLiteral(" where fdb_csbs = 0")).toInt(), 0);
            }
        }
        EXPECT_EQ(before.value(QStringLiteral("tb_gy_xmsqb")), 1);
        EXPECT_EQ(before.value(QStringLiteral("pbc_notes")), 1);
        // The program starts again: the launcher, or the first-run set-up when no operator is left.
        EXPECT_FALSE(sqlca().isConnected() && ui::findOpenWindow(QStringLiteral("w_frame")));
        EXPECT_EQ(admsinOpened, option);
        EXPECT_FALSE(halted());
        EXPECT_TRUE(ui::findOpenWindow(QStringLiteral("w_logo")));
        EXPECT_TRUE(sqlca().isConnected());
    }
}

TEST_F(InitDb, RefusalsChangeNothing)
{
    ASSERT_TRUE(login());
    const QHash<QString, long long> before = counts();
    ui::Frame *logged = frame;
    // A wrong password, and No to the question.
    EXPECT_EQ(initialise(QStringLiteral("nope"), true, {1}), QStringList{QStringLiteral("请输入正确的超级用户密码再初始化！")});
    EXPECT_TRUE(counts() == before);
    frame = logged;
    EXPECT_EQ(initialise(QStringLiteral("pw0"), true, {2}), QStringList{QStringLiteral("你确定要初始化数据吗？")});
    EXPECT_TRUE(counts() == before);
}

TEST_F(InitDb, AnOperatorOtherThanTheSuperUserIsTurnedAway)
{
    addOperator(QStringLiteral("00000009"), QStringLiteral("B09"), QStringLiteral("李四"), QStringLiteral("PW9"));
    run("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000009', '05_03', '05', 'T')");
    db().commit();
    ui::Frame *frame = loginAs(QStringLiteral("B09"), QStringLiteral("pw9"));
    ASSERT_TRUE(frame);
    const QHash<QString, long long> before = counts();
    responder.answer(1);
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_系统初始化")));
    processEvents();
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("超级用户才能使用数据初始化！")});
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_init")));
    EXPECT_TRUE(counts() == before);
}

TEST_F(InitDb, ATableFailingOnceIsClearedLaterAndThriceRollsAllBack)
{
    struct Case { int failures; bool done; };
    for (const Case c : {Case{3, false}, Case{1, true}}) {
        SCOPED_TRACE(c.failures);
        failing(c.failures);
        if (!frame) {
            ASSERT_TRUE(login());
        }
        ui::Frame *logged = frame;
        const QHash<QString, long long> before = counts();
        const QStringList said = initialise(QStringLiteral("pw0"), false);
        if (c.done) {
            EXPECT_EQ(said.value(1), QStringLiteral("初始化成功，请按任意键重新启动系统！"));
            EXPECT_EQ(secondConnection()->selectValue("select count(*) from tb_test_fail").toInt(), 0);
            EXPECT_EQ(secondConnection()->selectValue("select count(*) from tb_gy_xmsqb").toInt(), 0);
        } else {
            EXPECT_EQ(said, (QStringList{QStringLiteral("你确定要初始化数据吗？"), QStringLiteral("数据初始化失败！")}));
            EXPECT_EQ(responder.beeps(), 1);
            // Nothing cleared; the failure's cause is in the error log.
            QHash<QString, long long> after = counts();
            EXPECT_EQ(after.take(QStringLiteral("tb_gy_errmsg")), before.value(QStringLiteral("tb_gy_errmsg")) + 1);
            QHash<QString, long long> untouched = before;
            untouched.remove(QStringLiteral("tb_gy_errmsg"));
            EXPECT_TRUE(after == untouched);
            frame = logged;
            run("drop table tb_test_fail");
            for (const char *sql : {"drop function test_refuse()", "drop sequence test_fail_seq"})
                if (testDbms() == Dbms::PostgreSQL)
                    run(sql);
            db().commit();
        }
    }
}
