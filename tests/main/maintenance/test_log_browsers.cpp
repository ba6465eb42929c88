// The error-log and login-log browsers as an administrator reaches them from "系统出错日志" and
// "系统登录日志": buttons by right, header sorting, deletes, the spreadsheet export and the print.
#include "support/PdfText.h"
#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/ProgramPrinter.h"
#include "runtime/ui/Units.h"
#include "runtime/ui/uo_dw.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QProcess>
#include <QScrollBar>

using namespace vq;
using namespace vq::test;

namespace {

const QDateTime kT0(QDate(2024, 3, 1), QTime(8, 0));

// A click on an object of the list: a header cell (row 0) or a cell of a row.
void clickObject(ui::DwControl *dw, const QString &object, int row = 0)
{
    const dw::DwObject *o = dw->dataStore()->layout().findObject(object);
    ASSERT_TRUE(o) << object.toStdString();
    const QRect r = dw->painter().objectRect(*o, std::max(row, 1));
    const int header = ui::units::toPixelsY(dw->dataStore()->layout().header.number(u"height"));
    const int detail = ui::units::toPixelsY(dw->dataStore()->layout().detail.number(u"height"));
    const int top = row == 0 ? 0 : header + (row - 1) * detail - dw->verticalScrollBar()->value();
    const QPoint p = r.center() + QPoint(-dw->horizontalScrollBar()->value(), top);
    QWidget *v = dw->viewport();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(p), QPointF(v->mapToGlobal(p)), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
    processEvents();
}

QByteArray unzip(const QString &file, const char *member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(member)});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

} // namespace

class LogBrowserDb : public SessionDb {
protected:
    void TearDown() override
    {
        ui::resetProgramPrinter();
        SessionDb::TearDown();
    }
    // Logs in as the super user, or as an operator holding the module and the given rights.
    ui::Frame *loginWith(const char *module, const QStringList *rights)
    {
        if (!rights) {
            addSuperUser(QStringLiteral("PW0"));
            return loginAs(QStringLiteral("GUEST"), QStringLiteral("pw0"));
        }
        addOperator(QStringLiteral("00000009"), QStringLiteral("B09"), QStringLiteral("李四"), QStringLiteral("PW9"));
        const QString m = QString::fromLatin1(module);
        EXPECT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000009', ?, '05', 'T')", {m}), 0);
        for (const QString &r : *rights)
            EXPECT_EQ(db().execute("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000009', ?, ?)", {r, m}), 0);
        db().commit();
        return loginAs(QStringLiteral("B09"), QStringLiteral("pw9"));
    }
    // Opens the browser from its menu item; `script` drives it while it stands.
    void browse(const char *item, const QString &window, std::function<void(ui::Window *, ui::DwControl *)> script,
                ui::Frame *frame)
    {
        ASSERT_TRUE(frame);
        bool ran = false;
        responder.onWindow(window, [&](ui::Window *w) {
            ran = true;
            script(w, control<ui::DwControl>(w, QStringLiteral("dw_master")));
            if (ui::findOpenWindow(window))
                w->close();
        });
        EXPECT_TRUE(chooseMenu(frame, QString::fromUtf8(item)));
        processEvents();
        EXPECT_TRUE(ran);
    }
    void error(const QVariant &time, const QString &op, const QString &num, const QString &object)
    {
        ASSERT_EQ(db().execute("insert into tb_gy_errmsg (err_time, err_cname, err_num, err_message, err_object) values (?, ?, ?, 'x', ?)",
                               {time.isNull() ? QVariant(QMetaType::fromType<QDateTime>()) : time, op, num, object}),
                  0)
            << db().SQLErrText.toStdString();
        db().commit();
    }
    static QStringList column(ui::DwControl *dw, const QString &name)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->dataStore()->getItemString(r, name);
        return out;
    }
    QStringList storedNums()
    {
        QStringList out;
        auto c = reader().open("select err_num from tb_gy_errmsg order by err_num");
        while (c->fetch() == 0)
            out << c->value(0).toString();
        return out;
    }
    // Presses a button answering the boxes it raises with `answers`; the texts shown.
    QStringList press(ui::Window *w, const char *button, QList<int> answers = {1})
    {
        const int before = int(responder.messageTexts().size());
        for (int a : answers)
            responder.answer(a);
        EXPECT_TRUE(click(w, QString::fromLatin1(button)));
        processEvents();
        return responder.messageTexts().mid(before);
    }
};

struct RightsCase {
    const char *name;
    const char *item;
    const char *window;
    const char *module;
    bool superUser;
    QStringList rights;
    QStringList shown;
};

const QStringList kButtons = {QStringLiteral("cb_5"), QStringLiteral("cb_4"), QStringLiteral("cb_1"), QStringLiteral("cb_3"),
                              QStringLiteral("cb_2")};

const RightsCase kRights[] = {
    {"SuperUser", "m_系统出错日志", "w_errorwh", "05_06", true, {}, kButtons},
    {"NoRight", "m_系统出错日志", "w_errorwh", "05_06", false, {}, {QStringLiteral("cb_2")}},
    {"ExportOnly", "m_系统出错日志", "w_errorwh", "05_06", false, {QStringLiteral("05_06_09")},
     {QStringLiteral("cb_4"), QStringLiteral("cb_2")}},
    {"LoginLogDeleteOnly", "m_系统登录日志", "w_loginwh", "05_07", false, {QStringLiteral("05_07_10")},
     {QStringLiteral("cb_1"), QStringLiteral("cb_2")}},
    // The error log's rights show nothing in the login log.
    {"LoginLogWithErrorLogRights", "m_系统登录日志", "w_loginwh", "05_07", false,
     {QStringLiteral("05_06_08"), QStringLiteral("05_06_09")}, {QStringLiteral("cb_2")}},
};

class LogBrowserRightsDb : public LogBrowserDb, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(LogBrowserRightsDb, ButtonsFollowTheOperatorsRights)
{
    const RightsCase &c = GetParam();
    ui::Frame *frame = loginWith(c.module, c.superUser ? nullptr : &c.rights);
    browse(c.item, QString::fromLatin1(c.window), [&](ui::Window *w, ui::DwControl *) {
        QStringList shown;
        for (const QString &b : kButtons)
            if (control(w, b)->isVisibleTo(w))
                shown << b;
        EXPECT_EQ(shown, c.shown);
    }, frame);
}

INSTANTIATE_TEST_SUITE_P(Browsers, LogBrowserRightsDb, ::testing::ValuesIn(kRights),
                         [](const ::testing::TestParamInfo<RightsCase> &i) { return std::string(i.param.name); });

TEST_F(LogBrowserDb, HeaderClicksSortByOneFlagAndTheMarkerClearsTheSort)
{
    error(kT0, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("o3"));
    error(kT0.addDays(2), QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("o1"));
    error(kT0.addDays(1), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("o2"));
    ui::Frame *frame = loginWith("05_06", nullptr);
    browse("m_系统出错日志", QStringLiteral("w_errorwh"), [&](ui::Window *, ui::DwControl *dw) {
        struct Step { const char *object; int row; const char *nums; };
        const Step steps[] = {
            {"err_time_t", 0, "3 1 2"},     // newest first
            {"err_time_t", 0, "2 1 3"},     // oldest first
            {"err_time_t", 0, "3 1 2"},
            {"err_num_t", 0, "1 2 3"},      // the one flag: ascending now
            {"t_1", 0, "1 2 3"},            // no sort key: the rows stay as they are
            {"err_object_t", 0, "2 1 3"},   // descending, the flag as it was
            {"err_message_t", 0, "2 1 3"},  // not sortable
            {"err_num", 2, "2 1 3"},        // a data cell
        };
        for (const Step &s : steps) {
            SCOPED_TRACE(s.object);
            clickObject(dw, QString::fromLatin1(s.object), s.row);
            EXPECT_EQ(column(dw, QStringLiteral("err_num")).join(u' ').toStdString(), s.nums);
        }
    }, frame);

    // The login log: the operator's name, time, number and reason sort.
    ASSERT_EQ(db().execute("delete from tb_gy_login"), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(db().execute("insert into tb_gy_login (fdsczybh, fdsczyxm, fddenter, fdsmemo) values ('X', ?, ?, ?)",
                               {QStringLiteral("n%1").arg(2 - i), kT0.addDays(i), QStringLiteral("m%1").arg((i + 1) % 3)}),
                  0);
    db().commit();
    browse("m_系统登录日志", QStringLiteral("w_loginwh"), [&](ui::Window *, ui::DwControl *dw) {
        shot(dw->window(), QStringLiteral("w_loginwh.png"));
        const struct { const char *object; const char *names; } steps[] = {
            {"fdsczyxm_t", "n2 n1 n0"}, {"fddenter_t", "n2 n1 n0"}, {"fdsmemo_t", "n1 n2 n0"}, {"fdnsno_t", "n2 n1 n0"},
            {"fdnsno_t", "n0 n1 n2"}};
        for (const auto &s : steps) {
            SCOPED_TRACE(s.object);
            clickObject(dw, QString::fromLatin1(s.object));
            EXPECT_EQ(column(dw, QStringLiteral("fdsczyxm")).join(u' ').toStdString(), s.names);
        }
    }, frame);
}

TEST_F(LogBrowserDb, ASingleDeleteTakesTheRowsAsTheyStandAndTheWholeDeleteAsksNothing)
{
    error(kT0, QStringLiteral("00000005"), QStringLiteral("1"), QString());    // another operator's
    error(kT0.addDays(1), QStringLiteral("T"), QStringLiteral("2"), QString()); // twins
    error(kT0.addDays(1), QStringLiteral("T"), QStringLiteral("3"), QString());
    error(QVariant(), QStringLiteral("T"), QStringLiteral("4"), QString());     // no time
    error(kT0.addDays(3), QStringLiteral("U"), QStringLiteral("5"), QString());
    ui::Frame *frame = loginWith("05_06", nullptr);
    browse("m_系统出错日志", QStringLiteral("w_errorwh"), [&](ui::Window *w, ui::DwControl *dw) {
        clickObject(dw, QStringLiteral("err_num_t"));   // 5 4 3 2 1
        clickObject(dw, QStringLiteral("err_num_t"));   // 1 2 3 4 5
        struct Case { const char *name; const char *num; QList<int> answers; QStringList said; const char *listed; const char *stored; };
        const Case cases[] = {
            {"no to the question", "1", {2}, {QStringLiteral("你确实要删除吗？")}, "1 2 3 4 5", "1 2 3 4 5"},
            {"another operator's row", "1", {1, 1}, {QStringLiteral("你确实要删除吗？"), QStringLiteral("删除成功!")}, "2 3 4 5", "2 3 4 5"},
            {"twin rows: both from the table", "2", {1, 1}, {QStringLiteral("你确实要删除吗？"), QStringLiteral("删除成功!")}, "3 4 5", "4 5"},
            {"no time: matched as none", "4", {1, 1}, {QStringLiteral("你确实要删除吗？"), QStringLiteral("删除成功!")}, "3 5", "5"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const int row = int(column(dw, QStringLiteral("err_num")).indexOf(QString::fromLatin1(c.num))) + 1;
            ASSERT_GT(row, 0);
            clickObject(dw, QStringLiteral("err_message"), row);
            ASSERT_EQ(dw->getRow(), row);
            EXPECT_EQ(press(w, "cb_1", c.answers), c.said);
            EXPECT_EQ(column(dw, QStringLiteral("err_num")).join(u' ').toStdString(), c.listed);
            EXPECT_EQ(storedNums().join(u' ').toStdString(), c.stored);
        }
        // The whole log at once, no question; an empty log answers the same.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(press(w, "cb_5"), QStringList{QStringLiteral("删除成功!")});
            EXPECT_EQ(dw->rowCount(), 0);
            EXPECT_TRUE(storedNums().isEmpty());
        }
        // With nothing listed, delete, export and print do nothing.
        for (const char *b : {"cb_1", "cb_4", "cb_3"})
            EXPECT_TRUE(press(w, b, {}).isEmpty()) << b;
    }, frame);
    // A login-log row goes by its operator code and time.
    ASSERT_EQ(db().execute("delete from tb_gy_login"), 0);
    for (const char *code : {"A", "B"})
        ASSERT_EQ(db().execute("insert into tb_gy_login (fdsczybh, fdsczyxm, fddenter, fdsmemo) values (?, 'n', ?, 'm')",
                               {QString::fromLatin1(code), kT0}),
                  0);
    db().commit();
    browse("m_系统登录日志", QStringLiteral("w_loginwh"), [&](ui::Window *w, ui::DwControl *dw) {
        const int row = int(column(dw, QStringLiteral("fdsczybh")).indexOf(QStringLiteral("B"))) + 1;
        clickObject(dw, QStringLiteral("fdsmemo"), row);
        EXPECT_EQ(press(w, "cb_1", {1, 1}), (QStringList{QStringLiteral("你确实要删除吗?是/否?"), QStringLiteral("删除成功!")}));
        EXPECT_EQ(reader().selectValue("select max(fdsczybh) from tb_gy_login").toString(), QStringLiteral("A"));
        EXPECT_EQ(reader().selectValue("select count(*) from tb_gy_login").toInt(), 1);
    }, frame);
}

TEST_F(LogBrowserDb, TheExportHoldsEveryColumnWithoutHeadingsAndThePrintTheList)
{
    error(kT0, QStringLiteral("00000005"), QStringLiteral("41"), QStringLiteral("dw_obj"));
    ui::Frame *frame = loginWith("05_06", nullptr);
    const QString xlsx = workDir() + QStringLiteral("log.xlsx");
    const QString pdf = QDir(outputDir()).filePath(QStringLiteral("w_errorwh.pdf"));
    QFile::remove(pdf);
    browse("m_系统出错日志", QStringLiteral("w_errorwh"), [&](ui::Window *w, ui::DwControl *dw) {
        clickObject(dw, QStringLiteral("err_num"), 1);
        // Cancelled: nothing said, the button back.
        responder.answerFile(QString());
        EXPECT_TRUE(press(w, "cb_4", {}).isEmpty());
        EXPECT_TRUE(control(w, QStringLiteral("cb_4"))->isVisibleTo(w));
        responder.answerFile(xlsx);
        EXPECT_EQ(press(w, "cb_4"), QStringList{QStringLiteral("导出成功!")});
        shot(w, QStringLiteral("w_errorwh.png"));
        responder.answerPrinter(1, pdf);
        ASSERT_EQ(ui::printerSetup(), 1);
        EXPECT_TRUE(press(w, "cb_3", {}).isEmpty());
    }, frame);
    const QString sheet = QString::fromUtf8(unzip(xlsx, "xl/worksheets/sheet1.xml"));
    const QString strings = QString::fromUtf8(unzip(xlsx, "xl/sharedStrings.xml"));
    // One row, from column A (err_time) to I (err_cnt, empty), the hidden operator code among them.
    EXPECT_TRUE(sheet.contains(QStringLiteral("r=\"A1\""))) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"A2\"")));
    for (const char *s : {"00000005", "41", "dw_obj"})
        EXPECT_TRUE(strings.contains(QStringLiteral("<t>%1</t>").arg(QString::fromLatin1(s)))) << s;
    EXPECT_FALSE(strings.contains(QStringLiteral("出错时间")));
    const QString printed = pdfText(pdf);
    for (const char *s : {"出错时间", "出错代码", "出错对象", "41", "dw_obj", "2024"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(s))) << s << "\n" << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("00000005")));
}

// The buttons show the rights held at the open; each delete reads its own when it is clicked. Taken
// away at another workstation while the browser stands, both deletes are refused before their
// question and the log stays whole.
TEST_F(LogBrowserDb, ARightTakenAwayMeanwhileRefusesBothDeletes)
{
    error(kT0, QStringLiteral("T"), QStringLiteral("1"), QString());
    error(kT0.addDays(1), QStringLiteral("T"), QStringLiteral("2"), QString());
    const QStringList rights{QStringLiteral("05_06_08"), QStringLiteral("05_06_10")};
    ui::Frame *frame = loginWith("05_06", &rights);
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    browse("m_系统出错日志", QStringLiteral("w_errorwh"), [&](ui::Window *w, ui::DwControl *dw) {
        ASSERT_EQ(secondConnection()->execute(QStringLiteral("delete from user_power where user_id = '00000009'")), 0);
        clickObject(dw, QStringLiteral("err_message"), 1);
        EXPECT_EQ(press(w, "cb_1"), QStringList{noRight});
        EXPECT_EQ(press(w, "cb_5"), QStringList{noRight});
        EXPECT_EQ(dw->rowCount(), 2);
    }, frame);
    EXPECT_EQ(storedNums(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(responder.pending(), 0);
}
