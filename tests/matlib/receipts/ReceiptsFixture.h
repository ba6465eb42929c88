#pragma once
// The receipt page of the materials sheet, worked as the operator works it: lines added through the
// material picker, quantities and prices typed, the sheet menu's save.

#include "matlib/MaterialsFixture.h"

#include "main/kit/uo_datawindow.h"

#include "fun/transactions/f_getsysdate.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

namespace vq::test {

class ReceiptsDb : public MaterialsDb {
protected:
    void SetUp() override
    {
        MaterialsDb::SetUp();
        if (HasFatalFailure())
            return;
        addMaterial(QStringLiteral("00100001"), QStringLiteral("M01"), QStringLiteral("水泥"));
        addMaterial(QStringLiteral("00100002"), QStringLiteral("M02"), QStringLiteral("沙子"));
        addMaterial(QStringLiteral("00100003"), QStringLiteral("M03"), QStringLiteral("石子"));
        addSupplier(QStringLiteral("0010001"), QStringLiteral("S01"), QStringLiteral("建材行"));
    }

    // The next picker opened picks the catalogue's row `row` (sorted by number: M01, M02, M03).
    void picks(int row)
    {
        responder.onWindow(QStringLiteral("w_wl_clxz"), [row](ui::Window *p) {
            ASSERT_TRUE(doubleClickCell(p, QStringLiteral("dw_rk"), row, QStringLiteral("fds_clmc")));
        });
    }
    // 新增(&N), the material picked, the quantity typed (none when null).
    void addLine(w_wl_wlgl *w, int material, const char *quantity)
    {
        picks(material);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        if (quantity)
            typeCell(w->dw_rkmx, w->dw_rkmx->getRow(), QStringLiteral("fdn_sl"), QString::fromUtf8(quantity));
    }
    // 增加记录 with the number typed over the proposal (kept when null).
    void startReceipt(w_wl_wlgl *w, const char *number)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        if (number)
            typeCell(w->dw_rk, 1, QStringLiteral("fds_rcdh"), QString::fromUtf8(number));
        typeCell(w->dw_rk, 1, QStringLiteral("fds_cgr"), QStringLiteral("王五"));
    }
    int save(w_wl_wlgl *w)
    {
        message().DoubleParm = -1;
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        return int(message().DoubleParm);
    }
    // A stored receipt header of kind R with one line per quantity.
    void storeReceipt(const QString &key, const QString &number, int confirmed = 0, const QString &type = QStringLiteral("订单入库"),
                      const QStringList &quantities = {QStringLiteral("2")})
    {
        execute("insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_jhlb, fdn_sl, fdn_je, fds_ywdbm, fdb_sx) "
                "values (?, ?, ?, '2026-03-02 00:00:00', '0010001', ?, 0, 0, '001', ?)",
                {key, key.left(1), number, type, confirmed});
        for (int i = 0; i < quantities.size(); ++i)
            execute("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fdb_sx) "
                    "values (?, ?, ?, '00100001', '水泥', ?, 1.25, 0, '001', ?)",
                    {key + QString::number(i + 1).rightJustified(3, QLatin1Char('0')), key, key.left(1), quantities[i], confirmed});
    }
    // A stored number at its scale of two.
    QString money(const QString &sql, const QVariantList &params = {})
    {
        const auto v = Decimal::fromVariant(reader().selectValue(sql, params));
        return v ? v->toString(2) : QStringLiteral("null");
    }
    static QString shownIn(ui::DwControl *dw, int row, const char *column)
    {
        return dw->dataStore()->getItemString(row, QString::fromLatin1(column));
    }
    static QString monthPrefix() { return QStringLiteral("RK") + f_getsysdate().toString(QStringLiteral("yyyyMM")); }
};

} // namespace vq::test
