// The commands of every stock document sheet reached from 物料管理 as the operator's rights in the
// stock module give them: 新增, 打开, 保存, 删除 and 打印 as their sheet-menu items, approval and the
// sales issue's lock only with the save right, which is read again where they write and always in
// the module the sheet was opened for.
#include "stocklib/documents/DocumentSheetFixture.h"

#include "fun/globals.h"
#include "invlib/documents/w_kcgl_flck.h"
#include "invlib/documents/w_kcgl_wlbs.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "stocklib/documents/w_rck_zlck.h"

using namespace vq;
using namespace vq::test;

namespace {

struct Sheet {
    const char *tile;     // the area on 物料管理; null: opened by name while 物料管理 stands
    const char *window;
};

const Sheet kSheets[] = {{"tmk_5", "w_rck_jzrk"}, {"tmk_6", "w_rck_cgrk"}, {"tmk_7", "w_rck_thck"},   {"tmk_8", "w_rck_zlck"},
                         {"tmk_9", "w_rck_zltk"}, {"tmk_12", "w_kcgl_wlbs"}, {nullptr, "w_kcgl_flck"}};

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

} // namespace
