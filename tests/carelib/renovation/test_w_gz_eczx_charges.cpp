// The charges page of the renovation sheet opened from the main menu: new lines from the live
// renovation fee items, the checks in their order, the line codes continuing the one sequence of
// the business point, and a delete saved.
#include "carelib/RenovationFixture.h"

#include "fun/transactions/parent_tie.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/ui/DwControl.h"
#include "support/TieOrders.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class RenovationChargesDb : public RenovationDb {
protected:
    // Five live renovation fee items, one deleted, one of another type.
    void addFeeItems()
    {
        execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values "
                "('F01', '押金', '03', 0, 1000), ('F02', '垃圾费', '03', 0, 200), ('F03', '管理费', '03', 0, 300), "
                "('F04', '水电费', '03', 0, 50.5), ('F05', '出入证', '03', 0, 10), ('F06', '旧项', '03', 1, 1), "
                "('F07', '入住费', '09', 0, 7)");
    }
    void addCharge(const QString &code, const QString &type, const QString &owner, const QString &fee)
    {
        execute("insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje, fdd_sfrq, fds_ywdbm) "
                "values (?, ?, ?, ?, 5, ?, '001')",
                {code, owner, type, fee, QDateTime(QDate(2024, 3, 2), QTime(0, 0))});
    }
    w_gz_eczx *openCharges(const QStringList &rights = allRights())
    {
        w_gz_eczx *w = openSheet(rights);
        if (!w)
            return nullptr;
        processEvents();
        w->tab_1->selectTab(3);
        processEvents();
        return w;
    }
};

TEST_F(RenovationChargesDb, AddingTakesTheMissingItemsAndSavingNumbersThemAfterTheHighestCode)
{
    addFeeItems();
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addCharge(QStringLiteral("001000040"), QStringLiteral("03"), QStringLiteral("001000001"), QStringLiteral("F01"));
    addCharge(QStringLiteral("001000039"), QStringLiteral("03"), QStringLiteral("001000001"), QStringLiteral("F02"));
    addCharge(QStringLiteral("001000041"), QStringLiteral("09"), QStringLiteral("001000001"), QStringLiteral("F07"));
    w_gz_eczx *w = openCharges();
    ASSERT_TRUE(w);
    dw::DataStore *ds = w->dw_sf->dataStore();
    ASSERT_EQ(ds->rowCount(), 2);
    EXPECT_TRUE(w->cb_2->isVisible());
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());

    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_EQ(ds->rowCount(), 5);
    EXPECT_EQ(ds->getItemString(3, QStringLiteral("fds_ejfybm")).trimmed(), QStringLiteral("F03"));
    EXPECT_EQ(Decimal::fromVariant(ds->getItem(5, QStringLiteral("fdn_sfje")))->toString(2), QStringLiteral("10.00"));
    EXPECT_EQ(ds->getItemString(4, QStringLiteral("fds_jbr")), gs_czyxm);

    // The fee-item check runs over all rows first, then the amounts, then the dates.
    struct Step { int row; const char *column; QVariant value; const char *message; int at; };
    const Step steps[] = {
        {3, "fdd_sfrq", QDateTime(QDate(1900, 1, 1), QTime(0, 0)), nullptr, 0},
        {5, "fds_ejfybm", QStringLiteral(""), "请选择费用!", 5},
        {5, "fds_ejfybm", QStringLiteral("F05"), nullptr, 0},
        {4, "fdn_sfje", QStringLiteral("0.00"), "请输入应收金额!", 4},
        {4, "fdn_sfje", QStringLiteral("0.01"), "请输入收费日期!", 3},
    };
    for (const Step &s : steps) {
        ds->setItem(s.row, QString::fromLatin1(s.column), s.value);
        if (!s.message)
            continue;
        responder.answer(1, QString::fromUtf8(s.message));
        message().DoubleParm = 0;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(int(message().DoubleParm), 3) << s.message;
        EXPECT_EQ(w->dw_sf->getRow(), s.at) << s.message;
        EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb"), QStringLiteral("3"));
    }
    ds->setItem(3, QStringLiteral("fdd_sfrq"), QDateTime(QDate(1900, 1, 2), QTime(0, 0)));
    message().DoubleParm = 3;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 0);
    struct Stored { const char *code; const char *fee; const char *amount; };
    for (const Stored &s : {Stored{"001000042", "F03", "300.00"}, Stored{"001000043", "F04", "0.01"}, Stored{"001000044", "F05", "10.00"}}) {
        const auto amount = Decimal::fromVariant(reader().selectValue(
            QStringLiteral("select fdn_sfje from tb_zx_zxsfb where fds_mxbm = ? and fds_wjbm = '001000001' and fds_lx = '03' "
                           "and fds_czybm = '00000009' and fds_ywdbm = '001'"),
            {QString::fromLatin1(s.code)}));
        ASSERT_TRUE(amount) << s.code;
        EXPECT_EQ(amount->toString(2), QString::fromLatin1(s.amount)) << s.code;
        EXPECT_EQ(stored("select fds_ejfybm from tb_zx_zxsfb where fds_mxbm = ?", {QString::fromLatin1(s.code)}).trimmed(),
                  QString::fromLatin1(s.fee));
    }
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    EXPECT_TRUE(w->tabpage_7->isEnabled());

    // A delete confirmed and saved removes the line from the table.
    w->dw_sf->setRow(1);
    responder.answer(2, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(ds->rowCount(), 5);
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(ds->rowCount(), 4);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb where fds_mxbm = '001000040'"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb"), QStringLiteral("5"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationChargesDb, WithEveryItemPresentAddingGivesOneEmptyLine)
{
    struct Case { bool items; int stored; int after; };
    for (const Case &c : {Case{true, 5, 6}}) {
        addFeeItems();
        addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
        for (int i = 1; i <= c.stored; ++i)
            addCharge(QStringLiteral("00100000%1").arg(i), QStringLiteral("03"), QStringLiteral("001000001"),
                      QStringLiteral("F0%1").arg(i));
        w_gz_eczx *w = openCharges();
        ASSERT_TRUE(w);
        dw::DataStore *ds = w->dw_sf->dataStore();
        ASSERT_EQ(ds->rowCount(), c.stored);
        EXPECT_EQ(w->tabpage_7->isEnabled(), c.stored > 0);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        ASSERT_EQ(ds->rowCount(), c.after);
        EXPECT_EQ(w->dw_sf->getRow(), c.after);
        EXPECT_TRUE(ds->getItemString(c.after, QStringLiteral("fds_ejfybm")).isEmpty());
        EXPECT_EQ(ds->getItemString(c.after, QStringLiteral("fds_jbr")), gs_czyxm);
        EXPECT_FALSE(ds->getItem(c.after, QStringLiteral("fdd_sfrq")).isNull());
        EXPECT_TRUE(item(w, "m_operation_save")->enabled());
        // Refresh asks before the line goes; No drops it.
        responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        EXPECT_EQ(ds->rowCount(), c.stored);
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(RenovationChargesDb, LinesAddedStayWithTheirApplicationWhenAnotherIsSelected)
{
    addFeeItems();
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addApplication(QStringLiteral("001000002"), QStringLiteral("换窗"));
    addCharge(QStringLiteral("001000001"), QStringLiteral("03"), QStringLiteral("001000001"), QStringLiteral("F01"));
    addCharge(QStringLiteral("001000002"), QStringLiteral("03"), QStringLiteral("001000002"), QStringLiteral("F02"));
    w_gz_eczx *w = openCharges();
    ASSERT_TRUE(w);
    dw::DataStore *ds = w->dw_sf->dataStore();
    // Cancel keeps the list and the lines; Yes files them under the application they were added
    // for; No drops them and the next application shows its own stored lines.
    struct Case { bool add; const char *move; int answer; int listRow; int rows; const char *first; const char *second; };
    const Case cases[] = {
        {true, "m_move_next", 3, 1, 5, "1", "1"},
        {false, "m_move_next", 1, 2, 1, "5", "1"},
        {true, "m_move_prior", 2, 1, 5, "5", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        if (c.add) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        }
        responder.answer(c.answer, QStringLiteral("数据已更改,是否保存?"));
        ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(c.move)));
        processEvents();
        EXPECT_EQ(w->dw_1->getRow(), c.listRow);
        EXPECT_EQ(ds->rowCount(), c.rows);
        EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb where fds_wjbm = '001000001'"), QString::fromLatin1(c.first));
        EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb where fds_wjbm = '001000002'"), QString::fromLatin1(c.second));
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(RenovationChargesDb, ANewApplicationOrARefreshAsksAboutTheLinesOfTheApplicationTheyWereAddedFor)
{
    addFeeItems();
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addApplication(QStringLiteral("001000002"), QStringLiteral("换窗"));
    w_gz_eczx *w = openCharges();
    ASSERT_TRUE(w);
    dw::DataStore *ds = w->dw_sf->dataStore();
    // Lines pending on 001000001, then the command from the application page. Cancel keeps them,
    // No drops them, Yes files them under their own application.
    struct Case { const char *command; int answer; int pending; const char *first; const char *second; };
    const Case cases[] = {
        {"m_operation_add", 3, 5, "0", "0"},
        {"m_operation_refrash", 3, 5, "0", "0"},
        {"m_operation_refrash", 2, 0, "0", "0"},
        {"m_operation_add", 1, 0, "5", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << c.answer);
        w->tab_1->selectTab(3);
        processEvents();
        if (ds->modifiedCount() == 0) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        }
        ASSERT_EQ(ds->modifiedCount(), 5);
        w->tab_1->selectTab(1);
        processEvents();
        responder.answer(c.answer, QStringLiteral("数据已更改,是否保存?"));
        ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(c.command)));
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(ds->modifiedCount(), c.pending);
        EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb where fds_wjbm = '001000001'"), QString::fromLatin1(c.first));
        EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb where fds_wjbm = '001000002'"), QString::fromLatin1(c.second));
    }
    // The Yes went on to a new application's empty form.
    EXPECT_TRUE(w->dw_2->dataStore()->isRowNew(1));
    EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb where fds_wjbm is null or fds_lx <> '03'"), QStringLiteral("0"));
}

TEST_F(RenovationChargesDb, TheFeeSetUpButtonPassesTheTypeAndTableThenReloadsTheLiveItems)
{
    addFeeItems();
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    w_gz_eczx *w = openCharges();
    ASSERT_TRUE(w);
    QString parm;
    responder.onWindow(QStringLiteral("w_cw_qtsfxm"), [&](ui::Window *fees) {
        parm = message().StringParm;
        execute("update tb_zl_qtsfxmb set fdb_scbs = 1 where fds_ejfybm = 'F05'");
        fees->close();
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    processEvents();
    EXPECT_EQ(parm, QStringLiteral("03tb_zx_zxsfb"));
    dw::DataStore *items = nullptr;
    ASSERT_EQ(w->dw_sf->dataStore()->getChild(QStringLiteral("fds_ejfybm"), items), 1);
    QStringList codes;
    for (int r = 1; r <= items->rowCount(); ++r)
        codes << items->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed();
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("F01"), QStringLiteral("F02"), QStringLiteral("F03"), QStringLiteral("F04")}));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationChargesDb, AUsedUpSequenceRefusesTheLinesAndStoresNothing)
{
    addFeeItems();
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addCharge(QStringLiteral("001999998"), QStringLiteral("09"), QStringLiteral("X"), QStringLiteral("F07"));
    w_gz_eczx *w = openCharges();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_EQ(w->dw_sf->rowCount(), 5);
    responder.answer(1, QStringLiteral("收费编码已用完，不能再增加收费记录！"));
    message().DoubleParm = 0;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb"), QStringLiteral("1"));
    EXPECT_TRUE(w->dw_sf->dataStore()->getItemString(1, QStringLiteral("fds_mxbm")).isEmpty());
    EXPECT_EQ(responder.pending(), 0);
}

// A fee item deleted on another workstation while its line stands typed: nothing is stored and the
// lines stay as typed.
TEST_F(RenovationChargesDb, LinesOfAnItemDeletedMeanwhileStoreNothing)
{
    addFeeItems();
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    w_gz_eczx *w = openCharges();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_EQ(w->dw_sf->rowCount(), 5);
    ASSERT_EQ(secondConnection()->execute(QStringLiteral("update tb_zl_qtsfxmb set fdb_scbs = 1 where fds_ejfybm = 'F03'")), 0);
    responder.answer(1, QStringLiteral("该费用已被其他操作员删除（或修改），不能保存！"));
    message().DoubleParm = 0;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb"), QStringLiteral("0"));
    EXPECT_EQ(w->dw_sf->rowCount(), 5);
    EXPECT_TRUE(w->dw_sf->dataStore()->getItemString(1, QStringLiteral("fds_mxbm")).isEmpty());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(responder.pending(), 0);
}

// A charge line and its fee item's delete on two workstations, in the three orders: the delete in
// the fee item editor the page's "费用设置..." opens, the line saved by the page itself; never a
// charge under a deleted item.
TEST_F(RenovationChargesDb, AChargeAndTheItemsDeleteNeverLeaveAnOrphanInAnyOrder)
{
    execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values "
            "('T01', '垃圾清运', '03', 0, 100), ('T02', '门禁卡', '03', 0, 100), ('T03', '水电押金', '03', 0, 100)");
    const QString application = QStringLiteral("001000001");
    addApplication(application, QStringLiteral("刷墙"));
    w_gz_eczx *w = openCharges();
    ASSERT_TRUE(w);
    const char *items[] = {"T01", "T02", "T03"};
    int i = 0;
    for (const TieOrder order : kTieOrders) {
        SCOPED_TRACE(tieOrderName(order));
        const QString fee = QString::fromLatin1(items[i++]);
        const ParentRow item{QStringLiteral("tb_zl_qtsfxmb"), QStringLiteral("fds_ejfybm = ?"), {fee}};
        std::unique_ptr<Transaction> other = secondConnection();
        if (order == TieOrder::SaveOpenWhileDeleting) {
            // The line saved on the other workstation, open while this one deletes its item.
            auto theirs = otherSide(order, *other,
                                    savingUnder(item,
                                                {QStringLiteral("insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje) "
                                                                "values ('001000090', '001000001', '03', ?, 100)")},
                                                {fee}),
                                    {});
            responder.onWindow(QStringLiteral("w_cw_qtsfxm"), [&](ui::Window *e) {
                auto *grid = control<ui::DwControl>(e, QStringLiteral("dw_1"));
                int row = 0;
                for (int r = 1; r <= grid->rowCount(); ++r)
                    if (grid->dataStore()->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() == fee)
                        row = r;
                ASSERT_TRUE(clickRow(e, QStringLiteral("dw_1"), row, QStringLiteral("fds_ejfymc")));
                expectDeleteRefused(responder, [&] { EXPECT_TRUE(click(e, QStringLiteral("cb_3"))); },
                                    QStringLiteral("该费用已被使用，不能删除!"));
                ASSERT_TRUE(click(e, QStringLiteral("cb_2")));
            });
            ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
            processEvents();
            EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
            EXPECT_EQ(stored("select fdb_scbs from tb_zl_qtsfxmb where fds_ejfybm = ?", {fee}), QStringLiteral("0"));
            EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb where fds_ejfybm = ?", {fee}), QStringLiteral("1"));
            // Its date, as the page would have given it, so that the page's own save passes it by.
            execute("update tb_zx_zxsfb set fdd_sfrq = ? where fds_mxbm = '001000090'", {QDateTime(QDate(2024, 3, 2), QTime(0, 0))});
        } else {
            // The page's lines read again (the typed ones of the order before dropped), the missing
            // items added and saved here; the item's delete committed or open on the other.
            responder.answer(2, QStringLiteral("数据已更改"));
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
            processEvents();
            responder.clear();
            w->tab_1->selectTab(3);
            processEvents();
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            processEvents();
            dw::DataStore *ds = w->dw_sf->dataStore();
            int typed = 0;
            for (int r = 1; r <= ds->rowCount(); ++r)
                if (ds->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() == fee)
                    typed = r;
            ASSERT_GT(typed, 0);
            auto theirs = otherSide(order, *other, {},
                                    deletingGuarded(item, QStringLiteral("select count(*) from tb_zx_zxsfb where fds_ejfybm = ?"),
                                                    {QStringLiteral("update tb_zl_qtsfxmb set fdb_scbs = 1 where fds_ejfybm = ?")}, {fee}));
            responder.answer(1, QStringLiteral("该费用已被其他操作员删除（或修改），不能保存！"));
            message().DoubleParm = 0;
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
            EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
            EXPECT_EQ(int(message().DoubleParm), 3);
            EXPECT_EQ(stored("select fdb_scbs from tb_zl_qtsfxmb where fds_ejfybm = ?", {fee}), QStringLiteral("1"));
            EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb where fds_ejfybm <> 'T01'"), QStringLiteral("0"));
            // The lines stay as typed.
            EXPECT_EQ(ds->getItemString(typed, QStringLiteral("fds_ejfybm")).trimmed(), fee);
        }
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }
}

} // namespace

// Every way into the charges' save for an operator holding every right of the sheet but its save:
// the close's, another application's and the refresh's Yes are refused where the save writes, the
// lines kept; the right granted meanwhile at another workstation, the same Yes stores them once.
namespace {

struct ChargesDoor {
    const char *name;
    std::function<void(w_gz_eczx *)> reach;
};

void PrintTo(const ChargesDoor &d, std::ostream *os) { *os << d.name; }

class ChargesSaveRightDb : public RenovationChargesDb, public testing::WithParamInterface<ChargesDoor> {};

const ChargesDoor kChargesDoors[] = {
    {"the close", [](w_gz_eczx *w) { w->close(); }},
    {"another application", [](w_gz_eczx *w) { EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_move_next"))); }},
    {"the refresh", [](w_gz_eczx *w) { EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash"))); }},
};

} // namespace

TEST_P(ChargesSaveRightDb, AYesWithoutTheSaveRightStoresNothing)
{
    const ChargesDoor &door = GetParam();
    addFeeItems();
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addApplication(QStringLiteral("001000002"), QStringLiteral("换窗"));
    QStringList rights = allRights();
    rights.removeAll(QStringLiteral("06_10_02"));
    w_gz_eczx *w = openCharges(rights);
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    dw::DataStore *ds = w->dw_sf->dataStore();
    ASSERT_EQ(ds->rowCount(), 5);
    auto charges = [this] {
        return stored("select count(*) from tb_zx_zxsfb where fds_wjbm = '001000001'") + QLatin1Char('/')
               + Decimal::fromVariant(reader().selectValue(QStringLiteral("select coalesce(sum(fdn_sfje), 0) from tb_zx_zxsfb")))
                     .value_or(Decimal(-1))
                     .toString(2);
    };
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    responder.clear();
    responder.answer(1, QStringLiteral("数据已更改,是否保存?")).answer(1, noRight);
    door.reach(w);
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), (QStringList{QStringLiteral("数据已更改,是否保存?"), noRight}));
    EXPECT_EQ(charges(), QStringLiteral("0/0.00"));
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(w->dw_1->getRow(), 1);
    EXPECT_EQ(ds->rowCount(), 5);
    EXPECT_EQ(ds->modifiedCount(), 5);

    grantMeanwhile(QStringLiteral("06_10_02"));
    responder.clear();
    responder.answer(1, QStringLiteral("数据已更改,是否保存?"));
    door.reach(w);
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(responder.messageTexts().contains(noRight));
    // 1000 + 200 + 300 + 50.50 + 10, the five items' amounts.
    EXPECT_EQ(charges(), QStringLiteral("5/1560.50"));
}

INSTANTIATE_TEST_SUITE_P(Doors, ChargesSaveRightDb, testing::ValuesIn(kChargesDoors));
