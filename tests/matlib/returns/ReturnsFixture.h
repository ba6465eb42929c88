#pragma once
// The return page of the materials sheet (退货登记), reached from 材料管理 and worked as the
// operator works it. Stock: two confirmed order receipts of 建材行 (R00100001: 5 M01 at 3.00 and
// 4 M02 at 2.00; R00100002: 2 M01 at 4.00), one of 五金店 (R00100003: 1 M02 at 1.00), and M03 only
// through an adjustment gain of 3.

#include "matlib/receipts/ReceiptsFixture.h"

namespace vq::test {

class ReturnsDb : public ReceiptsDb {
protected:
    void SetUp() override
    {
        ReceiptsDb::SetUp();
        if (HasFatalFailure())
            return;
        addSupplier(QStringLiteral("0010002"), QStringLiteral("S02"), QStringLiteral("五金店"));
        struct Line { const char *key, *supplier, *material, *quantity, *price; };
        const Line lines[] = {{"R00100001", "0010001", "00100001", "5", "3"}, {"R00100001", "0010001", "00100002", "4", "2"},
                              {"R00100002", "0010001", "00100001", "2", "4"}, {"R00100003", "0010002", "00100002", "1", "1"}};
        int n = 0;
        for (const Line &l : lines) {
            const QString key = QLatin1String(l.key);
            if (stored(QStringLiteral("select count(*) from tb_wl_rckzb where fds_kcbm = ?"), {key}) == QLatin1String("0"))
                execute("insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_jhlb, fdb_sx) "
                        "values (?, 'R', ?, '2026-03-02 00:00:00', ?, '订单入库', 1)",
                        {key, QStringLiteral("RK") + key.right(3), QLatin1String(l.supplier)});
            execute("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fdn_xcsl, fdb_sx) "
                    "values (?, ?, 'R', ?, 'x', ?, ?, 0, 0, 1)",
                    {key + QString::number(++n).rightJustified(3, QLatin1Char('0')), key, QLatin1String(l.material),
                     QLatin1String(l.quantity), QLatin1String(l.price)});
        }
        execute("insert into tb_wl_kctjmxb (fds_mxbm, fds_tzbm, fds_clbh, fdn_tzsl) values ('K00100001001', 'K00100001', '00100003', 3)");
    }

    w_wl_wlgl *openReturns()
    {
        w_wl_wlgl *w = openSheet();
        if (!w)
            return nullptr;
        w->tab_1->selectTab(2);
        processEvents();
        return w;
    }
    // The next picker opened: `material` (by number) chosen, then the receipt `receipt` of it, OK.
    void picksFrom(const char *material, const char *receipt)
    {
        responder.onWindow(QStringLiteral("w_wl_clxz"), [material, receipt](ui::Window *p) {
            auto *list = p->findChild<ui::DwControl *>(QStringLiteral("dw_ck"));
            ASSERT_TRUE(list);
            const int row = list->find(QStringLiteral("trim(fds_clbh) = '%1'").arg(QLatin1String(material)), 1, list->rowCount());
            ASSERT_GT(row, 0) << material;
            ASSERT_TRUE(clickRow(p, QStringLiteral("dw_ck"), row, QStringLiteral("fds_clmc")));
            auto *receipts = p->findChild<ui::DwControl *>(QStringLiteral("dw_1"));
            const int at = receipts->find(QStringLiteral("trim(fds_kcbm) = '%1'").arg(QLatin1String(receipt)), 1, receipts->rowCount());
            ASSERT_GT(at, 0) << receipt;
            ASSERT_TRUE(clickRow(p, QStringLiteral("dw_1"), at, QStringLiteral("fds_rcdh")));
            ASSERT_TRUE(click(p, QStringLiteral("cb_1")));
        });
    }
    // 新增(&N) with `material` of `receipt` picked and the quantity typed (none when null).
    void addReturnLine(w_wl_wlgl *w, const char *material, const char *receipt, const char *quantity)
    {
        picksFrom(material, receipt);
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        if (quantity)
            typeCell(w->dw_ckmx, w->dw_ckmx->getRow(), QStringLiteral("fdn_sl"), QString::fromUtf8(quantity));
    }
    // 增加记录 with the number typed over the proposal (kept when null), a handler and the supplier.
    void startReturn(w_wl_wlgl *w, const char *number, const QString &supplier = QStringLiteral("0010001"))
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        if (number)
            typeCell(w->dw_ck, 1, QStringLiteral("fds_rcdh"), QString::fromUtf8(number));
        typeCell(w->dw_ck, 1, QStringLiteral("fds_cgr"), QStringLiteral("王五"));
        if (!supplier.isEmpty())
            setField(w->dw_ck, QStringLiteral("fds_gysbm"), supplier);
    }
    // A line as shown: material, receipt, quantity x price = amount.
    static QString line(w_wl_wlgl *w, int row)
    {
        return shownIn(w->dw_ckmx, row, "fds_clbh").trimmed() + QLatin1Char('/') + shownIn(w->dw_ckmx, row, "fds_rkbm").trimmed()
               + QLatin1Char(' ') + w->dw_ckmx->getItemNumber(row, QStringLiteral("fdn_sl")).toString(2) + QStringLiteral(" x ")
               + w->dw_ckmx->getItemNumber(row, QStringLiteral("fdn_dj")).toString(2) + QStringLiteral(" = ")
               + w->dw_ckmx->getItemNumber(row, QStringLiteral("fdn_je")).toString(2);
    }
    static QString totals(w_wl_wlgl *w)
    {
        return w->dw_ck->getItemNumber(1, QStringLiteral("fdn_sl")).toString(2) + QLatin1Char('/')
               + w->dw_ck->getItemNumber(1, QStringLiteral("fdn_je")).toString(2);
    }
    // A stored return of `lines` quantities of M01 against R00100001.
    void storeReturn(const QString &key, const QString &number, int confirmed, const QStringList &quantities)
    {
        execute("insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_cgr, fdn_sl, fdn_je, fds_ywdbm, fdb_sx) "
                "values (?, 'C', ?, '2026-03-04 00:00:00', '0010001', '李四', 0, 0, '001', ?)",
                {key, number, confirmed});
        for (int i = 0; i < quantities.size(); ++i)
            execute("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_rkbm, fds_ywdbm, fdb_sx) "
                    "values (?, ?, 'C', '00100001', '水泥', ?, 3, 0, 'R00100001', '001', ?)",
                    {key + QString::number(i + 1).rightJustified(3, QLatin1Char('0')), key, quantities[i], confirmed});
    }
    static QString returnPrefix() { return QStringLiteral("CK") + f_getsysdate().toString(QStringLiteral("yyyyMM")); }
};

} // namespace vq::test
