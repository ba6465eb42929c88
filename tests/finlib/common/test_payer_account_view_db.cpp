// The payer-account view: one row per account and room its customer is tied to by a registration or
// a lease, current while one tie is live, former once all are history.
#include "support/TestDb.h"
#include "support/TieParents.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class PayerAccountViewDb : public test::DbTest {
protected:
    // The view reads stored rows: written as a stored database holds them, accounts of customers
    // not there included.
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_EQ(test::seedAsStored(db(), sql, params), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }
};

TEST_F(PayerAccountViewDb, EachAccountIsListedPerRoomAsACurrentOrFormerPayer)
{
    // A tie: registration (kind "0", "1", "2", "" for none) or lease ("L"), room (none when null),
    // deleted flag.
    struct Tie { const char *kind, *room; int scbs; };
    struct Case {
        const char *name;
        bool customer;            // the account's customer row exists
        int accountScbs;
        std::vector<Tie> ties;
        QStringList expected;     // room|fdb_lskh|fds_rzlx, ordered by room
        bool formerAccount = false;   // the customer also holds a deleted account
    };
    const Case cases[] = {
        {"a live owner", true, 0, {{"0", "001001001001", 0}}, {"001001001001|0|0"}},
        {"an owner who moved out", true, 0, {{"0", "001001001001", 1}}, {"001001001001|1|0"}},
        {"moved out and registered again in the room", true, 0, {{"2", "001001001001", 1}, {"0", "001001001001", 0}},
         {"001001001001|0|0"}},
        {"tied to two rooms", true, 0, {{"0", "001001001001", 0}, {"1", "001001001002", 1}},
         {"001001001001|0|0", "001001001002|1|1"}},
        {"a tenant with a lease, not yet moved in", true, 0, {{"L", "001001001003", 0}}, {"001001001003|0|1"}},
        {"a deleted lease", true, 0, {{"L", "001001001003", 1}}, {"001001001003|1|1"}},
        {"a tenant moved in under a live lease", true, 0, {{"L", "001001001003", 0}, {"1", "001001001003", 0}},
         {"001001001003|0|1"}},
        {"no room at all", true, 0, {}, {"|1|"}},
        {"a deleted account", true, 1, {{"0", "001001001001", 0}}, {"001001001001|0|0"}},
        {"an account whose customer row is missing", false, 0, {{"0", "001001001001", 0}}, {"001001001001|0|0"}},
        {"no room, the customer holding a former account too", true, 0, {}, {"|1|"}, true},
        {"a former account's customer tied to a room", true, 0, {{"0", "001001001001", 0}}, {"001001001001|0|0"}, true},
        {"a registration without a room", true, 0, {{"0", nullptr, 0}}, {"|1|"}},
        {"moved out, the lease still live", true, 0, {{"1", "001001001003", 1}, {"L", "001001001003", 0}}, {"001001001003|0|1"}},
        {"a live member, the lease deleted", true, 0, {{"2", "001001001003", 0}, {"L", "001001001003", 1}}, {"001001001003|0|2"}},
        {"a member moved out, the lease deleted", true, 0, {{"2", "001001001003", 1}, {"L", "001001001003", 1}},
         {"001001001003|1|1"}},
        {"a member and an owner, both live", true, 0, {{"2", "001001001001", 0}, {"0", "001001001001", 0}}, {"001001001001|0|0"}},
        {"a deleted lease, then a live one", true, 0, {{"L", "001001001003", 1}, {"L", "001001001003", 0}}, {"001001001003|0|1"}},
        {"a lease in one room, a registration in another", true, 0, {{"L", "001001001003", 0}, {"0", "001001001001", 1}},
         {"001001001001|1|0", "001001001003|0|1"}},
        {"registered again, then moved out of the later", true, 0, {{"0", "001001001001", 0}, {"0", "001001001001", 1}},
         {"001001001001|0|0"}},
        {"two deleted leases", true, 0, {{"L", "001001001003", 1}, {"L", "001001001003", 1}}, {"001001001003|1|1"}},
        {"a live lease, then a deleted one", true, 0, {{"L", "001001001003", 0}, {"L", "001001001003", 1}}, {"001001001003|0|1"}},
        {"live without a kind, the lease deleted", true, 0, {{"", "001001001003", 0}, {"L", "001001001003", 1}},
         {"001001001003|0|1"}},
        {"moved out as a member, live as a tenant in the room", true, 0, {{"2", "001001001003", 1}, {"1", "001001001003", 0}},
         {"001001001003|0|1"}},
        {"a lease with a room, a registration without", true, 0, {{"0", nullptr, 0}, {"L", "001001001003", 0}},
         {"001001001003|0|1"}},
        {"a deleted account never tied", true, 1, {}, {"|1|"}},
        {"two rooms, a former account too", true, 0, {{"L", "001001001003", 1}, {"0", "001001001001", 0}},
         {"001001001001|0|0", "001001001003|1|1"}, true},
    };
    // Every row the view should give: account|room|fdb_lskh|fds_rzlx|customer|name|code|deleted|sex|phone.
    QStringList whole;
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString customer = QStringLiteral("KH001%1").arg(n, 5, 10, QLatin1Char('0'));
        const QString account = QStringLiteral("001%1").arg(n, 5, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values (?, ?, ?)"), {account, customer, c.accountScbs});
        const QString former = QStringLiteral("002%1").arg(n, 5, 10, QLatin1Char('0'));
        if (c.formerAccount)
            exec(QStringLiteral("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values (?, ?, 1)"), {former, customer});
        const QString person = c.customer ? QStringLiteral("%1|客户%2|KH%2|%3|女|5550123").arg(customer).arg(n) : customer + QStringLiteral("|||%1||");
        for (const QString &row : c.expected) {
            whole << account + u'|' + row + u'|' + person.arg(c.accountScbs);
            if (c.formerAccount)
                whole << former + u'|' + row + u'|' + person.arg(1);
        }
        if (c.customer)
            exec(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_zjm, fds_khxb, fds_lxdh) values (?, ?, ?, '女', '5550123')"),
                 {customer, QStringLiteral("客户%1").arg(n), QStringLiteral("KH%1").arg(n)});
        int t = 0;
        QStringList rooms;
        for (const Tie &tie : c.ties) {
            const QString code = QStringLiteral("0012026031%1%2").arg(n, 2, 10, QLatin1Char('0')).arg(++t, 2, 10, QLatin1Char('0'));
            const QVariant room = tie.room ? QVariant(QString::fromLatin1(tie.room)) : QVariant();
            if (tie.room && !rooms.contains(QString::fromLatin1(tie.room)))
                rooms << QString::fromLatin1(tie.room);
            if (QString::fromLatin1(tie.kind) == u"L") {
                // A lease as a stored database holds it: its customer's row may be the one missing.
                ASSERT_EQ(db().begin(), 0);
                ASSERT_EQ(db().tiesOff(), 0);
                exec(QStringLiteral("insert into tb_zl_zljlb (fds_zlbm, fds_khbm, fds_fcbm, fdb_scbs) values (?, ?, ?, ?)"),
                     {code, customer, room, tie.scbs});
                ASSERT_EQ(db().commit(), 0);
            } else if (!tie.room || test::giveRooms(db(), {QString::fromLatin1(tie.room)}) == 0)
                exec(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs) values (?, ?, ?, ?, ?)"),
                     {code, customer, room, *tie.kind ? QVariant(QString::fromLatin1(tie.kind)) : QVariant(), tie.scbs});
        }
        QStringList got;
        auto cur = db().open(QStringLiteral("select fds_fcbm, fdb_lskh, fds_rzlx, fds_khbm, fds_khmc, fds_zjm, fdb_scbs, fds_khxb, fds_lxdh "
                                            "from v_zl_khzhb where fds_zhbm = ? order by fds_fcbm"),
                             {account});
        while (cur->fetch() == 0) {
            got << QStringLiteral("%1|%2|%3").arg(cur->value(0).toString(), cur->value(1).toString(), cur->value(2).toString());
            EXPECT_EQ(cur->value(3).toString(), customer);
            EXPECT_EQ(cur->value(4).toString(), c.customer ? QStringLiteral("客户%1").arg(n) : QString());
            EXPECT_EQ(cur->value(5).toString(), c.customer ? QStringLiteral("KH%1").arg(n) : QString());
            EXPECT_EQ(cur->value(6).toInt(), c.accountScbs);
            EXPECT_EQ(cur->value(7).toString(), c.customer ? QStringLiteral("女") : QString());
            EXPECT_EQ(cur->value(8).toString(), c.customer ? QStringLiteral("5550123") : QString());
        }
        EXPECT_EQ(got, c.expected);
        // Read by room, as a room's payer list narrows it: the same rows with a room.
        QStringList byRoom;
        rooms.sort();
        for (const QString &room : std::as_const(rooms)) {
            auto r = db().open(QStringLiteral("select fds_fcbm, fdb_lskh, fds_rzlx from v_zl_khzhb where fds_fcbm = ? and fds_zhbm = ?"),
                               {room, account});
            while (r->fetch() == 0)
                byRoom << QStringLiteral("%1|%2|%3").arg(r->value(0).toString(), r->value(1).toString(), r->value(2).toString());
        }
        QStringList withRoom = c.expected;
        withRoom.removeIf([](const QString &row) { return row.startsWith(u'|'); });
        EXPECT_EQ(byRoom, withRoom);
    }
    // The whole view, read as the drop-downs read it (no condition, or grouped, which the database
    // cannot fold into the view), gives the same rows, every account at least once.
    whole.sort();
    const QString columns = QStringLiteral("fds_zhbm, fds_fcbm, fdb_lskh, fds_rzlx, fds_khbm, fds_khmc, fds_zjm, fdb_scbs, fds_khxb, fds_lxdh");
    for (const QString &sql : {QStringLiteral("select %1 from v_zl_khzhb").arg(columns),
                               QStringLiteral("select distinct %1 from v_zl_khzhb").arg(columns)}) {
        SCOPED_TRACE(sql.toStdString());
        QStringList got;
        auto cur = db().open(sql);
        while (cur->fetch() == 0) {
            QStringList values;
            for (int i = 0; i < 10; ++i)
                values << cur->value(i).toString().trimmed();
            got << values.join(u'|');
        }
        got.sort();
        EXPECT_EQ(got, whole);
    }
    QStringList accounts, listed;
    for (const QString &row : std::as_const(whole)) {
        const QStringList v = row.split(u'|');
        const QString entry = v[0] + u'|' + v[4] + u'|' + v[5];
        if (!accounts.contains(entry))
            accounts << entry;
    }
    auto cur = db().open(QStringLiteral("select fds_zhbm, fds_khbm, fds_khmc from v_zl_khzhb group by fds_zhbm, fds_khbm, fds_khmc"));
    while (cur->fetch() == 0)
        listed << cur->value(0).toString().trimmed() + u'|' + cur->value(1).toString().trimmed() + u'|' + cur->value(2).toString().trimmed();
    listed.sort();
    EXPECT_EQ(listed, accounts);
}

TEST_F(PayerAccountViewDb, ARoomsCurrentPayersAreTheLiveAccountsOfItsLiveTies)
{
    // The desk's question: who pays for this room now.
    exec(QStringLiteral("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100001', 'KH00100001'), ('00100002', 'KH00100002'), "
                        "('00100003', 'KH00100003')"));
    exec(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc) values ('KH00100001', '业主'), ('KH00100002', '前业主'), "
                        "('KH00100003', '租户')"));
    ASSERT_EQ(test::giveRooms(db(), {QStringLiteral("001001001001")}), 0);
    exec(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs) values "
                        "('001202603100001', 'KH00100001', '001001001001', '0', 0), ('001202603100002', 'KH00100002', '001001001001', '0', 1)"));
    exec(QStringLiteral("insert into tb_zl_zljlb (fds_zlbm, fds_khbm, fds_fcbm) values ('001202603100001', 'KH00100003', '001001001001')"));
    QStringList names;
    auto cur = db().open(QStringLiteral("select fds_khmc from v_zl_khzhb where fds_fcbm = ? and fdb_lskh = 0 and fdb_scbs = 0 "
                                        "order by fds_zhbm"),
                         {QStringLiteral("001001001001")});
    while (cur->fetch() == 0)
        names << cur->value(0).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("业主"), QStringLiteral("租户")}));
}

} // namespace
