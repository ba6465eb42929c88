// Returns to supplier stored, deleted and confirmed from the return page: the proposal, keys and
// line codes drawn in the save's transaction, the refusals in their order, a failing write storing
// nothing, a confirmed return final on every workstation. Read back on a second connection.
#include "matlib/returns/ReturnsFixture.h"

using namespace vq;
using namespace vq::test;

namespace {

class ReturnSaveDb : public ReturnsDb {
protected:
    QString storedReturn(const QString &key)
    {
        return stored("select count(*) from tb_wl_rckzb where fds_kcbm = ?", {key}) + QLatin1Char('/')
               + stored("select count(*) from tb_wl_rckmxb where fds_kcbm = ?", {key});
    }
    void block(const char *statement)
    {
        pg = db().dbms() != Dbms::SQLite;
        if (pg) {
            execute("create function return_block() returns trigger as $$ begin raise exception 'blocked'; end $$ language plpgsql");
            execute(QStringLiteral("create trigger return_block before %1 on tb_wl_rckmxb for each row execute function return_block()")
                        .arg(QLatin1String(statement)));
        } else {
            execute(QStringLiteral("create trigger return_block before %1 on tb_wl_rckmxb begin select raise(abort, 'blocked'); end")
                        .arg(QLatin1String(statement)));
        }
    }
    void unblock() { execute(pg ? "drop trigger return_block on tb_wl_rckmxb" : "drop trigger return_block"); }
    bool pg = false;
};

TEST_F(ReturnSaveDb, ANewReturnIsProposedStoredShownAndConfirmed)
{
    w_wl_wlgl *w = openReturns();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->idw_tab, w->dw_ck);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(shownIn(w->dw_ck, 1, "fds_rcdh"), returnPrefix() + QStringLiteral("001"));
    EXPECT_EQ(shownIn(w->dw_ck, 1, "fds_rclx"), QStringLiteral("C"));
    EXPECT_EQ(w->dw_ck->getItemDateTime(1, QStringLiteral("fdd_rcrq")), f_getsysdate());
    EXPECT_EQ(w->dw_ck->getColumnName(), QStringLiteral("fds_rcdh"));
    EXPECT_TRUE(w->cb_4->isEnabled());
    EXPECT_FALSE(w->cb_ck->isEnabled());
    typeCell(w->dw_ck, 1, QStringLiteral("fds_cgr"), QStringLiteral("王五"));
    setField(w->dw_ck, QStringLiteral("fds_gysbm"), QStringLiteral("0010001"));
    addReturnLine(w, "M01", "R00100001", "2");
    addReturnLine(w, "M02", "R00100001", "1.5");
    addReturnLine(w, "M01", "R00100002", "1");
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(responder.beeps(), 1);
    const QString number = returnPrefix() + QStringLiteral("001");
    EXPECT_EQ(stored("select fds_kcbm || '/' || fds_rclx || '/' || fds_gysbm || '/' || fds_ywdbm || '/' || fds_czybm || '/' || fdb_sx "
                     "from tb_wl_rckzb where fds_rcdh = ?", {number}),
              QStringLiteral("C00100001/C/0010001/001/00000009/0"));
    EXPECT_EQ(money("select fdn_sl from tb_wl_rckzb where fds_kcbm = 'C00100001'"), QStringLiteral("4.50"));
    EXPECT_EQ(money("select fdn_je from tb_wl_rckzb where fds_kcbm = 'C00100001'"), QStringLiteral("13.00"));
    struct Line { const char *code, *material, *receipt, *quantity, *amount; };
    const Line lines[] = {{"C00100001001", "00100001", "R00100001", "2.00", "6.00"},
                          {"C00100001002", "00100002", "R00100001", "1.50", "3.00"},
                          {"C00100001003", "00100001", "R00100002", "1.00", "4.00"}};
    for (const Line &l : lines) {
        SCOPED_TRACE(l.code);
        const QVariantList key{QString::fromLatin1(l.code)};
        EXPECT_EQ(stored("select fds_kcbm || '/' || fds_rclx || '/' || fds_clbh || '/' || fds_rkbm || '/' || fds_ywdbm || '/' || fds_czybm "
                         "from tb_wl_rckmxb where fds_mxbm = ?", key),
                  QStringLiteral("C00100001/C/") + QLatin1String(l.material) + QLatin1Char('/') + QLatin1String(l.receipt)
                      + QStringLiteral("/001/00000009"));
        EXPECT_EQ(money("select fdn_sl from tb_wl_rckmxb where fds_mxbm = ?", key), QLatin1String(l.quantity));
        EXPECT_EQ(money("select fdn_je from tb_wl_rckmxb where fds_mxbm = ?", key), QLatin1String(l.amount));
    }
    // Stored and shown again from the list, read-only.
    ASSERT_EQ(w->dw_4->rowCount(), 1);
    EXPECT_EQ(shownIn(w->dw_ck, 1, "fds_kcbm"), QStringLiteral("C00100001"));
    EXPECT_EQ(w->dw_ckmx->rowCount(), 3);
    EXPECT_TRUE(w->dw_ck->readOnly());
    EXPECT_TRUE(item(w, "m_operation_modify")->enabled());
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    EXPECT_FALSE(shot(frame, QStringLiteral("w_wl_wlgl_returns.png")).isEmpty());

    // Confirmed in edit mode: No first, then an unsaved header change that the confirm drops.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_TRUE(w->cb_ck->isEnabled());
    typeCell(w->dw_ck, 1, QStringLiteral("fds_bz"), QStringLiteral("未存"));
    responder.answer(2, QStringLiteral("确定后将不能再修改数据，你确认吗?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_ck")));
    EXPECT_EQ(stored("select fdb_sx from tb_wl_rckzb where fds_kcbm = 'C00100001'"), QStringLiteral("0"));
    responder.answer(1, QStringLiteral("确定后将不能再修改数据，你确认吗?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_ck")));
    EXPECT_EQ(stored("select fdb_sx from tb_wl_rckzb where fds_kcbm = 'C00100001'") + QLatin1Char('/')
                  + stored("select count(*) from tb_wl_rckmxb where fds_kcbm = 'C00100001' and fdb_sx = 1") + QLatin1Char('/')
                  + stored("select count(*) from tb_wl_rckmxb where fds_rclx = 'R' and fdb_sx = 1"),
              QStringLiteral("1/3/4"));
    EXPECT_EQ(stored("select coalesce(fds_bz, '') from tb_wl_rckzb where fds_kcbm = 'C00100001'").trimmed(), QString());
    EXPECT_EQ(shownIn(w->dw_ck, 1, "fds_bz").trimmed(), QString());
    EXPECT_EQ(w->dw_ck->dataStore()->modifiedCount(), 0);
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(item(w, n)->enabled()) << n;
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    for (ui::CommandButton *b : {w->cb_ck, w->cb_4, w->cb_5, w->cb_6})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->dw_ck->readOnly());
    EXPECT_TRUE(w->dw_ckmx->readOnly());
    // The confirmed return now lowers the stock the picker offers.
    EXPECT_EQ(money("select rksl - cksl from v_wl_kcb where clbm = '00100001'"), QStringLiteral("4.00"));
    EXPECT_EQ(responder.beeps(), 2);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReturnSaveDb, ProposalsKeysAndLineCodesFollowWhatIsStored)
{
    w_wl_wlgl *w = openReturns();
    ASSERT_TRUE(w);
    const QString m = returnPrefix();
    struct Proposal { const char *what; QStringList numbers; const char *proposed; };
    const Proposal proposals[] = {
        {"after 003, a receipt's number apart", {m + QStringLiteral("003"), QStringLiteral("RK") + m.mid(2) + QStringLiteral("007")}, "004"},
        {"after 999", {m + QStringLiteral("999")}, "1000"},
    };
    for (const Proposal &p : proposals) {
        SCOPED_TRACE(p.what);
        execute("delete from tb_wl_rckzb where fds_rclx = 'C'");
        int n = 0;
        for (const QString &number : p.numbers)
            storeReturn(QStringLiteral("C00900") + QString::number(++n).rightJustified(3, QLatin1Char('0')), number, 1, {});
        if (w->dw_ck->dataStore()->modifiedCount() > 0)
            responder.answer(2, QStringLiteral("数据已更改,是否保存"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_EQ(shownIn(w->dw_ck, 1, "fds_rcdh"), m + QLatin1String(p.proposed));
    }
    execute("delete from tb_wl_rckzb where fds_rclx = 'C'");
    execute("delete from tb_wl_rckmxb where fds_rclx = 'C'");

    // The key after the business point's highest; new lines after the return's highest stored line,
    // or by their rows when it has none.
    storeReturn(QStringLiteral("C00100003"), QStringLiteral("CK-3"), 0, {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    storeReturn(QStringLiteral("C00100002"), QStringLiteral("CK-2"), 0, {});
    storeReturn(QStringLiteral("C00200009"), QStringLiteral("CK-9"), 0, {});
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    startReturn(w, "CK-NEW");
    addReturnLine(w, "M02", "R00100001", "1");
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_kcbm from tb_wl_rckzb where fds_rcdh = 'CK-NEW'"), QStringLiteral("C00100004"));
    EXPECT_EQ(stored("select fds_mxbm from tb_wl_rckmxb where fds_kcbm = 'C00100004'"), QStringLiteral("C00100004001"));
    struct Added { const char *number, *codes; };
    const Added added[] = {{"CK-3", "C00100003001,C00100003002,C00100003003,C00100003004"}, {"CK-2", "C00100002001,C00100002002"}};
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    for (const Added &a : added) {
        SCOPED_TRACE(a.number);
        const int row = w->dw_4->find(QStringLiteral("trim(fds_rcdh) = '%1'").arg(QLatin1String(a.number)), 1, w->dw_4->rowCount());
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_4"), row, QStringLiteral("fds_rcdh")));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        addReturnLine(w, "M02", "R00100001", "1");
        if (w->dw_ckmx->rowCount() == 1)
            addReturnLine(w, "M02", "R00100001", "1");
        EXPECT_EQ(save(w), 0);
        const QStringList codes = QString::fromLatin1(a.codes).split(QLatin1Char(','));
        const QString key = codes.first().left(9);
        EXPECT_EQ(stored("select count(*) from tb_wl_rckmxb where fds_kcbm = ?", {key}), QString::number(codes.size()));
        for (const QString &code : codes)
            EXPECT_EQ(stored("select count(*) from tb_wl_rckmxb where fds_mxbm = ?", {code}), QStringLiteral("1")) << code.toStdString();
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReturnSaveDb, TheRefusalsComeInOrderStoreNothingAndPutTheCursorOnWhatIsMissing)
{
    storeReturn(QStringLiteral("C00100001"), QStringLiteral("CK-1"), 0, {QStringLiteral("1")});
    w_wl_wlgl *w = openReturns();
    ASSERT_TRUE(w);
    auto emptyMaterial = [&] {
        responder.onWindow(QStringLiteral("w_wl_clxz"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_2"))); });
        w->dw_ckmx->setFocus();
        w->dw_ckmx->setRow(1);
        w->dw_ckmx->setColumn(QStringLiteral("fds_clbh"));
        w->dw_ckmx->setText(QString());
        w->dw_ckmx->acceptText();
    };
    struct Case {
        const char *what;
        const char *number;
        const char *handler;
        std::function<void()> lines;
        const char *message;
        ui::DwControl *where;
        const char *column;
    };
    const Case cases[] = {
        {"no lines", "CK-9", "王五", [] {}, "请添加退库明细...!", nullptr, nullptr},
        {"no handler", "CK-9", "", [&] { addReturnLine(w, "M01", "R00100001", "1"); }, "经办人 为空值, 请输入数据", w->dw_ck, "fds_cgr"},
        {"another return's number", " CK-1 ", "王五", [&] { addReturnLine(w, "M01", "R00100001", "1"); }, "退库单号重复", w->dw_ck, "fds_rcdh"},
        {"no material, above a line without quantity", "CK-9", "王五", [&] {
             addReturnLine(w, "M01", "R00100001", "1");
             addReturnLine(w, "M01", "R00100001", nullptr);
             emptyMaterial();
         }, "请选择材料！", w->dw_ckmx, "fds_clbh"},
        {"a quantity of 0", "CK-9", "王五", [&] {
             addReturnLine(w, "M01", "R00100001", "1");
             addReturnLine(w, "M01", "R00100001", "0");
         }, "请输入数量！", w->dw_ckmx, "fdn_sl"},
        {"a negative quantity", "CK-9", "王五", [&] {
             addReturnLine(w, "M01", "R00100001", "1");
             addReturnLine(w, "M01", "R00100001", "-1");
         }, "请输入数量！", w->dw_ckmx, "fdn_sl"},
    };
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!first)
            responder.answer(2, QStringLiteral("数据已更改,是否保存"));
        first = false;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_ck, 1, QStringLiteral("fds_rcdh"), QString::fromUtf8(c.number));
        if (*c.handler)
            typeCell(w->dw_ck, 1, QStringLiteral("fds_cgr"), QString::fromUtf8(c.handler));
        setField(w->dw_ck, QStringLiteral("fds_gysbm"), QStringLiteral("0010001"));
        c.lines();
        responder.answer(1, QString::fromUtf8(c.message));
        EXPECT_EQ(save(w), 3);
        EXPECT_EQ(stored("select count(*) from tb_wl_rckzb where fds_rclx = 'C'") + QLatin1Char('/')
                      + stored("select count(*) from tb_wl_rckmxb where fds_rclx = 'C'"),
                  QStringLiteral("1/1"));
        if (c.where) {
            EXPECT_EQ(c.where->getColumnName(), QLatin1String(c.column));
        }
        if (c.where == w->dw_ckmx) {
            EXPECT_EQ(w->dw_ckmx->getRow(), c.column == QLatin1String("fdn_sl") ? 2 : 1);
        }
        EXPECT_FALSE(w->dw_ck->readOnly());
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(ReturnSaveDb, AFailingWriteStoresNothingAndAConfirmedReturnIsFinalEverywhere)
{
    storeReturn(QStringLiteral("C00100001"), QStringLiteral("CK-1"), 0, {QStringLiteral("1"), QStringLiteral("2")});
    w_wl_wlgl *w = openReturns();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(shownIn(w->dw_ck, 1, "fds_kcbm"), QStringLiteral("C00100001"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    // The lines' update fails after the header's: neither is written, the edits stay to try again.
    typeCell(w->dw_ck, 1, QStringLiteral("fds_bz"), QStringLiteral("改"));
    typeCell(w->dw_ckmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("3"));
    block("update");
    responder.answer(1, QStringLiteral("保存数据失败"));
    EXPECT_EQ(save(w), 3);
    EXPECT_EQ(stored("select coalesce(fds_bz, '') from tb_wl_rckzb where fds_kcbm = 'C00100001'").trimmed(), QString());
    EXPECT_EQ(money("select fdn_sl from tb_wl_rckmxb where fds_mxbm = 'C00100001001'"), QStringLiteral("1.00"));
    // The confirm fails the same way: nothing confirmed, the page as it was.
    responder.answer(1, QStringLiteral("确定后将不能再修改数据，你确认吗?")).answer(1, QStringLiteral("退货失败!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_ck")));
    EXPECT_EQ(stored("select fdb_sx from tb_wl_rckzb where fds_kcbm = 'C00100001'"), QStringLiteral("0"));
    EXPECT_TRUE(w->cb_ck->isEnabled());
    unblock();
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_bz from tb_wl_rckzb where fds_kcbm = 'C00100001'").trimmed(), QStringLiteral("改"));
    EXPECT_EQ(money("select fdn_sl from tb_wl_rckzb where fds_kcbm = 'C00100001'"), QStringLiteral("5.00"));

    struct Case { const char *what; const char *item; const char *question; const char *elsewhere; const char *message; const char *left; };
    const Case cases[] = {
        {"a save of a return confirmed elsewhere", "m_operation_save", nullptr,
         "update tb_wl_rckzb set fdb_sx = 1 where fds_kcbm = 'C00100001'", "单据已确定，不能修改或删除！", "1/2"},
        {"a delete of a return confirmed elsewhere", "m_operation_del", "真的要删除吗?",
         "update tb_wl_rckzb set fdb_sx = 1 where fds_kcbm = 'C00100001'", "单据已确定，不能修改或删除！", "1/2"},
        {"a confirm of a return deleted elsewhere", nullptr, "确定后将不能再修改数据，你确认吗?",
         "delete from tb_wl_rckzb where fds_kcbm = 'C00100001'", "退货失败!", "0/2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execute("update tb_wl_rckzb set fdb_sx = 0 where fds_rclx = 'C'");
        if (stored("select count(*) from tb_wl_rckzb where fds_kcbm = 'C00100001'") == QLatin1String("0"))
            execute("insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdb_sx) values ('C00100001', 'C', 'CK-1', 0)");
        if (!item(w, "m_operation_modify")->checked()) {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        }
        typeCell(w->dw_ckmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("1"));
        auto other = [&] {
            auto o = secondConnection();
            EXPECT_EQ(o->execute(QString::fromUtf8(c.elsewhere)), 0);
        };
        if (c.question)
            responder.answer(1, QString::fromUtf8(c.question), other);
        else
            other();
        responder.answer(1, QString::fromUtf8(c.message));
        if (c.item)
            ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(c.item)));
        else
            ASSERT_TRUE(click(w, QStringLiteral("cb_ck")));
        EXPECT_EQ(storedReturn(QStringLiteral("C00100001")), QLatin1String(c.left));
        EXPECT_EQ(money("select fdn_sl from tb_wl_rckmxb where fds_mxbm = 'C00100001001'"), QStringLiteral("3.00"));
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(ReturnSaveDb, DeletingTheOnlyReturnLeavesAnEmptyPage)
{
    storeReturn(QStringLiteral("C00100001"), QStringLiteral("CK-1"), 0, {QStringLiteral("1"), QStringLiteral("2")});
    w_wl_wlgl *w = openReturns();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(storedReturn(QStringLiteral("C00100001")), QStringLiteral("0/0"));
    EXPECT_EQ(w->dw_4->rowCount(), 0);
    EXPECT_EQ(w->dw_ckmx->rowCount(), 0);
    ASSERT_EQ(w->dw_ck->rowCount(), 1);
    EXPECT_EQ(shownIn(w->dw_ck, 1, "fds_kcbm"), QString());
    EXPECT_FALSE(item(w, "m_operation_del")->enabled());
    EXPECT_EQ(responder.beeps(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReturnSaveDb, TheSaveAndTheConfirmTestTheQuantitiesAgainWhereTheyWrite)
{
    w_wl_wlgl *w = openReturns();
    ASSERT_TRUE(w);
    // M01: 5 received on R00100001 and 2 on R00100002, 7 in stock. Another workstation acts after the
    // line was typed (and tested): before the save, or while the confirm's question stands.
    const QStringList otherReturn{
        QStringLiteral("insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fds_ywdbm, fdb_sx) values ('C00100091', 'C', 'TH-91', '001', 1)"),
        QStringLiteral("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fdn_sl, fdn_je, fds_rkbm, fdb_sx) "
                       "values ('C00100091001', 'C00100091', 'C', '00100001', 5, 15, 'R00100001', 1)")};
    const QStringList requisition{
        QStringLiteral("insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fds_ywdbm, fdb_sx) values ('L00100091', 'L', 'LL-91', '001', 1)"),
        QStringLiteral("insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fdn_sl, fdn_je, fds_ywdbm, fdb_sx) "
                       "values ('L00100091001', 'L00100091', 'L', '00100001', 6, 18, '001', 1)")};
    struct Case { const char *what; const char *receipt, *quantity; QStringList elsewhere; bool atConfirm; const char *message, *stock; };
    const Case cases[] = {
        {"the same 5 returned elsewhere before the save", "R00100001", "5", otherReturn, false, "退货数量不能大于入库数量0.00", "2.00"},
        {"the same 5 returned elsewhere before the confirm", "R00100001", "5", otherReturn, true, "退货数量不能大于入库数量0.00", "2.00"},
        {"6 requisitioned elsewhere before the save", "R00100002", "2", requisition, false, "退货数量不能大于库存数量1.00", "1.00"},
        {"6 requisitioned elsewhere before the confirm", "R00100002", "2", requisition, true, "退货数量不能大于库存数量1.00", "1.00"},
    };
    auto elsewhere = [this](const QStringList &statements) {
        auto o = secondConnection();
        for (const QString &sql : statements)
            EXPECT_EQ(o->execute(sql), 0);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *sql : {"delete from tb_wl_rckzb where fds_rclx = 'C'", "delete from tb_wl_rckmxb where fds_rclx = 'C'",
                                "delete from tb_wl_ltlzb", "delete from tb_wl_ltlmxb"})
            execute(sql);
        if (w->dw_ck->dataStore()->modifiedCount() > 0)
            responder.answer(2, QStringLiteral("数据已更改,是否保存"));
        startReturn(w, nullptr);
        addReturnLine(w, "M01", c.receipt, c.quantity);
        ASSERT_EQ(w->dw_ckmx->rowCount(), 1);
        if (c.atConfirm) {
            ASSERT_EQ(save(w), 0);
            responder.answer(1, QStringLiteral("确定后将不能再修改数据，你确认吗?"), [&] { elsewhere(c.elsewhere); });
            responder.answer(1, QString::fromUtf8(c.message));
            ASSERT_TRUE(click(w, QStringLiteral("cb_ck")));
            EXPECT_EQ(stored("select count(*) from tb_wl_rckzb where fds_rclx = 'C' and fdb_sx = 0") + QLatin1Char('/')
                          + stored("select count(*) from tb_wl_rckmxb where fds_rclx = 'C' and fdb_sx = 1"),
                      c.elsewhere == requisition ? QStringLiteral("1/0") : QStringLiteral("1/1"));
        } else {
            elsewhere(c.elsewhere);
            responder.answer(1, QString::fromUtf8(c.message));
            EXPECT_EQ(save(w), 3);
            EXPECT_EQ(stored("select count(*) from tb_wl_rckzb where fds_rclx = 'C' and fds_kcbm <> 'C00100091'"), QStringLiteral("0"));
            EXPECT_EQ(shownIn(w->dw_ck, 1, "fds_kcbm"), QString());
        }
        EXPECT_EQ(money("select rksl - cksl + tlsl - llsl from v_wl_kcb where clbm = '00100001'"), QLatin1String(c.stock));
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
