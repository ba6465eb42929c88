#pragma once
// The document sheets as the operator reaches them from 物料管理: one warehouse, three parts, the
// operator 李四 on the staff list, stored documents as another workstation left them, opened again
// through the document picker, and what is stored read on a second connection.

#include "stocklib/StockFixture.h"

#include "runtime/core/Message.h"
#include "stocklib/documents/w_rck_rckdxz.h"
#include "support/TieParents.h"

namespace vq::test {

class DocumentSheetDb : public StockDb {
protected:
    void SetUp() override
    {
        StockDb::SetUp();
        addWarehouse(QStringLiteral("00101"), QStringLiteral("K01"), QStringLiteral("总库"));
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addPart(QStringLiteral("00000001"), QStringLiteral("1001"), QStringLiteral("螺丝"), QStringLiteral("01"));
        addPart(QStringLiteral("00000002"), QStringLiteral("1002"), QStringLiteral("垫片"), QStringLiteral("01"));
        addPart(QStringLiteral("00000003"), QStringLiteral("2001"), QStringLiteral("螺母"), QStringLiteral("01"));
        execute("update tb_zl_wlml set fdn_wddj = 12.5, fdn_pfdj = 14, fdn_lsdj = 30, fdn_lldj = 25 where fds_wlbm = '00000001'");
        execute("insert into tb_zl_rsdab (fds_ygbm, fds_ygxm, fds_ygbh, fdb_scbs) values ('00000009', '李四', '009', 0)");
        if (stored("select count(*) from tb_gy_xtcsb") == QLatin1String("0"))
            execute("insert into tb_gy_xtcsb (fds_ywdbm) values ('001')");
        execute("update tb_gy_xtcsb set fds_ckdj = '0', fds_kchsfs = '3'");
        emptyStockTable();
        db().commit();
    }

    void addSupplier(const QString &key, const QString &name, int deleted = 0)
    {
        execute("insert into tb_zl_gysb (fds_gysbm, fds_gysdm, fds_gysmc, fdb_scbs) values (?, ?, ?, ?)",
                {key, QStringLiteral("S") + key, name, deleted});
    }
    // Stock of a part in the warehouse: on hand and its cost.
    void addStock(const QString &part, const QString &quantity, const QString &cost = QStringLiteral("11"))
    {
        execute("insert into tb_kcgl_kcb (fds_kcbm, fds_wlbm, fds_ckbm, fdn_kcsl, fdn_cbdj, fdn_kcje) values (?, ?, '00101', ?, ?, 0)",
                {QStringLiteral("00101") + part, part, quantity, cost});
    }
    // A stored document made by 李四, not approved, with a line per quantity (parts 1, 2, 3 ...);
    // an empty quantity is a line without one.
    void addDocument(const QString &key, const QString &type, int direction, const QStringList &quantities, int locked = 0,
                     const QStringList &parts = {})
    {
        ASSERT_EQ(giveSuppliers(db(), {QStringLiteral("00001")}), 0);
        execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_rcbz, fdb_fhbz, fdb_szbz, fds_ckbm, fds_czybm, "
                "fds_khbm, fds_llr, fds_gysbm, fdd_rckrq) values (?, ?, ?, ?, 0, ?, '00101', '00000009', '客户甲', '王五', '00001', ?)",
                {key, (direction ? QStringLiteral("C") : QStringLiteral("R")) + key.mid(3), type, direction, locked,
                 QDateTime(QDate(2026, 1, 1), QTime(0, 0))});
        for (int n = 1; n <= quantities.size(); ++n) {
            const QString part = n <= parts.size() ? parts.at(n - 1) : QStringLiteral("0000000%1").arg(n);
            const QString qty = quantities.at(n - 1);
            execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl, fdn_ckdj, fdn_wljj, fdn_je) values (?, ?, ?, ?, 2, 2, 0)",
                    {key + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), key, part, qty.isEmpty() ? QVariant() : QVariant(qty)});
        }
    }

    // The sheet of the area `tile` on 物料管理.
    template <class W> W *openArea(const char *tile) { return openRegister<W>(QString::fromLatin1(tile)); }

    // Open on the sheet: the picker lists the type's documents and the one of `key` is chosen.
    void openDocument(w_rck_root *w, const QString &key)
    {
        w->ib_need_save = false;
        bool found = false;
        responder.onWindow(QStringLiteral("w_rck_rckdxz"), [&](ui::Window *win) {
            auto *p = dynamic_cast<w_rck_rckdxz *>(win);
            ASSERT_TRUE(p);
            for (int r = 1; r <= p->dw_1->rowCount(); ++r)
                if (p->dw_1->getItemString(r, QStringLiteral("fds_rckdbm")) == key) {
                    p->dw_1->setRow(r);
                    found = true;
                }
            p->pb_1->click();
        });
        w->pb_2->click();
        processEvents();
        EXPECT_TRUE(found) << key.toStdString();
    }

    // The stored header's columns, joined by "|", read on a second connection.
    QString storedHeader(const QString &key, const QString &columns)
    {
        auto other = secondConnection();
        QVariantList row;
        if (other->selectInto(QStringLiteral("select %1 from tb_kcgl_rckzd where fds_rckdbm = ?").arg(QString(columns).replace(u' ', u',')),
                              {key}, row) != 0)
            return QStringLiteral("(none)");
        QStringList out;
        for (const QVariant &v : row)
            out << v.toString().trimmed();
        return out.join(u'|');
    }
    // The messages shown since `from`, joined by "/".
    QString shownSince(int from)
    {
        QStringList out;
        for (int i = from; i < responder.messages().size(); ++i)
            out << responder.messages().at(i).text;
        return out.join(u'/');
    }
};

} // namespace vq::test
