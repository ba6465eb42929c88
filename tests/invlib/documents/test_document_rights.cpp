// The commands of every stock document sheet reached from 物料管理 as the operator's rights in the
// stock module give them: 新增, 打开, 保存, 删除 and 打印 as their sheet-menu items, approval and the
// sales issue's lock only with the save right, which is read again where they write and always in
// the module the sheet was opened for.
#include "stocklib/documents/DocumentSheetFixture.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "invlib/documents/w_kcgl_flck.h"
#include "invlib/documents/w_kcgl_wlbs.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "stocklib/documents/w_rck_zlck.h"

#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

struct Sheet {
    const char *tile;     // the area on 物料管理; null: opened by name while 物料管理 stands
    const char *window;
    const char *type;     // its document type and direction
    int direction;
};

const Sheet kSheets[] = {{"tmk_5", "w_rck_jzrk", "01", 0},  {"tmk_6", "w_rck_cgrk", "02", 0},   {"tmk_7", "w_rck_thck", "03", 1},
                         {"tmk_8", "w_rck_zlck", "06", 1},  {"tmk_9", "w_rck_zltk", "07", 0},   {"tmk_12", "w_kcgl_wlbs", "12", 1},
                         {nullptr, "w_kcgl_flck", "13", 1}};

const QString kRefused = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");

class DocumentRightsDb : public DocumentSheetDb {
protected:
    w_rck_root *open(const Sheet &s, const QStringList &rights)
    {
        if (s.tile)
            return openArea<w_rck_root>(s.tile);
        withMainPage([&](ui::Window *) { ui::openSheet(QString::fromLatin1(s.window)); }, rights);
        processEvents();
        return dynamic_cast<w_rck_root *>(frame ? frame->activeSheet() : nullptr);
    }

    // The stored document's line quantity (-1 without a line) and whether its header is there: "2|1".
    QString storedDocument(const QString &key)
    {
        auto other = secondConnection();
        const QVariant q = other->selectValue(QStringLiteral("select coalesce(max(fdn_rcsl), -1) from tb_kcgl_rckmx where fds_rckdbm = ?"), {key});
        return Decimal::fromVariant(q).value_or(Decimal(-9)).toString(0) + u'|'
               + other->selectValue(QStringLiteral("select count(*) from tb_kcgl_rckzd where fds_rckdbm = ?"), {key}).toString();
    }

    // The buttons enabled, by caption: 新增 打开 保存 删除 打印 复核, and 锁定 on the sales issue.
    static QString enabled(w_rck_root *w)
    {
        QStringList out;
        const std::pair<QWidget *, const char *> buttons[] = {{w->pb_6, "新增"}, {w->pb_2, "打开"}, {w->pb_1, "保存"},
                                                              {w->pb_3, "删除"}, {w->pb_7, "打印"}, {w->pb_8, "复核"}};
        for (const auto &[b, caption] : buttons)
            if (b->isEnabled())
                out << QString::fromUtf8(caption);
        if (auto *z = dynamic_cast<w_rck_zlck *>(w); z && z->pb_10->isEnabled())
            out << QStringLiteral("锁定");
        return out.join(u' ');
    }

    // Every sheet opened in turn by an operator holding `rights`: its commands, then closed.
    void expectOnEverySheet(const QStringList &rights, const QString &commands, const QString &issueCommands)
    {
        frame = loginHolding(rights);
        ASSERT_TRUE(frame);
        for (const Sheet &s : kSheets) {
            w_rck_root *w = open(s, rights);
            ASSERT_TRUE(w) << s.window;
            EXPECT_EQ(w->className(), QString::fromLatin1(s.window));
            const bool issue = QString::fromLatin1(s.window) == QLatin1String("w_rck_zlck");
            EXPECT_EQ(enabled(w), issue ? issueCommands : commands) << s.window;
            // The sheet menu says the same.
            for (const char *item : {"m_operation_add", "m_operation_modify", "m_operation_save", "m_operation_del", "m_operation_print"}) {
                const ui::MenuItem *i = w->im_work ? w->im_work->find(QString::fromLatin1(item)) : nullptr;
                ASSERT_TRUE(i) << item;
                EXPECT_EQ(i->enabled(), i->rightAllowed()) << s.window << ' ' << item;
            }
            w->close();
            processEvents();
        }
        EXPECT_EQ(responder.pending(), 0);
    }
};

TEST_F(DocumentRightsDb, TheReportsRightAloneEnablesNoCommand)
{
    expectOnEverySheet({QStringLiteral("06_07_07")}, QString(), QString());
}

TEST_F(DocumentRightsDb, ThePrintRightAloneEnablesOnlyPrinting)
{
    expectOnEverySheet({QStringLiteral("06_07_06")}, QStringLiteral("打印"), QStringLiteral("打印"));
}

TEST_F(DocumentRightsDb, TheSaveRightEnablesSavingApprovalAndTheLock)
{
    expectOnEverySheet({QStringLiteral("06_07_01"), QStringLiteral("06_07_02")}, QStringLiteral("打开 保存 复核"),
                       QStringLiteral("打开 保存 复核 锁定"));
}

TEST_F(DocumentRightsDb, ApprovalAndLockReadTheSaveRightOfTheSheetsModuleWhereTheyWrite)
{
    addStock(QStringLiteral("00000001"), QStringLiteral("10"));
    addDocument(QStringLiteral("001202601010001"), QStringLiteral("06"), 1, {QStringLiteral("2")});
    const QStringList rights{QStringLiteral("06_07_01"), QStringLiteral("06_07_02")};
    frame = loginHolding(rights);
    ASSERT_TRUE(frame);
    auto *issue = openArea<w_rck_zlck>("tmk_8");
    ASSERT_TRUE(issue);
    openDocument(issue, QStringLiteral("001202601010001"));

    // Another module chosen since changes nothing: the sheet's own module holds the right.
    gs_mk_id = QStringLiteral("06_02");
    responder.answer(1, QStringLiteral("单据锁定成功！")).answer(1, QStringLiteral("单据解锁成功！"));
    issue->pb_10->click();
    EXPECT_EQ(storedHeader(QStringLiteral("001202601010001"), QStringLiteral("fdb_szbz")), QStringLiteral("1"));
    issue->pb_10->click();
    EXPECT_EQ(storedHeader(QStringLiteral("001202601010001"), QStringLiteral("fdb_szbz")), QStringLiteral("0"));

    // The right taken away on another workstation after the sheet opened: lock and approval are
    // refused where they write, nothing stored and the fields as stored.
    secondConnection()->execute(QStringLiteral("delete from user_power where user_id = '00000009' and gn_mk_id = '06_07_02'"));
    const QString refused = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    ASSERT_TRUE(issue->pb_10->isEnabled());
    responder.answer(1, refused).answer(1, refused);
    issue->pb_10->click();
    issue->pb_8->click();
    EXPECT_EQ(storedHeader(QStringLiteral("001202601010001"), QStringLiteral("fdb_szbz fdb_fhbz")), QStringLiteral("0|0"));
    EXPECT_EQ(issue->dw_1->getItemString(1, QStringLiteral("fdb_fhbz")) + u'|' + issue->dw_1->getItemString(1, QStringLiteral("fdb_szbz")),
              QStringLiteral("0|0"));
    EXPECT_EQ(issue->pb_10->text(), QStringLiteral("单据锁定"));

    // Given back, the approval goes through on the same sheet.
    secondConnection()->execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000009', '06_07_02', '06_07')"));
    responder.answer(1, QStringLiteral("复核成功！"));
    issue->pb_8->click();
    EXPECT_EQ(storedHeader(QStringLiteral("001202601010001"), QStringLiteral("fdb_fhbz fds_fhr")), QStringLiteral("1|李四"));
    EXPECT_EQ(responder.pending(), 0);
}

// An operator who may open documents but holds neither the save nor the delete right: 保存 and 删除
// fired past their disabled buttons (the sheet's own events) are refused where they would write,
// nothing stored; closing with the question answered 是 tries nothing and says nothing more. On
// every sheet.
TEST_F(DocumentRightsDb, SaveAndDeleteFiredPastTheirButtonsAreRefused)
{
    addStock(QStringLiteral("00000001"), QStringLiteral("10"));
    const QStringList rights{QStringLiteral("06_07_01"), QStringLiteral("06_07_03")};
    int n = 0;
    for (const Sheet &s : kSheets)
        addDocument(QStringLiteral("00120260101%1").arg(++n, 4, 10, QLatin1Char('0')), QString::fromLatin1(s.type), s.direction, {QStringLiteral("2")});
    db().commit();
    frame = loginHolding(rights);
    ASSERT_TRUE(frame);
    n = 0;
    for (const Sheet &s : kSheets) {
        SCOPED_TRACE(s.window);
        const QString key = QStringLiteral("00120260101%1").arg(++n, 4, 10, QLatin1Char('0'));
        QPointer<w_rck_root> w = open(s, rights);
        ASSERT_TRUE(w);
        openDocument(w, key);
        ASSERT_FALSE(w->pb_1->isEnabled());
        ASSERT_FALSE(w->pb_3->isEnabled());
        typeCell(w->dw_2, 1, QStringLiteral("fdn_rcsl"), QStringLiteral("3"));
        ASSERT_TRUE(w->ib_need_save);
        const int from = int(responder.messages().size());
        responder.answer(1, kRefused).answer(1, kRefused);
        w->trigger(QStringLiteral("ue_action_save"));
        w->trigger(QStringLiteral("ue_action_del"));
        processEvents();
        EXPECT_EQ(storedDocument(key), QStringLiteral("2|1"));
        // Without the save right a Yes stores nothing and keeps the sheet, saying why; No closes it.
        const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
        responder.answer(1, QStringLiteral("需要保存当前数据吗？")).answer(1, noRight);
        w->close();
        processEvents();
        ASSERT_TRUE(w);
        responder.answer(2, QStringLiteral("需要保存当前数据吗？"));
        w->close();
        processEvents();
        EXPECT_FALSE(w);
        EXPECT_EQ(shownSince(from), kRefused + u'/' + kRefused + QStringLiteral("/需要保存当前数据吗？/") + noRight
                                        + QStringLiteral("/需要保存当前数据吗？"));
        EXPECT_EQ(storedDocument(key), QStringLiteral("2|1"));
        EXPECT_EQ(responder.pending(), 0);
    }
}

// The rights taken away on another workstation after the sheet opened, its buttons still enabled:
// the save is refused in its transaction, the delete when its question was answered; given back,
// the same sheet saves and deletes.
TEST_F(DocumentRightsDb, SaveAndDeleteReadTheirRightsWhereTheyWrite)
{
    const QString key = QStringLiteral("001202601010001");
    addDocument(key, QStringLiteral("01"), 0, {QStringLiteral("2")});
    db().commit();
    const QStringList rights{QStringLiteral("06_07_01"), QStringLiteral("06_07_02"), QStringLiteral("06_07_05")};
    frame = loginHolding(rights);
    ASSERT_TRUE(frame);
    auto *w = openArea<w_rck_root>("tmk_5");
    ASSERT_TRUE(w);
    openDocument(w, key);
    ASSERT_TRUE(w->pb_1->isEnabled());
    ASSERT_TRUE(w->pb_3->isEnabled());
    auto revoke = [this](const char *right) {
        ASSERT_EQ(secondConnection()->execute(QStringLiteral("delete from user_power where user_id = '00000009' and gn_mk_id = ?"),
                                              {QString::fromLatin1(right)}), 0);
    };
    auto grant = [this](const char *right) {
        ASSERT_EQ(secondConnection()->execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000009', ?, '06_07')"),
                                              {QString::fromLatin1(right)}), 0);
    };
    typeCell(w->dw_2, 1, QStringLiteral("fdn_rcsl"), QStringLiteral("3"));
    revoke("06_07_02");
    const int from = int(responder.messages().size());
    responder.answer(1, kRefused);
    w->pb_1->click();
    processEvents();
    EXPECT_EQ(storedDocument(key), QStringLiteral("2|1"));
    EXPECT_TRUE(w->ib_need_save);

    grant("06_07_02");
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    processEvents();
    EXPECT_EQ(storedDocument(key), QStringLiteral("3|1"));

    responder.answer(1, QStringLiteral("你确实要删除该单吗？"), [&] { revoke("06_07_05"); }).answer(1, kRefused);
    w->pb_3->click();
    processEvents();
    EXPECT_EQ(storedDocument(key), QStringLiteral("3|1"));
    // Without the right the question is not asked.
    responder.answer(1, kRefused);
    w->pb_3->click();
    processEvents();
    EXPECT_EQ(storedDocument(key), QStringLiteral("3|1"));

    grant("06_07_05");
    responder.answer(1, QStringLiteral("你确实要删除该单吗？"));
    w->pb_3->click();
    processEvents();
    EXPECT_EQ(storedDocument(key), QStringLiteral("-1|0"));
    EXPECT_EQ(shownSince(from), kRefused + QStringLiteral("/数据保存成功！/你确实要删除该单吗？/") + kRefused + u'/' + kRefused
                                    + QStringLiteral("/你确实要删除该单吗？"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
