// The opening balances from the charge settings' "维修资金": the rows prepared for the granted live
// estates and buildings, their codes (the number gf_getbm answers is skipped), each page saved
// alone, a stored amount edited, a building held twice, and an estate's or a building's row another
// workstation stored meanwhile.
#include "carelib/FundsFixture.h"
#include "support/DeclaredSaves.h"

#include "carelib/funds/w_jj_qcye.h"
#include "reclib/roomfees/w_zl_fcfywh.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"

using namespace vq;
using namespace vq::test;

namespace {

class OpeningBalanceDb : public FundsDb {
protected:
    void SetUp() override
    {
        FundsDb::SetUp();
        if (HasFatalFailure())
            return;
        // 北苑 has no building; 旧苑 is deleted but granted, with a balance stored at another business point.
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                "('001004', 'D', '北苑', '', 0, '001'), ('001005', 'E', '旧苑', '', 1, '001')");
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values "
                "('00000009001004', '00000009', '001', '001004'), ('00000009001005', '00000009', '001', '001005')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh, fdb_scbs, fds_ywdbm) values "
                "('001001003', '001001', '3', '拆座', '3', 1, '001')");
        addOpening(QStringLiteral("00200001"), QStringLiteral("001005"), QString(), QStringLiteral("50"));
    }

    // "收费设置" from the main menu, on its page "初始费用录入", for an operator holding its 01 right.
    void openFees()
    {
        frame = loginHolding({QStringLiteral("01_04_01")});
        ASSERT_TRUE(frame);
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_收费设置")));
        fees = dynamic_cast<w_zl_fcfywh *>(ui::findOpenWindow(QStringLiteral("w_zl_fcfywh")));
        ASSERT_TRUE(fees);
        fees->tab_1->selectTab(2);
        processEvents();
    }
    // The dialog from "收费设置", page "初始费用录入", button "维修资金", run by `script`.
    void inDialog(const std::function<void(w_jj_qcye *)> &script)
    {
        if (!fees) {
            ASSERT_NO_FATAL_FAILURE(openFees());
        }
        bool opened = false;
        responder.onWindow(QStringLiteral("w_jj_qcye"), [&opened, script](ui::Window *s) {
            auto *win = dynamic_cast<w_jj_qcye *>(s);
            ASSERT_TRUE(win);
            opened = true;
            processEvents();
            script(win);
            if (ui::isValid(win) && win->isOpen()) {
                ASSERT_TRUE(click(win, QStringLiteral("cb_1")));
            }
        });
        ASSERT_TRUE(click(fees, QStringLiteral("cb_4")));
        processEvents();
        EXPECT_TRUE(opened);
    }
    // A page's rows as "estate/building=amount code" lines.
    static QString rows(ui::DwControl *dw)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << QStringLiteral("%1/%2=%3 %4")
                       .arg(dw->getItemString(r, QStringLiteral("fds_xmbm")).trimmed(), dw->getItemString(r, QStringLiteral("fds_dlbm")).trimmed(),
                            dw->getItemString(r, QStringLiteral("fdn_qcje")), dw->getItemString(r, QStringLiteral("fds_bm")).trimmed());
        return out.join(QLatin1Char('\n'));
    }
    static int rowOf(ui::DwControl *dw, const char *column, const char *value)
    {
        for (int r = 1; r <= dw->rowCount(); ++r)
            if (dw->getItemString(r, QString::fromLatin1(column)).trimmed() == QLatin1String(value))
                return r;
        return 0;
    }
    // The stored rows of the business point as "code estate/building=amount", read on a second connection.
    QString storedRows()
    {
        QStringList out;
        std::unique_ptr<Transaction> t = secondConnection();
        auto c = t->open(QStringLiteral("select fds_bm, fds_xmbm, fds_dlbm, fdn_qcje, fds_czybm from tb_zx_qcye where fds_bm like '001%' order by fds_bm"));
        while (c && c->fetch() == 0) {
            const auto amount = Decimal::fromVariant(c->value(3));
            out << QStringLiteral("%1 %2/%3=%4 %5")
                       .arg(c->value(0).toString().trimmed(), c->value(1).toString().trimmed(), c->value(2).toString().trimmed(),
                            amount ? amount->toString(2) : QStringLiteral("null"), c->value(4).toString().trimmed());
        }
        return out.join(QLatin1Char('\n'));
    }

    ui::Frame *frame = nullptr;
    w_zl_fcfywh *fees = nullptr;
};

TEST_F(OpeningBalanceDb, OpeningPreparesTheMissingRowsAndEachPageIsSavedAloneWithTheSkippedNumber)
{
    inDialog([&](w_jj_qcye *w) {
        EXPECT_EQ(w->title(), QStringLiteral("维修资金期初余额录入"));
        EXPECT_EQ(w->idw, w->dw_1);
        EXPECT_EQ(rows(w->dw_1), QStringLiteral("001005/=50.00 00200001\n001001/= \n001002/= \n001004/= "));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_dlbm.visible")), QStringLiteral("0"));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_xmbm.width")), QStringLiteral("1280"));
        EXPECT_EQ(rows(w->dw_2), QStringLiteral("001001/001001001= \n001001/001001002= \n001002/001002001= "));
        typeCell(w->dw_1, 2, QStringLiteral("fdn_qcje"), QStringLiteral("1234.5"));
        typeCell(w->dw_2, 1, QStringLiteral("fdn_qcje"), QStringLiteral("-7"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(storedRows(), QStringLiteral("00100002 001001/=1234.50 00000009\n00100003 001002/=null 00000009\n"
                                               "00100004 001004/=null 00000009"));
        w->tab_1->selectTab(2);
        processEvents();
        EXPECT_EQ(w->idw, w->dw_2);
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(responder.beeps(), 2);
    const QString all = QStringLiteral("00100002 001001/=1234.50 00000009\n00100003 001002/=null 00000009\n00100004 001004/=null 00000009\n"
                                       "00100006 001001/001001001=-7.00 00000009\n00100007 001001/001001002=null 00000009\n"
                                       "00100008 001002/001002001=null 00000009");
    EXPECT_EQ(storedRows(), all);

    // Opened again: nothing to prepare; a stored amount edited is updated, a building held twice refused.
    inDialog([&](w_jj_qcye *w) {
        EXPECT_EQ(w->dw_1->rowCount(), 4);
        EXPECT_EQ(w->dw_2->rowCount(), 3);
        typeCell(w->dw_1, rowOf(w->dw_1, "fds_xmbm", "001002"), QStringLiteral("fdn_qcje"), QStringLiteral("88.8"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        w->tab_1->selectTab(2);
        processEvents();
        const int b = rowOf(w->dw_2, "fds_dlbm", "001001002");
        w->dw_2->setItem(b, QStringLiteral("fds_dlbm"), QStringLiteral("001001001"));
        responder.answer(1, QStringLiteral("A座"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(w->dw_2->getRow(), b);
    });
    QString edited = all;
    edited.replace(QStringLiteral("001002/=null"), QStringLiteral("001002/=88.80"));
    EXPECT_EQ(storedRows(), edited);
    EXPECT_EQ(responder.pending(), 0);
}

// Typing on both pages and then 关闭 from page 1 asks: Cancel keeps both, and Yes stores each page
// holding typing, as each page's 保存 would. The rows the opening prepared are no typing: closed at
// once, the dialog asks nothing.
TEST_F(OpeningBalanceDb, AYesAtTheCloseStoresEveryPageHoldingTyping)
{
    inDialog([&](w_jj_qcye *) {});
    EXPECT_TRUE(responder.messageTexts().filter(QStringLiteral("存盘")).isEmpty());
    const QString pending = QStringLiteral("有数据未存盘");
    inDialog([&](w_jj_qcye *w) {
        typeCell(w->dw_1, 2, QStringLiteral("fdn_qcje"), QStringLiteral("1234.5"));
        w->tab_1->selectTab(2);
        processEvents();
        typeCell(w->dw_2, 1, QStringLiteral("fdn_qcje"), QStringLiteral("-7"));
        w->tab_1->selectTab(1);
        processEvents();
        responder.answer(3, pending);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_TRUE(w->isOpen());
        EXPECT_EQ(storedRows(), QString());
        responder.answer(1, pending);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(storedRows(), QStringLiteral("00100002 001001/=1234.50 00000009\n00100003 001002/=null 00000009\n00100004 001004/=null 00000009\n"
                                           "00100006 001001/001001001=-7.00 00000009\n00100007 001001/001001002=null 00000009\n"
                                           "00100008 001002/001002001=null 00000009"));
}

TEST_F(OpeningBalanceDb, ARowAnotherWorkstationStoredMeanwhileStoresNothing)
{
    inDialog([&](w_jj_qcye *w) {
        typeCell(w->dw_1, 2, QStringLiteral("fdn_qcje"), QStringLiteral("10"));
        std::unique_ptr<Transaction> other = secondConnection();
        ASSERT_EQ(other->execute("insert into tb_zx_qcye (fds_bm, fds_xmbm, fds_dlbm, fdn_qcje) values ('00300001', '001002', '', 5)"), 0);
        responder.answer(1, QStringLiteral("期初余额已被其他操作员录入，请重新打开！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        // The same on the building page, for a building stored meanwhile.
        w->tab_1->selectTab(2);
        processEvents();
        const int b = rowOf(w->dw_2, "fds_dlbm", "001001002");
        typeCell(w->dw_2, b, QStringLiteral("fdn_qcje"), QStringLiteral("20"));
        ASSERT_EQ(other->execute("insert into tb_zx_qcye (fds_bm, fds_xmbm, fds_dlbm, fdn_qcje) values ('00300002', '001001', '001001002', 6)"), 0);
        responder.answer(1, QStringLiteral("期初余额已被其他操作员录入，请重新打开！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        // The close asks over the typing the refused saves left; No drops it.
        responder.answer(2, QStringLiteral("有数据未存盘"));
    });
    EXPECT_EQ(storedRows(), QString());
    EXPECT_EQ(stored("select count(*) from tb_zx_qcye where fds_xmbm = '001002'"), QStringLiteral("1"));
    EXPECT_EQ(stored("select count(*) from tb_zx_qcye where fds_dlbm = '001001002'"), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

// The opening balances' save reads the right 收费设置 opens the dialog under; a Yes at the close
// stores the page typed on, with the rows its open prepared there.
TEST_F(OpeningBalanceDb, DeclaredSave_w_jj_qcye)
{
    ASSERT_NO_FATAL_FAILURE(openFees());
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_jj_qcye"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_jj_qcye"), inside);
                               ASSERT_TRUE(click(fees, QStringLiteral("cb_4")));
                           },
                       .type =
                           [](ui::Window *d) {
                               processEvents();
                               typeCell(static_cast<w_jj_qcye *>(d)->dw_1, 2, QStringLiteral("fdn_qcje"), QStringLiteral("1234.5"));
                           },
                       // This business point's balances: how many, and the amounts typed.
                       .stored =
                           [this] {
                               std::unique_ptr<Transaction> t = secondConnection();
                               const QString n = t->selectValue(QStringLiteral("select count(*) from tb_zx_qcye where fds_bm like '001%'")).toString();
                               const auto sum = Decimal::fromVariant(
                                   t->selectValue(QStringLiteral("select coalesce(sum(fdn_qcje), 0) from tb_zx_qcye where fds_bm like '001%'")));
                               return n + QLatin1Char('|') + (sum ? sum->toString(2) : QStringLiteral("null"));
                           },
                       .before = QStringLiteral("0|0.00"),
                       .after = QStringLiteral("3|1234.50"),
                       .closeButton = QStringLiteral("cb_1"),
                       .saveRight = QStringLiteral("01_04_01")});
}
} // namespace
