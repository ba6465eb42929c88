// The requisition page as the operator works it: the proposed number, the type and its service
// fields, lines picked at the average receipt price or looked up in the catalogue.
#include "matlib/requisitions/RequisitionsFixture.h"
#include "reclib/FormSight.h"

using namespace vq;
using namespace vq::test;

namespace {

class RequisitionPageDb : public RequisitionsDb {
protected:
    static QString serviceFields(w_wl_wlgl *w)
    {
        QStringList out;
        for (const char *f : {"fds_gzdh", "fds_khmc", "fds_fjh", "fds_lxdh"})
            out << w->dw_ll->describe(QLatin1String(f) + QStringLiteral(".Protect")) + QLatin1Char('/')
                       + w->dw_ll->describe(QLatin1String(f) + QStringLiteral(".Background.Color"));
        out.removeDuplicates();
        return out.join(QLatin1Char(','));
    }
};

TEST_F(RequisitionPageDb, TheNumberIsProposedAndTheTypeOpensOrClosesTheServiceFields)
{
    w_wl_wlgl *w = openRequisitions();
    ASSERT_TRUE(w);
    const QString m = requisitionPrefix();
    storeRequisition(QStringLiteral("L00100001"), m + QStringLiteral("009"), {});
    execute("insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh) values ('T00100001', 'T', ?)", {QStringLiteral("TL") + m.mid(2) + QStringLiteral("050")});
    storeRequisition(QStringLiteral("L00100002"), QStringLiteral("LL199901077"), {}, 1);
    EXPECT_EQ(w->idw_tab, w->dw_ll);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    const int other = w->dw_5->find(QStringLiteral("fds_ltbm = 'L00100002'"), 1, w->dw_5->rowCount());
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_5"), other, QStringLiteral("fds_ltdh")));
    setField(w->dw_ll, QStringLiteral("fds_ltlx"), QStringLiteral("其它"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(shownIn(w->dw_ll, 1, "fds_ltdh").toStdString(), (m + QStringLiteral("010")).toStdString());
    EXPECT_EQ(w->dw_ll->getItemDateTime(1, QStringLiteral("fdd_ltrq")), f_getsysdate());
    EXPECT_FALSE(w->cb_ll->isEnabled());
    EXPECT_TRUE(w->cb_8->isEnabled());
    struct Step { const char *what; const char *type; const char *customer; const char *fields; };
    const Step steps[] = {
        {"a new requisition, a service one", nullptr, "", "0/16777215"},
        {"other use", "其它", "", "1/12632256"},
        {"service again, its fields left empty", "服务", "", "0/16777215"},
    };
    typeCell(w->dw_ll, 1, QStringLiteral("fds_khmc"), QStringLiteral("张三"));
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        if (s.type)
            setField(w->dw_ll, QStringLiteral("fds_ltlx"), QString::fromUtf8(s.type));
        else
            EXPECT_EQ(shownIn(w->dw_ll, 1, "fds_khmc"), QStringLiteral("张三"));
        if (s.type) {
            EXPECT_EQ(shownIn(w->dw_ll, 1, "fds_khmc"), QString::fromUtf8(s.customer));
            EXPECT_FALSE(w->dw_ll->dataStore()->isItemNull(1, QStringLiteral("fds_khmc")));
        }
        EXPECT_EQ(serviceFields(w), QLatin1String(s.fields));
    }
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RequisitionPageDb, LinesArePricedFromReceiptsOrTheCatalogueAndLookedUpByWhatWasTyped)
{
    storeBatch(QStringLiteral("R00100001001"), "2026-03-01", "00100001", "3", "10");
    storeBatch(QStringLiteral("R00100001002"), "2026-03-01", "00100002", "2", "4");
    addMaterial(QStringLiteral("00100004"), QStringLiteral("M04"), QStringLiteral("旧料"), 1);
    addMaterial(QStringLiteral("00100005"), QStringLiteral("P05"), QStringLiteral("钢管A"));
    addMaterial(QStringLiteral("00100006"), QStringLiteral("P06"), QStringLiteral("钢管B"));
    addMaterial(QStringLiteral("00100007"), QStringLiteral("P07"), QStringLiteral("铁丝A"));
    addMaterial(QStringLiteral("00100008"), QStringLiteral("P08"), QStringLiteral("铁丝B"));
    storeBatch(QStringLiteral("R00100001003"), "2026-03-01", "00100006", "1", "9");
    execute("update tb_wl_clsxb set fdn_bzjj = 2.5 where fds_clbm = '00100004'");
    w_wl_wlgl *w = openRequisitions();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    responder.onWindow(QStringLiteral("w_wl_clxz"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_2"))); });
    ASSERT_TRUE(click(w, QStringLiteral("cb_8")));
    EXPECT_EQ(w->dw_llmx->rowCount(), 0);
    auto type = [&](int row, const char *column, const char *text) {
        typeCell(w->dw_llmx, row, QString::fromLatin1(column), QString::fromUtf8(text));
    };
    auto cancels = [&] {
        responder.onWindow(QStringLiteral("w_wl_clxz"), [](ui::Window *p) {
            EXPECT_EQ(p->findChild<ui::DwControl *>(QStringLiteral("dw_ll"))->rowCount(), 0);
            ASSERT_TRUE(click(p, QStringLiteral("cb_2")));
        });
    };
    struct Step { const char *what; std::function<void()> act; int row; const char *line; int beeps; };
    const Step steps[] = {
        {"3 received for 10.00", [&] {
             picksMaterial("M01", "w_wl_clxz_ll.png");
             ASSERT_TRUE(click(w, QStringLiteral("cb_8")));
         }, 1, "00100001 0.00 x 3.33 = 0.00", 0},
        {"0.5 at 0.25", [&] { type(1, "fdn_sl", "0.5"); type(1, "fdn_dj", "0.25"); }, 1, "00100001 0.50 x 0.25 = 0.13", 0},
        {"another material picked: the amount follows its price", [&] {
             picksMaterial("M02");
             ASSERT_TRUE(click(w, QStringLiteral("cb_7")));
         }, 1, "00100002 0.50 x 2.00 = 1.00", 0},
        {"a number no material has", [&] { type(1, "fds_clbh", "ZZ"); }, 1, " 0.50 x 2.00 = 1.00", 1},
        {"then a deleted material's, the only one", [&] { type(1, "fds_clbh", "M04"); }, 1, "00100004 0.50 x 2.50 = 1.25", 1},
        {"several, one in stock", [&] { type(1, "fds_clmc", "钢管"); }, 1, "00100006 0.50 x 1.25 = 0.63", 1},
        {"several, none in stock, cancelled", [&] { cancels(); type(1, "fds_clmc", "铁丝"); }, 1, "00100006 0.50 x 1.25 = 0.63", 1},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(line(w, s.row), QString::fromUtf8(s.line));
        EXPECT_EQ(responder.beeps(), s.beeps);
        EXPECT_EQ(responder.pending(), 0);
    }
    EXPECT_EQ(shownIn(w->dw_llmx, 1, "fds_clmc"), QStringLiteral("铁丝"));
    // In stock by an adjustment only, never received: no price to propose.
    execute("insert into tb_wl_kctjmxb (fds_mxbm, fds_tzbm, fds_clbh, fdn_tzsl) values ('K00100001001', 'K00100001', '00100003', 2)");
    addRequisitionLine(w, "M03", "1");
    EXPECT_EQ(line(w, 2), QStringLiteral("00100003 1.00 x 0.00 = 0.00"));
    EXPECT_TRUE(responder.messages().isEmpty());
}

} // namespace

namespace {

TEST_F(RequisitionPageDb, TheRefreshAsksBeforeItDropsAChangedHeaderOrChangedLines)
{
    storeBatch(QStringLiteral("R00100001001"), "2026-03-01", "00100001", "10", "10");
    storeRequisition(QStringLiteral("L00100001"), QStringLiteral("LL-1"), {{"00100001", "1"}});
    storeRequisition(QStringLiteral("L00100002"), QStringLiteral("LL-2"), {{"00100001", "2"}});
    w_wl_wlgl *w = openRequisitions();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    const QString first = shownIn(w->dw_5, 1, "fds_ltbm");
    ASSERT_EQ(shownIn(w->dw_ll, 1, "fds_ltbm"), first);
    const QVariantList key{first};
    struct Case { const char *what; bool line; int answer; const char *shownRemark; const char *storedRemark; };
    const Case cases[] = {
        {"the header alone changed, No: dropped", false, 2, "", ""},
        {"the header alone changed, Cancel: it stays", false, 3, "改", ""},
        {"both changed, Cancel: everything stays", true, 3, "改", ""},
        {"both changed, No: dropped", true, 2, "", ""},
        {"both changed, Yes: stored first", true, 1, "改", "改"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!item(w, "m_operation_modify")->checked()) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
        typeCell(w->dw_ll, 1, QStringLiteral("fds_bz"), QStringLiteral("改"));
        if (c.line)
            typeCell(w->dw_llmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("3"));
        if (c.answer)
            responder.answer(c.answer, QStringLiteral("数据已更改,是否保存?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        // The list comes in the server's order: the requisition is chosen again where it stands.
        if (shownIn(w->dw_ll, 1, "fds_ltbm") != first) {
            const int row = w->dw_5->find(QStringLiteral("fds_ltbm = '%1'").arg(first), 1, w->dw_5->rowCount());
            ASSERT_TRUE(clickRow(w, QStringLiteral("dw_5"), row, QStringLiteral("fds_ltdh")));
        }
        EXPECT_EQ(shownIn(w->dw_ll, 1, "fds_bz").trimmed(), QString::fromUtf8(c.shownRemark));
        EXPECT_EQ(stored("select coalesce(fds_bz, '') from tb_wl_ltlzb where fds_ltbm = ?", key).trimmed(), QString::fromUtf8(c.storedRemark));
        EXPECT_EQ(responder.pending(), 0);
    }
    EXPECT_EQ(money("select fdn_sl from tb_wl_ltlmxb where fds_ltbm = ?", key), QStringLiteral("3.00"));
    // A requisition gone meanwhile leaves no header row; the next refresh shows the list's first.
    const int other = w->dw_5->find(QStringLiteral("fds_ltbm <> '%1'").arg(first), 1, w->dw_5->rowCount());
    execute("delete from tb_wl_ltlzb where fds_ltbm = ?", {shownIn(w->dw_5, other, "fds_ltbm")});
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_5"), other, QStringLiteral("fds_ltdh")));
    EXPECT_EQ(w->dw_ll->rowCount(), 0);
    EXPECT_FALSE(item(w, "m_operation_modify")->enabled());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_5->rowCount(), 1);
    ASSERT_EQ(w->dw_ll->rowCount(), 1);
    EXPECT_EQ(shownIn(w->dw_ll, 1, "fds_ltbm"), first);
    EXPECT_TRUE(item(w, "m_operation_modify")->enabled());
}

} // namespace

namespace {

TEST_F(RequisitionPageDb, NewAsksAboutLinesTypedUnderAnUnchangedHeader)
{
    storeBatch(QStringLiteral("R00100001001"), "2026-03-01", "00100001", "10", "10");
    storeBatch(QStringLiteral("R00100001002"), "2026-03-01", "00100002", "1", "1");
    storeRequisition(QStringLiteral("L00100001"), QStringLiteral("LL-1"), {{"00100001", "1"}});
    w_wl_wlgl *w = openRequisitions();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(shownIn(w->dw_ll, 1, "fds_ltbm"), QStringLiteral("L00100001"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_llmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("3"));
    ASSERT_EQ(w->dw_ll->dataStore()->modifiedCount(), 0);
    struct Case { int answer; const char *shown; const char *stored; };
    // Cancel keeps the line as typed, Yes stores it first (the new requisition then starts), No drops.
    const Case cases[] = {{3, "L00100001", "1.00"}, {1, "", "3.00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        responder.answer(c.answer, QStringLiteral("数据已更改,是否保存"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_EQ(shownIn(w->dw_ll, 1, "fds_ltbm"), QLatin1String(c.shown));
        EXPECT_EQ(money("select fdn_sl from tb_wl_ltlmxb where fds_ltbm = 'L00100001'"), QLatin1String(c.stored));
        EXPECT_EQ(responder.pending(), 0);
    }
    EXPECT_EQ(w->dw_llmx->rowCount(), 0);
    // A new requisition with a line, the page left and turned back: still typed on, never ticked,
    // nothing to confirm until it is stored.
    addRequisitionLine(w, "M01", "2");
    w->tab_1->selectTab(6);
    processEvents();
    w->tab_1->selectTab(3);
    processEvents();
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    EXPECT_FALSE(item(w, "m_operation_modify")->enabled());
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    EXPECT_FALSE(w->dw_ll->readOnly());
    EXPECT_FALSE(w->dw_llmx->readOnly());
    EXPECT_TRUE(w->cb_8->isEnabled());
    EXPECT_FALSE(w->cb_ll->isEnabled());
    typeCell(w->dw_llmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("4"));
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(money("select sum(fdn_sl) from tb_wl_ltlmxb where fds_ltbm <> 'L00100001'"), QStringLiteral("4.00"));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// Typed with the keyboard into the real cells: letters in 数量 are answered as the desk answers
// them and stay to be corrected; a material added since the page was first shown shows its number.
TEST_F(RequisitionPageDb, LettersInTheQuantityAreRefusedSilentlyAndANewMaterialShowsItsNumber)
{
    storeBatch(QStringLiteral("R00100001001"), "2026-03-01", "00100001", "10", "10");
    storeRequisition(QStringLiteral("L00100001"), QStringLiteral("LL-1"), {{"00100001", "1"}});
    w_wl_wlgl *w = openRequisitions();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(cellText(w, QStringLiteral("dw_llmx"), 1, QStringLiteral("fds_clbh")), QStringLiteral("M01"));
    // Another workstation adds CL01 and receives 4 of it at 2.50.
    {
        auto o = secondConnection();
        EXPECT_EQ(o->execute(QStringLiteral("insert into tb_wl_clsxb (fds_clbm, fds_clbh, fds_clmc, fdb_scbs, fds_ywdbm, fdn_bzjj) "
                                            "values ('00100004', 'CL01', '钢管', 0, '001', 2.5)")),
                  0);
    }
    storeBatch(QStringLiteral("R00100002001"), "2026-03-02", "00100004", "4", "10");
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    addRequisitionLine(w, "CL01", nullptr);
    EXPECT_EQ(cellText(w, QStringLiteral("dw_llmx"), 1, QStringLiteral("fds_clbh")), QStringLiteral("CL01"));
    EXPECT_EQ(w->dw_llmx->getItemText(1, QStringLiteral("fds_clbh")), QStringLiteral("CL01"));
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_llmx"), 1, QStringLiteral("fdn_sl"), QStringLiteral("abc")));
    EXPECT_TRUE(responder.messages().isEmpty()) << "a letter in a quantity is refused without a word";
    EXPECT_EQ(w->dw_llmx->getColumnName(), QStringLiteral("fdn_sl"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_llmx"), 1, QStringLiteral("fdn_sl")), QStringLiteral("abc"));
    EXPECT_TRUE(w->dw_llmx->dataStore()->isItemNull(1, QStringLiteral("fdn_sl")));
    // The correction is what is kept and stored: 3 at 2.50.
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_llmx"), 1, QStringLiteral("fdn_sl"), QStringLiteral("3")));
    EXPECT_EQ(w->dw_llmx->getItemNumber(1, QStringLiteral("fdn_je")).toString(2), QStringLiteral("7.50"));
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(money("select fdn_sl from tb_wl_ltlmxb where fds_clbh = '00100004'") + QLatin1Char('/')
                  + money("select fdn_je from tb_wl_ltlmxb where fds_clbh = '00100004'"),
              QStringLiteral("3.00/7.50"));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// A new requisition typed and a stored one picked from the list: Yes with nothing to store yet is
// refused and keeps it; Yes with its line stores it, then the requisition picked is shown.
TEST_F(RequisitionPageDb, ANewRequisitionIsAskedAboutWhenAnotherIsPicked)
{
    storeBatch(QStringLiteral("R00100001001"), "2026-03-01", "00100001", "10", "10");
    storeBatch(QStringLiteral("R00100001002"), "2026-03-01", "00100002", "1", "1");
    storeRequisition(QStringLiteral("L00100001"), QStringLiteral("LL-1"), {{"00100001", "1"}});
    storeRequisition(QStringLiteral("L00100002"), QStringLiteral("LL-2"), {{"00100001", "2"}, {"00100002", "1"}});
    w_wl_wlgl *w = openRequisitions();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_5->getRow(), 1);
    const QString second = shownIn(w->dw_5, 2, "fds_ltbm");
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_ll, 1, QStringLiteral("fds_ltdh"), QStringLiteral("LL-3"));
    responder.answer(1, QStringLiteral("数据已更改,是否保存?")).answer(1, QStringLiteral("请添加领料明细...!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_last")));
    EXPECT_EQ(w->dw_5->getRow(), 1);
    EXPECT_EQ(shownIn(w->dw_ll, 1, "fds_ltdh").trimmed(), QStringLiteral("LL-3"));
    EXPECT_EQ(responder.pending(), 0);
    addRequisitionLine(w, "M01", "2.5");
    responder.answer(1, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_5"), 2, QStringLiteral("fds_ltdh")));
    EXPECT_EQ(money("select l.fdn_sl from tb_wl_ltlmxb l, tb_wl_ltlzb h where h.fds_ltbm = l.fds_ltbm and h.fds_ltdh = 'LL-3'"),
              QStringLiteral("2.50"));
    ASSERT_EQ(w->dw_5->rowCount(), 3);
    EXPECT_EQ(w->dw_5->getRow(), 2);
    EXPECT_EQ(shownIn(w->dw_ll, 1, "fds_ltbm"), second);
    EXPECT_EQ(w->dw_llmx->rowCount(), second == QLatin1String("L00100002") ? 2 : 1);
    EXPECT_TRUE(w->dw_ll->readOnly());
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace

namespace {

// A line shows the material's number, at its full ten characters, in the column headed 材料编号,
// whether the material was picked from the list or its number typed; the line keeps the code.
TEST_F(RequisitionPageDb, ALineShowsTheMaterialsWholeNumber)
{
    addMaterial(QStringLiteral("00100004"), QStringLiteral("CL01"), QStringLiteral("钢管"));
    addMaterial(QStringLiteral("00100005"), QStringLiteral("CL00000001"), QStringLiteral("水管"));
    storeBatch(QStringLiteral("R00100001001"), "2026-03-01", "00100004", "10", "10");
    storeBatch(QStringLiteral("R00100001002"), "2026-03-01", "00100005", "10", "10");
    w_wl_wlgl *w = openRequisitions();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    addRequisitionLine(w, "CL01", "1");
    addRequisitionLine(w, "CL01", "1");
    ASSERT_EQ(w->dw_llmx->rowCount(), 2);
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_llmx"), 2, QStringLiteral("fds_clbh"), QStringLiteral("CL00000001")));
    const struct { int row; const char *number, *code; } cases[] = {{1, "CL01", "00100004"}, {2, "CL00000001", "00100005"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(cellText(w, QStringLiteral("dw_llmx"), c.row, QStringLiteral("fds_clbh")), QString::fromLatin1(c.number));
        EXPECT_TRUE(textFits(w->dw_llmx, QStringLiteral("fds_clbh"), c.row));
        EXPECT_EQ(w->dw_llmx->getItemString(c.row, QStringLiteral("fds_clbh")).trimmed(), QString::fromLatin1(c.code));
    }
}

} // namespace
