// Guard files on the security sheet: the codes a new guard takes, the checks of the save, the
// question before a new record, and the deletes, read back through a second connection.
#include "tasklib/SecurityFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/w_dw_print_options.h"
#include "support/OtherWorkstation.h"
#include "support/PdfText.h"
#include "syslib/reports/w_rept_borw.h"
#include "syslib/settings/gstru_cs.h"

#include <QDir>

using namespace vq;
using namespace vq::test;

namespace {

class GuardFilesDb : public SecurityDb {
protected:
    // New, a name and a start date typed.
    void typeNewGuard(w_gz_bawh *w, const QString &name)
    {
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_1, 1, QStringLiteral("fds_ygxm"), name);
        typeCell(w->dw_1, 1, QStringLiteral("fdd_rgsrq"), QStringLiteral("2024-03-01"));
    }
    // The save's outcome.
    int saveGuard(w_gz_bawh *w)
    {
        message().DoubleParm = -1;
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        return int(message().DoubleParm);
    }
    int saveNewGuard(w_gz_bawh *w, const QString &name)
    {
        typeNewGuard(w, name);
        return saveGuard(w);
    }
};

TEST_F(GuardFilesDb, ANewGuardTakesTheNextCodeOfItsBusinessPointDeletedOnesCounted)
{
    addGuard(QStringLiteral("00200007"), QStringLiteral("外点"));
    w_gz_bawh *w = openSheet();
    ASSERT_TRUE(w);
    struct Case { const char *setup; const char *name; const char *code; };
    const Case cases[] = {
        {nullptr, "甲", "00100001"},
        {"insert into tb_bg_ygdab (fds_ygbm, fds_ygxm, fds_bmbm, fdb_scbs) values ('00100041', '乙', 'ccc00000', 0)", "丙", "00100042"},
        {"update tb_bg_ygdab set fdb_scbs = 1 where fds_ygbm = '00100042'", "丁", "00100043"},
    };
    for (const Case &c : cases) {
        if (c.setup)
            execute(QString::fromUtf8(c.setup));
        ASSERT_EQ(saveNewGuard(w, QString::fromUtf8(c.name)), 0) << c.code;
        EXPECT_EQ(stored("select fds_ygbm from tb_bg_ygdab where fds_ygxm = ?", {QString::fromUtf8(c.name)}), QString::fromLatin1(c.code));
    }
    EXPECT_EQ(stored("select fds_czybm || '/' || fds_ywdbm || '/' || fds_bmbm || '/' || fdb_scbs from tb_bg_ygdab "
                     "where fds_ygbm = '00100043'"),
              QStringLiteral("00000009/001/ccc00000/0"));
    // The saved guard ends the list as its current row; the form is read-only, edit mode off.
    EXPECT_EQ(w->dw_2->getItemString(w->dw_2->getRow(), QStringLiteral("fds_ygbm")), QStringLiteral("00100043"));
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    EXPECT_TRUE(usable(w, "m_operation_del"));
    EXPECT_FALSE(usable(w, "m_operation_save"));

    // Saving a stored guard keeps its code, operator and business point.
    execute("update tb_bg_ygdab set fds_czybm = '00000001' where fds_ygbm = '00100043'");
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_1, 1, QStringLiteral("fds_bzmc"), QStringLiteral("二班"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select fds_ygbm || '/' || fds_czybm || '/' || fds_bzmc from tb_bg_ygdab where fds_ygxm = '丁'"),
              QStringLiteral("00100043/00000001/二班"));
    EXPECT_EQ(stored("select count(*) from tb_bg_ygdab"), QStringLiteral("5"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(GuardFilesDb, EachCheckStopsTheSaveAtItsFieldAndNothingIsStored)
{
    w_gz_bawh *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_bmbm")), QStringLiteral("ccc00000"));
    // A step without a save (save false) only changes the row; the empty text counts as no name.
    struct Step { const char *column; const char *value; bool typed; bool save; const char *message; const char *field; };
    const Step steps[] = {
        {"fds_ygbh", "B-1", true, true, "保安姓名 为空值, 请输入数据", "fds_ygxm"},
        {"fds_ygxm", "", false, true, "保安姓名 为空值, 请输入数据", "fds_ygxm"},
        {"fds_ygxm", "张三", true, false, nullptr, nullptr},
        {"fds_bmbm", "", false, true, "请选择部门", "fds_bmbm"},
        {"fds_bmbm", "ccc00000", false, true, "请输入上岗日期", "fdd_rgsrq"},
        {"fdd_rgsrq", "1900-01-01", true, true, "请输入上岗日期", "fdd_rgsrq"},
        {"fdd_rgsrq", "1900-01-02", true, true, nullptr, nullptr},
    };
    for (const Step &s : steps) {
        if (s.typed)
            typeCell(w->dw_1, 1, QString::fromLatin1(s.column), QString::fromUtf8(s.value));
        else
            w->dw_1->setItem(1, QString::fromLatin1(s.column), QString::fromUtf8(s.value));
        if (!s.save)
            continue;
        if (s.message)
            responder.answer(1, QString::fromUtf8(s.message));
        message().DoubleParm = -1;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        const QString label = QString::fromUtf8(s.message ? s.message : "saved");
        EXPECT_EQ(int(message().DoubleParm), s.message ? 3 : 0) << label.toStdString();
        EXPECT_EQ(stored("select count(*) from tb_bg_ygdab"), QString::fromLatin1(s.message ? "0" : "1")) << label.toStdString();
        if (s.field) {
            EXPECT_EQ(w->dw_1->getColumnName(), QString::fromLatin1(s.field)) << label.toStdString();
        }
    }
    EXPECT_EQ(stored("select fds_ygbm from tb_bg_ygdab where fds_ygxm = '张三'"), QStringLiteral("00100001"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(GuardFilesDb, ANewRecordOverChangesAsksAndARefusedYesLeavesTheFormAsItWas)
{
    w_gz_bawh *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_1, 1, QStringLiteral("fds_ygbh"), QStringLiteral("B-7"));
    // Yes with a save the required name refuses; Cancel; then No drops the changes.
    responder.answer(1, QStringLiteral("数据已更改,是否保存")).answer(1, QStringLiteral("保安姓名 为空值"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_ygbh")), QStringLiteral("B-7"));
    responder.answer(3, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_ygbh")), QStringLiteral("B-7"));
    // A fresh new row already carries the department, so the second New asks too.
    for (int i = 0; i < 2; ++i) {
        responder.answer(2, QStringLiteral("数据已更改,是否保存"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        ASSERT_EQ(w->dw_1->rowCount(), 1);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_ygbh")), QString());
    }
    EXPECT_EQ(stored("select count(*) from tb_bg_ygdab"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(GuardFilesDb, ADeleteMarksTheGuardLeftAndTheLastLeavesAnEmptyReadOnlyForm)
{
    addGuard(QStringLiteral("00100001"), QStringLiteral("张三"));
    addGuard(QStringLiteral("00100002"), QStringLiteral("李四"));
    addGuard(QStringLiteral("00100003"), QStringLiteral("王五"), 1);
    addGuard(QStringLiteral("00100004"), QStringLiteral("别部"), 0, QStringLiteral("A0010001"));
    w_gz_bawh *w = openSheet();
    ASSERT_TRUE(w);
    // A row never saved: nothing written, the list as it was, its first guard shown.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    // The menu item is off on a new row; the sheet's command reaches the form all the same.
    EXPECT_FALSE(usable(w, "m_operation_del"));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    w->trigger(QStringLiteral("ue_action_del"));
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_ygbm")), w->dw_2->getItemString(1, QStringLiteral("fds_ygbm")));
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_EQ(w->dw_2->rowCount(), 2);

    struct Case { int row; int answer; const char *left; int listed; const char *shown; };
    const Case cases[] = {
        {1, 2, "0", 2, "张三"},
        {1, 1, "1", 1, "李四"},
        {1, 1, "2", 0, ""},
    };
    for (const Case &c : cases) {
        w->dw_2->setRow(c.row);
        w->dw_2->trigger(QStringLiteral("rowfocuschanged"), {c.row});
        responder.answer(c.answer, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        EXPECT_EQ(stored("select count(*) from tb_bg_ygdab where fdb_scbs = 1 and fds_ygbm <> '00100003'"), QString::fromLatin1(c.left));
        EXPECT_EQ(w->dw_2->rowCount(), c.listed);
        ASSERT_EQ(w->dw_1->rowCount(), 1);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_ygxm")), QString::fromUtf8(c.shown));
    }
    EXPECT_TRUE(w->dw_1->readOnly());
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(usable(w, n)) << n;
    EXPECT_EQ(stored("select count(*) from tb_bg_ygdab"), QStringLiteral("4"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(GuardFilesDb, TwoWorkstationsSavingNewGuardsAtOnceBothStoreWithDistinctCodes)
{
    w_gz_bawh *w = openSheet();
    ASSERT_TRUE(w);
    typeNewGuard(w, QStringLiteral("本台"));
    auto other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    OtherWorkstation theirs(*other, [](Transaction &t) {
        return t.execute("insert into tb_bg_ygdab (fds_ygbm, fds_ygxm, fds_bmbm, fdb_scbs) values ('00100001', '别台', 'ccc00000', 0)") == 0;
    });
    int inserts = 0;
    theirs.releaseAtInsert(w->dw_1, inserts);
    ASSERT_EQ(saveGuard(w), 0);
    EXPECT_EQ(theirs.finish(), 0);
    // PostgreSQL refuses the first attempt on the other's key; SQLite lets the save wait for its lock.
    EXPECT_EQ(inserts, testDbms() == Dbms::PostgreSQL ? 2 : 1);
    EXPECT_EQ(reader().selectValue(QStringLiteral("select min(fds_ygbm || fds_ygxm) || '/' || max(fds_ygbm || fds_ygxm) from tb_bg_ygdab"))
                  .toString(),
              QStringLiteral("00100001别台/00100002本台"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(GuardFilesDb, AUsedUpSequenceStoresNothing)
{
    addGuard(QStringLiteral("00199999"), QStringLiteral("末号"));
    w_gz_bawh *w = openSheet();
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("编码已用完，不能再增加记录！"));
    EXPECT_EQ(saveNewGuard(w, QStringLiteral("多一个")), 3);
    EXPECT_EQ(stored("select count(*) from tb_bg_ygdab"), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(GuardFilesDb, TheRegisterPrintsEveryGuardOfTheDepartmentWithItsStatusAndTheCount)
{
    addGuard(QStringLiteral("00100001"), QStringLiteral("张三"));
    addGuard(QStringLiteral("00100002"), QStringLiteral("走了"), 1);
    addGuard(QStringLiteral("00100003"), QStringLiteral("别部"), 0, QStringLiteral("A0010001"));
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('017901', '017', '湖南', 0)");
    execute("update tb_bg_ygdab set fds_jg = '017901' where fds_ygbm = '00100001'");
    execute("insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fdn_dyfx, fdn_dysz) values ('000981', '保安档案表', 1, 9)");
    ASSERT_TRUE(openSheet());
    gstru_cs p;
    p.s[1] = QStringLiteral("T");
    p.s[2] = QStringLiteral("T");
    p.s[3] = QStringLiteral("d_rept_badab");
    p.s[4] = QString();
    p.s[5] = QStringLiteral("保安档案表");
    p.s[6] = QStringLiteral("000981");
    auto *w = dynamic_cast<w_rept_borw *>(ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(p)));
    ASSERT_TRUE(w);
    processEvents();
    const QString pdf = QDir(QStringLiteral(VQ_BINARY_DIR "/test-output")).filePath(QStringLiteral("d_rept_badab.pdf"));
    QDir().mkpath(QFileInfo(pdf).path());
    QFile::remove(pdf);
    responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
        click(dlg, QStringLiteral("rb_pdf"));
        type(dlg, QStringLiteral("sle_file"), pdf);
        click(dlg, QStringLiteral("cb_ok"));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_dy")));
    processEvents();
    const QString text = pdfText(pdf);
    // pdftotext gives the full-width colon as ":".
    for (const char *seen : {"打印日期:", "张三", "湖南", "保安部", "在职", "走了", "离职", "共2人"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(seen))) << seen << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("别部")));
    EXPECT_TRUE(text.contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(GuardFilesDb, ADictionaryEntryChosenInTheEditorFillsItsField)
{
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('017901', '017', '湖南', 0), "
            "('017902', '017', '湖北', 0), ('019901', '019', '群众', 0)");
    w_gz_bawh *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    struct Case { const char *button; const char *column; const char *code; const char *shown; };
    for (const Case &c : {Case{"b_fds_jg", "fds_jg", "017902", "湖北"}, Case{"b_fds_zzmm", "fds_zzmm", "019901", "群众"}}) {
        bool seen = false;
        responder.onWindow(QStringLiteral("w_zl_zdjswh"), [&](ui::Window *e) {
            seen = true;
            ui::DwControl *list = control<ui::DwControl>(e, QStringLiteral("dw_1"));
            ASSERT_TRUE(list);
            // Only the entries of the button's type are offered.
            int row = 0;
            for (int r = 1; r <= list->rowCount(); ++r) {
                EXPECT_EQ(list->getItemString(r, QStringLiteral("fds_zdbm")).left(3), QString::fromLatin1(c.code).left(3)) << c.button;
                if (list->getItemString(r, QStringLiteral("fds_zdbm")) == QLatin1String(c.code))
                    row = r;
            }
            ASSERT_GT(row, 0) << c.button;
            ASSERT_TRUE(clickRow(e, QStringLiteral("dw_1"), row, QStringLiteral("fds_sjmc")));
            ASSERT_TRUE(click(e, QStringLiteral("cb_5")));
        });
        EXPECT_EQ(w->dw_1->pressButton(QString::fromLatin1(c.button), 1), 1);
        EXPECT_TRUE(seen) << c.button;
        EXPECT_EQ(w->dw_1->getItemString(1, QString::fromLatin1(c.column)), QString::fromLatin1(c.code));
        EXPECT_EQ(w->dw_1->getItemText(1, QString::fromLatin1(c.column)), QString::fromUtf8(c.shown));
    }
    typeCell(w->dw_1, 1, QStringLiteral("fds_ygxm"), QStringLiteral("张三"));
    typeCell(w->dw_1, 1, QStringLiteral("fdd_rgsrq"), QStringLiteral("2024-03-01"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select fds_jg || '/' || fds_zzmm from tb_bg_ygdab"), QStringLiteral("017902/019901"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
