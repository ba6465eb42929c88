// What the approval of a sales issue from area 8 of 物料管理 posts: the issue is valued when it is
// approved, at the cost in force then, whatever the line showed when it was saved, and a line whose
// part has no stock row in the warehouse refuses the approval, named, with nothing posted. Read on a
// second connection.
#include "stocklib/documents/DocumentSheetFixture.h"

#include "runtime/dw/DataStore.h"
#include "stocklib/documents/w_rck_zlck.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kKey = QStringLiteral("001202601010001");

class IssuePostingDb : public DocumentSheetDb {
protected:
    QString press(w_rck_root *w, uo_cmd_pic *button, const QString &answer)
    {
        const int from = int(responder.messages().size());
        responder.answer(1, answer);
        button->click();
        processEvents();
        return shownSince(from);
    }
    // The stock row of the part in 总库: quantity|value|cost, "-" for none.
    QString stockRow(const char *part)
    {
        auto other = secondConnection();
        QVariantList r;
        if (other->selectInto(QStringLiteral("select fdn_kcsl, fdn_kcje, fdn_cbdj from tb_kcgl_kcb where fds_ckbm = '00101' and fds_wlbm = ?"),
                              {QString::fromLatin1(part)}, r) != 0)
            return QStringLiteral("-");
        QStringList out;
        for (const QVariant &v : r)
            out << Decimal::fromVariant(v).value_or(Decimal(-1)).toString(2);
        return out.join(u'|');
    }
    // The stored line's posted cost, unit cost and amount.
    QString storedLine(const QString &key)
    {
        auto other = secondConnection();
        QVariantList r;
        if (other->selectInto(QStringLiteral("select fdn_cbje, fdn_wljj, fdn_je from tb_kcgl_rckmx where fds_rckdbm = ?"), {key}, r) != 0)
            return QStringLiteral("-");
        const std::optional<Decimal> cost = Decimal::fromVariant(r.value(0));
        return (cost ? cost->toString(2) : QStringLiteral("null")) + u'|' + Decimal::fromVariant(r.value(1)).value_or(Decimal(-1)).toString(4) + u'|' +
               Decimal::fromVariant(r.value(2)).value_or(Decimal(-1)).toString(2);
    }
};

// Moving average: 10 at 10.00; an issue of 10 saved; a purchase of 10 at 20.00 approved on another
// workstation (20 worth 300.00 at 15.00); the issue approved takes 10 at 15.00.
TEST_F(IssuePostingDb, AnIssueSavedBeforeAPurchaseIsValuedAtItsApproval)
{
    execute("insert into tb_kcgl_kcb (fds_kcbm, fds_wlbm, fds_ckbm, fdn_kcsl, fdn_cbdj, fdn_kcje) values ('0010100000001', '00000001', '00101', 10, 10, 100)");
    db().commit();
    auto *w = openArea<w_rck_zlck>("tmk_8");
    ASSERT_TRUE(w);
    w->pb_6->click();
    ui::DwControl *h = w->dw_1;
    h->setItem(1, QStringLiteral("fds_khbm"), QStringLiteral("客户甲"));
    h->setItem(1, QStringLiteral("fds_llr"), QStringLiteral("王五"));
    w->dw_2->setItem(1, QStringLiteral("fds_wlbm"), QStringLiteral("00000001"));
    typeCell(w->dw_2, 1, QStringLiteral("fdn_rcsl"), QStringLiteral("10"));
    EXPECT_EQ(press(w, w->pb_1, QStringLiteral("数据保存成功！")), QStringLiteral("数据保存成功！"));
    const QString key = h->getItemString(1, QStringLiteral("fds_rckdbm"));
    ASSERT_FALSE(key.isEmpty());
    const QString saved = storedLine(key);
    ASSERT_TRUE(saved.startsWith(QStringLiteral("null|"))) << saved.toStdString();
    {
        auto other = secondConnection(false);
        ASSERT_EQ(other->execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_rcbz, fdb_fhbz, fdb_szbz, fds_ckbm, fdd_rckrq) "
                                 "values ('001202601020009', 'R202601020009', '02', 0, 0, 0, '00101', ?)",
                                 {QDateTime(QDate(2026, 1, 2), QTime(0, 0))}), 0);
        ASSERT_EQ(other->execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl, fdn_wljj, fdn_je, fdn_sysl) "
                                 "values ('0012026010200090001', '001202601020009', '00000001', 10, 20, 200, 10)"), 0);
        ASSERT_EQ(other->execute("update tb_kcgl_rckzd set fdb_fhbz = 1 where fds_rckdbm = '001202601020009'"), 0);
        ASSERT_EQ(other->commit(), 0);
    }
    EXPECT_EQ(stockRow("00000001"), QStringLiteral("20.00|300.00|15.00"));
    EXPECT_EQ(press(w, w->pb_8, QStringLiteral("复核成功！")), QStringLiteral("复核成功！"));
    EXPECT_EQ(stockRow("00000001"), QStringLiteral("10.00|150.00|15.00"));
    // The cost written back; the issue amount stays as saved.
    EXPECT_EQ(storedLine(key), QStringLiteral("150.00|15.0000|") + saved.section(u'|', 2));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(IssuePostingDb, ALineWithoutAStockRowRefusesTheApprovalNamed)
{
    struct Case { const char *name; const char *elsewhere; };
    const Case cases[] = {{"none when opened", "delete from tb_kcgl_kcb where fds_wlbm = '00000002'"},
                          {"cleared on another workstation after opening", ""}};
    for (const Case &c : cases) {
        execute("delete from tb_kcgl_rckmx");
        execute("delete from tb_kcgl_rckzd");
        emptyStockTable();
        addStock(QStringLiteral("00000001"), QStringLiteral("10"));
        addStock(QStringLiteral("00000002"), QStringLiteral("5"));
        if (*c.elsewhere)
            execute(c.elsewhere);
        addDocument(kKey, QStringLiteral("06"), 1, {QStringLiteral("2"), QStringLiteral("1")});
        db().commit();
        auto *w = openArea<w_rck_zlck>("tmk_8");
        ASSERT_TRUE(w);
        openDocument(w, kKey);
        if (!*c.elsewhere) {
            auto other = secondConnection(false);
            ASSERT_EQ(other->execute("delete from tb_kcgl_kcb where fds_wlbm = '00000002'"), 0);
            ASSERT_EQ(other->commit(), 0);
        }
        const QString refusal = QStringLiteral("第2行物料在该仓库没有库存，无法确定出库成本，不能复核！");
        EXPECT_EQ(press(w, w->pb_8, refusal), refusal) << c.name;
        EXPECT_EQ(storedHeader(kKey, QStringLiteral("fdb_fhbz fds_fhr")), QStringLiteral("0|")) << c.name;
        EXPECT_EQ(stockRow("00000001"), QStringLiteral("10.00|0.00|11.00")) << c.name;
        EXPECT_EQ(stockRow("00000002"), QStringLiteral("-")) << c.name;
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
