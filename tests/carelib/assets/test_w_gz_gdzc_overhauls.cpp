// The overhaul page of the fixed-asset sheet, reached from the main menu: new overhauls numbered
// per asset and booked as expense records numbered per business point and server day, a stored
// overhaul's edit carried into its expense, the save's refusals, the delete of stored and unsaved
// lines, and the fee-name editor; each read back through a second connection.
#include "carelib/AssetsFixture.h"

#include "carelib/services/service_common.h"

using namespace vq;
using namespace vq::test;

namespace {

class OverhaulDb : public AssetsDb {
protected:
    void SetUp() override
    {
        AssetsDb::SetUp();
        if (HasFatalFailure())
            return;
        addAsset(QStringLiteral("00100001"), QStringLiteral("K1"), QStringLiteral("空调"));
        addAsset(QStringLiteral("00100002"), QStringLiteral("K2"), QStringLiteral("电梯"));
        execute("update tb_zl_gdzcb set fds_sybm = 'B01' where fds_zcbm = '00100001'");
        execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values "
                "('006001', '大修费', '06', 0, 0), ('006002', '配件费', '06', 0, 0), ('006003', '旧费', '06', 1, 0), "
                "('004001', '服务费', '04', 0, 0)");
    }
    // The sheet on the overhaul page of the first asset.
    w_gz_gdzc *openOverhauls() { return openOnPage(2); }
    QString today() { return QStringLiteral("001") + reader().serverNow().date().toString(QStringLiteral("yyyyMMdd")); }
    // A new line typed as the operator types it.
    void typeLine(w_gz_gdzc *w, const char *summary, const char *fee, const char *amount)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        const int row = w->dw_dx->getRow();
        if (*summary)
            typeCell(w->dw_dx, row, QStringLiteral("fds_zy"), QString::fromUtf8(summary));
        if (*fee)
            typeCell(w->dw_dx, row, QStringLiteral("fds_ejfybm"), QString::fromUtf8(fee));
        if (*amount)
            typeCell(w->dw_dx, row, QStringLiteral("fdn_je"), QString::fromLatin1(amount));
    }
    // The stored overhauls as "code fee amount summary" and expenses as "code link fee amount reason dept type".
    QString overhauls()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_dxbm, fds_zcbm, fds_ejfybm, fdn_je, fds_zy, fds_czybm from tb_zl_zcdxjl order by fds_dxbm"));
        while (c->fetch() == 0)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(c->value(0).toString().trimmed(), c->value(1).toString().trimmed(),
                                                           c->value(2).toString().trimmed(),
                                                           Decimal::fromVariant(c->value(3)).value_or(Decimal(0)).toString(2),
                                                           c->value(4).toString().trimmed(), c->value(5).toString().trimmed());
        return out.join(QLatin1Char('\n'));
    }
    QString expenses()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_zcbm, fds_zbbm, fds_mxbm, fds_ejfybm, fdn_zcje, fds_sy, fds_bmbm, fds_zclx, "
                                              "fds_czybm from tb_bg_zcgl order by fds_zcbm"));
        while (c->fetch() == 0) {
            QStringList f;
            for (int i = 0; i < 9; ++i)
                f << (i == 4 ? Decimal::fromVariant(c->value(i)).value_or(Decimal(0)).toString(2) : c->value(i).toString().trimmed());
            out << f.join(QLatin1Char(' '));
        }
        return out.join(QLatin1Char('\n'));
    }
    void addOverhaul(const char *code, const char *fee, const char *amount, const char *summary)
    {
        execute("insert into tb_zl_zcdxjl (fds_dxbm, fds_zcbm, fdd_dxrq, fds_zy, fdn_je, fds_ejfybm, fds_czybm, fds_ywdbm) "
                "values (?, ?, ?, ?, ?, ?, '00000001', '001')",
                {QString::fromLatin1(code), QString::fromLatin1(code).left(8), QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                 QString::fromUtf8(summary), QString::fromLatin1(amount), QString::fromLatin1(fee)});
    }
    void addExpense(const QString &code, const char *overhaul, const char *amount)
    {
        execute("insert into tb_bg_zcgl (fds_zcbm, fds_zbbm, fds_mxbm, fds_ejfybm, fdn_zcje, fds_sy, fds_bmbm, fds_zclx, fds_czybm, fds_ywdbm) "
                "values (?, ?, ?, '006001', ?, '旧', 'B01', '1', '00000001', '001')",
                {code, QString::fromLatin1(overhaul).left(8), QString::fromLatin1(overhaul), QString::fromLatin1(amount)});
    }
};

TEST_F(OverhaulDb, NewOverhaulsAreNumberedPerAssetAndBookedPerDay)
{
    // Today's expenses run across assets; yesterday's series is another.
    const QString yesterday = QStringLiteral("001") + reader().serverNow().date().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    addExpense(yesterday + QStringLiteral("07"), "0010000201", "1.00");
    addExpense(today() + QStringLiteral("03"), "0010000202", "2.00");
    w_gz_gdzc *w = openOverhauls();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->idw_tab, w->dw_dx);
    // An asset without overhauls offers only adding.
    EXPECT_EQ(menuState(w), QStringLiteral("1000"));
    EXPECT_TRUE(w->dw_dx->readOnly());
    typeLine(w, "换压缩机", "大修费", "1200.50");
    // A new line starts with the server's date and nothing else; it is editable at once.
    EXPECT_EQ(w->dw_dx->dataStore()->getItem(1, QStringLiteral("fdd_dxrq")).toDateTime().date(), reader().serverNow().date());
    EXPECT_TRUE(w->dw_dx->dataStore()->getItem(1, QStringLiteral("fds_pzh")).isNull());
    typeLine(w, "清洗", "配件费", "80");
    // A line added and left as it came is checked with the others: it holds back the save until it
    // is deleted.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    w->dw_dx->setRow(1);
    responder.answer(1, QStringLiteral("请输入费用名称!"));
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_EQ(w->dw_dx->getRow(), 3);
    EXPECT_EQ(stored("select count(*) from tb_zl_zcdxjl"), QStringLiteral("0"));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    ASSERT_EQ(w->dw_dx->rowCount(), 2);
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(overhauls(), QStringLiteral("0010000101 00100001 006001 1200.50 换压缩机 00000009\n"
                                          "0010000102 00100001 006002 80.00 清洗 00000009"));
    EXPECT_EQ(expenses(), yesterday + QStringLiteral("07 00100002 0010000201 006001 1.00 旧 B01 1 00000001\n") + today()
                              + QStringLiteral("03 00100002 0010000202 006001 2.00 旧 B01 1 00000001\n") + today()
                              + QStringLiteral("04 00100001 0010000101 006001 1200.50 换压缩机 B01 1 00000009\n") + today()
                              + QStringLiteral("05 00100001 0010000102 006002 80.00 清洗 B01 1 00000009"));
    EXPECT_TRUE(stored("select fdd_zcrq from tb_bg_zcgl where fds_mxbm = '0010000101'").startsWith(reader().serverNow().date().toString(Qt::ISODate)));
    // Saved: read-only, out of edit mode.
    EXPECT_EQ(menuState(w), QStringLiteral("1110"));
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    EXPECT_TRUE(w->dw_dx->readOnly());
    // The next asset's first overhaul starts at 01 again, its expense goes on with the day's series.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    typeLine(w, "保养", "大修费", "10");
    save(w);
    EXPECT_EQ(stored("select fds_zcbm from tb_bg_zcgl where fds_mxbm = '0010000201' and fds_zcbm like ?", {today() + QStringLiteral("%")}),
              today() + QStringLiteral("06"));
}

TEST_F(OverhaulDb, TheSaveRefusesALineWithoutFeeThenWithoutAPositiveAmount)
{
    w_gz_gdzc *w = openOverhauls();
    ASSERT_TRUE(w);
    typeLine(w, "换压缩机", "大修费", "100");
    typeLine(w, "清洗", "", "");
    struct Step { const char *column; const char *text; const char *message; };
    for (const Step &s : {Step{nullptr, nullptr, "请输入费用名称!"}, Step{"fds_ejfybm", "配件费", "请输入维修金额!"},
                          Step{"fdn_je", "-5", "请输入维修金额!"}, Step{"fdn_je", "0", "请输入维修金额!"}}) {
        SCOPED_TRACE(s.message);
        if (s.column)
            typeCell(w->dw_dx, 2, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        w->dw_dx->setRow(1);
        responder.answer(1, QString::fromUtf8(s.message));
        save(w);
        EXPECT_EQ(int(message().DoubleParm), 3);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(w->dw_dx->getRow(), 2);
        EXPECT_EQ(stored("select count(*) from tb_zl_zcdxjl"), QStringLiteral("0"));
        EXPECT_EQ(stored("select count(*) from tb_bg_zcgl"), QStringLiteral("0"));
        EXPECT_TRUE(on(w, "m_operation_save"));
    }
}

// The overhaul's fee item deleted on another workstation before the save: neither the overhaul nor
// its expense is stored, the line stays as typed.
TEST_F(OverhaulDb, AnOverhaulOfAFeeItemDeletedMeanwhileStoresNothing)
{
    w_gz_gdzc *w = openOverhauls();
    ASSERT_TRUE(w);
    typeLine(w, "换压缩机", "大修费", "100");
    ASSERT_EQ(secondConnection()->execute(QStringLiteral("update tb_zl_qtsfxmb set fdb_scbs = 1 where fds_ejfybm = '006001'")), 0);
    responder.answer(1, QStringLiteral("该费用已被其他操作员删除（或修改），不能保存！"));
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select count(*) from tb_zl_zcdxjl"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_bg_zcgl"), QStringLiteral("0"));
    EXPECT_EQ(w->dw_dx->dataStore()->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed(), QStringLiteral("006001"));
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(OverhaulDb, AStoredLineWithoutAPositiveAmountHoldsBackTheSaveOfANewOne)
{
    addOverhaul("0010000101", "006001", "0.00", "旧");
    w_gz_gdzc *w = openOverhauls();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_dx->rowCount(), 1);
    typeLine(w, "清洗", "配件费", "80");
    responder.answer(1, QStringLiteral("请输入维修金额!"));
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_EQ(w->dw_dx->getRow(), 1);
    EXPECT_EQ(w->dw_dx->getColumnName(), QStringLiteral("fdn_je"));
    EXPECT_EQ(stored("select count(*) from tb_zl_zcdxjl"), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(OverhaulDb, AStoredOverhaulsEditIsCarriedIntoItsExpense)
{
    addOverhaul("0010000101", "006001", "100.00", "旧摘要");
    addOverhaul("0010000102", "006001", "50.00", "无支出");
    addOverhaul("0010000103", "006002", "30.00", "不动");
    addExpense(QStringLiteral("0012024030101"), "0010000101", "100.00");
    addExpense(QStringLiteral("0012024030102"), "0010000103", "30.00");
    w_gz_gdzc *w = openOverhauls();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_dx->rowCount(), 3);
    EXPECT_EQ(menuState(w), QStringLiteral("1110"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    auto rowOf = [&](const char *code) {
        for (int r = 1; r <= w->dw_dx->rowCount(); ++r)
            if (w->dw_dx->dataStore()->getItemString(r, QStringLiteral("fds_dxbm")).trimmed() == QLatin1String(code))
                return r;
        return 0;
    };
    typeCell(w->dw_dx, rowOf("0010000101"), QStringLiteral("fdn_je"), QStringLiteral("120.25"));
    typeCell(w->dw_dx, rowOf("0010000101"), QStringLiteral("fds_zy"), QStringLiteral("新摘要"));
    typeCell(w->dw_dx, rowOf("0010000101"), QStringLiteral("fdd_dxrq"), QStringLiteral("2024-04-02"));
    typeCell(w->dw_dx, rowOf("0010000102"), QStringLiteral("fds_ejfybm"), QStringLiteral("配件费"));
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_EQ(overhauls(), QStringLiteral("0010000101 00100001 006001 120.25 新摘要 00000009\n"
                                          "0010000102 00100001 006002 50.00 无支出 00000009\n"
                                          "0010000103 00100001 006002 30.00 不动 00000001"));
    // The expense keeps its code and link; the one stored without an expense gets none.
    EXPECT_EQ(expenses(), QStringLiteral("0012024030101 00100001 0010000101 006001 120.25 新摘要 B01 1 00000009\n"
                                         "0012024030102 00100001 0010000103 006001 30.00 旧 B01 1 00000001"));
    EXPECT_TRUE(stored("select fdd_zcrq from tb_bg_zcgl where fds_zcbm = '0012024030101'").startsWith(QStringLiteral("2024-04-02")));
}

TEST_F(OverhaulDb, DeletingTakesTheOverhaulWithItsExpenseAndLeavesOtherEditsPending)
{
    addOverhaul("0010000101", "006001", "100.00", "一");
    addOverhaul("0010000102", "006001", "50.00", "二");
    addOverhaul("0010000103", "006001", "30.00", "三");
    addExpense(QStringLiteral("0012024030101"), "0010000101", "100.00");
    addExpense(QStringLiteral("0012024030102"), "0010000102", "50.00");
    w_gz_gdzc *w = openOverhauls();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_dx->rowCount(), 3);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    // An edit pending on the third line, an unsaved new line; then the first line is deleted.
    typeCell(w->dw_dx, 3, QStringLiteral("fds_zy"), QStringLiteral("三改"));
    typeLine(w, "新", "大修费", "9");
    ASSERT_EQ(w->dw_dx->rowCount(), 4);
    w->dw_dx->setRow(1);
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_zl_zcdxjl where fds_dxbm = '0010000101'"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_bg_zcgl"), QStringLiteral("1"));
    ASSERT_EQ(w->dw_dx->rowCount(), 3);
    EXPECT_EQ(w->dw_dx->dataStore()->getItemString(2, QStringLiteral("fds_zy")), QStringLiteral("三改"));
    // The unsaved line goes without a statement.
    w->dw_dx->setRow(3);
    responder.answer(2, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(w->dw_dx->rowCount(), 3);
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(w->dw_dx->rowCount(), 2);
    // The pending edit is saved; the deleted line is not deleted a second time.
    save(w);
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(overhauls(), QStringLiteral("0010000102 00100001 006001 50.00 二 00000001\n"
                                          "0010000103 00100001 006001 30.00 三改 00000009"));
    // The asset still has overhauls: it stays; once they are gone the page closes its items.
    for (int n = 0; n < 2; ++n) {
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    }
    EXPECT_EQ(w->dw_dx->rowCount(), 0);
    EXPECT_EQ(stored("select count(*) from tb_zl_zcdxjl"), QStringLiteral("0"));
    EXPECT_EQ(stored("select count(*) from tb_bg_zcgl"), QStringLiteral("0"));
    EXPECT_EQ(menuState(w).mid(1), QStringLiteral("000"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(OverhaulDb, TheFeeEditorOpensFromTheMarkOfTheLineAndItsHeader)
{
    addOverhaul("0010000101", "006001", "100.00", "一");
    addOverhaul("0010000102", "006001", "50.00", "二");
    w_gz_gdzc *w = openOverhauls();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    dw::DataStore *fees = service::childOf(w->dw_dx, "fds_ejfybm");
    ASSERT_TRUE(fees);
    // The live items of type 06 only.
    EXPECT_EQ(fees->rowCount(), 2);
    struct Case { int row; const char *object; int current; };
    int n = 0;
    for (const Case &c : {Case{2, "t_fy", 2}, Case{1, "xz", 1}, Case{0, "xz_t", 1}}) {
        SCOPED_TRACE(c.object);
        QString parm;
        const QString code = QStringLiteral("00610%1").arg(++n);
        responder.onWindow(QStringLiteral("w_cw_qtsfxm"), [&](ui::Window *editor) {
            parm = message().StringParm;
            // An item added in the editor shows in the list at once.
            ASSERT_EQ(db().execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs) values (?, '新费', '06', 0)", {code}), 0);
            db().commit();
            editor->close();
        });
        w->dw_dx->trigger(QStringLiteral("clicked"), {0, 0, c.row, QString::fromLatin1(c.object)});
        EXPECT_EQ(parm, QStringLiteral("06tb_zl_zcdxjl"));
        EXPECT_EQ(w->dw_dx->getRow(), c.current);
        EXPECT_EQ(fees->rowCount(), 2 + n);
    }
    // Elsewhere on the line nothing opens.
    w->dw_dx->trigger(QStringLiteral("clicked"), {0, 0, 2, QStringLiteral("fds_zy")});
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
