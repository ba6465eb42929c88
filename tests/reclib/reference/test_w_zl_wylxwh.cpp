// The property-type window as an operator meets it: the list of live types, the buttons his
// rights show, codes given at save, the delete refused while a live room holds the type, and the
// question on closing with unsaved changes.
#include "support/DeclaredSaves.h"
#include "reclib/ZlFixture.h"
#include "rentlib/RefDataFixture.h"
#include "support/TieOrders.h"
#include "support/UiHarness.h"

#include "fun/globals.h"
#include "fun/transactions/parent_tie.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Units.h"

#include <QApplication>
#include <QMouseEvent>
#include <functional>

using namespace vq;
using namespace vq::test;

namespace {

const QString kAsk = QStringLiteral("你确实要删除吗?");
const QString kInUse = QStringLiteral("你不能删除该项,在相应库里有记录!");
const QString kSaved = QStringLiteral("保存成功!");
const QString kDeleted = QStringLiteral("删除成功...!");
const QString kClose = QStringLiteral("数据已经发生改变你要保存吗?是/否?");

class PropertyTypesDb : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        gs_czybm = QStringLiteral("00000001");
        gs_ywdbm = QStringLiteral("001");
        sappname = QStringLiteral("物业管理");
    }
    void TearDown() override
    {
        gs_czybm.clear();
        gs_ywdbm.clear();
        UiDbTest::TearDown();
    }

    void grant(const QStringList &rights)
    {
        for (const QString &r : rights)
            ASSERT_EQ(db().execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values (?, ?, '04_02')"),
                                   {gs_czybm, r}), 0)
                << db().SQLErrText.toStdString();
    }
    void grantAll() { grant({QStringLiteral("04_02_08"), QStringLiteral("04_02_09"), QStringLiteral("04_02_10")}); }
    void addType(const QString &code, const QString &name, int csbs = 0, int scbs = 0)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm, fdb_csbs, fdb_scbs, fds_ywdbm) "
                                              "values (?, ?, 0, ?, ?, '001')"),
                               {code, name, csbs, scbs}), 0)
            << db().SQLErrText.toStdString();
    }
    void addRoom(const QString &code, const QString &type, int scbs)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_xmbm, fds_wylx, fdb_scbs) values (?, '001001', ?, ?)"),
                               {code, type, scbs}), 0)
            << db().SQLErrText.toStdString();
    }
    // Live rows of the table as "code|name|fdgm|czybm|ywdbm", by code.
    QStringList liveTypes()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_lxbm, fds_lxmc, fdb_fdgm, fds_czybm, fds_ywdbm from tb_zl_wylxb "
                                          "where fdb_scbs = 0 order by fds_lxbm"));
        while (c->fetch() == 0)
            out << QStringList{c->value(0).toString(), c->value(1).toString(), c->value(2).toString(),
                               c->value(3).toString(), c->value(4).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
    int scbs(const QString &code)
    {
        return reader().selectValue(QStringLiteral("select fdb_scbs from tb_zl_wylxb where fds_lxbm = ?"), {code}).toInt();
    }

    // Opens the window as the menu does and runs `script` while it waits; closes it after, unasked.
    void run(const std::function<void(ui::Window *)> &script)
    {
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_wylxwh"), [&](ui::Window *w) {
            ran = true;
            script(w);
            if (ui::isValid(w))
                w->forceClose();
        });
        EXPECT_EQ(ui::openWindow(QStringLiteral("w_zl_wylxwh")), nullptr);
        EXPECT_TRUE(ran);
    }

    static ui::DwControl *list(ui::Window *w) { return control<ui::DwControl>(w, QStringLiteral("dw_1")); }
    static ui::CommandButton *button(ui::Window *w, const char *name)
    {
        return static_cast<ui::CommandButton *>(control(w, QString::fromLatin1(name)));
    }
    static QStringList names(ui::Window *w)
    {
        QStringList out;
        ui::DwControl *dw = list(w);
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->getItemString(r, QStringLiteral("fds_lxmc"));
        return out;
    }
    // The operator's click on a row of the list.
    static void clickRow(ui::Window *w, int row)
    {
        ui::DwControl *dw = list(w);
        const QPointF at(ui::units::toPixelsX(300), ui::units::toPixelsY(72 + (row - 1) * 76 + 38));
        QWidget *v = dw->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, v->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, v->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &release);
        processEvents();
    }
    // 增加(&A) and a name typed into the new row.
    static void addNamed(ui::Window *w, const QString &name)
    {
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_TRUE(type(w, QStringLiteral("fds_lxmc"), name));
    }
};

TEST_F(PropertyTypesDb, AddedTypesAreNumberedAtSaveInListOrderAndTheCurrentRowStays)
{
    grantAll();
    addType(QStringLiteral("001001"), QStringLiteral("住宅"));
    addType(QStringLiteral("001002"), QStringLiteral("车位"), 0, 1);   // deleted: its code still counts
    addType(QStringLiteral("002009"), QStringLiteral("外地"));          // another site's code does not
    run([&](ui::Window *w) {
        EXPECT_EQ(w->title(), QStringLiteral("物业管理-物业类型维护"));
        EXPECT_EQ(names(w), (QStringList{QStringLiteral("住宅"), QStringLiteral("外地")}));
        EXPECT_FALSE(button(w, "cb_3")->isEnabled());
        addNamed(w, QStringLiteral("商铺"));
        EXPECT_TRUE(button(w, "cb_3")->isEnabled());
        addNamed(w, QStringLiteral("写字楼"));
        EXPECT_TRUE(list(w)->getItemString(3, QStringLiteral("fds_lxbm")).isEmpty());
        responder.answer(1, kSaved);
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(message().DoubleParm, 0);
        EXPECT_FALSE(button(w, "cb_3")->isEnabled());
        // Re-read, and the row that was current found again by its new code.
        ASSERT_EQ(list(w)->rowCount(), 4);
        EXPECT_EQ(list(w)->getItemString(list(w)->getRow(), QStringLiteral("fds_lxbm")), QStringLiteral("001004"));
    });
    EXPECT_EQ(liveTypes(), (QStringList{QStringLiteral("001001|住宅|0||001"), QStringLiteral("001003|商铺|1|00000001|001"),
                                        QStringLiteral("001004|写字楼|1|00000001|001"), QStringLiteral("002009|外地|0||001")}));
    EXPECT_EQ(responder.messageTexts(), QStringList{kSaved});
}

TEST_F(PropertyTypesDb, ASavedTypeIsDeletedOnlyWhileNoLiveRoomHoldsIt)
{
    grantAll();
    addType(QStringLiteral("001001"), QStringLiteral("住宅"));
    addType(QStringLiteral("001002"), QStringLiteral("商铺"));
    addType(QStringLiteral("001003"), QStringLiteral("写字楼"));
    addRoom(QStringLiteral("001001001001"), QStringLiteral("001001"), 0);
    addRoom(QStringLiteral("001001001002"), QStringLiteral("001002"), 1);   // a deleted room does not hold it
    run([&](ui::Window *w) {
        clickRow(w, 1);
        responder.answer(1, kInUse);
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(list(w)->rowCount(), 3);

        // No keeps it; Yes marks it deleted at once, and no later save sends anything for it.
        clickRow(w, 2);
        responder.answer(2, kAsk);
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(list(w)->rowCount(), 3);
        responder.answer(1, kAsk).answer(1, kDeleted);
        const int beeps = responder.beeps();
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(responder.beeps(), beeps + 1);
        EXPECT_EQ(names(w), (QStringList{QStringLiteral("住宅"), QStringLiteral("写字楼")}));
        EXPECT_EQ(list(w)->deletedCount(), 0);

        addNamed(w, QStringLiteral("车库"));
        responder.answer(1, kSaved);
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    });
    EXPECT_EQ(responder.messageTexts(), (QStringList{kInUse, kAsk, kAsk, kDeleted, kSaved}));
    EXPECT_EQ(responder.messages()[1].icon, ui::Icon::Question);
    EXPECT_EQ(responder.messages()[1].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(scbs(QStringLiteral("001001")), 0);
    EXPECT_EQ(scbs(QStringLiteral("001002")), 1);
    // The deleted type's code still counts: the new one continues after it.
    EXPECT_EQ(liveTypes().last(), QStringLiteral("001004|车库|1|00000001|001"));
}

TEST_F(PropertyTypesDb, AnUnsavedRowGoesWithoutTraceAndTheRowBelowIsReadAgain)
{
    grantAll();
    addType(QStringLiteral("001001"), QStringLiteral("住宅"));
    addType(QStringLiteral("001002"), QStringLiteral("商铺"));
    run([&](ui::Window *w) {
        addNamed(w, QStringLiteral("临时"));
        responder.answer(1, kAsk).answer(1, kDeleted);
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(names(w), (QStringList{QStringLiteral("住宅"), QStringLiteral("商铺")}));

        // An edit of the row that moves up into a deleted row's place is dropped.
        clickRow(w, 2);
        ASSERT_TRUE(type(w, QStringLiteral("fds_lxmc"), QStringLiteral("改名")));
        list(w)->acceptText();
        clickRow(w, 1);
        responder.answer(1, kAsk).answer(1, kDeleted);
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(names(w), QStringList{QStringLiteral("商铺")});
        EXPECT_EQ(list(w)->modifiedCount(), 0);
    });
    EXPECT_EQ(liveTypes(), QStringList{QStringLiteral("001002|商铺|0||001")});
}

TEST_F(PropertyTypesDb, TheSaveRefusesAnEmptyOrRepeatedNameAndTheWindowStaysOpenOnClose)
{
    grantAll();
    addType(QStringLiteral("001001"), QStringLiteral("住宅"));
    addType(QStringLiteral("001002"), QStringLiteral("旧名"), 0, 1);
    run([&](ui::Window *w) {
        addNamed(w, QStringLiteral("住宅"));
        responder.answer(1, QStringLiteral("'类型名称' 第1行与第2重复,存盘失败!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(message().DoubleParm, 3);
        EXPECT_TRUE(button(w, "cb_3")->isEnabled());

        // Closing asks; Yes with a refused save keeps the window, Cancel keeps it too.
        responder.answer(1, kClose).answer(1, QStringLiteral("重复,存盘失败!"));
        w->close();
        EXPECT_TRUE(ui::isValid(w));
        responder.answer(3, kClose);
        w->close();
        EXPECT_TRUE(ui::isValid(w));

        // A name equal to a deleted type's is free; Yes saves and closes.
        ASSERT_TRUE(type(w, QStringLiteral("fds_lxmc"), QStringLiteral("旧名")));
        responder.answer(1, kClose).answer(1, kSaved);
        w->close();
        EXPECT_FALSE(ui::isValid(w));
    });
    EXPECT_EQ(liveTypes(), (QStringList{QStringLiteral("001001|住宅|0||001"), QStringLiteral("001003|旧名|1|00000001|001")}));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PropertyTypesDb, ClosingWithoutChangesOrWithNoAsksNothingMoreAndWritesNothing)
{
    grantAll();
    addType(QStringLiteral("001001"), QStringLiteral("住宅"));
    run([&](ui::Window *w) {
        w->close();
        EXPECT_FALSE(ui::isValid(w));
    });
    run([&](ui::Window *w) {
        clickRow(w, 1);
        ASSERT_TRUE(type(w, QStringLiteral("fds_lxmc"), QStringLiteral("别墅")));
        EXPECT_TRUE(button(w, "cb_3")->isEnabled()) << "typing enables the save before the cell is left";
        responder.answer(2, kClose);
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        EXPECT_FALSE(ui::isValid(w));
    });
    EXPECT_EQ(responder.messageTexts(), QStringList{kClose});
    EXPECT_EQ(liveTypes(), QStringList{QStringLiteral("001001|住宅|0||001")});
}

TEST_F(PropertyTypesDb, TheButtonsFollowTheRightsAndTheDeleteButtonTheCurrentRow)
{
    struct Case {
        const char *name;
        QString operatorCode;
        QStringList rights;
        bool add, del, save;
    };
    const Case cases[] = {
        {"none", QStringLiteral("00000001"), {}, false, false, false},
        {"add_and_save", QStringLiteral("00000001"), {QStringLiteral("04_02_08"), QStringLiteral("04_02_10")}, true, false, true},
        {"delete_only", QStringLiteral("00000001"), {QStringLiteral("04_02_09")}, false, true, false},
        {"super_user", QStringLiteral("00000000"), {}, true, true, true},
    };
    addType(QStringLiteral("001001"), QStringLiteral("住宅"), 1);   // shipped with the database
    addType(QStringLiteral("001002"), QStringLiteral("商铺"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("delete from user_power"));
        gs_czybm = c.operatorCode;
        grant(c.rights);
        run([&](ui::Window *w) {
            EXPECT_EQ(!button(w, "cb_1")->isHidden(), c.add);
            EXPECT_EQ(!button(w, "cb_2")->isHidden(), c.del);
            EXPECT_EQ(!button(w, "cb_3")->isHidden(), c.save);
            EXPECT_FALSE(button(w, "cb_4")->isHidden());
            // Row 1 is an initial row: no delete, and its marker shows its number.
            EXPECT_EQ(list(w)->getRow(), 1);
            EXPECT_FALSE(button(w, "cb_2")->isEnabled());
            clickRow(w, 2);
            EXPECT_TRUE(button(w, "cb_2")->isEnabled());
            clickRow(w, 1);
            EXPECT_FALSE(button(w, "cb_2")->isEnabled());
        });
    }
}

TEST_F(PropertyTypesDb, AnEmptyListLeavesDeleteAndSaveDisabledAndTheFirstTypeGetsSerialOne)
{
    grantAll();
    run([&](ui::Window *w) {
        EXPECT_EQ(list(w)->rowCount(), 0);
        EXPECT_FALSE(button(w, "cb_2")->isEnabled());
        EXPECT_FALSE(button(w, "cb_3")->isEnabled());
        EXPECT_TRUE(button(w, "cb_1")->isEnabled());
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        // A name is required.
        responder.answer(1, QStringLiteral("类型名称 为空值, 请输入数据"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(message().DoubleParm, 3);
        ASSERT_TRUE(type(w, QStringLiteral("fds_lxmc"), QStringLiteral("住宅")));
        responder.answer(1, kSaved);
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    });
    EXPECT_EQ(liveTypes(), QStringList{QStringLiteral("001001|住宅|1|00000001|001")});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PropertyTypesDb, NoCodeIsGivenPastTheThreeDigitsAndNothingIsWritten)
{
    grantAll();
    addType(QStringLiteral("001998"), QStringLiteral("住宅"));
    run([&](ui::Window *w) {
        addNamed(w, QStringLiteral("商铺"));
        addNamed(w, QStringLiteral("车位"));
        responder.answer(1, QStringLiteral("编码序号已超过3位")).answer(1, QStringLiteral("保存失败!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(message().DoubleParm, 3);
    });
    for (const DialogCall &box : responder.messages())
        EXPECT_FALSE(box.inTransaction) << box.text.toStdString() << ": said after the rollback";
    EXPECT_EQ(liveTypes(), QStringList{QStringLiteral("001998|住宅|0||001")});
    EXPECT_EQ(responder.pending(), 0);
}

// A failed write is rolled back whole; the next save numbers the new rows afresh, after a code that
// another workstation stored meanwhile.
TEST_F(PropertyTypesDb, AFailedWriteRollsBackAndTheNextSaveNumbersAfresh)
{
    grantAll();
    addType(QStringLiteral("001001"), QStringLiteral("住宅"));
    run([&](ui::Window *w) {
        addNamed(w, QStringLiteral("商铺"));
        addNamed(w, QStringLiteral("车位"));
        // The second insert fails, once.
        int inserts = 0;
        list(w)->on(QStringLiteral("sqlpreview"), [&] { return ++inserts == 2 ? 1 : 0; });
        responder.answer(1, QStringLiteral("保存失败!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(message().DoubleParm, 3);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(liveTypes().size(), 1);
        EXPECT_EQ(list(w)->modifiedCount(), 2);
        auto other = secondConnection();
        ASSERT_EQ(other->execute(QStringLiteral("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_csbs, fdb_scbs) values ('001002', '仓库', 0, 0)")), 0)
            << other->SQLErrText.toStdString();
        responder.answer(1, kSaved);
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    });
    EXPECT_EQ(liveTypes(), (QStringList{QStringLiteral("001001|住宅|0||001"), QStringLiteral("001002|仓库|0||"),
                                        QStringLiteral("001003|商铺|1|00000001|001"), QStringLiteral("001004|车位|1|00000001|001")}));
}

// A room given a type (as the batch entry and the room form hold it) and the type's delete on two
// workstations, in the three orders: never a live room of a deleted type.
TEST_F(PropertyTypesDb, ARoomGivenTheTypeAndItsDeleteNeverLeaveAnOrphanInAnyOrder)
{
    grantAll();
    addType(QStringLiteral("001009"), QStringLiteral("住宅"));
    const char *types[] = {"001001", "001002", "001003"};
    for (const char *type : types)
        addType(QString::fromLatin1(type), QStringLiteral("类型") + QString::fromLatin1(type).right(1));
    int i = 0;
    for (const TieOrder order : kTieOrders) {
        SCOPED_TRACE(tieOrderName(order));
        const QString type = QString::fromLatin1(types[i]);
        const QString room = QStringLiteral("00100100100%1").arg(++i);
        addRoom(room, QStringLiteral("001009"), 0);
        const auto give = [&](Transaction &t, Parent &held) {
            held = holdEach(t, QStringLiteral("tb_zl_wylxb"), QStringLiteral("fds_lxbm"), {type});
            return held == Parent::Live && t.execute(QStringLiteral("update tb_zl_fczlb set fds_wylx = ? where fds_fcbm = ?"), {type, room}) == 0;
        };
        Parent here = Parent::Failed;
        const TieSide save = heldSave(db(), give, here);
        const TieSide del{[&] {
                              run([&](ui::Window *w) {
                                  int row = 0;
                                  for (int r = 1; r <= list(w)->rowCount(); ++r)
                                      if (list(w)->getItemString(r, QStringLiteral("fds_lxbm")) == type)
                                          row = r;
                                  clickRow(w, row);
                                  responder.answer(1, kAsk).answer(1, kInUse);
                                  ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
                              });
                          },
                          deletingGuarded(ParentRow{QStringLiteral("tb_zl_wylxb"), QStringLiteral("fds_lxbm = ?"), {type}},
                                          QStringLiteral("select count(*) from tb_zl_fczlb where fds_wylx = ? and fdb_scbs = 0"),
                                          {QStringLiteral("update tb_zl_wylxb set fdb_scbs = 1 where fds_lxbm = ?")}, {type})};
        std::unique_ptr<Transaction> other = secondConnection();
        EXPECT_EQ(runTie(order, *other, save, del), 0) << other->SQLErrText.toStdString();
        const QString held = reader().selectValue(QStringLiteral("select fds_wylx from tb_zl_fczlb where fds_fcbm = ?"), {room}).toString();
        if (tieSaveWins(order)) {
            EXPECT_EQ(scbs(type), 0);
            EXPECT_EQ(held, type);
        } else {
            EXPECT_EQ(here, Parent::Gone);
            EXPECT_EQ(scbs(type), 1);
            EXPECT_EQ(held, QStringLiteral("001009"));
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }
}

// The buttons show the rights the operator held at the open; the save and the delete read theirs when
// they write. Taken away at another workstation meanwhile, 保存, the close's Yes and 删除 are refused
// and nothing is written.
TEST_F(PropertyTypesDb, ARightTakenAwayMeanwhileRefusesTheSaveTheClosesYesAndTheDelete)
{
    grantAll();
    addType(QStringLiteral("001001"), QStringLiteral("住宅"));
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    const QStringList before{QStringLiteral("001001|住宅|0||001")};
    run([&](ui::Window *w) {
        addNamed(w, QStringLiteral("商铺"));
        ASSERT_EQ(secondConnection()->execute(QStringLiteral("delete from user_power where gn_mk_id in ('04_02_09', '04_02_10')")), 0);
        // 保存 refused at its click: its save never starts.
        responder.answer(1, noRight);
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(liveTypes(), before);
        responder.answer(1, kClose).answer(1, noRight);
        w->close();
        processEvents();
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(liveTypes(), before);
        // The stored type: its delete is refused at its click, before its question.
        clickRow(w, 1);
        responder.answer(1, noRight);
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(liveTypes(), before);
        EXPECT_EQ(names(w), (QStringList{QStringLiteral("住宅"), QStringLiteral("商铺")}));
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), (QStringList{noRight, kClose, noRight, noRight}));
}

// The operator holding the menu item's add and save rights, from the main menu.
class PropertyTypesFromMenuDb : public RefDataDb {};

TEST_F(PropertyTypesFromMenuDb, DeclaredSave_w_zl_wylxwh)
{
    execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm, fdb_csbs, fdb_scbs, fds_ywdbm) values ('001001', '住宅', 0, 0, 0, '001')");
    ui::Frame *frame = loginHolding({QStringLiteral("04_02_08"), QStringLiteral("04_02_10")});
    ASSERT_TRUE(frame);
    driveDeclaredSave(
        responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_wylxwh"),
        {.reach =
                          [&](const std::function<void(ui::Window *)> &inside) {
                              responder.onWindow(QStringLiteral("w_zl_wylxwh"), inside);
                              ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_物业类型维护")));
                          },
                      .type =
                          [](ui::Window *w) {
                              ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
                              ASSERT_TRUE(type(w, QStringLiteral("fds_lxmc"), QStringLiteral("商铺")));
                          },
                      .stored =
                          [this] {
                              return joinedRows(reader(), QStringLiteral("select fds_lxbm, fds_lxmc from tb_zl_wylxb where fdb_scbs = 0 "
                                                                         "order by fds_lxbm"))
                                  .join(QLatin1Char(','));
                          },
                      .before = QStringLiteral("001001|住宅"),
                      .after = QStringLiteral("001001|住宅,001002|商铺"),
                      .closeButton = QStringLiteral("cb_4"),
                      .saveRight = QStringLiteral("04_02_10"),
                      .question = kClose, .told = {kSaved}});
}

} // namespace
