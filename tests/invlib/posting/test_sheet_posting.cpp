// The stock a reviewed stock-taking sheet posts, as the stock list then shows it: each line's
// counted less book quantity at the stock row's cost (through the lots under first-in), a gain whose row "清除零库存" cleared meanwhile
// making the row again, a loss to nothing leaving no value and the last cost. Nothing before the
// review, nothing twice.
#include "invlib/stocktaking/StocktakingFixture.h"

#include "invlib/inquiries/w_kcgl_kcb.h"
#include "runtime/ui/Controls.h"
#include "stocklib/common/uo_ckxz.h"

using namespace vq;
using namespace vq::test;

namespace {

class SheetPostingDb : public StocktakingDb {
protected:
    // 总库 besides the fixture's 螺丝 (5 at 3, worth 15) and 垫片 (10 at 1.5, worth 15.1, a value
    // that is not the product): 螺母 2 at 4 and 扳手 at zero stock.
    void SetUp() override
    {
        StocktakingDb::SetUp();
        addPart(QStringLiteral("00000004"), QStringLiteral("1004"), QStringLiteral("扳手"), QStringLiteral("01"));
        addStock(QStringLiteral("00101"), QStringLiteral("00000003"), "2", "4", "8", QString());
        addStock(QStringLiteral("00101"), QStringLiteral("00000004"), "0", "2.5", "0", QString());
        // The stock list's empty search lists the parts with a mnemonic code.
        execute("update tb_zl_wlml set fds_zjm = 'LS'");
    }

    // The stock list of 总库 from 物料管理: part, quantity, value, unit cost, at the columns' scale.
    QString stockList()
    {
        auto *w = openRegister<w_kcgl_kcb>(QStringLiteral("tmk_14"));
        EXPECT_TRUE(w);
        if (!w)
            return QString();
        const int i = w->uo_1->ddlb_1->findItem(QStringLiteral("总库"));
        EXPECT_GE(i, 1);
        w->uo_1->ddlb_1->setCurrentIndex(i - 1);
        Q_EMIT w->uo_1->ddlb_1->activated(i - 1);
        processEvents();
        w->pb_2->click();
        processEvents();
        QStringList rows;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r) {
            QStringList cells;
            for (const char *col : {"tb_kcgl_kcb_fds_wlbm", "tb_kcgl_kcb_fdn_kcsl", "tb_kcgl_kcb_fdn_kcje", "tb_kcgl_kcb_fdn_cbdj"})
                cells << w->dw_1->getItemString(r, QString::fromLatin1(col)).trimmed();
            rows << cells.join(u'|');
        }
        w->close();
        processEvents();
        return rows.join(u'/');
    }

    // The stock rows of 总库 as stored, read on a second connection: part, quantity, value, cost.
    QString stored()
    {
        auto other = secondConnection();
        QStringList out;
        auto c = other->open(QStringLiteral("select fds_wlbm, fdn_kcsl, fdn_kcje, fdn_cbdj from tb_kcgl_kcb "
                                            "where fds_ckbm = '00101' order by fds_wlbm"));
        while (c && c->fetch() == 0) {
            QStringList cells{c->value(0).toString().trimmed()};
            for (int i = 1; i <= 3; ++i)
                cells << Decimal::fromVariant(c->value(i)).value_or(Decimal(-1)).toString(2);
            out << cells.join(u'|');
        }
        return out.join(u'/');
    }

    static void count(w_kcgl_kcpd *w, const QString &part, const QString &counted)
    {
        for (int r = 1; r <= w->dw_2->rowCount(); ++r)
            if (w->dw_2->getItemString(r, QStringLiteral("fds_wlbm")).trimmed() == part) {
                typeCell(w->dw_2, r, QStringLiteral("fdn_scsl"), counted);
                return;
            }
        ADD_FAILURE() << "no line of " << part.toStdString();
    }
};

TEST_F(SheetPostingDb, AReviewedSheetPostsEachLinesGainOrLossAtTheRowsCost)
{
    w_kcgl_kcpd *w = openRegister<w_kcgl_kcpd>(QStringLiteral("tmk_13"));
    ASSERT_TRUE(w);
    drawSheet(w, QStringLiteral("总库"));
    ASSERT_EQ(w->dw_2->rowCount(), 4);
    count(w, QStringLiteral("00000001"), QStringLiteral("7"));   // a gain of 2
    count(w, QStringLiteral("00000002"), QStringLiteral("3"));   // a loss of 7
    count(w, QStringLiteral("00000003"), QStringLiteral("0"));   // all of it lost
    count(w, QStringLiteral("00000004"), QStringLiteral("4"));   // found where the book had none
    responder.answer(1, QStringLiteral("数据保存成功！"));
    w->pb_1->click();
    processEvents();
    const QString before = QStringLiteral("00000001|5.00|15.00|3.00/00000002|10.00|15.10|1.50/00000003|2.00|8.00|4.00/00000004|0.00|0.00|2.50");
    EXPECT_EQ(stored(), before) << "saved, not reviewed";

    // Another workstation clears the zero stock meanwhile, as "清除零库存" does.
    {
        auto other = secondConnection(false);
        ASSERT_EQ(other->execute("delete from tb_kcgl_kcb where fds_wlbm = '00000004' and fdn_kcsl = 0"), 0);
        ASSERT_EQ(other->commit(), 0);
    }
    responder.answer(1, QStringLiteral("复核成功！"));
    w->pb_8->click();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    w->close();
    processEvents();

    // 7 at 3; 15.10 less 7 at 1.50 is 4.60 over 3; nothing left keeps the cost 4; the cleared row
    // made again, 4 at the 2.50 the sheet took down.
    const QString after = QStringLiteral("00000001|7.00|21.00|3.00/00000002|3.00|4.60|1.53/00000003|0.00|0.00|4.00/00000004|4.00|10.00|2.50");
    EXPECT_EQ(stored(), after);
    // The list shows no cost for a part with nothing on hand.
    EXPECT_EQ(stockList(), QString(after).replace(QStringLiteral("00000003|0.00|0.00|4.00"), QStringLiteral("00000003|0.00|0.00|0.00")));
    EXPECT_EQ(StocktakingDb::storedOn2nd("select count(*) from tb_kcgl_kcb where fds_ckbm = '00102'"), QStringLiteral("1"));

    // The flag stored again posts nothing more.
    execute("update tb_kcgl_pdb set fdb_fhbz = 1");
    db().commit();
    EXPECT_EQ(stored(), after);
}

// First-in, on a row with lots: receipts of 10 at 2.00 and 10 at 3.00; a count of 12 loses 8 of
// the older lot (16.00); a later count of 15 gains 3 at the row's 2.83, a lot of its own that the
// lookup sees and the document-line view does not; the parts ledger closes at the stock table.
TEST_F(SheetPostingDb, AReviewedSheetMovesTheLots)
{
    execute("update tb_gy_xtcsb set fds_kchsfs = '1'");
    if (StocktakingDb::storedOn2nd("select count(*) from tb_gy_xtcsb") == QLatin1String("0"))
        execute("insert into tb_gy_xtcsb (fds_ywdbm, fds_kchsfs) values ('001', '1')");
    execute("delete from tb_kcgl_kcb where fds_wlbm = '00000001'");
    db().commit();
    {
        auto other = secondConnection(false);
        for (const auto &[key, price] : {std::pair{"001202601070001", "2"}, std::pair{"001202601080001", "3"}}) {
            ASSERT_EQ(other->execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_rcbz, fdb_fhbz, fdb_szbz, fds_ckbm, fdd_rckrq) "
                                     "values (?, ?, '02', 0, 0, 0, '00101', ?)",
                                     {QString::fromLatin1(key), QString::fromLatin1(key).mid(3), QDateTime(QDate(2026, 1, 7), QTime(0, 0))}), 0);
            ASSERT_EQ(other->execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl, fdn_wljj, fdn_je, fdn_sysl) "
                                     "values (?, ?, '00000001', 10, ?, ?, 10)",
                                     {QString::fromLatin1(key) + QStringLiteral("0001"), QString::fromLatin1(key), QString::fromLatin1(price),
                                      QVariant::fromValue(Decimal::fromString(QString::fromLatin1(price)) * Decimal(10))}), 0);
            ASSERT_EQ(other->execute("update tb_kcgl_rckzd set fdb_fhbz = 1 where fds_rckdbm = ?", {QString::fromLatin1(key)}), 0);
        }
        ASSERT_EQ(other->commit(), 0);
    }
    auto lots = [&] {
        auto other = secondConnection();
        QStringList out;
        auto c = other->open(QStringLiteral("select fdn_sysl from v_tb_kcgl_kcpc where fds_ckbm = '00101' and fds_wlbm = '00000001' order by fds_pcbm"));
        while (c && c->fetch() == 0)
            out << Decimal::fromVariant(c->value(0)).value_or(Decimal(-1)).toString(2);
        return out.join(u'/');
    };
    auto posted = [&] {
        auto other = secondConnection();
        QStringList out;
        auto c = other->open(QStringLiteral("select m.fdn_cbje from tb_kcgl_pdmxb m join tb_kcgl_pdb p on p.fds_pdbm = m.fds_pdbm "
                                            "where m.fds_wlbm = '00000001' order by m.fds_mxbm"));
        while (c && c->fetch() == 0)
            out << Decimal::fromVariant(c->value(0)).value_or(Decimal(-1)).toString(2);
        return out.join(u'/');
    };
    auto ledger = [&] {
        auto other = secondConnection();
        for (const QVariantList &r : other->callProcedure(QStringLiteral("usp_wltz"),
                                                          {QStringLiteral("2026-01-01"), reader().serverNow().date().toString(Qt::ISODate),
                                                           QStringLiteral("00101")}))
            if (r.value(0).toString() == QLatin1String("1001"))
                return (*Decimal::fromVariant(r.value(5)) + *Decimal::fromVariant(r.value(7)) - *Decimal::fromVariant(r.value(9))).toString(2) + u'|'
                       + (*Decimal::fromVariant(r.value(6)) + *Decimal::fromVariant(r.value(8)) - *Decimal::fromVariant(r.value(10))).toString(2);
        return QStringLiteral("-");
    };
    ASSERT_TRUE(stored().startsWith(QStringLiteral("00000001|20.00|50.00|2.50/")));
    struct Step { const char *counted; const char *row; const char *lots; const char *posted; const char *ledger; };
    const Step steps[] = {{"12", "00000001|12.00|34.00|2.83", "2.00/10.00", "-16.00", "12.00|34.00"},
                          {"15", "00000001|15.00|42.49|2.83", "2.00/10.00/3.00", "-16.00/8.49", "15.00|42.49"}};
    for (const Step &st : steps) {
        w_kcgl_kcpd *w = openRegister<w_kcgl_kcpd>(QStringLiteral("tmk_13"));
        ASSERT_TRUE(w);
        drawSheet(w, QStringLiteral("总库"));
        count(w, QStringLiteral("00000001"), QString::fromLatin1(st.counted));
        responder.answer(1, QStringLiteral("数据保存成功！"));
        w->pb_1->click();
        processEvents();
        responder.answer(1, QStringLiteral("复核成功！"));
        w->pb_8->click();
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        w->close();
        processEvents();
        EXPECT_TRUE(stored().startsWith(QString::fromLatin1(st.row) + u'/')) << stored().toStdString();
        EXPECT_EQ(lots(), QString::fromLatin1(st.lots));
        EXPECT_EQ(posted(), QString::fromLatin1(st.posted));
        EXPECT_EQ(ledger(), QString::fromLatin1(st.ledger));
    }
    // The gain prices the next issue under last-in, and is no line of the document-line view.
    EXPECT_EQ(StocktakingDb::storedOn2nd("select count(*) from v_tb_kcgl_rckmx where fds_wlbm = '00000001'"), QStringLiteral("2"));
    execute("update tb_gy_xtcsb set fds_kchsfs = '2'");
    db().commit();
    auto other = secondConnection();
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_dj from v_tb_kcgl_kcpc where fds_wlbm = '00000001' "
                                                                     "and fdn_sysl > 0 order by fds_pcbm desc")))
                  .value_or(Decimal(-1))
                  .toString(4),
              QStringLiteral("2.8300"));
}

TEST_F(SheetPostingDb, AReviewRolledBackPostsNothing)
{
    addSheet(QStringLiteral("0012026010101"), QStringLiteral("2026010101"), QStringLiteral("00101"), 0);
    execute("insert into tb_kcgl_pdmxb (fds_mxbm, fds_pdbm, fds_wlbm, fdn_zcsl, fdn_scsl, fdn_cbdj, fdn_kcje, fds_kcbm) "
            "values ('001202601010100001', '0012026010101', '00000001', 5, 8, 3, 15, '0010100000001')");
    db().commit();
    auto t = secondConnection(false);
    ASSERT_EQ(t->execute("update tb_kcgl_pdb set fdb_fhbz = 1 where fds_pdbm = '0012026010101'"), 0);
    ASSERT_EQ(t->rollback(), 0);
    EXPECT_TRUE(stored().startsWith(QStringLiteral("00000001|5.00|15.00|3.00/")));
    ASSERT_EQ(t->execute("update tb_kcgl_pdb set fdb_fhbz = 1 where fds_pdbm = '0012026010101'"), 0);
    ASSERT_EQ(t->commit(), 0);
    EXPECT_TRUE(stored().startsWith(QStringLiteral("00000001|8.00|24.00|3.00/")));
}

} // namespace
