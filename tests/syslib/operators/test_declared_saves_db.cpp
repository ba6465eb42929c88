// The declared saves of the rights and operator windows, reached from the main menu by an operator
// holding only the opener's module: the module and function rights, whose 取消 and close box leave
// the ticks as stored, and 操作员维护, whose close asks its own question and whose every write reads
// the module right 04_04 at the write.

#include "support/DeclaredSaves.h"
#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"

#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

int rowOf(const QWidget *w, const QString &dw, const QString &column, const QString &value)
{
    auto *d = control<ui::DwControl>(w, dw);
    for (int r = 1; d && r <= d->rowCount(); ++r)
        if (d->getItemString(r, column).trimmed() == value)
            return r;
    return 0;
}

const QString kOther = QStringLiteral("00000002");   // 王五, whose rights are set

} // namespace

class OperatorSavesDb : public SessionDb {
protected:
    // 李四 holding the module `module` alone, logged in; the frame.
    ui::Frame *loginHolding(const QString &module)
    {
        addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("李四"), QStringLiteral("PW1"));
        addOperator(kOther, QStringLiteral("B01"), QStringLiteral("王五"), QStringLiteral("PW2"));
        EXPECT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000001', ?, ?, 'T')",
                               {module, module.left(2)}),
                  0);
        db().commit();
        return loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    }
    // 王五's module rights, then his function rights, as "count|count".
    QString rightsOfOther()
    {
        return reader()
            .selectValue(QStringLiteral("select (select count(*) from mk_power where user_id = ?) || '|' || "
                                        "(select count(*) from user_power where user_id = ?)"),
                         {kOther, kOther})
            .toString();
    }
    // 用户权限 with 王五's row and the system group current; `detail` runs while it stands.
    void fromUsergl(ui::Frame *frame, const std::function<void(ui::Window *)> &detail)
    {
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_用户权限")));
        processEvents();
        ui::Window *w = ui::findOpenWindow(QStringLiteral("w_usergl"));
        ASSERT_TRUE(w);
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(w, QStringLiteral("dw_1"), QStringLiteral("fds_czybm"), kOther),
                             QStringLiteral("fds_czyxm")));
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_2"), rowOf(w, QStringLiteral("dw_2"), QStringLiteral("group_id"), QStringLiteral("05")),
                             QStringLiteral("group_name")));
        detail(w);
        w->close();
    }
};

// 模块权限设置 from 用户权限's 详细资料: a module ticked, then the close box: closed unasked, nothing granted.
TEST_F(OperatorSavesDb, DeclaredSave_w_cent_mk)
{
    ui::Frame *frame = loginHolding(QStringLiteral("05_02"));
    ASSERT_TRUE(frame);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_cent_mk"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               fromUsergl(frame, [&](ui::Window *w) {
                                   responder.onWindow(QStringLiteral("w_cent_mk"), inside);
                                   ASSERT_TRUE(click(w, QStringLiteral("cb_detail")));
                               });
                           },
                       .type =
                           [](ui::Window *d) {
                               ASSERT_TRUE(clickCheckBox(d, QStringLiteral("dw_1"),
                                                         rowOf(d, QStringLiteral("dw_1"), QStringLiteral("mk_id"), QStringLiteral("05_06")),
                                                         QStringLiteral("mk_power")));
                           },
                       .stored = [this] { return rightsOfOther(); },
                       .before = QStringLiteral("0|0"),
                       .after = QStringLiteral("0|0")});
}

// Rights are given only while 用户权限 is held: taken away from another workstation while 模块权限设置
// stands, its 确定 is refused with the text, stays, and grants nothing; given back, 确定 grants.
TEST_F(OperatorSavesDb, TheRightsAreGivenOnlyWhileTheirModuleIsHeldAtTheWrite)
{
    ui::Frame *frame = loginHolding(QStringLiteral("05_02"));
    ASSERT_TRUE(frame);
    std::unique_ptr<Transaction> other = secondConnection();
    fromUsergl(frame, [&](ui::Window *w) {
        responder.onWindow(QStringLiteral("w_cent_mk"), [&](ui::Window *d) {
            ASSERT_TRUE(clickCheckBox(d, QStringLiteral("dw_1"), rowOf(d, QStringLiteral("dw_1"), QStringLiteral("mk_id"), QStringLiteral("05_06")),
                                      QStringLiteral("mk_power")));
            ASSERT_EQ(other->execute(QStringLiteral("delete from mk_power where user_id = '00000001' and mk_id = '05_02'")), 0);
            responder.answer(1, QStringLiteral("你没有此项操作权限，请与系统管理员联系！"));
            ASSERT_TRUE(click(d, QStringLiteral("cb_ok")));
            ASSERT_TRUE(d->isOpen());
            EXPECT_EQ(rightsOfOther(), QStringLiteral("0|0"));
            ASSERT_EQ(other->execute(QStringLiteral("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000001', '05_02', '05', 'T')")),
                      0);
            ASSERT_TRUE(click(d, QStringLiteral("cb_ok")));
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_detail")));
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_NE(rightsOfOther(), QStringLiteral("0|0"));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from mk_power where user_id = ? and mk_id = '05_06'"), {kOther}).toString(),
              QStringLiteral("1"));
}

// 操作权限设置 from 模块权限设置's 详细资料 on 套打位置调整: a function ticked, then the close box:
// closed unasked, nothing granted.
TEST_F(OperatorSavesDb, DeclaredSave_w_gn_mk)
{
    ui::Frame *frame = loginHolding(QStringLiteral("05_02"));
    ASSERT_TRUE(frame);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_gn_mk"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               fromUsergl(frame, [&](ui::Window *w) {
                                   responder.onWindow(QStringLiteral("w_cent_mk"), [&](ui::Window *m) {
                                       responder.onWindow(QStringLiteral("w_gn_mk"), inside);
                                       ASSERT_TRUE(clickRow(m, QStringLiteral("dw_1"),
                                                            rowOf(m, QStringLiteral("dw_1"), QStringLiteral("mk_id"), QStringLiteral("05_09")),
                                                            QStringLiteral("mk_name")));
                                       ASSERT_TRUE(click(m, QStringLiteral("cb_detail")));
                                       ASSERT_TRUE(click(m, QStringLiteral("cb_cancel")));
                                   });
                                   ASSERT_TRUE(click(w, QStringLiteral("cb_detail")));
                               });
                           },
                       .type =
                           [](ui::Window *d) {
                               ASSERT_TRUE(clickCheckBox(d, QStringLiteral("dw_1"),
                                                         rowOf(d, QStringLiteral("dw_1"), QStringLiteral("gn_mk_id"), QStringLiteral("05_09_02")),
                                                         QStringLiteral("cbx")));
                           },
                       .stored = [this] { return rightsOfOther(); },
                       .before = QStringLiteral("0|0"),
                       .after = QStringLiteral("0|0")});
}

// 操作员维护 through the same rule, its right the module right 04_04 and its save telling "保存成功!":
// a new operator typed, then 关闭 and the close box.
TEST_F(OperatorSavesDb, DeclaredSave_w_czywh)
{
    ui::Frame *frame = loginHolding(QStringLiteral("04_04"));
    ASSERT_TRUE(frame);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_czywh"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_czywh"), inside);
                               ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_操作员维护")));
                               processEvents();
                           },
                       .type =
                           [](ui::Window *w) {
                               ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
                               auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_1"));
                               const int row = dw->rowCount();
                               ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_czybh"), QStringLiteral("C01")));
                               ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_czyxm"), QStringLiteral("赵六")));
                               type(w, QStringLiteral("sle_pass"), QStringLiteral("pw6"));
                               type(w, QStringLiteral("sle_verify"), QStringLiteral("pw6"));
                           },
                       .stored =
                           [this] {
                               return reader()
                                   .selectValue(QStringLiteral("select count(*) || '|' || coalesce(max(fds_czybh), '') from tb_gy_czyb "
                                                               "where fdb_scbs = 0 and fds_czyxm = ?"),
                                                {QStringLiteral("赵六")})
                                   .toString();
                           },
                       .before = QStringLiteral("0|"),
                       .after = QStringLiteral("1|C01"),
                       .closeButton = QStringLiteral("cb_4"),
                       .saveRight = QStringLiteral("04_04"),
                       .question = QStringLiteral("数据已经发生改变你要保存吗"),
                       .told = {QStringLiteral("保存成功!")}});
}
