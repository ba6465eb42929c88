// The supplier and material pages, one table of cases run on each: keys drawn per business point
// with deleted rows counted, the number checked over the whole table, the save question of a new
// row, the delete, the refresh and the heading sort. Saves are read back on a second connection.
#include "matlib/MaterialsFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

struct Kind {
    const char *label;
    int page;
    const char *table, *key, *number, *name;
    int width;
    const char *nameMissing, *numberMissing, *duplicate, *usedUp, *nameLabel;
};

const Kind kSuppliers{"suppliers", 5, "tb_wl_gysb", "fds_gysbm", "fds_gysbh", "fds_gysmc", 4, "请输入供应商名称",
                      "请输入供应商编号", "供应商编号重复", "供应商编码已用完，不能再增加供应商！", "供应商名称"};
const Kind kMaterials{"materials", 6, "tb_wl_clsxb", "fds_clbm", "fds_clbh", "fds_clmc", 5, "请输入材料名称",
                      "请输入材料编号", "材料编号重复", "材料编码已用完，不能再增加材料！", "材料名称"};

class MasterFileDb : public MaterialsDb, public ::testing::WithParamInterface<Kind> {
protected:
    const Kind &k() const { return GetParam(); }
    QString q(const char *s) const { return QString::fromUtf8(s); }
    QString code(const char *site, int seq) const { return q(site) + QString::number(seq).rightJustified(k().width, QLatin1Char('0')); }

    void add(const QString &key, const QString &number, const QString &name, int deleted = 0)
    {
        execute(QStringLiteral("insert into %1 (%2, %3, %4, fdb_scbs, fds_ywdbm) values (?, ?, ?, ?, ?)")
                    .arg(q(k().table), q(k().key), q(k().number), q(k().name)),
                {key, number, name, deleted, key.left(3)});
    }

    w_wl_wlgl *openPage(const QStringList &rights = allRights())
    {
        w_wl_wlgl *w = openSheet(rights);
        if (!w)
            return nullptr;
        w->tab_1->selectTab(k().page);
        processEvents();
        return w;
    }
    uo_datawindow *form(w_wl_wlgl *w) const { return k().page == 5 ? w->dw_da : w->dw_cl; }
    ui::DwControl *list(w_wl_wlgl *w) const { return k().page == 5 ? w->dw_1 : w->dw_2; }
    QString shown(w_wl_wlgl *w, const char *column, int row = 1) const
    {
        return form(w)->dataStore()->getItemString(row, q(column));
    }
    int count(const QString &where = QStringLiteral("1 = 1"))
    {
        return stored(QStringLiteral("select count(*) from %1 where %2").arg(q(k().table), where)).toInt();
    }
    // 增加记录, then the number and the name typed (a null text is left untouched).
    void startNew(w_wl_wlgl *w, const char *number, const char *name)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        if (number)
            typeCell(form(w), 1, q(k().number), q(number));
        if (name)
            typeCell(form(w), 1, q(k().name), q(name));
    }
    int save(w_wl_wlgl *w)
    {
        message().DoubleParm = -1;
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        return int(message().DoubleParm);
    }
};

TEST_P(MasterFileDb, ANewRowTakesTheNextKeyOfItsBusinessPointDeletedRowsCounted)
{
    struct Seed { const char *site; int seq; int deleted; };
    struct Case { const char *what; QList<Seed> seeds; int expected; };  // 0: the sequence is used up
    QList<Seed> thirteen;
    for (int i = 1; i <= 13; ++i)
        thirteen << Seed{"001", i, i == 13 ? 1 : 0};
    const Case cases[] = {{"first", {}, 1},
                          {"after a deleted 13", thirteen, 14},
                          {"another site's rows", {{"002", 5, 0}}, 1},
                          {"used up", {{"001", k().width == 4 ? 9999 : 99999, 0}}, 0}};
    w_wl_wlgl *w = openPage();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execute(QStringLiteral("delete from %1").arg(q(k().table)));
        for (const Seed &s : c.seeds)
            add(code(s.site, s.seq), QStringLiteral("N") + QString::number(s.seq), QStringLiteral("旧"), s.deleted);
        const int before = count();
        startNew(w, "X-1", "新品");
        if (c.expected == 0) {
            responder.answer(1, q(k().usedUp));
            EXPECT_EQ(save(w), 3);
            EXPECT_EQ(count(), before);
            EXPECT_EQ(shown(w, k().number), QStringLiteral("X-1"));
        } else {
            EXPECT_EQ(save(w), 0);
            const QString expected = code("001", c.expected);
            EXPECT_EQ(stored(QStringLiteral("select %1 || '/' || fds_ywdbm || '/' || fds_czybm || '/' || fdb_scbs from %2 where %3 = 'X-1'")
                                 .arg(q(k().key), q(k().table), q(k().number))),
                      expected + QStringLiteral("/001/00000009/0"));
            // The list ends with it, current, and the form shows it as stored, read-only.
            ASSERT_GE(list(w)->rowCount(), 1);
            EXPECT_EQ(list(w)->getRow(), list(w)->rowCount());
            EXPECT_EQ(list(w)->dataStore()->getItemString(list(w)->rowCount(), q(k().key)), expected);
            EXPECT_EQ(shown(w, k().key), expected);
            EXPECT_EQ(form(w)->dataStore()->modifiedCount(), 0);
            EXPECT_TRUE(form(w)->readOnly());
            EXPECT_FALSE(item(w, "m_operation_save")->enabled());
            EXPECT_TRUE(item(w, "m_operation_del")->enabled());
        }
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_P(MasterFileDb, TheSaveRefusesBlanksAndNumbersAnyRowOfTheTableHolds)
{
    add(code("001", 1), QStringLiteral("S01"), QStringLiteral("甲"));
    add(code("001", 2), QStringLiteral("S02"), QStringLiteral("乙"), 1);
    add(code("002", 1), QStringLiteral("S03"), QStringLiteral("丙"));
    w_wl_wlgl *w = openPage();
    ASSERT_TRUE(w);
    struct Case { const char *what; const char *number; const char *name; QString message; const char *current; };
    const Case cases[] = {
        {"a deleted row's number", "S02", "丁", q(k().duplicate), k().number},
        {"another site's number", "S03", "丁", q(k().duplicate), k().number},
        {"a leading space", " S01", "丁", q(k().duplicate), k().number},
        {"a name of blanks", "S04", "   ", q(k().nameMissing), k().name},
        {"a name never typed", "S04", nullptr, q(k().nameLabel) + QStringLiteral(" 为空值"), k().name},
        {"a number of blanks", "   ", "丁", q(k().numberMissing), k().number},
    };
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The refused row is still pending: the new one drops it.
        if (!first)
            responder.answer(2, QStringLiteral("数据已更改,是否保存"));
        first = false;
        startNew(w, c.number, c.name);
        responder.answer(1, c.message);
        EXPECT_EQ(save(w), 3);
        EXPECT_EQ(form(w)->getColumnName(), q(c.current));
        EXPECT_EQ(count(), 3);
        EXPECT_EQ(shown(w, k().key), QString());
        EXPECT_EQ(responder.pending(), 0);
    }
    // Unique once trimmed: stored as typed, leading space and all.
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    startNew(w, " S09", "戊");
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored(QStringLiteral("select %1 from %2 where %3 = ?").arg(q(k().key), q(k().table), q(k().name)), {QStringLiteral("戊")}),
              code("001", 3));
    EXPECT_EQ(stored(QStringLiteral("select %1 from %2 where %3 = ?").arg(q(k().number), q(k().table), q(k().name)), {QStringLiteral("戊")}),
              QStringLiteral(" S09"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_P(MasterFileDb, AnExistingRowKeepsItsOwnNumberAndTheListFollowsRowOneOnRefresh)
{
    add(code("001", 1), QStringLiteral("S01"), QStringLiteral("甲"));
    add(code("001", 2), QStringLiteral("S02"), QStringLiteral("乙"));
    w_wl_wlgl *w = openPage();
    ASSERT_TRUE(w);
    // First shown: one empty row, nothing listed, the three items off.
    EXPECT_EQ(list(w)->rowCount(), 0);
    EXPECT_EQ(form(w)->rowCount(), 1);
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(item(w, n)->enabled()) << n;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(list(w)->rowCount(), 2);
    EXPECT_EQ(shown(w, k().name), QStringLiteral("甲"));
    EXPECT_TRUE(item(w, "m_operation_modify")->enabled());
    EXPECT_FALSE(shot(frame, QStringLiteral("w_wl_wlgl_%1.png").arg(QString::fromLatin1(k().label))).isEmpty());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(form(w), 1, q(k().name), QStringLiteral("甲改"));
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored(QStringLiteral("select %1 from %2 where %3 = ?").arg(q(k().name), q(k().table), q(k().key)), {code("001", 1)}),
              QStringLiteral("甲改"));
    EXPECT_EQ(list(w)->dataStore()->getItemString(1, q(k().name)), QStringLiteral("甲改"));
    // Editing was switched off by the save: 修改数据 is unticked and opens the form again.
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    EXPECT_TRUE(form(w)->readOnly());

    // Another row chosen while editing: asked first. Cancel and a Yes whose save is refused keep the
    // row and the typing; No drops them with the edit flag and the tick; Yes stores them.
    struct Pick { const char *what; const char *typed; int answer; const char *refusal; int row; const char *shownName, *stored1, *stored2; };
    const Pick picks[] = {
        {"Cancel", "不存", 3, nullptr, 1, "不存", "甲改", "乙"},
        {"Yes, the save refused", "   ", 1, k().nameMissing, 1, "   ", "甲改", "乙"},
        {"No", "不存", 2, nullptr, 2, "乙", "甲改", "乙"},
        {"Yes", "甲存", 1, nullptr, 2, "乙", "甲存", "乙"},
    };
    for (const Pick &p : picks) {
        SCOPED_TRACE(p.what);
        if (list(w)->getRow() != 1) {
            ASSERT_TRUE(clickRow(w, list(w)->objectName(), 1, q(k().name)));
        }
        if (!item(w, "m_operation_modify")->checked()) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
        typeCell(form(w), 1, q(k().name), q(p.typed));
        responder.answer(p.answer, QStringLiteral("数据已更改,是否保存?"));
        if (p.refusal)
            responder.answer(1, q(p.refusal));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
        EXPECT_EQ(list(w)->getRow(), p.row);
        EXPECT_EQ(shown(w, k().name), q(p.shownName));
        EXPECT_EQ(stored(QStringLiteral("select %1 from %2 where %3 = ?").arg(q(k().name), q(k().table), q(k().key)), {code("001", 1)}),
                  q(p.stored1));
        EXPECT_EQ(stored(QStringLiteral("select %1 from %2 where %3 = ?").arg(q(k().name), q(k().table), q(k().key)), {code("001", 2)}),
                  q(p.stored2));
        if (p.row == 2) {
            EXPECT_FALSE(item(w, "m_operation_modify")->checked());
            EXPECT_TRUE(form(w)->readOnly());
        } else {
            EXPECT_FALSE(form(w)->readOnly());
        }
        EXPECT_EQ(responder.pending(), 0);
    }
    // A new row typed and another row picked: Yes stores it, then the row picked is shown.
    startNew(w, "S03", "丙");
    responder.answer(1, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(clickRow(w, list(w)->objectName(), 1, q(k().name)));
    EXPECT_EQ(stored(QStringLiteral("select %1 from %2 where %3 = 'S03'").arg(q(k().key), q(k().table), q(k().number))), code("001", 3));
    ASSERT_EQ(list(w)->rowCount(), 3);
    EXPECT_EQ(list(w)->getRow(), 1);
    EXPECT_EQ(shown(w, k().name), QStringLiteral("甲存"));
    EXPECT_EQ(responder.pending(), 0);
    responder.clear();

    // Another workstation renames both rows; a refresh with row 1 current shows row 1 as stored now.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_first")));
    execute(QStringLiteral("update %1 set %2 = %3 || '新'").arg(q(k().table), q(k().name), q(k().number)));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(list(w)->getRow(), 1);
    EXPECT_EQ(shown(w, k().key), list(w)->dataStore()->getItemString(1, q(k().key)));
    EXPECT_EQ(shown(w, k().name), shown(w, k().number) + QStringLiteral("新"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_P(MasterFileDb, NewAsksBeforeDroppingTypingAndAFailedSaveKeepsIt)
{
    add(code("001", 1), QStringLiteral("S01"), QStringLiteral("甲"));
    w_wl_wlgl *w = openPage();
    ASSERT_TRUE(w);
    startNew(w, "S01", "重号");
    struct Case { int answer; const char *then; const char *number; };
    const Case cases[] = {{3, nullptr, "S01"}, {1, k().duplicate, "S01"}, {2, nullptr, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        responder.answer(c.answer, QStringLiteral("数据已更改,是否保存"));
        if (c.then)
            responder.answer(1, q(c.then));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_EQ(shown(w, k().number), q(c.number));
        EXPECT_EQ(form(w)->rowCount(), 1);
        EXPECT_EQ(count(), 1);
        EXPECT_EQ(responder.pending(), 0);
    }
    EXPECT_FALSE(form(w)->readOnly());
    EXPECT_FALSE(item(w, "m_operation_del")->enabled());
}

// Nothing listed: a refresh answered No leaves the new row behind, the form as the page first shows it.
TEST_P(MasterFileDb, ARefreshWithNothingListedDropsTheNewRowAnsweredNo)
{
    w_wl_wlgl *w = openPage();
    ASSERT_TRUE(w);
    startNew(w, "S07", "新名");
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(list(w)->rowCount(), 0);
    ASSERT_EQ(form(w)->rowCount(), 1);
    EXPECT_EQ(shown(w, k().number) + shown(w, k().name), QString());
    EXPECT_FALSE(form(w)->hasPendingChanges());
    EXPECT_TRUE(form(w)->readOnly());
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    EXPECT_EQ(count(), 0);
}

TEST_P(MasterFileDb, DeletingMarksTheRowAndTheOnlyRowLeavesAnEmptyList)
{
    add(code("001", 1), QStringLiteral("S01"), QStringLiteral("甲"));
    w_wl_wlgl *w = openPage();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    responder.answer(2, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(count(QStringLiteral("fdb_scbs = 1")), 0);
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(count(QStringLiteral("fdb_scbs = 1")), 1);
    EXPECT_EQ(list(w)->rowCount(), 0);
    ASSERT_EQ(form(w)->rowCount(), 2);
    EXPECT_EQ(shown(w, k().name), QStringLiteral("甲"));
    EXPECT_EQ(shown(w, k().name, 2), QString());
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.beeps(), 1);
}

TEST_P(MasterFileDb, AnotherWorkstationStoringMeanwhileIsCountedByTheSave)
{
    add(code("001", 1), QStringLiteral("S01"), QStringLiteral("甲"));
    w_wl_wlgl *w = openPage();
    ASSERT_TRUE(w);
    // While the question stands, the other workstation stores a row; the save that follows reads
    // the table as it is then, inside its own transaction.
    struct Case { const char *what; int otherCode; const char *otherNumber; const char *refusal; int expected; };
    const Case cases[] = {{"the next code taken", 2, "S07", nullptr, 3}, {"our number taken", 4, "S09", k().duplicate, 0}};
    startNew(w, "S08", "新");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        responder.answer(1, QStringLiteral("数据已更改,是否保存"), [&] {
            auto other = secondConnection();
            EXPECT_EQ(other->execute(QStringLiteral("insert into %1 (%2, %3, %4, fds_ywdbm) values (?, ?, '别处', '001')")
                                         .arg(q(k().table), q(k().key), q(k().number), q(k().name)),
                                     {code("001", c.otherCode), q(c.otherNumber)}),
                      0);
        });
        if (c.refusal)
            responder.answer(1, q(c.refusal));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_EQ(responder.pending(), 0);
        if (c.expected) {
            EXPECT_EQ(stored(QStringLiteral("select %1 from %2 where %3 = '新'").arg(q(k().key), q(k().table), q(k().name))),
                      code("001", c.expected));
            startNew(w, "S09", "新二");
        } else {
            // Refused: nothing stored, the typing kept and no new row started.
            EXPECT_EQ(count(QStringLiteral("%1 = '新二'").arg(q(k().name))), 0);
            EXPECT_EQ(shown(w, k().name), QStringLiteral("新二"));
        }
    }
}

// The operator holding every right of the sheet but its save: another row chosen over a typed
// change, the question's Yes is refused where the save writes, the row and the typing kept; the right
// granted meanwhile at another workstation, the same Yes stores it once.
TEST_P(MasterFileDb, AnotherRowsYesWithoutTheSaveRightStoresNothing)
{
    add(code("001", 1), QStringLiteral("S01"), QStringLiteral("甲"));
    add(code("001", 2), QStringLiteral("S02"), QStringLiteral("乙"));
    QStringList rights = allRights();
    rights.removeAll(QStringLiteral("06_07_02"));
    w_wl_wlgl *w = openPage(rights);
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(form(w), 1, q(k().name), QStringLiteral("甲改"));
    const QString name = QStringLiteral("select %1 from %2 where %3 = ?").arg(q(k().name), q(k().table), q(k().key));
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    responder.clear();
    responder.answer(1, QStringLiteral("数据已更改,是否保存?")).answer(1, noRight);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(list(w)->getRow(), 1);
    EXPECT_EQ(shown(w, k().name), QStringLiteral("甲改"));
    EXPECT_EQ(stored(name, {code("001", 1)}), QStringLiteral("甲"));

    grantMeanwhile(QStringLiteral("06_07_02"));
    responder.clear();
    responder.answer(1, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(responder.messageTexts().contains(noRight));
    EXPECT_EQ(list(w)->getRow(), 2);
    EXPECT_EQ(stored(name, {code("001", 1)}), QStringLiteral("甲改"));
    EXPECT_EQ(count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Pages, MasterFileDb, ::testing::Values(kSuppliers, kMaterials),
                         [](const ::testing::TestParamInfo<Kind> &i) { return std::string(i.param.label); });

class MaterialListDb : public MaterialsDb {};

TEST_F(MaterialListDb, AHeadingClickSortsTheList)
{
    addMaterial(QStringLiteral("00100001"), QStringLiteral("M01"), QStringLiteral("水泥"));
    addMaterial(QStringLiteral("00100002"), QStringLiteral("M02"), QStringLiteral("沙子"));
    addMaterial(QStringLiteral("00100003"), QStringLiteral("M00"), QStringLiteral("石子"));
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    w->tab_1->selectTab(6);
    processEvents();
    execute("update tb_wl_clsxb set fds_zjm = case fds_clbh when 'M01' then 'a' when 'M02' then 'c' else 'b' end");
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    auto order = [w](const char *column) {
        QStringList out;
        for (int r = 1; r <= w->dw_2->rowCount(); ++r)
            out << w->dw_2->dataStore()->getItemString(r, QString::fromLatin1(column));
        return out.join(QLatin1Char(',')).toStdString();
    };
    // Sorted by number as retrieved; each click on a heading sorts by its column, the other way the second time.
    EXPECT_EQ(order("fds_clbh"), "M00,M01,M02");
    const std::pair<const char *, const char *> clicks[] = {{"fds_zjm_t", "a,b,c"}, {"fds_zjm_t", "c,b,a"}, {"fds_clbh_t", "b,a,c"}};
    for (const auto &[heading, zjm] : clicks) {
        w->dw_2->trigger(QStringLiteral("clicked"), {0, 0, 0, QString::fromLatin1(heading)});
        EXPECT_EQ(order("fds_zjm"), zjm) << heading;
    }
}

} // namespace

namespace {

class SupplierBankDb : public MaterialsDb {};

TEST_F(SupplierBankDb, TheBankButtonOpensTheBankDictionaryAndTheChosenBankIsSaved)
{
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values "
            "('021901', '021', '工商银行', 0, 0), ('021902', '021', '建设银行', 0, 0), ('021903', '021', '已撤银行', 0, 1), "
            "('020901', '020', '现金', 0, 0)");
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    w->tab_1->selectTab(5);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_da, 1, QStringLiteral("fds_gysbh"), QStringLiteral("S01"));
    typeCell(w->dw_da, 1, QStringLiteral("fds_gysmc"), QStringLiteral("五金店"));
    QStringList listed;
    chooseDictionaryEntry(QStringLiteral("021902"), listed);
    EXPECT_EQ(w->dw_da->pressButton(QStringLiteral("b_fds_khyh"), 1), 1);
    // The live banks only.
    EXPECT_TRUE(listed.contains(QStringLiteral("021901")));
    EXPECT_FALSE(listed.contains(QStringLiteral("021903")));
    EXPECT_FALSE(listed.contains(QStringLiteral("020901")));
    EXPECT_EQ(w->dw_da->dataStore()->getItemString(1, QStringLiteral("fds_khyh")), QStringLiteral("021902"));
    message().DoubleParm = -1;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_EQ(stored("select fds_khyh from tb_wl_gysb where fds_gysbh = 'S01'"), QStringLiteral("021902"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
