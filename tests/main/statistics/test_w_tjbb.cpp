// The statistics report selector reached from each report item of the main menu: the tag and the
// period area per group, the start months of the first grant, the scope lists the operator's grants
// allow, the building list's cascade, and the keys that close it.
#include "finlib/NoticeFixture.h"

#include "fun/globals.h"

#include "main/kit/uo_comctl_datetime.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/dw/Expression.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/Units.h"
#include "support/PdfText.h"
#include "syslib/reports/w_rept_borw.h"
#include "syslib/statistics/w_tjbb.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QRegularExpression>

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
        // The set-up's empty entry, then the one the inputs' switch adds on each run.
        EXPECT_EQ(list(w, "fds_xmbm", "fds_xmbm"), (QStringList{"", ""}));
        EXPECT_EQ(list(w, "fds_wylx", "fds_lxbm"), (QStringList{"", ""}));
        EXPECT_EQ(list(w, "fds_dlbm", "fds_dlbm"), QStringList{QString()});
    }));
}

TEST_F(SelectorDb, TheListsHoldTheGrantedProjectsWithALiveRoomThenAnEmptyEntry)
{
    // 001003 has no room, 001004 is deleted.
    grant({"001001", "001002", "001003", "001004"});
    EXPECT_TRUE(reach("m_财务报表", [](w_tjbb *w) {
        // As it opens: the set-up's empty project entry, then one more in each of the project and
        // type lists from the inputs' switch the set-up ends with.
        EXPECT_EQ(list(w, "fds_xmbm", "fds_xmbm"), (QStringList{"001001", "001002", "", ""}));
        EXPECT_EQ(list(w, "fds_wylx", "fds_lxbm"), (QStringList{"L1", "L2", ""}));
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
        // The group's first report chosen, which takes the three scope columns.
        processEvents();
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
            EXPECT_EQ(list(w, "fds_xmbm", "fds_xmbm"), (QStringList{"001001", "001002", "", ""}));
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

namespace {

// Reports of the finance group, one per kind of input, each with a layout, reached from the menu.
class SelectorInputsDb : public SelectorDb {
protected:
    void SetUp() override
    {
        SelectorDb::SetUp();
        grant({"001001"});
    }
    void offer(const QStringList &codes, const char *layout = "d_rept_yskylb")
    {
        for (const QString &c : codes)
            execute("update tb_gy_bbmc set fds_flmc = '财务统计报表', fdb_xsfs = 0, fds_sjck = ? where fds_bbbm = ?",
                    {QString::fromLatin1(layout), c});
    }
    static long handleOf(w_tjbb *w, const QString &code)
    {
        for (long root = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem); root > 0;
             root = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, root))
            for (long c = w->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, root); c > 0;
                 c = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, c)) {
                ui::TreeViewItem item;
                w->tv_1->getItem(c, item);
                if (item.data.toString() == code)
                    return c;
            }
        ADD_FAILURE() << "no report " << code.toStdString();
        return 0;
    }
    static void choose(w_tjbb *w, const QString &code)
    {
        // The tree's posted build and first choice come first.
        processEvents();
        w->tv_1->selectItem(handleOf(w, code));
        processEvents();
        EXPECT_EQ(w->is_bbbm, code);
    }
    // "uo_1 uo_2 em_1 em_2" enabled as 1 or 0, then the scope columns' tab orders, "on" or "off" for
    // each colour: "1100 10/20/30 on/on/on off"; the subscribed item last.
    static QString looks(w_tjbb *w)
    {
        QString out;
        for (QWidget *p : std::initializer_list<QWidget *>{w->uo_1, w->uo_2, w->em_1, w->em_2})
            out += p->isEnabled() ? u'1' : u'0';
        QStringList tabs, colours;
        for (const char *c : {"fds_xmbm", "fds_wylx", "fds_dlbm", "fds_hx"}) {
            tabs << w->dw_1->describe(QString::fromLatin1(c) + QStringLiteral(".tabsequence"));
            const QString colour = w->dw_1->describe(QString::fromLatin1(c) + QStringLiteral(".background.color"));
            colours << (colour == u"16777215" ? QStringLiteral("on") : colour == QString::number(gl_backcolor) ? QStringLiteral("off") : colour);
        }
        return out + u' ' + tabs.join(u'/') + u' ' + colours.join(u'/');
    }
    static QString box(w_tjbb *w)
    {
        return QStringLiteral("%1%2").arg(w->cbx_1->isChecked() ? "ticked" : "unticked", w->cbx_1->isEnabled() ? "" : " locked");
    }
};

TEST_F(SelectorInputsDb, EachReportSwitchesOnItsInputsAndTheUntickItsPartOfTheData)
{
    struct Case { const char *code; const char *box; const char *looks; const char *unticked; };
    const Case cases[] = {
        {"000002", "ticked", "0000 0/0/0/0 off/off/off/off", "0000 10/0/0/0 on/off/off/off"},
        {"000003", "ticked", "0000 0/0/0/0 off/off/off/off", "0000 10/20/30/0 on/on/on/off"},
        {"000018", "ticked", "0000 0/0/0/0 off/off/off/off", "0011 10/20/30/0 on/on/on/off"},
        {"000094", "ticked", "0000 0/0/0/0 off/off/off/off", "1100 10/20/30/0 on/on/on/off"},
        {"000001", "ticked locked", "0000 0/0/0/0 off/off/off/off", nullptr},
        {"000014", "unticked locked", "1100 10/20/30/0 on/on/on/off", nullptr},
        {"000025", "unticked locked", "1100 10/20/0/0 on/on/off/off", nullptr},
        {"000060", "unticked locked", "1100 10/0/0/0 on/off/off/off", nullptr},
        {"000043", "unticked locked", "1100 0/0/0/0 off/off/off/off", nullptr},
        {"000103", "unticked locked", "1000 0/0/0/0 off/off/off/off", nullptr},
        {"000009", "unticked locked", "0011 10/20/30/0 on/on/on/off", nullptr},
        {"000031", "unticked locked", "0011 10/0/30/0 on/off/on/off", nullptr},
        {"000087", "unticked locked", "0011 10/0/0/0 on/off/off/off", nullptr},
        {"000054", "unticked locked", "0011 0/0/0/0 off/off/off/off", nullptr},
        {"000081", "unticked locked", "0010 10/20/30/0 on/on/on/off", nullptr},
    };
    QStringList codes;
    for (const Case &c : cases)
        codes << QString::fromLatin1(c.code);
    offer(codes + QStringList{QStringLiteral("000012")});
    EXPECT_TRUE(reach("m_财务报表", [&](w_tjbb *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.code);
            choose(w, QString::fromLatin1(c.code));
            EXPECT_EQ(box(w), QString::fromLatin1(c.box));
            EXPECT_EQ(looks(w), QString::fromLatin1(c.looks));
            if (!c.unticked)
                continue;
            EXPECT_TRUE(click(w, QStringLiteral("cbx_1")));
            EXPECT_EQ(box(w), QStringLiteral("unticked"));
            EXPECT_EQ(looks(w), QString::fromLatin1(c.unticked));
            // Ticked again: everything off again, the box ticked and free.
            EXPECT_TRUE(click(w, QStringLiteral("cbx_1")));
            EXPECT_EQ(box(w), QStringLiteral("ticked"));
            EXPECT_EQ(looks(w), QString::fromLatin1(c.looks));
        }
        // A report in no row: all off, the box as the last report left it.
        choose(w, QStringLiteral("000081"));
        choose(w, QStringLiteral("000012"));
        EXPECT_EQ(box(w), QStringLiteral("unticked locked"));
        EXPECT_EQ(looks(w), QStringLiteral("0000 0/0/0/0 off/off/off/off"));
    }));
}

TEST_F(SelectorInputsDb, NoReportChosenLeavesEverythingOffAndTheUntickClosesTheScopeTabs)
{
    // A group without reports: the inputs the scope form's set-up leaves.
    EXPECT_TRUE(reach("m_客户资料报表", [&](w_tjbb *w) {
        EXPECT_TRUE(w->is_bbbm.isEmpty());
        EXPECT_EQ(looks(w), QStringLiteral("0000 0/0/0/0 off/off/off/off"));
        EXPECT_EQ(box(w), QStringLiteral("unticked"));
        // Ticked and unticked with no report: the tick changes nothing of the box, the untick only
        // the tab orders, which are already closed.
        EXPECT_TRUE(click(w, QStringLiteral("cbx_1")));
        EXPECT_EQ(box(w), QStringLiteral("ticked"));
        w->dw_1->setTabOrder(QStringLiteral("fds_wylx"), 20);
        EXPECT_TRUE(click(w, QStringLiteral("cbx_1")));
        EXPECT_EQ(looks(w), QStringLiteral("0000 0/0/0/0 off/off/off/off"));
    }));
}

TEST_F(SelectorInputsDb, ValuesStayWhileTheirInputsAreOffAndEachRunAddsAnEmptyEntry)
{
    offer({QStringLiteral("000009"), QStringLiteral("000043"), QStringLiteral("000018")});
    EXPECT_TRUE(reach("m_财务报表", [&](w_tjbb *w) {
        choose(w, QStringLiteral("000009"));
        w->em_1->setText(QStringLiteral("2001-02"));
        choose(w, QStringLiteral("000043"));
        EXPECT_FALSE(w->em_1->isEnabled());
        EXPECT_EQ(w->em_1->text().left(7), QStringLiteral("2001-02"));

        choose(w, QStringLiteral("000018"));
        EXPECT_TRUE(click(w, QStringLiteral("cbx_1")));
        setField(w->dw_1, QStringLiteral("fds_xmbm"), QStringLiteral("001001"));
        const QStringList projects = list(w, "fds_xmbm", "fds_xmbm");
        const QStringList types = list(w, "fds_wylx", "fds_lxbm");
        const QStringList buildings = list(w, "fds_dlbm", "fds_dlbm");
        EXPECT_TRUE(click(w, QStringLiteral("cbx_1")));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_xmbm")), QStringLiteral("001001"));
        EXPECT_EQ(list(w, "fds_xmbm", "fds_xmbm"), projects + QStringList{QString()});
        EXPECT_EQ(list(w, "fds_wylx", "fds_lxbm"), types + QStringList{QString()});
        EXPECT_EQ(list(w, "fds_dlbm", "fds_dlbm"), buildings);
    }));
}

} // namespace

namespace {

// Small report layouts over the real tables that offer the columns the reports' conditions name
// (tests/main/fixtures): d_t_any, one line per receivable with its dates under the names the date
// reports compare; d_t_month, the arrears view's months with the room view's scope, the
// receivables' and the readings' months and the leases' contract dates.

// d_t_any's lines read by retrieval arguments: months, dates, or dates and a project.
QString byArguments(const char *where, const char *arguments)
{
    QString text = dw::layoutText(QStringLiteral("d_t_any"));
    text.replace(QStringLiteral(") t ORDER BY"), QStringLiteral(") t WHERE %1 ORDER BY").arg(QString::fromLatin1(where)));
    text.replace(QStringLiteral("ORDER BY fds_fjh, fds_yf\" )"),
                 QStringLiteral("ORDER BY fds_fjh, fds_yf\" arguments=(%1) )").arg(QString::fromLatin1(arguments)));
    return text;
}

// The finance group's reports on these layouts, run from 确定 into the browser.
class SelectorRunDb : public SelectorInputsDb {
protected:
    void SetUp() override
    {
        SelectorInputsDb::SetUp();
        dw::registerLayoutDir(QStringLiteral(VQ_SOURCE_DIR "/tests/main/fixtures"));
        dw::registerLayout(QStringLiteral("d_t_months"), byArguments("fds_yf >= :ks and fds_yf <= :js", "(\"ks\", string),(\"js\", string)"));
        dw::registerLayout(QStringLiteral("d_t_dates"), byArguments("fdd_sfrq >= :ks and fdd_sfrq <= :js", "(\"ks\", datetime),(\"js\", datetime)"));
        dw::registerLayout(QStringLiteral("d_t_project"), byArguments("fdd_sfrq >= :ks and fdd_sfrq <= :js and fds_xmbm = :xm",
                                                                      "(\"ks\", datetime),(\"js\", datetime),(\"xm\", string)"));
        // 2-101 and 10-101 of 001001, 1-101 of 001002; months 202401 to 202403, due on the 10th.
        for (int room : {1, 2, 4})
            for (int m = 1; m <= 3; ++m)
                receivable(room, QStringLiteral("20240%1").arg(m), QStringLiteral("801001001"), QStringLiteral("%1.00").arg(room * 10 + m),
                           QStringLiteral("2024-0%1-%2").arg(m).arg(m == 1 ? 31 : 10));
        execute("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fdd_htrq) values ('L1', 'R1', ?)", {QDateTime(QDate(2024, 1, 15), QTime(0, 0))});
        // 009001 is the parent of the granted 001001, 009002 of the other project; a room of each,
        // and one without a room number, each with one receivable of May.
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs) values ('009001', 'P', '总区', 0), ('009002', 'Q', '别区', 0)");
        execute("update tb_zl_xmb set fds_sssj = '009001' where fds_xmbm = '001001'");
        execute("update tb_zl_xmb set fds_sssj = '009002' where fds_xmbm = '001002'");
        const char *more[][3] = {{"R5", "5-501", "009001"}, {"R6", "6-601", "009002"}, {"R7", "", "001002"}};
        for (int i = 0; i < 3; ++i) {
            execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fdb_scbs) values (?, ?, ?, '001002001', 'L1', 0)",
                    {QString::fromLatin1(more[i][0]), QString::fromLatin1(more[i][1]), QString::fromLatin1(more[i][2])});
            receivable(5 + i, QStringLiteral("202405"), QStringLiteral("801001001"), QStringLiteral("9.00"), QStringLiteral("2024-05-20"));
        }
    }
    // Chooses the report, sets the inputs and presses 确定; the browser it opened, or none.
    ui::Window *run(w_tjbb *w, const QString &code, bool all, const QString &project, const QString &months, const QString &dates)
    {
        choose(w, code);
        if (all != w->cbx_1->isChecked())
            click(w, QStringLiteral("cbx_1"));
        if (!project.isNull())
            w->dw_1->setItem(1, QStringLiteral("fds_xmbm"), project);
        if (!months.isEmpty()) {
            w->em_1->setText(months.section(u' ', 0, 0));
            w->em_2->setText(months.section(u' ', 1, 1));
        }
        if (!dates.isEmpty()) {
            w->uo_1->iuodatetime.of_setdatetime(QDateTime(QDate::fromString(dates.section(u' ', 0, 0), Qt::ISODate), QTime(0, 0)));
            w->uo_2->iuodatetime.of_setdatetime(QDateTime(QDate::fromString(dates.section(u' ', 1, 1), Qt::ISODate), QTime(0, 0)));
        }
        ui::Window *before = ui::findOpenWindow(QStringLiteral("w_rept_borw"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        processEvents();
        ui::Window *b = ui::findOpenWindow(QStringLiteral("w_rept_borw"));
        return b != before ? b : nullptr;
    }
    QString granted(const QString &column)
    {
        return oneOf(db().dbms(), column, {QStringLiteral("001001")}).sql;
    }
    static QStringList rows(ui::Window *b)
    {
        auto *dw = control<ui::DwControl>(b, QStringLiteral("dw_1"));
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->getItemString(r, QStringLiteral("fds_fjh")).trimmed() + u' ' + dw->getItemString(r, QStringLiteral("fds_yf")).trimmed();
        out.sort();
        return out;
    }
};

QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

TEST_F(SelectorRunDb, EachReportHandsTheBrowserItsConditionFilterHeaderAndFlags)
{
    const QString G = QStringLiteral("<G>");
    const QString hostile = QStringLiteral("0'1% or 1=1");
    struct Case {
        const char *code, *layout; bool all; QString project; const char *months, *dates;
        const char *flags;     // s[1] s[2] s[9]
        QString where;         // <G:column> stands for the operator's projects on that column
        QVariantList values;   // the projects' one value left out
        QString header, filter;
        QStringList rows;      // where the layout shows them
    };
    const QString m = QStringLiteral("2024-01 2024-02"), d = QStringLiteral("2024-01-01 2024-01-31");
    const Case cases[] = {
        {"000002", "d_t_any", true, {}, "", "", "TTT", QStringLiteral("<G:fds_xmbm>"), {}, {}, {},
         {"10-101 202401", "10-101 202402", "10-101 202403", "2-101 202401", "2-101 202402", "2-101 202403"}},
        // The granted project and its parent; not the parent of a project the operator may not see.
        {"000001", "d_t_any", true, {}, "", "", "TTT",
         QStringLiteral("(<G:fds_xmbm> or fds_xmbm in (select fds_sssj from tb_zl_xmb where fdb_scbs = 0 and <G:fds_xmbm>))"), {}, {}, {},
         {"10-101 202401", "10-101 202402", "10-101 202403", "2-101 202401", "2-101 202402", "2-101 202403", "5-501 202405"}},
        {"000004", "d_t_month", true, {}, "", "", "FTT", QStringLiteral("<G:v_tb_zl_fczlb.fds_xmbm>"), {}, {}, {}, {}},
        {"000032", "d_t_any", true, {}, "", "", "FFT", QString(), {}, {}, {}, {}},
        {"000059", "d_t_any", true, {}, "", "", "TTT", QStringLiteral("<G:substr(fds_zbbm, 1, 6)>"), {}, {}, {}, {}},
        {"000030", "d_t_any", true, {}, "", "", "TTT", QStringLiteral("fdn_mk = 0"), {}, {}, {}, {}},
        {"000040", "d_t_any", true, {}, "", "", "FTT", QString(), {}, {}, {}, {}},
        {"000003", "d_t_any", false, hostile, "", "", "TTT", QStringLiteral("fds_xmbm = ? and <G:fds_xmbm>"), {hostile}, {}, {}, {}},
        {"000060", "d_t_any", false, {}, "", "2024-01-01 2024-01-31", "TTT",
         QStringLiteral("<G:fds_xmbm> and fdd_zzrq >= ? and fdd_zzrq <= ?"), {at("2024-01-01 00:00:00.000"), at("2024-01-31 00:00:00.000")},
         QStringLiteral("统计日期：2024-01-01 至 2024-01-31"), {}, {"10-101 202401", "2-101 202401"}},
        {"000046", "d_t_any", false, {}, "", "2024-01-01 2024-01-31", "TTT", QStringLiteral("fdd_tzrq >= ? and fdd_tzrq < ?"),
         {at("2024-01-01 00:00:00.000"), at("2024-02-01 00:00:00.000")}, QStringLiteral("统计日期：2024-01-01 至 2024-01-31"), {},
         {"1-101 202401", "10-101 202401", "2-101 202401"}},
        {"000048", "d_t_any", false, {}, "", "2024-01-01 2024-01-30", "TTT", QStringLiteral("fdd_tzrq >= ? and fdd_tzrq <= ?"),
         {at("2024-01-01 00:00:00.000"), at("2024-01-30 00:00:00.000")}, QStringLiteral("统计日期：2024-01-01 至 2024-01-30"), {}, {}},
        {"000088", "d_t_any", false, QStringLiteral("001001"), "", "2024-01-31 2024-01-31", "TTT",
         QStringLiteral("fds_xmbm = ? and fdd_lfrq >= ? and fdd_lfrq <= ? and <G:fds_xmbm>"),
         {QStringLiteral("001001"), at("2024-01-31 00:00:00.000"), at("2024-01-31 23:59:59.999")},
         QStringLiteral("来访日期： 2024-01-31 至 2024-01-31"), {}, {"10-101 202401", "2-101 202401"}},
        {"000101", "d_t_any", false, {}, "", "2024-01-01 2024-01-31", "FTT",
         QStringLiteral("((<G:fds_xmbm> and fdd_sfrq >= ? and fdd_sfrq <= ?) or fds_fjh = '')"),
         {at("2024-01-01 00:00:00.000"), at("2024-01-31 00:00:00.000")}, QStringLiteral("统计日期：2024-01-01 至 2024-01-31"), {},
         {" 202405", "10-101 202401", "2-101 202401"}},
        {"000009", "d_t_month", false, QStringLiteral("001001"), "2024-02 2024-03", "", "TTT",
         QStringLiteral("v_tb_zl_fczlb.fds_xmbm = ? and v_cw_qkmxb.fds_yf >= ? and v_cw_qkmxb.fds_yf <= ? and <G:v_tb_zl_fczlb.fds_xmbm>"),
         {QStringLiteral("001001"), QStringLiteral("202402"), QStringLiteral("202403")}, QStringLiteral("应收月份： 202402 至 202403"), {},
         {"10-101 202402", "10-101 202403", "2-101 202402", "2-101 202403"}},
        {"000117", "d_t_month", false, {}, "2024-03 2024-03", "", "TTT",
         QStringLiteral("<G:v_tb_zl_fczlb.fds_xmbm> and tb_cw_ysmxb.fds_yf >= ? and tb_cw_ysmxb.fds_yf <= ?"),
         {QStringLiteral("202403"), QStringLiteral("202403")}, QStringLiteral("月份： 202403 至 202403"), {}, {"10-101 202403", "2-101 202403"}},
        {"000118", "d_t_month", false, {}, "2024-03 2024-03", "", "TTT",
         QStringLiteral("<G:v_tb_zl_fczlb.fds_xmbm> and tb_cw_cbjlb.fds_yf >= ? and tb_cw_cbjlb.fds_yf <= ?"),
         {QStringLiteral("202403"), QStringLiteral("202403")}, QStringLiteral("月份： 202403 至 202403"), {}, {}},
        {"000018", "d_t_month", false, QStringLiteral("001001"), "2024-02 2024-02", "", "TTT",
         QStringLiteral("v_tb_zl_fczlb.fds_xmbm = ? and <G:v_tb_zl_fczlb.fds_xmbm> and tb_cw_cbjlb.fds_yf >= ? and tb_cw_cbjlb.fds_yf <= ?"),
         {QStringLiteral("001001"), QStringLiteral("202402"), QStringLiteral("202402")},
         QStringLiteral("月份： 202402 至 202402   打印日期：") + reader().serverNow().date().toString(QStringLiteral("yyyy年MM月dd日")), {}, {}},
        {"000094", "d_t_month", false, {}, "", "2024-01-01 2024-01-31", "TTT",
         QStringLiteral("<G:v_tb_zl_fczlb.fds_xmbm> and tb_zl_zljlb.fdd_htrq >= ? and tb_zl_zljlb.fdd_htrq <= ?"),
         {at("2024-01-01 00:00:00.000"), at("2024-01-31 00:00:00.000")}, QStringLiteral("合同日期：2024-01-01 至 2024-01-31"), {},
         {"2-101 202401", "2-101 202402", "2-101 202403"}},
        {"000054", "d_t_any", false, {}, "2024-03 2024-04", "", "TTT", QStringLiteral("fds_yf >= ? and fds_yf <= ?"),
         {QStringLiteral("202403"), QStringLiteral("202404")}, QStringLiteral("办理月份： 202403 至 202404"), {},
         {"1-101 202403", "10-101 202403", "2-101 202403"}},
        {"000015", "d_t_any", false, QStringLiteral("001001"), "2024-02 2024-02", "", "TTT", QStringLiteral("***"), {},
         QStringLiteral("收入月份： 202402 至 202402"),
         QStringLiteral("fds_xmbm = '001001' and fds_yf >= '202402' and fds_yf <= '202402' and fds_xmbm in ('001001')"),
         {"10-101 202402", "2-101 202402"}},
        {"000027", "d_t_any", false, hostile, "2024-02 2024-03", "", "TTT", QStringLiteral("***"), {},
         QStringLiteral("统计月份： 202402 至 202403"),
         QStringLiteral("fds_xmbm = ") + dw::Expression::literal(hostile) + QStringLiteral(" and fds_xmbm in ('001001')"), {}},
        {"000024", "d_t_any", false, {}, "", "2024-01-10 2024-02-10", "TTT", QStringLiteral("***"), {},
         QStringLiteral("收款日期：2024-01-10 至 2024-02-10"),
         QStringLiteral("fds_yf <> '000000' and fdd_sfrq >= 2024-01-10 and fdd_sfrq <= 2024-02-10 and fds_xmbm in ('001001')"),
         {"10-101 202401", "10-101 202402", "2-101 202401", "2-101 202402"}},
        {"000081", "d_t_any", false, {}, "2024-05 2024-05", "", "FTT", QStringLiteral("***"), {}, QStringLiteral("年度：2024年"),
         QStringLiteral("nd = '2024'"), {}},
        {"000102", "d_t_any", false, QStringLiteral("001001"), "2024-01 2024-02", "", "TTT", QString(), {},
         QStringLiteral("月份： 202401 至 202402"), QStringLiteral("fds_xmbm = '001001' and fds_xmbm in ('001001')"), {}},
        {"000103", "d_t_any", false, {}, "", "2024-01-01 2024-01-31", "TTT", QStringLiteral("***"), {},
         QStringLiteral("日期：2024-01-01 至 2024-01-31"), {}, {}},
    };
    QStringList codes;
    for (const Case &c : cases)
        codes << QString::fromLatin1(c.code);
    for (const Case &c : cases)
        offer({QString::fromLatin1(c.code)}, c.layout);
    EXPECT_TRUE(reach("m_财务报表", [&](w_tjbb *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.code);
            ui::Window *b = run(w, QString::fromLatin1(c.code), c.all, c.project, QString::fromLatin1(c.months), QString::fromLatin1(c.dates));
            ASSERT_TRUE(b);
            const gstru_cs &r = static_cast<w_rept_borw *>(b)->ijg_cs;
            EXPECT_EQ(r.s.size(), 9);
            EXPECT_EQ(r.s.value(1) + r.s.value(2) + r.s.value(9), QString::fromLatin1(c.flags));
            EXPECT_EQ(r.s.value(3), QString::fromLatin1(c.layout));
            EXPECT_EQ(r.s.value(6), QString::fromLatin1(c.code));
            EXPECT_EQ(r.s.value(5), w->is_bbsm);
            QString where = c.where;
            static const QRegularExpression marker(QStringLiteral("<G:([^>]+)>"));
            for (QRegularExpressionMatch g = marker.match(where); g.hasMatch(); g = marker.match(where))
                where.replace(g.capturedStart(), g.capturedLength(), granted(g.captured(1)));
            EXPECT_EQ(r.s.value(4), where);
            // The projects travel as one value wherever their marker stands.
            QVariantList values = r.values;
            const QVariant projects = oneOf(db().dbms(), QStringLiteral("x"), {QStringLiteral("001001")}).values.value(0);
            values.removeAll(projects);
            EXPECT_EQ(values, c.values);
            EXPECT_EQ(r.values.size() - values.size(), c.where.count(QStringLiteral("<G:")));
            EXPECT_EQ(r.s.value(7), c.header);
            EXPECT_EQ(r.s.value(8), c.filter);
            if (!c.rows.isEmpty()) {
                EXPECT_EQ(rows(b), c.rows);
            }
            b->forceClose();
            // The selector stays with what the operator gave it.
            EXPECT_TRUE(ui::isValid(w) && w->isVisible());
            EXPECT_EQ(w->is_bbbm, QString::fromLatin1(c.code));
        }
    }));
}

} // namespace

namespace {

TEST_F(SelectorRunDb, AMissingReportLayoutOrConditionIsToldAndOpensNoBrowser)
{
    struct Case { const char *code, *layout; QString project; const char *message; bool beeps; };
    const Case cases[] = {
        {"000043", "", {}, "请选择要打印的报表!", true},
        {"000044", "d_no_such_layout", {}, "该功能暂未提供！", false},
        {"000002", "d_t_any", {}, "请选择过滤条件！", false},
        {"000012", "d_t_any", QStringLiteral("001001"), "请选择过滤条件！", false},
        {"000031", "d_t_any", {}, "请选择项目!", false},
        {"000102", "d_t_any", {}, "请选择项目!", false},
    };
    for (const Case &c : cases)
        offer({QString::fromLatin1(c.code)}, c.layout);
    offer({QStringLiteral("000028")}, "d_t_any");
    EXPECT_TRUE(reach("m_财务报表", [&](w_tjbb *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.code);
            const int beeps = responder.beeps();
            responder.answer(1, QString::fromUtf8(c.message));
            // 000002 with 全部数据 unticked asks for a project.
            EXPECT_FALSE(run(w, QString::fromLatin1(c.code), false, c.project, "2024-01 2024-01", ""));
            EXPECT_EQ(responder.pending(), 0);
            EXPECT_EQ(responder.beeps(), beeps + (c.beeps ? 1 : 0));
        }
        // 全部数据 on a report whose whole data has no condition: the browser opens on all of it.
        ui::Window *b = run(w, QStringLiteral("000028"), true, {}, "", "");
        ASSERT_TRUE(b);
        const gstru_cs &r = static_cast<w_rept_borw *>(b)->ijg_cs;
        EXPECT_EQ(r.s.value(4) + r.s.value(7) + r.s.value(8), QString());
        EXPECT_EQ(rows(b).size(), 12);
        // A second run opens a browser of its own beside the first.
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        processEvents();
        QList<ui::Window *> browsers;
        for (QWidget *top : QApplication::allWidgets())
            if (auto *o = qobject_cast<ui::Window *>(top); o && o->className() == u"w_rept_borw" && o->isVisible())
                browsers << o;
        EXPECT_EQ(browsers.size(), 2);
        EXPECT_TRUE(browsers.contains(b));
        for (ui::Window *o : browsers)
            o->forceClose();
    }));
}

} // namespace

namespace {

TEST_F(SelectorRunDb, TheReceivablesListPrintedFromTheBrowserShowsItsMonthsAndScope)
{
    execute("update tb_gy_xtcsb set fds_dybt = '蓝桥物业'");
    execute("update tb_gy_bbmc set fdb_xsfs = 0 where fds_bbbm = '000082'");
    EXPECT_TRUE(reach("m_财务报表", [&](w_tjbb *w) {
        ui::Window *b = run(w, QStringLiteral("000082"), false, QStringLiteral("001001"), QStringLiteral("2024-02 2024-03"), QString());
        ASSERT_TRUE(b);
        const QString pdf = QDir(outputDir()).filePath(QStringLiteral("tjbb_000082_%1").arg(int(db().dbms())));
        QFile::remove(pdf + QStringLiteral(".pdf"));
        responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
            click(dlg, QStringLiteral("rb_pdf"));
            type(dlg, QStringLiteral("sle_file"), pdf);
            click(dlg, QStringLiteral("cb_ok"));
        });
        ASSERT_TRUE(chooseMenu(b, QStringLiteral("m_dy")));
        processEvents();
        QStringList lines;
        for (const QString &line : pdfText(pdf + QStringLiteral(".pdf")).split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        // The header beside the title (the full-width colon comes back as ":"); 001001's two rooms,
        // their February and March receivables, what each account still owes overall, and the totals.
        const QStringList printed{
            QStringLiteral("统计月份: 202402 至 202403 蓝桥物业应收款一览表"),
            QStringLiteral("Fds Ejfymc 物业费"),
            QStringLiteral("项目名称 大楼 房间号 客户名称 助记码 累计尚欠 应收 已收 应收小计 已收小计 未收小计"),
            QStringLiteral("花园 一栋 2-101 张三 ZJ1 36.00 25.00 0.00 25.00 0.00 25.00"),
            QStringLiteral("花园 一栋 10-101 O'Neil ZJ2 66.00 45.00 0.00 45.00 0.00 45.00"),
            QStringLiteral("合计 102.00 70.00 0.00 70.00 0.00 70.00"),
        };
        EXPECT_EQ(lines, printed) << lines.join(u'\n').toStdString();
        b->forceClose();
    }));
}

} // namespace

namespace {

// Qt's own printer dialog and message boxes, as the program shows them; response windows are still
// scripted (installed while it lives).
class QtPrinterAndBoxes : public Responder {
public:
    QtPrinterAndBoxes() : m_qt(qtDialogs()) {}
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int defaultButton) override
    {
        return m_qt.messageBox(title, text, icon, buttons, defaultButton);
    }
    int printerSetup(QPrinter &printer) override { return m_qt.printerSetup(printer); }

private:
    static ui::Dialogs &qtDialogs()
    {
        ui::Dialogs *kept = ui::setDialogs(nullptr);
        ui::Dialogs &qt = ui::dialogs();
        ui::setDialogs(kept);
        return qt;
    }
    ui::Dialogs &m_qt;
};

// 打印 in the browser, 打印机(P)... in the print options, 取消 in Qt's print dialog, then 确定: the
// print fails and its boxes belong to a window still open, not to the print options being closed.
TEST_F(SelectorRunDb, APrintAfterThePrinterDialogWasCancelledTellsItsFailureInALiveWindow)
{
    execute("update tb_gy_bbmc set fdb_xsfs = 0 where fds_bbbm = '000082'");
    EXPECT_TRUE(reach("m_财务报表", [&](w_tjbb *w) {
        QPointer<ui::Window> b = run(w, QStringLiteral("000082"), false, QStringLiteral("001001"), QStringLiteral("2024-02 2024-03"), QString());
        ASSERT_TRUE(b);
        QtPrinterAndBoxes qt;
        QPointer<ui::Window> options;
        QStringList seen;   // each Qt dialog as it came: its kind, then its owner's class
        QPointer<QWidget> boxOwner;
        QTimer operatorHand;
        operatorHand.setInterval(5);
        QObject::connect(&operatorHand, &QTimer::timeout, [&] {
            QWidget *d = QApplication::activeModalWidget();
            if (auto *print = qobject_cast<QPrintDialog *>(d)) {
                seen << QStringLiteral("打印 %1").arg(print->parentWidget() ? print->parentWidget()->objectName() : QString());
                print->reject();
            } else if (auto *box = qobject_cast<QMessageBox *>(d)) {
                boxOwner = box->parentWidget();
                seen << box->text();
                box->buttons().first()->click();
            }
        });
        operatorHand.start();
        qt.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
            options = dlg;
            // The operator's clicks land in the print options, so the window system has them active;
            // it gives the activation back when Qt's dialog closes, and moves it on only after the
            // options have closed.
            const auto activate = [dlg] {
                dlg->activateWindow();
                QApplication::setActiveWindow(dlg);
                return waitFor([dlg] { return QApplication::activeWindow() == dlg; });
            };
            ASSERT_TRUE(activate());
            EXPECT_TRUE(click(dlg, QStringLiteral("cb_printer")));
            ASSERT_TRUE(activate());
            EXPECT_TRUE(click(dlg, QStringLiteral("cb_ok")));
            QApplication::setActiveWindow(dlg);
        });
        ASSERT_TRUE(chooseMenu(b, QStringLiteral("m_dy")));
        processEvents();
        operatorHand.stop();
        // With no printer the print says so and offers the set-up (是), whose dialog is cancelled too.
        EXPECT_EQ(seen, (QStringList{QStringLiteral("打印 w_dw_print_options"),
                                     QStringLiteral("没有可用的打印机，未能打印。现在设置打印机（或打印到PDF文件）吗？"),
                                     QStringLiteral("打印 w_rept_borw"), QStringLiteral("打印失败!")}));
        EXPECT_TRUE(boxOwner && ui::isValid(qobject_cast<ui::Window *>(boxOwner.data())))
            << "the box's owner: " << (boxOwner ? boxOwner->objectName().toStdString() : "none");
        EXPECT_TRUE(options.isNull());
        ASSERT_TRUE(b && b->isOpen());
        b->forceClose();
    }));
}

// 导出结果 writes the cross-tab as its screen heads it: every fee item's pair under the item's name
// above its own heading, the second pair as the first; a fee item a room does not have stays empty.
TEST_F(SelectorRunDb, TheReceivablesListExportedAsTextHeadsEveryPairByItsFeeItem)
{
    receivable(1, QStringLiteral("202403"), QStringLiteral("801002001"), QStringLiteral("7.50"), QStringLiteral("2024-03-10"));
    execute("update tb_gy_bbmc set fdb_xsfs = 0 where fds_bbbm = '000082'");
    EXPECT_TRUE(reach("m_财务报表", [&](w_tjbb *w) {
        ui::Window *b = run(w, QStringLiteral("000082"), false, QStringLiteral("001001"), QStringLiteral("2024-02 2024-03"), QString());
        ASSERT_TRUE(b);
        const QString path = QDir(outputDir()).filePath(QStringLiteral("tjbb_000082_%1.xls").arg(int(db().dbms())));
        QFile::remove(path);
        responder.answerFile(path);
        responder.answer(1, QStringLiteral("文件保存完毕!"));
        ASSERT_TRUE(chooseMenu(b, QStringLiteral("m_dc")));
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // 2-101 owes 11 + 12 + 13 of 物业费 and 7.50 of 水费 overall; February and March: 25.00 and 7.50.
        // The columns at their scale; the totals, computed, as plain numbers.
        const QStringList lines{
            QStringLiteral("项目名称\t大楼\t房间号\t客户名称\t助记码\t累计尚欠\t水费应收\t水费已收\t物业费应收\t物业费已收\t应收小计\t已收小计\t未收小计"),
            QStringLiteral("花园\t一栋\t2-101\t张三\tZJ1\t43.50\t7.50\t0.00\t25.00\t0.00\t32.5\t0\t32.5"),
            QStringLiteral("花园\t一栋\t10-101\tO'Neil\tZJ2\t66.00\t\t\t45.00\t0.00\t45\t0\t45"),
        };
        // UTF-8 with its byte order mark, a line break of CR LF after every line.
        EXPECT_EQ(f.readAll().toStdString(), "\xEF\xBB\xBF" + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdString());
        b->forceClose();
    }));
}

} // namespace

namespace {

TEST_F(SelectorRunDb, TheBrowserReadsItsArgumentsFromTheHeaderOrTheOpenSelector)
{
    struct Case { const char *code, *layout; QString project; const char *months, *dates; QStringList rows; };
    const Case cases[] = {
        // The months cut back out of the header.
        {"000027", "d_t_months", {}, "2024-02 2024-03", "", {"10-101 202402", "10-101 202403", "2-101 202402", "2-101 202403"}},
        // The month inputs, the project by the filter.
        {"000085", "d_t_months", {}, "2024-03 2024-03", "", {"10-101 202403", "2-101 202403"}},
        {"000102", "d_t_months", QStringLiteral("001001"), "2024-01 2024-02", "", {"10-101 202401", "10-101 202402", "2-101 202401", "2-101 202402"}},
        // One date entered: the end is what the end input holds.
        {"000103", "d_t_dates", {}, "", "2024-02-10 2024-03-10", {"1-101 202402", "1-101 202403", "10-101 202402", "10-101 202403", "2-101 202402", "2-101 202403"}},
        // The dates and the project of the scope form.
        {"000119", "d_t_project", QStringLiteral("001002"), "", "2024-01-01 2024-02-10", {"1-101 202401", "1-101 202402"}},
    };
    for (const Case &c : cases)
        offer({QString::fromLatin1(c.code)}, c.layout);
    EXPECT_TRUE(reach("m_财务报表", [&](w_tjbb *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.code);
            ui::Window *b = run(w, QString::fromLatin1(c.code), false, c.project, QString::fromLatin1(c.months), QString::fromLatin1(c.dates));
            ASSERT_TRUE(b);
            EXPECT_EQ(rows(b), c.rows);
            b->forceClose();
        }
    }));
}

} // namespace

namespace {

class SelectorNoGrantDb : public SelectorRunDb {
protected:
    void SetUp() override
    {
        SelectorRunDb::SetUp();
        execute("delete from tb_gy_xmsqb");
    }
};

TEST_F(SelectorNoGrantDb, AnOperatorWithoutAGrantSeesNoRowOfTheProjectsReports)
{
    offer({QStringLiteral("000002"), QStringLiteral("000060")}, "d_t_any");
    responder.answer(1, QStringLiteral("未进行项目授权"));
    EXPECT_TRUE(reach("m_财务报表", [&](w_tjbb *w) {
        for (const auto &[code, all] : {std::pair{"000002", true}, std::pair{"000060", false}}) {
            SCOPED_TRACE(code);
            ui::Window *b = run(w, QString::fromLatin1(code), all, {}, QString(), QStringLiteral("2024-01-01 2024-12-31"));
            ASSERT_TRUE(b);
            EXPECT_EQ(rows(b), QStringList());
            b->forceClose();
        }
    }));
}

} // namespace

namespace {

// The period area, greyed or not: each date and month whole in its box, each label whole, and no
// label over a box.
TEST_F(SelectorDb, ThePeriodDatesAndMonthsShowWholeBesideTheirLabels)
{
    grant({"001001"});
    execute("update tb_cw_yjb set fds_yf = '200605' where fds_xmbm = '001001'");
    EXPECT_TRUE(reach("m_租赁报表", [](w_tjbb *w) {
        QStringList tight;
        for (uo_comctl_datetime *d : {w->uo_1, w->uo_2}) {
            const QDateTimeEdit *p = d->picker();
            if (p->sizeHint().width() > p->width())
                tight << QStringLiteral("%1 \"%2\" needs %3, has %4").arg(d->objectName(), p->text()).arg(p->sizeHint().width()).arg(p->width());
        }
        for (ui::EditMask *e : {w->em_1, w->em_2}) {
            const int need = e->fontMetrics().horizontalAdvance(e->text()) + 8;
            if (need > e->width())
                tight << QStringLiteral("%1 \"%2\" needs %3, has %4").arg(e->objectName(), e->text()).arg(need).arg(e->width());
        }
        for (ui::StaticText *s : {w->st_1, w->st_2, w->st_3, w->st_4}) {
            if (s->fontMetrics().horizontalAdvance(s->text()) > s->width())
                tight << s->objectName();
        }
        EXPECT_TRUE(tight.isEmpty()) << tight.join(u'\n').toStdString();
        const QList<QWidget *> area{w->st_1, w->uo_1, w->st_2, w->uo_2, w->st_3, w->em_1, w->st_4, w->em_2};
        for (int i = 0; i < area.size(); ++i) {
            EXPECT_TRUE(w->gb_2->geometry().contains(area[i]->geometry())) << area[i]->objectName().toStdString();
            for (int j = i + 1; j < area.size(); ++j)
                EXPECT_FALSE(area[i]->geometry().intersects(area[j]->geometry()))
                    << area[i]->objectName().toStdString() << "/" << area[j]->objectName().toStdString();
        }
    }));
}

} // namespace
