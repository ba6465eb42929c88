// The purchase-price lookup opened by name, as the document lines' edit menu will open it: the price
// it shows by each costing method, from the open lots of approved receipts or the stock's cost, and a part code
// that is only ever a value.
#include "stocklib/StockFixture.h"

#include "stocklib/common/w_rck_jjcx.h"
#include "syslib/settings/gstru_cs.h"

using namespace vq;
using namespace vq::test;

namespace {

class PriceLookupDb : public StockDb {
protected:
    void SetUp() override
    {
        StockDb::SetUp();
        emptyStockTable();
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addPart(QStringLiteral("00000001"), QStringLiteral("1001"), QStringLiteral("螺丝"), QStringLiteral("01"));
        addPart(QStringLiteral("0000'001"), QStringLiteral("1002"), QStringLiteral("怪码"), QStringLiteral("01"));
        execute("update tb_zl_wlml set fdn_wddj = 12.5 where fds_wlbm = '00000001'");
        if (stored("select count(*) from tb_gy_xtcsb") == QLatin1String("0"))
            execute("insert into tb_gy_xtcsb (fds_ywdbm) values ('001')");
        execute("insert into tb_kcgl_kcb (fds_kcbm, fds_wlbm, fds_ckbm, fdn_kcsl, fdn_cbdj) values ('K1', '00000001', '00101', 10, 11.25)");
        // Receipts with stock left at 8 (older) and 9 (newer); none left at 7; an issue at 6; another
        // warehouse at 5; receipts saved and not approved, the oldest at 4 and the newest at 10.
        struct Line { const char *key; int direction; const char *warehouse; const char *price; const char *left; int approved; };
        const Line lines[] = {{"001202601010001", 0, "00101", "7", "0", 1}, {"001202601020001", 0, "00101", "8", "2", 1},
                              {"001202601030001", 0, "00101", "9", "1", 1}, {"001202601040001", 1, "00101", "6", "5", 1},
                              {"001202601000001", 0, "00102", "5", "5", 1}, {"001202512310001", 0, "00101", "4", "5", 0},
                              {"001202601050001", 0, "00101", "10", "5", 0}};
        for (const Line &l : lines) {
            const QString key = QString::fromLatin1(l.key);
            execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_rcbz, fdb_fhbz, fds_ckbm) values (?, ?, '02', ?, ?, ?)",
                    {key, key.mid(3), l.direction, l.approved, QString::fromLatin1(l.warehouse)});
            execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl, fdn_wljj, fdn_sysl) values (?, ?, '00000001', 5, ?, ?)",
                    {key + QStringLiteral("0001"), key, QString::fromLatin1(l.price), QString::fromLatin1(l.left)});
        }
        db().commit();
    }

    // What the form shows for the part in warehouse 00101: number and price; "" when it is empty.
    QString shown(const QString &part)
    {
        QString seen = QStringLiteral("not opened");
        responder.onWindow(QStringLiteral("w_rck_jjcx"), [&](ui::Window *win) {
            auto *w = dynamic_cast<w_rck_jjcx *>(win);
            ASSERT_TRUE(w);
            seen = w->dw_1->rowCount() == 0 ? QString()
                                            : w->dw_1->getItemString(1, QStringLiteral("fds_wlbh")).trimmed() + u' '
                                                  + cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_wddj"));
            EXPECT_TRUE(w->dw_1->readOnly());
            w->pb_1->click();
        });
        gstru_cs parm;
        parm.s[1] = QStringLiteral("00101");
        parm.s[2] = part;
        ui::openWindow(QStringLiteral("w_rck_jjcx"), QVariant::fromValue(parm));
        return seen;
    }
};

TEST_F(PriceLookupDb, ThePriceFollowsTheCostingMethod)
{
    struct Case { const char *method; const char *shown; };
    const Case cases[] = {{"0", "1001 12.50"}, {"1", "1001 8.00"}, {"2", "1001 9.00"}, {"3", "1001 11.25"},
                          {"4", "1001 11.25"}, {"5", "1001 0.00"}, {"", "1001 0.00"}};
    for (const Case &c : cases) {
        execute("update tb_gy_xtcsb set fds_kchsfs = ?", {QString::fromLatin1(c.method)});
        db().commit();
        EXPECT_EQ(shown(QStringLiteral("00000001")), QString::fromUtf8(c.shown)) << c.method;
    }
    // No stock row in the warehouse: nothing to cost.
    execute("delete from tb_kcgl_kcb");
    execute("update tb_gy_xtcsb set fds_kchsfs = '3'");
    db().commit();
    EXPECT_EQ(shown(QStringLiteral("00000001")), QStringLiteral("1001 0.00"));
    // A quote is part of the code looked for; an unknown code leaves the form empty.
    EXPECT_EQ(shown(QStringLiteral("0000'001")), QStringLiteral("1002 0.00"));
    EXPECT_EQ(shown(QStringLiteral("' or '1'='1")), QString());
}

} // namespace
