// The charge settings "收费设置" as the operator reaches them from the main menu: the fee items of a
// room set through the room and item chooser (payers found by kind, amounts priced), edited,
// refused, deleted; the opening entries of a room handed to the fee entry; the payer accounts the
// move-in console makes on the way.

#include "reclib/ConsoleFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "reclib/roomfees/fee_choice.h"
#include "reclib/roomfees/fee_rows.h"
#include "fun/transactions/payer_account.h"
#include "fun/conditions/str_room_range.h"
#include "reclib/roomfees/w_zl_fcfywh.h"
#include "reclib/roomfees/w_zl_fcfyxz.h"
#include "reclib/pickers/w_zl_lrfw.h"
#include "reclib/movein/w_zl_rzgl_dj.h"
#include "runtime/ui/Frame.h"
#include "support/TieParents.h"

#include <QComboBox>
#include <future>

using namespace vq;
using namespace vq::test;

namespace {

const QString kRoom2 = QStringLiteral("001001001002");
const QStringList kFeeRights = {QStringLiteral("01_04_01"), QStringLiteral("01_04_02"), QStringLiteral("01_04_03"),
                                QStringLiteral("01_04_05")};
const QString kPropertyFee = QStringLiteral("001001004");
const QString kWater = QStringLiteral("001002001");

class FeeSettingsDb : public ConsoleDb {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        // The property fee by area under a rule text as the fee item editor stores it.
        execute("update tb_zl_fczlb set fdn_jzmj = 120 where fds_fcbm = '001001001001'");
        execute("update tb_zl_fybzb set fdb_sffs = 1, fds_qfgs = '如果 建筑面积 > 0 金额 = 建筑面积 * 1.5' "
                "where fds_fybzbm = '00100100401'");
        execute("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_scbs) values "
                "('00100100402', '001001004', '物业费固定', 0, 85.5, 0), "
                "('00100100403', '001001004', '物业费旧标准', 0, 60, 1)");
    }

    w_zl_fcfywh *openSheet(const QStringList &rights = kFeeRights)
    {
        ui::Frame *frame = loginHolding(rights);
        EXPECT_TRUE(frame);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_收费设置")));
        EXPECT_EQ(gs_mk_id, QStringLiteral("01_04"));
        auto *w = dynamic_cast<w_zl_fcfywh *>(ui::findOpenWindow(QStringLiteral("w_zl_fcfywh")));
        EXPECT_TRUE(w) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        if (w) {
            EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        }
        return w;
    }
    static long projectOf(w_zl_fcfywh *w)
    {
        return choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
    }
    static void building(w_zl_fcfywh *w)
    {
        choose(w->tv_1, choose(w->tv_1, projectOf(w), QStringLiteral("住宅")), QStringLiteral("A座"));
    }
    static void room(w_zl_fcfywh *w, const QString &number)
    {
        const long type = choose(w->tv_1, projectOf(w), QStringLiteral("住宅"));
        choose(w->tv_1, choose(w->tv_1, type, QStringLiteral("A座")), number);
    }
    static bool menuOn(w_zl_fcfywh *w, const char *item)
    {
        ui::MenuItem *i = w->im_work ? w->im_work->find(QString::fromLatin1(item)) : nullptr;
        return i && i->visible() && i->isEffectivelyEnabled();
    }
    // The fee rows as stored, read through a connection of the test's own: room|item|standard|amount|payer.
    QStringList feeRows()
    {
        if (!m_reader)
            m_reader = secondConnection();
        QStringList out;
        auto c = m_reader->open(QStringLiteral("select fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm from tb_zl_fcfyb "
                                          "order by fds_fcbm, fds_ejfybm"));
        while (c->fetch() == 0) {
            EXPECT_EQ(c->value(0).toString().trimmed(), c->value(1).toString().trimmed() + c->value(2).toString().trimmed());
            const std::optional<Decimal> amount = Decimal::fromVariant(c->value(4));
            out << QStringList{c->value(1).toString().trimmed(), c->value(2).toString().trimmed(), c->value(3).toString().trimmed(),
                               amount ? amount->normalized().toString() : QStringLiteral("null"), c->value(5).toString().trimmed()}
                       .join(QLatin1Char('|'));
        }
        return out;
    }
    // Runs the chooser that "增加记录" opens: ticks the items, chooses the payer kind, presses OK.
    void setThroughChooser(w_zl_fcfywh *w, const QStringList &items, const char *kind, const QString &told,
                           const std::function<void(w_zl_fcfyxz *)> &before = {})
    {
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_fcfyxz"), [&](ui::Window *d) {
            ran = true;
            auto *x = static_cast<w_zl_fcfyxz *>(d);
            EXPECT_EQ(x->title(), QStringLiteral("房间收费项目选择"));
            if (before)
                before(x);
            for (int r = 1; r <= x->dw_2->rowCount(); ++r)
                if (items.contains(x->dw_2->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed())) {
                    EXPECT_TRUE(clickCheckBox(x, QStringLiteral("dw_2"), r, QStringLiteral("fdb_xz")));
                }
            EXPECT_TRUE(click(x, QString::fromLatin1(kind)));
            if (!told.isEmpty())
                responder.answer(1, told);
            EXPECT_TRUE(click(x, QStringLiteral("cb_2")));
            if (ui::isValid(d) && d->isOpen())
                d->forceClose();
        });
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_TRUE(ran);
    }
    void registerOwner(const QString &customer, const QString &name, const QString &room, const QString &account)
    {
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values (?, ?, '0', 0)", {customer, name});
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "(?, ?, ?, '0', 1, 1, 0)",
                {QStringLiteral("0012026010") + customer.right(5), customer, room});
        execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values (?, ?)", {account, customer});
    }
    // One value as stored, read through the test's own connection.
    QString stored(const QString &sql, const QVariantList &args = {})
    {
        if (!m_reader)
            m_reader = secondConnection();
        return m_reader->selectValue(sql, args).toString().trimmed();
    }
    void TearDown() override
    {
        m_reader.reset();
        ConsoleDb::TearDown();
    }

    std::unique_ptr<Transaction> m_reader;
};

} // namespace

TEST_F(FeeSettingsDb, ItemsSetOnARoomArePricedAndPaidByItsTenant)
{
    w_zl_fcfywh *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("收费设置"));
    EXPECT_FALSE(menuOn(w, "m_operation_add")) << "nothing chosen yet";
    room(w, QStringLiteral("1-101"));
    ASSERT_TRUE(menuOn(w, "m_operation_add"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);

    setThroughChooser(w, {kPropertyFee, kWater}, "rb_2", QStringLiteral("已设置1间房屋，其中0间未能确定收费人。"),
                      [](w_zl_fcfyxz *x) {
                          ASSERT_EQ(x->dw_1->rowCount(), 1);
                          EXPECT_EQ(x->dw_1->getItemString(1, QStringLiteral("fds_fjh")).trimmed(), QStringLiteral("1-101"));
                          // Deposits, maintenance funds and late fees are never set per room.
                          QStringList offered;
                          for (int r = 1; r <= x->dw_2->rowCount(); ++r)
                              offered << x->dw_2->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed();
                          EXPECT_EQ(offered, (QStringList{QStringLiteral("001001004"), QStringLiteral("001001005"),
                                                          QStringLiteral("001002001"), QStringLiteral("001002002"),
                                                          QStringLiteral("001002003"), QStringLiteral("009009008"),
                                                          QStringLiteral("009009009")}));
                          grab(x, QStringLiteral("w_zl_fcfyxz.png"));
                      });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    // 120 m² under "建筑面积 * 1.5" is 180.00; a metered item stands at 0; the lease's tenant pays.
    EXPECT_EQ(feeRows(), (QStringList{kRoom + QStringLiteral("|001001004|00100100401|180|00100001"),
                                      kRoom + QStringLiteral("|001002001|00100200101|0|00100001")}));
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ejfybm")), QStringLiteral("物业管理费"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_je")), QStringLiteral("180.00"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_zhbm")), QStringLiteral("王五"));
    grab(w, QStringLiteral("w_zl_fcfywh.png"));

    // Set again with a fixed standard: the standing rows change, none is doubled.
    setThroughChooser(w, {kPropertyFee}, "rb_3", QStringLiteral("已设置1间房屋，其中0间未能确定收费人。"), [](w_zl_fcfyxz *x) {
        for (int r = 1; r <= x->dw_2->rowCount(); ++r)
            if (x->dw_2->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() == u"001001004")
                x->dw_2->setItem(r, QStringLiteral("fds_fybzbm"), QStringLiteral("00100100402"));
    });
    EXPECT_EQ(feeRows(), (QStringList{kRoom + QStringLiteral("|001001004|00100100402|85.5|00100001"),
                                      kRoom + QStringLiteral("|001002001|00100200101|0|00100001")}));
}

// An item ticked in the chooser and deleted on another workstation before OK: no row is written.
TEST_F(FeeSettingsDb, AnItemDeletedMeanwhileSetsNoRow)
{
    w_zl_fcfywh *w = openSheet();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    const QStringList before = feeRows();
    setThroughChooser(w, {kPropertyFee, kWater}, "rb_2", QStringLiteral("该收费项目已被其他操作员删除（或修改），不能保存！"),
                      [&](w_zl_fcfyxz *) {
                          ASSERT_EQ(secondConnection()->execute(QStringLiteral("update tb_zl_ejfyb set fdb_scbs = 1 where fds_ejfybm = ?"),
                                                                {kWater}),
                                    0);
                      });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(feeRows(), before);
}

TEST_F(FeeSettingsDb, ABuildingsRoomsTakeTheirOwnersAndTheRoomsWithoutOneAreCounted)
{
    registerOwner(QStringLiteral("KH00100002"), QStringLiteral("张三"), kRoom, QStringLiteral("00100002"));
    w_zl_fcfywh *w = openSheet();
    ASSERT_TRUE(w);
    building(w);
    setThroughChooser(w, {kPropertyFee, kWater}, "rb_1", QStringLiteral("已设置2间房屋，其中1间未能确定收费人。"),
                      [](w_zl_fcfyxz *x) { EXPECT_EQ(x->dw_1->rowCount(), 2); });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    // The second room has no area: its charge is 0 and nobody pays it.
    EXPECT_EQ(feeRows(), (QStringList{kRoom + QStringLiteral("|001001004|00100100401|180|00100002"),
                                      kRoom + QStringLiteral("|001002001|00100200101|0|00100002"),
                                      kRoom2 + QStringLiteral("|001001004|00100100401|0|"),
                                      kRoom2 + QStringLiteral("|001002001|00100200101|0|")}));
    // What the month's generation then bills is the fee entry's matter: tests/finlib/charges/test_settings_billed.cpp.

    // A second owner of the first room: no single owner any more, and the stored payer stays.
    registerOwner(QStringLiteral("KH00100003"), QStringLiteral("李四"), kRoom, QStringLiteral("00100003"));
    room(w, QStringLiteral("1-101"));
    setThroughChooser(w, {kPropertyFee}, "rb_1", QStringLiteral("已设置1间房屋，其中1间未能确定收费人。"));
    EXPECT_EQ(feeRows().first(), kRoom + QStringLiteral("|001001004|00100100401|180|00100002"));
}

TEST_F(FeeSettingsDb, TheRangePickersRoomsAreSetAndItsCancelChangesNothing)
{
    w_zl_fcfywh *w = openSheet();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "picked" : "cancelled");
        setThroughChooser(w, {kWater}, "rb_3",
                          confirm ? QStringLiteral("已设置2间房屋，其中0间未能确定收费人。")
                                  : QStringLiteral("已设置1间房屋，其中0间未能确定收费人。"),
                          [&](w_zl_fcfyxz *x) {
                              responder.onWindow(QStringLiteral("w_zl_lrfw"), [&](ui::Window *p) {
                                  EXPECT_EQ(p->title(), QStringLiteral("确定房屋调整范围"));
                                  // No rows typed: every live room of the project and type.
                                  EXPECT_TRUE(click(p, confirm ? QStringLiteral("cb_1") : QStringLiteral("cb_2")));
                              });
                              ASSERT_TRUE(click(x, QStringLiteral("cb_1")));
                              EXPECT_EQ(x->dw_1->rowCount(), confirm ? 2 : 1);
                          });
    }
    EXPECT_EQ(feeRows(), (QStringList{kRoom + QStringLiteral("|001002001|00100200101|0|"),
                                      kRoom2 + QStringLiteral("|001002001|00100200101|0|")}));
}

TEST_F(FeeSettingsDb, ARoomWhoseChargeCannotBeComputedStoresNothingForAny)
{
    // The second room's own value divides by zero.
    execute("update tb_zl_fybzb set fds_qfgs = '如果 建筑面积 >= 0 金额 = 建筑面积 / 套内面积' where fds_fybzbm = '00100100401'");
    execute("update tb_zl_fczlb set fdn_tnmj = 0 where fds_fcbm = ?", {kRoom2});
    w_zl_fcfywh *w = openSheet();
    ASSERT_TRUE(w);
    building(w);
    bool ran = false;
    responder.onWindow(QStringLiteral("w_zl_fcfyxz"), [&](ui::Window *d) {
        ran = true;
        auto *x = static_cast<w_zl_fcfyxz *>(d);
        for (int r = 1; r <= x->dw_2->rowCount(); ++r)
            if (x->dw_2->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() == kPropertyFee) {
                EXPECT_TRUE(clickCheckBox(x, QStringLiteral("dw_2"), r, QStringLiteral("fdb_xz")));
            }
        responder.answer(1, QStringLiteral("计算费用失败!"));
        EXPECT_TRUE(click(x, QStringLiteral("cb_2")));
        EXPECT_TRUE(x->isOpen()) << "the chooser stays for another try";
        d->forceClose();
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_TRUE(ran);
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(feeRows(), QStringList());
}

TEST_F(FeeSettingsDb, EditedStandardsAndPayersAreCheckedPricedAndStored)
{
    registerOwner(QStringLiteral("KH00100002"), QStringLiteral("张三"), kRoom, QStringLiteral("00100002"));
    // A former owner of the room, and a customer of another room only.
    registerOwner(QStringLiteral("KH00100004"), QStringLiteral("钱七"), kRoom, QStringLiteral("00100004"));
    execute("update tb_zl_rzdjb set fdb_scbs = 1 where fds_khbm = 'KH00100004'");
    registerOwner(QStringLiteral("KH00100005"), QStringLiteral("孙八"), kRoom2, QStringLiteral("00100005"));
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values "
            "(?, ?, '001001004', '00100100401', 180, '00100004')",
            {kRoom + kPropertyFee, kRoom});
    w_zl_fcfywh *w = openSheet();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_zhbm")), QStringLiteral("钱七")) << "a former payer keeps his name";
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));

    struct Refusal {
        const char *name;
        const char *column;
        QString value;
        QString told;
    };
    const Refusal refusals[] = {
        {"another item's standard", "fds_fybzbm", QStringLiteral("00100200101"), QStringLiteral("收费标准必须是该收费项目的有效标准！")},
        {"a deleted standard", "fds_fybzbm", QStringLiteral("00100100403"), QStringLiteral("收费标准必须是该收费项目的有效标准！")},
        {"no standard", "fds_fybzbm", QString(), QStringLiteral("收费标准必须是该收费项目的有效标准！")},
        {"a former payer chosen anew", "fds_zhbm", QStringLiteral("00100004x"), QStringLiteral("收费人必须是该房间的当前住户！")},
        {"another room's payer", "fds_zhbm", QStringLiteral("00100005"), QStringLiteral("收费人必须是该房间的当前住户！")},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        const QString column = QString::fromLatin1(r.column);
        const QString before = w->dw_1->getItemString(1, column);
        responder.answer(1, r.told);
        w->dw_1->setRow(1);
        w->dw_1->setColumn(column);
        w->dw_1->setText(r.value);
        w->dw_1->acceptText();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(w->dw_1->getItemString(1, column), before);
        w->dw_1->setText(before);
    }
    // The fixed standard and the current owner: the amount is worked out again in the save.
    setField(w->dw_1, QStringLiteral("fds_fybzbm"), QStringLiteral("00100100402"));
    setField(w->dw_1, QStringLiteral("fds_zhbm"), QStringLiteral("00100002"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(feeRows(), QStringList{kRoom + QStringLiteral("|001001004|00100100402|85.5|00100002")});

    // Delete: No keeps the row, Yes removes it.
    responder.answer(2, QStringLiteral("确实要删除收费项目‘物业管理费’吗？"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(feeRows().size(), 1);
    responder.answer(1, QStringLiteral("确实要删除收费项目‘物业管理费’吗？"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(feeRows(), QStringList());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
}

// A standard typed with a trailing blank is the standard: checked and stored without it.
TEST_F(FeeSettingsDb, AStandardTypedWithATrailingBlankIsStoredWithout)
{
    registerOwner(QStringLiteral("KH00100002"), QStringLiteral("张三"), kRoom, QStringLiteral("00100002"));
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values "
            "(?, ?, '001001004', '00100100401', 180, '00100002')",
            {kRoom + kPropertyFee, kRoom});
    w_zl_fcfywh *w = openSheet();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    setField(w->dw_1, QStringLiteral("fds_fybzbm"), QStringLiteral("00100100402 "));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fybzbm")), QStringLiteral("00100100402"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stored(QStringLiteral("select count(*) from tb_zl_fcfyb where fds_fybzbm = ?"), {QStringLiteral("00100100402")}),
              QStringLiteral("1"));
    EXPECT_EQ(feeRows(), QStringList{kRoom + QStringLiteral("|001001004|00100100402|85.5|00100002")});
}

// A row's standards list offers its own item's live standards only, while the other rows keep
// showing their standards' names; "收费项目设置..." opens the fee catalogue, not the chooser.
TEST_F(FeeSettingsDb, EachRowOffersItsOwnItemsStandardsAndTheButtonOpensTheCatalogue)
{
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values "
            "(?, ?, '001001004', '00100100401', 180, ''), (?, ?, '001002001', '00100200101', 0, '')",
            {kRoom + kPropertyFee, kRoom, kRoom + kWater, kRoom});
    w_zl_fcfywh *w = openSheet();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    struct Case { int row; QStringList offered; QString other; int otherRow; };
    const Case cases[] = {
        {1, {QStringLiteral("物业管理费标准"), QStringLiteral("物业费固定")}, QStringLiteral("水费标准"), 2},
        {2, {QStringLiteral("水费标准")}, QStringLiteral("物业管理费标准"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(focusCell(w, QStringLiteral("dw_1"), c.row, QStringLiteral("fds_fybzbm")));
        auto *list = qobject_cast<QComboBox *>(w->dw_1->editor());
        ASSERT_TRUE(list);
        QStringList offered;
        for (int i = 0; i < list->count(); ++i)
            if (!list->itemText(i).trimmed().isEmpty())
                offered << list->itemText(i).trimmed();
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), c.otherRow, QStringLiteral("fds_fybzbm")), c.other);
    }

    bool chooser = false;
    responder.onWindow(QStringLiteral("w_zl_fcfyxz"), [&](ui::Window *d) {
        chooser = true;
        d->close();
    });
    ASSERT_TRUE(click(w->tabpage_1, QStringLiteral("cb_2")));
    processEvents();
    EXPECT_FALSE(chooser);
    ui::Window *catalogue = ui::findOpenWindow(QStringLiteral("w_cw_sfxm"));
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->title(), QStringLiteral("收费项目设置"));
    responder.clear();
}

// A fee item filed under no category is offered by the chooser as any other.
TEST_F(FeeSettingsDb, TheChooserOffersAnItemWithoutACategory)
{
    execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdb_scbs) values ('009001001', null, '杂费', '周期类', 0)");
    w_zl_fcfywh *w = openSheet();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    QStringList offered;
    responder.onWindow(QStringLiteral("w_zl_fcfyxz"), [&](ui::Window *d) {
        auto *x = static_cast<w_zl_fcfyxz *>(d);
        for (int r = 1; r <= x->dw_2->rowCount(); ++r)
            offered << x->dw_2->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed();
        d->close();
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    EXPECT_TRUE(offered.contains(QStringLiteral("009001001"))) << offered.join(u',').toStdString();
    EXPECT_TRUE(offered.contains(kPropertyFee));
}

TEST_F(FeeSettingsDb, LeavingAChangedRoomAsksAndTheFinderGetsTheTree)
{
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values "
            "(?, ?, '001001004', '00100100401', 180, '')",
            {kRoom + kPropertyFee, kRoom});
    w_zl_fcfywh *w = openSheet();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    setField(w->dw_1, QStringLiteral("fds_fybzbm"), QStringLiteral("00100100402"));
    responder.answer(1, QStringLiteral("数据已更改,是否保存?"));
    room(w, QStringLiteral("1-102"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(feeRows(), QStringList{kRoom + QStringLiteral("|001001004|00100100402|85.5|")});
    EXPECT_EQ(w->is_fcbm, kRoom2);

    QObject *tree = nullptr;
    responder.onWindow(QStringLiteral("w_zl_tree_fjcx"), [&](ui::Window *f) {
        tree = message().PowerObjectParm.value<QObject *>();
        f->close();
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_query")));
    EXPECT_EQ(tree, w->tv_1);
}

TEST_F(FeeSettingsDb, TheSheetFollowsTheOperatorsRights)
{
    struct Case {
        const char *name;
        QStringList rights;
        bool add, modify, del, save;
    };
    const Case cases[] = {
        {"all", kFeeRights, true, true, true, true},
        {"no add", {QStringLiteral("01_04_01"), QStringLiteral("01_04_02"), QStringLiteral("01_04_05")}, false, true, true, true},
        {"browse only", {QStringLiteral("01_04_06")}, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w_zl_fcfywh *w = openSheet(c.rights);
        ASSERT_TRUE(w);
        room(w, QStringLiteral("1-101"));
        EXPECT_EQ(menuOn(w, "m_operation_add"), c.add);
        EXPECT_EQ(menuOn(w, "m_operation_modify"), c.modify);
        EXPECT_EQ(menuOn(w, "m_operation_del"), c.del);
        EXPECT_EQ(menuOn(w, "m_operation_save"), c.save);
        w->tab_1->selectTab(2);
        processEvents();
        EXPECT_EQ(w->cb_3->isEnabled(), c.add);
        EXPECT_EQ(w->cb_5->isEnabled(), c.modify);
        w->forceClose();
        ui::Frame *frame = dynamic_cast<ui::Frame *>(ui::findOpenWindow(QStringLiteral("w_frame")));
        if (frame)
            frame->forceClose();
        db().execute(QStringLiteral("delete from user_power"));
        db().execute(QStringLiteral("delete from mk_power"));
        db().execute(QStringLiteral("delete from tb_gy_czyb where fds_czybm = '00000009'"));
        db().commit();
    }
}

TEST_F(FeeSettingsDb, TheOpeningEntriesOfEachKindGoToTheFeeEntryAndAreReadAgain)
{
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values "
            "('0012026010100001', '00100001', ?, '202601', '001001004', 88.5), "
            "('0012026010100002', '00100001', ?, '202601', '001003001', 500)",
            {kRoom, kRoom});
    execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_fcbm, fds_zhbm, fds_sjzt) values ('001202601010001', '0000001', ?, '00100001', '0')",
            {kRoom});
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje) values "
            "('00120260101000101', '001202601010001', '001003001', 800), "
            "('00120260101000102', '001202601010001', '001004001', 300)");
    w_zl_fcfywh *w = openSheet();
    ASSERT_TRUE(w);
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_FALSE(w->cb_3->isEnabled()) << "no room yet";
    room(w, QStringLiteral("1-101"));
    grab(w, QStringLiteral("w_zl_fcfywh_cs.png"));
    // The kind box stands above the list, its text in sight.
    EXPECT_LT(w->ddlb_1->geometry().bottom(), w->dw_2->geometry().top());

    struct Case {
        const char *kind;
        int rows;
        QString firstAmount;
        QStringList categories, notCategories, items, notItems;
        QString chargeType;
        QString edited;
    };
    const Case cases[] = {
        {"欠费", 1, QStringLiteral("88.50"), {}, {QStringLiteral("001003")}, {}, {QStringLiteral("001004001")}, {},
         QStringLiteral("0012026010100001")},
        {"周期预交", 0, {}, {}, {}, {}, {}, QStringLiteral("周期类"), {}},
        {"押金", 1, QStringLiteral("800.00"), {QStringLiteral("001003")}, {}, {}, {}, {}, QStringLiteral("001202601010001")},
        {"帐户预交", 1, QStringLiteral("300.00"), {}, {}, {QStringLiteral("001004001")}, {}, {}, QStringLiteral("001202601010001")},
    };
    int kind = 0;
    for (const Case &c : cases) {
        ++kind;
        SCOPED_TRACE(c.kind);
        // The operator steps down the kinds.
        if (kind > 1)
            key(w, QStringLiteral("ddlb_1"), Qt::Key_Down);
        processEvents();
        EXPECT_EQ(w->ddlb_1->text(), QString::fromUtf8(c.kind));
        EXPECT_EQ(w->kind(), kind);
        ui::DwControl *list = kind == 1 ? static_cast<ui::DwControl *>(w->dw_2) : w->dw_3;
        EXPECT_TRUE(list->isVisible());
        ASSERT_EQ(list->rowCount(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(cellText(w, kind == 1 ? QStringLiteral("dw_2") : QStringLiteral("dw_3"), 1,
                               kind == 1 ? QStringLiteral("tb_cw_ysmxb_fdn_ysje") : QStringLiteral("fdn_mxje")),
                      c.firstAmount);
        }
        for (const bool edit : {false, true}) {
            if (edit && c.rows == 0)
                continue;
            SCOPED_TRACE(edit ? "edit" : "new");
            if (kind != 1 && edit) {
                // The receipt carries two lines: the fee entry, which writes one, will not change it.
                responder.answer(1, QStringLiteral("该收据已退费或有多条明细，不能修改！"));
            } else {
                // The entry answers after a save; the list is read again.
                responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
                    if (kind == 1)
                        execute("update tb_cw_ysmxb set fdn_ysje = 99 where fds_ysbm = '0012026010100001'");
                    d->closeWithReturn(QStringLiteral("确定"));
                });
            }
            if (edit)
                list->setRow(1);
            message().PowerObjectParm = QVariant();
            ASSERT_TRUE(click(w, edit ? QStringLiteral("cb_5") : QStringLiteral("cb_3")));
            EXPECT_EQ(responder.pending(), 0);
            const fee_choice_parm seen = message().PowerObjectParm.value<fee_choice_parm>();
            EXPECT_EQ(int(seen.d.value(1)), kind);
            EXPECT_EQ(seen.s.value(1), kRoom);
            EXPECT_EQ(seen.s.value(8), edit ? c.edited : QString());
            EXPECT_TRUE(seen.fees.liveOnly);
            EXPECT_EQ(seen.fees.categories, c.categories);
            EXPECT_EQ(seen.fees.notCategories, edit && kind == 1 ? QStringList() : c.notCategories);
            EXPECT_EQ(seen.fees.items, c.items);
            EXPECT_EQ(seen.fees.notItems, edit && kind == 1 ? QStringList() : c.notItems);
            EXPECT_EQ(seen.fees.chargeType, c.chargeType);
            if (kind == 1) {
                EXPECT_EQ(list->getItemNumber(1, QStringLiteral("tb_cw_ysmxb_fdn_ysje")), Decimal(99));
            }
        }
    }
    // The maintenance funds come with their own window; the room meters open the meter register.
    bool funds = false;
    responder.onWindow(QStringLiteral("w_jj_qcye"), [&funds](ui::Window *d) {
        funds = d->title() == QStringLiteral("维修资金期初余额录入");
        d->forceClose();
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
    processEvents();
    EXPECT_TRUE(funds);
    w->tab_1->selectTab(1);
    processEvents();
    ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    processEvents();
    ui::Window *meters = ui::findOpenWindow(QStringLiteral("w_cw_zbdy"));
    ASSERT_TRUE(meters);
    EXPECT_TRUE(meters->isSheet());
    EXPECT_EQ(meters->title(), QStringLiteral("房间仪表录入"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FeeSettingsDb, MoveInsAndLeasesThroughTheConsoleGiveEachCustomerOneAccount)
{
    execute("update tb_zl_zljlb set fdb_scbs = 1");
    execute("update tb_zl_fczlb set fdn_jzmj = 60 where fds_fcbm = ?", {kRoom2});
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    ConsoleDb::room(w, QStringLiteral("1-102"));
    responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), [&](ui::Window *d) {
        setField(static_cast<w_zl_rzgl_dj *>(d)->idw_kh(), QStringLiteral("fds_khmc"), QStringLiteral("吴十"));
        EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
        if (ui::isValid(d) && d->isOpen())
            d->forceClose();
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    // The owner's account continues the codes of the business point.
    EXPECT_EQ(stored("select fds_zhbm from tb_zl_khzhb z join tb_zl_khdab k on k.fds_khbm = z.fds_khbm where k.fds_khmc = '吴十' "
                    "and z.fdb_scbs = 0 and z.fdn_zhye = 0"),
              QStringLiteral("00100002"));

    page(w, w->tabpage_3);
    ConsoleDb::room(w, QStringLiteral("1-101"));
    responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), [&](ui::Window *d) {
        setField(static_cast<w_zl_rzgl_dj *>(d)->idw_kh(), QStringLiteral("fds_khmc"), QStringLiteral("周九"));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_fczq"), QStringLiteral("12")));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_fzje"), QStringLiteral("3000")));
        EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
        if (ui::isValid(d) && d->isOpen())
            d->forceClose();
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stored("select fds_zhbm from tb_zl_khzhb z join tb_zl_khdab k on k.fds_khbm = z.fds_khbm where k.fds_khmc = '周九'"),
              QStringLiteral("00100003"));
    // The tenant moving in, tied to the room a second time, keeps his one account.
    responder.answer(1, QStringLiteral("入住成功...!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_8")));
    EXPECT_EQ(stored("select count(*) from tb_zl_khzhb z join tb_zl_khdab k on k.fds_khbm = z.fds_khbm where k.fds_khmc = '周九'"),
              QStringLiteral("1"));
    EXPECT_EQ(stored("select count(*) from tb_zl_khzhb"), QStringLiteral("3"));
}

TEST_F(FeeSettingsDb, TwoWorkstationsAtOnceMakeOneAccountAndOneFeeRow)
{
    ASSERT_EQ(test::giveCustomers(db(), {QStringLiteral("KH00100009")}), 0);
    // Each workstation on its own connection, both at once.
    std::unique_ptr<Transaction> connections[] = {secondConnection(), secondConnection()};
    auto workstation = [](Transaction &t, int n) {
        QString account;
        const int rc = saveRetrying(t, [&] {
            CodesUsedUp usedUp;
            QString gone;
            account = payer_account(t, QStringLiteral("KH00100009"), usedUp);
            return !account.isNull()
                   && write_fee_rows(t, {fee_row{kRoom, kWater, QStringLiteral("00100200101"), QString(), Decimal(n)}}, gone);
        });
        return rc == 0 ? account : QStringLiteral("refused: ") + t.SQLErrText;
    };
    gs_ywdbm = QStringLiteral("001");
    auto first = std::async(std::launch::async, workstation, std::ref(*connections[0]), 1);
    auto second = std::async(std::launch::async, workstation, std::ref(*connections[1]), 2);
    const QString a = first.get(), b = second.get();
    EXPECT_EQ(a, QStringLiteral("00100002"));
    EXPECT_EQ(b, QStringLiteral("00100002"));
    EXPECT_EQ(stored("select count(*) from tb_zl_khzhb where fds_khbm = 'KH00100009'"), QStringLiteral("1"));
    EXPECT_EQ(stored("select count(*) from tb_zl_fcfyb where fds_fcbm = ? and fds_ejfybm = ?", {kRoom, kWater}), QStringLiteral("1"));
}

// The operator holding every right of the sheet but its save: a row changed, the question as
// another room is chosen answered Yes is refused where the save writes, the room and the typing
// kept; the right granted meanwhile at another workstation, the same Yes stores it once.
TEST_F(FeeSettingsDb, LeavingARoomWithoutTheSaveRightStoresNothing)
{
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values "
            "(?, ?, '001001004', '00100100401', 180, '')",
            {kRoom + kPropertyFee, kRoom});
    QStringList rights = kFeeRights;
    rights.removeAll(QStringLiteral("01_04_02"));
    w_zl_fcfywh *w = openSheet(rights);
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    // The next room is one click away, under the same building.
    const long building = w->tv_1->findItem(ui::TreeNavigation::ParentTreeItem, w->tv_1->findItem(ui::TreeNavigation::CurrentTreeItem));
    ASSERT_GT(building, 0);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    setField(w->dw_1, QStringLiteral("fds_fybzbm"), QStringLiteral("00100100402"));
    const QStringList before{kRoom + QStringLiteral("|001001004|00100100401|180|")};
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    responder.clear();
    responder.answer(1, QStringLiteral("数据已更改,是否保存?")).answer(1, noRight);
    choose(w->tv_1, building, QStringLiteral("1-102"));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts().size(), 2);
    EXPECT_EQ(feeRows(), before);
    EXPECT_EQ(w->is_fcbm, kRoom);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fybzbm")).trimmed(), QStringLiteral("00100100402"));

    grantMeanwhile(QStringLiteral("01_04_02"));
    responder.clear();
    responder.answer(1, QStringLiteral("数据已更改,是否保存?"));
    choose(w->tv_1, building, QStringLiteral("1-102"));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(responder.messageTexts().contains(noRight));
    EXPECT_EQ(feeRows(), QStringList{kRoom + QStringLiteral("|001001004|00100100402|85.5|")});
    EXPECT_EQ(w->is_fcbm, kRoom2);
}
