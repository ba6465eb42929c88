// Return slips saved from the return-from-use page: the checks, the keys drawn in the save's
// transaction, the return lines derived from the typed quantities and the receipt 退料入库 that
// books them into stock, all or nothing; a stored slip shown again. Read back on a second connection.
#include "matlib/returns_from_use/ReturnsFromUseFixture.h"
#include "support/TieOrders.h"

#include <QApplication>
#include <QLineEdit>

using namespace vq;
using namespace vq::test;

namespace {

class ReturnFromUseSaveDb : public ReturnsFromUseDb {
protected:
    void SetUp() override
    {
        ReturnsFromUseDb::SetUp();
        if (HasFatalFailure())
            return;
        // Lines 1 and 4 are of one material; line 1 has had 1 of its 5 returned already.
        storeRequisition(QStringLiteral("L00100001"), QStringLiteral("LL-01"),
                         {{"00100001", "5"}, {"00100002", "3"}, {"00100003", "2"}, {"00100001", "1"}}, 1);
        setPrice(QStringLiteral("L00100001001"), "2.50");
        setPrice(QStringLiteral("L00100001002"), "4.00");
        setPrice(QStringLiteral("L00100001003"), "0.33");
        setPrice(QStringLiteral("L00100001004"), "1.00");
        storeReturnSlip(QStringLiteral("T00100041"), QStringLiteral("TL-DUP"), QStringLiteral("L00100001"),
                        {{QStringLiteral("L00100001001"), "1"}});
        storeReceipt(QStringLiteral("R00100041"), QStringLiteral("RK-41"), 1);
    }
    void quantities(w_wl_wlgl *w, const QList<std::pair<int, const char *>> &typed)
    {
        for (const auto &[row, q] : typed)
            typeCell(w->dw_tlmx, row, QStringLiteral("thsl"), QString::fromLatin1(q));
    }
    QString counts()
    {
        return stored("select count(*) from tb_wl_ltlzb where fds_ltfl = 'T'") + QLatin1Char('/')
               + stored("select count(*) from tb_wl_ltlmxb where fds_ltfl = 'T'") + QLatin1Char('/')
               + stored("select count(*) from tb_wl_rckzb") + QLatin1Char('/') + stored("select count(*) from tb_wl_rckmxb");
    }
    // 1 typed against line 4, which another workstation drops from the requisition as its save
    // does, in `order`: refused, nothing stored, the quantity still typed.
    void lineDropped(TieOrder order)
    {
        const QString line = QStringLiteral("L00100001004");
        w_wl_wlgl *w = openReturnsFromUse();
        ASSERT_TRUE(w);
        startReturn(w, "LL-01");
        quantities(w, {{4, "1"}});
        const QString before = counts();
        std::unique_ptr<Transaction> other = secondConnection();
        auto theirs = otherSide(order, *other, {},
                                deletingGuarded(ParentRow{QStringLiteral("tb_wl_ltlmxb"), QStringLiteral("fds_mxbm = ?"), {line}, false},
                                                QStringLiteral("select count(*) from tb_wl_ltlmxb where fds_ltfl = 'T' and fds_tlmx = ?"),
                                                {QStringLiteral("delete from tb_wl_ltlmxb where fds_mxbm = ?")}, {line}));
        responder.answer(1, QStringLiteral("退还总量不能大于领料数量!"));
        EXPECT_EQ(save(w), 3);
        EXPECT_EQ(theirs->finish(), 0);
        EXPECT_EQ(counts(), before);
        EXPECT_EQ(stored("select count(*) from tb_wl_ltlmxb where fds_mxbm = ?", {line}), QStringLiteral("0"));
        EXPECT_EQ(stored("select count(*) from tb_wl_ltlmxb t where t.fds_ltfl = 'T' and not exists "
                         "(select 1 from tb_wl_ltlmxb l where l.fds_mxbm = t.fds_tlmx)"),
                  QStringLiteral("0"));
        EXPECT_EQ(w->dw_tlmx->getItemString(4, QStringLiteral("thsl")), QStringLiteral("1.00"));
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    }
    // Each stored line of a key's table: key, what it returns or holds, quantity x price = amount.
    QStringList lines(const char *table, const char *keyColumn, const QString &key)
    {
        QStringList out;
        const int n = stored(QStringLiteral("select count(*) from %1 where %2 = ?").arg(QLatin1String(table), QLatin1String(keyColumn)), {key}).toInt();
        for (int i = 0; i < n; ++i) {
            const QString line = reader().selectValue(QStringLiteral("select fds_mxbm from %1 where %2 = ? order by fds_mxbm limit 1 offset %3")
                                                          .arg(QLatin1String(table), QLatin1String(keyColumn)).arg(i), {key}).toString();
            const QString where = QStringLiteral(" from %1 where fds_mxbm = ?").arg(QLatin1String(table));
            const QString ref = QLatin1String(table) == QLatin1String("tb_wl_ltlmxb")
                                    ? stored(QStringLiteral("select fds_tlmx") + where, {line}).trimmed()
                                    : stored(QStringLiteral("select fds_clbh") + where, {line}).trimmed();
            out << line.trimmed() + QLatin1Char(' ') + ref + QLatin1Char(' ') + money(QStringLiteral("select fdn_sl") + where, {line})
                       + QStringLiteral(" x ") + money(QStringLiteral("select fdn_dj") + where, {line}) + QStringLiteral(" = ")
                       + money(QStringLiteral("select fdn_je") + where, {line}) + QLatin1Char(' ')
                       + stored(QStringLiteral("select fdb_sx") + where, {line});
        }
        return out;
    }
};

TEST_F(ReturnFromUseSaveDb, TheSaveRefusesWhatCannotBeReturnedAndStoresNothing)
{
    w_wl_wlgl *w = openReturnsFromUse();
    ASSERT_TRUE(w);
    const QString before = counts();
    // Nothing changed: nothing to save.
    startReturn(w, nullptr);
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    struct Case {
        const char *what;
        const char *number;  // typed over the proposal; kept when null
        QList<std::pair<int, const char *>> typed;
        const char *message;
        ui::DwControl *where;
        int row;  // the current line afterwards; 0 for any
    };
    const Case cases[] = {
        {"a number of blanks", "   ", {{2, "1"}}, "请输入退料单号", w->dw_tl, 0},
        {"another return slip's number", " TL-DUP ", {{2, "1"}}, "退料单号重复", w->dw_tl, 0},
        {"no quantity", nullptr, {{2, "0"}}, "请输入退还数量！", w->dw_tlmx, 0},
        {"a negative quantity", nullptr, {{1, "1"}, {3, "-1"}}, "请输入退还数量！", w->dw_tlmx, 3},
        {"a hundredth more than is left", nullptr, {{1, "4.01"}}, "退还总量不能大于领料数量!", w->dw_tlmx, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startReturn(w, "LL-01");
        if (c.number)
            typeCell(w->dw_tl, 1, QStringLiteral("fds_ltdh"), QString::fromUtf8(c.number));
        quantities(w, c.typed);
        responder.answer(1, QString::fromUtf8(c.message));
        EXPECT_EQ(save(w), 3);
        EXPECT_EQ(counts(), before);
        EXPECT_EQ(shownIn(w->dw_tl, 1, "fds_ltbm"), QString());
        EXPECT_EQ(w->dw_8->rowCount(), 0);
        EXPECT_EQ(w->dw_tlmx->readOnly(), false);
        if (c.row > 0) {
            EXPECT_EQ(c.where->getRow(), c.row);
        }
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(ReturnFromUseSaveDb, TheSaveStoresSlipLinesAndReceiptTogether)
{
    w_wl_wlgl *w = openReturnsFromUse();
    ASSERT_TRUE(w);
    // What is left to return passes exactly; a requisition's own number is no return slip's.
    startReturn(w, "LL-01");
    typeCell(w->dw_tl, 1, QStringLiteral("fds_ltdh"), QStringLiteral("LL-01"));
    typeCell(w->dw_tl, 1, QStringLiteral("fds_jbr"), QStringLiteral("李四"));
    quantities(w, {{1, "2"}, {2, "3"}});
    EXPECT_FALSE(wideShot(QStringLiteral("w_wl_wlgl_return_from_use_entered.png")).isEmpty());
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(responder.beeps(), 1);
    EXPECT_EQ(stored("select fds_ltbm || '/' || fds_ltfl || '/' || fds_ywdbm || '/' || fds_czybm || '/' || fds_llbm || '/' || fds_lldh "
                     "from tb_wl_ltlzb where fds_ltdh = 'LL-01' and fds_ltfl = 'T'"),
              QStringLiteral("T00100042/T/001/00000009/L00100001/LL-01"));
    EXPECT_EQ(lines("tb_wl_ltlmxb", "fds_ltbm", QStringLiteral("T00100042")),
              (QStringList{QStringLiteral("T00100042001 L00100001001 2.00 x 2.50 = 5.00 1"),
                           QStringLiteral("T00100042002 L00100001002 3.00 x 4.00 = 12.00 1")}));
    // The receipt follows R00100041 of the receipt page, in effect at once.
    EXPECT_EQ(stored("select fds_rclx || '/' || fds_jhlb || '/' || fds_cgr || '/' || fdb_sx || '/' || fds_ywdbm || '/' || coalesce(fds_rcdh, '') "
                     "from tb_wl_rckzb where fds_kcbm = 'R00100042'"),
              QStringLiteral("R/退料入库/李四/1/001/"));
    EXPECT_EQ(money("select fdn_sl from tb_wl_rckzb where fds_kcbm = 'R00100042'") + QLatin1Char('/')
                  + money("select fdn_je from tb_wl_rckzb where fds_kcbm = 'R00100042'"),
              QStringLiteral("5.00/17.00"));
    EXPECT_EQ(lines("tb_wl_rckmxb", "fds_kcbm", QStringLiteral("R00100042")),
              (QStringList{QStringLiteral("R00100042001 00100001 2.00 x 2.50 = 5.00 1"),
                           QStringLiteral("R00100042002 00100002 3.00 x 4.00 = 12.00 1")}));
    // Stored: final, read-only, in the list and current.
    EXPECT_TRUE(w->dw_tl->readOnly());
    EXPECT_TRUE(w->dw_tlmx->readOnly());
    EXPECT_EQ(shownIn(w->dw_6, w->dw_6->getRow(), "fds_ltbm"), QStringLiteral("T00100042"));
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(item(w, n)->enabled()) << n;
    // Shown right after the save as it is when chosen again from the list.
    auto page = [&] {
        QStringList out;
        for (int r = 1; r <= w->dw_tlmx->rowCount(); ++r)
            out << w->dw_tlmx->dataStore()->getItemString(r, QStringLiteral("fds_mxbm")) + QLatin1Char(' ')
                       + w->dw_tlmx->getItemNumber(r, QStringLiteral("thsl")).toString(2) + QLatin1Char('/')
                       + w->dw_tlmx->dataStore()->getItemString(r, QStringLiteral("ytsl"));
        for (int r = 1; r <= w->dw_8->rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c <= w->dw_8->dataStore()->columnCount(); ++c)
                cells << w->dw_8->dataStore()->getItemString(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        out << shownIn(w->dw_7, 1, "fds_ltbm") + QLatin1Char(' ') + shownIn(w->dw_7, 1, "fds_ltdh") + QLatin1Char(' ')
                   + w->dw_7->describe(QStringLiteral("fds_ltdh.Protect")) + QLatin1Char(' ')
                   + w->dw_7->describe(QStringLiteral("fds_ltdh.Background.Color"))
            << QString::number(w->dw_7->rowCount()) + QLatin1Char(' ') + QString::number(w->dw_tlmx->dataStore()->modifiedCount())
                   + QLatin1Char(' ') + QString::number(w->dw_8->dataStore()->modifiedCount());
        return out;
    };
    const QStringList afterSave = page();
    EXPECT_EQ(afterSave.value(0), QStringLiteral("L00100001001 2.00/3.00"));
    EXPECT_EQ(w->dw_8->rowCount(), 2);
    EXPECT_EQ(w->dw_7->describe(QStringLiteral("fds_ltdh.Protect")), QStringLiteral("1"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    const int again = w->dw_6->find(QStringLiteral("fds_ltbm = 'T00100042'"), 1, w->dw_6->rowCount());
    ASSERT_GT(again, 0);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_6"), again, QStringLiteral("fds_ltdh")));
    EXPECT_EQ(page(), afterSave);

    // A refusal on line 3, corrected, then a receipt line whose key is taken: nothing stored; then stored.
    startReturn(w, "LL-01");
    quantities(w, {{3, "2.01"}, {4, "1"}});
    responder.answer(1, QStringLiteral("退还总量不能大于领料数量!"));
    EXPECT_EQ(save(w), 3);
    EXPECT_EQ(w->dw_tlmx->getRow(), 3);
    quantities(w, {{3, "1.25"}});
    const QString before = counts();
    execute("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fdn_sl, fdn_je, fdb_sx) "
            "values ('R00100043001', 'R00100043', 'R', '00100001', 1, 1, 1)");
    responder.answer(1, QStringLiteral("保存数据失败4"));
    EXPECT_EQ(save(w), 3);
    EXPECT_EQ(stored("select count(*) from tb_wl_ltlzb where fds_ltfl = 'T'") + QLatin1Char('/')
                  + stored("select count(*) from tb_wl_rckzb"),
              QStringLiteral("2/2"));
    execute("delete from tb_wl_rckmxb where fds_mxbm = 'R00100043001'");
    EXPECT_EQ(counts(), before);
    // The receipt's header refused: the slip goes with it.
    blockWrites(QStringLiteral("tb_wl_rckzb"), QStringLiteral("insert"));
    responder.answer(1, QStringLiteral("保存数据失败3"));
    EXPECT_EQ(save(w), 3);
    blockWrites(QStringLiteral("tb_wl_rckzb"), QStringLiteral("insert"), false);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(save(w), 0);
    // A fraction of a fen rounds half away from zero before the receipt sums it.
    EXPECT_EQ(lines("tb_wl_ltlmxb", "fds_ltbm", QStringLiteral("T00100043")),
              (QStringList{QStringLiteral("T00100043001 L00100001003 1.25 x 0.33 = 0.41 1"),
                           QStringLiteral("T00100043002 L00100001004 1.00 x 1.00 = 1.00 1")}));
    EXPECT_EQ(money("select fdn_sl from tb_wl_rckzb where fds_kcbm = 'R00100043'") + QLatin1Char('/')
                  + money("select fdn_je from tb_wl_rckzb where fds_kcbm = 'R00100043'"),
              QStringLiteral("2.25/1.41"));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();

    // Shown again from the list: each quantity on the line it returns, the later of one material too.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    const int row = w->dw_6->find(QStringLiteral("fds_ltbm = 'T00100043'"), 1, w->dw_6->rowCount());
    ASSERT_GT(row, 0);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_6"), row, QStringLiteral("fds_ltdh")));
    QStringList shown;
    for (int r = 1; r <= w->dw_tlmx->rowCount(); ++r)
        shown << w->dw_tlmx->getItemNumber(r, QStringLiteral("thsl")).toString(2) + QLatin1Char('/')
                     + (w->dw_tlmx->dataStore()->isItemNull(r, QStringLiteral("ytsl")) ? QStringLiteral("-")
                                                                                          : w->dw_tlmx->getItemNumber(r, QStringLiteral("ytsl")).toString(2));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("0.00/3.00"), QStringLiteral("0.00/3.00"), QStringLiteral("1.25/1.25"), QStringLiteral("1.00/1.00")}));
    EXPECT_EQ(shownIn(w->dw_7, 1, "fds_ltbm"), QStringLiteral("L00100001"));
    EXPECT_TRUE(w->dw_7->readOnly());
    EXPECT_FALSE(wideShot(QStringLiteral("w_wl_wlgl_return_from_use_stored.png")).isEmpty());
    EXPECT_EQ(w->dw_tlmx->dataStore()->modifiedCount(), 0);
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(item(w, n)->enabled()) << n;
}

TEST_F(ReturnFromUseSaveDb, TwoWorkstationsNeverReturnMoreThanALineIssued)
{
    w_wl_wlgl *w = openReturnsFromUse();
    ASSERT_TRUE(w);
    // Line 1 issued 5 and has 1 back: the 4 left, typed here, passes the test made while typing.
    startReturn(w, "LL-01");
    quantities(w, {{1, "4"}});
    // Another workstation returns 1 of the same line before this save.
    {
        auto o = secondConnection();
        EXPECT_EQ(o->execute(QStringLiteral("insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fds_ywdbm, fds_llbm, fdb_sx) "
                                            "values ('T00100050', 'T', 'TL-50', '001', 'L00100001', 1)")),
                  0);
        EXPECT_EQ(o->execute(QStringLiteral("insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fdn_sl, fds_tlmx, fds_llbm, fdb_sx) "
                                            "values ('T00100050001', 'T00100050', 'T', '00100001', 1, 'L00100001001', 'L00100001', 1)")),
                  0);
    }
    const QString before = counts();
    responder.answer(1, QStringLiteral("退还总量不能大于领料数量!"));
    EXPECT_EQ(save(w), 3);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(w->dw_tlmx->getRow(), 1);
    EXPECT_EQ(shownIn(w->dw_tl, 1, "fds_ltbm"), QString());
    // What is left now (5 - 1 - 1) is stored.
    quantities(w, {{1, "3"}});
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(money("select sum(fdn_sl) from tb_wl_ltlmxb where fds_ltfl = 'T' and fds_tlmx = 'L00100001001'"), QStringLiteral("5.00"));
    EXPECT_EQ(money("select sum(fdn_sl) from tb_wl_rckmxb where fds_kcbm = 'R00100042'"), QStringLiteral("3.00"));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
}

// A requisition line dropped on another workstation before or while the return is saved.
TEST_F(ReturnFromUseSaveDb, AReturnOfALineDroppedBeforeTheSaveIsRefused) { lineDropped(TieOrder::DeleteCommittedFirst); }
TEST_F(ReturnFromUseSaveDb, AReturnSavedWhileTheLinesDropIsOpenIsRefused) { lineDropped(TieOrder::DeleteOpenWhileSaving); }

// A letter in a quantity returned is refused without a word when the cell is left; the cell keeps
// the text and the keyboard, and the quantity typed over it is what the slip stores.
TEST_F(ReturnFromUseSaveDb, ALetterInTheQuantityReturnedIsRefusedSilentlyAndTheCorrectionIsStoredAtItsScale)
{
    w_wl_wlgl *w = openReturnsFromUse();
    ASSERT_TRUE(w);
    startReturn(w, "LL-01");
    ASSERT_TRUE(focusCell(w, QStringLiteral("dw_tlmx"), 2, QStringLiteral("thsl")));
    typeKeys(QStringLiteral("1x"));
    key(w, QString(), Qt::Key_Tab);
    processEvents();
    EXPECT_TRUE(responder.messages().isEmpty()) << "the letter is refused without a word";
    EXPECT_EQ(w->dw_tlmx->getRow(), 2);
    EXPECT_EQ(w->dw_tlmx->getColumnName(), QStringLiteral("thsl")) << "the cell keeps the keyboard";
    auto *line = qobject_cast<QLineEdit *>(w->dw_tlmx->editor());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), QStringLiteral("1x"));
    key(w, QString(), Qt::Key_Backspace);
    key(w, QString(), Qt::Key_Backspace);
    typeKeys(QStringLiteral("1.5"));
    key(w, QString(), Qt::Key_Tab);
    processEvents();
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(lines("tb_wl_ltlmxb", "fds_ltbm", QStringLiteral("T00100042")),
              QStringList{QStringLiteral("T00100042001 L00100001002 1.50 x 4.00 = 6.00 1")});
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(responder.pending(), 0);
}


} // namespace
