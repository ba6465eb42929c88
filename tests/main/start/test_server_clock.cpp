// The server's clock is the time of record. On a PostgreSQL cluster whose time zone is a day
// ahead of the workstation's, every date the program stamps or shows as today is the server's,
// except the entry time of the login and frame-exit rows, which are the workstation's.
// Elsewhere (SQLite, the ordinary cluster) the two clocks agree and there is nothing to tell apart.

#include "support/SessionFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "main/kit/f_getsklsh.h"
#include "main/start/n_pfc_appsrv.h"
#include "main/kit/uo_comctl_datetime.h"
#include "main/start/vqhome.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"

#include <QDateTimeEdit>

using namespace vq;
using namespace vq::test;

class ServerClockDb : public SessionDb {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("VQ_TEST_SHIFTED"))
            GTEST_SKIP() << "needs the cluster whose clock is a day ahead of the workstation's";
        SessionDb::SetUp();
        server = db().serverNow().date();
        workstation = QDate::currentDate();
        // The clocks are 24 hours apart: the dates differ whatever the time of day.
        ASSERT_EQ(workstation.daysTo(server), 1) << "server " << server.toString(Qt::ISODate).toStdString()
                                                 << ", workstation " << workstation.toString(Qt::ISODate).toStdString();
    }
    // The dates of tb_gy_login's rows with that memo, in the order written.
    QList<QDate> loginDates(const QString &memo)
    {
        QList<QDate> dates;
        auto c = db().open(QStringLiteral("select fddenter from tb_gy_login where fdsmemo = ? order by fddenter"), {memo});
        while (c->fetch() == 0)
            dates << c->value(0).toDateTime().date();
        return dates;
    }
    QDate server, workstation;
};

TEST_F(ServerClockDb, TheDateFunctionsTheSerialAndTheDatePickerGiveTheServersDate)
{
    addSuperUser(QStringLiteral("S1"));   // the date queries read the operators table
    EXPECT_EQ(f_getsysdate(), QDateTime(server, QTime(0, 0)));
    EXPECT_EQ(getsysdate(), QDateTime(server, QTime(0, 0)));
    EXPECT_EQ(get_datetime().date(), server);

    gs_ywdbm = QStringLiteral("001");
    CodesUsedUp usedUp;
    EXPECT_EQ(f_getsklsh(usedUp), QStringLiteral("001") + server.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0001"));
    gs_ywdbm.clear();

    uo_comctl_datetime picker;
    EXPECT_EQ(picker.picker()->date(), server);
}

TEST_F(ServerClockDb, LoginAndFrameExitRowsTakeTheWorkstationsTimeTheReloginExitAndTheErrorLogTheServers)
{
    addSuperUser(QStringLiteral("S1"));
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(loginDates(QStringLiteral("登录系统")), QList<QDate>{workstation});

    // The re-login item's exit row is on the server's clock; the next login on the workstation's.
    responder.onWindow(QStringLiteral("w_relogin"), [this](ui::Window *w) { login(w, QStringLiteral("GUEST"), QStringLiteral("s1")); });
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_l")));
    processEvents();
    EXPECT_EQ(loginDates(QStringLiteral("退出系统")), QList<QDate>{server});

    // A run-time error's log row is on the server's clock.
    if (!gnv_app)
        gnv_app = new n_pfc_appsrv;
    responder.onWindow(QStringLiteral("w_system_error"), [](ui::Window *w) { click(w, QStringLiteral("cb_continue")); });
    ui::Window failing(QStringLiteral("w_test"));
    failing.on(QStringLiteral("ue_fail"), [] { throw ui::RuntimeError(QStringLiteral("boom")); });
    failing.trigger(QStringLiteral("ue_fail"));
    EXPECT_EQ(db().selectValue(QStringLiteral("select err_time from tb_gy_errmsg")).toDateTime().date(), server);

    // Leaving the frame writes its exit row on the workstation's clock.
    responder.answer(1, QStringLiteral("结束"));
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_x")));
    processEvents();
    EXPECT_EQ(loginDates(QStringLiteral("退出系统")), (QList<QDate>{workstation, server}));
}
