// The registration and price tables with their keys and defaults, and the room view: every room
// column but the sales status, the project and building names, and the zero-padded sort keys.
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class RoomTablesDb : public test::DbTest {
protected:
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_EQ(vq::test::seedAsStored(db(), sql, params), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }
    QStringList columnsOf(const QString &table)
    {
        auto c = db().open(QStringLiteral("select * from %1 where 1 = 0").arg(table));
        QStringList names;
        for (int i = 0; i < c->columnCount(); ++i)
            names << c->column(i).name.toLower();
        EXPECT_EQ(c->fetch(), 100) << db().SQLErrText.toStdString();
        return names;
    }
};

TEST_F(RoomTablesDb, RegistrationsAndPriceLinesTakeTheirKeyOnceAndFillTheirDefaults)
{
    exec(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm) values ('001202603100001', 'KH00100001', '001001001001')"));
    EXPECT_NE(db().execute(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh) values ('001202603100001')")), 0);
    EXPECT_NE(db().execute(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh) values (null)")), 0);
    QVariantList row;
    ASSERT_EQ(db().selectInto(QStringLiteral("select fdb_scbs, fdd_srsj, fdd_qcrq, fdn_jyje from tb_zl_rzdjb"), {}, row), 0);
    EXPECT_EQ(row[0].toInt(), 0) << "a registration starts live";
    EXPECT_EQ(row[1].toDateTime().date(), db().serverNow().date()) << "entered at the server's time";
    EXPECT_TRUE(row[2].isNull()) << "no move-out yet";
    EXPECT_TRUE(row[3].isNull());

    exec(QStringLiteral("insert into tb_zl_jgjlb (fds_djbm, fds_djbh, fds_fcbm, fdb_sxbs) values ('L1', 'P1', '001001001001', 1)"));
    EXPECT_NE(db().execute(QStringLiteral("insert into tb_zl_jgjlb (fds_djbm) values ('L1')")), 0);
    EXPECT_NE(db().execute(QStringLiteral("insert into tb_zl_jgjlb (fds_djbm) values (null)")), 0);
}

TEST_F(RoomTablesDb, TheRoomViewHasEveryRoomColumnButTheSalesStatusAndTheNames)
{
    QStringList expected = columnsOf(QStringLiteral("tb_zl_fczlb"));
    ASSERT_TRUE(expected.contains(QStringLiteral("fds_ffzt")));
    expected.removeAll(QStringLiteral("fds_ffzt"));
    expected << QStringLiteral("fds_xmmc") << QStringLiteral("fds_dlmc") << QStringLiteral("fds_dldh") << QStringLiteral("dy")
             << QStringLiteral("lc") << QStringLiteral("fh");
    EXPECT_EQ(columnsOf(QStringLiteral("v_tb_zl_fczlb")), expected);

    exec(QStringLiteral("insert into tb_zl_xmb (fds_xmbm, fds_xmmc) values ('001001', '东区')"));
    exec(QStringLiteral("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dlmc, fds_dldh) values ('001001001', '001001', '一号楼', '1')"));
    exec(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_fczt, fdb_scbs) "
                        "values ('001001001001', '1-101', '001001', '001001001', '3', 1)"));
    // A room whose building and project rows are missing is listed all the same.
    exec(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_xmbm, fds_dlbm) values ('009009009009', '009009', '009009009')"));
    QVariantList row;
    ASSERT_EQ(db().selectInto(QStringLiteral("select fds_fjh, fds_xmmc, fds_dlmc, fds_dldh, fds_fczt, fdb_scbs "
                                             "from v_tb_zl_fczlb where fds_fcbm = '001001001001'"),
                              {}, row),
              0)
        << db().SQLErrText.toStdString();
    EXPECT_EQ(row[0].toString(), QStringLiteral("1-101"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("东区"));
    EXPECT_EQ(row[2].toString(), QStringLiteral("一号楼"));
    EXPECT_EQ(row[3].toString(), QStringLiteral("1"));
    EXPECT_EQ(row[4].toString(), QStringLiteral("3"));
    EXPECT_EQ(row[5].toInt(), 1) << "deleted rooms are in the view; its readers choose";
    ASSERT_EQ(db().selectInto(QStringLiteral("select fds_xmmc, fds_dlmc, fds_fczt, fdb_scbs, fdd_srsj from v_tb_zl_fczlb "
                                             "where fds_fcbm = '009009009009'"),
                              {}, row),
              0);
    EXPECT_TRUE(row[0].isNull());
    EXPECT_TRUE(row[1].isNull());
    // A room inserted without them starts vacant, live and stamped with the server's time.
    EXPECT_EQ(row[2].toString(), QStringLiteral("0"));
    EXPECT_EQ(row[3].toInt(), 0);
    EXPECT_EQ(row[4].toDateTime().date(), db().serverNow().date());
}

TEST_F(RoomTablesDb, TheRoomViewsSortKeysAreZeroPaddedTexts)
{
    struct Case { const char *name; QVariant text; const char *unit, *level; };
    const Case cases[] = {
        {"one digit", QStringLiteral("1"), "000001", "0000000001"},
        {"two digits", QStringLiteral("12"), "000012", "0000000012"},
        {"a letter and a digit", QStringLiteral("A3"), "0000A3", "00000000A3"},
        {"trailing blanks are dropped", QStringLiteral("7  "), "000007", "0000000007"},
        {"leading blanks are dropped", QStringLiteral("  8"), "000008", "0000000008"},
        {"empty", QStringLiteral(""), "000000", "0000000000"},
        {"never entered", QVariant(QMetaType::fromType<QString>()), "000000", "0000000000"},
        {"full width", QStringLiteral("单元六"), "000单元六", "0000000单元六"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString room = QStringLiteral("001001001%1").arg(++n, 3, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_dyhm, fds_fclc, fds_fchm) values (?, ?, ?, ?)"),
             {room, c.text, c.text, c.text});
        QVariantList row;
        ASSERT_EQ(db().selectInto(QStringLiteral("select dy, lc, fh from v_tb_zl_fczlb where fds_fcbm = ?"), {room}, row), 0)
            << db().SQLErrText.toStdString();
        EXPECT_EQ(row[0].toString(), QString::fromUtf8(c.unit));
        EXPECT_EQ(row[1].toString(), QString::fromUtf8(c.level));
        EXPECT_EQ(row[2].toString(), QString::fromUtf8(c.level));
    }
    // So the keys order units and floors as numbers: 2 before 10.
    exec(QStringLiteral("delete from tb_zl_fczlb"));
    for (const char *unit : {"10", "2", "1"})
        exec(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_dyhm) values (?, ?)"),
             {QStringLiteral("00100100%1").arg(QString::fromLatin1(unit), 4, QLatin1Char('0')), QString::fromLatin1(unit)});
    QStringList order;
    auto c = db().open(QStringLiteral("select fds_dyhm from v_tb_zl_fczlb order by dy, lc, fh"));
    while (c->fetch() == 0)
        order << c->value(0).toString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10")}));
}

} // namespace
