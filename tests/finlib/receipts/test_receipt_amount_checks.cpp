// What a receipt may take on a receivable, from "财务收款" through "收款收据": a payment never goes
// against what the row owes (a credit owed back keeps its negative payments), and a row the desk
// lists as owing nothing is re-checked by the save like every other. Refused before anything is
// stored; what was stored read through a second connection.
#include "finlib/DeskFixture.h"

#include "finlib/receipts/receipt_save.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kAccount = QStringLiteral("00100001");
const QString kFee = QStringLiteral("0012024010100001");     // 202312, owes 100.00
const QString kWater = QStringLiteral("0012024010100002");   // 202401, owes 217.50

class ReceiptAmountsDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        typedReceipts();
        negativeReceivable();
    }
    // Presses "收款(&S)..."; when the receipt opens, saves it under 301. The messages of both;
    // `refused`: the desk is to refuse with a message of its own.
    QStringList collectAndSave(w_cw_skgl *w, bool refused = false, bool *opened = nullptr)
    {
        const int before = int(responder.messageTexts().size());
        bool shown = false;
        responder.onWindow(QStringLiteral("w_cw_sksj"), [&](ui::Window *r) {
            shown = true;
            processEvents();
            setField(control<ui::DwControl>(r, QStringLiteral("dw_2")), QStringLiteral("fds_sjh"), QStringLiteral("301"));
            responder.answer(1, QStringLiteral("你确定要保存收据吗！")).answer(1);
            EXPECT_TRUE(click(r, QStringLiteral("cb_1")));
            processEvents();
            // Not stored: the close asks over the typed number, and No drops it.
            if (control(r, QStringLiteral("cb_1"))->isEnabled())
                responder.answer(2, QStringLiteral("有数据未存盘"));
            closeByFrame(r);
        });
        if (refused)
            responder.answer(1);
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        if (opened)
            *opened = shown;
        QStringList said = responder.messageTexts().mid(before);
        said.removeAll(QStringLiteral("你确定要保存收据吗！"));
        said.removeAll(QStringLiteral("有数据未存盘, 是否存盘 ?"));
        responder.clear();
        return said;
    }
    // The receipt lines as another workstation reads them: "receivable amount".
    QStringList stored()
    {
        auto other = secondConnection();
        std::unique_ptr<Cursor> c = other->open(QStringLiteral("select fds_ysbm, fdn_mxje from tb_cw_skmx order by fds_skmxbm"));
        QStringList out;
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed().right(2) + u' ' + Decimal::fromVariant(c->value(1)).value_or(Decimal(-999)).toString(2);
        return out;
    }
};

TEST_F(ReceiptAmountsDb, APaymentAgainstWhatTheRowOwesIsRefusedBeforeAnythingIsStored)
{
    struct Case {
        const char *name;
        QString ysbm;
        const char *typed;
        bool opens;            // the desk lets it through to the receipt
        QStringList told;
        QStringList lines;     // stored: "receivable amount"
    };
    const QString sign = QStringLiteral("付款金额与尚欠金额正负不符，请检查！");
    const Case cases[] = {
        {"negative_on_a_debt", kFee, "-10", false, {sign}, {}},
        {"positive_on_a_credit", kCredit, "10", false, {sign}, {}},
        {"negative_on_a_credit", kCredit, "-30", true, {}, {QStringLiteral("21 -30.00")}},
    };
    w_cw_skgl *w = openAtRoom();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->tabChanged(0, 1);
        amount(w, c.ysbm, QString::fromLatin1(c.typed));
        bool opened = false;
        EXPECT_EQ(collectAndSave(w, !c.opens, &opened), c.told);
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(stored(), c.lines);
    }
}

// The other-fees page hands the typed rows on without the first page's checks: the save itself
// refuses a negative line on a receivable that owes above 0 or nothing, and takes it on a credit.
TEST_F(ReceiptAmountsDb, TheSaveRefusesANegativeLineWhereTheReceivableOwesAboveNothing)
{
    struct Case {
        const char *name;
        QString ysbm;
        const char *amount, *listed;
        ReceiptSaveResult result;
    };
    const Case cases[] = {
        {"debt", kFee, "-10", "100", ReceiptSaveResult::WrongSign},
        {"paid_up", QStringLiteral("0012024010100003"), "-10", "0", ReceiptSaveResult::WrongSign},
        {"credit", kCredit, "-30", "-30", ReceiptSaveResult::Saved},
    };
    // The cashier logged in: the serial takes the business point.
    ASSERT_TRUE(openDesk());
    auto other = secondConnection();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dw::DataStore header(QStringLiteral("d_cw_skzd")), lines(QStringLiteral("d_wysk_print"));
        for (dw::DataStore *ds : {&header, &lines})
            ds->setTransObject(other.get());
        header.insertRow(0);
        header.setItem(1, QStringLiteral("fds_sjh"), QString::fromLatin1(c.name));
        header.setItem(1, QStringLiteral("fds_fcbm"), kRoom);
        header.setItem(1, QStringLiteral("fds_zhbm"), kAccount);
        header.setItem(1, QStringLiteral("fds_sjzt"), QStringLiteral("0"));
        header.setItem(1, QStringLiteral("fdd_sfrq"), other->serverNow());
        const int l = lines.insertRow(0);
        lines.setItem(l, QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
        lines.setItem(l, QStringLiteral("fds_ysbm"), c.ysbm);
        lines.setItem(l, QStringLiteral("fdn_mxje"), Decimal::fromString(QString::fromLatin1(c.amount)));
        ReceiptSave save;
        save.header = &header;
        save.lines = &lines;
        save.listedOwed = {Decimal::fromString(QString::fromLatin1(c.listed))};
        CodesUsedUp usedUp;
        EXPECT_EQ(int(saveReceipt(*other, save, usedUp).result), int(c.result));
    }
    EXPECT_EQ(stored(), QStringList{QStringLiteral("21 -30.00")});
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_cw_skzd")).toInt(), 1);
}

// A row the desk lists as owing nothing takes any amount there; the save re-checks what it owes,
// as it does for every row, and stores nothing.
TEST_F(ReceiptAmountsDb, ARowShownOwingNothingIsReCheckedByTheSave)
{
    execute("insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_srlx, fdn_srje) values ('0012024010100009', '0012024010100002', '减免', 217.5)");
    db().commit();
    w_cw_skgl *w = openAtRoom();
    ASSERT_TRUE(w);
    const int r = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), kWater);
    ASSERT_GT(r, 0);
    EXPECT_EQ(w->dw_1->getItemNumber(r, QStringLiteral("fdn_sqje")).toString(2), QStringLiteral("0.00"));
    amount(w, kWater, QStringLiteral("5"));
    bool opened = false;
    EXPECT_EQ(collectAndSave(w, false, &opened), QStringList{QStringLiteral("应收款已被其他操作员处理，请重新提取！")});
    EXPECT_TRUE(opened);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_cw_skzd")).toInt(), 0);
    // What it owes beside it is paid as ever.
    w->tabChanged(0, 1);
    amount(w, kFee, QStringLiteral("100"));
    EXPECT_TRUE(collectAndSave(w).isEmpty());
    EXPECT_EQ(stored(), QStringList{QStringLiteral("01 100.00")});
}

} // namespace
