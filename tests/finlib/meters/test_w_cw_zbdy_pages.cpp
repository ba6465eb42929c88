// The meter window's room-link page, reached from the charge settings' "房间仪表...", and its
// master-reading page, opened with "2" as the fee entry opens it: rooms linked in one save (and
// none when the save fails), the month's readings prepared, checked, saved by meter and month
// against a second workstation, and the virtual meters worked out the same however often pressed.

#include "reclib/ConsoleFixture.h"

#include "finlib/charges/uo_fsyf.h"
#include "finlib/meters/w_cw_zbdy.h"
#include "fun/transactions/parent_tie.h"
#include "support/TieOrders.h"
#include "reclib/roomfees/w_zl_fcfywh.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/TreeView.h"

#include <QPointer>
#include <QScrollBar>

using namespace vq;
using namespace vq::test;

namespace {

const QStringList kFeeRights = {QStringLiteral("01_04_01"), QStringLiteral("01_04_02"), QStringLiteral("01_04_03"),
                                QStringLiteral("01_04_05")};
const QString kW1 = QStringLiteral("00100001");   // water, level 1
const QString kW2 = QStringLiteral("00100002");   // water, level 2 under W1
const QString kE1 = QStringLiteral("00100003");   // electricity
const QString kPublic = QStringLiteral("00100004");

class ZbdyPagesDb : public ConsoleDb {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        execute("insert into tb_cw_zbdyb (fds_zbbm, fds_zbbh, fds_zbmc, fds_zblx, fdn_js, fds_sjbm, fds_xmbm, fdn_yblx, fdn_tjft, fdn_xjft) values "
                "('00100001', 'W1', '水总表', '058002', 1, '', '001001', 1, 1, 0), "
                "('00100002', 'W2', '水分表', '058002', 2, '00100001', '001001', 1, 1, 0), "
                "('00100003', 'E1', '电总表', '058003', 1, '', '001001', 2, 1, 0), "
                "('00100004', 'P1', '公用水表', '058002', 1, '', '001001', 0, 1, 0), "
                "('00100005', 'X1', '别处水表', '058002', 1, '', '001002', 1, 1, 0)");
        execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202601')");
    }

    w_cw_zbdy *openRooms()
    {
        ui::Frame *frame = loginHolding(kFeeRights);
        EXPECT_TRUE(frame);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_收费设置")));
        auto *settings = dynamic_cast<w_zl_fcfywh *>(ui::findOpenWindow(QStringLiteral("w_zl_fcfywh")));
        EXPECT_TRUE(settings);
        if (!settings)
            return nullptr;
        EXPECT_TRUE(click(settings, QStringLiteral("cb_1")));
        auto *w = dynamic_cast<w_cw_zbdy *>(ui::findOpenWindow(QStringLiteral("w_cw_zbdy")));
        EXPECT_TRUE(w) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        if (!w)
            return nullptr;
        EXPECT_EQ(w->title(), QStringLiteral("房间仪表录入"));
        w->tab_1->setCurrentWidget(w->tabpage_2);
        processEvents();
        auto *tv = static_cast<uo_tree_jz *>(w->tv_3);
        EXPECT_TRUE(waitFor([tv] { return tv->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        return w;
    }
    w_cw_zbdy *openReadings()
    {
        ui::Frame *frame = loginHolding(kFeeRights);
        EXPECT_TRUE(frame);
        if (!frame)
            return nullptr;
        auto *w = dynamic_cast<w_cw_zbdy *>(ui::openSheet(QStringLiteral("w_cw_zbdy"), QStringLiteral("2"), frame));
        EXPECT_TRUE(w);
        if (w) {
            EXPECT_EQ(w->title(), QStringLiteral("总表数据录入"));
        }
        processEvents();
        return w;
    }
    static void chooseRoom(w_cw_zbdy *w, const QString &number)
    {
        auto *tv = static_cast<uo_tree_jz *>(w->tv_3);
        const long project = choose(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
        choose(tv, choose(tv, choose(tv, project, QStringLiteral("住宅")), QStringLiteral("A座")), number);
    }
    // Chooses a meter type in the list as the operator does.
    static void chooseType(w_cw_zbdy *w, const QString &name)
    {
        auto *ddlb = w->ddlb_3;
        for (int i = 1; i <= ddlb->count(); ++i)
            if (ddlb->text(i).startsWith(name)) {
                ddlb->setCurrentIndex(i - 1);
                ddlb->activated(i - 1);
                processEvents();
                return;
            }
        ADD_FAILURE() << "no type " << name.toStdString();
    }
    // The codes a drop-down of the form offers.
    static QStringList offered(ui::DwControl *dw, const QString &column)
    {
        QStringList out;
        dw::DataStore *c = nullptr;
        if (dw->dataStore()->getChild(column, c) != 1 || !c)
            return {QStringLiteral("no child")};
        for (int r = 1; r <= c->rowCount(); ++r)
            out << c->getItemString(r, QStringLiteral("fds_zbbm")).trimmed();
        return out;
    }
    // Double-clicks a header text of a DataWindow as the operator does.
    static void doubleClickHeader(ui::DwControl *dw, const char *object)
    {
        const dw::DwObject *o = dw->dataStore()->layout().findObject(QString::fromLatin1(object));
        ASSERT_NE(o, nullptr) << object;
        const QPoint at = dw->painter().objectRect(*o, 1).center() - QPoint(dw->horizontalScrollBar()->value(), 0);
        QTest::mouseDClick(dw->viewport(), Qt::LeftButton, {}, at);
        processEvents();
    }
    // The three links of rooms as stored: "room|water|electricity|gas".
    QStringList links(const QString &where = QStringLiteral("fds_xmbm = '001001'"))
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_fcbm, fds_qtys1, fds_qtys2, fds_qtys3 from tb_zl_fczlb where ") + where
                               + QStringLiteral(" order by fds_fcbm"));
        while (c->fetch() == 0)
            out << QStringList{c->value(0).toString().trimmed(), c->value(1).toString().trimmed(), c->value(2).toString().trimmed(),
                               c->value(3).toString().trimmed()}
                       .join(QLatin1Char('|'));
        return out;
    }
    // The stored readings: "code|meter|month|previous|current|operator|business point".
    QStringList readings()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_cbbm, fds_zbbm, fds_yf, fdn_syds, fdn_byds, fds_czybm, fds_ywdbm "
                                              "from tb_cw_zbdsb order by fds_cbbm"));
        while (c->fetch() == 0) {
            QStringList v;
            for (int i = 0; i < 7; ++i) {
                const std::optional<Decimal> d = i == 3 || i == 4 ? Decimal::fromVariant(c->value(i)) : std::nullopt;
                v << (d ? d->toString(2) : c->value(i).toString().trimmed());
            }
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }
    // 198 rooms more in building A, so the project has 200 live rooms with a gas link each but the
    // first two; one deleted room beside them.
    void twoHundredRooms()
    {
        QString values;
        for (int i = 3; i <= 200; ++i)
            values += QStringLiteral("%1('001001001%2', '1-%3', '001001', '001001001', '1', '%4', '%5', '001001', 0, 'gas-old')")
                          .arg(values.isEmpty() ? QString() : QStringLiteral(", "))
                          .arg(i, 3, 10, QLatin1Char('0'))
                          .arg(100 + i)
                          .arg(1 + i / 10)
                          .arg(i % 10);
        execute(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                               "fdb_scbs, fds_qtys3) values ")
                + values);
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs, fds_qtys1) "
                "values ('001001001999', '1-999', '001001', '001001001', '1', '9', '9', '001001', 1, 'kept')");
        execute("update tb_zl_fczlb set fds_qtys1 = '00100002', fds_qtys2 = '', fds_qtys3 = '' where fds_fcbm = '001001001001'");
    }
    // Runs the range picker as the operator does: OK with no rows typed, the project's every room.
    void pickWholeProject(ui::Window *w)
    {
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_lrfw"), [&](ui::Window *p) {
            ran = true;
            EXPECT_EQ(p->title(), QStringLiteral("确定房屋调整范围"));
            EXPECT_TRUE(click(p, QStringLiteral("cb_1")));
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_TRUE(ran);
    }
    static bool menuOn(ui::Window *w, const char *item)
    {
        auto *sheet = dynamic_cast<ui::wroot_sheet *>(w);
        ui::MenuItem *i = sheet && sheet->im_work ? sheet->im_work->find(QString::fromLatin1(item)) : nullptr;
        return i && i->visible() && i->isEffectivelyEnabled();
    }
    static QString number(ui::DwControl *dw, int row, const char *column)
    {
        return dw->isItemNull(row, QString::fromLatin1(column)) ? QStringLiteral("null")
                                                                : dw->getItemNumber(row, QString::fromLatin1(column)).toString(2);
    }
    static int rowOf(ui::DwControl *dw, const QString &meter)
    {
        for (int r = 1; r <= dw->rowCount(); ++r)
            if (dw->getItemString(r, QStringLiteral("fds_zbbm")).trimmed() == meter)
                return r;
        return 0;
    }
    // The rows of the readings grid: "meter|level|previous|current|usage".
    static QStringList grid(ui::DwControl *dw)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << QStringList{dw->getItemString(r, QStringLiteral("fds_zbbm")).trimmed(), number(dw, r, "js"), number(dw, r, "fdn_syds"),
                               number(dw, r, "fdn_byds"), number(dw, r, "byyl")}
                       .join(QLatin1Char('|'));
        return out;
    }
    // December's stored readings (W1 ends at 1000.00, W2 at 100.00) and the rooms' January water
    // readings: room 1 uses 10.00, room 2 5.50, both hanging on W2; an electricity reading and a
    // December one beside them.
    void roomReadings()
    {
        execute("update tb_zl_fczlb set fds_qtys1 = '00100002'");
        execute("insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdb_sxbs) values "
                "('0012026013100001', '00100001', '001001001001', '001002001', '202601', 20, 30, 0), "
                "('0012026013100002', '00100001', '001001001002', '001002001', '202601', 100, 105.5, 1), "
                "('0012026013100003', '00100001', '001001001002', '001002002', '202601', 0, 999, 0), "
                "('0012026013100004', '00100001', '001001001002', '001002001', '202512', 0, 100, 1)");
        execute("insert into tb_cw_zbdsb (fds_cbbm, fds_zbbh, fds_zbbm, fds_xmbm, fds_yf, fdn_syds, fdn_byds) values "
                "('00100001202512', 'W1', '00100001', '001001', '202512', 900, 1000), "
                "('00100002202512', 'W2', '00100002', '001001', '202512', 60, 100)");
    }
    // Types a month into the month field and leaves it with Tab, as the operator does.
    static void typeMonth(w_cw_zbdy *w, const QString &digits)
    {
        auto *month = w->uo_3;
        ASSERT_TRUE(type(month, QStringLiteral("em_1"), digits));
        key(month, QStringLiteral("em_1"), Qt::Key_Tab);
        processEvents();
    }
};

// ---- room links ------------------------------------------------------------------------------------

TEST_F(ZbdyPagesDb, ARoomFromTheTreeShowsItsLinksAndOnlyItsProjectsMetersOfEachType)
{
    execute("update tb_zl_fczlb set fds_qtys1 = '00100002', fds_qtys2 = '00100003', fds_qtys3 = '' where fds_fcbm = ?", {kRoom});
    w_cw_zbdy *w = openRooms();
    ASSERT_TRUE(w);
    auto *list = control<ui::DwControl>(w, QStringLiteral("dw_fw"));
    auto *form = control<ui::DwControl>(w, QStringLiteral("dw_3"));
    EXPECT_FALSE(menuOn(w, "m_operation_add"));
    EXPECT_FALSE(menuOn(w, "m_operation_modify")) << "nothing listed yet";

    auto *tv = static_cast<uo_tree_jz *>(w->tv_3);
    choose(tv, choose(tv, choose(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园")), QStringLiteral("住宅")),
           QStringLiteral("A座"));
    EXPECT_EQ(list->rowCount(), 0) << "a building lists nothing";
    chooseRoom(w, QStringLiteral("1-101"));
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->getItemString(1, QStringLiteral("fds_fcbm")).trimmed(), kRoom);
    ASSERT_EQ(form->rowCount(), 1);
    EXPECT_EQ(cellText(w, QStringLiteral("dw_3"), 1, QStringLiteral("fds_qtys1")), QStringLiteral("水分表"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_3"), 1, QStringLiteral("fds_qtys2")), QStringLiteral("电总表"));
    EXPECT_EQ(offered(form, QStringLiteral("fds_qtys1")), (QStringList{kW1, kW2})) << "no public meter, none of another project";
    EXPECT_EQ(offered(form, QStringLiteral("fds_qtys2")), (QStringList{kE1}));
    EXPECT_EQ(offered(form, QStringLiteral("fds_qtys3")), (QStringList{QString()})) << "no gas meter: one empty entry";
    EXPECT_TRUE(form->readOnly());
    EXPECT_TRUE(menuOn(w, "m_operation_modify"));

    // Clearing by a double-click on a header: nothing asked where nothing is linked; No keeps, Yes clears.
    doubleClickHeader(form, "fds_qtys3_t");
    EXPECT_TRUE(responder.messages().isEmpty());
    responder.answer(2, QStringLiteral("真的要取消选择吗?"));
    doubleClickHeader(form, "fds_qtys2_t");
    EXPECT_EQ(form->getItemString(1, QStringLiteral("fds_qtys2")).trimmed(), kE1);
    responder.answer(1, QStringLiteral("真的要取消选择吗?"));
    doubleClickHeader(form, "fds_qtys2_t");
    EXPECT_EQ(form->getItemString(1, QStringLiteral("fds_qtys2")).trimmed(), QString());
    EXPECT_TRUE(menuOn(w, "m_operation_save"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(links(QStringLiteral("fds_fcbm = '001001001001'")), QStringList{kRoom + QStringLiteral("|00100002||")});
    EXPECT_EQ(responder.beeps(), 1);
    EXPECT_FALSE(menuOn(w, "m_operation_save"));
}

// The form's change flags go with a successful save: coming back to the page finds nothing to save,
// and the close asks nothing over links already stored.
TEST_F(ZbdyPagesDb, AfterASaveThePageComesBackWithNothingPendingAndClosesUnasked)
{
    execute("update tb_zl_fczlb set fds_qtys1 = '00100002', fds_qtys2 = '00100003', fds_qtys3 = '' where fds_fcbm = ?", {kRoom});
    QPointer<w_cw_zbdy> w = openRooms();
    ASSERT_TRUE(w);
    auto *form = control<ui::DwControl>(w, QStringLiteral("dw_3"));
    chooseRoom(w, QStringLiteral("1-101"));
    responder.answer(1, QStringLiteral("真的要取消选择吗?"));
    doubleClickHeader(form, "fds_qtys2_t");
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(links(QStringLiteral("fds_fcbm = '001001001001'")), QStringList{kRoom + QStringLiteral("|00100002||")});

    w->tab_1->selectTab(1);
    processEvents();
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_FALSE(menuOn(w, "m_operation_save"));
    EXPECT_TRUE(form->readOnly());
    EXPECT_EQ(form->modifiedCount(), 0);
    closeByFrame(w);
    processEvents();
    EXPECT_FALSE(w) << "the close stayed";
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("真的要取消选择吗?")});
}

TEST_F(ZbdyPagesDb, TwoHundredRoomsAreLinkedInOneSaveAndARoomTakenOutKeepsItsLinks)
{
    twoHundredRooms();
    w_cw_zbdy *w = openRooms();
    ASSERT_TRUE(w);
    auto *list = control<ui::DwControl>(w, QStringLiteral("dw_fw"));
    auto *form = control<ui::DwControl>(w, QStringLiteral("dw_3"));
    pickWholeProject(w);
    ASSERT_EQ(list->rowCount(), 200);
    EXPECT_EQ(form->getItemString(1, QStringLiteral("fds_qtys1")).trimmed(), kW2) << "the form shows the first room";

    // Another workstation changes a listed room meanwhile: the save keeps what it does not link.
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("update tb_zl_fczlb set fds_bz = '已改', fds_qtys1 = 'x' where fds_fcbm = '001001001150'")), 0);

    // The second room leaves the batch (the sheet's delete event): nothing asked, nothing written.
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_fw"), 2, QStringLiteral("fds_fjh")));
    w->trigger(QStringLiteral("ue_action_del"));
    EXPECT_EQ(list->rowCount(), 199);

    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_FALSE(form->readOnly());
    setField(form, QStringLiteral("fds_qtys1"), kW1);
    setField(form, QStringLiteral("fds_qtys2"), kE1);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(responder.messages().size(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(responder.beeps(), 1);

    const QStringList stored = links(QStringLiteral("fds_xmbm = '001001' and fdb_scbs = 0"));
    ASSERT_EQ(stored.size(), 200);
    int linked = 0;
    for (const QString &s : stored) {
        if (s.startsWith(QStringLiteral("001001001002|")))
            EXPECT_EQ(s, QStringLiteral("001001001002|||")) << "taken out of the batch";
        else
            linked += s.endsWith(QStringLiteral("|00100001|00100003|")) ? 1 : 0;
    }
    EXPECT_EQ(linked, 199) << "every listed room, the former gas links cleared";
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_bz from tb_zl_fczlb where fds_fcbm = '001001001150'")).toString().trimmed(),
              QStringLiteral("已改"));
    EXPECT_EQ(links(QStringLiteral("fdb_scbs = 1")), QStringList{QStringLiteral("001001001999|kept||")});
    EXPECT_TRUE(form->readOnly());
    EXPECT_FALSE(menuOn(w, "m_operation_save"));
}

TEST_F(ZbdyPagesDb, AFailingUpdateLeavesEveryRoomAsItWas)
{
    twoHundredRooms();
    // The 150th room cannot be written.
    if (testDbms() == Dbms::PostgreSQL) {
        execute("create function refuse_room() returns trigger as $$ begin raise exception 'refused'; end $$ language plpgsql");
        execute("create trigger refuse before update on tb_zl_fczlb for each row when (new.fds_fcbm = '001001001150') "
                "execute function refuse_room()");
    } else {
        execute("create trigger refuse before update on tb_zl_fczlb when new.fds_fcbm = '001001001150' "
                "begin select raise(abort, 'refused'); end");
    }
    const QStringList before = links();
    w_cw_zbdy *w = openRooms();
    ASSERT_TRUE(w);
    auto *form = control<ui::DwControl>(w, QStringLiteral("dw_3"));
    pickWholeProject(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    setField(form, QStringLiteral("fds_qtys1"), kW1);
    responder.answer(1, QStringLiteral("保存数据失败!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(links(), before);
    EXPECT_EQ(responder.beeps(), 0);
    EXPECT_TRUE(menuOn(w, "m_operation_save")) << "the operator can save again";
}

TEST_F(ZbdyPagesDb, NothingChosenAndNothingChangedIsRefused)
{
    w_cw_zbdy *w = openRooms();
    ASSERT_TRUE(w);
    chooseRoom(w, QStringLiteral("1-102"));
    responder.answer(1, QStringLiteral("请选择上级表!"));
    w->trigger(QStringLiteral("ue_action_save"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.beeps(), 0);
}

// ---- master readings --------------------------------------------------------------------------------

TEST_F(ZbdyPagesDb, JanuarysRowsCarryDecembersReadingsAndThePageMovesWithTheTree)
{
    roomReadings();
    w_cw_zbdy *w = openReadings();
    ASSERT_TRUE(w);
    auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_2"));
    EXPECT_EQ(w->uo_3->is_rq, QStringLiteral("2026-01")) << "the project's accounting month";
    EXPECT_EQ(dw->rowCount(), 0) << "no type chosen yet";
    chooseType(w, QStringLiteral("水表"));
    EXPECT_EQ(grid(dw), (QStringList{kW1 + QStringLiteral("|1.00|1000.00|null|null"), kPublic + QStringLiteral("|1.00|0.00|null|null"),
                                     kW2 + QStringLiteral("|2.00|100.00|null|null")}));
    EXPECT_EQ(w->cb_3->tag(), QStringLiteral("2"));
    for (int r = 1; r <= dw->rowCount(); ++r)
        EXPECT_EQ(dw->getItemString(r, QStringLiteral("fds_yf")).trimmed(), QStringLiteral("202601"));

    auto *tv = w->tv_2;
    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    ui::TreeViewItem item;
    ASSERT_EQ(tv->getItem(root, item), 1);
    EXPECT_EQ(item.label, QStringLiteral("花园"));
    const long w1 = tv->findItem(ui::TreeNavigation::ChildTreeItem, root);
    ASSERT_EQ(tv->getItem(w1, item), 1);
    EXPECT_EQ(item.label, QStringLiteral("[1级表]水总表"));
    const long w2 = tv->findItem(ui::TreeNavigation::ChildTreeItem, w1);
    ASSERT_EQ(tv->getItem(w2, item), 1);
    EXPECT_EQ(item.label, QStringLiteral("[2级表]水分表"));
    EXPECT_EQ(item.pictureIndex, 3);
    tv->selectItem(w2);
    processEvents();
    EXPECT_EQ(dw->getRow(), rowOf(dw, kW2));
}

TEST_F(ZbdyPagesDb, AReadingBelowThePreviousIsRefusedAndTheSaveKeysMeterAndMonth)
{
    roomReadings();
    w_cw_zbdy *w = openReadings();
    ASSERT_TRUE(w);
    auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_2"));
    chooseType(w, QStringLiteral("水表"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    const int w1 = rowOf(dw, kW1);
    responder.answer(1, QStringLiteral("本月读数不能小于上月读数"));
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), w1, QStringLiteral("fdn_byds"), QStringLiteral("999.99")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(dw->isItemNull(w1, QStringLiteral("fdn_byds")));
    dw->cancelEdit();
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), w1, QStringLiteral("fdn_byds"), QStringLiteral("1000")));
    EXPECT_EQ(number(dw, w1, "byyl"), QStringLiteral("0.00")) << "equal readings: no usage";
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), w1, QStringLiteral("fdn_byds"), QStringLiteral("1012.5")));
    EXPECT_EQ(number(dw, w1, "byyl"), QStringLiteral("12.50"));
    responder.answer(1, QStringLiteral("本月读数不能小于上月读数"));
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), w1, QStringLiteral("fdn_syds"), QStringLiteral("1012.51")));
    EXPECT_EQ(responder.pending(), 0);
    dw->cancelEdit();

    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(responder.messages().size(), 2) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(responder.beeps(), 1);
    EXPECT_EQ(readings(), (QStringList{QStringLiteral("00100001202512|00100001|202512|900.00|1000.00||"),
                                       QStringLiteral("00100001202601|00100001|202601|1000.00|1012.50|00000009|001"),
                                       QStringLiteral("00100002202512|00100002|202512|60.00|100.00||"),
                                       QStringLiteral("00100002202601|00100002|202601|100.00||00000009|001"),
                                       QStringLiteral("00100004202601|00100004|202601|0.00||00000009|001")}));
    // A stored row edited and saved again is updated by its key; nothing else is added.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), rowOf(dw, kW2), QStringLiteral("fdn_byds"), QStringLiteral("120")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(responder.beeps(), 2);
    EXPECT_EQ(readings().filter(QStringLiteral("00100002202601")), QStringList{QStringLiteral("00100002202601|00100002|202601|100.00|120.00|00000009|001")});
    EXPECT_EQ(readings().size(), 5);
}

TEST_F(ZbdyPagesDb, AMonthAnotherWorkstationStoredMeanwhileRefusesTheWholeSave)
{
    roomReadings();
    w_cw_zbdy *w = openReadings();
    ASSERT_TRUE(w);
    auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_2"));
    chooseType(w, QStringLiteral("水表"));
    // The other workstation stores W2's January first.
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_zbdsb (fds_cbbm, fds_zbbm, fds_xmbm, fds_yf, fdn_syds, fdn_byds) "
                                            "values ('00100002202601', '00100002', '001001', '202601', 100, 130)")),
              0);
    const QStringList before = readings();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), rowOf(dw, kW1), QStringLiteral("fdn_byds"), QStringLiteral("1020")));
    responder.answer(1, QStringLiteral("保存数据失败!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readings(), before) << "W1's reading is not stored either";
    EXPECT_EQ(responder.beeps(), 0);
    EXPECT_EQ(number(dw, rowOf(dw, kW1), "fdn_byds"), QStringLiteral("1020.00")) << "the grid keeps what was typed";
}

// A meter deleted on another workstation while its month is typed: the whole save is refused
// with the window's word, nothing stored, the grid kept.
TEST_F(ZbdyPagesDb, AReadingOfAMeterDeletedMeanwhileRefusesTheWholeSave)
{
    roomReadings();
    w_cw_zbdy *w = openReadings();
    ASSERT_TRUE(w);
    auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_2"));
    chooseType(w, QStringLiteral("水表"));
    const QStringList before = readings();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), rowOf(dw, kW1), QStringLiteral("fdn_byds"), QStringLiteral("1020")));
    // The meter holds readings, so no operator's delete takes it: the site's download does, past the ties.
    ASSERT_EQ(seedAsStored(*secondConnection(), QStringLiteral("delete from tb_cw_zbdyb where fds_zbbm = '00100002'")), 0);
    responder.answer(1, QStringLiteral("该仪表已被其他操作员删除（或修改），不能保存！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readings(), before);
    EXPECT_EQ(number(dw, rowOf(dw, kW1), "fdn_byds"), QStringLiteral("1020.00"));
    EXPECT_FALSE(db().inTransaction());
}

// A master reading typed on this page and the meter's guarded delete on another workstation, in
// the orders where the reading is saved here (the register's delete against a reading saved
// elsewhere is the register's own tie test): never a reading of a deleted meter.
TEST_F(ZbdyPagesDb, AReadingSavedHereAndTheMetersDeleteNeverLeaveAnOrphan)
{
    roomReadings();
    w_cw_zbdy *w = openReadings();
    ASSERT_TRUE(w);
    auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_2"));
    struct Case { TieOrder order; const char *type; QString meter; };
    const Case cases[] = {{TieOrder::DeleteCommittedFirst, "水表", kPublic}, {TieOrder::DeleteOpenWhileSaving, "电表", kE1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(tieOrderName(c.order));
        // The type's meters, what the case before left typed dropped (No).
        responder.answer(2, QStringLiteral("数据已更改，是否保存?"));
        chooseType(w, QString::fromUtf8(c.type));
        responder.clear();
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        const int row = rowOf(dw, c.meter);
        ASSERT_GT(row, 0);
        EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), row, QStringLiteral("fdn_byds"), QStringLiteral("15")));
        std::unique_ptr<Transaction> other = secondConnection();
        auto theirs = otherSide(c.order, *other, {},
                                deletingGuarded(ParentRow{QStringLiteral("tb_cw_zbdyb"), QStringLiteral("fds_zbbm = ?"), {c.meter}, false},
                                                QStringLiteral("select count(*) from tb_cw_zbdsb where fds_zbbm = ?"),
                                                {QStringLiteral("delete from tb_cw_zbdyb where fds_zbbm = ?")}, {c.meter}));
        responder.answer(1, QStringLiteral("该仪表已被其他操作员删除（或修改），不能保存！"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_cw_zbdyb where fds_zbbm = ?"), {c.meter}).toInt(), 0);
        EXPECT_EQ(readings().filter(c.meter), QStringList());
        EXPECT_EQ(number(dw, row, "fdn_byds"), QStringLiteral("15.00")) << "the grid keeps what was typed";
        EXPECT_FALSE(sqlca().inTransaction());
    }
}

TEST_F(ZbdyPagesDb, ARefreshThatWouldDropTypedReadingsAsksFirst)
{
    roomReadings();
    w_cw_zbdy *w = openReadings();
    ASSERT_TRUE(w);
    auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_2"));
    auto *month = w->uo_3;
    chooseType(w, QStringLiteral("水表"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), rowOf(dw, kW1), QStringLiteral("fdn_byds"), QStringLiteral("1030")));

    // Cancel: the month goes back and the typing stays.
    responder.answer(3, QStringLiteral("数据已更改，是否保存?"));
    typeMonth(w, QStringLiteral("202602"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(month->is_rq, QStringLiteral("2026-01"));
    EXPECT_EQ(number(dw, rowOf(dw, kW1), "fdn_byds"), QStringLiteral("1030.00"));

    // Yes: saved, then the electricity meters of the month.
    responder.answer(1, QStringLiteral("数据已更改，是否保存?"));
    chooseType(w, QStringLiteral("电表"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(readings().filter(QStringLiteral("00100001202601")),
              QStringList{QStringLiteral("00100001202601|00100001|202601|1000.00|1030.00|00000009|001")});
    EXPECT_EQ(grid(dw), QStringList{kE1 + QStringLiteral("|1.00|0.00|null|null")});

    // No: the typing is dropped and nothing stored.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_byds"), QStringLiteral("5")));
    responder.answer(2, QStringLiteral("数据已更改，是否保存?"));
    chooseType(w, QStringLiteral("水表"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(readings().filter(QStringLiteral("00100003")).isEmpty());
    EXPECT_EQ(number(dw, rowOf(dw, kW1), "fdn_byds"), QStringLiteral("1030.00"));
    // February carries January over; nothing typed, nothing asked.
    typeMonth(w, QStringLiteral("202602"));
    EXPECT_EQ(month->is_rq, QStringLiteral("2026-02"));
    EXPECT_EQ(number(dw, rowOf(dw, kW1), "fdn_syds"), QStringLiteral("1030.00"));
    EXPECT_EQ(responder.messages().size(), 3) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}

// The month typed and left with the mouse, as with the keyboard, brings that month's rows: the
// readings typed next go into the month shown. Reached as the fee entry reaches it.
TEST_F(ZbdyPagesDb, AMonthLeftByTheMouseBringsItsRows)
{
    roomReadings();
    ui::Frame *frame = loginHolding({QStringLiteral("02_04_20")});
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
    processEvents();
    ui::Window *entry = frame->activeSheet();
    ASSERT_TRUE(entry);
    ASSERT_TRUE(click(control(entry, QStringLiteral("tabpage_1")), QStringLiteral("cb_7")));
    processEvents();
    auto *w = dynamic_cast<w_cw_zbdy *>(frame->activeSheet());
    ASSERT_TRUE(w);
    auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_2"));
    chooseType(w, QStringLiteral("水表"));
    ASSERT_GT(dw->rowCount(), 0);
    ASSERT_TRUE(type(w->uo_3, QStringLiteral("em_1"), QStringLiteral("202602")));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_byds")));
    processEvents();
    EXPECT_EQ(w->uo_3->is_rq, QStringLiteral("2026-02"));
    ASSERT_GT(dw->rowCount(), 0);
    for (int r = 1; r <= dw->rowCount(); ++r)
        EXPECT_EQ(dw->getItemString(r, QStringLiteral("fds_yf")).trimmed(), QStringLiteral("202602")) << r;
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'\n').toStdString();
}

TEST_F(ZbdyPagesDb, VirtualMetersGiveTheSameTotalsHoweverOftenPressed)
{
    roomReadings();
    w_cw_zbdy *w = openReadings();
    ASSERT_TRUE(w);
    auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_2"));
    chooseType(w, QStringLiteral("水表"));
    EXPECT_TRUE(w->cb_3->isVisible());
    const QStringList expected{kW1 + QStringLiteral("|1.00|1000.00|1015.50|15.50"), kPublic + QStringLiteral("|1.00|0.00|null|null"),
                               kW2 + QStringLiteral("|2.00|100.00|115.50|15.50")};
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    EXPECT_EQ(grid(dw), expected);
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    EXPECT_EQ(grid(dw), expected) << "pressed twice";
    EXPECT_TRUE(responder.messages().isEmpty());
    // The worked-out readings are stored by the save, and a press over them gives the same.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(readings().filter(QStringLiteral("|202601|")),
              (QStringList{QStringLiteral("00100001202601|00100001|202601|1000.00|1015.50|00000009|001"),
                           QStringLiteral("00100002202601|00100002|202601|100.00|115.50|00000009|001"),
                           QStringLiteral("00100004202601|00100004|202601|0.00||00000009|001")}));
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    EXPECT_EQ(grid(dw), expected);
}

} // namespace
