// The room-number window from the room register's "房号生成...": rules and their numbered lines,
// and the generation of a building's rooms of one type in both modes (the server procedure and
// the window's own), each refusal leaving the old rooms; everything read through a second connection.

#include "rentlib/RefDataFixture.h"
#include "reclib/TreeItems.h"

#include "fun/globals.h"
#include "support/DeclaredSaves.h"
#include "reclib/batchrooms/room_generation.h"
#include "reclib/batchrooms/w_zl_fhsc.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/rooms/w_zl_fcwh.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"

#include <QThread>
#include <QTest>

#include <atomic>

using namespace vq;
using namespace vq::test;

namespace {

const QString kOldRooms = QStringLiteral("001001001001|旧101");

// Restores the generation mode the program starts with.
struct TriggerMode {
    explicit TriggerMode(const char *mode) { gs_trigger = QString::fromLatin1(mode); }
    ~TriggerMode() { gs_trigger = QStringLiteral("T"); }
};

} // namespace

class RoomNumbersDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                "('001001', 'A', '花园', '', 0, '001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values "
                "('001001001', '001001', '3', 'A座', 0, '001')");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0), ('001002', '商铺', 0)");
        // One old flat, and two shops whose codes the new flats go on after.
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fdb_scbs) values "
                "('001001001001', '旧101', '001001', '001001001', '001001', 0), "
                "('001001001005', 'S5', '001001', '001001001', '001002', 0), "
                "('001001001007', 'S7', '001001', '001001001', '001002', 0)");
        addSuperUser(QStringLiteral("S1"));
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000000001001', '00000000', '001', '001001')");
    }

    // Stores the lines of a rule: unit, floor, room, separator (null: none), numbering mode.
    void rule(const QString &name, const QVector<QVariantList> &lines)
    {
        int n = 0;
        for (const QVariantList &l : lines)
            execute("insert into tb_zl_fhgzb (fds_gzmc, fds_gzxh, fds_fcdy, fds_fclc, fds_fcfh, fds_fcjg, fdb_pxbs, fdb_scbs) "
                    "values (?, ?, ?, ?, ?, ?, ?, 0)",
                    {name, QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')), l.value(0), l.value(1), l.value(2), l.value(3),
                     l.value(4, 1)});
    }

    // The room register from the main menu with building A座 chosen; "房号生成..." opens the window
    // for the script. What the window left in the message object afterwards.
    QString withGenerator(const std::function<void(w_zl_fhsc *)> &script)
    {
        if (!m_register) {
            ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
            EXPECT_TRUE(frame);
            if (!frame)
                return QString();
            EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_房产资料")));
            m_register = dynamic_cast<w_zl_fcwh *>(ui::findOpenWindow(QStringLiteral("w_zl_fcwh")));
            EXPECT_TRUE(m_register);
            if (!m_register)
                return QString();
        }
        // The building is reached through its shops, which stay whatever the flats become; after
        // a generation the register has built its tree anew.
        uo_tree_jz *tv = m_register->tv_1;
        EXPECT_TRUE(waitFor([tv] { return tv->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        const long garden = clickTreeChild(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
        clickTreeChild(tv, clickTreeChild(tv, garden, QStringLiteral("商铺")), QStringLiteral("A座"));
        bool opened = false;
        responder.onWindow(QStringLiteral("w_zl_fhsc"), [&](ui::Window *w) {
            opened = true;
            auto *g = dynamic_cast<w_zl_fhsc *>(w);
            ASSERT_TRUE(g);
            EXPECT_EQ(g->is_dlbm, QStringLiteral("001001001"));
            script(g);
            if (g->isOpen())
                click(g, QStringLiteral("cb_6"));
        });
        EXPECT_TRUE(click(m_register, QStringLiteral("cb_1")));
        EXPECT_TRUE(opened);
        return message().StringParm;
    }

    // An operator holding 房号生成 alone, granted the garden, in 房产资料 from the main menu; the
    // generator then opens for him.
    bool openRegisterHolding08()
    {
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
        ui::Frame *frame = loginHolding({QStringLiteral("01_02_08")});
        if (!frame || !chooseMenu(frame, QStringLiteral("m_房产资料")))
            return false;
        m_register = dynamic_cast<w_zl_fcwh *>(ui::findOpenWindow(QStringLiteral("w_zl_fcwh")));
        return m_register != nullptr;
    }
    static void chooseType(w_zl_fhsc *w, const QString &name)
    {
        const int i = w->ddlb_1->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        w->ddlb_1->setCurrentIndex(i);
        Q_EMIT w->ddlb_1->activated(i);
    }
    static void chooseRule(w_zl_fhsc *w, const QString &name)
    {
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            if (w->dw_1->getItemString(r, QStringLiteral("fds_gzmc")).trimmed() == name) {
                EXPECT_TRUE(clickRow(w, QStringLiteral("dw_1"), r, QStringLiteral("fds_gzmc")));
                return;
            }
        ADD_FAILURE() << "no rule " << name.toStdString();
    }

    QStringList flats()
    {
        QStringList out;
        auto c = reader().open("select fds_fcbm, fds_fjh from tb_zl_fczlb where fds_dlbm = '001001001' and fds_wylx = '001001' "
                               "order by fds_fcbm");
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + QLatin1Char('|') + c->value(1).toString().trimmed();
        return out;
    }
    QStringList lines(const QString &name)
    {
        QStringList out;
        auto c = reader().open("select fds_gzxh, fds_fcfh from tb_zl_fhgzb where fds_gzmc = ? order by fds_gzxh", {name});
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + QLatin1Char('|') + c->value(1).toString().trimmed();
        return out;
    }

    w_zl_fcwh *m_register = nullptr;
};

TEST_F(RoomNumbersDb, GenerationGivesTheRuleRoomsInBothModes)
{
    // Someone lives in a shop: flats may be generated all the same.
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdb_scbs) values ('001202601010001', 'KH1', '001001001005', 0)");
    const struct {
        const char *name;
        QVector<QVariantList> lines;
        QStringList rooms;
    } cases[] = {
        {"per floor", {{"1-2", "1-2", "1-2", "0", 1}},
         {"001001001008|3-1-101", "001001001009|3-1-102", "001001001010|3-1-201", "001001001011|3-1-202",
          "001001001012|3-2-101", "001001001013|3-2-102", "001001001014|3-2-201", "001001001015|3-2-202"}},
        {"running", {{"1-2", "1-2", "1-2", "0", 0}},
         {"001001001008|3-1-101", "001001001009|3-1-102", "001001001010|3-1-203", "001001001011|3-1-204",
          "001001001012|3-2-101", "001001001013|3-2-102", "001001001014|3-2-203", "001001001015|3-2-204"}},
        {"separator '-', no unit", {{QVariant(), "1-2", "1-2", "-", 1}},
         {"001001001008|3-1-1", "001001001009|3-1-2", "001001001010|3-2-1", "001001001011|3-2-2"}},
        {"no separator", {{QVariant(), "1", "2,1", QVariant(), 1}}, {"001001001008|3-11", "001001001009|3-12"}},
        {"sorted across lines", {{"2", "1", "1", "0", 1}, {"1", "1", "1", "0", 1}},
         {"001001001008|3-1-101", "001001001009|3-2-101"}},
        {"nothing", {{QVariant(), "1", "", "0", 1}}, {}},
    };
    for (const char *mode : {"T", "F"}) {
        const TriggerMode trigger(mode);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(mode) + " " + c.name);
            execute("delete from tb_zl_fhgzb");
            rule(QStringLiteral("R"), c.lines);
            responder.answer(1, QStringLiteral("房号生成成功!"));
            const QString closed = withGenerator([&](w_zl_fhsc *w) {
                chooseType(w, QStringLiteral("住宅"));
                chooseRule(w, QStringLiteral("R"));
                EXPECT_TRUE(click(w, QStringLiteral("cb_7")));
                EXPECT_FALSE(w->isOpen());
            });
            EXPECT_EQ(closed, QStringLiteral("001001"));
            EXPECT_EQ(flats(), c.rooms);
            EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_fczlb where fds_dlbm = '001001001' and fds_wylx = '001002'").toInt(), 2);
            EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(RoomNumbersDb, EachRefusalLeavesTheOldRooms)
{
    const struct {
        const char *name;
        const char *before;   // what the database holds besides
        QVector<QVariantList> lines;
        QString message;
    } cases[] = {
        {"a live registration", "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdb_scbs) values ('X1', 'KH1', '001001001001', 0)",
         {{"1", "1", "1-2", "0", 1}}, kRoomsInUse},
        {"moved out, receivables left",
         "insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_yf, fdn_ysje) values ('Y1', '001001001001', '202601', 10)",
         {{"1", "1", "1-2", "0", 1}}, kRoomsInUse},
        {"codes past 999", "insert into tb_zl_fczlb (fds_fcbm, fds_dlbm, fds_wylx) values ('001001001995', '001001001', '001002')",
         {{QVariant(), "1", "1-5", "0", 1}}, kCodesPast999},
        {"too many rooms", "", {{"1-10", "1-10", "1-10", "0", 1}}, kCodesPast999},
        {"a unit over 6", "", {{"1234567", "1", "1", "0", 1}}, QStringLiteral("单元“1234567”超过6个字符")},
        {"a floor over 10", "", {{QVariant(), "12345678901", "1", "0", 1}}, QStringLiteral("楼层“12345678901”超过10个字符")},
        {"a room number over 15", "", {{QVariant(), "1234567890", "12345", "0", 1}}, QStringLiteral("超过15个字符")},
        {"a bound past 32767", "", {{QVariant(), "1", "1-40000", "0", 1}}, kBoundTooLarge},
        {"no range", "", {{QVariant(), "1", "A-C", "0", 1}}, kItemRefused},
    };
    for (const char *mode : {"T", "F"}) {
        const TriggerMode trigger(mode);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(mode) + " " + c.name);
            execute("delete from tb_zl_fhgzb");
            execute("delete from tb_zl_rzdjb");
            execute("delete from tb_cw_ysmxb");
            execute("delete from tb_zl_fczlb where fds_fcbm = '001001001995'");
            if (*c.before)
                execute(QString::fromUtf8(c.before));
            rule(QStringLiteral("R"), c.lines);
            responder.answer(1, c.message);
            withGenerator([&](w_zl_fhsc *w) {
                chooseType(w, QStringLiteral("住宅"));
                chooseRule(w, QStringLiteral("R"));
                EXPECT_TRUE(click(w, QStringLiteral("cb_7")));
                EXPECT_TRUE(w->isOpen());
            });
            EXPECT_EQ(flats(), QStringList{kOldRooms});
            EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(RoomNumbersDb, TheChecksBeforeGenerating)
{
    rule(QStringLiteral("R"), {{QVariant(), "1", "1", "0", 1}});
    withGenerator([&](w_zl_fhsc *w) {
        chooseType(w, QStringLiteral("住宅"));
        // An unsaved line, then a deleted one, stop it; so does a rule without lines.
        EXPECT_TRUE(click(w, QStringLiteral("cb_4")));
        responder.answer(1, QStringLiteral("请先保存房号规则明细！"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_7")));
        chooseRule(w, QStringLiteral("R"));
        EXPECT_EQ(w->dw_3->rowCount(), 1);
        w->dw_3->setRow(1);
        EXPECT_TRUE(click(w, QStringLiteral("cb_5")));
        responder.answer(1, QStringLiteral("请先保存房号规则明细！"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_7")));
        type(w, QStringLiteral("sle_1"), QStringLiteral("空规则"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
        chooseRule(w, QStringLiteral("空规则"));
        responder.answer(1, QStringLiteral("请先输入房号规则明细！"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_7")));

        // The type is renamed meanwhile: the name shown finds none and nothing is generated.
        chooseRule(w, QStringLiteral("R"));
        ASSERT_EQ(reader().execute("update tb_zl_wylxb set fds_lxmc = '住房' where fds_lxbm = '001001'"), 0);
        const int beeps = responder.beeps();
        responder.answer(1, QStringLiteral("请先选择物业类型!"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_7")));
        EXPECT_EQ(responder.beeps(), beeps + 1);
        EXPECT_TRUE(w->is_wylx.isEmpty());
        EXPECT_TRUE(w->isOpen());
    });
    EXPECT_EQ(flats(), QStringList{kOldRooms});
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(RoomNumbersDb, RuleLinesAreNumberedAtTheirSave)
{
    rule(QStringLiteral("R7"), {});
    execute("insert into tb_zl_fhgzb (fds_gzmc, fds_gzxh, fds_fcfh, fdb_scbs) values ('R7', '006', '1', 1), ('R7', '007', '2', 0)");
    withGenerator([&](w_zl_fhsc *w) {
        // A new rule lists at once; its first lines are 001 and 002.
        type(w, QStringLiteral("sle_1"), QStringLiteral("  新规则 "));
        EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(w->is_gzmc, QStringLiteral("新规则"));
        responder.answer(1, QStringLiteral("输入的规则名称已经存在!"));
        type(w, QStringLiteral("sle_1"), QStringLiteral("新规则"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
        for (const char *room : {"1-2", "3"}) {
            EXPECT_TRUE(click(w, QStringLiteral("cb_4")));
            const int row = w->dw_3->rowCount();
            EXPECT_EQ(w->dw_3->getItemString(row, QStringLiteral("fds_fcjg")), QStringLiteral("0"));
            EXPECT_EQ(w->dw_3->getItemNumber(row, QStringLiteral("fdb_pxbs")).toLongLong(), 1);
            RefDataDb::typeCell(w->dw_3, row, QStringLiteral("fds_fcfh"), QString::fromLatin1(room));
        }
        responder.answer(1, QStringLiteral("保存成功!"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(lines(QStringLiteral("新规则")), (QStringList{QStringLiteral("001|1-2"), QStringLiteral("002|3")}));
        EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_fhgzb where fds_gzmc = '新规则' and fdd_srsj is not null").toInt(), 2);

        // R7: after 007 (a deleted 006 below it) comes 008; another workstation's 008 meanwhile
        // moves ours on to 009.
        chooseRule(w, QStringLiteral("R7"));
        EXPECT_EQ(w->dw_3->rowCount(), 1);
        EXPECT_TRUE(click(w, QStringLiteral("cb_4")));
        RefDataDb::typeCell(w->dw_3, 2, QStringLiteral("fds_fcfh"), QStringLiteral("5"));
        responder.answer(1, QStringLiteral("保存成功!"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_EQ(reader().execute("insert into tb_zl_fhgzb (fds_gzmc, fds_gzxh, fds_fcfh, fdb_scbs) values ('R7', '009', '9', 0)"), 0);
        EXPECT_TRUE(click(w, QStringLiteral("cb_4")));
        RefDataDb::typeCell(w->dw_3, 3, QStringLiteral("fds_fcfh"), QStringLiteral("6"));
        responder.answer(1, QStringLiteral("保存成功!"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(lines(QStringLiteral("R7")), (QStringList{QStringLiteral("006|1"), QStringLiteral("007|2"), QStringLiteral("008|5"),
                                                            QStringLiteral("009|9"), QStringLiteral("010|6")}));

        // A rule whose numbers are used up saves nothing and says so; the line gets its number
        // only at the save that stores it.
        ASSERT_EQ(reader().execute("insert into tb_zl_fhgzb (fds_gzmc, fds_gzxh, fds_fcfh, fdb_scbs) values ('R7', '999', '9', 0)"), 0);
        EXPECT_TRUE(click(w, QStringLiteral("cb_4")));
        RefDataDb::typeCell(w->dw_3, 4, QStringLiteral("fds_fcfh"), QStringLiteral("7"));
        responder.answer(1, QStringLiteral("序号已超过3位"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_TRUE(w->dw_3->getItemString(4, QStringLiteral("fds_gzxh")).isEmpty());
        ASSERT_EQ(reader().execute("delete from tb_zl_fhgzb where fds_gzxh = '999'"), 0);
        responder.answer(1, QStringLiteral("保存成功!"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(reader().selectValue("select fds_gzxh from tb_zl_fhgzb where fds_gzmc = 'R7' and fds_fcfh = '7'").toString(),
                  QStringLiteral("011"));

        // Mixed numbering modes and an empty room rule are refused.
        clickCheckBox(w, QStringLiteral("dw_3"), 4, QStringLiteral("fdb_pxbs"));
        responder.answer(1, QStringLiteral("生成方式不一致，请检查！"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        // The refused change is asked about at the close, and No drops it.
        responder.answer(2, QStringLiteral("有数据未存盘"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_6")));
        EXPECT_FALSE(w->isOpen());
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(RoomNumbersDb, NoRulesYet)
{
    withGenerator([&](w_zl_fhsc *w) {
        EXPECT_EQ(w->dw_1->rowCount(), 0);
        EXPECT_TRUE(w->is_gzmc.isEmpty());
        EXPECT_FALSE(w->is_wylx.isEmpty());
        responder.answer(1, QStringLiteral("请确定房号生成规则类别！"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_4")));
        responder.answer(1, QStringLiteral("请输入规则名称！"));
        type(w, QStringLiteral("sle_1"), QStringLiteral("   "));
        EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
        responder.answer(1, QStringLiteral("请先选择房号生成规则!"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_7")));
        EXPECT_FALSE(grab(w, QStringLiteral("w_zl_fhsc_empty.png")).isEmpty());
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(RoomNumbersDb, TwoWorkstationsSavingLinesOfOneRuleAtOnceKeepBoth)
{
    rule(QStringLiteral("R"), {{QVariant(), "1", "1", "0", 1}});
    // The other workstation holds its new line 002 uncommitted while ours saves; ours then stores 003.
    std::atomic<bool> holding{false};
    std::atomic<int> otherFailed{0};
    std::unique_ptr<QThread> other(QThread::create([&] {
        Transaction t;
        if (fresh().connect(t) != 0 || t.begin(QStringLiteral("other"), true) != 0
            || t.execute("insert into tb_zl_fhgzb (fds_gzmc, fds_gzxh, fds_fcfh, fdb_pxbs, fdb_scbs) values ('R', '002', '9', 1, 0)") != 0) {
            ++otherFailed;
            holding = true;
            return;
        }
        holding = true;
        QThread::msleep(400);
        if (t.commit() != 0)
            ++otherFailed;
        t.disconnect();
    }));
    withGenerator([&](w_zl_fhsc *w) {
        chooseRule(w, QStringLiteral("R"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_4")));
        RefDataDb::typeCell(w->dw_3, 2, QStringLiteral("fds_fcfh"), QStringLiteral("5"));
        other->start();
        ASSERT_TRUE(waitFor([&] { return holding.load(); }));
        responder.answer(1, QStringLiteral("保存成功!"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(w->dw_3->getItemString(2, QStringLiteral("fds_gzxh")), QStringLiteral("003"));
    });
    ASSERT_TRUE(other->wait(30000));
    EXPECT_EQ(otherFailed.load(), 0);
    EXPECT_EQ(lines(QStringLiteral("R")), (QStringList{QStringLiteral("001|1"), QStringLiteral("002|9"), QStringLiteral("003|5")}));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}

// The note under the rule lines shows every line whole: a line that wraps has the height of its
// lines, the next stands below it, and the buttons below them all.
TEST_F(RoomNumbersDb, TheNoteShowsEveryLineWhole)
{
    withGenerator([&](w_zl_fhsc *w) {
        QWidget *above = w->dw_3;
        for (ui::StaticText *line : {w->st_2, w->st_3, w->st_4, w->st_5}) {
            SCOPED_TRACE(line->objectName().toStdString());
            EXPECT_TRUE(line->isVisible());
            EXPECT_GE(line->height(), line->heightForWidth(line->width()));
            EXPECT_GT(line->y(), above->geometry().bottom());
            above = line;
        }
        for (QWidget *b : {static_cast<QWidget *>(w->cb_4), static_cast<QWidget *>(w->cb_5), static_cast<QWidget *>(w->cb_1)})
            EXPECT_GT(b->y(), w->st_5->geometry().bottom()) << b->objectName().toStdString();
        EXPECT_LE(w->cb_1->geometry().bottom(), w->tabpage_1->height());
        EXPECT_FALSE(grab(w, QStringLiteral("w_zl_fhsc_note.png")).isEmpty());
    });
}

// 房号生成's rule lines through the rule every declared save meets, reached from 房产资料's
// "房号生成..." by an operator holding that right alone, which the lines' save reads at the write.
TEST_F(RoomNumbersDb, DeclaredSave_w_zl_fhsc)
{
    rule(QStringLiteral("R"), {{"1", "1-2", "1-2", "0", 1}});
    ASSERT_TRUE(openRegisterHolding08());
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_fhsc"),
                      {.reach = [&](const std::function<void(ui::Window *)> &inside) { withGenerator(inside); },
                       .type =
                           [](ui::Window *w) {
                               auto *g = dynamic_cast<w_zl_fhsc *>(w);
                               ASSERT_TRUE(g);
                               ASSERT_EQ(g->dw_3->rowCount(), 1);
                               ASSERT_TRUE(click(g, QStringLiteral("cb_4")));
                               RefDataDb::typeCell(g->dw_3, 2, QStringLiteral("fds_fcfh"), QStringLiteral("1-4"));
                           },
                       .stored =
                           [this] {
                               return reader()
                                   .selectValue("select count(*) || '|' || max(fds_gzxh) || '|' || max(fds_fcfh) from tb_zl_fhgzb "
                                                "where fds_gzmc = 'R' and fdb_scbs = 0")
                                   .toString();
                           },
                       .before = QStringLiteral("1|001|1-2"),
                       .after = QStringLiteral("2|002|1-4"),
                       .closeButton = QStringLiteral("cb_6"),
                       .saveRight = QStringLiteral("01_02_08")});
}

// The rule lines' 保存 and 房号生成 write under the room register's right for them, read at each
// write: taken away from another workstation while the window stands, each is refused and nothing
// is written; granted again, each writes.
TEST_F(RoomNumbersDb, TheLinesSaveAndTheGenerationReadTheirRightAtTheWrite)
{
    rule(QStringLiteral("R"), {{"1", "1", "1-2", "0", 1}});
    ASSERT_TRUE(openRegisterHolding08());
    const QString refused = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    const QString closed = withGenerator([&](w_zl_fhsc *w) {
        chooseType(w, QStringLiteral("住宅"));
        chooseRule(w, QStringLiteral("R"));
        RefDataDb::typeCell(w->dw_3, 1, QStringLiteral("fds_fcfh"), QStringLiteral("1-3"));
        revokeMeanwhile(QStringLiteral("01_02_08"));
        responder.answer(1, refused);
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(lines(QStringLiteral("R")), QStringList{QStringLiteral("001|1-2")});
        grantMeanwhile(QStringLiteral("01_02_08"));
        responder.answer(1, QStringLiteral("保存成功!"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(lines(QStringLiteral("R")), QStringList{QStringLiteral("001|1-3")});

        revokeMeanwhile(QStringLiteral("01_02_08"));
        responder.answer(1, refused);
        EXPECT_TRUE(click(w, QStringLiteral("cb_7")));
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(flats(), QStringList{kOldRooms});
        grantMeanwhile(QStringLiteral("01_02_08"));
        responder.answer(1, QStringLiteral("房号生成成功!"));
        EXPECT_TRUE(click(w, QStringLiteral("cb_7")));
        EXPECT_FALSE(w->isOpen());
    });
    EXPECT_EQ(closed, QStringLiteral("001001"));
    EXPECT_EQ(flats(), (QStringList{QStringLiteral("001001001008|3-1-101"), QStringLiteral("001001001009|3-1-102"),
                                    QStringLiteral("001001001010|3-1-103")}));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}
