// The record dialog reached from 增加记录 and 修改数据 on the maintenance, running and repair pages:
// codes per equipment and kind, the typed numbers unique per equipment, the plan fill-in, the
// required columns, the close question, the long texts and the record put back into the list.
#include "tasklib/EquipmentFixture.h"

#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "support/OtherWorkstation.h"
#include "tasklib/equipment/w_sb_sbwh.h"

#include <QPlainTextEdit>

using namespace vq;
using namespace vq::test;

namespace {

class EquipmentRecordDb : public EquipmentDb {
protected:
    void SetUp() override
    {
        EquipmentDb::SetUp();
        addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"));
        addEquipment(QStringLiteral("001002"), QStringLiteral("电梯"), QStringLiteral("项目"));
    }
    // The register on the page and kind of `kind`, with the pump chosen.
    w_gz_sbwh *openOn(const QString &kind, const QString &equipment = QStringLiteral("001001"), const QStringList &rights = allRights())
    {
        w_gz_sbwh *w = openSheet(rights);
        if (!w)
            return nullptr;
        choose(w, equipment);
        struct Way { const char *kind; int page; ui::RadioButton *rb; };
        const Way ways[] = {{"byjh", 2, nullptr}, {"byjl", 2, w->rb_2}, {"byjc", 2, w->rb_3},
                            {"yxsj", 3, nullptr}, {"gzsj", 3, w->rb_6}, {"sbwx", 4, nullptr}};
        for (const Way &way : ways)
            if (kind == QLatin1String(way.kind)) {
                w->tab_1->selectTab(way.page);
                processEvents();
                if (way.rb) {
                    way.rb->click();
                    processEvents();
                }
            }
        EXPECT_EQ(w->is_cs, kind);
        return w;
    }
    // Opens the dialog from the menu item and runs `script` in it; 关闭 when it is left open.
    void inDialog(w_gz_sbwh *w, const char *menuItem, const std::function<void(w_sb_sbwh *)> &script)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_sb_sbwh"), [&](ui::Window *win) {
            opened = true;
            auto *d = dynamic_cast<w_sb_sbwh *>(win);
            ASSERT_TRUE(d);
            script(d);
            if (d->isOpen())
                click(d, QStringLiteral("cb_2"));
        });
        press(w, menuItem);
        EXPECT_TRUE(opened);
    }
    static void type(w_sb_sbwh *d, const char *column, const QString &text)
    {
        EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QString::fromLatin1(column), text)) << column;
    }
    // A repair typed in full and saved; the new code.
    QString addRepair(w_gz_sbwh *w, const QString &number)
    {
        responder.answer(1, QStringLiteral("数据保存成功！"));
        QString code;
        inDialog(w, "m_operation_add", [&](w_sb_sbwh *d) {
            type(d, "fds_wxbh", number);
            type(d, "fds_wxr", QStringLiteral("张三"));
            type(d, "fds_wxnr", QStringLiteral("换轴承"));
            click(d, QStringLiteral("cb_1"));
            code = d->dw_1->dataStore()->getItemString(1, 1);
        });
        return code;
    }
    void storeRepair(const QString &code, const QString &equipment, const QString &number)
    {
        execute("insert into tb_sb_sbwxb (fds_wxbm, fds_sbbm, fds_wxbh, fds_wxr, fdd_wxrq, fds_wxnr) values (?, ?, ?, '李四', ?, '修理')",
                {code, equipment, number, today()});
    }
};

TEST_F(EquipmentRecordDb, ANewRecordTakesTheNextCodeOfItsEquipmentAndKind)
{
    struct Case { const char *name; const char *kind; QStringList repairs; QStringList faults; const char *code; };
    const Case cases[] = {
        {"the first repair", "sbwx", {}, {}, "001001001"},
        {"after 001, 002 and 005", "sbwx", {"001001001", "001001002", "001001005"}, {}, "001001006"},
        {"other equipment and kinds do not count", "sbwx", {"001002999"}, {"0010010007"}, "001001001"},
        {"the first fault event", "gzsj", {}, {}, "0010010001"},
        {"a fault event after 0009", "gzsj", {}, {"0010010009"}, "0010010010"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_sb_sbwxb");
        execute("delete from tb_sb_sbgzsjb");
        for (int i = 0; i < c.repairs.size(); ++i)
            storeRepair(c.repairs[i], c.repairs[i].left(6), QStringLiteral("R%1").arg(i));
        for (const QString &f : c.faults)
            execute("insert into tb_sb_sbgzsjb (fds_jlbm, fds_sbbm, fds_gzlx) values (?, ?, '停机')", {f, f.left(6)});
        w_gz_sbwh *w = openOn(QString::fromLatin1(c.kind));
        ASSERT_TRUE(w);
        const int before = w->idw_dw->rowCount();
        const bool placeholder = before == 1 && w->idw_dw->dataStore()->getItemString(1, 1).isEmpty();
        QString code;
        responder.answer(1, QStringLiteral("数据保存成功！"));
        inDialog(w, "m_operation_add", [&](w_sb_sbwh *d) {
            EXPECT_EQ(d->tabpage_1->text(), QString::fromLatin1(c.kind) == QLatin1String("sbwx") ? QStringLiteral("设备维修")
                                                                                            : QStringLiteral("设备故障事件"));
            if (QString::fromLatin1(c.kind) == QLatin1String("sbwx")) {
                type(d, "fds_wxbh", QStringLiteral("W-1"));
                type(d, "fds_wxr", QStringLiteral("张三"));
                type(d, "fds_wxnr", QStringLiteral("换轴承"));
            } else {
                type(d, "fds_gzlx", QStringLiteral("停机"));
                type(d, "fds_gzyy", QStringLiteral("过热"));
            }
            click(d, QStringLiteral("cb_1"));
            EXPECT_FALSE(d->isOpen());
            code = d->dw_1->dataStore()->getItemString(1, 1);
        });
        EXPECT_EQ(code, QString::fromLatin1(c.code));
        EXPECT_EQ(message().StringParm, QStringLiteral("1"));
        const QString table = QString::fromLatin1(c.kind) == QLatin1String("sbwx") ? QStringLiteral("tb_sb_sbwxb") : QStringLiteral("tb_sb_sbgzsjb");
        const QString key = QString::fromLatin1(c.kind) == QLatin1String("sbwx") ? QStringLiteral("fds_wxbm") : QStringLiteral("fds_jlbm");
        EXPECT_EQ(stored(QStringLiteral("select fds_sbbm || '|' || fds_ywdbm || '|' || fds_czybm from %1 where %2 = ?").arg(table, key),
                         {QString::fromLatin1(c.code)}),
                  QStringLiteral("001001|001|00000009"));
        // The record is the list's last row, in place of an empty list's placeholder, and stored as shown.
        EXPECT_EQ(w->idw_dw->rowCount(), placeholder ? 1 : before + 1);
        EXPECT_EQ(w->idw_dw->dataStore()->getItemString(w->idw_dw->rowCount(), 1), QString::fromLatin1(c.code));
        EXPECT_EQ(w->idw_dw->modifiedCount(), 0);
        EXPECT_EQ(w->idw_dw->dataStore()->deletedCount(), 0);
        w->close();
        processEvents();
        closeAllWindows();
        execute("delete from user_power");
        execute("delete from mk_power");
        execute("delete from tb_gy_czyb where fds_czybm = '00000009'");
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRecordDb, AUsedUpSequenceStoresNothingAndADeletedLastCodeIsGivenAgain)
{
    storeRepair(QStringLiteral("001001999"), QStringLiteral("001001"), QStringLiteral("R9"));
    w_gz_sbwh *w = openOn(QStringLiteral("sbwx"));
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("编码已用完，不能再增加记录！")).answer(2, QStringLiteral("数据已改变，是否保存"));
    inDialog(w, "m_operation_add", [&](w_sb_sbwh *d) {
        type(d, "fds_wxbh", QStringLiteral("W-1"));
        type(d, "fds_wxr", QStringLiteral("张三"));
        type(d, "fds_wxnr", QStringLiteral("换轴承"));
        click(d, QStringLiteral("cb_1"));
        EXPECT_TRUE(d->isOpen());
        EXPECT_TRUE(d->dw_1->dataStore()->getItemString(1, 1).isEmpty());
    });
    EXPECT_EQ(stored("select count(*) from tb_sb_sbwxb"), QStringLiteral("1"));
    EXPECT_EQ(responder.messageTexts().value(0), QStringLiteral("编码已用完，不能再增加记录！"));
    execute("delete from tb_sb_sbwxb");
    storeRepair(QStringLiteral("001001005"), QStringLiteral("001001"), QStringLiteral("R5"));
    storeRepair(QStringLiteral("001001006"), QStringLiteral("001001"), QStringLiteral("R6"));
    execute("delete from tb_sb_sbwxb where fds_wxbm = '001001006'");
    EXPECT_EQ(addRepair(w, QStringLiteral("W-2")), QStringLiteral("001001006"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRecordDb, ATypedNumberIsUniquePerEquipmentAndKind)
{
    storeRepair(QStringLiteral("001001001"), QStringLiteral("001001"), QStringLiteral("W-1"));
    storeRepair(QStringLiteral("001002001"), QStringLiteral("001002"), QStringLiteral("W-9"));
    execute("insert into tb_sb_sbbyjlb (fds_jlbm, fds_sbbm, fdn_xh) values ('001001001', '001001', 7)");
    struct Case { const char *name; const char *kind; const char *column; const char *typed; bool refused; };
    const Case cases[] = {
        {"the same equipment's repair number", "sbwx", "fds_wxbh", "W-1", true},
        {"with surrounding spaces", "sbwx", "fds_wxbh", "  W-1 ", true},
        {"another equipment's number", "sbwx", "fds_wxbh", "W-9", false},
        {"a maintenance record's number", "byjl", "fdn_xh", "7", true},
        {"that number on a plan, another kind", "byjh", "fdn_xh", "7", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w_gz_sbwh *w = openOn(QString::fromLatin1(c.kind));
        ASSERT_TRUE(w);
        // A refused text still in the field is refused again when the dialog is closed, and keeps it
        // open with no question.
        const QString heading = QString::fromLatin1(c.column) == QLatin1String("fds_wxbh") ? QStringLiteral("维修编号") : QStringLiteral("序号");
        if (c.refused)
            responder.answer(1, heading + QStringLiteral(" 重复，请修改！")).answer(1, heading + QStringLiteral(" 重复，请修改！"));
        else
            responder.answer(2, QStringLiteral("数据已改变，是否保存"));
        bool opened = false;
        responder.onWindow(QStringLiteral("w_sb_sbwh"), [&](ui::Window *win) {
            opened = true;
            auto *d = dynamic_cast<w_sb_sbwh *>(win);
            type(d, c.column, QString::fromUtf8(c.typed));
            EXPECT_EQ(d->dw_1->getItemString(1, QString::fromLatin1(c.column)).isEmpty(), c.refused);
            click(d, QStringLiteral("cb_2"));
            if (c.refused) {
                EXPECT_TRUE(d->isOpen());
                d->forceClose();
            }
        });
        press(w, "m_operation_add");
        EXPECT_TRUE(opened);
        EXPECT_EQ(responder.pending(), 0);
        responder.clear();
        w->close();
        processEvents();
        closeAllWindows();
        execute("delete from user_power");
        execute("delete from mk_power");
        execute("delete from tb_gy_czyb where fds_czybm = '00000009'");
    }
}

TEST_F(EquipmentRecordDb, AChangeKeepsItsOwnNumberAndIsReadBackIntoListAndForm)
{
    storeRepair(QStringLiteral("001001001"), QStringLiteral("001001"), QStringLiteral("W-1"));
    storeRepair(QStringLiteral("001001002"), QStringLiteral("001001"), QStringLiteral("W-2"));
    w_gz_sbwh *w = openOn(QStringLiteral("sbwx"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_sbwxg->rowCount(), 2);
    w->dw_sbwxg->setRow(2);
    processEvents();
    responder.answer(1, QStringLiteral("数据保存成功！"));
    inDialog(w, "m_operation_modify", [&](w_sb_sbwh *d) {
        EXPECT_EQ(d->dw_1->dataStore()->getItemString(1, 1), QStringLiteral("001001002"));
        EXPECT_FALSE(d->cb_1->isEnabled());
        type(d, "fds_wxbh", QStringLiteral("W-2"));
        type(d, "fds_wxr", QStringLiteral("王五"));
        click(d, QStringLiteral("cb_1"));
        EXPECT_FALSE(d->isOpen());
    });
    EXPECT_EQ(stored("select fds_wxr from tb_sb_sbwxb where fds_wxbm = '001001002'"), QStringLiteral("王五"));
    EXPECT_EQ(stored("select count(*) from tb_sb_sbwxb"), QStringLiteral("2"));
    EXPECT_EQ(w->dw_sbwxg->getItemString(2, QStringLiteral("fds_wxr")), QStringLiteral("王五"));
    EXPECT_EQ(w->dw_sbwxf->getItemString(w->dw_sbwxf->getRow(), QStringLiteral("fds_wxr")), QStringLiteral("王五"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRecordDb, ANumberStoredMeanwhileRefusesTheSave)
{
    w_gz_sbwh *w = openOn(QStringLiteral("sbwx"));
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("维修编号 重复，请修改！")).answer(2, QStringLiteral("数据已改变，是否保存"));
    inDialog(w, "m_operation_add", [&](w_sb_sbwh *d) {
        type(d, "fds_wxbh", QStringLiteral("W-1"));
        type(d, "fds_wxr", QStringLiteral("张三"));
        type(d, "fds_wxnr", QStringLiteral("换轴承"));
        auto other = secondConnection();
        ASSERT_EQ(other->execute("insert into tb_sb_sbwxb (fds_wxbm, fds_sbbm, fds_wxbh) values ('001001001', '001001', 'W-1')"), 0);
        other->commit();
        click(d, QStringLiteral("cb_1"));
        EXPECT_TRUE(d->isOpen());
        EXPECT_TRUE(d->dw_1->dataStore()->getItemString(1, 1).isEmpty());
    });
    EXPECT_EQ(stored("select count(*) from tb_sb_sbwxb"), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRecordDb, RequiredColumnsPerKindAreTestedInOrder)
{
    struct Case { const char *name; const char *kind; std::vector<std::pair<const char *, const char *>> typed; const char *message; };
    const Case cases[] = {
        {"a plan numbered 0", "byjh", {{"fdn_xh", "0"}}, "序号 为空，请录入数据！"},
        {"a plan without department", "byjh", {{"fdn_xh", "3"}}, "编制部门 为空，请录入数据！"},
        {"a running time without start", "yxsj", {{"fds_sbzt", "正常"}}, "开始时间 为空，请录入数据！"},
        {"a fault without cause", "gzsj", {{"fds_gzlx", "停机"}}, "故障原因 为空，请录入数据！"},
        {"a repair without repairer", "sbwx", {{"fds_wxbh", "W-1"}}, "维修人 为空，请录入数据！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w_gz_sbwh *w = openOn(QString::fromLatin1(c.kind));
        ASSERT_TRUE(w);
        responder.answer(1, QString::fromUtf8(c.message)).answer(2, QStringLiteral("数据已改变，是否保存"));
        inDialog(w, "m_operation_add", [&](w_sb_sbwh *d) {
            for (const auto &[column, text] : c.typed)
                type(d, column, QString::fromUtf8(text));
            click(d, QStringLiteral("cb_1"));
            EXPECT_TRUE(d->isOpen());
            EXPECT_EQ(d->dw_1->ii_save, -1);
        });
        EXPECT_EQ(responder.messageTexts().value(responder.messageTexts().size() - 2), QString::fromUtf8(c.message));
        EXPECT_NE(message().StringParm, QStringLiteral("1"));
        w->close();
        processEvents();
        closeAllWindows();
        execute("delete from user_power");
        execute("delete from mk_power");
        execute("delete from tb_gy_czyb where fds_czybm = '00000009'");
    }
    for (const char *table : {"tb_sb_sbbyjhb", "tb_sb_sbyxsjb", "tb_sb_sbgzsjb", "tb_sb_sbwxb"})
        EXPECT_EQ(stored(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))), QStringLiteral("0")) << table;
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRecordDb, ChoosingAPlanFillsWhatThePlanHas)
{
    execute("insert into tb_sb_sbbyjhb (fds_bybm, fds_sbbm, fdn_xh, fds_bynr, fds_byr, fdn_yjfy) values "
            "('001001001', '001001', 1, '换油', '张三', 12.50)");
    execute("insert into tb_sb_sbbyjhb (fds_bybm, fds_sbbm, fdn_xh, fds_bynr, fds_byr, fdn_yjfy) values "
            "('001001002', '001001', 2, '', '李四', 0)");
    execute("insert into tb_sb_sbbyjhb (fds_bybm, fds_sbbm, fdn_xh) values ('001002001', '001002', 9)");
    struct Case { const char *name; const char *plan; const char *content; const char *person; const char *cost; };
    const Case cases[] = {
        {"a full plan", "001001001", "换油", "张三", "12.50"},
        {"empty content and no cost leave what was typed", "001001002", "已typed", "李四", "3.00"},
        {"the blank entry changes nothing", "", "已typed", "", "3.00"},
    };
    w_gz_sbwh *w = openOn(QStringLiteral("byjl"));
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.answer(2, QStringLiteral("数据已改变，是否保存"));
        inDialog(w, "m_operation_add", [&](w_sb_sbwh *d) {
            dw::DataStore *plans = nullptr;
            ASSERT_EQ(d->dw_1->dataStore()->getChild(QStringLiteral("fds_jhbm"), plans), 1);
            // This equipment's plans and a blank entry last.
            ASSERT_EQ(plans->rowCount(), 3);
            EXPECT_EQ(plans->getItemString(3, 1), QString());
            type(d, "fds_bynr", QStringLiteral("已typed"));
            type(d, "fdn_sjfy", QStringLiteral("3"));
            d->dw_1->setColumn(QStringLiteral("fds_jhbm"));
            d->dw_1->setText(QString::fromLatin1(c.plan));
            d->dw_1->acceptText();
            EXPECT_EQ(d->dw_1->getItemString(1, QStringLiteral("fds_bynr")), QString::fromUtf8(c.content));
            EXPECT_EQ(d->dw_1->getItemString(1, QStringLiteral("fds_byr")), QString::fromUtf8(c.person));
            EXPECT_EQ(d->dw_1->getItemNumber(1, QStringLiteral("fdn_sjfy")).toString(2), QString::fromLatin1(c.cost));
        });
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRecordDb, ClosingAsksAfterAnEditAndALongTextEnablesTheSave)
{
    w_gz_sbwh *w = openOn(QStringLiteral("sbwx"));
    ASSERT_TRUE(w);
    // No edit: no question, an empty result.
    inDialog(w, "m_operation_add", [](w_sb_sbwh *d) { EXPECT_FALSE(d->cb_1->isEnabled()); });
    EXPECT_TRUE(message().StringParm.isEmpty());
    // An edit and No: closed unsaved.
    responder.answer(2, QStringLiteral("数据已改变，是否保存"));
    inDialog(w, "m_operation_add", [](w_sb_sbwh *d) { type(d, "fds_wxbh", QStringLiteral("W-1")); });
    EXPECT_TRUE(message().StringParm.isEmpty());
    EXPECT_EQ(stored("select count(*) from tb_sb_sbwxb"), QStringLiteral("0"));
    // A long text confirmed in the editor is an edit; Yes with the repairer missing keeps the dialog
    // open, and once complete it saves and closes with "1".
    responder.answer(1, QStringLiteral("数据已改变，是否保存")).answer(1, QStringLiteral("维修编号 为空"));
    responder.answer(1, QStringLiteral("数据已改变，是否保存")).answer(1, QStringLiteral("数据保存成功！"));
    bool opened = false;
    bool editable = false;
    responder.onWindow(QStringLiteral("w_sb_sbwh"), [&](ui::Window *win) {
        auto *d = dynamic_cast<w_sb_sbwh *>(win);
        responder.onWindow(QStringLiteral("w_zlwd_tsyd"), [&](ui::Window *t) {
            opened = true;
            EXPECT_EQ(t->title(), QStringLiteral("维修内容详细信息"));
            auto *mle = control<QPlainTextEdit>(t, QStringLiteral("mle_1"));
            ASSERT_TRUE(mle);
            editable = !mle->isReadOnly();
            mle->setPlainText(QStringLiteral("更换电机轴承并校正"));
            click(t, QStringLiteral("cb_1"));
        });
        d->dw_1->pressButton(QStringLiteral("b_wxnr"), 1);
        EXPECT_TRUE(d->cb_1->isEnabled());
        type(d, "fds_wxr", QStringLiteral("张三"));
        click(d, QStringLiteral("cb_2"));
        EXPECT_TRUE(d->isOpen());
        type(d, "fds_wxbh", QStringLiteral("W-1"));
        click(d, QStringLiteral("cb_2"));
        EXPECT_FALSE(d->isOpen());
    });
    press(w, "m_operation_add");
    EXPECT_TRUE(opened);
    EXPECT_TRUE(editable);
    EXPECT_EQ(message().StringParm, QStringLiteral("1"));
    EXPECT_EQ(stored("select fds_wxnr from tb_sb_sbwxb where fds_wxbm = '001001001'"), QStringLiteral("更换电机轴承并校正"));
    // On the page the same button shows the stored text to read only.
    opened = false;
    responder.onWindow(QStringLiteral("w_zlwd_tsyd"), [&](ui::Window *t) {
        opened = true;
        auto *mle = control<QPlainTextEdit>(t, QStringLiteral("mle_1"));
        ASSERT_TRUE(mle);
        EXPECT_EQ(mle->toPlainText(), QStringLiteral("更换电机轴承并校正"));
        EXPECT_TRUE(mle->isReadOnly());
        click(t, QStringLiteral("cb_2"));
    });
    EXPECT_TRUE(clickRow(w, QStringLiteral("dw_sbwxg"), 1, QStringLiteral("fds_wxbh")));
    w->dw_sbwxf->pressButton(QStringLiteral("b_wxnr"), 1);
    EXPECT_TRUE(opened);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRecordDb, TwoWorkstationsSavingARepairAtOnceBothStoreWithDistinctCodes)
{
    w_gz_sbwh *w = openOn(QStringLiteral("sbwx"));
    ASSERT_TRUE(w);
    auto other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    responder.answer(1, QStringLiteral("数据保存成功！"));
    inDialog(w, "m_operation_add", [&](w_sb_sbwh *d) {
        type(d, "fds_wxbh", QStringLiteral("W-1"));
        type(d, "fds_wxr", QStringLiteral("张三"));
        type(d, "fds_wxnr", QStringLiteral("换轴承"));
        OtherWorkstation station(*other, [](Transaction &t) {
            return t.execute("insert into tb_sb_sbwxb (fds_wxbm, fds_sbbm, fds_wxbh) values ('001001001', '001001', 'W-2')") == 0;
        });
        int inserts = 0;
        station.releaseAtInsert(d->dw_1, inserts);
        click(d, QStringLiteral("cb_1"));
        EXPECT_EQ(station.finish(), 0);
        EXPECT_FALSE(d->isOpen());
        EXPECT_GE(inserts, 1);
    });
    EXPECT_EQ(stored("select fds_wxbm from tb_sb_sbwxb where fds_wxbh = 'W-2'"), QStringLiteral("001001001"));
    EXPECT_EQ(stored("select fds_wxbm from tb_sb_sbwxb where fds_wxbh = 'W-1'"), QStringLiteral("001001002"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EquipmentRecordDb, DeclaredSave_w_sb_sbwh)
{
    // A new repair is the register's 增加记录, all the operator holds.
    w_gz_sbwh *w = openOn(QStringLiteral("sbwx"), QStringLiteral("001001"), {QStringLiteral("06_01_03")});
    ASSERT_TRUE(w);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_sb_sbwh"),
                            {.reach =
                                 [&](const std::function<void(ui::Window *)> &inside) {
                                     responder.onWindow(QStringLiteral("w_sb_sbwh"), inside);
                                     press(w, "m_operation_add");
                                 },
                             .type =
                                 [](ui::Window *win) {
                                     auto *d = dynamic_cast<w_sb_sbwh *>(win);
                                     type(d, "fds_wxbh", QStringLiteral("W-1"));
                                     type(d, "fds_wxr", QStringLiteral("张三"));
                                     type(d, "fds_wxnr", QStringLiteral("换轴承"));
                                 },
                             .stored =
                                 [&] {
                                     return stored("select count(*) from tb_sb_sbwxb") + QLatin1Char('|')
                                            + stored("select max(fds_sbbm || '|' || fds_wxbh || '|' || fds_wxnr) from tb_sb_sbwxb");
                                 },
                             .before = QStringLiteral("0|"),
                             .after = QStringLiteral("1|001001|W-1|换轴承"),
                             .closeButton = QStringLiteral("cb_2"),
                             .saveRight = QStringLiteral("06_01_03"),
                             .question = QStringLiteral("数据已改变，是否保存"),
                             .yesNo = true,
                             .told = {QStringLiteral("数据保存成功！")}});
    // The repair is in the page's list.
    EXPECT_EQ(w->dw_sbwxg->getItemString(1, QStringLiteral("fds_wxnr")), QStringLiteral("换轴承"));
}

TEST_F(EquipmentRecordDb, SaveReadsTheRightOfAChangeAtTheWrite)
{
    storeRepair(QStringLiteral("001001001"), QStringLiteral("001001"), QStringLiteral("W-1"));
    w_gz_sbwh *w = openOn(QStringLiteral("sbwx"), QStringLiteral("001001"), {QStringLiteral("06_01_01")});
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("你没有此项操作权限")).answer(1, QStringLiteral("数据保存成功！"));
    inDialog(w, "m_operation_modify", [&](w_sb_sbwh *d) {
        type(d, "fds_wxr", QStringLiteral("王五"));
        // 修改数据 taken away from another workstation while the dialog stands: 保存 refuses.
        revokeMeanwhile(QStringLiteral("06_01_01"));
        click(d, QStringLiteral("cb_1"));
        EXPECT_TRUE(d->isOpen());
        EXPECT_EQ(stored("select fds_wxr from tb_sb_sbwxb"), QStringLiteral("李四"));
        // Granted again: the same 保存 stores and closes.
        grantMeanwhile(QStringLiteral("06_01_01"));
        click(d, QStringLiteral("cb_1"));
        EXPECT_FALSE(d->isOpen());
    });
    EXPECT_EQ(stored("select fds_wxr from tb_sb_sbwxb"), QStringLiteral("王五"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
