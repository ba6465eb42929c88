// The backend's trace of the statements run, read as the window sweep reads it: a write a tie holds
// in a transaction of its own is found, whether a statement or a DataWindow's update(true, false)
// makes it and whatever the transaction object is called; the same write in a retried save, or in a
// transaction whose ties are off, is not.

#include "main/ties/TieWrites.h"
#include "runtime/dw/DataStore.h"
#include "support/TestDb.h"

#include <QFile>

#include <gtest/gtest.h>

namespace vq::test {
namespace {

class TieTraceDb : public DbTest {};

TEST_F(TieTraceDb, ABareWriteOfATiedTableIsFoundAndARetriedOneIsNot)
{
    ASSERT_EQ(seedAsStored(db(), "insert into tb_zl_xmb (fds_xmbm, fds_xmmc, fdb_scbs) values ('P1', 'A', 0)"), 0) << db().SQLErrText.toStdString();
    QFile layout(QStringLiteral(VQ_SOURCE_DIR "/tests/main/ties/planted/src/rentlib/d_planted_dl.dw"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    const QString syntax = QString::fromUtf8(layout.readAll());
    std::unique_ptr<Transaction> link = secondConnection();
    QStringList found;
    int writes = 0;
    {
        TieWriteTrace trace;
        // By hand, on sqlca.
        ASSERT_EQ(db().begin(), 0);
        ASSERT_EQ(db().execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fdb_scbs) values ('D1', 'P1', 0)"), 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(db().commit(), 0);
        // A DataWindow's update keeping its flags, as a retried save calls it, but in a bare transaction.
        dw::DataStore ds;
        QString error;
        ASSERT_EQ(ds.create(syntax, &error), 1) << error.toStdString();
        ds.setTransObject(&db());
        const int row = ds.insertRow(0);
        ds.setItem(row, QStringLiteral("fds_dlbm"), QStringLiteral("D2"));
        ds.setItem(row, QStringLiteral("fds_xmbm"), QStringLiteral("P1"));
        ASSERT_EQ(db().begin(), 0);
        ASSERT_EQ(ds.update(true, false), 1) << ds.dbError().text.toStdString();
        ASSERT_EQ(db().commit(), 0);
        // A transaction object of another name.
        ASSERT_EQ(link->begin(), 0);
        ASSERT_EQ(link->execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fdb_scbs) values ('D3', 'P1', 0)"), 0) << link->SQLErrText.toStdString();
        ASSERT_EQ(link->commit(), 0);
        // In a retried save, and with the ties off: let through.
        EXPECT_EQ(saveRetrying(db(), [&] { return db().execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fdb_scbs) values ('D4', 'P1', 0)") == 0; }), 0);
        ASSERT_EQ(db().begin(), 0);
        ASSERT_EQ(db().tiesOff(), 0);
        ASSERT_EQ(db().execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fdb_scbs) values ('D5', 'P1', 0)"), 0);
        ASSERT_EQ(db().commit(), 0);
        // The ties are on again after that transaction.
        ASSERT_EQ(db().execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fdb_scbs) values ('D6', 'P1', 0)"), 0);
        found = trace.found();
        writes = trace.tieWrites();
    }
    EXPECT_EQ(writes, 6);
    const QStringList want{QStringLiteral("D1"), QStringLiteral("INSERT"), QStringLiteral("D3"), QStringLiteral("D6")};
    ASSERT_EQ(found.size(), want.size()) << found.join(u'\n').toStdString();
    for (int i = 0; i < want.size(); ++i) {
        EXPECT_TRUE(found[i].startsWith(u"inserts tb_zl_dlb (building_project): ")) << found[i].toStdString();
        EXPECT_TRUE(found[i].contains(want[i])) << found[i].toStdString();
    }
}

} // namespace
} // namespace vq::test
