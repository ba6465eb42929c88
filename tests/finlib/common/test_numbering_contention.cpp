// Two workstations each saving numbered records as fast as they can, every save drawing its code
// inside its transaction through saveRetrying with its usual attempts: no save is refused, no code
// is stored twice and none is skipped. Customers, registrations, receivables, the rooms of one
// building and the entries of one dictionary type, each on its own table.
#include "reclib/ZlFixture.h"
#include "support/TieParents.h"

#include "finlib/balances/w_cw_fyxz.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "syslib/dictionary/w_zdwh.h"

#include <QThread>
#include <atomic>
#include <functional>

using namespace vq;
using namespace vq::test;

namespace {

class NumberingContentionDb : public ZlDb {};

TEST_F(NumberingContentionDb, TwoWorkstationsSavingAtOnceHaveNoSaveRefusedNoCodeTwiceAndNoGap)
{
    const QString day = db().serverNow().date().toString(QStringLiteral("yyyyMMdd"));
    ASSERT_EQ(day.size(), 8);
    using Next = std::function<QString(Transaction &, CodesUsedUp &)>;
    struct Kind {
        const char *name;
        int each;                  // saves per workstation
        Next next;
        const char *insert;        // the code is the one value
        const char *codes;         // the codes stored, in order
        QString prefix;
        int width, first;
    };
    const QString building = QStringLiteral("001001001");
    // Three-digit rooms and dictionary entries stop at 999: 450 each there.
    const Kind kinds[] = {
        {"customers", 500, next_khbm, "insert into tb_zl_khdab (fds_khbm, fds_khmc) values (?, '客户')",
         "select fds_khbm from tb_zl_khdab order by fds_khbm", QStringLiteral("KH001"), 5, 1},
        {"registrations", 500, next_djbh, "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm) values (?, 'KH00100001', '001001002001')",
         "select fds_djbh from tb_zl_rzdjb order by fds_djbh", QStringLiteral("001") + day, 4, 1},
        {"receivables", 500, w_cw_fyxz::wf_getysbm,
         "insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje) values (?, '001001002001', '00100001', '001001004', 10)",
         "select fds_ysbm from tb_cw_ysmxb order by fds_ysbm", QStringLiteral("001") + day, 5, 1},
        {"rooms of one building", 450,
         [building](Transaction &t, CodesUsedUp &usedUp) {
             return nextCode(t, prefixedSequence(QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"), building, 3, QStringLiteral("满")),
                             usedUp);
         },
         "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm) values (?, '101', '001001', '001001001')",
         "select fds_fcbm from tb_zl_fczlb where fds_dlbm = '001001001' order by fds_fcbm", building, 3, 1},
        {"entries of one dictionary type", 450,
         [](Transaction &t, CodesUsedUp &usedUp) {
             return w_zdwh::wf_fds_zdbm_max(t, usedUp, QStringLiteral("038"), QStringLiteral("001"));
         },
         "insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc) values (?, '038', '条目')",
         "select fds_zdbm from tb_gy_xtzdwh where fds_bm = '038' order by fds_zdbm", QStringLiteral("138"), 3, 2},
    };
    // The rooms' building, under its project.
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fds_xmmc, fdb_scbs) values ('001001', '花园', 0)"), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fdb_scbs) values (?, '001001', 0)", {building}), 0)
        << db().SQLErrText.toStdString();
    ASSERT_EQ(test::giveFeeItems(db(), {QStringLiteral("001001004")}), 0) << db().SQLErrText.toStdString();
    // The registrations' and the receivables' room, in a building of its own.
    ASSERT_EQ(db().execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fdb_scbs) values ('001001002', '001001', 0)"), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm) values ('001001002001', '101', '001001', '001001002')"),
              0)
        << db().SQLErrText.toStdString();
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        std::atomic<int> refused{0}, unconnected{0};
        auto workstation = [&] {
            Transaction t;
            if (fresh().connect(t) != 0) {
                ++unconnected;
                return;
            }
            for (int i = 0; i < k.each; ++i) {
                CodesUsedUp usedUp;
                const int rc = saveRetrying(t, [&] {
                    const QString code = k.next(t, usedUp);
                    return !code.isNull() && t.execute(QString::fromUtf8(k.insert), {code}) == 0;
                });
                if (rc != 0)
                    ++refused;
            }
            t.disconnect();
        };
        std::unique_ptr<QThread> one(QThread::create(workstation)), two(QThread::create(workstation));
        one->start();
        two->start();
        ASSERT_TRUE(one->wait(240000));
        ASSERT_TRUE(two->wait(240000));
        ASSERT_EQ(unconnected.load(), 0);
        EXPECT_EQ(refused.load(), 0) << "saves refused of " << 2 * k.each;
        QStringList expected;
        for (int n = k.first; n < k.first + 2 * k.each; ++n)
            expected << k.prefix + zeroPadded(QString::number(n), k.width);
        const QStringList stored = rows(QString::fromUtf8(k.codes));
        EXPECT_EQ(stored.size(), 2 * k.each);
        EXPECT_TRUE(stored == expected) << "first stored " << stored.value(0).toStdString() << ", last "
                                        << stored.value(stored.size() - 1).toStdString();
    }
}

} // namespace
