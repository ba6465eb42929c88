// The equipment file dialog, reached from 增加记录 and 修改数据 on the file page: codes, the checks in
// their order, uniqueness per business point, the close question and the long text.
#include "tasklib/EquipmentFixture.h"

#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "tasklib/equipment/w_sb_sbdawh.h"

#include <QPlainTextEdit>

using namespace vq;
using namespace vq::test;

namespace {

struct FileValues {
    QString zcbm, sbbh, sbmc, gslb;
};

class EquipmentFileDb : public EquipmentDb {
protected:
    // Fills the dialog's four required fields as the operator types them; empty ones are skipped.
    static void fill(w_sb_sbdawh *d, const FileValues &v)
    {
        const std::pair<const char *, QString> fields[] = {{"fds_zcbm", v.zcbm}, {"fds_sbbh", v.sbbh}, {"fds_sbmc", v.sbmc}};
        for (const auto &[column, text] : fields)
            if (!text.isEmpty()) {
                EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QString::fromLatin1(column), text)) << column;
            }
        if (!v.gslb.isEmpty())
            setField(d->dw_1, QStringLiteral("fds_gslb"), v.gslb);
    }
    // Opens the dialog from the menu item and runs `script` in it; the dialog is closed with 关闭
    // when the script leaves it open.
    void inDialog(w_gz_sbwh *w, const char *menuItem, const std::function<void(w_sb_sbdawh *)> &script)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_sb_sbdawh"), [&](ui::Window *win) {
            opened = true;
            auto *d = dynamic_cast<w_sb_sbdawh *>(win);
            ASSERT_TRUE(d);
            script(d);
            if (d->isOpen())
                click(d, QStringLiteral("cb_2"));
        });
        press(w, menuItem);
        EXPECT_TRUE(opened);
    }
    QString add(w_gz_sbwh *w, const FileValues &v)
    {
        responder.answer(1, QStringLiteral("数据保存成功！"));
        inDialog(w, "m_operation_add", [&](w_sb_sbdawh *d) {
            fill(d, v);
            click(d, QStringLiteral("cb_1"));
        });
        return w->is_sbbm;
    }
};

TEST_F(EquipmentFileDb, ANewFileTakesTheNextCodeOfItsBusinessPoint)
{
    struct Case { const char *name; QStringList stored; const char *code; };
    const Case cases[] = {
        {"the first", {}, "001001"},
        {"after 001, 002 and 007", {"001001", "001002", "001007"}, "001008"},
        {"other points do not count", {"002999", "000999", "001003"}, "001004"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_sb_sbdab");
        for (int i = 0; i < c.stored.size(); ++i)
            execute("insert into tb_sb_sbdab (fds_sbbm, fds_zcbm, fds_sbbh, fds_sbmc, fds_gslb, fds_ywdbm) values (?, ?, ?, ?, '项目', ?)",
                    {c.stored[i], c.stored[i], c.stored[i], QStringLiteral("旧设备%1").arg(i), c.stored[i].left(3)});
        w_gz_sbwh *w = openSheet();
        ASSERT_TRUE(w);
        EXPECT_EQ(add(w, {QStringLiteral("Z1"), QStringLiteral("N-1"), QStringLiteral("新水泵"), QStringLiteral("大楼")}),
                  QString::fromLatin1(c.code));
        EXPECT_EQ(message().StringParm, QStringLiteral("1"));
        EXPECT_EQ(stored("select fds_sbmc || '|' || fds_gslb || '|' || fds_ywdbm || '|' || fds_czybm from tb_sb_sbdab where fds_sbbm = ?",
                         {QString::fromLatin1(c.code)}),
                  QStringLiteral("新水泵|大楼|001|00000009"));
        // The page shows the stored file, unchanged; the tree lists it under its category.
        EXPECT_EQ(w->dw_sbzl->rowCount(), 1);
        EXPECT_EQ(w->dw_sbzl->getItemString(1, QStringLiteral("fds_sbbm")), QString::fromLatin1(c.code));
        EXPECT_EQ(w->dw_sbzl->modifiedCount(), 0);
        EXPECT_NE(treeItem(w, QString::fromLatin1(c.code)), 0);
        EXPECT_EQ(menuState(w), QStringLiteral("111"));
        w->close();
        processEvents();
        closeAllWindows();
        execute("delete from user_power");
        execute("delete from mk_power");
        execute("delete from tb_gy_czyb where fds_czybm = '00000009'");
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentFileDb, TheThousandthPieceOfAPointIsRefusedBeforeAnythingIsStored)
{
    execute("insert into tb_sb_sbdab (fds_sbbm, fds_zcbm, fds_sbbh, fds_sbmc, fds_gslb, fds_ywdbm) values ('001999', 'Z9', 'N9', '旧', '项目', '001')");
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("设备编码已用完，不能再增加设备！")).answer(2, QStringLiteral("数据已改变，是否保存"));
    inDialog(w, "m_operation_add", [](w_sb_sbdawh *d) {
        fill(d, {QStringLiteral("Z1"), QStringLiteral("N-1"), QStringLiteral("水泵"), QStringLiteral("项目")});
        click(d, QStringLiteral("cb_1"));
        EXPECT_TRUE(d->isOpen());
        EXPECT_TRUE(d->dw_1->getItemString(1, QStringLiteral("fds_sbbm")).isEmpty());
    });
    EXPECT_EQ(stored("select count(*) from tb_sb_sbdab"), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentFileDb, RequiredValuesAreTestedInOrderAndNothingIsStored)
{
    struct Case { const char *name; FileValues v; const char *message; };
    const Case cases[] = {
        {"no asset code", {"", "N-1", "泵", "项目"}, "资产编码 为空，请录入数据！"},
        {"blank number", {"Z1", "   ", "泵", "项目"}, "设备编号 为空，请录入数据！"},
        {"no name and no category", {"Z1", "N-1", "", ""}, "设备名称 为空，请录入数据！"},
        {"no category", {"Z1", "N-1", "泵", ""}, "归属类别 为空，请录入数据！"},
    };
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.answer(1, QString::fromUtf8(c.message)).answer(2, QStringLiteral("数据已改变，是否保存"));
        inDialog(w, "m_operation_add", [&](w_sb_sbdawh *d) {
            fill(d, c.v);
            click(d, QStringLiteral("cb_1"));
            EXPECT_TRUE(d->isOpen());
            EXPECT_TRUE(d->cb_1->isEnabled());
        });
        EXPECT_EQ(responder.messageTexts().value(responder.messageTexts().size() - 2), QString::fromUtf8(c.message));
        EXPECT_NE(message().StringParm, QStringLiteral("1"));
    }
    EXPECT_EQ(stored("select count(*) from tb_sb_sbdab"), QStringLiteral("0"));
    EXPECT_EQ(w->dw_sbzl->rowCount(), 0);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentFileDb, AssetCodeNumberAndNameAreUniqueWithinTheBusinessPoint)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"), QStringLiteral("N-1"));
    execute("update tb_sb_sbdab set fds_zcbm = 'Z1' where fds_sbbm = '001001'");
    addEquipment(QStringLiteral("002001"), QStringLiteral("电梯"), QStringLiteral("项目"), QStringLiteral("N-9"));
    execute("update tb_sb_sbdab set fds_zcbm = 'Z9' where fds_sbbm = '002001'");
    struct Case { const char *name; const char *column; const char *typed; const char *refusal; };
    const Case cases[] = {
        {"asset code", "fds_zcbm", "Z1", "资产编码 重复，请修改！"},
        {"number with blanks", "fds_sbbh", "  N-1 ", "设备编号 重复，请修改！"},
        {"name", "fds_sbmc", "水泵", "设备名称 重复，请修改！"},
        {"another point's code", "fds_zcbm", "Z9", nullptr},
        {"another point's name", "fds_sbmc", "电梯", nullptr},
    };
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A refused text still in the field is refused again when the dialog is closed, and keeps it
        // open with no question.
        if (c.refusal)
            responder.answer(1, QString::fromUtf8(c.refusal)).answer(1, QString::fromUtf8(c.refusal));
        else
            responder.answer(2, QStringLiteral("数据已改变，是否保存"));
        inDialog(w, "m_operation_add", [&](w_sb_sbdawh *d) {
            enterInCell(d, QStringLiteral("dw_1"), 1, QString::fromLatin1(c.column), QString::fromUtf8(c.typed));
            EXPECT_EQ(d->dw_1->getItemString(1, QString::fromLatin1(c.column)).isEmpty(), c.refusal != nullptr);
            if (c.refusal) {
                click(d, QStringLiteral("cb_2"));
                EXPECT_TRUE(d->isOpen());
                d->forceClose();
            }
        });
    }
    // Its own values typed back while it is changed are no duplicates.
    choose(w, QStringLiteral("001001"));
    responder.answer(1, QStringLiteral("数据保存成功！"));
    inDialog(w, "m_operation_modify", [&](w_sb_sbdawh *d) {
        for (const char *col : {"fds_zcbm", "fds_sbbh", "fds_sbmc"}) {
            const QString own = d->dw_1->getItemString(1, QString::fromLatin1(col));
            enterInCell(d, QStringLiteral("dw_1"), 1, QString::fromLatin1(col), own);
        }
        enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_xh"), QStringLiteral("XH-2"));
        click(d, QStringLiteral("cb_1"));
    });
    EXPECT_EQ(stored("select fds_xh from tb_sb_sbdab where fds_sbbm = '001001'"), QStringLiteral("XH-2"));
    EXPECT_EQ(w->dw_sbzl->getItemString(1, QStringLiteral("fds_xh")), QStringLiteral("XH-2"));
    EXPECT_EQ(stored("select count(*) from tb_sb_sbdab"), QStringLiteral("2"));
    // Not left in edit mode.
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentFileDb, AValueStoredByAnotherWorkstationMeanwhileRefusesTheSave)
{
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("设备名称 重复，请修改！")).answer(2, QStringLiteral("数据已改变，是否保存"));
    inDialog(w, "m_operation_add", [&](w_sb_sbdawh *d) {
        fill(d, {QStringLiteral("Z1"), QStringLiteral("N-1"), QStringLiteral("水泵"), QStringLiteral("项目")});
        auto other = secondConnection();
        ASSERT_EQ(other->execute("insert into tb_sb_sbdab (fds_sbbm, fds_zcbm, fds_sbbh, fds_sbmc, fds_ywdbm) "
                                 "values ('001001', 'Z2', 'N-2', '水泵', '001')"),
                  0);
        other->commit();
        click(d, QStringLiteral("cb_1"));
        EXPECT_TRUE(d->isOpen());
        EXPECT_TRUE(d->dw_1->getItemString(1, QStringLiteral("fds_sbbm")).isEmpty());
    });
    EXPECT_EQ(stored("select count(*) from tb_sb_sbdab"), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentFileDb, ClosingAsksOnlyAfterAnEditAndYesSaves)
{
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    // No edit: no question, nothing stored, an empty result.
    inDialog(w, "m_operation_add", [](w_sb_sbdawh *d) { EXPECT_FALSE(d->cb_1->isEnabled()); });
    EXPECT_TRUE(message().StringParm.isEmpty());
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    // An edit and No: closed unsaved.
    responder.answer(2, QStringLiteral("数据已改变，是否保存"));
    inDialog(w, "m_operation_add", [](w_sb_sbdawh *d) {
        fill(d, {QStringLiteral("Z1"), {}, {}, {}});
        EXPECT_TRUE(d->cb_1->isEnabled());
    });
    EXPECT_TRUE(message().StringParm.isEmpty());
    // Yes with a value missing keeps it open; Yes once complete saves and closes with "1".
    responder.answer(1, QStringLiteral("数据已改变，是否保存")).answer(1, QStringLiteral("设备编号 为空"));
    responder.answer(1, QStringLiteral("数据已改变，是否保存")).answer(1, QStringLiteral("数据保存成功！"));
    inDialog(w, "m_operation_add", [](w_sb_sbdawh *d) {
        EXPECT_EQ(d->dw_1->getItemString(1, QStringLiteral("fds_ywdbm")), QStringLiteral("001"));
        fill(d, {QStringLiteral("Z1"), {}, QStringLiteral("水泵"), QStringLiteral("套户")});
        click(d, QStringLiteral("cb_2"));
        EXPECT_TRUE(d->isOpen());
        enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_sbbh"), QStringLiteral("N-1"));
        click(d, QStringLiteral("cb_2"));
        EXPECT_FALSE(d->isOpen());
    });
    EXPECT_EQ(message().StringParm, QStringLiteral("1"));
    EXPECT_EQ(stored("select fds_sbmc from tb_sb_sbdab where fds_sbbm = '001001'"), QStringLiteral("水泵"));
    EXPECT_EQ(w->is_sbbm, QStringLiteral("001001"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentFileDb, TheLongTextIsReadOnlyOnThePageAndEditableInTheDialog)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    // With nothing chosen the page's buttons open nothing.
    bool opened = false;
    responder.onWindow(QStringLiteral("w_zlwd_tsyd"), [&](ui::Window *) { opened = true; });
    w->dw_sbzl->pressButton(QStringLiteral("b_zysx"), 0);
    EXPECT_FALSE(opened);
    responder.clear();
    choose(w, QStringLiteral("001001"));
    responder.onWindow(QStringLiteral("w_zlwd_tsyd"), [&](ui::Window *t) {
        opened = true;
        EXPECT_EQ(t->title(), QStringLiteral("操作方法及注意事项"));
        auto *mle = control<QPlainTextEdit>(t, QStringLiteral("mle_1"));
        ASSERT_TRUE(mle);
        EXPECT_EQ(mle->toPlainText(), QStringLiteral("水泵的注意事项"));
        EXPECT_TRUE(mle->isReadOnly());
        EXPECT_FALSE(control<QWidget>(t, QStringLiteral("cb_1"))->isEnabled());
        click(t, QStringLiteral("cb_2"));
    });
    w->dw_sbzl->pressButton(QStringLiteral("b_zysx"), 1);
    EXPECT_TRUE(opened);

    responder.answer(1, QStringLiteral("数据保存成功！"));
    inDialog(w, "m_operation_modify", [&](w_sb_sbdawh *d) {
        for (const char *b : {"b_fwzx", "b_jscs", "b_sbtp", "b_zyfj"})
            EXPECT_EQ(d->dw_1->describe(QString::fromLatin1(b) + QStringLiteral(".visible")), QStringLiteral("0")) << b;
        EXPECT_FALSE(d->cb_1->isEnabled());
        responder.onWindow(QStringLiteral("w_zlwd_tsyd"), [&](ui::Window *t) {
            auto *mle = control<QPlainTextEdit>(t, QStringLiteral("mle_1"));
            ASSERT_TRUE(mle);
            EXPECT_FALSE(mle->isReadOnly());
            mle->setPlainText(QStringLiteral("先断电"));
            click(t, QStringLiteral("cb_1"));
        });
        d->dw_1->pressButton(QStringLiteral("b_zysx"), 1);
        EXPECT_TRUE(d->cb_1->isEnabled());
        click(d, QStringLiteral("cb_1"));
    });
    EXPECT_EQ(stored("select fds_zysx from tb_sb_sbdab where fds_sbbm = '001001'"), QStringLiteral("先断电"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentFileDb, DeclaredSave_w_sb_sbdawh)
{
    // A new file is the register's 增加记录, all the operator holds.
    w_gz_sbwh *w = openSheet({QStringLiteral("06_01_03")});
    ASSERT_TRUE(w);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_sb_sbdawh"),
                            {.reach =
                                 [&](const std::function<void(ui::Window *)> &inside) {
                                     responder.onWindow(QStringLiteral("w_sb_sbdawh"), inside);
                                     press(w, "m_operation_add");
                                 },
                             .type = [](ui::Window *d) { fill(dynamic_cast<w_sb_sbdawh *>(d), {QStringLiteral("Z1"), QStringLiteral("N-1"), QStringLiteral("新水泵"), QStringLiteral("大楼")}); },
                             .stored = [&] { return stored("select count(*) from tb_sb_sbdab") + QLatin1Char('|') + stored("select max(fds_sbmc) from tb_sb_sbdab"); },
                             .before = QStringLiteral("0|"),
                             .after = QStringLiteral("1|新水泵"),
                             .closeButton = QStringLiteral("cb_2"),
                             .saveRight = QStringLiteral("06_01_03"),
                             .question = QStringLiteral("数据已改变，是否保存"),
                             .yesNo = true,
                             .told = {QStringLiteral("数据保存成功！")}});
    // 关闭 handed back "1": the register shows the new file.
    EXPECT_EQ(w->is_sbbm, QStringLiteral("001001"));
}

TEST_F(EquipmentFileDb, AYesAtTheCloseBoxHandsBackWhatCloseDoes)
{
    w_gz_sbwh *w = openSheet({QStringLiteral("06_01_03")});
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("数据已改变，是否保存")).answer(1, QStringLiteral("数据保存成功！"));
    responder.onWindow(QStringLiteral("w_sb_sbdawh"), [](ui::Window *d) {
        fill(dynamic_cast<w_sb_sbdawh *>(d), {QStringLiteral("Z1"), QStringLiteral("N-1"), QStringLiteral("新水泵"), QStringLiteral("大楼")});
        closeByFrame(d);
    });
    press(w, "m_operation_add");
    EXPECT_EQ(message().StringParm, QStringLiteral("1"));
    EXPECT_EQ(w->is_sbbm, QStringLiteral("001001"));
    EXPECT_NE(treeItem(w, QStringLiteral("001001")), 0);
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
