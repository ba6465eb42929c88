// The parts catalogue from its picture on 物料管理: the part entry's keys and checks, the list
// following the category tree, stop and restore, the delete of an unused part, the categories
// edited from the tree, and a part's aliases, with what was stored read through a second connection.
#include "stocklib/StockFixture.h"

#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Menu.h"
#include "stocklib/common/uo_cmd_edit.h"
#include "stocklib/registers/uo_wlfj.h"
#include "stocklib/registers/w_zl_pzfllr.h"
#include "stocklib/registers/w_zl_wlmllr.h"
#include "stocklib/registers/w_zl_wlmlwh.h"
#include "rentlib/common/w_zl_zdwh.h"
#include "support/PdfText.h"
#include "syslib/settings/gstru_cs.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

class CatalogueDb : public StockDb {
protected:
    void SetUp() override
    {
        StockDb::SetUp();
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("电器"));
        addCategory(QStringLiteral("02"), QStringLiteral("001001"), QStringLiteral("灯具"));
        addCategory(QStringLiteral("03"), QStringLiteral("001001001"), QStringLiteral("灯泡"));
        addCategory(QStringLiteral("04"), QStringLiteral("002"), QStringLiteral("五金"));
        addCategory(QStringLiteral("05"), QStringLiteral("001002"), QStringLiteral("旧类"), 1);
    }

    w_zl_wlmlwh *openCatalogue() { return openRegister<w_zl_wlmlwh>(QStringLiteral("mk_4")); }

    // Clicks down the tree along the labels, from the root.
    static bool choose(w_zl_wlmlwh *w, const QStringList &path)
    {
        long h = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
        if (!clickTree(w->tv_1, h))
            return false;
        for (const QString &label : path) {
            h = treeChild(w->tv_1, h, label);
            if (h <= 0 || !clickTree(w->tv_1, h))
                return false;
            w->tv_1->expandItem(h);
        }
        processEvents();
        return true;
    }

    // Opens the part entry with `how`, runs `script` and presses OK with `answers` scripted; the
    // messages seen.
    QStringList enter(w_zl_wlmlwh *w, const char *how, const std::function<void(w_zl_wlmllr *)> &script,
                      const QStringList &answers = {})
    {
        return enterIn<w_zl_wlmllr>(QStringLiteral("w_zl_wlmllr"), menuItem(w, how), script, answers);
    }

    static std::function<void(w_zl_wlmllr *)> typing(const QString &number, const QString &name, const QString &unit)
    {
        return [=](w_zl_wlmllr *e) {
            typeCell(e->dw_1, 1, QStringLiteral("fds_wlgg"), QStringLiteral("G1"));
            if (!number.isNull())
                typeCell(e->dw_1, 1, QStringLiteral("fds_wlbh"), number);
            if (!name.isNull())
                typeCell(e->dw_1, 1, QStringLiteral("fds_wlmc"), name);
            if (!unit.isNull())
                typeCell(e->dw_1, 1, QStringLiteral("fds_ckdw"), unit);
        };
    }

    // A new alias on the part's alias page with "排插" typed into `column`.
    static void typeAlias(w_zl_wlmlwh *w, const QString &column)
    {
        w->tab_1->selectTab(2);
        processEvents();
        w->pb_5->click();
        typeCell(w->dw_3, w->dw_3->getRow(), column, QStringLiteral("排插"));
    }

    // The catalogue on 电器 with "排插" typed as a new alias of its first part, the detail page shown.
    w_zl_wlmlwh *aliasTypedOnFirstPart()
    {
        w_zl_wlmlwh *w = openCatalogue();
        if (!w || !choose(w, {QStringLiteral("电器")}) || !clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_wlmc")))
            return nullptr;
        typeAlias(w, QStringLiteral("fds_bmmc"));
        w->tab_1->selectTab(1);
        processEvents();
        return w;
    }

    static QString aliases(w_zl_wlmlwh *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_3->rowCount(); ++r)
            out << w->dw_3->dataStore()->getItemString(r, QStringLiteral("fds_bmmc"));
        return out.join(QLatin1Char(','));
    }
    QString storedAliases(const QString &part)
    {
        QStringList out;
        std::unique_ptr<Cursor> c = reader().open(
            QStringLiteral("select fds_bmbm, fds_bmmc, fdb_scbs, coalesce(fds_zjm, ''), coalesce(fds_ywdbm, '') from tb_zl_wlbmb "
                           "where fds_wlbm = ? order by fds_bmbm"),
            {part});
        while (c->fetch() == 0)
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(c->value(0).toString(), c->value(1).toString(), c->value(2).toString(),
                                                        c->value(3).toString(), c->value(4).toString());
        return out.join(QLatin1Char(','));
    }
};

TEST_F(CatalogueDb, ANewPartTakesTheNextKeyCountingDeletedOnesAndStandsAtTheEndOfTheList)
{
    struct Case { const char *name; std::vector<std::pair<const char *, int>> before; const char *key; const char *message; };
    const Case cases[] = {
        {"empty table", {}, "00000001", nullptr},
        {"after a deleted highest", {{"00000003", 0}, {"00000007", 1}}, "00000008", nullptr},
        {"past 99999999", {{"99999999", 0}}, "", "物料编码已用完，不能再增加物料！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_zl_wlml");
        int n = 0;
        for (const auto &[key, deleted] : c.before) {
            ++n;
            addPart(QString::fromLatin1(key), QStringLiteral("P%1").arg(n), QStringLiteral("件%1").arg(n), QStringLiteral("03"), deleted);
        }
        w_zl_wlmlwh *w = openCatalogue();
        ASSERT_TRUE(w);
        ASSERT_TRUE(choose(w, {QStringLiteral("电器")}));
        const QStringList answers = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        enter(w, "m_operation_add", typing(QStringLiteral("NEW-1"), QStringLiteral("新件"), QStringLiteral("个")), answers);
        EXPECT_EQ(stored("select coalesce(max(fds_wlbm), '') from tb_zl_wlml where fds_wlmc = '新件'"), QString::fromLatin1(c.key));
        if (!c.message) {
            // Filed under the category chosen in the tree; the current row, its form read on page 1.
            EXPECT_EQ(stored("select fds_flbm || '/' || fds_ywdbm || '/' || fdb_tybs || fdb_scbs || fdb_zzbs || '/' || fdn_dwsl "
                             "from tb_zl_wlml where fds_wlbm = ?", {QString::fromLatin1(c.key)}),
                      QStringLiteral("01/001/000/1"));
            EXPECT_EQ(w->dw_1->getRow(), w->dw_1->rowCount());
            EXPECT_EQ(w->is_bm, QString::fromLatin1(c.key));
            EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_wlmc")), QStringLiteral("新件"));
            EXPECT_EQ(w->ii_tab, 1);
        }
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, TheEntrysUnitListHoldsEachLivePartsUnitOnceInOrderReadAtEachOpening)
{
    // Units repeated, empty, missing, only on deleted parts, on a deleted and a live part.
    struct Part { const char *unit; int deleted; };
    const Part parts[] = {{"kg", 0}, {"个", 0}, {"box", 0}, {"kg", 0}, {"", 0}, {nullptr, 0},
                          {"m", 1}, {"box", 1}, {"件", 1}, {"kg", 1}};
    int n = 0;
    for (const Part &p : parts) {
        const QString key = QStringLiteral("%1").arg(++n, 8, 10, QLatin1Char('0'));
        addPart(key, QStringLiteral("P%1").arg(n), QStringLiteral("件%1").arg(n), QStringLiteral("03"), p.deleted);
        execute("update tb_zl_wlml set fds_ckdw = ? where fds_wlbm = ?",
                {p.unit ? QVariant(QString::fromUtf8(p.unit)) : QVariant(), key});
    }
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w, {QStringLiteral("电器")}));
    auto units = [](w_zl_wlmllr *e) {
        dw::DataStore *child = nullptr;
        EXPECT_EQ(e->dw_1->dataStore()->getChild(QStringLiteral("fds_ckdw"), child), 1);
        QStringList out;
        for (int r = 1; child && r <= child->rowCount(); ++r)
            out << child->getItemString(r, 1);
        return out.join(QLatin1Char(','));
    };
    QString first, second;
    enter(w, "m_operation_add", [&](w_zl_wlmllr *e) {
        first = units(e);
        typing(QStringLiteral("NEW-1"), QStringLiteral("新件"), QStringLiteral("pc"))(e);
    });
    EXPECT_EQ(first, QStringLiteral("box,kg,个"));
    // The unit the last part brought is there at the next opening.
    responder.onWindow(QStringLiteral("w_zl_wlmllr"), [&](ui::Window *win) {
        auto *e = dynamic_cast<w_zl_wlmllr *>(win);
        ASSERT_TRUE(e);
        second = units(e);
        e->pb_2->click();
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    EXPECT_EQ(second, QStringLiteral("box,kg,pc,个"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, TheEntryChecksInOrderAndFillsMnemonicAndPackageUnit)
{
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("灯管"), QStringLiteral("02"));
    addPart(QStringLiteral("00000002"), QStringLiteral("P2"), QStringLiteral("旧件"), QStringLiteral("02"), 1);
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w, {QStringLiteral("电器")}));
    struct Case { const char *number; const char *name; const char *unit; const char *message; };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "请输入物料编号！"},
        {"   ", "件", "个", "请输入物料编号！"},
        {"N1", "件", nullptr, "请输入物料单位!"},
        {" P1 ", "件", "个", "物料编号输入重复，请检查！"},
        {"N1", nullptr, "个", "请输入物料名称！"},
    };
    for (const Case &c : cases) {
        const QStringList seen = enter(w, "m_operation_add",
                                       typing(c.number ? QString::fromUtf8(c.number) : QString(), c.name ? QString::fromUtf8(c.name) : QString(),
                                              c.unit ? QString::fromUtf8(c.unit) : QString()),
                                       {QString::fromUtf8(c.message)});
        EXPECT_EQ(seen, QStringList{QString::fromUtf8(c.message)}) << c.message;
    }
    // Planned cost asks for a planned price.
    execute("update tb_gy_xtcsb set fds_kchsfs = '0'");
    enter(w, "m_operation_add", typing(QStringLiteral("P2"), QStringLiteral("件"), QStringLiteral("个")), {QStringLiteral("计划单价必须输入！")});
    EXPECT_EQ(stored("select count(*) from tb_zl_wlml"), QStringLiteral("2"));
    execute("update tb_gy_xtcsb set fds_kchsfs = '1'");
    // A deleted part's number is free; a negative price is refused, 0 is not; the mnemonic and the
    // package unit follow name and unit.
    const QStringList seen = enter(w, "m_operation_add", [this](w_zl_wlmllr *e) {
        typeCell(e->dw_1, 1, QStringLiteral("fds_wlbh"), QStringLiteral(" P2 "));
        typeCell(e->dw_1, 1, QStringLiteral("fds_wlmc"), QStringLiteral("北京Abc公司有限责任公司"));
        typeCell(e->dw_1, 1, QStringLiteral("fds_ckdw"), QStringLiteral(" 箱 "));
        responder.answer(1, QStringLiteral("价格必须大于零！"));
        typeCell(e->dw_1, 1, QStringLiteral("fdn_lsdj"), QStringLiteral("-1"));
        typeCell(e->dw_1, 1, QStringLiteral("fdn_lsdj"), QStringLiteral("0"));
        typeCell(e->dw_1, 1, QStringLiteral("fdn_wddj"), QStringLiteral("12.5"));
    });
    EXPECT_EQ(seen, QStringList{QStringLiteral("价格必须大于零！")});
    EXPECT_EQ(stored("select fds_wlbh || '/' || fds_zjm || '/' || fds_ckdw || '/' || fds_rkdw || '/' || fdn_lsdj || '/' || fdn_wddj "
                     "from tb_zl_wlml where fds_wlbm = '00000003'"),
              testDbms() == Dbms::PostgreSQL ? QStringLiteral(" P2 /BJABCGSYXZ/ 箱 /箱/0.0000/12.5000")
                                             : QStringLiteral(" P2 /BJABCGSYXZ/ 箱 /箱/0/12.5"));
    // A unit of blanks passes; a change keeps its own number.
    enter(w, "m_operation_add", typing(QStringLiteral("P3"), QStringLiteral("空单位件"), QStringLiteral("  ")));
    EXPECT_EQ(stored("select count(*) from tb_zl_wlml where fds_wlmc = '空单位件'"), QStringLiteral("1"));
    ASSERT_TRUE(choose(w, {}));
    const int row = w->dw_1->dataStore()->rowCount();
    ASSERT_GT(row, 0);
    w->dw_1->setRow(1);
    enter(w, "m_operation_modify", [](w_zl_wlmllr *e) { typeCell(e->dw_1, 1, QStringLiteral("fds_wlgg"), QStringLiteral("T8")); });
    EXPECT_EQ(stored("select fds_wlgg from tb_zl_wlml where fds_wlbm = '00000001'"), QStringLiteral("T8"));
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_wlgg")), QStringLiteral("T8"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, AnUntouchedNewPartIsNotSavedAndAPartFromALookupNeedsACategory)
{
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w, {QStringLiteral("电器")}));
    // Preset category and empty units are no changes: OK does nothing, Exit asks nothing.
    responder.onWindow(QStringLiteral("w_zl_wlmllr"), [&](ui::Window *win) {
        auto *e = dynamic_cast<w_zl_wlmllr *>(win);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->dw_1->dataStore()->getItemString(1, QStringLiteral("fds_flbm")), QStringLiteral("01"));
        EXPECT_FALSE(e->pb_3->isVisible());
        EXPECT_FALSE(e->pb_4->isVisible());
        e->pb_1->click();
        EXPECT_TRUE(ui::isValid(e));
        e->pb_2->click();
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    EXPECT_EQ(stored("select count(*) from tb_zl_wlml"), QStringLiteral("0"));
    // The part lookups open the entry with no category (they are not in the program yet).
    gstru_cs parm;
    parm.s[1] = QString();
    parm.s[2] = QString();
    parm.s[3] = QString();
    parm.dw[1] = w->dw_1;
    responder.onWindow(QStringLiteral("w_zl_wlmllr"), [&](ui::Window *win) {
        auto *e = dynamic_cast<w_zl_wlmllr *>(win);
        ASSERT_TRUE(e);
        typing(QStringLiteral("L1"), QStringLiteral("查找加的件"), QStringLiteral("个"))(e);
        responder.answer(1, QStringLiteral("请选择物料所属品种！"));
        e->pb_1->click();
        e->dw_1->setColumn(QStringLiteral("fds_flbm"));
        e->dw_1->setText(QStringLiteral("04"));
        e->dw_1->acceptText();
        e->pb_1->click();
        processEvents();
        EXPECT_FALSE(ui::isValid(e));
    });
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_zl_wlmllr"), QVariant::fromValue(parm), w);
    processEvents();
    EXPECT_EQ(message().StringParm, QStringLiteral("00000001"));
    EXPECT_EQ(stored("select fds_flbm from tb_zl_wlml where fds_wlbm = '00000001'"), QStringLiteral("04"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, TheCategoryListAddsACategoryOnTheSpotAndNeverStoresItsAddRow)
{
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("旧类的件"), QStringLiteral("05"));
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w, {QStringLiteral("五金")}));
    responder.onWindow(QStringLiteral("w_zl_pzfllr"), [&](ui::Window *win) {
        win->findChild<uo_cmd_pic *>(QStringLiteral("pb_2"))->click();   // left without a save
    });
    responder.onWindow(QStringLiteral("w_zl_pzfllr"), [&](ui::Window *win) {
        auto *e = dynamic_cast<w_zl_pzfllr *>(win);
        ASSERT_TRUE(e);
        typeCell(e->dw_1, 1, QStringLiteral("fds_fldm"), QStringLiteral("K9"));
        typeCell(e->dw_1, 1, QStringLiteral("fds_flmc"), QStringLiteral("就地类"));
        e->pb_1->click();
    });
    auto chooseAddRow = [](w_zl_wlmllr *e) {
        e->dw_1->setRow(1);
        e->dw_1->setColumn(QStringLiteral("fds_flbm"));
        e->dw_1->setText(QStringLiteral("00"));
        e->dw_1->acceptText();
        processEvents();
    };
    enter(w, "m_operation_add", [&](w_zl_wlmllr *e) {
        dw::DataStore *child = nullptr;
        ASSERT_EQ(e->dw_1->dataStore()->getChild(QStringLiteral("fds_flbm"), child), 1);
        QStringList offered;
        for (int r = 1; r <= child->rowCount(); ++r)
            offered << child->getItemString(r, QStringLiteral("fds_flbm")) + child->getItemString(r, QStringLiteral("fds_flmc"));
        EXPECT_EQ(offered.join(QLatin1Char(',')), QStringLiteral("01电器,02灯具,03灯泡,04五金,00新增品种分类"));
        typing(QStringLiteral("N1"), QStringLiteral("就地件"), QStringLiteral("个"))(e);
        chooseAddRow(e);
        EXPECT_EQ(e->dw_1->dataStore()->getItemString(1, QStringLiteral("fds_flbm")), QString());
        chooseAddRow(e);
        EXPECT_EQ(e->dw_1->dataStore()->getItemString(1, QStringLiteral("fds_flbm")), QStringLiteral("06"));
    });
    EXPECT_EQ(stored("select fds_flbm from tb_zl_wlml where fds_wlmc = '就地件'"), QStringLiteral("06"));
    // At the top level; offered at once in the catalogue's form.
    EXPECT_EQ(stored("select fds_fjbm || '/' || fds_zjm from tb_zl_pzflb where fds_flbm = '06'"), QStringLiteral("003/JDL"));
    dw::DataStore *formChild = nullptr;
    ASSERT_EQ(w->dw_2->dataStore()->getChild(QStringLiteral("fds_flbm"), formChild), 1);
    EXPECT_GT(formChild->find(QStringLiteral("fds_flbm = '06'"), 1, formChild->rowCount()), 0);
    EXPECT_EQ(stored("select count(*) from tb_zl_pzflb where fds_flbm = '00'"), QStringLiteral("0"));
    // A part of a deleted category still names it when changed.
    ASSERT_TRUE(choose(w, {}));
    const int row = w->dw_1->dataStore()->find(QStringLiteral("fds_wlbm = '00000001'"), 1, w->dw_1->rowCount());
    ASSERT_GT(row, 0);
    w->dw_1->setRow(row);
    enter(w, "m_operation_modify", [](w_zl_wlmllr *e) {
        EXPECT_EQ(e->dw_1->describe(QStringLiteral("Evaluate('lookupdisplay(fds_flbm)', 1)")), QStringLiteral("旧类"));
        e->pb_2->click();
    });
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, TheListFollowsTheTreeAndAPartIsStoppedRestoredAndDeletedWhenUnused)
{
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("插座"), QStringLiteral("01"));
    addPart(QStringLiteral("00000002"), QStringLiteral("P2"), QStringLiteral("灯泡甲"), QStringLiteral("03"));
    addPart(QStringLiteral("00000003"), QStringLiteral("P3"), QStringLiteral("旧类件"), QStringLiteral("05"));
    addPart(QStringLiteral("00000004"), QStringLiteral("P4"), QStringLiteral("螺丝"), QStringLiteral("04"));
    addPart(QStringLiteral("00000005"), QStringLiteral("P5"), QStringLiteral("已删件"), QStringLiteral("01"), 1);
    execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_wlbm, fds_rckdbm) values ('0010000000000010001', '00000004', '001000000000001')");
    execute("insert into tb_zl_wlbmb (fds_bmbm, fds_wlbm, fds_bmmc, fdb_scbs) values ('0000000101', '00000001', '排插', 0)");
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("-配件目录维护   操作员：李四"))) << w->windowTitle().toStdString();
    EXPECT_EQ(listed(w->dw_1, "fds_wlmc"), QStringLiteral("插座,灯泡甲,旧类件,螺丝"));
    // 新增 needs a category.
    responder.answer(1, QStringLiteral("新增物料请先选择物料品种！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    // A category lists itself and everything below it, deleted subcategories included.
    ASSERT_TRUE(choose(w, {QStringLiteral("电器")}));
    EXPECT_EQ(listed(w->dw_1, "fds_wlmc"), QStringLiteral("插座,灯泡甲,旧类件"));
    ASSERT_TRUE(choose(w, {QStringLiteral("电器"), QStringLiteral("灯具")}));
    EXPECT_EQ(listed(w->dw_1, "fds_wlmc"), QStringLiteral("灯泡甲"));
    ASSERT_TRUE(choose(w, {QStringLiteral("五金")}));
    EXPECT_EQ(listed(w->dw_1, "fds_wlmc"), QStringLiteral("螺丝"));

    // Stop and restore, committed at once, caption and row in step; no question.
    auto other = secondConnection();
    EXPECT_EQ(w->pb_4->text(), QStringLiteral("停用(&T)"));
    w->pb_4->click();
    EXPECT_EQ(other->selectValue("select fdb_tybs from tb_zl_wlml where fds_wlbm = '00000004'").toString(), QStringLiteral("1"));
    EXPECT_EQ(w->pb_4->text(), QStringLiteral("使用(&T)"));
    EXPECT_EQ(w->dw_1->dataStore()->getItemString(1, QStringLiteral("fdb_tybs")), QStringLiteral("1"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("Evaluate('if(fdb_tybs = 0,rgb(0,0,0),rgb(255,0,0))', 1)")), QStringLiteral("255"));
    w->pb_4->click();
    EXPECT_EQ(other->selectValue("select fdb_tybs from tb_zl_wlml where fds_wlbm = '00000004'").toString(), QStringLiteral("0"));
    EXPECT_EQ(w->pb_4->text(), QStringLiteral("停用(&T)"));

    // A part named on one document line is refused, both messages told.
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    responder.answer(1, QStringLiteral("该物料已经进行了入出库操作，只能停用！"));
    responder.answer(1, QStringLiteral("删除失败！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(listed(w->dw_1, "fds_wlmc"), QStringLiteral("螺丝"));
    // A stopped part without lines is deleted softly; its aliases stay.
    ASSERT_TRUE(choose(w, {QStringLiteral("电器")}));
    w->pb_4->click();
    EXPECT_EQ(w->pb_4->text(), QStringLiteral("使用(&T)"));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 2, QStringLiteral("fds_wlmc")));
    EXPECT_EQ(w->pb_4->text(), QStringLiteral("停用(&T)"));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_wlmc")));
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(listed(w->dw_1, "fds_wlmc"), QStringLiteral("灯泡甲,旧类件"));
    EXPECT_EQ(stored("select fdb_scbs || '/' || fdb_tybs from tb_zl_wlml where fds_wlbm = '00000001'"), QStringLiteral("1/1"));
    EXPECT_EQ(storedAliases(QStringLiteral("00000001")), QStringLiteral("0000000101 排插 0  "));
    // 数据刷新 lists every live part while the tree keeps its choice.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(listed(w->dw_1, "fds_wlmc"), QStringLiteral("灯泡甲,旧类件,螺丝"));
    EXPECT_EQ(w->tv_1->is_fds_fjbm, QStringLiteral("001"));
    // A category without parts: an empty list, and 停用 does nothing.
    ASSERT_TRUE(choose(w, {QStringLiteral("电器"), QStringLiteral("灯具"), QStringLiteral("灯泡")}));
    ASSERT_TRUE(choose(w, {QStringLiteral("五金")}));
    execute("update tb_zl_wlml set fds_flbm = '01' where fds_wlbm = '00000004'");
    ASSERT_TRUE(choose(w, {QStringLiteral("五金")}));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    w->pb_4->click();
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, CategoriesAreAddedRenamedAndDeletedFromTheCataloguesTree)
{
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("灯泡甲"), QStringLiteral("03"));
    addPart(QStringLiteral("00000002"), QStringLiteral("P2"), QStringLiteral("删了的件"), QStringLiteral("04"), 1);
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    uo_wlfj *tv = w->tv_1;
    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    // The popup with the root chosen.
    std::unique_ptr<ui::Menu> menu = w->categoryMenu();
    ASSERT_TRUE(menu);
    QStringList shown, on;
    for (const char *n : {"m_add", "m_edit", "m_del", "m_retrieve", "m_find", "m_export", "m_print"}) {
        ui::MenuItem *i = menu->item(QStringLiteral("m_a1"))->find(QString::fromLatin1(n));
        if (i->visible())
            shown << QString::fromLatin1(n);
        if (i->visible() && i->enabled())
            on << QString::fromLatin1(n);
    }
    EXPECT_EQ(shown.join(QLatin1Char(',')), QStringLiteral("m_add,m_edit,m_del,m_retrieve"));
    EXPECT_EQ(on.join(QLatin1Char(',')), QStringLiteral("m_add,m_retrieve"));

    // A live part in a subcategory: told at once, nothing asked.
    ASSERT_TRUE(choose(w, {QStringLiteral("电器")}));
    responder.answerPopup(QStringLiteral("m_del"));
    responder.answer(1, QStringLiteral("该数据物料目录已经使用，不能删除！"));
    w->pb_10->click();
    EXPECT_EQ(stored("select count(*) from tb_zl_pzflb where fdb_scbs = 1"), QStringLiteral("1"));
    // A category whose parts are all deleted goes; its node too.
    ASSERT_TRUE(choose(w, {QStringLiteral("五金")}));
    responder.answerPopup(QStringLiteral("m_del"));
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    ASSERT_TRUE(clickTree(tv, tv->findItem(ui::TreeNavigation::CurrentTreeItem), Qt::RightButton));
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_pzflb where fds_flbm = '04'"), QStringLiteral("1"));
    EXPECT_EQ(treeChildren(tv, root), QStringLiteral("电器"));

    // A child under the leaf 灯泡: selected, an empty list, offered at once in the detail form.
    ASSERT_TRUE(choose(w, {QStringLiteral("电器"), QStringLiteral("灯具"), QStringLiteral("灯泡")}));
    EXPECT_EQ(listed(w->dw_1, "fds_wlmc"), QStringLiteral("灯泡甲"));
    auto categoryEntry = [&](const QString &code, const QString &name) {
        responder.onWindow(QStringLiteral("w_zl_pzfllr"), [this, code, name](ui::Window *win) {
            auto *e = dynamic_cast<w_zl_pzfllr *>(win);
            ASSERT_TRUE(e);
            typeCell(e->dw_1, 1, QStringLiteral("fds_fldm"), code);
            typeCell(e->dw_1, 1, QStringLiteral("fds_flmc"), name);
            e->pb_1->click();
        });
    };
    categoryEntry(QStringLiteral("LED"), QStringLiteral("节能灯"));
    responder.answerPopup(QStringLiteral("m_add"));
    w->pb_10->click();
    processEvents();
    EXPECT_EQ(tv->is_fds_fjbm, QStringLiteral("001001001001"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    dw::DataStore *formChild = nullptr;
    ASSERT_EQ(w->dw_2->dataStore()->getChild(QStringLiteral("fds_flbm"), formChild), 1);
    EXPECT_GT(formChild->find(QStringLiteral("fds_flmc = '节能灯'"), 1, formChild->rowCount()), 0);
    // A rename shows in the tree at once; the drop-downs keep the old name.
    categoryEntry(QStringLiteral("LED"), QStringLiteral("节能灯泡"));
    responder.answerPopup(QStringLiteral("m_edit"));
    w->pb_10->click();
    processEvents();
    ui::TreeViewItem item;
    tv->getItem(tv->findItem(ui::TreeNavigation::CurrentTreeItem), item);
    EXPECT_EQ(item.label, QStringLiteral("节能灯泡"));
    EXPECT_EQ(stored("select fds_flmc from tb_zl_pzflb where fds_fjbm = '001001001001'"), QStringLiteral("节能灯泡"));
    // 刷新 builds the tree anew: the root chosen, every live part listed.
    responder.answerPopup(QStringLiteral("m_retrieve"));
    w->pb_10->click();
    processEvents();
    EXPECT_EQ(tv->is_fds_fjbm, QStringLiteral("000"));
    EXPECT_EQ(treeChildren(tv, tv->findItem(ui::TreeNavigation::RootTreeItem)), QStringLiteral("电器"));
    EXPECT_EQ(listed(w->dw_1, "fds_wlmc"), QStringLiteral("灯泡甲"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, AliasesAreNumberedAfterThePartAndWrittenWithSave)
{
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("插座"), QStringLiteral("01"));
    addPart(QStringLiteral("00000002"), QStringLiteral("P2"), QStringLiteral("开关"), QStringLiteral("01"));
    execute("insert into tb_zl_wlbmb (fds_bmbm, fds_wlbm, fds_bmmc, fdb_scbs) values ('0000000201', '00000002', '甲', 0)");
    execute("insert into tb_zl_wlbmb (fds_bmbm, fds_wlbm, fds_bmmc, fdb_scbs) values ('0000000205', '00000002', '乙', 1)");
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    auto add = [&](const QString &name) {
        w->pb_5->click();
        typeCell(w->dw_3, w->dw_3->getRow(), QStringLiteral("fds_bmmc"), name);
    };
    // The first part: 01.
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_FALSE(w->dw_1->isVisible());
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_wlmc")), QStringLiteral("插座"));
    EXPECT_FALSE(w->pb_8->isEnabled());
    add(QStringLiteral("排插"));
    EXPECT_FALSE(w->pb_5->isEnabled());
    EXPECT_TRUE(w->pb_8->isEnabled());
    w->pb_8->click();
    EXPECT_EQ(storedAliases(QStringLiteral("00000001")), QStringLiteral("0000000101 排插 0  001"));
    EXPECT_TRUE(w->pb_5->isEnabled());
    // A new row written needs a name: refused, nothing stored, then 02.
    w->pb_5->click();
    typeCell(w->dw_3, w->dw_3->getRow(), QStringLiteral("fds_zjm"), QStringLiteral("CB"));
    responder.answer(1, QStringLiteral("请输入别名名称！"));
    w->pb_8->click();
    EXPECT_EQ(storedAliases(QStringLiteral("00000001")), QStringLiteral("0000000101 排插 0  001"));
    typeCell(w->dw_3, w->dw_3->getRow(), QStringLiteral("fds_bmmc"), QStringLiteral("插板"));
    w->pb_8->click();
    // A new row no longer current still gets code and part; a mnemonic typed on a row being
    // browsed is written along, without 修改.
    add(QStringLiteral("拖线板"));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_3"), 1, QStringLiteral("fds_zjm")));
    typeCell(w->dw_3, 1, QStringLiteral("fds_zjm"), QStringLiteral("PC"));
    w->pb_8->click();
    EXPECT_EQ(storedAliases(QStringLiteral("00000001")),
              QStringLiteral("0000000101 排插 0 PC 001,0000000102 插板 0 CB 001,0000000103 拖线板 0  001"));
    // 取消 drops what is unsaved; a page change keeps it, the part's still.
    add(QStringLiteral("不存"));
    w->pb_9->click();
    EXPECT_EQ(aliases(w), QStringLiteral("排插,插板,拖线板"));
    add(QStringLiteral("也不存"));
    w->tab_1->selectTab(1);
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_EQ(aliases(w), QStringLiteral("排插,插板,拖线板,也不存"));
    w->pb_9->click();
    EXPECT_EQ(aliases(w), QStringLiteral("排插,插板,拖线板"));
    // Delete: asked, flagged in the table, gone from the grid; No keeps it.
    w->dw_3->setRow(2);
    responder.answer(2, QStringLiteral("你确定要删除该行吗？"));
    w->pb_6->click();
    responder.answer(1, QStringLiteral("你确定要删除该行吗？"));
    w->pb_6->click();
    EXPECT_EQ(aliases(w), QStringLiteral("排插,拖线板"));
    EXPECT_TRUE(storedAliases(QStringLiteral("00000001")).contains(QStringLiteral("0000000102 插板 1 CB 001")));

    // The second part: 06 after a deleted 05; its 100th alias stores nothing.
    w->tab_1->selectTab(1);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 2, QStringLiteral("fds_wlmc")));
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_EQ(aliases(w), QStringLiteral("甲"));
    add(QStringLiteral("丙"));
    w->pb_8->click();
    EXPECT_EQ(storedAliases(QStringLiteral("00000002")), QStringLiteral("0000000201 甲 0  ,0000000205 乙 1  ,0000000206 丙 0  001"));
    execute("insert into tb_zl_wlbmb (fds_bmbm, fds_wlbm, fds_bmmc, fdb_scbs) values ('0000000299', '00000002', '满', 1)");
    add(QStringLiteral("第一百"));
    responder.answer(1, QStringLiteral("保存失败！"));
    w->pb_8->click();
    EXPECT_EQ(stored("select count(*) from tb_zl_wlbmb where fds_wlbm = '00000002'"), QStringLiteral("4"));
    EXPECT_TRUE(w->dw_3->dataStore()->getItemString(w->dw_3->getRow(), QStringLiteral("fds_bmbm")).isEmpty());
    w->pb_9->click();

    // A failed delete puts the flag back: a later save deletes nothing unasked.
    blockUpdates(QStringLiteral("tb_zl_wlbmb"));
    w->dw_3->setRow(1);
    responder.answer(1, QStringLiteral("你确定要删除该行吗？"));
    responder.answer(1, QStringLiteral("删除失败！"));
    w->pb_6->click();
    blockUpdates(QStringLiteral("tb_zl_wlbmb"), false);
    typeCell(w->dw_3, 2, QStringLiteral("fds_zjm"), QStringLiteral("BING"));
    w->pb_8->click();
    EXPECT_EQ(storedAliases(QStringLiteral("00000002")),
              QStringLiteral("0000000201 甲 0  ,0000000205 乙 1  ,0000000206 丙 0 BING 001,0000000299 满 1  "));

    // Without a current part there is nothing to add to or change.
    w->tab_1->selectTab(1);
    ASSERT_TRUE(choose(w, {QStringLiteral("五金")}));
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_TRUE(w->is_bm.isEmpty());
    EXPECT_FALSE(w->pb_5->isEnabled());
    EXPECT_FALSE(w->pb_7->isEnabled());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, AliasesTypedForOnePartAreAskedAboutBeforeAnotherPartIsPicked)
{
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("插座"), QStringLiteral("01"));
    addPart(QStringLiteral("00000002"), QStringLiteral("P2"), QStringLiteral("开关"), QStringLiteral("01"));
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    // Cancel keeps the part and the alias; No drops it; Yes stores it under its own part.
    struct Case { int answer; int row; const char *first; const char *second; };
    for (const Case &c : {Case{3, 1, "", ""}, Case{2, 2, "", ""}, Case{1, 2, "0000000101 排插 0  001", ""}}) {
        SCOPED_TRACE(c.answer);
        if (w->dw_1->getRow() != 1) {
            ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_wlmc")));
        }
        w->tab_1->selectTab(2);
        processEvents();
        if (w->dw_3->dataStore()->modifiedCount() == 0) {
            w->pb_5->click();
            typeCell(w->dw_3, w->dw_3->getRow(), QStringLiteral("fds_bmmc"), QStringLiteral("排插"));
        }
        w->tab_1->selectTab(1);
        processEvents();
        responder.answer(c.answer, QStringLiteral("数据已更改,是否保存?"));
        // Cancel refuses the click: the row is asked for as the list does, not clicked.
        if (c.row == 2)
            EXPECT_TRUE(clickRow(w, QStringLiteral("dw_1"), 2, QStringLiteral("fds_wlmc")));
        else
            w->dw_1->setRow(2);
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(w->dw_1->getRow(), c.row);
        EXPECT_EQ(storedAliases(QStringLiteral("00000001")), QString::fromUtf8(c.first));
        EXPECT_EQ(storedAliases(QStringLiteral("00000002")), QString::fromUtf8(c.second));
        w->tab_1->selectTab(2);
        processEvents();
        EXPECT_EQ(aliases(w), c.row == 1 ? QStringLiteral("排插") : QString());
        w->tab_1->selectTab(1);
        processEvents();
    }
}

// One click on another category over an alias typed and not saved asks once, whatever the list's
// re-read after the change asks besides: No drops the alias, Yes stores it once, Cancel keeps the
// category, the list and the alias.
TEST_F(CatalogueDb, OneClickInTheTreeOverATypedAliasAsksOnce)
{
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("插座"), QStringLiteral("01"));
    addPart(QStringLiteral("00000002"), QStringLiteral("P2"), QStringLiteral("螺丝"), QStringLiteral("04"));
    struct Case { const char *name; int answer; const char *listed; const char *stored; bool kept; };
    const Case cases[] = {
        {"No drops the alias", 2, "螺丝", "", false},
        {"Yes stores it once", 1, "螺丝", "0000000101 排插 0  001", false},
        {"Cancel keeps the category and the alias", 3, "插座", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_zl_wlbmb");
        db().commit();
        QPointer<w_zl_wlmlwh> w = aliasTypedOnFirstPart();
        ASSERT_TRUE(w);
        responder.clear();
        responder.answer(c.answer, QStringLiteral("数据已更改,是否存盘?"));
        const long hardware = treeChild(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("五金"));
        ASSERT_TRUE(clickTree(w->tv_1, hardware));
        processEvents();
        EXPECT_EQ(responder.messages().size(), 1) << responder.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(listed(w->dw_1, "fds_wlmc"), QString::fromUtf8(c.listed));
        EXPECT_EQ(w->tv_1->is_fds_fjbm, c.kept ? QStringLiteral("001") : QStringLiteral("002"));
        EXPECT_EQ(storedAliases(QStringLiteral("00000001")), QString::fromUtf8(c.stored));
        EXPECT_EQ(w->dw_3->dataStore()->modifiedCount() > 0, c.kept);
        if (c.kept) {
            EXPECT_EQ(aliases(w), QStringLiteral("排插"));
        }
        w->forceClose();
        processEvents();
    }
}

// No at one click on a category with no parts, over a typed alias: the alias goes (no part is shown
// to keep it for), nothing is left pending, and neither the next click nor the close asks.
TEST_F(CatalogueDb, NoAtACategoryWithoutPartsLeavesNothingToAskAbout)
{
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("插座"), QStringLiteral("01"));
    QPointer<w_zl_wlmlwh> w = aliasTypedOnFirstPart();
    ASSERT_TRUE(w);
    responder.clear();
    responder.answer(2, QStringLiteral("数据已更改,是否存盘?"));
    const long root = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
    ASSERT_TRUE(clickTree(w->tv_1, treeChild(w->tv_1, root, QStringLiteral("五金"))));
    processEvents();
    EXPECT_EQ(responder.messages().size(), 1) << responder.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_FALSE(w->dw_3->hasPendingChanges());
    EXPECT_FALSE(static_cast<ui::Window *>(w.data())->holdsTypedWork());

    responder.clear();
    ASSERT_TRUE(choose(w, {QStringLiteral("电器")}));
    processEvents();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
    closeByFrame(w);
    processEvents();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
    EXPECT_FALSE(w && w->isOpen());
    EXPECT_EQ(storedAliases(QStringLiteral("00000001")), QString());
}

// The aliases are the sheet's only typing: the close asks over one typed and not saved, and Yes
// stores it (the sheet had no save of its own, so Yes stored nothing and said nothing).
TEST_F(CatalogueDb, TheCloseAsksOverATypedAliasAndYesStoresIt)
{
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("插座"), QStringLiteral("01"));
    struct Case { const char *name; int answer; const char *column; bool open; const char *stored; const char *refusal; };
    const Case cases[] = {
        {"Cancel keeps", 3, "fds_bmmc", true, "", nullptr},
        {"No drops", 2, "fds_bmmc", false, "", nullptr},
        {"Yes stores", 1, "fds_bmmc", false, "0000000101 排插 0  001", nullptr},
        {"Yes without a name is refused and stays", 1, "fds_zjm", true, "", "请输入别名名称！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_zl_wlbmb");
        db().commit();
        QPointer<w_zl_wlmlwh> w = openCatalogue();
        ASSERT_TRUE(w);
        typeAlias(w, QString::fromLatin1(c.column));
        responder.answer(c.answer, QStringLiteral("有数据未存盘, 是否存盘 ?"));
        if (c.refusal)
            responder.answer(1, QString::fromUtf8(c.refusal));
        closeByFrame(w);
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(bool(w) && w->isOpen(), c.open);
        EXPECT_EQ(storedAliases(QStringLiteral("00000001")), QString::fromUtf8(c.stored));
        if (c.open) {
            EXPECT_EQ(w->dw_3->dataStore()->getItemString(w->dw_3->rowCount(), QString::fromLatin1(c.column)), QStringLiteral("排插"));
            w->forceClose();
            processEvents();
        }
    }
}

TEST_F(CatalogueDb, ANewOriginJoinsTheCataloguesFormAndOkDoesNotOpenTheEditorAgain)
{
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w, {QStringLiteral("电器")}));
    responder.onWindow(QStringLiteral("w_zl_zdwh"), [](ui::Window *win) {
        auto *editor = static_cast<w_zl_zdwh *>(win);
        typeCell(editor->dw_1, 1, QStringLiteral("fds_sjmc"), QStringLiteral("上海"));
        click(win, QStringLiteral("pb_2"));
        if (win->isOpen())
            win->forceClose();
    });
    enter(w, "m_operation_add", [](w_zl_wlmllr *e) {
        typing(QStringLiteral("N1"), QStringLiteral("带产地的件"), QStringLiteral("个"))(e);
        e->dw_1->setRow(1);
        e->dw_1->setColumn(QStringLiteral("fds_cdbm"));
        e->dw_1->setText(QStringLiteral("000000"));
        e->dw_1->acceptText();
        processEvents();
    });
    const QString code = stored("select fds_zdbm from tb_gy_xtzdwh where fds_sjmc = '上海'");
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(stored("select fds_bm from tb_gy_xtzdwh where fds_zdbm = ?", {code}), QStringLiteral("060"));
    EXPECT_EQ(stored("select fds_cdbm from tb_zl_wlml where fds_wlmc = '带产地的件'"), code);
    dw::DataStore *formChild = nullptr;
    ASSERT_EQ(w->dw_2->dataStore()->getChild(QStringLiteral("fds_cdbm"), formChild), 1);
    EXPECT_GT(formChild->find(QStringLiteral("fds_zdbm = '") + code + QLatin1Char('\''), 1, formChild->rowCount()), 0);
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("Evaluate('lookupdisplay(fds_cdbm)', 1)")), QStringLiteral("上海"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, TheListPrintsAsItsReportWithTheNoteLineAndWithoutTheMarker)
{
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("插座"), QStringLiteral("01"));
    addPart(QStringLiteral("00000002"), QStringLiteral("P2"), QStringLiteral("灯泡甲"), QStringLiteral("03"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ml.pdf"));
    PrintedInto into(QStringLiteral("d_zl_wlb_sheet"), file);
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_print")));
    processEvents();
    expectPrinted(file, {QStringLiteral("配件目录一览表"), QStringLiteral("插座"), QStringLiteral("灯泡甲"), QStringLiteral("物料编号"),
                         QStringLiteral("电器")});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, TwoWorkstationsAddingAtOnceBothStoreAndOneNumberTwiceIsRefused)
{
    if (testDbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "the race needs a server that lets two writers in";
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w, {QStringLiteral("五金")}));
    auto other = secondConnection();
    struct Case { const char *theirs; const char *theirNumber; const char *ours; const char *key; const char *message; };
    const Case cases[] = {
        {"00000001", "T-1", "O-1", "00000002", nullptr},                     // their key meanwhile: ours is read again
        {"00000003", "X-1", "X-1", "", "物料编号输入重复，请检查！"},        // their number meanwhile: refused
    };
    for (const Case &c : cases) {
        enter(w, "m_operation_add", [&](w_zl_wlmllr *e) {
            beforeFirstInsert(e->dw_1, [&] {
                EXPECT_EQ(other->execute("insert into tb_zl_wlml (fds_wlbm, fds_wlbh, fds_wlmc, fds_flbm, fds_ckdw, fdb_scbs) "
                                         "values (?, ?, '他的件', '04', '个', 0)",
                                         {QString::fromLatin1(c.theirs), QString::fromLatin1(c.theirNumber)}),
                          0);
            });
            typing(QString::fromLatin1(c.ours), QStringLiteral("我的件") + QString::fromLatin1(c.ours), QStringLiteral("个"))(e);
        }, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(stored("select coalesce(max(fds_wlbm), '') from tb_zl_wlml where fds_wlmc = ?",
                         {QStringLiteral("我的件") + QString::fromLatin1(c.ours)}),
                  QString::fromLatin1(c.key));
        EXPECT_EQ(stored("select count(*) from tb_zl_wlml where fds_wlbm = ?", {QString::fromLatin1(c.theirs)}), QStringLiteral("1"));
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, AFailedStopChangesNothingAndADeleteWhoseCountCannotBeReadIsRefused)
{
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("插座"), QStringLiteral("01"));
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    blockUpdates(QStringLiteral("tb_zl_wlml"));
    responder.answer(1, QStringLiteral("停用失败！"));
    w->pb_4->click();
    EXPECT_EQ(w->pb_4->text(), QStringLiteral("停用(&T)"));
    EXPECT_EQ(w->dw_1->dataStore()->getItemString(1, QStringLiteral("fdb_tybs")), QStringLiteral("0"));
    blockUpdates(QStringLiteral("tb_zl_wlml"), false);
    EXPECT_EQ(stored("select fdb_tybs from tb_zl_wlml"), QStringLiteral("0"));
    dropDocumentTable(QStringLiteral("tb_kcgl_rckmx"));
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    responder.answer(1, QStringLiteral("删除失败！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(listed(w->dw_1, "fds_wlmc"), QStringLiteral("插座"));
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_wlml"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, TheViewGivesEachPartItsCategoryAndItsOriginAndMakerNames)
{
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('060901', '060', '上海', 0)");
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('062901', '062', '飞利浦', 0)");
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("灯泡甲"), QStringLiteral("03"));
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('061901', '061', '亮牌', 0)");
    execute("update tb_zl_wlml set fds_cdbm = '060901', fds_cjbm = '062901', fds_wlpp = '061901'");
    EXPECT_EQ(stored("select fds_wlbm || '/' || fds_fjbm || '/' || fds_flmc || '/' || fds_wlcd || '/' || fds_wlcj || '/' || fdb_scbs "
                     "from v_tb_zl_wlml"),
              QStringLiteral("00000001/001001001/灯泡/上海/飞利浦/0"));
    // The list and the detail form name origin, maker, brand and category.
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    for (ui::DwControl *dw : {w->dw_1, w->dw_2}) {
        if (dw == w->dw_2) {
            w->tab_1->selectTab(2);
            processEvents();
        }
        QStringList names;
        for (const char *c : {"fds_cdbm", "fds_cjbm", "fds_wlpp", "fds_flbm"})
            names << dw->describe(QStringLiteral("Evaluate('lookupdisplay(%1)', 1)").arg(QString::fromLatin1(c)));
        EXPECT_EQ(names.join(QLatin1Char(',')), QStringLiteral("上海,飞利浦,亮牌,灯泡")) << dw->objectName().toStdString();
    }
}

TEST_F(CatalogueDb, ChoosingACategoryOnTheDetailPageShowsTheListsCurrentPart)
{
    addPart(QStringLiteral("00000001"), QStringLiteral("P1"), QStringLiteral("插座"), QStringLiteral("01"));
    addPart(QStringLiteral("00000002"), QStringLiteral("P2"), QStringLiteral("螺丝"), QStringLiteral("04"));
    execute("insert into tb_zl_wlbmb (fds_bmbm, fds_wlbm, fds_bmmc, fdb_scbs) values ('0000000201', '00000002', '螺钉', 0)");
    w_zl_wlmlwh *w = openCatalogue();
    ASSERT_TRUE(w);
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_wlmc")), QStringLiteral("插座"));
    ASSERT_TRUE(choose(w, {QStringLiteral("五金")}));
    EXPECT_EQ(w->ii_tab, 2);
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_wlmc")), QStringLiteral("螺丝"));
    EXPECT_EQ(listed(w->dw_3, "fds_bmmc"), QStringLiteral("螺钉"));
    // The root retrieves the list only; the form keeps the part it shows.
    ASSERT_TRUE(choose(w, {}));
    EXPECT_EQ(listed(w->dw_1, "fds_wlmc"), QStringLiteral("插座,螺丝"));
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_wlmc")), QStringLiteral("螺丝"));
    // Enter in 别名名称 moves on to 助记码; a right click on the form shows the part popup.
    w->pb_5->click();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->dw_3->editor() ? w->dw_3->editor() : static_cast<QWidget *>(w->dw_3), &enter);
    processEvents();
    EXPECT_EQ(w->dw_3->getColumnName(), QStringLiteral("fds_zjm"));
    w->pb_9->click();
    responder.answerPopup(QString());
    QWidget *vp = w->dw_2->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(vp->mapToGlobal(QPoint(10, 10))), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    processEvents();
    bool shown = false;
    for (const auto &call : responder.calls())
        shown = shown || (call.kind == QLatin1String("popup") && call.text == QLatin1String("m_a1"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(CatalogueDb, DeclaredSave_w_zl_wlmllr)
{
    w_zl_wlmlwh *w = openRegister<w_zl_wlmlwh>(QStringLiteral("mk_4"), {QStringLiteral("06_07_03"), QStringLiteral("06_07_07")});
    ASSERT_TRUE(w);
    ASSERT_TRUE(choose(w, {QStringLiteral("电器")}));
    driveEntry(w, QStringLiteral("w_zl_wlmllr"),
               [](ui::Window *e) { typing(QStringLiteral("NEW-1"), QStringLiteral("新件"), QStringLiteral("个"))(dynamic_cast<w_zl_wlmllr *>(e)); },
               "select count(*) from tb_zl_wlml where fds_wlmc = '新件' and fdb_scbs = 0");
}

} // namespace
