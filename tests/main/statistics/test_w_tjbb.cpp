// The statistics report selector reached from each report item of the main menu: the tag and the
// period area per group, the start months of the first grant, the scope lists the operator's grants
// allow, the building list's cascade, and the keys that close it.
#include "finlib/NoticeFixture.h"

#include "main/kit/uo_comctl_datetime.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Expression.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/Units.h"
#include "syslib/statistics/w_tjbb.h"

#include <QApplication>
#include <algorithm>
#include <QKeyEvent>

using namespace vq;
using namespace vq::test;

namespace {

const QStringList kReportRights{QStringLiteral("03_01_00"), QStringLiteral("03_02_00"), QStringLiteral("03_03_00"),
                                QStringLiteral("03_04_00"), QStringLiteral("09_04_00")};

class SelectorDb : public NoticeDb {
protected:
    void grant(std::initializer_list<const char *> projects)
    {
        for (const char *p : projects)
            execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values (?, '00000009', '001', ?)",
                    {QStringLiteral("00000009") + QString::fromLatin1(p), QString::fromLatin1(p)});
    }
    // Opens the selector from a main-menu item and runs `script` on it while it is open.
    bool reach(const char *item, const std::function<void(w_tjbb *)> &script)
    {
        if (!frame && !login(kReportRights))
            return false;
        bool seen = false;
        responder.onWindow(QStringLiteral("w_tjbb"), [&](ui::Window *w) {
            seen = true;
            script(static_cast<w_tjbb *>(w));
            if (ui::isValid(w))
                w->forceClose();
        });
        EXPECT_TRUE(chooseMenu(frame, QString::fromUtf8(item)));
        processEvents();
        return seen;
    }
    // The codes a scope column's list holds, in code order (the lists ask for none), empty entries last.
    static QStringList list(w_tjbb *w, const char *column, const char *code)
    {
        dw::DataStore *child = nullptr;
        QStringList out;
        if (w->dw_1->dataStore()->getChild(QString::fromLatin1(column), child) != 1)
            return {QStringLiteral("<no list>")};
        for (int r = 1; r <= child->rowCount(); ++r)
            out << child->getItemString(r, QString::fromLatin1(code)).trimmed();
        std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
            return a.isEmpty() != b.isEmpty() ? b.isEmpty() : a < b;
        });
        return out;
    }
};

TEST_F(SelectorDb, EachReportItemOpensTheSelectorWithItsTagAndPeriodArea)
{
    grant({"001001"});
    execute("update tb_cw_yjb set fds_yf = '200605' where fds_xmbm = '001001'");
    struct Case { const char *item; const char *tag; bool period; int scopeY, formY; };
    const Case cases[] = {
        {"m_租赁报表", "租赁报表", true, 536, 632},
        {"m_fcbb", "房产报表", false, 186, 282},
        {"m_客户资料报表", "客户资料报表", true, 536, 632},
        {"m_财务报表", "财务报表", true, 536, 632},
        {"m_综合报表", "综合报表", true, 536, 632},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(reach(c.item, [&](w_tjbb *w) {
            EXPECT_EQ(w->title(), QStringLiteral("统计报表"));
            EXPECT_EQ(w->tag(), QString::fromUtf8(c.tag));
            for (QWidget *p : std::initializer_list<QWidget *>{w->gb_2, w->st_1, w->st_2, w->st_3, w->st_4, w->uo_1, w->uo_2,
                                                               w->em_1, w->em_2})
                EXPECT_EQ(p->isVisible(), c.period) << p->objectName().toStdString();
            EXPECT_EQ(w->gb_1->y(), ui::units::toPixelsY(c.scopeY));
            EXPECT_EQ(w->dw_1->y(), ui::units::toPixelsY(c.formY));
            EXPECT_EQ(w->em_1->value(), QVariant(QDate(2006, 5, 1)));
            EXPECT_EQ(w->em_2->value(), QVariant(QDate(2006, 5, 1)));
            EXPECT_EQ(w->em_1->text().left(7), QStringLiteral("2006-05"));
            EXPECT_FALSE(w->cbx_1->isChecked());
            EXPECT_EQ(w->dw_1->rowCount(), 1);
        }));
    }
}

TEST_F(SelectorDb, WithoutAGrantTheMonthsAndTheProjectAndTypeListsAreEmpty)
{
    responder.answer(1, QStringLiteral("未进行项目授权"));
    EXPECT_TRUE(reach("m_财务报表", [](w_tjbb *w) {
        EXPECT_TRUE(w->em_1->value().isNull());
        EXPECT_TRUE(w->em_2->value().isNull());
        EXPECT_EQ(list(w, "fds_xmbm", "fds_xmbm"), QStringList{QString()});
        EXPECT_EQ(list(w, "fds_wylx", "fds_lxbm"), QStringList{QString()});
        EXPECT_EQ(list(w, "fds_dlbm", "fds_dlbm"), QStringList{QString()});
    }));
}

TEST_F(SelectorDb, TheListsHoldTheGrantedProjectsWithALiveRoomThenAnEmptyEntry)
{
    // 001003 has no room, 001004 is deleted.
    grant({"001001", "001002", "001003", "001004"});
    EXPECT_TRUE(reach("m_财务报表", [](w_tjbb *w) {
        EXPECT_EQ(list(w, "fds_xmbm", "fds_xmbm"), (QStringList{"001001", "001002", ""}));
        EXPECT_EQ(list(w, "fds_wylx", "fds_lxbm"), (QStringList{"L1", "L2"}));
        EXPECT_EQ(list(w, "fds_dlbm", "fds_dlbm").last(), QString());
        EXPECT_FALSE(list(w, "fds_dlbm", "fds_dlbm").contains(QStringLiteral("001001009")));
        EXPECT_EQ(list(w, "fds_hx", "fds_rgxmbm").last(), QString());
    }));
}

TEST_F(SelectorDb, TheBuildingListFollowsProjectAndTypeAndTheChosenBuildingIsCleared)
{
    grant({"001001", "001002"});
    struct Case { const char *project, *type; QStringList buildings; };
    const Case cases[] = {
        {"001001", "", {"001001001", "001001002", ""}},
        // A project and a type: deleted buildings with rooms of the type are listed.
        {"001001", "L1", {"001001001", "001001002", "001001009", ""}},
        {"", "L2", {"001001001", ""}},
        // Both empty again: every building of the granted projects, the deleted one too.
        {"", "", {"001001001", "001001002", "001001009", "001002001", ""}},
    };
    EXPECT_TRUE(reach("m_财务报表", [&](w_tjbb *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.project) + "/" + c.type);
            // A building change narrows nothing.
            const QStringList before = list(w, "fds_dlbm", "fds_dlbm");
            setField(w->dw_1, QStringLiteral("fds_dlbm"), QStringLiteral("001002001"));
            EXPECT_EQ(list(w, "fds_dlbm", "fds_dlbm"), before);
            setField(w->dw_1, QStringLiteral("fds_wylx"), QString::fromLatin1(c.type));
            setField(w->dw_1, QStringLiteral("fds_xmbm"), QString::fromLatin1(c.project));
            const QStringList got = list(w, "fds_dlbm", "fds_dlbm");
            EXPECT_EQ(got, c.buildings) << got.join(u',').toStdString();
            EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_dlbm")).trimmed(), QString());
            EXPECT_EQ(list(w, "fds_xmbm", "fds_xmbm"), (QStringList{"001001", "001002", ""}));
        }
    }));
}

TEST_F(SelectorDb, EscapeInTheFormOrTheWindowClosesIt)
{
    grant({"001001"});
    for (bool inForm : {true, false}) {
        SCOPED_TRACE(inForm ? "form" : "window");
        bool closed = false;
        EXPECT_TRUE(reach("m_客户资料报表", [&](w_tjbb *w) {
            QWidget *target = inForm ? static_cast<QWidget *>(w->dw_1) : static_cast<QWidget *>(w->cbx_1);
            target->setFocus();
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(target, &esc);
            processEvents();
            closed = !ui::isValid(w) || !w->isVisible();
        }));
        EXPECT_TRUE(closed);
    }
}

} // namespace

namespace {

// A group of its own in the catalogue: listing flags 0, 1, null and 2 over two modules, and a group
// whose only report is kept out.
class SelectorTreeDb : public SelectorDb {
protected:
    void SetUp() override
    {
        SelectorDb::SetUp();
        execute("insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fds_flmc, fds_scmk, fdb_xsfs, fds_sjck) values "
                "('900001', '甲表', '测试报表', 'A', 0, 'd_test_a'), ('900002', '乙表', '测试报表', 'A', 1, 'd_test_b'), "
                "('900003', '丙表', '测试报表', 'B', null, null), ('900004', '丁表', '测试报表', 'B', 2, null), "
                "('900005', '戊表', '隐藏报表', 'A', 1, null)");
        grant({"001001"});
        EXPECT_TRUE(login(kReportRights));
    }
    // Opens the selector by name with `parm` and runs `script` once its tree is built.
    void open(const QVariant &parm, const std::function<void(w_tjbb *)> &script)
    {
        bool seen = false;
        responder.onWindow(QStringLiteral("w_tjbb"), [&](ui::Window *w) {
            seen = true;
            processEvents();
            script(static_cast<w_tjbb *>(w));
            if (ui::isValid(w))
                w->forceClose();
        });
        ui::openWindow(QStringLiteral("w_tjbb"), parm);
        processEvents();
        EXPECT_TRUE(seen);
    }
    // "group: code code ..." per first-level item.
    static QStringList tree(w_tjbb *w)
    {
        QStringList out;
        for (long root = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem); root > 0;
             root = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, root)) {
            ui::TreeViewItem item;
            w->tv_1->getItem(root, item);
            QStringList codes;
            for (long c = w->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, root); c > 0;
                 c = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, c)) {
                ui::TreeViewItem child;
                w->tv_1->getItem(c, child);
                codes << child.data.toString();
            }
            codes.sort();
            out << item.label + u':' + codes.join(u' ');
        }
        return out;
    }
};

TEST_F(SelectorTreeDb, TheTreeListsTheGroupsReportsByListingFlagOrModule)
{
    struct Case { const char *name; QStringList texts; QStringList tree; bool chosen; };
    const Case cases[] = {
        {"one text: flags other than 1, null kept out", {"测试报表"}, {"测试报表:900001 900004"}, true},
        {"two texts: the module, whatever the flag", {"测试报表", "A"}, {"测试报表:900001 900002"}, true},
        {"three texts: the flags again", {"测试报表", "B", "x"}, {"测试报表:900001 900004"}, true},
        {"a module key holding a quote stays one value", {"测试报表", "A' or '1'='1"}, {"测试报表:"}, false},
        {"a group without rows", {"无此报表"}, {}, false},
        {"a group whose reports are all kept out", {"隐藏报表"}, {"隐藏报表:"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(QVariant(c.texts), [&](w_tjbb *w) {
            EXPECT_EQ(tree(w), c.tree);
            EXPECT_EQ(!w->is_bbbm.isEmpty(), c.chosen);
            if (c.chosen) {
                const long current = w->tv_1->findItem(ui::TreeNavigation::CurrentTreeItem);
                ui::TreeViewItem item;
                w->tv_1->getItem(current, item);
                EXPECT_EQ(item.data.toString(), w->is_bbbm);
                EXPECT_EQ(item.label, w->is_bbsm);
            }
        });
    }
}

TEST_F(SelectorTreeDb, ChoosingAReportTakesItsLayoutAndEmptiesTheScopeFormAlone)
{
    gstru_cs p;
    p.s[1] = QStringLiteral("测试报表");
    open(QVariant::fromValue(p), [&](w_tjbb *w) {
        auto handleOf = [w](const QString &code) {
            const long root = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
            for (long c = w->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, root); c > 0;
                 c = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, c)) {
                ui::TreeViewItem item;
                w->tv_1->getItem(c, item);
                if (item.data.toString() == code)
                    return c;
            }
            return 0L;
        };
        w->tv_1->selectItem(handleOf(QStringLiteral("900001")));
        processEvents();
        EXPECT_EQ(w->is_bbmc, QStringLiteral("d_test_a"));
        w->em_1->setText(QStringLiteral("2001-02"));
        setField(w->dw_1, QStringLiteral("fds_xmbm"), QStringLiteral("001001"));
        // A report without a layout: none, never the previous report's.
        w->tv_1->selectItem(handleOf(QStringLiteral("900004")));
        processEvents();
        EXPECT_EQ(w->is_bbbm, QStringLiteral("900004"));
        EXPECT_EQ(w->is_bbsm, QStringLiteral("丁表"));
        EXPECT_EQ(w->is_bbmc, QString());
        EXPECT_EQ(w->dw_1->rowCount(), 1);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_xmbm")).trimmed(), QString());
        EXPECT_EQ(w->em_1->text().left(7), QStringLiteral("2001-02"));
        // The group's item leaves the current report.
        w->tv_1->selectItem(w->tv_1->findItem(ui::TreeNavigation::RootTreeItem));
        processEvents();
        EXPECT_EQ(w->is_bbbm, QStringLiteral("900004"));
    });
}

TEST_F(SelectorTreeDb, ThePopupExpandsAndCollapsesTheTreeAndForgetsItsCommand)
{
    struct Case { const char *group; const char *item; bool expanded; };
    const Case cases[] = {
        {"测试报表", "m_unexpandall", false},
        {"测试报表", "m_expandall", true},
        {"测试报表", "", false},   // dismissed after an expand and a collapse: the expand is not repeated
        {"无此报表", "m_expandall", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.item);
        open(QVariant(QStringList{QString::fromUtf8(c.group)}), [&](w_tjbb *w) {
            const long root = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
            if (root > 0 && !c.expanded)
                w->tv_1->expandItem(root);
            if (*c.item == 0) {
                responder.answerPopup(QStringLiteral("m_expandall"));
                w->tv_1->trigger(QStringLiteral("rightclicked"), {QVariant(qlonglong(root))});
                w->tv_1->collapseItem(root);
            }
            responder.answerPopup(QString::fromLatin1(c.item));
            w->tv_1->trigger(QStringLiteral("rightclicked"), {QVariant(qlonglong(root))});
            ui::TreeViewItem item;
            if (root > 0) {
                w->tv_1->getItem(root, item);
                EXPECT_EQ(item.expanded, c.expanded);
            }
            EXPECT_EQ(message().StringParm, QString());
        });
    }
}

TEST_F(SelectorTreeDb, AParameterOfAnotherKindBeepsAndLeavesTheTreeEmpty)
{
    responder.answer(1, QStringLiteral("参数调用错误！"));
    const int beeps = responder.beeps();
    open(QVariant(42), [&](w_tjbb *w) {
        EXPECT_EQ(tree(w), QStringList());
        EXPECT_TRUE(w->is_bbbm.isEmpty());
    });
    EXPECT_EQ(responder.beeps(), beeps + 1);
}

} // namespace

namespace {

TEST(SelectorDates, DateTimeDateConvertAndMinFollowTheirTables)
{
    struct Text { QString in, out; };
    const Text datetimes[] = {
        {QStringLiteral(" 2004-01-05 "), QStringLiteral("2004-1-5 00:00:00")},
        {QStringLiteral("2004-01-05 08:30:00"), QStringLiteral("2004-1-5 08:30:00")},
        {QStringLiteral("2004/1/5 8:30"), QStringLiteral("2004-1-5 8:30")},
        {QStringLiteral(""), QStringLiteral("error")},
        {QStringLiteral("abc"), QStringLiteral("error")},
        {QStringLiteral("2004-02-30"), QStringLiteral("error")},
        {QStringLiteral("2004-01-05 25:00:00"), QStringLiteral("error")},
        {QStringLiteral("2004-01-05 08:30' or 1=1"), QStringLiteral("error")},
    };
    for (const Text &t : datetimes)
        EXPECT_EQ(w_tjbb::wf_datetime(t.in), t.out) << t.in.toStdString();
    EXPECT_TRUE(w_tjbb::wf_datetime(QString()).isNull());

    const Text converts[] = {
        {QStringLiteral("2004-10-01"), QStringLiteral("2004-10-1")},
        {QStringLiteral("2004-01-05"), QStringLiteral("2004-1-5")},
        {QStringLiteral("no date"), QStringLiteral("1900-1-1")},
    };
    for (const Text &t : converts)
        EXPECT_EQ(w_tjbb::wf_dateconvert(t.in), t.out) << t.in.toStdString();
    EXPECT_TRUE(w_tjbb::wf_dateconvert(QString()).isNull());

    struct Min { long a, b, c, out; };
    const Min mins[] = {{0, 0, 0, 0}, {0, 0, 4, 4}, {0, 6, 0, 6}, {0, 5, 3, 3}, {7, 0, 0, 7},
                        {2, 0, 9, 2}, {8, 3, 0, 3}, {4, 2, 6, 2}, {-1, 5, 3, 0}, {5, 3, -2, 0}};
    for (const Min &m : mins)
        EXPECT_EQ(w_tjbb::wf_min(m.a, m.b, m.c), m.out) << m.a << ' ' << m.b << ' ' << m.c;
}

// Puts the scope values into the form's row: project, property type, building.
void scope(w_tjbb *w, const QString &xm, const QString &wy, const QString &dl)
{
    if (w->dw_1->rowCount() == 0)
        w->dw_1->insertRow(0);
    w->dw_1->setItem(1, QStringLiteral("fds_xmbm"), xm.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(xm));
    w->dw_1->setItem(1, QStringLiteral("fds_wylx"), wy.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(wy));
    w->dw_1->setItem(1, QStringLiteral("fds_dlbm"), dl.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(dl));
}

TEST_F(SelectorDb, TheScopeFilterBindsEachChosenValueOnTheColumnsGiven)
{
    grant({"001001"});
    const QString hostile = QStringLiteral("0'1% or 1=1");
    struct Case { QString xm, wy, dl; QStringList columns; QString sql; QVariantList values; };
    const QStringList all{QStringLiteral("fds_xmbm"), QStringLiteral("fds_wylx"), QStringLiteral("fds_dlbm")};
    const QStringList projectOnly{QStringLiteral("fds_xmbm"), QString(""), QString("")};
    const Case cases[] = {
        {{}, {}, {}, all, QString(), {}},
        {QStringLiteral("0001"), {}, QStringLiteral("000101"), all, QStringLiteral("fds_xmbm = ? and fds_dlbm = ?"), {QStringLiteral("0001"), QStringLiteral("000101")}},
        {QStringLiteral("0001"), QStringLiteral("01"), QStringLiteral("000101"), projectOnly, QStringLiteral("fds_xmbm = ?"), {QStringLiteral("0001")}},
        {{}, QStringLiteral("01"), {}, all, QStringLiteral("fds_wylx = ?"), {QStringLiteral("01")}},
        {QStringLiteral("0001"), QStringLiteral("   "), {}, all, QStringLiteral("fds_xmbm = ? and fds_wylx = ?"), {QStringLiteral("0001"), QStringLiteral("   ")}},
        {hostile, QStringLiteral("01"), QStringLiteral("B"), all, QStringLiteral("fds_xmbm = ? and fds_wylx = ? and fds_dlbm = ?"), {hostile, QStringLiteral("01"), QStringLiteral("B")}},
        {QStringLiteral("0001"), {}, QStringLiteral("B"), {QStringLiteral("tb_zl_fczlb.fds_xmbm"), QStringLiteral("tb_zl_fczlb.fds_wylx"), QStringLiteral("tb_zl_dlb.fds_dlbm")},
         QStringLiteral("tb_zl_fczlb.fds_xmbm = ? and tb_zl_dlb.fds_dlbm = ?"), {QStringLiteral("0001"), QStringLiteral("B")}},
    };
    EXPECT_TRUE(reach("m_财务报表", [&](w_tjbb *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.sql.toStdString());
            scope(w, c.xm, c.wy, c.dl);
            const BoundCondition f = w->wf_getfilter(c.columns[0], c.columns[1], c.columns[2]);
            EXPECT_EQ(f.sql, c.sql);
            EXPECT_EQ(f.values, c.values);
        }
    }));
}

TEST_F(SelectorDb, TheNameConditionsMatchPartsOfNamesWithTheirValuesBound)
{
    grant({"001001"});
    const QString xmIn = QStringLiteral("fds_xmbm in (select fds_xmbm from tb_zl_xmb where fds_xmmc like ?)");
    const QString wyIn = QStringLiteral("fds_wylx in (select fds_lxbm from tb_zl_wylxb where fds_lxmc like ?)");
    const QString dlIn = QStringLiteral("fds_dlbm in (select fds_dlbm from tb_zl_dlb where fds_dlmc like ?)");
    const QString hostile = QStringLiteral("a'b% or 1=1");
    const QString P = QStringLiteral("P"), T = QStringLiteral("T"), B = QStringLiteral("B");
    const auto pct = [](const QString &v) { return QVariant(u'%' + v + u'%'); };
    struct Case { const char *code; QString xm, wy, dl; QString sql; QVariantList values; };
    const Case cases[] = {
        {"000003", {}, {}, {}, QString(), {}},
        {"000006", {}, {}, {}, QString(), {}},
        {"000004", {}, {}, {}, QString(), {}},
        {"000001", P, T, B, xmIn + QStringLiteral(" and fdb_scbs = 0"), {pct(P)}},
        {"000002", P, T, B, xmIn + QStringLiteral(" and ") + dlIn, {pct(P), pct(B)}},
        {"000002", {}, T, {}, QString(), {}},
        {"000003", P, T, B, xmIn + QStringLiteral(" and ") + wyIn + QStringLiteral(" and ") + dlIn, {pct(P), pct(T), pct(B)}},
        {"000003", P, {}, B, xmIn + QStringLiteral(" and ") + dlIn, {pct(P), pct(B)}},
        {"000003", {}, {}, B, dlIn, {pct(B)}},
        {"000007", P, {}, {}, QStringLiteral("tb_zl_fczlb.fds_fcbm in (select fds_fcbm from tb_zl_fczlb where ") + xmIn + u')', {pct(P)}},
        {"000008", hostile, {}, {}, QStringLiteral("tb_zl_fczlb.fds_fcbm in (select fds_fcbm from tb_zl_fczlb where ") + xmIn + u')', {pct(hostile)}},
        {"000004", P, T, B, QStringLiteral("Pos(xmmc, 'P') > 0 and Pos(name_1, 'T') > 0 and Pos(dlmc, 'B') > 0"), {}},
        {"000004", hostile, {}, {}, QStringLiteral("Pos(xmmc, ") + dw::Expression::literal(hostile) + QStringLiteral(") > 0"), {}},
        {"000005", P, T, B, QString(), {}},
        {"000012", P, T, B, QString(), {}},
        {"", P, T, B, QString(), {}},
    };
    EXPECT_TRUE(reach("m_财务报表", [&](w_tjbb *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.code) + " " + c.sql.toStdString());
            w->is_bbbm = QString::fromLatin1(c.code);
            scope(w, c.xm, c.wy, c.dl);
            const BoundCondition f = w->wf_getcxtj();
            EXPECT_EQ(f.sql, c.sql);
            EXPECT_EQ(f.values, c.values);
            if (QLatin1String(c.code) == "000004" && !f.sql.isEmpty()) {
                EXPECT_TRUE(dw::Expression::parse(f.sql).isValid());
            }
        }
    }));
}

} // namespace
