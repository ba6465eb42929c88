// The compose window and the recipient picker, driven as an operator does: typed numbers, a
// recipient file in code page 936, customers picked from the granted projects, and the save of
// the list into the queue, read back on a second connection.
#include "smslib/SmsFixture.h"
#include "support/DeclaredSaves.h"

#include "runtime/core/Text.h"
#include "smslib/notices/w_dx_khcz.h"
#include "smslib/notices/w_dxlr.h"

#include <QFile>
#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

class SmsComposeDb : public SmsDb {
protected:
    w_dxlr *compose()
    {
        auto *w = dynamic_cast<w_dxlr *>(open(QStringLiteral("w_dxlr")));
        EXPECT_TRUE(w);
        return w;
    }
    QString recipients(const QByteArray &utf8Lines)
    {
        const QString path = work.filePath(QStringLiteral("客户.TXT"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vq::text::toCp936(QString::fromUtf8(utf8Lines)));
        return path;
    }
    // The message text typed afresh, as the operator replaces it.
    static void message(w_dxlr *w, const QString &t)
    {
        w->mle_1->clear();
        type(w, QStringLiteral("mle_1"), t);
    }
    static QStringList listed(w_dxlr *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            out << QStringList{w->dw_1->getItemString(r, QStringLiteral("fds_tel")), w->dw_1->getItemString(r, QStringLiteral("fds_khmc")),
                               w->dw_1->getItemString(r, QStringLiteral("fds_text"))}
                       .join(QLatin1Char('|'));
        return out;
    }
};

TEST_F(SmsComposeDb, TypedNumbersOfAnyFormAreAddedWithTheirText)
{
    w_dxlr *w = compose();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->focusWidget(), w->sle_1);
    responder.answer(1, QStringLiteral("请输入接收受机号和发送内容！"));
    click(w, QStringLiteral("pb_1"));
    type(w, QStringLiteral("sle_1"), QStringLiteral("  12ab "));
    responder.answer(1, QStringLiteral("请输入接收受机号和发送内容！"));
    click(w, QStringLiteral("pb_1"));
    message(w, QStringLiteral("  停水通知  "));
    click(w, QStringLiteral("pb_1"));
    click(w, QStringLiteral("pb_1"));
    type(w, QStringLiteral("sle_1"), QStringLiteral("1380000000012345"));
    message(w, QStringLiteral("停电通知"));
    click(w, QStringLiteral("pb_1"));
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("12ab||停水通知"), QStringLiteral("12ab||停水通知"),
                                      QStringLiteral("1380000000012345||停电通知")}));
    // Importing or picking needs a text first.
    message(w, QStringLiteral("   "));
    responder.answer(1, QStringLiteral("请输入群发内容！")).answer(1, QStringLiteral("请输入群发内容！"));
    click(w, QStringLiteral("pb_2"));
    click(w, QStringLiteral("pb_3"));
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    click(w, QStringLiteral("pb_6"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(vq::test::text(w, QStringLiteral("sle_1")), QStringLiteral("1380000000012345"));
    // An empty list asks nothing and stores nothing.
    click(w, QStringLiteral("pb_5"));
    EXPECT_TRUE(ui::isValid(w));
    EXPECT_TRUE(stored(QStringLiteral("id")).isEmpty());
}

TEST_F(SmsComposeDb, FileLinesOfElevenBytesAreTakenAndTheListIsQueuedOnYes)
{
    w_dxlr *w = compose();
    ASSERT_TRUE(w);
    const QString file = recipients("13800000001\t张三\r\n  13800000002  \t李四\r\n1380000000\t十位\r\n13800000003\t王五\r\n");
    message(w, QStringLiteral("物业费到期"));
    responder.answerFile(file);
    click(w, QStringLiteral("pb_2"));
    message(w, QStringLiteral("再次提醒"));
    responder.answerFile(file);
    click(w, QStringLiteral("pb_2"));
    EXPECT_EQ(responder.calls().value(0).title, QStringLiteral("选择文件"));
    const QStringList expected{QStringLiteral("13800000001|张三|物业费到期"), QStringLiteral("13800000002|李四|物业费到期"),
                               QStringLiteral("13800000003|王五|物业费到期"), QStringLiteral("13800000001|张三|再次提醒"),
                               QStringLiteral("13800000002|李四|再次提醒"), QStringLiteral("13800000003|王五|再次提醒")};
    EXPECT_EQ(listed(w), expected);
    EXPECT_FALSE(grab(w, QStringLiteral("w_dxlr.png")).isEmpty());
    // A cancelled dialog adds nothing.
    responder.answerFile(QString());
    click(w, QStringLiteral("pb_2"));
    EXPECT_EQ(w->dw_1->rowCount(), 6);
    // No: nothing stored, the list stays.
    responder.answer(2, QStringLiteral("是否发送6条短信？"));
    click(w, QStringLiteral("pb_5"));
    EXPECT_TRUE(stored(QStringLiteral("id")).isEmpty());
    EXPECT_EQ(responder.messages().last().defaultButton, 2);
    responder.answer(1, QStringLiteral("是否发送6条短信？"));
    QPointer<ui::Window> self(w);
    click(w, QStringLiteral("pb_5"));
    processEvents();
    EXPECT_TRUE(!self || !ui::isValid(self));
    EXPECT_EQ(stored(QStringLiteral("fds_tel, fds_khmc, fds_text, fdb_cgbs, fds_czybm, fds_ywdbm, "
                                    "case when fdd_tjsj is null then 'untimed' else 'timed' end")),
              (QStringList{QStringLiteral("13800000001|张三|物业费到期|0|00000007|001|timed"),
                           QStringLiteral("13800000002|李四|物业费到期|0|00000007|001|timed"),
                           QStringLiteral("13800000003|王五|物业费到期|0|00000007|001|timed"),
                           QStringLiteral("13800000001|张三|再次提醒|0|00000007|001|timed"),
                           QStringLiteral("13800000002|李四|再次提醒|0|00000007|001|timed"),
                           QStringLiteral("13800000003|王五|再次提醒|0|00000007|001|timed")}));
}

TEST_F(SmsComposeDb, AValueTooLongForItsColumnFailsTheWholeSave)
{
    struct Case {
        const char *name;
        QString tel;
        QString text;
    };
    const Case cases[] = {
        {"number of 31", QString(31, QLatin1Char('1')), QStringLiteral("通知")},
        {"text of 256", QStringLiteral("13800000001"), QString(256, QChar(0x901A))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w_dxlr *w = compose();
        ASSERT_TRUE(w);
        type(w, QStringLiteral("sle_1"), QStringLiteral("13900000000"));
        message(w, QStringLiteral("正常"));
        click(w, QStringLiteral("pb_1"));
        type(w, QStringLiteral("sle_1"), c.tel);
        w->mle_1->setText(c.text);
        click(w, QStringLiteral("pb_1"));
        responder.answer(1, QStringLiteral("是否发送2条短信？")).answer(1, QStringLiteral("短信发送失败！"));
        click(w, QStringLiteral("pb_5"));
        EXPECT_TRUE(ui::isValid(w));
        EXPECT_EQ(w->dw_1->rowCount(), 2);
        EXPECT_TRUE(stored(QStringLiteral("id")).isEmpty());
        // The list kept after the failure is asked about at the close; No drops it.
        responder.answer(2, QStringLiteral("有数据未存盘"));
        w->close();
        processEvents();
    }
    // At the columns' widths the save goes through.
    w_dxlr *w = compose();
    ASSERT_TRUE(w);
    type(w, QStringLiteral("sle_1"), QString(30, QLatin1Char('1')));
    w->mle_1->setText(QString(255, QChar(0x901A)));
    click(w, QStringLiteral("pb_1"));
    responder.answer(1, QStringLiteral("是否发送1条短信？"));
    click(w, QStringLiteral("pb_5"));
    EXPECT_EQ(stored(QStringLiteral("length(fds_tel), length(fds_text)")), QStringList{QStringLiteral("30|255")});
}

class SmsPickerDb : public SmsComposeDb {
protected:
    void SetUp() override
    {
        SmsComposeDb::SetUp();
        if (HasFatalFailure())
            return;
        run(QStringLiteral("insert into tb_zl_xmb (fds_xmbm, fds_xmmc, fds_xmdm) values ('001001', '阳光花园', 'YG'), ('001002', '绿地', 'LD')"));
        run(QStringLiteral("insert into tb_zl_dlb (fds_dlbm, fds_dlmc, fds_dldh, fds_xmbm, fds_dldm) values "
                           "('001001001', '一号楼', '1', '001001', 'A'), ('001002001', '绿一楼', '1', '001002', 'B')"));
        const char *rooms[][4] = {{"R1", "001001001", "1", "101"}, {"R2", "001001001", "2", "201"}, {"R3", "001001001", "1", "102"},
                                  {"R4", "001001001", "1", "103"}, {"R5", "001002001", "1", "101"}, {"R6", "001001001", "1", "104"},
                                  {"R7", "001001001", "1", "105"}};
        for (const auto &r : rooms)
            run(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm) "
                               "values (?, ?, ?, ?, '1', ?, ?)"),
                {QString::fromLatin1(r[0]), QString::fromLatin1(r[3]), QString::fromLatin1(r[1]).left(6), QString::fromLatin1(r[1]),
                 QString::fromLatin1(r[2]), QString::fromLatin1(r[3])});
        const char *customers[][5] = {{"K1", "张三", "zs", "13800000001", "0"},   {"K2", "张三丰", "zsf", "1380000000", "0"},
                                      {"K3", "李四", "ls1", " 13800000003 ", "0"}, {"K4", "O'Neil", "o'n", "13800000004", "0"},
                                      {"K5", "王五", "ww", "13800000005", "0"},    {"K6", "赵六", "zl", "13800000006", "1"},
                                      {"K7", "钱七", "qq", "13800000007", "0"}};
        for (const auto &c : customers)
            run(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_zjm, fs_sjhm, fdb_scbs) values (?, ?, ?, ?, ?)"),
                {QString::fromLatin1(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]), QString::fromLatin1(c[3]),
                 QString::fromLatin1(c[4]).toInt()});
        // K1 heads two households; K7 is a member only; K5 lives in a project not granted.
        const char *registrations[][4] = {{"D1", "K1", "R1", "1"}, {"D2", "K1", "R2", "1"}, {"D3", "K2", "R3", "1"}, {"D4", "K3", "R4", "1"},
                                          {"D5", "K5", "R5", "1"}, {"D6", "K6", "R6", "1"}, {"D7", "K7", "R7", "0"}, {"D8", "K4", "R7", "1"}};
        // As stored: K6's registration was written before the customer's delete.
        for (const auto &r : registrations)
            ASSERT_EQ(vq::test::seedAsStored(db(), QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdb_hzbs, fdb_scbs) "
                                                                  "values (?, ?, ?, ?, 0)"),
                                             {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]),
                                              QString::fromLatin1(r[3]).toInt()}),
                      0) << db().SQLErrText.toStdString();
        run(QStringLiteral("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000007', '001001')"));
    }
    // Opens the picker from the compose window with its text; `script` searches and hands over.
    void pick(w_dxlr *w, const std::function<void(w_dx_khcz *)> &script)
    {
        responder.onWindow(QStringLiteral("w_dx_khcz"), [&](ui::Window *p) {
            auto *picker = dynamic_cast<w_dx_khcz *>(p);
            EXPECT_TRUE(picker);
            if (picker)
                script(picker);
            if (ui::isValid(p))
                p->close();
        });
        click(w, QStringLiteral("pb_3"));
        processEvents();
    }
    static QStringList names(w_dx_khcz *p) { return SmsDb::column(p->dw_1, QStringLiteral("tb_zl_khdab_fds_khmc")); }
};

TEST_F(SmsPickerDb, SearchesFindNamesOrMnemonicsInTheGrantedProjectsOnly)
{
    w_dxlr *w = compose();
    ASSERT_TRUE(w);
    message(w, QStringLiteral("通知"));
    struct Case {
        const char *text;
        QStringList names;
    };
    const Case cases[] = {
        {"", {QStringLiteral("张三"), QStringLiteral("张三丰"), QStringLiteral("李四"), QStringLiteral("O'Neil"), QStringLiteral("张三")}},
        {"张三", {QStringLiteral("张三"), QStringLiteral("张三丰"), QStringLiteral("张三")}},
        {"三丰", {QStringLiteral("张三丰")}},
        {"zs", {QStringLiteral("张三"), QStringLiteral("张三丰"), QStringLiteral("张三")}},
        {"ls", {QStringLiteral("李四")}},
        {"张s", {}},
        {"o'n", {QStringLiteral("O'Neil")}},
        {"'", {QStringLiteral("O'Neil")}},
        {"王五", {}},
        {"赵六", {}},
        {"钱七", {}},
    };
    pick(w, [&](w_dx_khcz *p) {
        EXPECT_EQ(p->dw_1->rowCount(), 0);
        EXPECT_EQ(p->focusWidget(), p->sle_1);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.text);
            type(p, QStringLiteral("sle_1"), QString::fromUtf8(c.text));
            click(p, QStringLiteral("pb_3"));
            EXPECT_EQ(names(p), c.names);
            if (!*c.text) {
                EXPECT_FALSE(grab(p, QStringLiteral("w_dx_khcz.png")).isEmpty());
            }
        }
    });
}

TEST_F(SmsPickerDb, TheWholeListIsHandedOverWithTheTextOfThatMoment)
{
    w_dxlr *w = compose();
    ASSERT_TRUE(w);
    type(w, QStringLiteral("sle_1"), QStringLiteral("139"));
    message(w, QStringLiteral("先前"));
    click(w, QStringLiteral("pb_1"));
    message(w, QStringLiteral("  缴费提醒 "));
    pick(w, [&](w_dx_khcz *p) {
        click(p, QStringLiteral("pb_3"));
        ASSERT_EQ(p->dw_1->rowCount(), 5);
        ASSERT_TRUE(clickRow(p, QStringLiteral("dw_1"), 3, QStringLiteral("tb_zl_khdab_fds_khmc")));
        click(p, QStringLiteral("pb_1"));
        EXPECT_FALSE(ui::isValid(p));
    });
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("139||先前"), QStringLiteral("13800000001|张三|缴费提醒"),
                                      QStringLiteral("13800000003|李四|缴费提醒"), QStringLiteral("13800000004|O'Neil|缴费提醒"),
                                      QStringLiteral("13800000001|张三|缴费提醒")}));
    // Leaving with 退出 hands nothing over.
    pick(w, [&](w_dx_khcz *p) {
        click(p, QStringLiteral("pb_3"));
        click(p, QStringLiteral("pb_2"));
        EXPECT_FALSE(ui::isValid(p));
    });
    EXPECT_EQ(w->dw_1->rowCount(), 5);
}

TEST_F(SmsPickerDb, AnOperatorWithoutGrantsFindsNobodyAndTheListStaysOpen)
{
    gs_czybm = QStringLiteral("00000099");
    w_dxlr *w = compose();
    ASSERT_TRUE(w);
    message(w, QStringLiteral("通知"));
    pick(w, [&](w_dx_khcz *p) {
        click(p, QStringLiteral("pb_3"));
        EXPECT_EQ(p->dw_1->rowCount(), 0);
        click(p, QStringLiteral("pb_1"));
        EXPECT_TRUE(ui::isValid(p));
        // The general query reads nothing past the grants either.
        responder.onWindow(QStringLiteral("wroot_dw_query"), [](ui::Window *q) { click(q, QStringLiteral("cb_ok")); });
        click(p, QStringLiteral("pb_5"));
        EXPECT_EQ(p->dw_1->rowCount(), 0);
    });
    EXPECT_EQ(w->dw_1->rowCount(), 0);
}

TEST_F(SmsPickerDb, ProjectBuildingAndRoomStandOnceWhileTheyRepeat)
{
    // A second head of household in room 101, and a building of its own for one more room.
    run(QStringLiteral("insert into tb_zl_dlb (fds_dlbm, fds_dlmc, fds_dldh, fds_xmbm, fds_dldm) values ('001001002', '二号楼', '2', '001001', 'C')"));
    run(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm) "
                       "values ('R8', '101', '001001', '001001002', '1', '1', '101')"));
    run(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_zjm, fs_sjhm, fdb_scbs) values "
                       "('K8', '孙八', 'sb', '13800000008', 0), ('K9', '周九', 'zj', '13800000009', 0)"));
    run(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdb_hzbs, fdb_scbs) values "
                       "('D9', 'K8', 'R1', 1, 0), ('D10', 'K9', 'R8', 1, 0)"));
    w_dxlr *w = compose();
    ASSERT_TRUE(w);
    message(w, QStringLiteral("通知"));
    pick(w, [&](w_dx_khcz *p) {
        click(p, QStringLiteral("pb_3"));
        processEvents();
        EXPECT_EQ(names(p), (QStringList{QStringLiteral("张三"), QStringLiteral("孙八"), QStringLiteral("张三丰"), QStringLiteral("李四"),
                                         QStringLiteral("O'Neil"), QStringLiteral("张三"), QStringLiteral("周九")}));
        // A room is left out only while its project and building repeat too.
        EXPECT_EQ(shownDown(p, QStringLiteral("dw_1"), QStringLiteral("v_tb_zl_fczlb_fds_xmmc")), QStringLiteral("阳光花园|-|-|-|-|-|-"));
        EXPECT_EQ(shownDown(p, QStringLiteral("dw_1"), QStringLiteral("v_tb_zl_fczlb_fds_dlmc")), QStringLiteral("一号楼|-|-|-|-|-|二号楼"));
        EXPECT_EQ(shownDown(p, QStringLiteral("dw_1"), QStringLiteral("v_tb_zl_fczlb_fds_fjh")), QStringLiteral("101|-|102|103|105|201|101"));
        EXPECT_EQ(shownDown(p, QStringLiteral("dw_1"), QStringLiteral("tb_zl_khdab_fds_khmc")),
                  QStringLiteral("张三|孙八|张三丰|李四|O'Neil|张三|周九"));
    });
}

// A list built in the compose window and closed over is asked about; Yes queues it once.
// A number or a text typed and not added to the list is asked about at the close, as the list is:
// No drops it, Cancel keeps the window, Yes adds it as 短信添加 does and queues the list, or, with
// the number or the text missing, tells so and stays.
TEST_F(SmsComposeDb, ANumberOrTextTypedAndNotAddedIsAskedAboutAtTheClose)
{
    struct Case { const char *name; const char *tel; const char *text; int answer; bool closes; const char *after; };
    const Case cases[] = {
        {"number and text, No", "13800000001", "停水通知", 2, true, ""},
        {"number and text, Cancel", "13800000001", "停水通知", 3, false, ""},
        {"number and text, Yes", "13800000001", "停水通知", 1, true, "13800000001|停水通知"},
        {"number only, Yes", "13800000002", "", 1, false, ""},
        {"text only, No", "", "停电通知", 2, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute(QStringLiteral("delete from tb_dx_xsffb")), 0);
        db().commit();
        QPointer<w_dxlr> w = compose();
        ASSERT_TRUE(w);
        if (*c.tel)
            type(w, QStringLiteral("sle_1"), QString::fromUtf8(c.tel));
        if (*c.text)
            message(w, QString::fromUtf8(c.text));
        responder.clear();
        responder.answer(c.answer, QStringLiteral("有数据未存盘"));
        if (c.answer == 1 && !*c.text)
            responder.answer(1, QStringLiteral("请输入接收受机号和发送内容！"));
        closeByFrame(w);
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(!w || !w->isOpen(), c.closes);
        EXPECT_EQ(stored(QStringLiteral("fds_tel, fds_text")).join(QLatin1Char(',')), QString::fromUtf8(c.after));
        if (w && w->isOpen()) {
            w->forceClose();
            processEvents();
        }
    }
    // Added, the number and the text are the list's: the close asks once, over the list.
    QPointer<w_dxlr> w = compose();
    ASSERT_TRUE(w);
    type(w, QStringLiteral("sle_1"), QStringLiteral("13800000003"));
    message(w, QStringLiteral("停气通知"));
    click(w, QStringLiteral("pb_1"));
    responder.clear();
    responder.answer(2, QStringLiteral("有数据未存盘"));
    closeByFrame(w);
    processEvents();
    EXPECT_EQ(responder.messageTexts().size(), 1);
    EXPECT_FALSE(w && w->isOpen());
}

TEST_F(SmsComposeDb, DeclaredSave_w_dxlr)
{
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_dxlr"),
                      {.reach = [&](const std::function<void(ui::Window *)> &inside) { inside(compose()); },
                       .type =
                           [](ui::Window *w) {
                               type(w, QStringLiteral("sle_1"), QStringLiteral("13800000001"));
                               message(static_cast<w_dxlr *>(w), QStringLiteral("停水通知"));
                               click(w, QStringLiteral("pb_1"));
                           },
                       .stored = [this] { return stored(QStringLiteral("fds_tel, fds_text")).join(QLatin1Char(',')); },
                       .before = QString(),
                       .after = QStringLiteral("13800000001|停水通知"),
                       .closeButton = QStringLiteral("pb_4")});
}

} // namespace
