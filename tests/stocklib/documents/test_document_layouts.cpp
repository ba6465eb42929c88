// The stock documents' shipped types and staff list, and the header and line layouts writing a
// document that a second connection reads back: amounts at four decimals, the parts' looked-up
// names, the totals the sheet shows, the header drop-downs' rows.
#include "stocklib/StockFixture.h"

#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class DocumentLayoutsDb : public StockDb {};

TEST_F(DocumentLayoutsDb, TheTypesComeWithTheirNamesAndDirections)
{
    struct Case { const char *code; const char *name; int direction; };
    const Case cases[] = {
        {"01", "建帐入库", 0}, {"02", "采购入库", 0}, {"03", "退货出库", 1}, {"04", "领料出库", 1},
        {"05", "退料入库", 0}, {"06", "销售出库", 1}, {"07", "销售退库", 0}, {"09", "调拨出库", 1},
        {"12", "报损处理", 1}, {"13", "辅料出库", 1},
    };
    QStringList codes;
    for (const Case &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        codes << code;
        EXPECT_EQ(stored("select fds_lxmc from tb_kcgl_rcklx where fds_lxbm = ?", {code}), QString::fromUtf8(c.name)) << c.code;
        EXPECT_EQ(stored("select fdb_rckbs from tb_kcgl_rcklx where fds_lxbm = ? and fdb_scbs = 0", {code}),
                  QString::number(c.direction)) << c.code;
    }
    // No other type is shipped, and the staff list comes empty.
    EXPECT_EQ(stored("select count(*) from tb_kcgl_rcklx"), QString::number(codes.size()));
    EXPECT_EQ(stored("select count(*) from tb_zl_rsdab"), QStringLiteral("0"));
}

TEST_F(DocumentLayoutsDb, ADocumentWrittenThroughTheLayoutsIsStoredWithExactAmounts)
{
    addWarehouse(QStringLiteral("00101"), QStringLiteral("K01"), QStringLiteral("总库"));
    addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
    addPart(QStringLiteral("00000001"), QStringLiteral("P-1"), QStringLiteral("螺丝"), QStringLiteral("01"));
    addPart(QStringLiteral("00000002"), QStringLiteral("P-2"), QStringLiteral("垫片"), QStringLiteral("01"));
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) "
            "values ('003901', '003', '上海', '', '', 0, 0, '001')");
    execute("update tb_zl_wlml set fds_wlgg = 'M6', fds_cdbm = '003901', fds_cx = '轿车' where fds_wlbm = '00000001'");
    db().commit();

    dw::DataStore header(QStringLiteral("d_kcgl_rckzd_jzrk"));
    dw::DataStore lines(QStringLiteral("d_kcgl_rckmx_jzrk"));
    ASSERT_TRUE(header.isValid());
    ASSERT_TRUE(lines.isValid());
    header.setTransObject(&db());
    lines.setTransObject(&db());

    const int h = header.insertRow(0);
    EXPECT_EQ(header.getItemString(h, QStringLiteral("fdb_rcbz")), QStringLiteral("0"));
    EXPECT_EQ(header.getItemString(h, QStringLiteral("fdb_fhbz")), QStringLiteral("0"));
    header.setItem(h, QStringLiteral("fds_rckdbm"), QStringLiteral("001202612290001"));
    header.setItem(h, QStringLiteral("fds_rckdbh"), QStringLiteral("R202612290001"));
    header.setItem(h, QStringLiteral("fds_rcklx"), QStringLiteral("01"));
    header.setItem(h, QStringLiteral("fds_ckbm"), QStringLiteral("00101"));
    header.setItem(h, QStringLiteral("fds_bz"), QStringLiteral("期初"));

    // Quantity × price as the lines compute it: exact, never rounded to the fen.
    struct Line { const char *part; const char *qty; const char *price; const char *amount; };
    const Line given[] = {{"00000001", "3.333", "1.1", "3.6663"}, {"00000002", "-2", "0.125", "-0.25"}};
    int n = 0;
    for (const Line &l : given) {
        const int r = lines.insertRow(0);
        EXPECT_EQ(lines.getItemNumber(r, QStringLiteral("fdn_kl")), Decimal(100));
        EXPECT_EQ(lines.getItemString(r, QStringLiteral("fdn_dwsl")), QStringLiteral("1"));
        const Decimal qty = Decimal::fromString(QString::fromLatin1(l.qty));
        const Decimal price = Decimal::fromString(QString::fromLatin1(l.price));
        lines.setItem(r, QStringLiteral("fds_mxbm"), QStringLiteral("001202612290001%1").arg(++n, 4, 10, QLatin1Char('0')));
        lines.setItem(r, QStringLiteral("fds_rckdbm"), QStringLiteral("001202612290001"));
        lines.setItem(r, QStringLiteral("fds_wlbm"), QString::fromLatin1(l.part));
        lines.setItem(r, QStringLiteral("fdn_rcsl"), QVariant::fromValue(qty));
        lines.setItem(r, QStringLiteral("fdn_wljj"), QVariant::fromValue(price));
        lines.setItem(r, QStringLiteral("fdn_je"), QVariant::fromValue(qty * price));
    }
    // A line left without a part counts in neither the totals' kinds nor their sums.
    lines.insertRow(0);
    EXPECT_EQ(lines.getItemString(1, QStringLiteral("hs")), QStringLiteral("2"));
    EXPECT_EQ(lines.getItemNumber(1, QStringLiteral("sl")), Decimal::fromString(QStringLiteral("1.333")));
    EXPECT_EQ(lines.getItemNumber(1, QStringLiteral("hjje")), Decimal::fromString(QStringLiteral("3.4163")));
    lines.deleteRow(3);

    ASSERT_EQ(header.update(), 1) << header.dbError().text.toStdString();
    ASSERT_EQ(lines.update(), 1) << lines.dbError().text.toStdString();
    db().commit();

    EXPECT_EQ(stored("select fds_rckdbh from tb_kcgl_rckzd where fds_rckdbm = '001202612290001'"), QStringLiteral("R202612290001"));
    EXPECT_EQ(stored("select fds_ckbm from tb_kcgl_rckzd where fds_rckdbm = '001202612290001'"), QStringLiteral("00101"));
    for (const Line &l : given) {
        EXPECT_EQ(reader().selectValue("select fdn_je from tb_kcgl_rckmx where fds_wlbm = ?", {QString::fromLatin1(l.part)}).value<Decimal>(),
                  Decimal::fromString(QString::fromLatin1(l.amount))) << l.part;
    }

    // Read back by document: the part's number, name, size, origin and car type beside each line.
    dw::DataStore again(QStringLiteral("d_kcgl_rckmx_jzrk"));
    again.setTransObject(&db());
    ASSERT_EQ(again.setSQLSelect(again.getSQLSelect() + QStringLiteral(" where m.fds_rckdbm = '001202612290001' order by m.fds_mxbm")), 1);
    ASSERT_EQ(again.retrieve(), 2);
    QStringList shown;
    for (int r = 1; r <= 2; ++r) {
        QStringList cells;
        for (const char *c : {"fds_cz", "fds_wlmc", "fds_wlgg", "fds_cdbm", "fds_cxmc", "fdn_je"})
            cells << again.getItemString(r, QString::fromLatin1(c));
        shown << cells.join(u'|');
    }
    EXPECT_EQ(shown.join(u'/'), QStringLiteral("P-1|螺丝|M6|上海|轿车|3.6663/P-2|垫片||||-0.2500")) << qPrintable(shown.join(u'/'));
}

TEST_F(DocumentLayoutsDb, TheHeaderDropDownsHoldTheirRows)
{
    addWarehouse(QStringLiteral("00101"), QStringLiteral("K01"), QStringLiteral("总库"));
    addWarehouse(QStringLiteral("00102"), QStringLiteral("K02"), QStringLiteral("旧库"), 1);
    execute("insert into tb_zl_gysb (fds_gysbm, fds_gysmc, fdb_scbs) values ('00001', '甲厂', 0)");
    execute("insert into tb_zl_rsdab (fds_ygbm, fds_ygxm, fds_ygbh, fdb_scbs) values ('00000002', '王五', '002', 0)");
    execute("insert into tb_zl_rsdab (fds_ygbm, fds_ygxm, fds_ygbh, fdb_scbs) values ('00000001', '赵六', '003', 1)");
    execute("insert into tb_zl_rsdab (fds_ygbm, fds_ygxm, fds_ygbh, fdb_scbs) values ('00000003', '张三', '001', 0)");
    db().commit();

    struct Case { const char *layout; const char *columns; const char *rows; };
    const Case cases[] = {
        // Every warehouse: the sheet narrows the list to the live ones the operator may use.
        {"ddw_ckb", "fds_ckbm fds_ckmc", "00101 总库/00102 旧库"},
        {"ddw_gys_new", "fds_gysmc fds_gysbm", "甲厂 00001"},
        // Every staff row by number, so that a document keeps showing a deleted maker's name.
        {"ddw_rsdab", "fds_ygbm fds_ygxm", "00000003 张三/00000002 王五/00000001 赵六"},
        // Every type, so that a result grid names a type no longer offered.
        {"ddw_rcklx", "fds_lxbm fds_lxmc", "01 建帐入库/02 采购入库/03 退货出库/04 领料出库/05 退料入库/06 销售出库/07 销售退库/09 调拨出库/12 报损处理/13 辅料出库"},
    };
    for (const Case &c : cases) {
        dw::DataStore ds(QString::fromLatin1(c.layout));
        ASSERT_TRUE(ds.isValid()) << c.layout;
        ds.setTransObject(&db());
        EXPECT_GE(ds.retrieve(), 0) << c.layout;
        if (QLatin1String(c.layout) != QLatin1String("ddw_rsdab")) {
            ds.setSort(QString::fromLatin1(c.columns).section(u' ', 0, 0) + QStringLiteral(" A"));
            ds.sort();
        }
        QStringList rows;
        for (int r = 1; r <= ds.rowCount(); ++r) {
            QStringList cells;
            for (const QString &col : QString::fromLatin1(c.columns).split(u' '))
                cells << ds.getItemString(r, col);
            rows << cells.join(u' ');
        }
        EXPECT_EQ(rows.join(u'/'), QString::fromUtf8(c.rows)) << c.layout;
    }
    // The supplier list is what a supplier added on the spot is written through.
    dw::DataStore suppliers(QStringLiteral("ddw_gys_new"));
    EXPECT_EQ(suppliers.describe(QStringLiteral("datawindow.table.updatetable")), QStringLiteral("tb_zl_gysb"));
}

TEST_F(DocumentLayoutsDb, TheViewsGiveEachLineItsBalanceAndEachDocumentItsTotals)
{
    // Receipts and an issue of one part in one warehouse, approved in an order other than their keys';
    // an open document and another warehouse's receipt stay out of the balance.
    struct Doc { const char *key; int direction; int approved; const char *approvedAt; const char *warehouse; const char *qty; const char *price; const char *amount; };
    const Doc docs[] = {
        {"001202601010001", 0, 1, "2026-01-03 10:00:00", "00101", "10", "1.005", "10.05"},
        {"001202601020001", 0, 1, "2026-01-02 10:00:00", "00101", "3", "2", "6"},
        {"001202601030001", 1, 1, "2026-01-04 10:00:00", "00101", "4", "1.5", "8"},
        {"001202601040001", 0, 0, nullptr, "00101", "100", "1", "100"},
        {"001202601050001", 0, 1, "2026-01-01 10:00:00", "00102", "7", "1", "7"},
    };
    for (const Doc &d : docs) {
        const QString key = QString::fromLatin1(d.key);
        execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_rcbz, fdb_fhbz, fdd_fhrq, fds_ckbm) values (?, ?, '02', ?, ?, ?, ?)",
                {key, key.mid(3), d.direction, d.approved, d.approvedAt ? QVariant(QDateTime::fromString(QString::fromLatin1(d.approvedAt), u"yyyy-MM-dd HH:mm:ss")) : QVariant(),
                 QString::fromLatin1(d.warehouse)});
        execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl, fdn_wljj, fdn_ckdj, fdn_je) values (?, ?, '00000001', ?, ?, 2, ?)",
                {key + QStringLiteral("0001"), key, QString::fromLatin1(d.qty), QString::fromLatin1(d.price), QString::fromLatin1(d.amount)});
    }
    // An empty line counts in neither the kinds nor the amounts.
    execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl, fdn_wljj, fdn_je) values ('0012026010100010002', '001202601010001', '', 0, 0, 0)");
    db().commit();
    auto other = secondConnection();
    auto rows = [&](const QString &sql) -> std::string {
        QStringList out;
        auto cursor = other->open(sql);
        while (cursor && cursor->fetch() == 0) {
            QStringList cells;
            for (int i = 0; i < cursor->columnCount(); ++i) {
                const QVariant v = cursor->value(i);
                const std::optional<Decimal> n = v.typeId() == QMetaType::QString ? std::nullopt : Decimal::fromVariant(v);
                cells << (v.isNull() ? QStringLiteral("-") : n ? n->toString(2) : v.toString().trimmed());
            }
            out << cells.join(u' ');
        }
        return out.join(u'/').toStdString();
    };
    EXPECT_EQ(rows(QStringLiteral("select fds_rckdbm, fdn_dj, fdn_cbje, fdn_jcsl, fdn_jcje from v_tb_kcgl_rckmx where fds_wlbm = '00000001' order by fds_rckdbm")),
              std::string("001202601010001 1.01 10.05 13.00 16.05/001202601020001 2.00 6.00 3.00 6.00/001202601030001 2.00 6.00 9.00 10.05/"
                          "001202601040001 1.00 100.00 - -/001202601050001 1.00 7.00 7.00 7.00"));
    EXPECT_EQ(rows(QStringLiteral("select fds_rckdbm, fdn_hjje, fdn_hjcbje, fdn_pzsl from v_tb_kcgl_rckzd where fds_rckdbm in ('001202601010001', '001202601030001') order by fds_rckdbm")),
              std::string("001202601010001 10.05 10.05 1.00/001202601030001 8.00 6.00 1.00"));
}

} // namespace
