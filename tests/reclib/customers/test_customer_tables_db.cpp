// The customer, lease and payer-account tables with their keys and defaults, and the three forms a
// room's occupancy is shown in: each retrieves over the real tables and shows its columns.
#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"

#include "support/TestDb.h"
#include "support/TieParents.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class CustomerTablesDb : public test::DbTest {
protected:
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_EQ(db().execute(sql, params), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }
    // A store on the named layout, over this test's database.
    std::unique_ptr<dw::DataStore> store(const QString &name)
    {
        auto s = std::make_unique<dw::DataStore>();
        EXPECT_EQ(s->setDataObject(name), 1) << s->lastError().toStdString();
        s->setTransObject(&db());
        return s;
    }
    void roomAndCustomer()
    {
        exec(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh) values ('001001001001', '1-101')"));
        exec(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khxb, fds_zjbm, fds_zjbh, fds_khmz, fdd_csrq, fds_yhzgx) "
                            "values ('KH00100001', '张三', '男', '016001', '016002', '035001', ?, '户主')"),
             {QDateTime(QDate(1980, 5, 6), QTime(0, 0))});
    }
};

TEST_F(CustomerTablesDb, EachTableTakesItsKeyOnceAndFillsItsDefaults)
{
    struct Case {
        const char *table, *key, *code;
        const char *stamped;      // the entry time the database fills, or none
        const char *zeroes;       // the columns that start at 0
    };
    const Case cases[] = {
        {"tb_zl_khdab", "fds_khbm", "KH00100001", "fds_srsj", "fdb_scbs"},
        {"tb_zl_zljlb", "fds_zlbm", "001202603100001", "fdd_srsj", "fdb_scbs, fdb_zhbs, fdn_fzje, fdn_czdj, fdn_jfzq"},
        {"tb_zl_khzhb", "fds_zhbm", "00100001", nullptr, "fdb_scbs, fdn_zhye"},
    };
    const QDate today = db().serverNow().date();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table), key = QString::fromLatin1(c.key), code = QString::fromLatin1(c.code);
        exec(QStringLiteral("insert into %1 (%2) values (?)").arg(table, key), {code});
        EXPECT_NE(db().execute(QStringLiteral("insert into %1 (%2) values (?)").arg(table, key), {code}), 0)
            << "a second row with the same key";
        EXPECT_NE(db().execute(QStringLiteral("insert into %1 (%2) values (null)").arg(table, key)), 0) << "a row without a key";
        if (c.stamped) {
            const QVariant stamp = db().selectValue(
                QStringLiteral("select %1 from %2 where %3 = ?").arg(QString::fromLatin1(c.stamped), table, key), {code});
            EXPECT_EQ(stamp.toDateTime().date(), today);
        }
        QVariantList row;
        ASSERT_EQ(db().selectInto(QStringLiteral("select %1 from %2").arg(QString::fromLatin1(c.zeroes), table), {}, row), 0)
            << db().SQLErrText.toStdString();
        for (const QVariant &v : row)
            EXPECT_EQ(Decimal::fromVariant(v).value_or(Decimal()).normalized().toString(), QStringLiteral("0"));
    }
    // The widths the writers rely on: a 50-character name, a 100-character lease remark.
    exec(QStringLiteral("update tb_zl_khdab set fds_khmc = ?"), {QString(50, QChar(u'名'))});
    exec(QStringLiteral("update tb_zl_zljlb set fds_bz = ?"), {QString(100, QLatin1Char('x'))});
}

TEST_F(CustomerTablesDb, TheRegistrationFormShowsTheRoomNumberAndStartsNewRowsAsAResidentOwner)
{
    roomAndCustomer();
    exec(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fds_zlff, fds_ysff, fdd_rzrq, fdb_scbs) "
                        "values ('001202603100001', 'KH00100001', '001001001001', '0', 1, 1, '已发', '未发', ?, 1)"),
         {QDateTime(QDate(2026, 3, 10), QTime(9, 30))});
    auto s = store(QStringLiteral("d_zl_rzdj"));
    ASSERT_EQ(s->retrieve(), 1) << "every registration, history included: " << s->lastError().toStdString();
    EXPECT_EQ(s->getItemText(1, QStringLiteral("fds_fcbm")), QStringLiteral("1-101"));
    EXPECT_EQ(s->getItemText(1, QStringLiteral("fdd_rzrq")), QStringLiteral("2026-03-10"));
    EXPECT_EQ(s->getItemString(1, QStringLiteral("fds_zlff")), QStringLiteral("已发"));
    EXPECT_EQ(s->getItemString(1, QStringLiteral("fds_khbm")), QStringLiteral("KH00100001"));
    EXPECT_EQ(s->getItemText(1, QStringLiteral("fds_rzlx")), QStringLiteral("业主"));

    const int r = s->insertRow(0);
    EXPECT_EQ(s->getItemString(r, QStringLiteral("fds_rzlx")), QStringLiteral("0"));
    EXPECT_EQ(s->getItemNumber(r, QStringLiteral("fdb_zhbs")).toString(), QStringLiteral("1"));
    EXPECT_EQ(s->getItemNumber(r, QStringLiteral("fdb_hzbs")).toString(), QStringLiteral("1"));
    s->setItem(r, QStringLiteral("fds_djbh"), QStringLiteral("001202603100002"));
    s->setItem(r, QStringLiteral("fds_fcbm"), QStringLiteral("001001001001"));
    ASSERT_EQ(s->update(), 1) << s->dbError().text.toStdString();
    EXPECT_EQ(db().selectValue(QStringLiteral("select fds_rzlx from tb_zl_rzdjb where fds_djbh = '001202603100002'")).toString(),
              QStringLiteral("0"));
}

TEST_F(CustomerTablesDb, ThePeopleListJoinsCustomersToTheirRegistrationsAndShowsTheIdentityNumberAsTyped)
{
    roomAndCustomer();
    ASSERT_EQ(test::giveLeases(db(), {QStringLiteral("001202603090001")}), 0);
    exec(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdb_hzbs, fds_zlbm) "
                        "values ('001202603100001', 'KH00100001', '001001001001', 1, '001202603090001')"));
    // A customer without a registration is no one's occupant.
    exec(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc) values ('KH00100002', '李四')"));
    auto s = store(QStringLiteral("d_zl_yzcx_zh_jt"));
    ASSERT_EQ(s->retrieve(), 1) << s->lastError().toStdString();
    EXPECT_EQ(s->getItemString(1, QStringLiteral("tb_zl_khdab_fds_khmc")), QStringLiteral("张三"));
    EXPECT_EQ(s->getItemString(1, QStringLiteral("fds_yhzgx")), QStringLiteral("户主"));
    EXPECT_EQ(s->getItemString(1, QStringLiteral("tb_zl_rzdjb_fds_fcbm")), QStringLiteral("001001001001"));
    EXPECT_EQ(s->getItemString(1, QStringLiteral("tb_zl_rzdjb_fds_zlbm")), QStringLiteral("001202603090001"));
    EXPECT_EQ(s->find(QStringLiteral("tb_zl_rzdjb_fdb_hzbs = 1"), 1, 1), 1);
    EXPECT_EQ(s->getItemText(1, QStringLiteral("tb_zl_khdab_fds_zjbm")), QStringLiteral("身份证"));
    EXPECT_EQ(s->getItemText(1, QStringLiteral("tb_zl_khdab_fds_zjbh")), QStringLiteral("016002"))
        << "a number that happens to be a dictionary code stays the number";
    EXPECT_EQ(s->getItemText(1, QStringLiteral("tb_zl_khdab_fdd_csrq")), QStringLiteral("1980-05-06"));
    EXPECT_EQ(s->getItemText(1, QStringLiteral("tb_zl_khdab_fds_khxb")), QStringLiteral("男"));
    EXPECT_GT(s->columnNumber(QStringLiteral("compute_1")), 0) << "the current-row marker";
}

TEST_F(CustomerTablesDb, TheLeaseFormRetrievesLiveLeasesAndShowsItsAmountsByItsMasks)
{
    roomAndCustomer();
    exec(QStringLiteral("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdn_fzje, fdn_czdj, fdn_htzj, fdn_fczq, fdd_zzrq) "
                        "values ('001202603100001', '001001001001', 'KH00100001', '202600001', ?, ?, ?, 12, ?)"),
         {QVariant::fromValue(Decimal::fromString(QStringLiteral("1234.5"))), QVariant::fromValue(Decimal::fromString(QStringLiteral("0.5"))),
          QVariant::fromValue(Decimal::fromString(QStringLiteral("14814"))), QDateTime(QDate(2027, 3, 9), QTime(0, 0))});
    exec(QStringLiteral("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fdb_scbs) values ('001202603100002', '001001001001', 1)"));
    auto s = store(QStringLiteral("d_zl_zldj"));
    ASSERT_EQ(s->retrieve(), 1) << "live leases only: " << s->lastError().toStdString();
    EXPECT_EQ(s->getItemString(1, QStringLiteral("fds_zlbm")), QStringLiteral("001202603100001"));
    EXPECT_EQ(s->getItemText(1, QStringLiteral("fds_fcbm")), QStringLiteral("1-101"));
    EXPECT_EQ(s->getItemText(1, QStringLiteral("fdn_fzje")), QStringLiteral("1,234.50"));
    EXPECT_EQ(s->getItemText(1, QStringLiteral("fdn_czdj")), QStringLiteral("0.50"));
    EXPECT_EQ(s->getItemText(1, QStringLiteral("fdn_htzj")), QStringLiteral("14,814.00"));
    EXPECT_EQ(s->getItemText(1, QStringLiteral("fdn_fczq")), QStringLiteral("12"));
    EXPECT_EQ(s->getItemText(1, QStringLiteral("fdd_zzrq")), QStringLiteral("2027-03-09"));
    EXPECT_EQ(s->describe(QStringLiteral("t_fjh.text")), QString());
    EXPECT_EQ(s->describe(QStringLiteral("t_symj.text")), QStringLiteral("text"));

    // A host's own condition comes on top of the live one.
    EXPECT_EQ(s->setSQLSelect(s->getSQLSelect() + QStringLiteral(" and tb_zl_zljlb.fds_fcbm = '009009009009'")), 1);
    EXPECT_EQ(s->retrieve(), 0);

    const int r = s->insertRow(0);
    EXPECT_EQ(s->getItemNumber(r, QStringLiteral("fdb_zhbs")).toString(), QStringLiteral("1"));
    s->setItem(r, QStringLiteral("fds_zlbm"), QStringLiteral("001202603100003"));
    s->setItem(r, QStringLiteral("fds_fcbm"), QStringLiteral("001001001001"));
    s->setItem(r, QStringLiteral("fdb_scbs"), 0);
    ASSERT_EQ(s->update(), 1) << s->dbError().text.toStdString();
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from tb_zl_zljlb where fdb_scbs = 0")).toInt(), 2);
}

} // namespace
