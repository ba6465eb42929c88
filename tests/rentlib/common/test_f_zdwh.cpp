// A dictionary-coded column takes a new entry through f_zdwh and the simple dictionary editor:
// the code drawn at save, the column and its drop-down list filled, the editor's refusals.
#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "rentlib/common/f_zdwh.h"
#include "rentlib/common/w_zl_zdwh.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/Window.h"

using namespace vq;
using namespace vq::test;

namespace {

// An entry form with a repair-kind column coded by the dictionary type "012".
const char *kForm =
    "datawindow(units=0 processing=0 )\n"
    "detail(height=200 )\n"
    "table(column=(type=char(10) name=fds_bm dbname=\"fds_bm\" )\n"
    "column=(type=char(6) name=fds_lx dbname=\"fds_lx\" )\n"
    "retrieve=\"select fds_bm, fds_lx from tb_test_entry\" )\n"
    "text(name=fds_lx_t band=detail x=10 y=10 width=200 height=60 text=\"类别\" tag=\"012\" )\n"
    "column(name=fds_lx band=detail id=2 x=220 y=10 width=500 height=64 tabsequence=10 dddw.name=\"d_test_zdxm\" "
    "dddw.displaycolumn=fds_sjmc dddw.datacolumn=fds_zdbm )\n";
const char *kList =
    "datawindow(units=0 processing=1 )\n"
    "detail(height=64 )\n"
    "table(column=(type=char(6) name=fds_zdbm dbname=\"fds_zdbm\" )\n"
    "column=(type=char(30) name=fds_sjmc dbname=\"fds_sjmc\" )\n"
    "retrieve=\"select fds_zdbm, fds_sjmc from tb_gy_xtzdwh where fds_bm = '012' and fdb_scbs = 0\" )\n"
    "column(name=fds_sjmc band=detail id=2 x=0 y=0 width=500 height=64 )\n";

class DictionaryValueDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        ASSERT_TRUE(loginHolding({QStringLiteral("04_03_01")}));
        dw::registerLayout(QStringLiteral("d_test_entry"), QString::fromUtf8(kForm));
        dw::registerLayout(QStringLiteral("d_test_zdxm"), QString::fromUtf8(kList));
        execute("create table tb_test_entry (fds_bm varchar(10), fds_lx varchar(6))");
        form = std::make_unique<ui::Window>(QStringLiteral("w_test_entry"));
        dw = new ui::DwControl(form.get());
        dw->setDataObject(QStringLiteral("d_test_entry"));
        dw->setTransObject(&sqlca());
        dw::DataStore *child = nullptr;
        ASSERT_EQ(dw->dataStore()->getChild(QStringLiteral("fds_lx"), child), 1);
        child->setTransObject(&sqlca());
        child->retrieve();
        dw->insertRow(0);
        dw->setRow(1);
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        RefDataDb::TearDown();
    }
    int listRows()
    {
        dw::DataStore *child = nullptr;
        dw->dataStore()->getChild(QStringLiteral("fds_lx"), child);
        return child ? child->rowCount() : -1;
    }
    // The editor's script: a name typed and OK pressed.
    void saveInEditor(const QString &name, const QStringList &answers = {})
    {
        responder.onWindow(QStringLiteral("w_zl_zdwh"), [name](ui::Window *w) {
            auto *editor = static_cast<w_zl_zdwh *>(w);
            EXPECT_TRUE(editor->pb_1->isHidden());
            typeCell(editor->dw_1, 1, QStringLiteral("fds_sjmc"), name);
            click(w, QStringLiteral("pb_2"));
            if (w->isOpen())
                w->forceClose();
        });
        for (const QString &a : answers)
            responder.answer(1, a);
    }
    std::unique_ptr<ui::Window> form;
    ui::DwControl *dw = nullptr;
};

TEST_F(DictionaryValueDb, ASavedEntrySetsTheCodeAndJoinsTheDropDown)
{
    saveInEditor(QStringLiteral("维修"));
    EXPECT_EQ(f_zdwh(dw, QStringLiteral("fds_lx")), QStringLiteral("112002"));
    EXPECT_EQ(dw->dataStore()->getItemString(1, QStringLiteral("fds_lx")), QStringLiteral("112002"));
    EXPECT_EQ(dw->dataStore()->getItemText(1, QStringLiteral("fds_lx")), QStringLiteral("维修"));
    EXPECT_EQ(listRows(), 1);
    EXPECT_EQ(reader().selectValue("select fds_bm || '|' || fds_sjmc || '|' || fds_zjm || '|' || fds_ywdbm || '|' || fdb_scbs "
                               "from tb_gy_xtzdwh where fds_zdbm = '112002'").toString(),
              QStringLiteral("012|维修|WX|001|0"));

    // Deleted entries count and another business point's entries of the same prefix too.
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs, fds_ywdbm) values ('112045', '012', '保洁', 0, 0, '101')");
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs, fds_ywdbm) values ('112046', '012', '绿化', 0, 1, '001')");
    saveInEditor(QStringLiteral("绿化"));
    EXPECT_EQ(f_zdwh(dw, QStringLiteral("fds_lx")), QStringLiteral("112047"));
    EXPECT_EQ(listRows(), 2);
}

TEST_F(DictionaryValueDb, LeavingWithoutASaveEmptiesTheColumn)
{
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs, fds_ywdbm) values ('112002', '012', '维修', 0, 0, '002')");
    dw->dataStore()->setItem(1, QStringLiteral("fds_lx"), QStringLiteral("112002"));
    struct Case { const char *name; QString typed; QStringList answers; };
    const Case cases[] = {
        {"exit at once", QString(), {}},
        {"a live name of the type at another point, then no save",
         QStringLiteral(" 维修 "), {QStringLiteral("名称输入重复，请检查！"), QStringLiteral("数据已经发生改变你要保存吗？")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.clear();
        responder.onWindow(QStringLiteral("w_zl_zdwh"), [&c](ui::Window *w) {
            auto *editor = static_cast<w_zl_zdwh *>(w);
            if (!c.typed.isNull()) {
                typeCell(editor->dw_1, 1, QStringLiteral("fds_sjmc"), c.typed);
                click(w, QStringLiteral("pb_2"));
            }
            click(w, QStringLiteral("pb_3"));
        });
        if (!c.answers.isEmpty())
            responder.answer(1, c.answers.value(0)).answer(2, c.answers.value(1));
        EXPECT_EQ(f_zdwh(dw, QStringLiteral("fds_lx")), QStringLiteral(""));
        EXPECT_EQ(dw->dataStore()->getItemString(1, QStringLiteral("fds_lx")), QStringLiteral(""));
        EXPECT_EQ(responder.messageTexts(), c.answers);
    }
    EXPECT_EQ(reader().selectValue("select count(*) from tb_gy_xtzdwh where fds_bm = '012'").toInt(), 1);
}

} // namespace
