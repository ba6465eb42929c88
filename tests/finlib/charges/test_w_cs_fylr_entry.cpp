// The manual receivables page of the fee-entry sheet as the operator reaches it from "费用录入":
// rooms chosen in the tree (also with an arrow key held) or as a batch from the range picker, the
// first month-end gate, a receivable added for a room and for a batch through the fee selection,
// corrected, and deleted unless paid (also when another workstation pays it meanwhile).
#include "finlib/FeeFixture.h"
#include "support/DeclaredSaves.h"
#include "reclib/TreeItems.h"

#include "finlib/charges/w_cs_fylr.h"
#include "finlib/balances/w_cw_fyxz.h"
#include "fun/globals.h"
#include "reclib/roomfees/fee_choice.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"

#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

const QStringList kRights = {QStringLiteral("02_04_01"), QStringLiteral("02_04_03"), QStringLiteral("02_04_05"),
                             QStringLiteral("02_04_19")};
const QString kRoom1 = QStringLiteral("001001001001");   // an owner, a co-owner and a tenant live here
const QString kRoom2 = QStringLiteral("001001001002");   // an owner
const QString kRoom3 = QStringLiteral("001001001003");   // nobody
const QString kRoomWest = QStringLiteral("001002001001");   // a project without its first month-end
const QString kUnpaid = QStringLiteral("0012024011000001");
const QString kPartPaid = QStringLiteral("0012024011000002");

class EntryPageDb : public FeeDb {
protected:
    void SetUp() override
    {
        FeeDb::SetUp();
        for (const char *sql : {
                 "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs) values "
                 "('001001', '01', '东区', '', 0), ('001002', '02', '西区', '', 0)",
                 "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh, fdb_scbs) values "
                 "('001001001', '001001', '01', '一号楼', '01', 0), ('001002001', '001002', '01', '西一楼', '01', 0)",
                 "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('000001', '住宅', 0)",
                 "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_xmbm) values ('00000009001001', '00000009', '001001'), "
                 "('00000009001002', '00000009', '001002')",
                 "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')",
                 "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) values "
                 "('001001001001', '101', '001001', '001001001', '1', '1', '01', '000001', 0), "
                 "('001001001002', '102', '001001', '001001001', '1', '1', '02', '000001', 0), "
                 "('001001001003', '103', '001001', '001001001', '1', '1', '03', '000001', 0), "
                 "('001002001001', '201', '001002', '001002001', '1', '2', '01', '000001', 0)",
                 "insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdn_qz, fdb_scbs) values "
                 "('F01000001', 'F01000', '月费', '周期类', 2, 0), ('G01000001', 'G01000', '杂费', '一次性', 2, 0), "
                 "('D01000001', 'D01000', '旧费', '一次性', 2, 1)",
                 // Last month's receivable is not this month's business.
                 "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) values "
                 "('0012024011000001', 'A0000001', '001001001001', '202401', 'F01000001', 10, '2024-01-10 00:00:00'), "
                 "('0012024011000002', 'A0000001', '001001001001', '202401', 'G01000001', 20, '2024-01-10 00:00:00'), "
                 "('0012023121000001', 'A0000001', '001001001001', '202312', 'F01000001', 10, '2023-12-10 00:00:00')",
                 "insert into tb_cw_skzd (fds_sklsh, fds_sjzt) values ('001202401100001', '0')",
                 "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values "
                 "('00120240110000101', '001202401100001', 'G01000001', 5, '0012024011000002')",
             })
            exec(sql);
        // Customer, account, room, kind ("0" owner, "1" tenant), resident.
        struct Payer { const char *n, *room, *kind; int resident; };
        const Payer payers[] = {{"1", "001001001001", "0", 1}, {"2", "001001001001", "1", 1}, {"4", "001001001001", "0", 1},
                                {"3", "001001001002", "0", 1}, {"5", "001002001001", "0", 1}};
        for (const Payer &p : payers) {
            const QString n = QString::fromLatin1(p.n);
            execute(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values (?, ?, 0)"), {"KH0010000" + n, "客户" + n});
            execute(QStringLiteral("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values (?, ?, 0)"), {"A000000" + n, "KH0010000" + n});
            execute(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_scbs) values (?, ?, ?, ?, ?, 0)"),
                    {"00120240101000" + n, "KH0010000" + n, QString::fromLatin1(p.room), QString::fromLatin1(p.kind), p.resident});
        }
        db().commit();
    }
    void exec(const char *sql) { execute(QString::fromUtf8(sql)); }

    w_cs_fylr *openPage()
    {
        if (!login(kRights))
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
        EXPECT_EQ(gs_mk_id, QStringLiteral("02_04"));
        processEvents();
        auto *w = dynamic_cast<w_cs_fylr *>(frame->activeSheet());
        if (!w)
            return nullptr;
        w->tab_1->selectTab(3);
        processEvents();
        EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        return w;
    }
    static long choose(uo_tree_jz *tv, long parent, const QString &label) { return clickTreeChild(tv, parent, label); }
    static long project(w_cs_fylr *w, const QString &name)
    {
        return choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), name);
    }
    static long room(w_cs_fylr *w, const QString &number, const QString &projectName = QStringLiteral("东区"),
                     const QString &building = QStringLiteral("一号楼"))
    {
        const long type = choose(w->tv_1, project(w, projectName), QStringLiteral("住宅"));
        return choose(w->tv_1, choose(w->tv_1, type, building), number);
    }
    static bool menuOn(w_cs_fylr *w, const char *item)
    {
        ui::MenuItem *i = w->im_work ? w->im_work->find(QString::fromLatin1(item)) : nullptr;
        return i && i->visible() && i->isEffectivelyEnabled();
    }
    // The menu's add, modify and delete as "add modify delete", "-" where off.
    static QString items(w_cs_fylr *w)
    {
        return QStringList{menuOn(w, "m_operation_add") ? QStringLiteral("add") : QStringLiteral("-"),
                           menuOn(w, "m_operation_modify") ? QStringLiteral("modify") : QStringLiteral("-"),
                           menuOn(w, "m_operation_del") ? QStringLiteral("delete") : QStringLiteral("-")}
            .join(QLatin1Char(' '));
    }
    static QStringList listed(ui::DwControl *dw, const QString &column)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->getItemString(r, column).trimmed();
        return out;
    }
    static QStringList codesShown(w_cs_fylr *w) { return listed(w->dw_3, QStringLiteral("tb_cw_ysmxb_fds_ysbm")); }
    // The stored receivable as "payer|room|month|item|amount|due|clrq|operator".
    QString stored(const QString &code)
    {
        auto c = reader().open(QStringLiteral("select fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, fds_czybm "
                                              "from tb_cw_ysmxb where fds_ysbm = ?"),
                               {code});
        if (c->fetch() != 0)
            return QStringLiteral("none");
        QStringList v;
        for (int i = 0; i < c->columnCount(); ++i) {
            const QVariant x = c->value(i);
            if (i == 4)
                v << Decimal::fromVariant(x)->toString(2);
            else if (i == 5 || i == 6)
                v << x.toDateTime().date().toString(Qt::ISODate);
            else
                v << x.toString().trimmed();
        }
        return v.join(QLatin1Char('|'));
    }
    int count(const QString &sql, const QVariantList &args = {}) { return reader().selectValue(sql, args).toInt(); }
    QString todayPrefix() { return QStringLiteral("001") + db().serverNow().date().toString(QStringLiteral("yyyyMMdd")); }
    static QStringList offered(ui::Window *d, const QString &column)
    {
        dw::DataStore *child = nullptr;
        QStringList out;
        if (control<ui::DwControl>(d, QStringLiteral("dw_1"))->dataStore()->getChild(column, child) == 1 && child)
            for (int r = 1; r <= child->rowCount(); ++r)
                out << child->getItemString(r, column).trimmed();
        out.sort();
        return out;
    }
};

TEST_F(EntryPageDb, TheTreeChoosesTheRoomAndTheListShowsItsMonthsReceivables)
{
    w_cs_fylr *w = openPage();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tab_1->page(3)->text(), QStringLiteral("应收款录入"));
    EXPECT_EQ(w->idw_tab, w->dw_fw);
    // A project or building item changes nothing.
    choose(w->tv_1, choose(w->tv_1, project(w, QStringLiteral("东区")), QStringLiteral("住宅")), QStringLiteral("一号楼"));
    EXPECT_EQ(w->dw_fw->rowCount(), 0);
    EXPECT_TRUE(w->is_fds_fcbm.isEmpty());

    struct Case {
        const char *name;
        QString number, projectName, building;
        QString room;
        QStringList receivables;   // this month's, by code
        const char *menu;
    };
    const Case cases[] = {
        {"residents and receivables", "101", "东区", "一号楼", kRoom1, {kUnpaid, kPartPaid}, "add modify delete"},
        {"an owner, nothing billed", "102", "东区", "一号楼", kRoom2, {}, "add - -"},
        {"nobody lives there", "103", "东区", "一号楼", kRoom3, {}, "- - -"},
        {"no first month-end", "201", "西区", "西一楼", kRoomWest, {}, "- - -"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        room(w, c.number, c.projectName, c.building);
        EXPECT_EQ(w->is_fds_fcbm, c.room);
        EXPECT_EQ(listed(w->dw_fw, QStringLiteral("fds_fcbm")), QStringList{c.room});
        QStringList shown = codesShown(w);
        shown.sort();
        EXPECT_EQ(shown, c.receivables);
        EXPECT_EQ(items(w), QString::fromLatin1(c.menu));
    }
    room(w, QStringLiteral("101"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_cs_fylr_entry.png")).isEmpty());
    EXPECT_TRUE(responder.messageTexts().isEmpty());

    // On the page "定位查询" opens the room search on the page's tree.
    QObject *given = nullptr;
    responder.onWindow(QStringLiteral("w_zl_tree_fjcx"), [&given](ui::Window *s) {
        given = message().PowerObjectParm.value<QObject *>();
        s->close();
    });
    w->trigger(QStringLiteral("ue_action_query"));
    processEvents();
    EXPECT_EQ(given, w->tv_1);
}

TEST_F(EntryPageDb, AnArrowKeyHeldInTheTreeLoadsTheRoomOnceWhenReleased)
{
    w_cs_fylr *w = openPage();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("101"));
    int retrieved = 0;
    w->dw_fw->on(QStringLiteral("retrieveend"), [&retrieved] { ++retrieved; });
    w->tv_1->setFocus();
    QTest::keyPress(w->tv_1, Qt::Key_Down);
    QTest::keyPress(w->tv_1, Qt::Key_Down);
    EXPECT_EQ(w->is_fds_fcbm, kRoom3);
    EXPECT_EQ(retrieved, 0);
    EXPECT_EQ(listed(w->dw_fw, QStringLiteral("fds_fcbm")), QStringList{kRoom1});
    QTest::keyRelease(w->tv_1, Qt::Key_Down);
    processEvents();
    EXPECT_EQ(retrieved, 1);
    EXPECT_EQ(listed(w->dw_fw, QStringLiteral("fds_fcbm")), QStringList{kRoom3});
    EXPECT_TRUE(codesShown(w).isEmpty());
}

// A payer account marked deleted gets no receivable from a batch, though its owner still lives in
// the room.
TEST_F(EntryPageDb, ABatchPassesOverADeletedPayerAccount)
{
    execute("update tb_zl_khzhb set fdb_scbs = 1 where fds_zhbm = 'A0000004'");
    w_cs_fylr *w = openPage();
    ASSERT_TRUE(w);
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    ASSERT_TRUE(click(w->tabpage_3, QStringLiteral("cb_12")));
    processEvents();
    responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
        ui::DwControl *dw = control<ui::DwControl>(d, QStringLiteral("dw_1"));
        setField(dw, QStringLiteral("fds_zhbm"), QStringLiteral("0"));
        setField(dw, QStringLiteral("fds_ejfybm"), QStringLiteral("G01000001"));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("33.3")));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_ysrq"), QStringLiteral("2024-01-25")));
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    const QString prefix = todayPrefix();
    EXPECT_EQ(count(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_ysbm like ?"), {prefix + "%"}), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_zhbm = 'A0000004'")), 0);
    EXPECT_EQ(stored(prefix + "00001").section(u'|', 0, 0), QStringLiteral("A0000001"));
    EXPECT_EQ(stored(prefix + "00002").section(u'|', 0, 0), QStringLiteral("A0000003"));
    EXPECT_EQ(responder.pending(), 0);
}

// A room of the batch deleted on another workstation before the save (its residents moved out): the batch reads its rooms
// inside the save, so that room gets no receivable and the others theirs.
TEST_F(EntryPageDb, ABatchPassesOverARoomDeletedMeanwhile)
{
    w_cs_fylr *w = openPage();
    ASSERT_TRUE(w);
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    ASSERT_TRUE(click(w->tabpage_3, QStringLiteral("cb_12")));
    processEvents();
    responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
        ui::DwControl *dw = control<ui::DwControl>(d, QStringLiteral("dw_1"));
        setField(dw, QStringLiteral("fds_zhbm"), QStringLiteral("0"));
        setField(dw, QStringLiteral("fds_ejfybm"), QStringLiteral("G01000001"));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("33.3")));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_ysrq"), QStringLiteral("2024-01-25")));
        // Its residents moved out first, as the room's delete asks.
        auto other = secondConnection();
        ASSERT_EQ(other->execute(QStringLiteral("update tb_zl_rzdjb set fdb_scbs = 1 where fds_fcbm = ?"), {kRoom1}), 0);
        ASSERT_EQ(other->execute(QStringLiteral("update tb_zl_fczlb set fdb_scbs = 1 where fds_fcbm = ?"), {kRoom1}), 0)
            << other->SQLErrText.toStdString();
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    const QString prefix = todayPrefix();
    EXPECT_EQ(count(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_ysbm like ?"), {prefix + "%"}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_ysbm like ? and fds_fcbm = ?"), {prefix + "%", kRoom2}), 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(EntryPageDb, ABatchRaisesOneReceivablePerCurrentPayerOfTheKindInEachRoom)
{
    w_cs_fylr *w = openPage();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->cb_12->isVisible());
    // The picker on its first project, every room.
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    ASSERT_TRUE(click(w->tabpage_3, QStringLiteral("cb_12")));
    processEvents();
    ASSERT_TRUE(w->is_pltj);
    EXPECT_EQ(w->is_pltj->project, QStringLiteral("001001"));
    EXPECT_EQ(listed(w->dw_fw, QStringLiteral("fds_fcbm")), (QStringList{kRoom1, kRoom2, kRoom3}));
    EXPECT_EQ(codesShown(w).size(), 2);   // the first room's
    EXPECT_EQ(items(w), QStringLiteral("add modify delete"));
    // Another row shows its room.
    ASSERT_TRUE(clickRow(w->tabpage_3, QStringLiteral("dw_fw"), 2, QStringLiteral("fds_fjh")));
    EXPECT_TRUE(codesShown(w).isEmpty());
    EXPECT_EQ(items(w), QStringLiteral("add - -"));

    // Owners: the first room's two, the second's one, none in the third; codes in list order.
    const QString prefix = todayPrefix();
    for (const char *kind : {"0", "1"}) {
        SCOPED_TRACE(kind);
        bool opened = false;
        responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
            opened = true;
            const auto *dialog = dynamic_cast<w_cw_fyxz *>(d);
            ASSERT_TRUE(dialog);
            EXPECT_TRUE(dialog->igs_cs.s.value(1).isEmpty());   // several rooms: none named
            ASSERT_TRUE(dialog->i_rooms);
            EXPECT_EQ(dialog->i_rooms->project, QStringLiteral("001001"));
            // Every live fee item but the fund item 001004001.
            const QStringList fees = offered(d, QStringLiteral("fds_ejfybm"));
            EXPECT_TRUE(fees.contains(QStringLiteral("F01000001")) && fees.contains(QStringLiteral("G01000001")));
            EXPECT_FALSE(fees.contains(QStringLiteral("D01000001")));
            EXPECT_FALSE(fees.contains(QStringLiteral("001004001")));
            EXPECT_EQ(offered(d, QStringLiteral("fds_zhbm")), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
            ui::DwControl *dw = control<ui::DwControl>(d, QStringLiteral("dw_1"));
            EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_zhbm")), QStringLiteral("0"));
            setField(dw, QStringLiteral("fds_zhbm"), QString::fromLatin1(kind));
            setField(dw, QStringLiteral("fds_ejfybm"), QStringLiteral("G01000001"));
            ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("33.3")));
            ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_ysrq"), QStringLiteral("2024-01-25")));
            ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
        });
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        processEvents();
        EXPECT_TRUE(opened);
    }
    const QString today = db().serverNow().date().toString(Qt::ISODate);
    const QString tail = QStringLiteral("|202401|G01000001|33.30|2024-01-25|") + today + QStringLiteral("|00000009");
    EXPECT_EQ(stored(prefix + "00001"), QStringLiteral("A0000001|") + kRoom1 + tail);
    EXPECT_EQ(stored(prefix + "00002"), QStringLiteral("A0000004|") + kRoom1 + tail);
    EXPECT_EQ(stored(prefix + "00003"), QStringLiteral("A0000003|") + kRoom2 + tail);
    EXPECT_EQ(stored(prefix + "00004"), QStringLiteral("A0000002|") + kRoom1 + tail);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_ysbm like ?"), {prefix + "%"}), 4);
    // The list shows the current room again: the second, with its new receivable.
    EXPECT_EQ(codesShown(w), QStringList{prefix + "00003"});
    EXPECT_EQ(responder.pending(), 0);

    // Choosing a room in the tree ends the batch, even one of its rooms.
    room(w, QStringLiteral("102"));
    EXPECT_FALSE(w->is_pltj);
    // A cancelled picker clears the batch and keeps the list.
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_2"))); });
    ASSERT_TRUE(click(w->tabpage_3, QStringLiteral("cb_12")));
    EXPECT_FALSE(w->is_pltj);
    EXPECT_EQ(listed(w->dw_fw, QStringLiteral("fds_fcbm")), QStringList{kRoom2});
    // A project without its first month-end is refused.
    execute(QStringLiteral("update tb_cw_yjb set fds_yf = '000000'"));
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    responder.answer(1, QStringLiteral("管理区域‘东区’尚未进行‘初始月结’,不能添加应收款...!"));
    ASSERT_TRUE(click(w->tabpage_3, QStringLiteral("cb_12")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(w->is_pltj);
    EXPECT_EQ(listed(w->dw_fw, QStringLiteral("fds_fcbm")), QStringList{kRoom2});
}

TEST_F(EntryPageDb, AReceivableIsAddedForTheRoomAndCorrected)
{
    w_cs_fylr *w = openPage();
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("请选择房间..!"));
    w->trigger(QStringLiteral("ue_action_new"));
    responder.answer(1, QStringLiteral("请选择房间..!"));
    w->trigger(QStringLiteral("ue_action_openedit"));
    EXPECT_EQ(responder.pending(), 0);
    room(w, QStringLiteral("102"));
    responder.answer(1, QStringLiteral("请选择将要修改的应收款项..!"));
    w->trigger(QStringLiteral("ue_action_openedit"));
    EXPECT_EQ(responder.pending(), 0);

    // A new receivable of the room's one owner.
    const QString prefix = todayPrefix();
    responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
        const auto *dialog = dynamic_cast<w_cw_fyxz *>(d);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->igs_cs.s.value(1), kRoom2);
        EXPECT_FALSE(dialog->i_rooms);
        ui::DwControl *dw = control<ui::DwControl>(d, QStringLiteral("dw_1"));
        EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), QStringLiteral("A0000003"));
        setField(dw, QStringLiteral("fds_ejfybm"), QStringLiteral("F01000001"));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("88.05")));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_ysrq"), QStringLiteral("2024-01-20")));
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    const QString code = prefix + "00001";
    EXPECT_EQ(stored(code), QStringLiteral("A0000003|") + kRoom2 + QStringLiteral("|202401|F01000001|88.05|2024-01-20|2024-01-20|00000009"));
    EXPECT_EQ(codesShown(w), QStringList{code});
    EXPECT_EQ(items(w), QStringLiteral("add modify delete"));

    // Corrected: the dialog shows that receivable; the list shows the new amount.
    responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
        const auto *dialog = dynamic_cast<w_cw_fyxz *>(d);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->igs_cs.s.value(8), code);
        EXPECT_EQ(dialog->igs_cs.s.value(2), QStringLiteral("A0000003"));
        EXPECT_EQ(dialog->igs_cs.s.value(3), QStringLiteral("ddw_ejfyb"));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("90.1")));
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    EXPECT_EQ(stored(code).section(QLatin1Char('|'), 4, 4), QStringLiteral("90.10"));
    EXPECT_EQ(w->dw_3->getItemNumber(1, QStringLiteral("tb_cw_ysmxb_fdn_ysje")).toString(2), QStringLiteral("90.10"));
    ui::MenuItem *modify = w->im_work->find(QStringLiteral("m_operation_modify"));
    EXPECT_TRUE(modify->checked());
    // Chosen again it only leaves editing; the choice after opens the dialog again (cancelled here).
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_FALSE(modify->checked());
    bool opened = false;
    responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
        opened = true;
        ASSERT_TRUE(click(d, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    EXPECT_TRUE(opened);
    EXPECT_EQ(codesShown(w), QStringList{code});
    EXPECT_EQ(responder.messageTexts().size(), 3);   // the refusals at the start only
}

// 关闭 and the close box over an entry typed in the fee selection ask: Cancel keeps the dialog on
// the typing, No closes it storing nothing, a Yes the entry's check refuses stays, and Yes stores
// the entry once and hands back what 确定 does, so the page's list shows the receivable.
TEST_F(EntryPageDb, TheFeeSelectionsCloseOverTypedWorkAsksAndItsYesStoresAsItsOwnSaveDoes)
{
    w_cs_fylr *w = openPage();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("102"));
    const QString pending = QStringLiteral("有数据未存盘");
    const auto receivables = [this] {
        return reader().selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_fcbm = ?"), {kRoom2}).toString();
    };
    const auto typeEntry = [](ui::Window *d) {
        setField(control<ui::DwControl>(d, QStringLiteral("dw_1")), QStringLiteral("fds_ejfybm"), QStringLiteral("F01000001"));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_ysrq"), QStringLiteral("2024-01-20")));
    };
    responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
        // The amount alone: Yes meets the entry's own check and the dialog stays.
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("88.05")));
        responder.answer(1, pending).answer(1, QStringLiteral("费用名称不能为空"));
        ASSERT_TRUE(click(d, QStringLiteral("cb_2")));
        ASSERT_TRUE(d->isOpen());
        typeEntry(d);
        responder.answer(3, pending);
        closeByFrame(d);
        ASSERT_TRUE(d->isOpen());
        EXPECT_EQ(control<ui::DwControl>(d, QStringLiteral("dw_1"))->getItemNumber(1, QStringLiteral("fdn_ysje")).toString(2),
                  QStringLiteral("88.05"));
        responder.answer(2, pending);
        ASSERT_TRUE(click(d, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(receivables(), QStringLiteral("0"));
    EXPECT_TRUE(codesShown(w).isEmpty());

    const QString code = todayPrefix() + "00001";
    responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("88.05")));
        typeEntry(d);
        responder.answer(1, pending);
        closeByFrame(d);
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(receivables(), QStringLiteral("1"));
    EXPECT_EQ(stored(code), QStringLiteral("A0000003|") + kRoom2 + QStringLiteral("|202401|F01000001|88.05|2024-01-20|2024-01-20|00000009"));
    EXPECT_EQ(codesShown(w), QStringList{code});
    EXPECT_EQ(w->dw_3->getItemNumber(1, QStringLiteral("tb_cw_ysmxb_fdn_ysje")).toString(2), QStringLiteral("88.05"));
}

// 费用选择 through the rule every declared save meets, reached by 费用录入's 增加记录 over room 102;
// its save is the opener's 增加记录 right under 02_04.
TEST_F(EntryPageDb, DeclaredSave_w_cw_fyxz)
{
    w_cs_fylr *w = openPage();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("102"));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_cw_fyxz"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_cw_fyxz"), inside);
                               ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
                           },
                       .type =
                           [](ui::Window *d) {
                               setField(control<ui::DwControl>(d, QStringLiteral("dw_1")), QStringLiteral("fds_ejfybm"),
                                        QStringLiteral("F01000001"));
                               ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_ysrq"), QStringLiteral("2024-01-20")));
                               ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("88.05")));
                           },
                       .stored =
                           [this] {
                               return reader()
                                   .selectValue(QStringLiteral("select count(*) || '|' || coalesce(sum(fdn_ysje), 0) from tb_cw_ysmxb where fds_fcbm = ?"),
                                                {kRoom2})
                                   .toString();
                           },
                       .before = QStringLiteral("0|0"),
                       .after = QStringLiteral("1|88.05"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("02_04_03")});
}

TEST_F(EntryPageDb, ADeleteIsRefusedForAPaidReceivableAlsoWhenPaidMeanwhile)
{
    w_cs_fylr *w = openPage();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("101"));
    const auto rowOfCode = [w](const QString &code) { return rowOf(w->dw_3, QStringLiteral("tb_cw_ysmxb_fds_ysbm"), code); };
    // Paid in part: refused at once.
    ASSERT_TRUE(clickRow(w->tabpage_3, QStringLiteral("dw_3"), rowOfCode(kPartPaid), QStringLiteral("tb_cw_ysmxb_fdn_ysje")));
    responder.answer(1, QStringLiteral("该项费用已有交款记录，不能删除...!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored(kPartPaid).section(QLatin1Char('|'), 4, 4), QStringLiteral("20.00"));

    // Paid from another workstation while the question stands: refused, kept.
    ASSERT_TRUE(clickRow(w->tabpage_3, QStringLiteral("dw_3"), rowOfCode(kUnpaid), QStringLiteral("tb_cw_ysmxb_fdn_ysje")));
    auto other = secondConnection();
    responder.answer(1, QStringLiteral("真的要删除该项费用吗?"), [&other] {
        ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) "
                                                "values ('00120240110000102', '001202401100001', 'F01000001', 0.01, ?)"),
                                 {kUnpaid}),
                  0)
            << other->SQLErrText.toStdString();
    });
    responder.answer(1, QStringLiteral("该项费用已有交款记录，不能删除...!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_NE(stored(kUnpaid), QStringLiteral("none"));
    EXPECT_EQ(codesShown(w).size(), 2);

    // The payment taken back: No keeps it, Yes deletes it from table and list.
    ASSERT_EQ(other->execute(QStringLiteral("delete from tb_cw_skmx where fds_skmxbm = '00120240110000102'")), 0);
    responder.answer(2, QStringLiteral("真的要删除该项费用吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_NE(stored(kUnpaid), QStringLiteral("none"));
    responder.answer(1, QStringLiteral("真的要删除该项费用吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.beeps(), 1);
    EXPECT_EQ(stored(kUnpaid), QStringLiteral("none"));
    EXPECT_EQ(codesShown(w), QStringList{kPartPaid});
    EXPECT_EQ(w->dw_3->dataStore()->deletedCount(), 0);
    EXPECT_EQ(w->dw_3->dataStore()->modifiedCount(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tb_cw_ysmxb")), 2);
}

TEST_F(EntryPageDb, ADeleteWhoseOwedAmountCannotBeReadIsRefused)
{
    w_cs_fylr *w = openPage();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("101"));
    ASSERT_TRUE(clickRow(w->tabpage_3, QStringLiteral("dw_3"), rowOf(w->dw_3, QStringLiteral("tb_cw_ysmxb_fds_ysbm"), kUnpaid),
                         QStringLiteral("tb_cw_ysmxb_fdn_ysje")));
    // Read before the question, and again where the delete runs: the view gone meanwhile.
    auto other = secondConnection();
    responder.answer(1, QStringLiteral("真的要删除该项费用吗?"), [&other] {
        ASSERT_EQ(other->execute(QStringLiteral("drop view v_cw_qkmxb")), 0) << other->SQLErrText.toStdString();
    });
    responder.answer(1, QStringLiteral("读取交款记录失败，不能删除...!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(responder.pending(), 0);
    responder.answer(1, QStringLiteral("读取交款记录失败，不能删除...!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_NE(stored(kUnpaid), QStringLiteral("none"));
    EXPECT_EQ(codesShown(w).size(), 2);
}

} // namespace
