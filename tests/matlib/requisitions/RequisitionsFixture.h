#pragma once
// The requisition page of the materials sheet (领料登记), reached from 材料管理 and worked as the
// operator works it, over receipt batches made to measure.

#include "matlib/receipts/ReceiptsFixture.h"

namespace vq::test {

class RequisitionsDb : public ReceiptsDb {
protected:
    w_wl_wlgl *openRequisitions()
    {
        w_wl_wlgl *w = openSheet();
        if (!w)
            return nullptr;
        w->tab_1->selectTab(3);
        processEvents();
        return w;
    }
    // A receipt line `line` (its receipt the first nine characters) of `material`, dated `date`.
    void storeBatch(const QString &line, const char *date, const char *material, const char *quantity, const char *amount,
                    const char *issued = "0", int confirmed = 1)
    {
        const QString receipt = line.left(9);
        if (stored(QStringLiteral("select count(*) from tb_wl_rckzb where fds_kcbm = ?"), {receipt}) == QLatin1String("0"))
            execute("insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_jhlb, fdb_sx) "
                    "values (?, 'R', ?, ?, '0010001', '订单入库', ?)",
                    {receipt, receipt, QString::fromLatin1(date) + QStringLiteral(" 00:00:00"), confirmed});
        execute("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fdn_xcsl, fdb_sx) "
                "values (?, ?, 'R', ?, 'x', ?, 0, ?, ?, ?)",
                {line, receipt, QLatin1String(material), QLatin1String(quantity), QLatin1String(amount), QLatin1String(issued), confirmed});
    }
    // A confirmed return to supplier of `quantity` of `material` against the receipt `receipt`.
    void storeSupplierReturn(const QString &line, const char *receipt, const char *material, const char *quantity)
    {
        execute("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fdn_sl, fdn_je, fds_rkbm, fdb_sx) "
                "values (?, ?, 'C', ?, ?, 0, ?, 1)",
                {line, line.left(9), QLatin1String(material), QLatin1String(quantity), QLatin1String(receipt)});
    }
    // A stored open requisition with one line per (material, quantity).
    void storeRequisition(const QString &key, const QString &number, const QList<std::pair<const char *, const char *>> &lines,
                          int confirmed = 0)
    {
        execute("insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_ltlx, fds_ywdbm, fdb_sx) "
                "values (?, 'L', ?, '2026-03-05 00:00:00', '服务', '001', ?)",
                {key, number, confirmed});
        int n = 0;
        for (const auto &[material, quantity] : lines)
            execute("insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fdb_sx) "
                    "values (?, ?, 'L', ?, 'x', ?, 1, 1, '001', ?)",
                    {key + QString::number(++n).rightJustified(3, QLatin1Char('0')), key, QLatin1String(material),
                     QLatin1String(quantity), confirmed});
    }
    // The next picker opened in mode "ll" picks the material numbered `material` (its picture taken
    // first when `picture` is named).
    void picksMaterial(const char *material, const char *picture = nullptr)
    {
        responder.onWindow(QStringLiteral("w_wl_clxz"), [material, picture](ui::Window *p) {
            if (picture) {
                EXPECT_FALSE(shot(p, QString::fromLatin1(picture)).isEmpty());
            }
            auto *list = p->findChild<ui::DwControl *>(QStringLiteral("dw_ll"));
            ASSERT_TRUE(list);
            const int row = list->find(QStringLiteral("trim(fds_clbh) = '%1'").arg(QLatin1String(material)), 1, list->rowCount());
            ASSERT_GT(row, 0) << material;
            ASSERT_TRUE(clickRow(p, QStringLiteral("dw_ll"), row, QStringLiteral("fds_clmc")));
            ASSERT_TRUE(click(p, QStringLiteral("cb_1")));
        });
    }
    void addRequisitionLine(w_wl_wlgl *w, const char *material, const char *quantity)
    {
        picksMaterial(material);
        ASSERT_TRUE(click(w, QStringLiteral("cb_8")));
        if (quantity)
            typeCell(w->dw_llmx, w->dw_llmx->getRow(), QStringLiteral("fdn_sl"), QString::fromUtf8(quantity));
    }
    static QString line(w_wl_wlgl *w, int row)
    {
        return shownIn(w->dw_llmx, row, "fds_clbh").trimmed() + QLatin1Char(' ') + w->dw_llmx->getItemNumber(row, QStringLiteral("fdn_sl")).toString(2)
               + QStringLiteral(" x ") + w->dw_llmx->getItemNumber(row, QStringLiteral("fdn_dj")).toString(2) + QStringLiteral(" = ")
               + w->dw_llmx->getItemNumber(row, QStringLiteral("fdn_je")).toString(2);
    }
    static QString requisitionPrefix() { return QStringLiteral("LL") + f_getsysdate().toString(QStringLiteral("yyyyMM")); }
};

} // namespace vq::test
