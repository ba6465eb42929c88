#pragma once
// Two warehouses of business point 001 with their stock, and the stock-taking sheet opened from
// 物料管理 as the operator opens it; a new sheet drawn through the warehouse chooser.
#include "stocklib/StockFixture.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "invlib/stocktaking/w_kcgl_ckxz.h"
#include "invlib/stocktaking/w_kcgl_kcpd.h"
#include "invlib/stocktaking/w_rck_pdbxz.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

namespace vq::test {

class StocktakingDb : public StockDb {
protected:
    void SetUp() override
    {
        StockDb::SetUp();
        emptyStockTable();
        addWarehouse(QStringLiteral("00101"), QStringLiteral("K01"), QStringLiteral("总库"));
        addWarehouse(QStringLiteral("00102"), QStringLiteral("K02"), QStringLiteral("备件库"));
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addPart(QStringLiteral("00000001"), QStringLiteral("1001"), QStringLiteral("螺丝"), QStringLiteral("01"));
        addPart(QStringLiteral("00000002"), QStringLiteral("1002"), QStringLiteral("垫片"), QStringLiteral("01"));
        addPart(QStringLiteral("00000003"), QStringLiteral("1003"), QStringLiteral("螺母"), QStringLiteral("01"));
        addStock(QStringLiteral("00101"), QStringLiteral("00000001"), "5", "3", "15", QStringLiteral("101"));
        addStock(QStringLiteral("00101"), QStringLiteral("00000002"), "10", "1.5", "15.1", QStringLiteral("102"));
        addStock(QStringLiteral("00102"), QStringLiteral("00000003"), "2", "4", "8", QString());
    }

public:
    void addStock(const QString &warehouse, const QString &part, const char *qty, const char *cost, const char *amount,
                  const QString &shelf)
    {
        execute("insert into tb_kcgl_kcb (fds_kcbm, fds_ckbm, fds_wlbm, fdn_kcsl, fdn_cbdj, fdn_kcje, fds_hw) values (?, ?, ?, ?, ?, ?, ?)",
                {warehouse + part, warehouse, part, qty ? QVariant::fromValue(Decimal::fromString(QString::fromLatin1(qty))) : QVariant(),
                 QVariant::fromValue(Decimal::fromString(QString::fromLatin1(cost))),
                 QVariant::fromValue(Decimal::fromString(QString::fromLatin1(amount))), shelf});
    }

    // A sheet stored as another workstation or business point left it.
    void addSheet(const QString &key, const QString &number, const QString &warehouse, int reviewed)
    {
        execute("insert into tb_kcgl_pdb (fds_pdbm, fds_pdbh, fds_ckbm, fdd_pdrq, fds_pdr, fdb_fhbz, fds_czybm, fds_ywdbm) "
                "values (?, ?, ?, ?, '王五', ?, '00000001', ?)",
                {key, number, warehouse, QDateTime(reader().serverNow().date(), QTime(0, 0)), reviewed, key.left(3)});
    }

    // The server's day, also before anyone has logged in.
    QString today() { return reader().serverNow().date().toString(QStringLiteral("yyyyMMdd")); }

protected:
    w_kcgl_kcpd *openSheet(const QStringList &rights = allRights())
    {
        return openRegister<w_kcgl_kcpd>(QStringLiteral("tmk_13"), rights);
    }

    // Picks `name` in the chooser as the operator does; an empty name picks nothing.
    static void pick(w_kcgl_ckxz *c, const QString &name)
    {
        const int i = c->ddlb_1->findItem(name);
        ASSERT_GE(i, 1) << name.toStdString();
        c->ddlb_1->setCurrentIndex(i - 1);
        Q_EMIT c->ddlb_1->activated(i - 1);
    }

    // 新增 with `name` chosen in the warehouse chooser and `answers` scripted after it.
    void drawSheet(w_kcgl_kcpd *w, const QString &name, const QStringList &answers = {QStringLiteral("数据保存成功！")})
    {
        responder.onWindow(QStringLiteral("w_kcgl_ckxz"), [&](ui::Window *win) {
            auto *c = dynamic_cast<w_kcgl_ckxz *>(win);
            ASSERT_TRUE(c);
            if (c->ddlb_1->isEnabled())
                pick(c, name);
            c->pb_1->click();
        });
        for (const QString &a : answers)
            responder.answer(1, a);
        w->pb_6->click();
        processEvents();
    }

    // The stored lines of a sheet, read through a second connection: key tail, part, book, counted, stock code.
    QString storedLines(const QString &key)
    {
        auto other = secondConnection();
        QStringList out;
        auto c = other->open(QStringLiteral("select fds_mxbm, fds_wlbm, fdn_zcsl, fdn_scsl, fds_kcbm, fds_pdbm from tb_kcgl_pdmxb "
                                            "where fds_pdbm = ? order by fds_mxbm"),
                             {key});
        while (c && c->fetch() == 0) {
            const QString mxbm = c->value(0).toString().trimmed();
            out << (mxbm.left(13) == key ? mxbm.mid(13) : mxbm) + QLatin1Char(' ') + c->value(1).toString().trimmed() + QLatin1Char(' ')
                       + Decimal::fromVariant(c->value(2)).value_or(Decimal(-1)).toString(2) + QLatin1Char(' ')
                       + Decimal::fromVariant(c->value(3)).value_or(Decimal(-1)).toString(2) + QLatin1Char(' ')
                       + c->value(4).toString().trimmed();
        }
        return out.join(u'/');
    }

    QString storedOn2nd(const QString &sql, const QVariantList &params = {})
    {
        auto other = secondConnection();
        return other->selectValue(sql, params).toString().trimmed();
    }

    // A computed or stored value of a line as the grid formats it.
    static QString shown(w_kcgl_kcpd *w, int row, const char *column)
    {
        return w->dw_2->describe(QStringLiteral("Evaluate('string(%1, \"#########0.00\")', %2)").arg(QString::fromLatin1(column)).arg(row));
    }
    static bool red(w_kcgl_kcpd *w, int row)
    {
        const QString color = w->dw_2->describe(QStringLiteral("fds_wlbh.Color"));
        const QString expr = color.section(QLatin1Char('\t'), 1);
        const QString v = w->dw_2->describe(QStringLiteral("Evaluate('%1', %2)").arg(expr).arg(row));
        EXPECT_TRUE(v == QLatin1String("255") || v == QLatin1String("0")) << color.toStdString() << " gives " << v.toStdString();
        return v == QLatin1String("255");
    }
};

} // namespace vq::test
