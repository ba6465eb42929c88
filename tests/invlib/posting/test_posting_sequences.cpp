// The stock posting over a storekeeper's first weeks, under each costing method, worked by hand:
// an issue saved before a purchase and approved after it, a receipt saved and never approved among
// approved ones, an issue across three lots, a row emptied at 3.333, a stock-taking loss and gain on
// rows with lots, a transfer and an issue from the receiving warehouse, an issue beyond the open lots
// of a row posted before. After every step the stock row, the open lots, the issue line's posted
// cost and unit cost, the lookup's price and the parts ledger are read on a second connection; the
// ledger closes at the stock table.
#include "invlib/InventoryFixture.h"

#include "stocklib/common/unit_cost.h"
#include "stocklib/common/w_rck_jjcx.h"
#include "syslib/settings/gstru_cs.h"

#include <functional>

using namespace vq;
using namespace vq::test;

namespace {

const QString k1 = QStringLiteral("00101"), k2 = QStringLiteral("00102");

class PostingSequenceDb : public InventoryDb {
protected:
    void SetUp() override
    {
        InventoryDb::SetUp();
        addStockWorld();
    }
    // A receipt of one line, saved and, unless `approved` is false, approved on its day.
    void receipt(const QString &code, int day, const char *part, const char *qty, const char *price, bool approved = true)
    {
        addDocument(code, QStringLiteral("02"), 0, k1, QDate(2026, 1, day), {{QString::fromLatin1(part), QString::fromLatin1(qty), QString::fromLatin1(price)}});
        if (approved) {
            ASSERT_EQ(approve(code, QDate(2026, 1, day)), 0);
        }
    }
    // An issue of one line saved with the cost proposed when it was typed; a transfer names `to`.
    void issue(const QString &code, int day, const char *part, const char *qty, const char *proposed, const QString &from = k1,
               const QString &to = QString())
    {
        addDocument(code, to.isEmpty() ? QStringLiteral("06") : QStringLiteral("09"), 1, from, QDate(2026, 1, day),
                    {{QString::fromLatin1(part), QString::fromLatin1(qty), QString::fromLatin1(proposed)}}, to);
    }
    // A stock-taking sheet of 总库 counting `counted` where the stock row holds its book quantity, reviewed.
    void countSheet(const QString &sheet, int day, const char *part, const char *counted)
    {
        reviewCount(sheet, k1, QDate(2026, 1, day), QString::fromLatin1(part), QString::fromLatin1(counted));
    }

    static QString money(const QVariant &v, int scale)
    {
        const std::optional<Decimal> d = Decimal::fromVariant(v);
        return d ? d->toString(scale) : QStringLiteral("null");
    }
    // The stock row: quantity|value|cost.
    QString row(const QString &warehouse, const char *part)
    {
        QVariantList r;
        if (reader().selectInto(QStringLiteral("select fdn_kcsl, fdn_kcje, fdn_cbdj from tb_kcgl_kcb where fds_ckbm = ? and fds_wlbm = ?"),
                                {warehouse, QString::fromLatin1(part)}, r) != 0)
            return QStringLiteral("-");
        return money(r.value(0), 2) + u'|' + money(r.value(1), 2) + u'|' + money(r.value(2), 2);
    }
    // The part's lots in the warehouse in line-code order: open quantity each, "/" between.
    QString lots(const QString &warehouse, const char *part)
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fdn_sysl from v_tb_kcgl_kcpc where fds_ckbm = ? and fds_wlbm = ? order by fds_pcbm"),
                               {warehouse, QString::fromLatin1(part)});
        while (c && c->fetch() == 0)
            out << money(c->value(0), 2);
        return out.join(u'/');
    }
    // The issue line's posted cost and written-back unit cost, and the cost view's and header view's cost.
    QString line(const QString &code)
    {
        QVariantList r;
        if (reader().selectInto(QStringLiteral("select m.fdn_cbje, m.fdn_wljj, v.fdn_cbje, h.fdn_hjcbje from tb_kcgl_rckmx m "
                                               "join v_tb_kcgl_rckmx v on v.fds_mxbm = m.fds_mxbm join v_tb_kcgl_rckzd h on h.fds_rckdbm = m.fds_rckdbm "
                                               "where m.fds_rckdbm = ?"),
                                {code}, r) != 0)
            return QStringLiteral("-");
        EXPECT_EQ(money(r.value(2), 2), money(r.value(0), 2)) << "line view " << code.toStdString();
        EXPECT_EQ(money(r.value(3), 2), money(r.value(0), 2)) << "header view " << code.toStdString();
        return money(r.value(0), 2) + u'|' + money(r.value(1), 4);
    }
    // The parts ledger of the period (January) for the warehouse: the part's closing quantity|value.
    QString ledger(const QString &warehouse, const char *number, const QString &first = QStringLiteral("2026-01-01"),
                   const QString &last = QStringLiteral("2026-01-31"))
    {
        const QVector<QVariantList> rows = reader().callProcedure(QStringLiteral("usp_wltz"), {first, last, warehouse});
        for (const QVariantList &r : rows)
            if (r.value(0).toString() == QLatin1String(number)) {
                const Decimal q = *Decimal::fromVariant(r.value(5)) + *Decimal::fromVariant(r.value(7)) - *Decimal::fromVariant(r.value(9));
                const Decimal v = *Decimal::fromVariant(r.value(6)) + *Decimal::fromVariant(r.value(8)) - *Decimal::fromVariant(r.value(10));
                return q.toString(2) + u'|' + v.toString(2);
            }
        return QStringLiteral("-");
    }
    // The price 进价查询 shows for the part, opened as an issue line opens it.
    QString shownPrice(const QString &warehouse, const QString &part)
    {
        QString shown = QStringLiteral("not opened");
        responder.onWindow(QStringLiteral("w_rck_jjcx"), [&](ui::Window *win) {
            auto *w = dynamic_cast<w_rck_jjcx *>(win);
            ASSERT_TRUE(w);
            shown = cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_wddj"));
            w->pb_1->click();
        });
        gstru_cs parm;
        parm.s[1] = warehouse;
        parm.s[2] = part;
        ui::openWindow(QStringLiteral("w_rck_jjcx"), QVariant::fromValue(parm));
        return shown;
    }
    QString lookup(const QString &method, const QString &warehouse, const char *part)
    {
        const std::optional<Decimal> d = unitCost(reader(), method, warehouse, QString::fromLatin1(part), std::nullopt, {QStringLiteral("3")});
        return d ? d->toString(4) : QStringLiteral("null");
    }
};

TEST_F(PostingSequenceDb, EachCostingMethodPostsWhatTheLotsAndTheRowHold)
{
    // One step, then per method (0, 1, 2, 3) what is read: "row # lots # line # lookup"; the line
    // and the lookup are left out where the step has none.
    struct Step {
        const char *what;
        std::function<void()> act;
        QString warehouse;
        const char *part;
        const char *number;
        QString issueCode;
        const char *expected[4];
    };
    const QString r1 = QStringLiteral("001202601010001"), r2 = QStringLiteral("001202601020001"), r3 = QStringLiteral("001202512310001"),
                  r4 = QStringLiteral("001202601030002"), i1 = QStringLiteral("001202601010002"), i2 = QStringLiteral("001202601050001"),
                  i3 = QStringLiteral("001202601060001"), r5 = QStringLiteral("001202601060002"), i4 = QStringLiteral("001202601060003"),
                  r6 = QStringLiteral("001202601070001"), r7 = QStringLiteral("001202601080001"), i5 = QStringLiteral("001202601110001"),
                  r8 = QStringLiteral("001202601120001"), r9 = QStringLiteral("001202601130001"), t1 = QStringLiteral("001202601140001"),
                  i6 = QStringLiteral("001202601150001"), r10 = QStringLiteral("001202601160001"), r11 = QStringLiteral("001202601170001"),
                  i7 = QStringLiteral("001202601180001"), r12 = QStringLiteral("001202601190001"), r13 = QStringLiteral("001202601190002"),
                  i8 = QStringLiteral("001202601200001");
    const Step steps[] = {
        {"a purchase of 10 at 10.00", [&] { receipt(r1, 1, "00000001", "10", "10"); }, k1, "00000001", "1001", QString(),
         {"10.00|100.00|10.00#10.00", "10.00|100.00|10.00#10.00##10.0000", "10.00|100.00|10.00#10.00##10.0000", "10.00|100.00|10.00#10.00"}},
        {"an issue of 4 saved at 10.00, not approved", [&] { issue(i1, 1, "00000001", "4", "10"); }, k1, "00000001", "1001",
         QString(), {"10.00|100.00|10.00#10.00", "10.00|100.00|10.00#10.00##10.0000", "10.00|100.00|10.00#10.00##10.0000", "10.00|100.00|10.00#10.00"}},
        {"a purchase of 10 at 20.00", [&] { receipt(r2, 2, "00000001", "10", "20"); }, k1, "00000001", "1001", QString(),
         {"20.00|300.00|15.00#10.00/10.00", "20.00|300.00|15.00#10.00/10.00##10.0000", "20.00|300.00|15.00#10.00/10.00##20.0000",
          "20.00|300.00|15.00#10.00/10.00"}},
        // Saved with the oldest code, never approved: no lot, no price.
        {"a purchase of 5 at 13.00 saved only", [&] { receipt(r3, 1, "00000001", "5", "13", false); }, k1, "00000001",
         "1001", QString(),
         {"20.00|300.00|15.00#10.00/10.00", "20.00|300.00|15.00#10.00/10.00##10.0000", "20.00|300.00|15.00#10.00/10.00##20.0000",
          "20.00|300.00|15.00#10.00/10.00"}},
        // 3 at 12.3333 is 36.9999: the lot is worth 37.00.
        {"a purchase of 3 at 12.3333", [&] { receipt(r4, 3, "00000001", "3", "12.3333"); }, k1, "00000001", "1001", QString(),
         {"23.00|337.00|14.65#10.00/10.00/3.00", "23.00|337.00|14.65#10.00/10.00/3.00##10.0000",
          "23.00|337.00|14.65#10.00/10.00/3.00##12.3333", "23.00|337.00|14.65#10.00/10.00/3.00"}},
        // Valued now: the row's 14.65; the oldest lot's 10.00; the newest lot whole and 1 of the next at 20.00.
        {"the issue of 4 approved", [&] { ASSERT_EQ(approve(i1, QDate(2026, 1, 4)), 0); }, k1, "00000001", "1001", i1,
         {"19.00|278.40|14.65#6.00/10.00/3.00#58.60|14.6500", "19.00|297.00|15.63#6.00/10.00/3.00#40.00|10.0000#10.0000",
          "19.00|280.00|14.74#10.00/9.00/0.00#57.00|14.2500#20.0000", "19.00|278.40|14.65#6.00/10.00/3.00#58.60|14.6500"}},
        // Across three lots: 60.00 + 200.00 + (37.00 less 12.33 for the one left).
        {"an issue of 18", [&] {
             issue(i2, 5, "00000001", "18", "1");
             ASSERT_EQ(approve(i2, QDate(2026, 1, 5)), 0);
         }, k1, "00000001", "1001", i2,
         {"1.00|14.70|14.70#0.00/0.00/1.00#263.70|14.6500", "1.00|12.33|12.33#0.00/0.00/1.00#284.67|15.8150#12.3333",
          "1.00|10.00|10.00#1.00/0.00/0.00#270.00|15.0000#10.0000", "1.00|14.70|14.70#0.00/0.00/1.00#263.70|14.6500"}},
        {"the last one issued", [&] {
             issue(i3, 6, "00000001", "1", "1");
             ASSERT_EQ(approve(i3, QDate(2026, 1, 6)), 0);
         }, k1, "00000001", "1001", i3,
         {"0.00|0.00|14.70#0.00/0.00/0.00#14.70|14.7000", "0.00|0.00|12.33#0.00/0.00/0.00#12.33|12.3300#0.0000",
          "0.00|0.00|10.00#0.00/0.00/0.00#10.00|10.0000#0.0000", "0.00|0.00|14.70#0.00/0.00/0.00#14.70|14.7000"}},
        // 3 at 3.333 opens as 10.00; all 3 take all of it, which 3.3333 cannot carry.
        {"3 at 3.333 received and issued", [&] {
             receipt(r5, 6, "00000002", "3", "3.333");
             issue(i4, 6, "00000002", "3", "3.33");
             ASSERT_EQ(approve(i4, QDate(2026, 1, 6)), 0);
         }, k1, "00000002", "1002", i4,
         {"0.00|0.00|3.33#0.00#10.00|3.3333", "0.00|0.00|3.33#0.00#10.00|3.3333#0.0000", "0.00|0.00|3.33#0.00#10.00|3.3333#0.0000",
          "0.00|0.00|3.33#0.00#10.00|3.3333"}},
        {"purchases of 10 at 2.00 and 10 at 3.00", [&] {
             receipt(r6, 7, "00000003", "10", "2");
             receipt(r7, 8, "00000003", "10", "3");
         }, k1, "00000003", "2001", QString(),
         {"20.00|50.00|2.50#10.00/10.00", "20.00|50.00|2.50#10.00/10.00##2.0000", "20.00|50.00|2.50#10.00/10.00##3.0000",
          "20.00|50.00|2.50#10.00/10.00"}},
        // A loss of 8 draws the lots: 8 of the oldest, 8 of the newest, or 8 at the row's 2.50.
        {"counted 12 of 20", [&] { countSheet(QStringLiteral("0012026010901"), 9, "00000003", "12"); }, k1, "00000003", "2001",
         QString(),
         {"12.00|30.00|2.50#2.00/10.00", "12.00|34.00|2.83#2.00/10.00##2.0000", "12.00|26.00|2.17#10.00/2.00##3.0000", "12.00|30.00|2.50#2.00/10.00"}},
        // A gain of 3 is a lot of its own at the row's cost, which the lookup sees under last-in.
        {"counted 15 of 12", [&] { countSheet(QStringLiteral("0012026011001"), 10, "00000003", "15"); }, k1, "00000003", "2001",
         QString(),
         {"15.00|37.50|2.50#2.00/10.00/3.00", "15.00|42.49|2.83#2.00/10.00/3.00##2.0000", "15.00|32.51|2.17#10.00/2.00/3.00##2.1700",
          "15.00|37.50|2.50#2.00/10.00/3.00"}},
        {"an issue of 14 through the gain", [&] {
             issue(i5, 11, "00000003", "14", "1");
             ASSERT_EQ(approve(i5, QDate(2026, 1, 11)), 0);
         }, k1, "00000003", "2001", i5,
         {"1.00|2.50|2.50#0.00/0.00/1.00#35.00|2.5000", "1.00|2.83|2.83#0.00/0.00/1.00#39.66|2.8329#2.8300",
          "1.00|2.00|2.00#1.00/0.00/0.00#30.51|2.1793#2.0000", "1.00|2.50|2.50#0.00/0.00/1.00#35.00|2.5000"}},
        {"purchases of 5 at 4.00 and 5 at 6.00", [&] {
             receipt(r8, 12, "00000004", "5", "4");
             receipt(r9, 13, "00000004", "5", "6");
         }, k1, "00000004", "A-7", QString(),
         {"10.00|50.00|5.00#5.00/5.00", "10.00|50.00|5.00#5.00/5.00##4.0000", "10.00|50.00|5.00#5.00/5.00##6.0000", "10.00|50.00|5.00#5.00/5.00"}},
        // The transfer of 6 is a lot in 分库 at what it drew.
        {"a transfer of 6 to 分库", [&] {
             issue(t1, 14, "00000004", "6", "5", k1, k2);
             ASSERT_EQ(approve(t1, QDate(2026, 1, 14)), 0);
         }, k2, "00000004", "A-7", t1,
         {"6.00|30.00|5.00#6.00#30.00|5.0000", "6.00|26.00|4.33#6.00#26.00|4.3333#4.3333", "6.00|34.00|5.67#6.00#34.00|5.6667#5.6667",
          "6.00|30.00|5.00#6.00#30.00|5.0000"}},
        {"总库 after the transfer", [] {}, k1, "00000004", "A-7", QString(),
         {"4.00|20.00|5.00#0.00/4.00", "4.00|24.00|6.00#0.00/4.00##6.0000", "4.00|16.00|4.00#4.00/0.00##4.0000", "4.00|20.00|5.00#0.00/4.00"}},
        {"an issue of 5 from 分库", [&] {
             issue(i6, 15, "00000004", "5", "5", k2);
             ASSERT_EQ(approve(i6, QDate(2026, 1, 15)), 0);
         }, k2, "00000004", "A-7", i6,
         {"1.00|5.00|5.00#1.00#25.00|5.0000", "1.00|4.33|4.33#1.00#21.67|4.3340#4.3333", "1.00|5.67|5.67#1.00#28.33|5.6660#5.6667",
          "1.00|5.00|5.00#1.00#25.00|5.0000"}},
        // A row posted before: its lots hold 2 of its 6.
        {"purchases of 4 at 2.00 and 2 at 3.00, the older lot drawn before", [&] {
             receipt(r10, 16, "00000005", "4", "2");
             receipt(r11, 17, "00000005", "2", "3");
             execute("update tb_kcgl_rckmx set fdn_sysl = 0 where fds_mxbm = ?", {r10 + QStringLiteral("0001")});
             db().commit();
         }, k1, "00000005", "3001", QString(),
         {"6.00|14.00|2.33#0.00/2.00", "6.00|14.00|2.33#0.00/2.00##3.0000", "6.00|14.00|2.33#0.00/2.00##3.0000", "6.00|14.00|2.33#0.00/2.00"}},
        // The open lot's 6.00 and the 3 beyond it at the row's 2.33.
        {"an issue of 5 beyond the open lots", [&] {
             issue(i7, 18, "00000005", "5", "1");
             ASSERT_EQ(approve(i7, QDate(2026, 1, 18)), 0);
         }, k1, "00000005", "3001", i7,
         {"1.00|2.35|2.35#0.00/0.00#11.65|2.3300", "1.00|1.01|1.01#0.00/0.00#12.99|2.5980#0.0000", "1.00|1.01|1.01#0.00/0.00#12.99|2.5980#0.0000",
          "1.00|2.35|2.35#0.00/0.00#11.65|2.3300"}},
        // 100 at 0.3333 and 200 at 0.3334 are worth 100.01, which 300 at 0.3334 (100.02) is not: the
        // line and the cost views keep 100.01.
        {"300 received in two lots and issued", [&] {
             receipt(r12, 19, "00000002", "100", "0.3333");
             receipt(r13, 19, "00000002", "200", "0.3334");
             issue(i8, 20, "00000002", "300", "0.33");
             ASSERT_EQ(approve(i8, QDate(2026, 1, 20)), 0);
         }, k1, "00000002", "1002", i8,
         {"0.00|0.00|0.33#0.00/0.00/0.00#100.01|0.3334", "0.00|0.00|0.33#0.00/0.00/0.00#100.01|0.3334#0.0000",
          "0.00|0.00|0.33#0.00/0.00/0.00#100.01|0.3334#0.0000", "0.00|0.00|0.33#0.00/0.00/0.00#100.01|0.3334"}},
    };
    for (int m = 0; m < 4; ++m) {
        const QString method = QString::number(m);
        SCOPED_TRACE("costing method " + method.toStdString());
        startCosting(method);
        for (const Step &s : steps) {
            SCOPED_TRACE(s.what);
            s.act();
            QStringList got{row(s.warehouse, s.part), lots(s.warehouse, s.part)};
            if (!s.issueCode.isEmpty())
                got << line(s.issueCode);
            else if (m == 1 || m == 2)
                got << QString();
            if (m == 1 || m == 2)
                got << lookup(method, s.warehouse, s.part);
            EXPECT_EQ(got.join(u'#'), QString::fromUtf8(s.expected[m]));
            // The ledger of the same days closes at the stock table.
            const QString stock = row(s.warehouse, s.part);
            EXPECT_EQ(ledger(s.warehouse, s.number), stock.section(u'|', 0, 1));
        }
    }
}

// Lots of one day are drawn in the order they entered the stock, whatever their codes say.
// 总库, one day: an opening of 10 at 10.00 at 09:00, a count of 11 reviewed at 10:00 (a gain of 1 at
// the row's 10.00), a purchase of 5 at 20.00 at 11:00: first-in, an issue of 11 draws the opening
// and the gain (110.00) and leaves 5 / 100.00; last-in, an issue of 1 draws the purchase (20.00)
// and leaves 15 / 190.00.
// 分库, the next day, the codes against the times: a purchase of 2 at 30.00 at 09:00 (document
// 0003), a transfer of 2 from 总库's 4 at 5.00 at 10:00 (0002, 10.00), a count finding 5 of 4 at
// 11:00 (a gain of 1 at 70.00 / 4 = 17.50), a purchase of 1 at 40.00 at 12:00 (0001): 6 / 127.50.
// The price offered and shown by 进价查询 is the first lot's, 30.00, under first-in and the last's,
// 40.00, under last-in. An issue of 3, first-in: 2 at 30.00 and 1 at 5.00 (65.00), 3 / 62.50 left; last-in:
// 40.00, 17.50 and 5.00 (62.50), 3 / 65.00 left.
TEST_F(PostingSequenceDb, LotsOfOneDayAreDrawnInTheOrderTheyEntered)
{
    const QString screw = QStringLiteral("00000001"), washer = QStringLiteral("00000002");
    struct Case { const char *method; const char *firstIssued, *firstLeft, *firstCost, *price, *secondIssued, *secondLeft; };
    const Case cases[] = {{"1", "11", "5.00|100.00", "110.00", "30.0000", "65.00", "3.00|62.50"},
                          {"2", "1", "15.00|190.00", "20.00", "40.0000", "62.50", "3.00|65.00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        startCosting(QString::fromLatin1(c.method));
        const QDate day1(2026, 3, 1), day2(2026, 3, 2), day3(2026, 3, 3);
        auto one = [](const QString &part, const char *qty, const char *price) {
            return QList<std::tuple<QString, QString, QString>>{{part, QString::fromLatin1(qty), QString::fromLatin1(price)}};
        };
        addDocument(QStringLiteral("001202603010001"), QStringLiteral("01"), 0, k1, day1, one(screw, "10", "10"));
        ASSERT_EQ(approve(QStringLiteral("001202603010001"), day1, QTime(9, 0)), 0);
        reviewCount(QStringLiteral("0012026030101"), k1, day1, screw, QStringLiteral("11"), QTime(10, 0));
        addDocument(QStringLiteral("001202603010002"), QStringLiteral("02"), 0, k1, day1, one(screw, "5", "20"));
        ASSERT_EQ(approve(QStringLiteral("001202603010002"), day1, QTime(11, 0)), 0);
        ASSERT_EQ(row(k1, "00000001"), QStringLiteral("16.00|210.00|13.13"));
        addDocument(QStringLiteral("001202603010003"), QStringLiteral("06"), 1, k1, day1, one(screw, c.firstIssued, "1"));
        ASSERT_EQ(approve(QStringLiteral("001202603010003"), day1, QTime(12, 0)), 0);
        EXPECT_EQ(row(k1, "00000001").section(u'|', 0, 1), QString::fromLatin1(c.firstLeft));
        EXPECT_EQ(line(QStringLiteral("001202603010003")).section(u'|', 0, 0), QString::fromLatin1(c.firstCost));

        addDocument(QStringLiteral("001202603020004"), QStringLiteral("02"), 0, k1, day2, one(washer, "4", "5"));
        ASSERT_EQ(approve(QStringLiteral("001202603020004"), day2, QTime(8, 0)), 0);
        addDocument(QStringLiteral("001202603020003"), QStringLiteral("02"), 0, k2, day2, one(washer, "2", "30"));
        ASSERT_EQ(approve(QStringLiteral("001202603020003"), day2, QTime(9, 0)), 0);
        addDocument(QStringLiteral("001202603020002"), QStringLiteral("09"), 1, k1, day2, one(washer, "2", "5"), k2);
        ASSERT_EQ(approve(QStringLiteral("001202603020002"), day2, QTime(10, 0)), 0);
        // The sheet of 分库, whose code sorts after every line of the day.
        reviewCount(QStringLiteral("0012026030201"), k2, day2, washer, QStringLiteral("5"), QTime(11, 0));
        addDocument(QStringLiteral("001202603020001"), QStringLiteral("02"), 0, k2, day2, one(washer, "1", "40"));
        ASSERT_EQ(approve(QStringLiteral("001202603020001"), day2, QTime(12, 0)), 0);
        ASSERT_EQ(row(k2, "00000002"), QStringLiteral("6.00|127.50|21.25"));
        EXPECT_EQ(lookup(QString::fromLatin1(c.method), k2, "00000002"), QString::fromLatin1(c.price));
        // 进价查询 shows the same.
        EXPECT_EQ(shownPrice(k2, washer), QString::fromLatin1(c.price).left(5));
        addDocument(QStringLiteral("001202603030001"), QStringLiteral("06"), 1, k2, day3, one(washer, "3", "1"));
        ASSERT_EQ(approve(QStringLiteral("001202603030001"), day3), 0);
        EXPECT_EQ(line(QStringLiteral("001202603030001")).section(u'|', 0, 0), QString::fromLatin1(c.secondIssued));
        EXPECT_EQ(row(k2, "00000002").section(u'|', 0, 1), QString::fromLatin1(c.secondLeft));
        // The parts ledger closes at the stock table.
        EXPECT_EQ(ledger(k2, "1002", QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")), row(k2, "00000002").section(u'|', 0, 1));
    }
}

// A review is stored at midnight, as the sheet stores it, yet its gain or loss takes its place
// after what was posted before it that day. 总库, one day: an opening of 10 at 10.00 (09:00), a
// purchase of 5 at 20.00 (10:00), a count of 16 (a gain of 1 at the row's 200.00 / 15 = 13.33),
// a second count of 14 (a loss of 2), then an issue. Worked by hand, per method:
//   first-in: the loss draws 2 of the opening (20.00), 14 / 193.33; an issue of 13 takes the
//     opening's 8 and the purchase (180.00) and leaves the gain, 1 / 13.33; the price offered
//     before it is the opening's 10.00.
//   last-in: the loss draws the gain and 1 of the purchase (33.33), 14 / 180.00; an issue of 1
//     takes 20.00 and leaves 13 / 160.00; the price offered is the purchase's 20.00.
//   planned price, moving average: the loss at the row's 13.33 (26.66), 14 / 186.67; an issue of
//     13 at 13.33 (173.29) leaves 1 / 13.38.
// With the gain drawn as the day's oldest lot, first-in's loss took 23.33 and last-in's 40.00.
// The same day with the gain reviewed before the purchase (a count of 11 after the opening):
// first-in, an issue of 11 leaves 5 / 100.00; last-in, an issue of 1 leaves 15 / 190.00.
TEST_F(PostingSequenceDb, AReviewStoredAtMidnightTakesItsPlaceAfterTheDaysEarlierPostings)
{
    const QString part = QStringLiteral("00000001");
    const QDate day(2026, 4, 1);
    const QTime midnight(0, 0);
    auto one = [&](const char *qty, const char *price) {
        return QList<std::tuple<QString, QString, QString>>{{part, QString::fromLatin1(qty), QString::fromLatin1(price)}};
    };
    struct Case { const char *method, *afterCounts, *price, *issued, *cost, *left; };
    const Case cases[] = {{"0", "14.00|186.67", "null", "13", "173.29", "1.00|13.38"},
                          {"1", "14.00|193.33", "10.0000", "13", "180.00", "1.00|13.33"},
                          {"2", "14.00|180.00", "20.0000", "1", "20.00", "13.00|160.00"},
                          {"3", "14.00|186.67", "13.3300", "13", "173.29", "1.00|13.38"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        const QString method = QString::fromLatin1(c.method);
        startCosting(method);
        addDocument(QStringLiteral("001202604010001"), QStringLiteral("01"), 0, k1, day, one("10", "10"));
        ASSERT_EQ(approve(QStringLiteral("001202604010001"), day, QTime(9, 0)), 0);
        addDocument(QStringLiteral("001202604010002"), QStringLiteral("02"), 0, k1, day, one("5", "20"));
        ASSERT_EQ(approve(QStringLiteral("001202604010002"), day, QTime(10, 0)), 0);
        reviewCount(QStringLiteral("0012026040101"), k1, day, part, QStringLiteral("16"), midnight);
        EXPECT_EQ(row(k1, "00000001").section(u'|', 0, 1), QStringLiteral("16.00|213.33"));
        reviewCount(QStringLiteral("0012026040102"), k1, day, part, QStringLiteral("14"), midnight);
        EXPECT_EQ(row(k1, "00000001").section(u'|', 0, 1), QString::fromLatin1(c.afterCounts));
        if (method != QLatin1String("0")) {
            EXPECT_EQ(lookup(method, k1, "00000001"), QString::fromLatin1(c.price));
            EXPECT_EQ(shownPrice(k1, part), QString::fromLatin1(c.price).left(5)) << "进价查询";
        }
        addDocument(QStringLiteral("001202604010003"), QStringLiteral("06"), 1, k1, day, one(c.issued, "1"));
        ASSERT_EQ(approve(QStringLiteral("001202604010003"), day, QTime(12, 0)), 0);
        EXPECT_EQ(line(QStringLiteral("001202604010003")).section(u'|', 0, 0), QString::fromLatin1(c.cost));
        EXPECT_EQ(row(k1, "00000001").section(u'|', 0, 1), QString::fromLatin1(c.left));
        EXPECT_EQ(ledger(k1, "1001", QStringLiteral("2026-04-01"), QStringLiteral("2026-04-30")), row(k1, "00000001").section(u'|', 0, 1));
    }
    struct Before { const char *method, *issued, *left; };
    for (const Before &b : {Before{"1", "11", "5.00|100.00"}, Before{"2", "1", "15.00|190.00"}}) {
        SCOPED_TRACE(b.method);
        startCosting(QString::fromLatin1(b.method));
        addDocument(QStringLiteral("001202604010001"), QStringLiteral("01"), 0, k1, day, one("10", "10"));
        ASSERT_EQ(approve(QStringLiteral("001202604010001"), day, QTime(9, 0)), 0);
        reviewCount(QStringLiteral("0012026040101"), k1, day, part, QStringLiteral("11"), midnight);
        addDocument(QStringLiteral("001202604010002"), QStringLiteral("02"), 0, k1, day, one("5", "20"));
        ASSERT_EQ(approve(QStringLiteral("001202604010002"), day, QTime(11, 0)), 0);
        addDocument(QStringLiteral("001202604010003"), QStringLiteral("06"), 1, k1, day, one(b.issued, "1"));
        ASSERT_EQ(approve(QStringLiteral("001202604010003"), day, QTime(12, 0)), 0);
        EXPECT_EQ(row(k1, "00000001").section(u'|', 0, 1), QString::fromLatin1(b.left));
    }
}

// Documents posted before postings were numbered keep their order and come before every new one,
// an approval stored without a time first, on both backends: a receipt of 4 at 10.00 without a
// time, a receipt of 4 at 15.00 at 09:00 and, numbered now, a receipt of 4 at 20.00 at 08:00. An
// issue of 6, first-in, takes 4 at 10.00 and 2 at 15.00 (70.00); last-in 4 at 20.00 and 2 at
// 15.00 (110.00).
TEST_F(PostingSequenceDb, PostingsStoredBeforeTheirNumberComeFirst)
{
    const QString part = QStringLiteral("00000001");
    const QDate day(2026, 5, 1);
    auto one = [&](const char *qty, const char *price) {
        return QList<std::tuple<QString, QString, QString>>{{part, QString::fromLatin1(qty), QString::fromLatin1(price)}};
    };
    for (const auto &[method, cost] : {std::pair{"1", "70.00"}, std::pair{"2", "110.00"}}) {
        SCOPED_TRACE(method);
        startCosting(QString::fromLatin1(method));
        addDocument(QStringLiteral("001202605010003"), QStringLiteral("02"), 0, k1, day, one("4", "10"));
        ASSERT_EQ(approve(QStringLiteral("001202605010003"), day), 0);
        addDocument(QStringLiteral("001202605010002"), QStringLiteral("02"), 0, k1, day, one("4", "15"));
        ASSERT_EQ(approve(QStringLiteral("001202605010002"), day, QTime(9, 0)), 0);
        execute("update tb_kcgl_rckzd set fdn_fhxh = null, fdd_fhsj = null, "
                "fdd_fhrq = case when fds_rckdbm = '001202605010003' then null else fdd_fhrq end");
        db().commit();
        addDocument(QStringLiteral("001202605010001"), QStringLiteral("02"), 0, k1, day, one("4", "20"));
        ASSERT_EQ(approve(QStringLiteral("001202605010001"), day, QTime(8, 0)), 0);
        addDocument(QStringLiteral("001202605010004"), QStringLiteral("06"), 1, k1, day, one("6", "1"));
        ASSERT_EQ(approve(QStringLiteral("001202605010004"), day, QTime(12, 0)), 0);
        EXPECT_EQ(line(QStringLiteral("001202605010004")).section(u'|', 0, 0), QString::fromLatin1(cost));
    }
}

} // namespace
