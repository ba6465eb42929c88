// The move-in and lease registration dialog, opened by name as the move-in console opens it: a
// gstru_cs with the mode, "add" and the room or the record's code, and the console's list, which a
// save narrows to the saved record.

#include "reclib/FormSight.h"
#include "support/OtherWorkstation.h"
#include "support/UiHarness.h"

#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/rooms/f_getstring.h"
#include "reclib/customers/uo_khlx.h"
#include "reclib/movein/w_zl_rzgl_dj.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "syslib/settings/gstru_cs.h"

#include <QApplication>

using namespace vq;
using namespace vq::test;

static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString kRoom = QStringLiteral("001001001001");
const QString kRoom2 = QStringLiteral("001001001002");

class RegistrationDialogDb : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        gs_ywdbm = QStringLiteral("001");
        gs_czybm = QStringLiteral("00000007");
        gs_czyxm = QStringLiteral("王五");
        gs_ts = QStringLiteral("提示信息");
        sappname = QStringLiteral("蓝桥物业管理系统");
        exec("insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fds_ywdbm) values ('00000007', '0007', '王五', '001')");
        exec("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园小区', 0, '001')");
        exec("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs) values ('001001001', '001001', 'B1', '一号楼', 0)");
        exec("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_fchm, fdn_jzmj, fdn_tnmj, fdn_symj, fdb_scbs) values "
             "('001001001001', 'B1-1-101', '001001', '001001001', '1', 95.5, 80, 70, 0), "
             "('001001001002', 'B1-1-102', '001001', '001001001', '102', 95.55, 50, 0, 0)");
        exec("insert into tb_gy_xtcsb (fds_ywdbm, fdn_zd3) values ('001', 1)");
        today = db().serverNow().date().toString(QStringLiteral("yyyyMMdd"));
        list = std::make_unique<ui::DwControl>();
    }
    void TearDown() override
    {
        list.reset();
        UiDbTest::TearDown();
        gs_ywdbm.clear();
        gs_czybm.clear();
        gs_czyxm.clear();
        gs_ts = QStringLiteral("提示信息");   // the program's own, for the tests after
        sappname.clear();
    }
    // The world the dialog opens on, seeded as a stored database holds it: registrations under
    // leases the fixture does not make included.
    void exec(const char *sql, const QVariantList &args = {})
    {
        ASSERT_EQ(test::seedAsStored(db(), QString::fromUtf8(sql), args), 0) << sql << ": " << db().SQLErrText.toStdString();
    }
    QStringList rows(const char *sql)
    {
        QStringList out;
        auto c = reader().open(QString::fromUtf8(sql));
        while (c->fetch() == 0) {
            QStringList values;
            for (int i = 0; i < c->columnCount(); ++i) {
                const QVariant v = c->value(i);
                const auto d = v.isNull() ? std::nullopt : Decimal::fromVariant(v);
                values << (d && v.typeId() != QMetaType::QString ? d->normalized().toString() : v.toString().trimmed());
            }
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    // Opens the dialog as the console does, the list showing `layout`, and runs `script` on it.
    void openDialog(const QString &mode, const QString &record, const QString &layout, std::function<void(w_zl_rzgl_dj *)> script)
    {
        list->setDataObject(layout);
        list->setTransObject(&db());
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), [&](ui::Window *w) {
            ran = true;
            script(static_cast<w_zl_rzgl_dj *>(w));
            if (ui::isValid(w) && w->isOpen())
                w->forceClose();
        });
        gstru_cs cs;
        cs.s[1] = mode;
        cs.s[2] = record;
        cs.dw[1] = list.get();
        open(QStringLiteral("w_zl_rzgl_dj"), QVariant::fromValue(cs));
        EXPECT_TRUE(ran);
    }
    static void typeCustomer(w_zl_rzgl_dj *w, const QString &name) { setField(w->idw_kh(), QStringLiteral("fds_khmc"), name); }
    static void save(w_zl_rzgl_dj *w) { click(w, QStringLiteral("cb_1")); }

    QString today;
    std::unique_ptr<ui::DwControl> list;
};

TEST_F(RegistrationDialogDb, AnOwnerMovesInWithCustomerRegistrationHeadFlagAndTheListNarrowedToIt)
{
    // The gas meter is no longer billed; the room's earlier start reading is the last occupant's.
    exec("update tb_zl_ejfyb set fdb_scbs = 1 where fds_ejfybm = '001002003'");
    exec("insert into tb_zl_cbdsb (fds_cbbm, fds_ejfybm, fds_fcbm, fdn_csds, fdb_scbs, fds_khbm) values "
         "(?, '001002001', '001001001001', 12, 0, 'KH00100007')",
         {QStringLiteral("001") + today + QStringLiteral("0007")});
    // Another room's registration of today already holds the first number.
    exec("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
         "(?, 'KH00100007', '001001001002', '0', 1, 1, 0)",
         {QStringLiteral("001") + today + QStringLiteral("0001")});
    bool closed = false;
    openDialog(QStringLiteral("rz"), QStringLiteral("add") + kRoom, QStringLiteral("d_zl_rzdj"), [&](w_zl_rzgl_dj *w) {
        EXPECT_EQ(w->title(), QStringLiteral("入住登记"));
        EXPECT_EQ(w->tabpage_1->text(), QStringLiteral("入住登记"));
        EXPECT_FALSE(w->cb_3->isVisible());
        EXPECT_FALSE(w->cb_9->isVisible());
        EXPECT_LT(w->uo_kh->y(), w->dw_1->y()) << "the customer above the registration";
        EXPECT_EQ(w->idw_kh()->getItemString(1, QStringLiteral("fds_zjm")), QStringLiteral("AB1001"));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_fcbm")), QStringLiteral("B1-1-101"));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_jdr")), QStringLiteral("王五"));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_zlff")), QStringLiteral("未发"));
        EXPECT_EQ(w->dw_1->getItemDate(1, QStringLiteral("fdd_rzrq")), db().serverNow().date()) << w->dw_1->getItem(1, QStringLiteral("fdd_rzrq")).toString().toStdString() << " rows " << w->dw_1->rowCount();
        grab(w, QStringLiteral("w_zl_rzgl_dj_rz.png"));
        EXPECT_EQ(formSight(w->dw_1).cut.join(QLatin1Char(',')), QString());
        // The name button offers every customer.
        QString offered;
        responder.onWindow(QStringLiteral("w_zl_khxz"), [&](ui::Window *picker) {
            offered = message().PowerObjectParm.value<gstru_cs>().s.value(1);
            picker->close();
        });
        EXPECT_EQ(w->idw_kh()->describe(QStringLiteral("b_khmc.visible")), QStringLiteral("1"));
        w->idw_kh()->pressButton(QStringLiteral("b_khmc"), 1);
        EXPECT_EQ(offered, QStringLiteral("all"));
        typeCustomer(w, QStringLiteral("张三"));
        QObject::connect(w, &ui::Window::closed, [&] { closed = true; });
        save(w);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(responder.messageTexts(), QStringList());
    const QString number = QStringLiteral("001") + today + QStringLiteral("0002");
    EXPECT_EQ(rows("select fds_khbm, fds_khmc, fds_zjm, fds_yhzgx, fds_czybm, fds_ywdbm, fdb_scbs from tb_zl_khdab"),
              QStringList{QStringLiteral("KH00100001|张三|AB1001|户主|00000007|001|0")});
    EXPECT_EQ(rows("select fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fds_czybm, fds_ywdbm from tb_zl_rzdjb "
                   "where fds_fcbm = '001001001001'"),
              QStringList{number + QStringLiteral("|KH00100001|001001001001|0|1|1|00000007|001")});
    const QString meter = QStringLiteral("001") + today;
    EXPECT_EQ(rows("select fds_cbbm, fds_ejfybm, fds_khbm, fdn_csds, fdb_cbbs, fdb_scbs, fds_czybm from tb_zl_cbdsb order by fds_cbbm"),
              (QStringList{meter + QStringLiteral("0007|001002001|KH00100007|12|0|1|"),
                           meter + QStringLiteral("0008|001002001|KH00100001||0|0|00000007"),
                           meter + QStringLiteral("0009|001002002|KH00100001||0|0|00000007")}));
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->getItemString(1, QStringLiteral("fds_djbh")), number);
}

TEST_F(RegistrationDialogDb, TheHiddenImportRegistersTheNamedOccupantsOfNeverRegisteredRoomsOfGrantedProjects)
{
    // A second project the operator is not granted, a room moved out of, a room without a name.
    exec("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001002', 'C', '别的小区', 0, '001')");
    exec("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs) values ('001002001', '001002', 'D1', '二号楼', 0)");
    exec("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_fchm, fdn_jzmj, fdb_scbs) values "
         "('001001001003', 'B1-1-103', '001001', '001001001', '103', 90, 0), "
         "('001001001004', 'B1-1-104', '001001', '001001001', '104', 90, 0), "
         "('001001001005', 'B1-1-105', '001001', '001001001', '105', 90, 1), "
         "('001002001001', 'D1-1-101', '001002', '001002001', '101', 90, 0)");
    exec("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000007', '001001')");
    exec("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
         "('001202001010001', 'KH00100090', '001001001002', '0', 1, 1, 1)");
    exec("insert into fjzl (fds_fjh, fds_khmc) values ('B1-1-101', '张三'), ('B1-1-102', '李四'), ('B1-1-103', ' 空房 '), "
         "('B1-1-105', '王五'), ('D1-1-101', '赵六')");
    openDialog(QStringLiteral("rz"), QStringLiteral("add") + kRoom, QStringLiteral("d_zl_rzdj"), [&](w_zl_rzgl_dj *w) {
        w->cb_3->trigger(QStringLiteral("clicked"));
        EXPECT_TRUE(w->isOpen());
    });
    EXPECT_EQ(responder.messageTexts(), QStringList());
    EXPECT_EQ(rows("select r.fds_fcbm, k.fds_khmc, r.fds_jdr, r.fdb_zhbs, r.fdb_hzbs, k.fds_yhzgx from tb_zl_rzdjb r "
                   "join tb_zl_khdab k on k.fds_khbm = r.fds_khbm where r.fdb_scbs = 0"),
              QStringList{QStringLiteral("001001001001|张三|王五|1|1|户主")});
    EXPECT_EQ(rows("select count(*) from tb_zl_cbdsb where fds_fcbm = '001001001001' and fdb_scbs = 0"), QStringList{QStringLiteral("3")});
}

TEST_F(RegistrationDialogDb, ANewRegistrationNeverMakesASecondHeadOfHousehold)
{
    struct Case {
        const char *name;
        const char *existing;  // the room's live registration before, or none
        const char *head;      // the new registration's head flag
    };
    const Case cases[] = {
        {"a room without a head", nullptr, "1"},
        {"a room whose resident heads it", "'0', 1, 1, null, 0", "0"},
        {"a room let to a tenant", "'1', 1, 0, '001202401010001', 0", "0"},
        {"a room whose head has moved out", "'0', 1, 1, null, 1", "1"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from tb_zl_rzdjb");
        if (c.existing)
            exec(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fds_zlbm, fdb_scbs) "
                                "values ('00120240101000%1', 'KH00100090', '001001001001', %2)")
                     .arg(++n)
                     .arg(QString::fromLatin1(c.existing))
                     .toUtf8()
                     .constData());
        openDialog(QStringLiteral("rz"), QStringLiteral("add") + kRoom, QStringLiteral("d_zl_rzdj"), [&](w_zl_rzgl_dj *w) {
            typeCustomer(w, QStringLiteral("李四"));
            save(w);
        });
        EXPECT_EQ(responder.messageTexts(), QStringList());
        EXPECT_EQ(rows("select fdb_hzbs, fdb_zhbs from tb_zl_rzdjb where fds_khbm <> 'KH00100090'").value(0),
                  QString::fromLatin1(c.head) + QStringLiteral("|1"));
    }
}

TEST_F(RegistrationDialogDb, AFailedMoveInKeepsTheDialogWithTheOperatorsInputAndWritesNothing)
{
    // The database refuses the customer: a second customer of that name.
    exec("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values ('KH00100001', '张三', 0)");
    exec("create unique index ux_test_khmc on tb_zl_khdab (fds_khmc)");
    openDialog(QStringLiteral("rz"), QStringLiteral("add") + kRoom, QStringLiteral("d_zl_rzdj"), [&](w_zl_rzgl_dj *w) {
        typeCustomer(w, QStringLiteral("张三"));
        setField(w->dw_1, QStringLiteral("fds_cqzh"), QStringLiteral("CQ-778"));
        responder.answer(1, QStringLiteral("保存数据失败2...!"));
        save(w);
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("保存数据失败2...!")});
        EXPECT_EQ(w->idw_kh()->getItemString(1, QStringLiteral("fds_khmc")), QStringLiteral("张三"));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_cqzh")), QStringLiteral("CQ-778"));
        for (const char *c : {"fds_khbm", "fds_czybm", "fds_yhzgx"})
            EXPECT_TRUE(w->idw_kh()->getItemString(1, QString::fromLatin1(c)).isEmpty()) << c;
        EXPECT_TRUE(w->dw_1->getItemString(1, QStringLiteral("fds_djbh")).isEmpty());
        EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("fdb_hzbs")).toString(), QStringLiteral("1")) << "the form's own flag";
        EXPECT_EQ(rows("select count(*) from tb_zl_rzdjb"), QStringList{QStringLiteral("0")});

        // The name corrected, the same dialog saves everything.
        responder.clear();
        typeCustomer(w, QStringLiteral("张三丰"));
        save(w);
        EXPECT_EQ(responder.messageTexts(), QStringList());
    });
    EXPECT_EQ(rows("select fds_khbm, fds_khmc from tb_zl_khdab order by fds_khbm"),
              (QStringList{QStringLiteral("KH00100001|张三"), QStringLiteral("KH00100002|张三丰")}));
    EXPECT_EQ(rows("select fds_khbm, fds_cqzh, fdb_hzbs from tb_zl_rzdjb"), QStringList{QStringLiteral("KH00100002|CQ-778|1")});
}

TEST_F(RegistrationDialogDb, ARegistrationTheDatabaseRefusesIsToldByTheFormAndTheSaveAndNothingIsWritten)
{
    if (db().dbms() == Dbms::PostgreSQL) {
        exec("create function test_refuse() returns trigger language plpgsql as $$ begin raise exception 'refused'; end $$");
        exec("create trigger test_refuse before insert on tb_zl_rzdjb for each row execute function test_refuse()");
    } else {
        exec("create trigger test_refuse before insert on tb_zl_rzdjb begin select raise(abort, 'refused'); end");
    }
    openDialog(QStringLiteral("rz"), QStringLiteral("add") + kRoom, QStringLiteral("d_zl_rzdj"), [&](w_zl_rzgl_dj *w) {
        typeCustomer(w, QStringLiteral("张三"));
        responder.answer(1, QStringLiteral("数据输入有误，请检查!")).answer(1, QStringLiteral("保存数据失败1...!"));
        save(w);
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(w->idw_kh()->getItemString(1, QStringLiteral("fds_khmc")), QStringLiteral("张三"));
        EXPECT_TRUE(w->idw_kh()->getItemString(1, QStringLiteral("fds_khbm")).isEmpty());
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messages().value(0).title, QStringLiteral("提示信息"));
    EXPECT_EQ(rows("select count(*) from tb_zl_khdab"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(rows("select count(*) from tb_zl_cbdsb"), QStringList{QStringLiteral("0")});
}

TEST_F(RegistrationDialogDb, TwoWorkstationsRegisteringIntoTwoRoomsAtOnceBothSaveWithDistinctCodes)
{
    std::unique_ptr<Transaction> other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    const QString prefix = QStringLiteral("001") + today;
    openDialog(QStringLiteral("rz"), QStringLiteral("add") + kRoom, QStringLiteral("d_zl_rzdj"), [&](w_zl_rzgl_dj *w) {
        typeCustomer(w, QStringLiteral("张三"));
        // The other workstation has drawn both codes and stored its rows, uncommitted, when this save
        // starts; it commits as this save sends its first INSERT, the new customer's.
        OtherWorkstation theirs(*other, [&](Transaction &t) {
            CodesUsedUp usedUp;
            const QString customer = nextCode(
                t, prefixedSequence(QStringLiteral("tb_zl_khdab"), QStringLiteral("fds_khbm"), QStringLiteral("KH001"), 5, QString()), usedUp);
            const QString number =
                nextCode(t, prefixedSequence(QStringLiteral("tb_zl_rzdjb"), QStringLiteral("fds_djbh"), prefix, 4, QString()), usedUp);
            return t.execute(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values (?, '李四', 0)"), {customer}) == 0
                   && t.execute(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdb_zhbs, fdb_hzbs, fdb_scbs) "
                                               "values (?, ?, ?, 1, 1, 0)"),
                                {number, customer, kRoom2}) == 0;
        });
        int inserts = 0;
        theirs.releaseAtInsert(w->idw_kh(), inserts);
        save(w);
        EXPECT_EQ(theirs.finish(), 0);
        // PostgreSQL refuses the first attempt on the other's number; SQLite lets the save wait for its lock.
        EXPECT_EQ(inserts, testDbms() == Dbms::PostgreSQL ? 2 : 1);
    });
    EXPECT_EQ(responder.messageTexts(), QStringList());
    QStringList customers = rows("select fds_khbm from tb_zl_khdab");
    customers.sort();
    EXPECT_EQ(customers, (QStringList{QStringLiteral("KH00100001"), QStringLiteral("KH00100002")}));
    QStringList numbers = rows("select fds_djbh from tb_zl_rzdjb");
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{prefix + QStringLiteral("0001"), prefix + QStringLiteral("0002")}));
    EXPECT_EQ(rows("select count(*) from tb_zl_rzdjb r join tb_zl_khdab k on k.fds_khbm = r.fds_khbm where r.fds_fcbm = '001001001001' "
                   "and k.fds_khmc = '张三'"),
              QStringList{QStringLiteral("1")});
}

TEST_F(RegistrationDialogDb, AnOwnersRegistrationIsChangedOnlyWhenSomethingChangedAndNoOwnerLivesInALetRoom)
{
    exec("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00100001', '张三', '0', 0)");
    exec("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fdd_rzrq, fds_jdr) values "
         "('001202401010001', 'KH00100001', '001001001001', '0', 1, 1, 0, ?, '李雷'), "
         "('001202402010001', 'KH00100002', '001001001001', '1', 1, 0, 0, ?, '李雷')",
         {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 2, 1), QTime(0, 0))});
    exec("update tb_zl_rzdjb set fds_zlbm = '001202402010001' where fds_djbh = '001202402010001'");
    bool closed = false;
    openDialog(QStringLiteral("rz"), QStringLiteral("001202401010001"), QStringLiteral("d_zl_rzdj"), [&](w_zl_rzgl_dj *w) {
        EXPECT_EQ(w->idw_kh()->getItemString(1, QStringLiteral("fds_khmc")), QStringLiteral("张三")) << "the record's own customer";
        EXPECT_EQ(w->idw_kh()->describe(QStringLiteral("fds_khmc.width")), QStringLiteral("974"));
        save(w);
        EXPECT_TRUE(w->isOpen()) << "nothing changed, nothing done";
        EXPECT_EQ(responder.messageTexts(), QStringList());
        setField(w->dw_1, QStringLiteral("fds_cqzh"), QStringLiteral("CQ-1"));
        responder.answer(1, QStringLiteral("该房间有租户,业主暂时不能成为住户"));
        QObject::connect(w, &ui::Window::closed, [&] { closed = true; });
        save(w);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(rows("select fds_djbh, fds_cqzh, fdb_zhbs, fdb_hzbs from tb_zl_rzdjb order by fds_djbh"),
              (QStringList{QStringLiteral("001202401010001|CQ-1|0|0"), QStringLiteral("001202402010001||1|0")}));
    EXPECT_EQ(rows("select count(*) from tb_zl_cbdsb"), QStringList{QStringLiteral("0")}) << "a changed registration makes no start readings";
}

TEST_F(RegistrationDialogDb, ASaveWithoutACustomerNameAsksForItAndARecordNotFoundLeavesEmptyForms)
{
    openDialog(QStringLiteral("rz"), QStringLiteral("add") + kRoom, QStringLiteral("d_zl_rzdj"), [&](w_zl_rzgl_dj *w) {
        responder.answer(1, QStringLiteral("请输入客户名称"));
        save(w);
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(w->idw_kh()->getColumnName(), QStringLiteral("fds_khmc"));
    });
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请输入客户名称")});
    EXPECT_EQ(rows("select count(*) from tb_zl_khdab"), QStringList{QStringLiteral("0")});

    openDialog(QStringLiteral("cz"), QStringLiteral("001209901010001"), QStringLiteral("d_zl_zldj"), [&](w_zl_rzgl_dj *w) {
        EXPECT_EQ(w->title(), QStringLiteral("出租管理"));
        ASSERT_EQ(w->dw_1->rowCount(), 1);
        EXPECT_TRUE(w->dw_1->getItemString(1, QStringLiteral("fds_zlbm")).isEmpty());
        ASSERT_EQ(w->idw_kh()->rowCount(), 1);
        EXPECT_TRUE(w->idw_kh()->getItemString(1, QStringLiteral("fds_khbm")).isEmpty());
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fdb_zhbs.visible")), QStringLiteral("0"));
    });
}

TEST_F(RegistrationDialogDb, InMoveInModeTheCustomersLastFieldsLeadOnIntoTheRegistration)
{
    // Enter in a field of the household form (a person) or the company form (an organisation).
    exec("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00100001', '张三', '0', 0), "
         "('KH00100002', '某公司', '1', 0)");
    exec("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
         "('001202401010001', 'KH00100001', '001001001001', '0', 1, 1, 0), ('001202401010002', 'KH00100002', '001001001002', '0', 1, 1, 0)");
    exec("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fdb_scbs) values ('001202401010001', '001001001001', 'KH00100001', 0)");
    struct Case {
        const char *mode, *record, *form, *column;
        bool intoForm;
    };
    const Case cases[] = {
        {"rz", "001202401010001", "dw_jt", "fds_yhzh", true},
        {"rz", "001202401010002", "dw_gs", "fds_yhzh", true},
        {"rz", "001202401010002", "dw_gs", "fds_bz", true},
        {"rz", "001202401010001", "dw_jt", "fds_gzdw", false},
        {"cz", "001202401010001", "dw_jt", "fds_yhzh", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.form + " " + c.column);
        const bool movingIn = c.mode[0] == 'r';
        openDialog(QString::fromLatin1(c.mode), QString::fromLatin1(c.record),
                   movingIn ? QStringLiteral("d_zl_rzdj") : QStringLiteral("d_zl_zldj"), [&](w_zl_rzgl_dj *w) {
                       ASSERT_TRUE(focusCell(w, QString::fromLatin1(c.form), 1, QString::fromLatin1(c.column)));
                       key(w, QString(), Qt::Key_Return);
                       processEvents();
                       QWidget *focus = QApplication::focusWidget();
                       EXPECT_EQ(focus == w->dw_1 || w->dw_1->isAncestorOf(focus), c.intoForm);
                   });
    }
}

TEST_F(RegistrationDialogDb, ATenantsLeaseIsSavedWithItsCodeAndTheListNarrowedToIt)
{
    bool closed = false;
    openDialog(QStringLiteral("cz"), QStringLiteral("add") + kRoom, QStringLiteral("d_zl_zldj"), [&](w_zl_rzgl_dj *w) {
        EXPECT_EQ(w->title(), QStringLiteral("出租管理"));
        EXPECT_GT(w->uo_kh->y(), w->dw_1->y()) << "the lease above the tenant";
        EXPECT_EQ(w->dw_1->objectProperty(QStringLiteral("t_fjh"), QStringLiteral("text")), QStringLiteral("B1-1-101"));
        EXPECT_EQ(w->dw_1->objectProperty(QStringLiteral("t_jzmj"), QStringLiteral("text")), QStringLiteral("95.50"));
        EXPECT_EQ(w->dw_1->objectProperty(QStringLiteral("t_tnmj"), QStringLiteral("text")), QStringLiteral("80.00"));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fdb_zhbs.visible")), QStringLiteral("0"));
        // The lease terms carry their tags; the monthly rent's is "房租金额", the start date's "记租日期".
        for (const auto &[column, tag] : {std::pair{"fds_fcbm", "房间编号"}, {"fds_zlhth", "租赁合同号"}, {"fdn_fzje", "房租金额"},
                                          {"fdd_jzrq", "记租日期"}, {"fdn_fczq", "房产租期"}})
            EXPECT_EQ(w->dw_1->describe(QString::fromLatin1(column) + QStringLiteral(".tag")), QString::fromUtf8(tag)) << column;
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_jbr")), QStringLiteral("王五"));
        EXPECT_EQ(w->dw_1->getItemDate(1, QStringLiteral("fdd_jzrq")), db().serverNow().date());

        // The checks in their order: period, rent, start date.
        responder.answer(1, QStringLiteral("请输入租期...!"));
        typeCustomer(w, QStringLiteral("赵六"));
        save(w);
        EXPECT_EQ(w->dw_1->getColumnName(), QStringLiteral("fdn_fczq"));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_fczq"), QStringLiteral("12")));
        responder.answer(1, QStringLiteral("请输入月租金...!"));
        save(w);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_fzje"), QStringLiteral("3000")));
        EXPECT_EQ(responder.messageTexts(), (QStringList{QStringLiteral("请输入租期...!"), QStringLiteral("请输入月租金...!")}));
        grab(w, QStringLiteral("w_zl_rzgl_dj_cz.png"));
        // The lease shows its captions and values; what it keeps for the dialog stays out of sight.
        const FormSight lease = formSight(w->dw_1);
        EXPECT_EQ(lease.cut.join(QLatin1Char(',')), QString());
        for (const QString &shown : lease.inSight)
            EXPECT_FALSE(shown.endsWith(QStringLiteral(": text"))) << shown.toStdString();
        EXPECT_TRUE(lease.inSight.contains(QStringLiteral("t_jzmj: 95.50")));
        QObject::connect(w, &ui::Window::closed, [&] { closed = true; });
        save(w);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(responder.pending(), 0);
    const QString lease = QStringLiteral("001") + today + QStringLiteral("0001");
    EXPECT_EQ(rows("select fds_zlbm, fds_fcbm, fds_khbm, fdn_fczq, fdn_fzje, fdn_czdj, fdn_htzj, fdb_zhbs, fds_czybm, fds_ywdbm from tb_zl_zljlb"),
              QStringList{lease + QStringLiteral("|001001001001|KH00100001|12|3000|31.41|36000|0|00000007|001")});
    EXPECT_EQ(rows("select fds_khbm, fds_khmc, fds_yhzgx from tb_zl_khdab"), QStringList{QStringLiteral("KH00100001|赵六|")})
        << "a tenant not yet living there heads no household";
    EXPECT_EQ(rows("select count(*) from tb_zl_rzdjb"), QStringList{QStringLiteral("0")}) << "a lease is no registration";
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->getItemString(1, QStringLiteral("fds_zlbm")), lease);
}

TEST_F(RegistrationDialogDb, SavingAnExistingLeaseSetsTheFlagsOnlyOnItsLiveRegistration)
{
    exec("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values ('KH00100001', '赵六', 0)");
    exec("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fdn_fczq, fdn_fzje, fdd_jzrq, fdb_zhbs, fdb_scbs) "
         "values ('001202401010001', '001001001001', 'KH00100001', 12, 3000, ?, 1, 0)",
         {QDateTime(QDate(2024, 1, 1), QTime(0, 0))});
    exec("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fds_zlbm, fdb_scbs) values "
         "('001202401010001', 'KH00100001', '001001001001', '1', 1, 1, '001202401010001', 0), "
         "('001202301010001', 'KH00100001', '001001001001', '1', 1, 1, '001202301010001', 1), "
         "('001202402020001', 'KH00100001', '001001001002', '0', 1, 1, null, 0), "
         "('001202401010002', 'KH00100005', '001001001001', '2', 1, 0, '001202401010001', 0)");
    openDialog(QStringLiteral("cz"), QStringLiteral("001202401010001"), QStringLiteral("d_zl_zldj"), [&](w_zl_rzgl_dj *w) {
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fdb_zhbs.visible")), QStringLiteral("1")) << "a registration carries the lease";
        EXPECT_EQ(w->idw_kh()->getItemString(1, QStringLiteral("fds_khmc")), QStringLiteral("赵六"));
        EXPECT_EQ(w->idw_kh()->describe(QStringLiteral("fds_khmc.width")), QStringLiteral("974"));
        EXPECT_EQ(w->idw_kh()->describe(QStringLiteral("b_khmc.visible")), QStringLiteral("0")) << "no other customer";
        ASSERT_TRUE(clickCheckBox(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdb_zhbs")));
        save(w);
    });
    EXPECT_EQ(responder.messageTexts(), QStringList());
    EXPECT_EQ(rows("select fds_djbh, fdb_zhbs, fdb_hzbs from tb_zl_rzdjb order by fds_djbh"),
              (QStringList{QStringLiteral("001202301010001|1|1"), QStringLiteral("001202401010001|0|0"),
                           QStringLiteral("001202401010002|1|0"), QStringLiteral("001202402020001|1|1")}));
    EXPECT_EQ(rows("select fdb_zhbs from tb_zl_zljlb"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(list->rowCount(), 1);
}

// The lease terms as the operator types them, on a room of 95.50 building, 80 inner and 70 usable
// area (the second room: 95.55, 50 and 0).
TEST_F(RegistrationDialogDb, TheLeaseTermsFollowOneAnotherAsTheyAreTyped)
{
    struct Step {
        const char *column, *text;
    };
    struct Case {
        const char *name;
        const char *basis;  // fdn_zd3, or null
        const char *room;
        std::vector<Step> steps;
        const char *amounts;  // fdn_fzje|fdn_czdj|fdn_htzj after the steps, or not looked at
        const char *end;      // fdd_zzrq, empty for none, or not looked at
    };
    const Case cases[] = {
        {"inner area, rent typed", "2", "001001001001", {{"fdn_fzje", "3000"}, {"fdn_fczq", "12"}}, "3000|37.5|36000", nullptr},
        {"building area, unit price typed", "1", "001001001001", {{"fdn_czdj", "30"}, {"fdn_fczq", "6"}}, "2865|30|17190", nullptr},
        {"basis 0 as basis 1", "0", "001001001001", {{"fdn_czdj", "30"}, {"fdn_fczq", "6"}}, "2865|30|17190", nullptr},
        {"the total from the unrounded rent", "1", "001001001002", {{"fdn_fczq", "12"}, {"fdn_czdj", "33.33"}},
         "3184.68|33.33|38216.18", nullptr},
        {"the unrounded rent, the unit price typed first", "1", "001001001002", {{"fdn_czdj", "33.33"}, {"fdn_fczq", "12"}},
         "3184.68|33.33|38216.18", nullptr},
        {"a rent typed over the unit price's is the rent", "1", "001001001002",
         {{"fdn_czdj", "33.33"}, {"fdn_fzje", "3184.68"}, {"fdn_fczq", "12"}}, "3184.68|33.33|38216.16", nullptr},
        {"total typed", "2", "001001001002", {{"fdn_fczq", "3"}, {"fdn_htzj", "10000"}}, "3333.33|66.67|10000", nullptr},
        {"total typed without an area", "3", "001001001002", {{"fdn_fczq", "3"}, {"fdn_htzj", "10000"}}, "3333.33|0|10000", nullptr},
        {"no basis: the rent leaves the unit price", nullptr, "001001001001", {{"fdn_czdj", "5"}, {"fdn_fzje", "3000"}},
         "3000|5|", nullptr},
        {"a year from mid-March", "1", "001001001001", {{"fdn_fczq", "12"}, {"fdd_jzrq", "2024-03-15"}}, nullptr, "2025-03-14"},
        {"one month from the first", "1", "001001001001", {{"fdd_jzrq", "2024-01-01"}, {"fdn_fczq", "1"}}, nullptr, "2024-01-31"},
        {"fourteen months across two years", "1", "001001001001", {{"fdd_jzrq", "2024-11-10"}, {"fdn_fczq", "14"}}, nullptr,
         "2026-01-09"},
        {"a year from December", "1", "001001001001", {{"fdd_jzrq", "2024-12-05"}, {"fdn_fczq", "12"}}, nullptr, "2025-12-04"},
        {"two years from December the first", "1", "001001001001", {{"fdd_jzrq", "2024-12-01"}, {"fdn_fczq", "24"}}, nullptr,
         "2026-11-30"},
        {"January 31st plus a month", "1", "001001001001", {{"fdd_jzrq", "2023-01-31"}, {"fdn_fczq", "1"}}, nullptr, "2023-02-27"},
        {"January 28th plus a month", "1", "001001001001", {{"fdd_jzrq", "2023-01-28"}, {"fdn_fczq", "1"}}, nullptr, "2023-02-27"},
        {"January 30th of a leap year", "1", "001001001001", {{"fdd_jzrq", "2024-01-30"}, {"fdn_fczq", "1"}}, nullptr, "2024-02-28"},
        {"August 31st plus six months", "1", "001001001001", {{"fdd_jzrq", "2023-08-31"}, {"fdn_fczq", "6"}}, nullptr, "2024-02-28"},
        {"a start typed while the period is empty", "1", "001001001001", {{"fdd_jzrq", "2024-05-01"}}, nullptr, ""},
        {"a period while the start is no date", "1", "001001001001",
         {{"fdn_fzje", "1000"}, {"fdd_jzrq", "1900-01-01"}, {"fdn_fczq", "2"}}, "1000|10.47|2000", ""},
        {"an end date, a contract number and a remark typed by hand change nothing else", "1", "001001001001",
         {{"fdn_fzje", "1000"}, {"fdd_jzrq", "2024-03-15"}, {"fdn_fczq", "2"}, {"fdd_zzrq", "2030-01-01"},
          {"fds_zlhth", "HT-1"}, {"fds_bz", "x"}},
         "1000|10.47|2000", "2030-01-01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.basis)
            exec("update tb_gy_xtcsb set fdn_zd3 = ?", {QString::fromLatin1(c.basis)});
        else
            exec("update tb_gy_xtcsb set fdn_zd3 = null");
        openDialog(QStringLiteral("cz"), QStringLiteral("add") + QString::fromLatin1(c.room), QStringLiteral("d_zl_zldj"),
                   [&](w_zl_rzgl_dj *w) {
                       // The start date empty, so that the period alone is typed first.
                       w->dw_1->setItem(1, QStringLiteral("fdd_jzrq"), QVariant());
                       for (const Step &s : c.steps)
                           ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QString::fromLatin1(s.column),
                                                   QString::fromUtf8(s.text)));
                       ui::DwControl *f = w->dw_1;
                       const auto number = [&](const char *column) {
                           return f->isItemNull(1, QString::fromLatin1(column))
                                      ? QString()
                                      : f->getItemNumber(1, QString::fromLatin1(column)).normalized().toString();
                       };
                       if (c.amounts) {
                           EXPECT_EQ(QStringList({number("fdn_fzje"), number("fdn_czdj"), number("fdn_htzj")}).join(u'|'),
                                     QString::fromLatin1(c.amounts));
                       }
                       if (c.end) {
                           EXPECT_EQ(f->isItemNull(1, QStringLiteral("fdd_zzrq"))
                                         ? QString()
                                         : f->getItemDate(1, QStringLiteral("fdd_zzrq")).toString(Qt::ISODate),
                                     QString::fromLatin1(c.end));
                       }
                   });
        EXPECT_EQ(responder.messageTexts(), QStringList());
    }
}

TEST_F(RegistrationDialogDb, APeriodNotAboveZeroIsRefusedWithItsMessageAndChangesNothing)
{
    struct Case {
        const char *name, *column, *text;
        const char *period;  // the period already in the form, or none
    };
    const Case cases[] = {
        {"period 0", "fdn_fczq", "0", "6"},
        {"period emptied", "fdn_fczq", "", "6"},
        {"a start date while the period is 0", "fdd_jzrq", "2024-05-01", "0"},
        {"a total while the period is 0", "fdn_htzj", "9000", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.clear();
        openDialog(QStringLiteral("cz"), QStringLiteral("add") + kRoom, QStringLiteral("d_zl_zldj"), [&](w_zl_rzgl_dj *w) {
            ui::DwControl *f = w->dw_1;
            f->setItem(1, QStringLiteral("fdn_fzje"), 1000);
            f->setItem(1, QStringLiteral("fdn_fczq"), QString::fromLatin1(c.period));
            f->setItem(1, QStringLiteral("fdn_htzj"), 6000);
            f->setItem(1, QStringLiteral("fdd_zzrq"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
            const QVariant before = f->getItem(1, QString::fromLatin1(c.column));
            responder.answer(1, QStringLiteral("租期不能小于等于零!"));
            ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 1, QString::fromLatin1(c.column), QString::fromLatin1(c.text)));
            if (!*c.text)
                key(w, QString(), Qt::Key_Backspace);
            key(w, QString(), Qt::Key_Tab);
            processEvents();
            EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("租期不能小于等于零!")});
            EXPECT_EQ(responder.messages().value(0).title, QStringLiteral("提示信息"));
            EXPECT_EQ(f->getColumnName(), QStringLiteral("fdn_fczq"));
            EXPECT_EQ(f->getItem(1, QString::fromLatin1(c.column)), before) << "the value refused";
            EXPECT_EQ(f->getItemNumber(1, QStringLiteral("fdn_htzj")).normalized().toString(), QStringLiteral("6000"));
            EXPECT_EQ(f->getItemDate(1, QStringLiteral("fdd_zzrq")), QDate(2030, 1, 1));
        });
    }
}

// Letters in a lease term are refused without a word: the field keeps them and the keyboard, and
// the form keeps the value it had.
TEST_F(RegistrationDialogDb, LettersInALeaseTermAreRefusedInTheFieldWithoutAWord)
{
    for (const char *column : {"fdn_fzje", "fdn_fczq", "fdn_htzj"}) {
        SCOPED_TRACE(column);
        responder.clear();
        openDialog(QStringLiteral("cz"), QStringLiteral("add") + kRoom, QStringLiteral("d_zl_zldj"), [&](w_zl_rzgl_dj *w) {
            ui::DwControl *f = w->dw_1;
            const QString name = QString::fromLatin1(column);
            const QVariant before = f->getItem(1, name);
            ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 1, name, QStringLiteral("5x")));
            key(w, QString(), Qt::Key_Tab);
            processEvents();
            EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(f->getColumnName(), name);
            EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, name), QStringLiteral("5x"));
            EXPECT_EQ(f->getItem(1, name), before);
        });
    }
}

TEST(RoomKeyNumber, TheHouseNumberIsPaddedAndNeverCut)
{
    EXPECT_EQ(f_getstring(QStringLiteral("1"), 3), QStringLiteral("001"));
    EXPECT_EQ(f_getstring(QStringLiteral(" 12 "), 3), QStringLiteral("012"));
    EXPECT_EQ(f_getstring(QStringLiteral("1203"), 3), QStringLiteral("1203"));
    EXPECT_EQ(f_getstring(QString(), 3), QStringLiteral("000"));
}

} // namespace
