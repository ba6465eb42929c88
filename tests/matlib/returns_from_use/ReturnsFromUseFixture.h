#pragma once
// The return-from-use page of the materials sheet (退料登记), reached from 材料管理 and worked as
// the operator works it: a requisition named by its number, quantities typed on its lines, saved.

#include "matlib/requisitions/RequisitionsFixture.h"

namespace vq::test {

class ReturnsFromUseDb : public RequisitionsDb {
protected:
    w_wl_wlgl *openReturnsFromUse()
    {
        w_wl_wlgl *w = openSheet();
        if (!w)
            return nullptr;
        w->tab_1->selectTab(4);
        processEvents();
        return w;
    }
    // 增加记录, then the requisition's number (or part of it) typed.
    void startReturn(w_wl_wlgl *w, const char *requisition)
    {
        if (w->dw_tl->dataStore()->modifiedCount() > 0)
            responder.answer(2, QStringLiteral("数据已更改,是否保存"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        if (requisition)
            typeCell(w->dw_7, 1, QStringLiteral("fds_ltdh"), QString::fromUtf8(requisition));
    }
    // A stored return slip `key` numbered `number`, one line per (requisition line, quantity).
    void storeReturnSlip(const QString &key, const QString &number, const QString &requisition,
                         const QList<std::pair<QString, const char *>> &lines = {})
    {
        execute("insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_ywdbm, fds_llbm, fdb_sx) "
                "values (?, 'T', ?, '2026-03-06 00:00:00', '001', ?, 0)",
                {key, number, requisition});
        int n = 0;
        for (const auto &[line, quantity] : lines)
            execute("insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fdn_sl, fds_tlmx, fds_llbm, fdb_sx) "
                    "values (?, ?, 'T', '00100001', ?, ?, ?, 1)",
                    {key + QString::number(++n).rightJustified(3, QLatin1Char('0')), key, QLatin1String(quantity), line, requisition});
    }
    void setPrice(const QString &line, const char *price)
    {
        execute("update tb_wl_ltlmxb set fdn_dj = ? where fds_mxbm = ?", {QLatin1String(price), line});
    }
    static QString returnPrefix() { return QStringLiteral("TL") + f_getsysdate().toString(QStringLiteral("yyyyMM")); }
};

} // namespace vq::test
