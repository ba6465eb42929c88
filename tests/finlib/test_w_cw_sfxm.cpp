// The fee items and charge standards sheet as the operator reaches it from the main menu: a fee
// item and its two standards (a fixed amount and a formula) come back from the editor into the
// pages, are opened again and deleted with their refusals; the import of standard amounts from a
// text file changes the standards of the chosen item only, and a failing line changes nothing.
#include "finlib/FeeFixture.h"

#include "finlib/w_cw_sfxm.h"
#include "main/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "syslib/gstru_cs.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

// What the editor was opened with; the test's script then saves as the editor does (the row
// written to the database and into the opener's grid) and closes with 9.
struct EditorCall {
    QString key;
    double kind = 0;
    QString parentColumn;
};

class StandInEditor : public ui::wroot_response {
public:
    StandInEditor() : ui::wroot_response(QStringLiteral("w_cw_edit"))
    {
        on(QStringLiteral("open"), [this] {
            const gstru_cs parm = message().PowerObjectParm.value<gstru_cs>();
            call = {parm.s.value(1), parm.d.value(2), parm.s.value(5)};
            target = parm.dw.value(1);
        });
    }
    EditorCall call;
    QPointer<ui::DwControl> target;
};

const QStringList kRights = {QStringLiteral("02_01_01"), QStringLiteral("02_01_03"), QStringLiteral("02_01_05"),
                             QStringLiteral("02_01_08"), QStringLiteral("02_01_09")};

class FeeSheetDb : public FeeDb {
protected:
    void SetUp() override
    {
        FeeDb::SetUp();
        ui::registerWindow(QStringLiteral("w_cw_edit"), [] { return new StandInEditor; }, Registration::Replace);
    }
    // The next editor opening saves with `save` (false: closes as a refused save would).
    void editorSaves(std::function<bool(ui::DwControl *)> save)
    {
        responder.onWindow(QStringLiteral("w_cw_edit"), [this, save](ui::Window *w) {
            auto *editor = static_cast<StandInEditor *>(w);
            calls.append(editor->call);
            const bool saved = save(editor->target);
            editor->closeWithReturn(saved ? 9 : 1);
        });
    }
    QVector<EditorCall> calls;
    w_cw_sfxm *openSheet(const QStringList &rights = kRights)
    {
        if (!login(rights))
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_收费项目设置")));
        processEvents();
        return dynamic_cast<w_cw_sfxm *>(frame->activeSheet());
    }
    ui::MenuItem *menuItem(w_cw_sfxm *w, const char *name) { return w->im_work->find(QString::fromLatin1(name)); }
    // The editor saves: the row inserted in the table, appended to the grid and made current.
    static bool appendSaved(ui::DwControl *dw, const QString &table, const QString &key, const QString &code)
    {
        dw::DataStore *ds = dw->dataStore();
        const int row = ds->insertRow(0);
        for (int c = 1; c <= ds->columnCount(); ++c) {
            const QVariant v = sqlca().selectValue(QStringLiteral("select %1 from %2 where %3 = ?").arg(ds->columnName(c), table, key),
                                                   {code});
            if (sqlca().SQLCode != 0 || ds->setItem(row, c, v) != 1)
                return false;
        }
        ds->resetUpdate();
        dw->setRow(row);
        return true;
    }
    void choose(w_cw_sfxm *w, const char *dw, const QString &column, const QString &value)
    {
        auto *grid = control<ui::DwControl>(w, QString::fromLatin1(dw));
        const int row = rowOf(grid, column, value);
        ASSERT_GT(row, 0) << value.toStdString();
        ASSERT_TRUE(clickRow(w, QString::fromLatin1(dw), row, column == QLatin1String("fds_fybzbm") ? QStringLiteral("fds_fybzmc")
                                                                                                    : QStringLiteral("fds_ejfymc")));
        processEvents();
    }
    void pickPage(w_cw_sfxm *w, int page)
    {
        w->tab_1->selectTab(page);
        processEvents();
    }
};

TEST_F(FeeSheetDb, AFeeItemWithAFixedAndAFormulaStandardIsAddedChangedAndDeleted)
{
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("收费项目设置"));
    EXPECT_EQ(w->dw_1->rowCount(), 10);
    EXPECT_TRUE(w->tab_1->isPageVisible(w->tabpage_2));
    EXPECT_FALSE(menuItem(w, "m_operation_save")->visible());

    // A new fee item: the editor saves it into the grid.
    editorSaves([&](ui::DwControl *dw) {
        EXPECT_EQ(db().execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdn_qz, fdb_csbs, fdb_scbs) "
                               "values ('001001006', '001001', '保安费', '周期类', 2, 0, 0)"),
                  0);
        db().commit();
        return appendSaved(dw, QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm"), QStringLiteral("001001006"));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].key, QStringLiteral("add"));
    EXPECT_EQ(calls[0].kind, 99);
    EXPECT_EQ(calls[0].parentColumn, QStringLiteral("fds_yjfybm"));
    EXPECT_EQ(w->dw_1->rowCount(), 11);

    // Its standards page: no standard yet, the placeholder row, modify off.
    pickPage(w, 2);
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001001006"));
    EXPECT_EQ(w->dw_3->dataStore()->getItemString(w->dw_3->getRow(), QStringLiteral("fds_ejfybm")), QStringLiteral("001001006"));
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_fybzbm")), QStringLiteral("1"));
    EXPECT_FALSE(menuItem(w, "m_operation_modify")->enabled());
    EXPECT_TRUE(menuItem(w, "m_operation_add")->enabled());

    // A fixed amount and a formula standard, each from the editor.
    struct NewStandard { const char *code; const char *insert; };
    const NewStandard standards[] = {
        {"00100100601", "insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdn_sfzq, fdn_sfkqy, "
                        "fdb_csbs, fdb_scbs) values ('00100100601', '001001006', '固定标准', 0, 120, 1, 0, 0, 0)"},
        {"00100100602", "insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fds_qfgs, fdn_sfzq, "
                        "fdn_sfkqy, fdb_csbs, fdb_scbs) values ('00100100602', '001001006', '面积标准', 1, 0, '建筑面积*1.5', 1, 0, 0, 0)"},
    };
    for (const NewStandard &s : standards) {
        SCOPED_TRACE(s.code);
        editorSaves([&](ui::DwControl *dw) {
            EXPECT_EQ(db().execute(QString::fromUtf8(s.insert)), 0) << db().SQLErrText.toStdString();
            db().commit();
            return appendSaved(dw, QStringLiteral("tb_zl_fybzb"), QStringLiteral("fds_fybzbm"), QString::fromLatin1(s.code));
        });
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        processEvents();
        EXPECT_EQ(calls.last().key, QStringLiteral("add001001006"));
        EXPECT_EQ(calls.last().kind, 88);
        EXPECT_EQ(calls.last().parentColumn, QStringLiteral("fds_ejfybm"));
    }
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(rowOf(w->dw_2, QStringLiteral("fds_fybzbm"), QStringLiteral("1")), 0);
    EXPECT_EQ(w->dw_4->dataStore()->rowCount(), 2);
    EXPECT_EQ(w->dw_4->describe(QStringLiteral("b_gs.visible")), QStringLiteral("0"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_cw_sfxm_standards.png")).isEmpty());

    // Changed in the editor: the grid shows the row read again; the edit toggle ends off.
    choose(w, "dw_2", QStringLiteral("fds_fybzbm"), QStringLiteral("00100100601"));
    editorSaves([&](ui::DwControl *dw) {
        EXPECT_EQ(db().execute("update tb_zl_fybzb set fdn_qfje = 150 where fds_fybzbm = '00100100601'"), 0);
        db().commit();
        return dw->reselectRow(dw->getRow()) == 1;
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    EXPECT_EQ(calls.last().key, QStringLiteral("00100100601"));
    EXPECT_FALSE(menuItem(w, "m_operation_modify")->checked());
    EXPECT_EQ(Decimal::fromVariant(w->dw_2->dataStore()->getItem(w->dw_2->getRow(), QStringLiteral("fdn_qfje"))), Decimal(150));

    // The formula standard deleted: No keeps it; Yes marks it and takes it off the rooms.
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je) "
            "values ('D1', '001001001001', '001001006', '00100100602', 0)");
    choose(w, "dw_2", QStringLiteral("fds_fybzbm"), QStringLiteral("00100100602"));
    responder.answer(2, QStringLiteral("真的要删除此收费标准码?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_fybzb where fds_fybzbm = '00100100602'"), QStringLiteral("0"));
    responder.answer(1, QStringLiteral("真的要删除此收费标准码?")).answer(1, QStringLiteral("删除成功...!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    processEvents();
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_fybzb where fds_fybzbm = '00100100602'"), QStringLiteral("1"));
    EXPECT_EQ(stored("select count(*) from tb_zl_fcfyb where fds_fybzbm = '00100100602'"), QStringLiteral("0"));
    EXPECT_EQ(w->dw_2->rowCount(), 1);

    // An initial standard stays.
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_fybzbm")), QStringLiteral("00100100401"));
    responder.answer(1, QStringLiteral("初始数据不能删除...!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));

    // The fee item page: the refusals, then the delete.
    pickPage(w, 1);
    EXPECT_FALSE(shot(frame, QStringLiteral("w_cw_sfxm_items.png")).isEmpty());
    choose(w, "dw_1", QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
    EXPECT_FALSE(menuItem(w, "m_operation_del")->enabled());
    responder.answer(1, QStringLiteral("初始数据不能删除...!"));
    w->dw_1->trigger(QStringLiteral("ue_action_del"));
    choose(w, "dw_1", QStringLiteral("fds_ejfybm"), QStringLiteral("001001006"));
    EXPECT_TRUE(menuItem(w, "m_operation_del")->enabled());
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_ejfybm) values ('0012026120100001', '001001006')");
    responder.answer(1, QStringLiteral("该收费项目已经有应收款存在，不能删除！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    // Receipt lines are looked at first.
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_ejfybm) values ('00120261201000101', '001001006')");
    responder.answer(1, QStringLiteral("该收费项目已经有收款存在，不能删除！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    execute("delete from tb_cw_skmx");
    execute("delete from tb_cw_ysmxb");
    execute("insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_zdlx) values ('保安用量', '001001006', '2')");
    responder.answer(2, QStringLiteral("真的要删除此收费项目码?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_ejfyb where fds_ejfybm = '001001006'"), QStringLiteral("0"));
    responder.answer(1, QStringLiteral("真的要删除此收费项目码?")).answer(1, QStringLiteral("删除成功...!1"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    processEvents();
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_ejfyb where fds_ejfybm = '001001006'"), QStringLiteral("1"));
    EXPECT_EQ(stored("select count(*) from tb_zl_gszdb where fds_zde = '001001006'"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_zl_fcfyb where fds_ejfybm = '001001006'"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_zl_fybzb where fds_ejfybm = '001001006'"), QStringLiteral("2"));
    EXPECT_EQ(rowOf(w->dw_1, QStringLiteral("fds_ejfybm"), QStringLiteral("001001006")), 0);
    EXPECT_EQ(rowOf(w->dw_3, QStringLiteral("fds_ejfybm"), QStringLiteral("001001006")), 0);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    processEvents();
    EXPECT_EQ(rowOf(w->dw_1, QStringLiteral("fds_ejfybm"), QStringLiteral("001001006")), 0);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FeeSheetDb, AnOperatorWithoutTheStandardRightSeesTheFeeItemPageOnly)
{
    w_cw_sfxm *w = openSheet({QStringLiteral("02_01_01"), QStringLiteral("02_01_08")});
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->tab_1->isPageVisible(w->tabpage_1));
    EXPECT_FALSE(w->tab_1->isPageVisible(w->tabpage_2));
    EXPECT_EQ(w->dw_1->rowCount(), 10);
}

// The import: tariff lists as a spreadsheet saves them, each line with its own cells only.
class AmountImportDb : public FeeSheetDb {
protected:
    QString file(const QStringList &lines)
    {
        const QString path = m_dir.filePath(QStringLiteral("amounts%1.txt").arg(++m_files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString &line : lines)
            f.write(line.toUtf8() + "\r\n");
        return path;
    }
    QString amount(const char *code)
    {
        return Decimal::fromVariant(db().selectValue("select fdn_qfje from tb_zl_fybzb where fds_fybzbm = ?",
                                                     {QString::fromLatin1(code)}))
            .value_or(Decimal(-1))
            .toString(2);
    }
    void run(w_cw_sfxm *w, const QString &path, const QString &answerText)
    {
        responder.answerFile(path);
        if (!answerText.isEmpty())
            responder.answer(1, answerText);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        processEvents();
    }
    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(AmountImportDb, OnlyTheNamedStandardsOfTheChosenItemChange)
{
    // Water: its initial standard and a second one; electricity has a standard of the same name,
    // and water a deleted one of that name.
    execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_csbs, fdb_scbs) "
            "values ('00100200102', '001002001', '阶梯二', 0, 1, 0, 0)");
    execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_csbs, fdb_scbs) "
            "values ('00100200103', '001002001', '阶梯二', 0, 1, 0, 1)");
    execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_csbs, fdb_scbs) "
            "values ('00100200202', '001002002', '阶梯二', 0, 1, 0, 0)");
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 2);
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001002001"));

    // The name column may stand right of the price; other columns are ignored; an empty price,
    // a line without a name and a name of no standard change nothing.
    run(w, file({QStringLiteral("单价\t备注\t 标准名称 "), QStringLiteral("2.5\t\t水费标准"), QStringLiteral("3.8\tx\t阶梯二"),
                 QStringLiteral("\t\t电费标准"), QStringLiteral("9\t\t没有此标准"), QStringLiteral("6")}),
        QStringLiteral("读取更新成功！"));
    EXPECT_EQ(amount("00100200101"), QStringLiteral("2.50"));
    EXPECT_EQ(amount("00100200102"), QStringLiteral("3.80"));
    EXPECT_EQ(amount("00100200103"), QStringLiteral("1.00"));
    EXPECT_EQ(amount("00100200202"), QStringLiteral("1.00"));

    // A price that is no number: nothing of the file is written, and the line is named.
    run(w, file({QStringLiteral("标准名称\t单价"), QStringLiteral("水费标准\t4"), QStringLiteral("阶梯二\tabc")}),
        QStringLiteral("阶梯二 'abc'"));
    EXPECT_EQ(amount("00100200101"), QStringLiteral("2.50"));
    EXPECT_EQ(amount("00100200102"), QStringLiteral("3.80"));
    // A line the import refuses (more than the 30 cells a line may hold): nothing written either.
    run(w, file({QStringLiteral("标准名称\t单价"), QStringLiteral("水费标准\t4") + QString(29, QLatin1Char('\t'))}),
        QStringLiteral("读取失败！"));
    EXPECT_EQ(amount("00100200101"), QStringLiteral("2.50"));
    // Checked, the file needs the column of amounts: without it nothing happens, with no word.
    control<QCheckBox>(w, QStringLiteral("cbx_1"))->setChecked(true);
    run(w, file({QStringLiteral("标准名称\t单价"), QStringLiteral("水费标准\t7")}), QString());
    EXPECT_EQ(amount("00100200101"), QStringLiteral("2.50"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(AmountImportDb, AnAmountIsSharedOverTheMonthsUsage)
{
    // Project 001001 is in month 202612; its room used 250 of water that month under the standard.
    execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202612')");
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je) "
            "values ('D1', '001001001001', '001002001', '00100200101', 0)");
    execute("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_sjyl) "
            "values ('00120261201000', '001001001001', '001002001', '202612', 200)");
    execute("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_sjyl) "
            "values ('00120261201001', '001001001001', '001002001', '202612', 50)");
    // A reading of another month does not count.
    execute("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_sjyl) "
            "values ('00120261101000', '001001001001', '001002001', '202611', 750)");
    w_cw_sfxm *w = openSheet();
    ASSERT_TRUE(w);
    pickPage(w, 2);
    choose(w, "dw_3", QStringLiteral("fds_ejfybm"), QStringLiteral("001002001"));
    control<QCheckBox>(w, QStringLiteral("cbx_1"))->setChecked(true);
    run(w, file({QStringLiteral("标准名称\t金额"), QStringLiteral("水费标准\t1000")}), QStringLiteral("读取更新成功！"));
    EXPECT_EQ(amount("00100200101"), QStringLiteral("4.00"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
