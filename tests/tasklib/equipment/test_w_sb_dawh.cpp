// Technical parameters, accessories and the service centre, opened from the file page's buttons:
// codes drawn at the save, required values, deletes beside unsaved rows, read-only use.
#include "tasklib/EquipmentFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "syslib/settings/gstru_cs.h"
#include "tasklib/equipment/w_sb_dawh.h"

using namespace vq;
using namespace vq::test;

namespace {

class EquipmentListsDb : public EquipmentDb {
protected:
    // Opens the dialog with the file page's button and runs `script`; closes it with 关闭 afterwards.
    void withButton(w_gz_sbwh *w, const char *button, const std::function<void(w_sb_dawh *)> &script)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_sb_dawh"), [&](ui::Window *win) {
            opened = true;
            auto *d = dynamic_cast<w_sb_dawh *>(win);
            ASSERT_TRUE(d);
            script(d);
            if (d->isOpen())
                click(d, QStringLiteral("cb_close"));
        });
        w->dw_sbzl->pressButton(QString::fromLatin1(button), 1);
        processEvents();
        EXPECT_TRUE(opened);
    }
    void addAccessory(const QString &code, int xh)
    {
        execute("insert into tb_sb_sbfjb (fds_fjbm, fds_sbbm, fdn_xh, fds_fjmc) values (?, ?, ?, ?)",
                {code, code.left(6), xh, QStringLiteral("附件%1").arg(xh)});
    }
    QStringList accessories()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_fjbm, fdn_xh, fds_fjmc from tb_sb_sbfjb order by fds_fjbm"));
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + QLatin1Char('|') + c->value(1).toString() + QLatin1Char('|') + c->value(2).toString().trimmed();
        return out;
    }
    static void typeRow(w_sb_dawh *d, int row, const QString &xh, const QString &name)
    {
        if (!xh.isNull())
            enterInCell(d, QStringLiteral("dw_1"), row, QStringLiteral("fdn_xh"), xh);
        if (!name.isNull())
            enterInCell(d, QStringLiteral("dw_1"), row, QStringLiteral("fds_fjmc"), name);
    }
};

TEST_F(EquipmentListsDb, ParametersOfAPieceWithNoneOpenOnOneNewRowAndCloseQuietly)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001001"));
    withButton(w, "b_jscs", [](w_sb_dawh *d) {
        EXPECT_EQ(d->title(), QStringLiteral("技术参数维护"));
        EXPECT_EQ(d->dw_1->dataObject(), QStringLiteral("d_sb_jscs"));
        EXPECT_EQ(d->dw_1->rowCount(), 1);
        EXPECT_EQ(d->dw_1->getColumnName(), QStringLiteral("fds_xmmc"));
        EXPECT_TRUE(d->cb_add->isVisible());
    });
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    // Typed and saved: the first code of the piece is 01.
    withButton(w, "b_jscs", [](w_sb_dawh *d) {
        enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_xmmc"), QStringLiteral("扬程"));
        enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_dw"), QStringLiteral("米"));
        click(d, QStringLiteral("cb_sav"));
        EXPECT_FALSE(d->ib_need_save);
    });
    EXPECT_EQ(stored("select fds_csbm || '|' || fds_xmmc || '|' || fds_dw || '|' || fds_ywdbm || '|' || fds_czybm from tb_sb_sbjscsb"),
              QStringLiteral("00100101|扬程|米|001|00000009"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentListsDb, NewAccessoriesContinueAfterTheHighestSerialInListOrder)
{
    struct Case { const char *name; QStringList stored; QStringList codes; };
    const Case cases[] = {
        {"after 01 to 05", {"01", "02", "03", "04", "05"}, {"06", "07", "08"}},
        {"a gap is not filled", {"01", "02", "04", "07"}, {"08", "09", "10"}},
    };
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    addAccessory(QStringLiteral("00100299"), 1);
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001001"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_sb_sbfjb where fds_sbbm = '001001'");
        for (int i = 0; i < c.stored.size(); ++i)
            addAccessory(QStringLiteral("001001") + c.stored[i], i + 1);
        withButton(w, "b_zyfj", [](w_sb_dawh *d) {
            for (int i = 0; i < 3; ++i) {
                click(d, QStringLiteral("cb_add"));
                const int row = d->dw_1->rowCount();
                typeRow(d, row, QString::number(50 + i), QStringLiteral("新件%1").arg(i));
            }
            click(d, QStringLiteral("cb_sav"));
        });
        QStringList expect;
        for (int i = 0; i < c.stored.size(); ++i)
            expect << QStringLiteral("001001%1|%2|附件%2").arg(c.stored[i]).arg(i + 1);
        for (int i = 0; i < 3; ++i)
            expect << QStringLiteral("001001%1|%2|新件%3").arg(c.codes[i]).arg(50 + i).arg(i);
        expect << QStringLiteral("00100299|1|附件1");
        EXPECT_EQ(accessories(), expect);
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentListsDb, RequiredAccessoryValuesStopTheWholeSave)
{
    struct Case { const char *name; QString xh; QString fjmc; const char *message; };
    const Case cases[] = {
        {"序号 0", QStringLiteral("0"), QStringLiteral("皮带"), "序号 为空，请录入数据！"},
        {"序号 not typed", QString(), QStringLiteral("皮带"), "序号 为空，请录入数据！"},
        {"blank name", QStringLiteral("3"), QStringLiteral("   "), "附件名称 为空，请录入数据！"},
    };
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001001"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.answer(1, QString::fromUtf8(c.message)).answer(2, QStringLiteral("数据已改变，是否保存？"));
        withButton(w, "b_zyfj", [&](w_sb_dawh *d) {
            typeRow(d, 1, QStringLiteral("1"), QStringLiteral("电机"));
            click(d, QStringLiteral("cb_add"));
            typeRow(d, 2, c.xh, c.fjmc);
            click(d, QStringLiteral("cb_sav"));
            EXPECT_TRUE(d->ib_need_save);
            EXPECT_TRUE(d->dw_1->getItemString(1, QStringLiteral("fds_fjbm")).isEmpty());
        });
        EXPECT_TRUE(accessories().isEmpty());
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentListsDb, ADeleteSendsOnlyTheDeletion)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    addAccessory(QStringLiteral("00100101"), 1);
    addAccessory(QStringLiteral("00100102"), 2);
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001001"));
    withButton(w, "b_zyfj", [&](w_sb_dawh *d) {
        // A row never saved goes without a question.
        click(d, QStringLiteral("cb_add"));
        ASSERT_EQ(d->dw_1->rowCount(), 3);
        click(d, QStringLiteral("cb_del"));
        EXPECT_EQ(d->dw_1->rowCount(), 2);
        EXPECT_TRUE(responder.messageTexts().isEmpty());
        // No and Cancel keep the stored row.
        for (int answer : {2, 3}) {
            clickRow(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_fjmc"));
            responder.answer(answer, QStringLiteral("确定要删除当前记录吗？"));
            click(d, QStringLiteral("cb_del"));
            EXPECT_EQ(d->dw_1->rowCount(), 2);
        }
        // Beside an unsaved edit and a new row: only the deletion is stored, the rest stays to be saved.
        typeRow(d, 2, QString(), QStringLiteral("改过的名"));
        click(d, QStringLiteral("cb_add"));
        typeRow(d, 3, QStringLiteral("9"), QStringLiteral("新件"));
        clickRow(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_fjmc"));
        responder.answer(1, QStringLiteral("确定要删除当前记录吗？"));
        click(d, QStringLiteral("cb_del"));
        EXPECT_EQ(accessories(), QStringList{QStringLiteral("00100102|2|附件2")});
        EXPECT_TRUE(d->ib_need_save);
        EXPECT_EQ(d->dw_1->rowCount(), 2);
        click(d, QStringLiteral("cb_sav"));
    });
    EXPECT_EQ(accessories(), (QStringList{QStringLiteral("00100102|2|改过的名"), QStringLiteral("00100103|9|新件")}));
    EXPECT_EQ(responder.pending(), 0);
}

// The delete of a stored row is the register's 修改数据 (06_01_01), as the save: taken away from
// another workstation while the dialog stands, the delete is refused in the kit's words and the row
// stays; granted again, the same delete is done.
TEST_F(EquipmentListsDb, ADeleteReadsTheSaveRightAtTheWrite)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    addAccessory(QStringLiteral("00100101"), 1);
    addAccessory(QStringLiteral("00100102"), 2);
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001001"));
    const QString ask = QStringLiteral("确定要删除当前记录吗？");
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    withButton(w, "b_zyfj", [&](w_sb_dawh *d) {
        revokeMeanwhile(QStringLiteral("06_01_01"));
        responder.clear();
        clickRow(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_fjmc"));
        responder.answer(1, ask).answer(1, noRight);
        click(d, QStringLiteral("cb_del"));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), (QStringList{ask, noRight}));
        EXPECT_EQ(accessories().size(), 2);
        EXPECT_EQ(d->dw_1->rowCount(), 2);

        grantMeanwhile(QStringLiteral("06_01_01"));
        responder.clear();
        clickRow(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_fjmc"));
        responder.answer(1, ask);
        click(d, QStringLiteral("cb_del"));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), QStringList{ask});
        EXPECT_EQ(accessories(), QStringList{QStringLiteral("00100102|2|附件2")});
        EXPECT_EQ(d->dw_1->rowCount(), 1);
    });
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentListsDb, ReadOnlyUseChangesNothingAndAsksNothing)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    addAccessory(QStringLiteral("00100101"), 1);
    gstru_cs cs;
    cs.s[1] = QStringLiteral("zyfj");
    cs.s[2] = QStringLiteral("主要附件维护");
    cs.s[3] = QStringLiteral("001001");
    cs.s[4] = QStringLiteral("R");
    bool opened = false;
    responder.onWindow(QStringLiteral("w_sb_dawh"), [&](ui::Window *win) {
        opened = true;
        auto *d = dynamic_cast<w_sb_dawh *>(win);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->dw_1->readOnly());
        for (ui::CommandButton *b : {d->cb_add, d->cb_del, d->cb_sav})
            EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(d->cb_close->isEnabled());
        click(d, QStringLiteral("cb_close"));
        EXPECT_FALSE(d->isOpen());
    });
    ui::openWindow(QStringLiteral("w_sb_dawh"), QVariant::fromValue(cs));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(accessories(), QStringList{QStringLiteral("00100101|1|附件1")});
}

TEST_F(EquipmentListsDb, TheServiceCentreKeepsFourColumnsOfAStoredFileOnly)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001001"));
    withButton(w, "b_fwzx", [](w_sb_dawh *d) {
        EXPECT_EQ(d->title(), QStringLiteral("服务中心维护"));
        EXPECT_FALSE(d->cb_add->isVisible());
        EXPECT_FALSE(d->cb_del->isVisible());
        ASSERT_EQ(d->dw_1->rowCount(), 1);
        enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_fwzxmc"), QStringLiteral("泵业服务站"));
        enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_lxr"), QStringLiteral("王工"));
        click(d, QStringLiteral("cb_sav"));
    });
    EXPECT_EQ(stored("select fds_fwzxmc || '|' || fds_lxr || '|' || fds_sbmc || '|' || fds_zcbm from tb_sb_sbdab"),
              QStringLiteral("泵业服务站|王工|水泵|001001"));
    // Its file gone meanwhile: nothing is created.
    execute("delete from tb_sb_sbdab");
    responder.answer(1, QStringLiteral("该设备档案不存在")).answer(2, QStringLiteral("数据已改变，是否保存？"));
    withButton(w, "b_fwzx", [](w_sb_dawh *d) {
        enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_fwzxmc"), QStringLiteral("别的站"));
        click(d, QStringLiteral("cb_sav"));
    });
    EXPECT_EQ(stored("select count(*) from tb_sb_sbdab"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentListsDb, AUsedUpSerialIsRefusedBeforeAnythingIsStored)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    addAccessory(QStringLiteral("00100199"), 1);
    w_gz_sbwh *w = openSheet();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001001"));
    responder.answer(1, QStringLiteral("编码已用完")).answer(2, QStringLiteral("数据已改变，是否保存？"));
    withButton(w, "b_zyfj", [](w_sb_dawh *d) {
        enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_fjmc"), QStringLiteral("改名"));
        click(d, QStringLiteral("cb_add"));
        typeRow(d, 2, QStringLiteral("2"), QStringLiteral("第一百个"));
        click(d, QStringLiteral("cb_sav"));
    });
    EXPECT_EQ(accessories(), QStringList{QStringLiteral("00100199|1|附件1")});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentListsDb, DeclaredSave_w_sb_dawh)
{
    addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
    // The file's parameters are changed under the register's 修改数据, all the operator holds.
    w_gz_sbwh *w = openSheet({QStringLiteral("06_01_01")});
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("001001"));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_sb_dawh"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_sb_dawh"), inside);
                               w->dw_sbzl->pressButton(QStringLiteral("b_jscs"), 1);
                               processEvents();
                           },
                       .type = [](ui::Window *d) { enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_xmmc"), QStringLiteral("扬程")); },
                       .stored =
                           [&] {
                               return stored("select count(*) from tb_sb_sbjscsb") + QLatin1Char('|')
                                      + stored("select max(fds_csbm || '|' || fds_xmmc) from tb_sb_sbjscsb");
                           },
                       .before = QStringLiteral("0|"),
                       .after = QStringLiteral("1|00100101|扬程"),
                       .closeButton = QStringLiteral("cb_close"),
                       .saveRight = QStringLiteral("06_01_01"),
                       .question = QStringLiteral("数据已改变，是否保存？"),
                       .yesNo = true});
}

} // namespace
