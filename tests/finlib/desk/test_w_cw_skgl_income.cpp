// The desk from "财务收款": the room searches by number and by mnemonic, the fee reduction and
// the account carry-over with each refusal, what they store read through a second connection,
// and two cashiers carrying over from one account at once.
#include "finlib/DeskFixture.h"

#include "finlib/desk/desk_income.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"

#include <QThread>
#include <atomic>

using namespace vq;
using namespace vq::test;

namespace {

class DeskIncomeDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        // A second granted project without a month-end, and a third not granted.
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                "('001002', 'B', '东区', '', 0, '001'), ('001003', 'C', '西区', '', 0, '001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values "
                "('001002001', '001002', '1', 'B座', 0, '001'), ('001003001', '001003', '1', 'C座', 0, '001')");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) values "
                "('001002001001', '2-201', '001002', '001002001', '1', '2', '1', '001001', 0), "
                "('001003001001', '3-301', '001003', '001003001', '1', '3', '1', '001001', 0)");
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001002', '00000009', '001', '001002')");
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs, fds_zjm) values "
                "('KH00100005', '孙白', '0', 0, 'SBX'), ('KH00100006', '孙北', '0', 0, 'SBY')");
        execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100005', 'KH00100005'), ('00100006', 'KH00100006')");
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "('001202401010006', 'KH00100005', '001002001001', '0', 1, 1, 0), "
                "('001202401010007', 'KH00100006', '001003001001', '0', 1, 1, 0)");
        execute("update tb_zl_khdab set fds_zjm = 'WW' where fds_khbm = 'KH00100001'");
        execute("update tb_zl_khdab set fds_zjm = 'QQ' where fds_khbm = 'KH00100003'");
        execute("update tb_zl_khdab set fds_zjm = 'SB' where fds_khbm = 'KH00100004'");
        execute("update tb_zl_khzhb set fdn_zhye = 150.5 where fds_zhbm = '00100001'");
        db().commit();
    }

    w_cw_skgl *deskFor(const QString &number, const QString &account)
    {
        w_cw_skgl *w = openDesk();
        if (!w)
            return nullptr;
        search(w, number);
        w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), account);
        w->tabChanged(0, 1);
        return w;
    }
    // Types the room number and presses Enter in the field, as the cashier does.
    static void search(w_cw_skgl *w, const QString &number)
    {
        w->sle_1->clear();
        ASSERT_TRUE(type(w, QStringLiteral("sle_1"), number));
        key(w, QStringLiteral("sle_1"), Qt::Key_Return);
        processEvents();
    }
    static void searchMnemonic(w_cw_skgl *w, const QString &mnemonic)
    {
        ASSERT_TRUE(type(w, QStringLiteral("sle_2"), mnemonic));
        key(w, QStringLiteral("sle_2"), Qt::Key_Return);
        processEvents();
    }
    // Presses the button, answering each box with `answer`; the texts of the boxes it raised.
    QStringList press(w_cw_skgl *w, const QString &button, int answer = 1)
    {
        const int before = int(responder.messageTexts().size());
        for (int i = 0; i < 3; ++i)
            responder.answer(answer);
        EXPECT_TRUE(click(w, button));
        processEvents();
        const QStringList told = responder.messageTexts().mid(before);
        responder.clear();
        return told;
    }
    // The income records as another workstation reads them: "code type amount receivable month account room".
    QStringList income()
    {
        auto other = secondConnection();
        QStringList out;
        QVariantList row;
        dw::DataStore ds(QStringLiteral("d_cw_srjl"));
        ds.setTransObject(other.get());
        ds.retrieve();
        for (int r = 1; r <= ds.rowCount(); ++r) {
            const QString code = ds.getItemString(r, QStringLiteral("fds_srbm")).trimmed();
            if (code.size() < 16 || code == QStringLiteral("0012024010100001") || code == QStringLiteral("0012024010100002"))
                continue;
            QStringList f = {code.right(5), ds.getItemString(r, QStringLiteral("fds_srlx")).trimmed(),
                             ds.getItemNumber(r, QStringLiteral("fdn_srje")).toString(2),
                             ds.getItemString(r, QStringLiteral("fds_ysbm")).trimmed().right(2),
                             ds.getItemString(r, QStringLiteral("fds_ysyf")).trimmed(), ds.getItemString(r, QStringLiteral("fds_yf")).trimmed(),
                             ds.getItemString(r, QStringLiteral("fds_zhbm")).trimmed(), ds.getItemString(r, QStringLiteral("fds_fcbm")).trimmed()};
            out << f.join(QLatin1Char(' '));
        }
        out.sort();
        return out;
    }
    QString balance(const QString &account = QStringLiteral("00100001"))
    {
        auto other = secondConnection();
        return Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_zhye from tb_zl_khzhb where fds_zhbm = ?"), {account}))
            .value_or(Decimal(-999))
            .toString(2);
    }
};

TEST_F(DeskIncomeDb, TheRoomNumberSearchKeepsToTheGrantedProjects)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    // Blanks around the number; the room's first payer chosen and its page read.
    search(w, QStringLiteral("  1-101 "));
    EXPECT_EQ(w->is_fds_fcbm, kRoom);
    EXPECT_EQ(w->is_fds_xmbm, QStringLiteral("001001"));
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("fds_fjh")).trimmed(), QStringLiteral("1-101"));
    EXPECT_FALSE(w->dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed().isEmpty());
    EXPECT_GT(w->dw_1->rowCount(), 0);
    // Another granted project, whatever the desk's current one.
    search(w, QStringLiteral("2-201"));
    EXPECT_EQ(w->is_fds_fcbm, QStringLiteral("001002001001"));
    EXPECT_EQ(w->is_fds_xmbm, QStringLiteral("001002"));
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), QStringLiteral("00100005"));
    // Not granted, unknown, empty: told, and the desk has no room; an injection is only a number.
    for (const QString &n : {QStringLiteral("3-301"), QStringLiteral("9-999"), QString(), QStringLiteral("' or 1=1 --")}) {
        SCOPED_TRACE(n.toStdString());
        responder.answer(1);
        search(w, n);
        EXPECT_EQ(responder.messageTexts().value(responder.messageTexts().size() - 1), QStringLiteral("没有你输入的房间号！"));
        EXPECT_TRUE(w->is_fds_fcbm.isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), w->sle_1);
        EXPECT_EQ(w->sle_1->selectedText(), w->sle_1->text());
        EXPECT_EQ(w->sle_1->text(), n);
    }
    // Other keys only edit the text.
    EXPECT_EQ(responder.messageTexts().size(), 4);
    ASSERT_TRUE(type(w, QStringLiteral("sle_1"), QStringLiteral("1-10")));
    EXPECT_EQ(responder.messageTexts().size(), 4);
}

TEST_F(DeskIncomeDb, TheMnemonicSearchPicksOneAccountOrListsThem)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    // Blank: nothing; no match: told, list hidden.
    searchMnemonic(w, QStringLiteral("  "));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    responder.answer(1);
    searchMnemonic(w, QStringLiteral("xyz"));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请录入正确的助记码！")});
    EXPECT_FALSE(w->dw_8->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->sle_2);

    // One match in small letters: chosen at once, a former payer owing nothing on the room included.
    searchMnemonic(w, QStringLiteral("qq"));
    EXPECT_FALSE(w->dw_8->isVisible());
    EXPECT_EQ(w->is_fds_fcbm, kRoom);
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("1-101"));
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), QStringLiteral("00100003"));

    // The desk now stands in 花园: 孙八 once per room there, not 孙白 of 东区 nor 孙北 of a project not granted.
    searchMnemonic(w, QStringLiteral("SB"));
    ASSERT_TRUE(w->dw_8->isVisible());
    QStringList listed;
    for (int r = 1; r <= w->dw_8->rowCount(); ++r)
        listed << w->dw_8->getItemString(r, QStringLiteral("fds_khmc")).trimmed() + QLatin1Char(' ')
                      + w->dw_8->getItemString(r, QStringLiteral("fds_fjh")).trimmed();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("孙八 1-101"), QStringLiteral("孙八 1-102")}));
    // A click on the heading leaves the list open; a row moved to is the one highlighted.
    const int r102 = rowOf(w->dw_8, QStringLiteral("fds_fjh"), QStringLiteral("1-102"));
    w->dw_8->setRow(r102);
    processEvents();
    EXPECT_TRUE(w->dw_8->isSelected(r102));
    EXPECT_FALSE(w->dw_8->isSelected(3 - r102));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_8"), r102, QStringLiteral("fds_khmc")));
    processEvents();
    EXPECT_FALSE(w->dw_8->isVisible());
    EXPECT_EQ(w->is_fds_fcbm, QStringLiteral("001001001002"));
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("1-102"));
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), QStringLiteral("00100004"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);

    // With no project on the desk every granted project counts; Enter in the list picks its row.
    w->is_fds_xmbm.clear();
    searchMnemonic(w, QStringLiteral("sb"));
    ASSERT_TRUE(w->dw_8->isVisible());
    EXPECT_EQ(w->dw_8->rowCount(), 3);
    const int east = rowOf(w->dw_8, QStringLiteral("fds_fjh"), QStringLiteral("2-201"));
    ASSERT_GT(east, 0);
    w->dw_8->setRow(east);
    key(w, QStringLiteral("dw_8"), Qt::Key_Return);
    processEvents();
    EXPECT_FALSE(w->dw_8->isVisible());
    EXPECT_EQ(w->is_fds_fcbm, QStringLiteral("001002001001"));
    EXPECT_EQ(w->is_fds_xmbm, QStringLiteral("001002"));
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), QStringLiteral("00100005"));
    EXPECT_EQ(w->sle_2->text(), QStringLiteral("sb"));

    // Leaving the list hides it.
    w->is_fds_xmbm.clear();
    searchMnemonic(w, QStringLiteral("SB"));
    ASSERT_TRUE(w->dw_8->isVisible());
    w->sle_2->setFocus();
    processEvents();
    EXPECT_FALSE(w->dw_8->isVisible());
}

TEST_F(DeskIncomeDb, AReductionChecksInOrderAndBooksEachTypedAmount)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    EXPECT_EQ(press(w, QStringLiteral("cb_6")), QStringList{QStringLiteral("请先选择房间！")});
    search(w, QStringLiteral("2-201"));
    EXPECT_EQ(press(w, QStringLiteral("cb_6")), QStringList{QStringLiteral("请先进行初始月结后再进行收款！")});
    search(w, QStringLiteral("1-103"));
    EXPECT_EQ(press(w, QStringLiteral("cb_6")), QStringList{QStringLiteral("请先维护房间收费人！")});
    search(w, QStringLiteral("1-101"));
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    EXPECT_EQ(press(w, QStringLiteral("cb_6")), QStringList{QStringLiteral("请输入本次减免金额！")});
    amount(w, QStringLiteral("0012024010100001"), QStringLiteral("100.01"));
    EXPECT_EQ(press(w, QStringLiteral("cb_6")), QStringList{QStringLiteral("减免金额不能大于尚欠金额，请检查！")});
    // Exactly what it owes, and a negative amount skipped; No writes nothing.
    amount(w, QStringLiteral("0012024010100001"), QStringLiteral("100"));
    amount(w, QStringLiteral("0012024010100002"), QStringLiteral("-5"));
    EXPECT_EQ(press(w, QStringLiteral("cb_6"), 2), QStringList{QStringLiteral("你确定要将以上费用减免吗？")});
    EXPECT_TRUE(income().isEmpty());
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    // Another page: nothing at all.
    w->tab_1->selectTab(2);
    processEvents();
    w->cb_6->setEnabled(true);
    EXPECT_TRUE(press(w, QStringLiteral("cb_6")).isEmpty());
    w->tab_1->selectTab(1);
    processEvents();
    amount(w, QStringLiteral("0012024010100001"), QStringLiteral("100"));
    amount(w, QStringLiteral("0012024010100002"), QStringLiteral("17.5"));
    EXPECT_EQ(press(w, QStringLiteral("cb_6")), QStringList{QStringLiteral("你确定要将以上费用减免吗？")});
    EXPECT_EQ(income(), (QStringList{QStringLiteral("00001 减免 100.00 01 202312 202401 00100001 ") + kRoom,
                                     QStringLiteral("00002 减免 17.50 02 202401 202401 00100001 ") + kRoom}));
    // The page read again: the paid-up month gone, the current one owing 200.00.
    EXPECT_EQ(receivables(w), QStringList{QStringLiteral("02 200.00")});
    auto other = secondConnection();
    QVariantList row;
    ASSERT_EQ(other->selectInto(QStringLiteral("select fds_czybm, fds_ywdbm, fds_skmxbm, fds_srsj, fdd_srrq, fds_ejfybm from tb_cw_srjlb "
                                               "where fds_ysbm = '0012024010100002' and fds_srlx = '减免'"),
                                {}, row),
              0);
    EXPECT_EQ(row.value(0).toString().trimmed(), gs_czybm);
    EXPECT_EQ(row.value(1).toString().trimmed(), gs_ywdbm);
    EXPECT_TRUE(row.value(2).toString().trimmed().isEmpty());
    EXPECT_TRUE(row.value(3).isNull());
    EXPECT_EQ(row.value(4).toDateTime().time(), QTime(0, 0));
    EXPECT_EQ(row.value(4).toDateTime().date(), other->serverNow().date());
    EXPECT_EQ(row.value(5).toString().trimmed(), QStringLiteral("001002001"));
}

TEST_F(DeskIncomeDb, AReceivableSettledElsewhereMeanwhileRefusesTheReductionWithNothingWritten)
{
    w_cw_skgl *w = deskFor(QStringLiteral("1-101"), QStringLiteral("00100001"));
    ASSERT_TRUE(w);
    amount(w, QStringLiteral("0012024010100001"), QStringLiteral("60"));
    amount(w, QStringLiteral("0012024010100002"), QStringLiteral("217.5"));
    // Another cashier reduces the current month by 0.01 after this desk listed it.
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_srlx, fdn_srje) values "
                                            "('0019999999900001', '0012024010100002', '减免', 0.01)")),
              0);
    EXPECT_EQ(press(w, QStringLiteral("cb_6")),
              (QStringList{QStringLiteral("你确定要将以上费用减免吗？"), QStringLiteral("应收款已被其他操作员处理，请重新提取！")}));
    EXPECT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_cw_srjlb")).toInt(), 3);
    // The typed amounts stay for the cashier.
    EXPECT_EQ(w->dw_1->getItemNumber(rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100002")),
                                     QStringLiteral("bcfkje"))
                  .toString(2),
              QStringLiteral("217.50"));
}

TEST_F(DeskIncomeDb, ACarryOverChecksTheBalanceAndLowersItWithTheRecordsTogether)
{
    w_cw_skgl *w = deskFor(QStringLiteral("1-101"), QStringLiteral("00100002"));
    ASSERT_TRUE(w);
    // No balance (赵六 has 0) comes before any amount.
    EXPECT_EQ(press(w, QStringLiteral("cb_7")), QStringList{QStringLiteral("该住户帐户上金额为0 !")});
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    EXPECT_EQ(press(w, QStringLiteral("cb_7")), QStringList{QStringLiteral("请输入本次结转金额！")});
    amount(w, QStringLiteral("0012024010100001"), QStringLiteral("100"));
    amount(w, QStringLiteral("0012024010100002"), QStringLiteral("-1"));
    EXPECT_EQ(press(w, QStringLiteral("cb_7")), QStringList{QStringLiteral("结转金额必须大于0，请检查！")});
    amount(w, QStringLiteral("0012024010100002"), QStringLiteral("217.51"));
    EXPECT_EQ(press(w, QStringLiteral("cb_7")), QStringList{QStringLiteral("结转金额不能大于尚欠金额，请检查！")});
    amount(w, QStringLiteral("0012024010100002"), QStringLiteral("100"));
    EXPECT_EQ(press(w, QStringLiteral("cb_7")), QStringList{QStringLiteral("结转金额不能大于帐户余额150.50")});
    amount(w, QStringLiteral("0012024010100002"), QStringLiteral("50.5"));
    EXPECT_EQ(press(w, QStringLiteral("cb_7"), 2), QStringList{QStringLiteral("你确定要将以上费用结转吗？")});
    EXPECT_EQ(balance(), QStringLiteral("150.50"));
    EXPECT_TRUE(income().isEmpty());

    // A failing balance write keeps neither the records nor the balance change.
    if (testDbms() == Dbms::PostgreSQL) {
        execute("create function refuse_zh() returns trigger as $$ begin raise exception 'refused'; end $$ language plpgsql");
        execute("create trigger refuse before update on tb_zl_khzhb for each row execute function refuse_zh()");
    } else {
        execute("create trigger refuse before update on tb_zl_khzhb begin select raise(abort, 'refused'); end");
    }
    db().commit();
    EXPECT_EQ(press(w, QStringLiteral("cb_7")), (QStringList{QStringLiteral("你确定要将以上费用结转吗？"), QStringLiteral("结转费用失败!")}));
    EXPECT_EQ(balance(), QStringLiteral("150.50"));
    EXPECT_TRUE(income().isEmpty());
    execute("drop trigger refuse" + QString(testDbms() == Dbms::PostgreSQL ? " on tb_zl_khzhb" : ""));
    db().commit();

    // Exactly the balance: stored together, the balance 0.00.
    EXPECT_EQ(press(w, QStringLiteral("cb_7")), QStringList{QStringLiteral("你确定要将以上费用结转吗？")});
    EXPECT_EQ(income(), (QStringList{QStringLiteral("00001 帐户结转 100.00 01 202312 202401 00100001 ") + kRoom,
                                     QStringLiteral("00002 帐户结转 50.50 02 202401 202401 00100001 ") + kRoom}));
    EXPECT_EQ(balance(), QStringLiteral("0.00"));
    EXPECT_EQ(receivables(w), QStringList{QStringLiteral("02 167.00")});
}

// The reduction and the carry-over judge "more than owed" alike: on the rows they book. A credit
// listed beside (a receivable below 0, nothing typed on it) is not more than owed.
TEST_F(DeskIncomeDb, ReductionAndCarryOverCountMoreThanOwedOnTheRowsTheyBook)
{
    negativeReceivable();
    struct Case {
        const char *name, *button, *typed;
        QStringList told;
        const char *stored;   // the record written; null: none
    };
    const Case cases[] = {
        {"reduction_beside_a_credit", "cb_6", "60", {QStringLiteral("你确定要将以上费用减免吗？")}, "减免 60.00"},
        {"carry_over_beside_a_credit", "cb_7", "60", {QStringLiteral("你确定要将以上费用结转吗？")}, "帐户结转 60.00"},
        {"reduction_a_fen_beyond", "cb_6", "100.01", {QStringLiteral("减免金额不能大于尚欠金额，请检查！")}, nullptr},
        {"carry_over_a_fen_beyond", "cb_7", "100.01", {QStringLiteral("结转金额不能大于尚欠金额，请检查！")}, nullptr},
    };
    w_cw_skgl *w = deskFor(QStringLiteral("1-101"), QStringLiteral("00100001"));
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_cw_srjlb where fds_srbm not in ('0012024010100001', '0012024010100002')");
        execute("update tb_zl_khzhb set fdn_zhye = 150.5 where fds_zhbm = '00100001'");
        db().commit();
        w->tabChanged(0, 1);
        ASSERT_GT(rowOf(w->dw_1, QStringLiteral("fds_ysbm"), kCredit), 0);
        amount(w, QStringLiteral("0012024010100001"), QString::fromLatin1(c.typed));
        EXPECT_EQ(press(w, QString::fromLatin1(c.button)), c.told);
        QStringList stored = income();
        for (QString &line : stored)
            line = line.section(u' ', 1, 2);
        EXPECT_EQ(stored, c.stored ? QStringList{QString::fromUtf8(c.stored)} : QStringList());
        EXPECT_EQ(balance(), std::string_view(c.button) == "cb_7" && c.stored ? QStringLiteral("90.50") : QStringLiteral("150.50"));
    }
}

TEST_F(DeskIncomeDb, AReceivableLoweredElsewhereMeanwhileRefusesTheCarryOverWithNothingWritten)
{
    // The desk listed 217.50 owed; another cashier reduces it by 150 while this one reads the
    // confirmation, so the 100 carried over (within the balance) is more than it owes now.
    w_cw_skgl *w = deskFor(QStringLiteral("1-101"), QStringLiteral("00100001"));
    ASSERT_TRUE(w);
    amount(w, QStringLiteral("0012024010100002"), QStringLiteral("100"));
    auto otherCashier = [this] {
        auto other = secondConnection();
        finlib::IncomeBooking b{QStringLiteral("减免"), QStringLiteral("202401"), QStringLiteral("00100001"), kRoom,
                                QStringLiteral("00000008"), QStringLiteral("001"),
                                {{QStringLiteral("0012024010100002"), QStringLiteral("001002001"), QStringLiteral("202401"),
                                  Decimal::fromString(QStringLiteral("150"))}},
                                false};
        finlib::IncomeOutcome out;
        CodesUsedUp usedUp;
        EXPECT_EQ(saveRetrying(*other, [&] { return finlib::bookIncome(*other, b, out, usedUp); }), 0);
    };
    responder.answer(1, QStringLiteral("你确定要将以上费用结转吗？"), otherCashier).answer(1);
    ASSERT_TRUE(click(w, QStringLiteral("cb_7")));
    processEvents();
    EXPECT_EQ(responder.messageTexts(),
              (QStringList{QStringLiteral("你确定要将以上费用结转吗？"), QStringLiteral("应收款已被其他操作员处理，请重新提取！")}));
    // Only the other cashier's reduction stored; the balance untouched; the receivable owes what it left.
    EXPECT_EQ(income(), QStringList{QStringLiteral("00001 减免 150.00 02 202401 202401 00100001 ") + kRoom});
    EXPECT_EQ(balance(), QStringLiteral("150.50"));
    auto other = secondConnection();
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_sqje from v_cw_qkmxb where fds_ysbm = ?"),
                                                      {QStringLiteral("0012024010100002")}))
                  .value_or(Decimal(-999))
                  .toString(2),
              QStringLiteral("67.50"));
    EXPECT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_cw_srjlb where fds_srlx = '帐户结转'")).toInt(), 0);
}

TEST_F(DeskIncomeDb, TwoCashiersCarryingOverFromOneAccountNeverTakeItBelowZero)
{
    // Both desks listed 150.50 on the account; the other cashier's carry-over of 100 lands while
    // this one reads the confirmation.
    w_cw_skgl *w = deskFor(QStringLiteral("1-101"), QStringLiteral("00100001"));
    ASSERT_TRUE(w);
    amount(w, QStringLiteral("0012024010100002"), QStringLiteral("100"));
    auto otherCashier = [this] {
        auto other = secondConnection();
        finlib::IncomeBooking b{QStringLiteral("帐户结转"), QStringLiteral("202401"), QStringLiteral("00100001"), kRoom,
                                QStringLiteral("00000008"), QStringLiteral("001"),
                                {{QStringLiteral("0012024010100001"), QStringLiteral("001001004"), QStringLiteral("202312"),
                                  Decimal::fromString(QStringLiteral("100"))}},
                                true};
        finlib::IncomeOutcome out;
        CodesUsedUp usedUp;
        EXPECT_EQ(saveRetrying(*other, [&] { return finlib::bookIncome(*other, b, out, usedUp); }), 0);
    };
    responder.answer(1, QStringLiteral("你确定要将以上费用结转吗？"), otherCashier).answer(1);
    ASSERT_TRUE(click(w, QStringLiteral("cb_7")));
    processEvents();
    EXPECT_EQ(responder.messageTexts(),
              (QStringList{QStringLiteral("你确定要将以上费用结转吗？"), QStringLiteral("结转金额不能大于帐户余额50.50")}));
    EXPECT_EQ(balance(), QStringLiteral("50.50"));
    EXPECT_EQ(income().size(), 1);

    // Two workstations at the same moment, again and again, on what is left: one stores, one is refused.
    execute("update tb_zl_khzhb set fdn_zhye = 30 where fds_zhbm = '00100001'");
    db().commit();
    std::atomic<int> stored{0}, refused{0}, failed{0};
    auto cashier = [&](const QString &op) {
        Transaction t;
        if (fresh().connect(t) != 0) {
            ++failed;
            return;
        }
        for (int i = 0; i < 4; ++i) {
            finlib::IncomeBooking b{QStringLiteral("帐户结转"), QStringLiteral("202401"), QStringLiteral("00100001"), kRoom, op,
                                    QStringLiteral("001"),
                                    {{QStringLiteral("0012024010100002"), QStringLiteral("001002001"), QStringLiteral("202401"),
                                      Decimal::fromString(QStringLiteral("10"))}},
                                    true};
            finlib::IncomeOutcome out;
            CodesUsedUp usedUp;
            if (saveRetrying(t, [&] { return finlib::bookIncome(t, b, out, usedUp); }) == 0)
                ++stored;
            else if (out.refusal == finlib::IncomeRefusal::Balance)
                ++refused;
            else
                ++failed;
        }
        t.disconnect();
    };
    std::unique_ptr<QThread> one(QThread::create(cashier, QStringLiteral("00000008"))),
        two(QThread::create(cashier, QStringLiteral("00000007")));
    one->start();
    two->start();
    ASSERT_TRUE(one->wait(120000));
    ASSERT_TRUE(two->wait(120000));
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(stored.load(), 3);
    EXPECT_EQ(refused.load(), 5);
    EXPECT_EQ(balance(), QStringLiteral("0.00"));
    EXPECT_EQ(income().size(), 4);
}

} // namespace
