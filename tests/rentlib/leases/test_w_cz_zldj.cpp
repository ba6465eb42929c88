// The lease registration window as a leasing clerk reaches it from "租赁登记": rights, opening
// state, the form's rent and term, the checks, saves, deletes, the payment events, move-in and
// renewal. What a save stored is read through a second connection.
#include "rentlib/RefDataFixture.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "rentlib/leases/lease_ties.h"
#include "rentlib/leases/w_cz_zldj.h"
#include "rentlib/common/w_zl_zdwh.h"
#include "runtime/core/Message.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"
#include "support/DeclaredSaves.h"
#include "support/OtherWorkstation.h"
#include "support/TieOrders.h"

#include <QPointer>

using namespace vq;
using namespace vq::test;

QT_BEGIN_NAMESPACE
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const QString kRoom1 = QStringLiteral("001001001001");
const QString kRoom2 = QStringLiteral("001001001002");

struct LeaseInput {
    QString room = kRoom1;
    QString term = QStringLiteral("12");
    QString cycle = QStringLiteral("5");
    QString start = QStringLiteral("2010-06-22");
    QString due = QStringLiteral("2010-06-25");
    QString tenant = QStringLiteral("张三");
};

} // namespace

class LeaseWindowDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园小区', 0, '001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs) values ('001001001', '001001', 'B1', '一号楼', 0)");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_fchm, fdn_jzmj, fdn_tnmj, fdn_symj, fdn_mjdj, "
                "fdn_zjzj, fds_fczt, fdb_scbs) values "
                "('001001001001', 'B1-101', '001001', '001001001', '101', 50, 40, 30, 16.5, 825, '0', 0), "
                "('001001001002', 'B1-102', '001001', '001001001', '102', 50.5, 0, 20, 10, 505, '0', 0)");
        execute("update tb_gy_xtcsb set fdn_zd3 = 1");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_sjmc, fds_bm, fdb_scbs) values ('998001', '夜大', '008', 0), "
                "('998002', '私塾', '008', 1)");
    }
    // An operator holding the module and `rights`, or the super user when `rights` is null.
    ui::Frame *login(const QStringList *rights)
    {
        for (const char *op : {"00000000", "00000009"})
            execute("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm, fds_ywdbm) values (?, '001001', '001')", {QString::fromLatin1(op)});
        if (rights)
            return loginHolding(*rights);
        addSuperUser(QStringLiteral("PW0"));
        return loginAs(QStringLiteral("GUEST"), QStringLiteral("pw0"));
    }
    // Opens the window from its menu item; `script` works it while it stands.
    void work(ui::Frame *frame, std::function<void(w_cz_zldj *)> script)
    {
        ASSERT_TRUE(frame);
        bool ran = false;
        responder.onWindow(QStringLiteral("w_cz_zldj"), [&](ui::Window *w) {
            ran = true;
            processEvents();
            script(static_cast<w_cz_zldj *>(w));
            if (ui::isValid(w) && w->isOpen())
                w->forceClose();
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_租赁登记")));
        processEvents();
        EXPECT_TRUE(ran);
    }
    // Chooses "查找--房间" and, in the picker, the room (or closes it when `room` is empty).
    void pickRoom(w_cz_zldj *w, const QString &room)
    {
        responder.onWindow(QStringLiteral("w_xs_xsdj_xf"), [room](ui::Window *p) {
            auto *list = control<ui::DwControl>(p, QStringLiteral("dw_1"));
            for (int r = 1; r <= list->rowCount(); ++r)
                if (list->getItemString(r, QStringLiteral("fds_fcbm")).trimmed() == room)
                    list->setRow(r);
            click(p, room.isEmpty() ? QStringLiteral("cb_2") : QStringLiteral("cb_1"));
        });
        setField(w->dw_1, QStringLiteral("fds_fjh"), QStringLiteral("查找--房间"));
    }
    void fill(w_cz_zldj *w, const LeaseInput &in = {})
    {
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        pickRoom(w, in.room);
        setField(w->dw_1, QStringLiteral("fdn_fczq"), in.term);
        setField(w->dw_1, QStringLiteral("fdn_jfzq"), in.cycle);
        setField(w->dw_1, QStringLiteral("fdd_jzrq"), in.start);
        setField(w->dw_1, QStringLiteral("fdd_jfrq"), in.due);
        setField(w->dw_2, QStringLiteral("fds_khmc"), in.tenant);
    }
    // Presses the button expecting exactly the boxes `expected`, answered with `answers` (OK or Yes
    // where none is given).
    void shows(w_cz_zldj *w, const char *button, const QStringList &expected, const QList<int> &answers = {})
    {
        const int before = int(responder.messageTexts().size());
        for (int i = 0; i < expected.size(); ++i)
            responder.answer(answers.value(i, 1), expected[i]);
        EXPECT_TRUE(click(w, QString::fromLatin1(button)));
        processEvents();
        EXPECT_EQ(responder.messageTexts().mid(before), expected) << button;
    }
    QStringList rows(const QString &sql, const QVariantList &args = {})
    {
        QStringList out;
        auto c = reader().open(sql, args);
        while (c->fetch() == 0) {
            QStringList values;
            for (int i = 0; i < c->columnCount(); ++i) {
                const QVariant v = c->value(i);
                values << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd"))
                                                               : v.toString().trimmed());
            }
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    QString one(const QString &sql, const QVariantList &args = {}) { return rows(sql, args).value(0); }
    QString year() { return QString::number(db().serverNow().date().year()); }
    QString today() { return db().serverNow().date().toString(QStringLiteral("yyyyMMdd")); }
};

TEST_F(LeaseWindowDb, OpensEmptyAndReadOnlyWithTheDictionaryEntriesAroundTheCodedColumns)
{
    work(login(nullptr), [](w_cz_zldj *w) {
        EXPECT_FALSE(w->cb_7->isEnabled());
        EXPECT_FALSE(w->cb_11->isEnabled());
        EXPECT_TRUE(w->cb_9->isHidden());
        EXPECT_TRUE(w->cb_12->isHidden());
        EXPECT_TRUE(w->dw_4->isHidden());
        for (ui::DwControl *dw : {w->dw_1, w->dw_2}) {
            EXPECT_EQ(dw->rowCount(), 1);
            EXPECT_EQ(dw->describe(QStringLiteral("DataWindow.ReadOnly")).toLower(), QStringLiteral("yes"));
        }
        dw::DataStore *edu = nullptr;
        ASSERT_EQ(w->dw_2->dataStore()->getChild(QStringLiteral("fds_whcd"), edu), 1);
        QStringList entries;
        for (int r = 1; r <= edu->rowCount(); ++r)
            entries << edu->getItemString(r, QStringLiteral("fds_zdbm")).trimmed() + QLatin1Char('=')
                           + edu->getItemString(r, QStringLiteral("fds_sjmc")).trimmed();
        EXPECT_EQ(entries.value(0), QStringLiteral("000000=新增文化程度"));
        EXPECT_EQ(entries.value(entries.size() - 1), QStringLiteral("=取消选择"));
        EXPECT_TRUE(entries.contains(QStringLiteral("998001=夜大")));
        EXPECT_FALSE(entries.contains(QStringLiteral("998002=私塾")));
        EXPECT_EQ(edu->getItemString(1, QStringLiteral("fds_sjmc")), QStringLiteral("  新增文化程度"));
        // The bank's label carries no class: nothing is put into its list.
        dw::DataStore *bank = nullptr;
        ASSERT_EQ(w->dw_2->dataStore()->getChild(QStringLiteral("fds_khyh"), bank), 1);
        EXPECT_EQ(bank->find(QStringLiteral("fds_zdbm = '000000'"), 1, bank->rowCount()), 0);
    });
}

struct RightCase {
    const char *button;
    const char *right;
};

TEST_F(LeaseWindowDb, EachButtonChecksItsOwnRightWhenClicked)
{
    const RightCase cases[] = {{"cb_1", "09_02_01"}, {"cb_6", "09_02_02"}, {"cb_2", "09_02_03"}, {"cb_3", "09_02_04"},
                               {"cb_5", "09_02_05"}, {"cb_10", "09_02_08"}, {"pb_1", "09_02_09"}};
    // The operator holds every right but none of these buttons' except New's.
    const QStringList held{QStringLiteral("09_02_01")};
    const QString refusal = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    work(login(&held), [&](w_cz_zldj *w) {
        for (const RightCase &c : cases) {
            SCOPED_TRACE(c.button);
            const bool holds = held.contains(QString::fromLatin1(c.right));
            shows(w, c.button, holds ? QStringList{} : QStringList{refusal});
            if (!holds)
                responder.answer(1, refusal);
            EXPECT_EQ(w->wf_power_set(QString::fromLatin1(c.right)), holds ? 1 : 0);
        }
        // Cancel and Exit need none.
        shows(w, "cb_4", {});
        // New works; the save is refused and stores nothing.
        fill(w);
        shows(w, "cb_5", {refusal});
        EXPECT_TRUE(w->ib_need_save);
    });
    EXPECT_EQ(one(QStringLiteral("select count(*) from tb_zl_zljlb")), QStringLiteral("0"));
}

TEST_F(LeaseWindowDb, ANewLeaseForANewTenantStoresBothWithTheirCodesAndBooksTheRoom)
{
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_zlhth")), year() + QStringLiteral("00001"));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fjh")), QStringLiteral("B1-101"));
        EXPECT_EQ(w->dw_1->getItemDateTime(1, QStringLiteral("fdd_zzrq")).date(), QDate(2011, 6, 21));
        shows(w, "cb_5", {});
        EXPECT_FALSE(w->ib_need_save);
        EXPECT_EQ(w->is_fds_zlbm, QStringLiteral("001") + today() + QStringLiteral("0001"));
        EXPECT_TRUE(w->cb_7->isEnabled());
        EXPECT_TRUE(w->cb_11->isEnabled());
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.ReadOnly")).toLower(), QStringLiteral("yes"));
    });
    EXPECT_EQ(rows(QStringLiteral("select fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdn_fzje, fdn_czdj, fdn_htzj, fdn_fczq, fdd_jzrq, "
                                  "fdd_zzrq, fdb_scbs, fds_ywdbm from tb_zl_zljlb")),
              QStringList{QStringLiteral("001%1|%2|KH00100001|%3|825.00|16.50|9900.00|12|2010-06-22|2011-06-21|0|001")
                              .arg(today() + QStringLiteral("0001"), kRoom1, year() + QStringLiteral("00001"))});
    EXPECT_EQ(rows(QStringLiteral("select fds_khbm, fds_khmc, fdb_scbs, fds_ywdbm from tb_zl_khdab")),
              QStringList{QStringLiteral("KH00100001|张三|0|001")});
    EXPECT_EQ(one(QStringLiteral("select fds_fczt from tb_zl_fczlb where fds_fcbm = ?"), {kRoom1}), QStringLiteral("2"));
}

struct CheckCase {
    const char *name;
    const char *column;   // of dw_1, or of dw_2 when it starts with "kh:"
    const char *value;
    const char *message;
};

TEST_F(LeaseWindowDb, TheSaveChecksRefuseInOrderAndStoreNothing)
{
    execute("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_zlhth, fdb_scbs) values ('X1', ?, 'LIVE1', 0), ('X2', ?, 'DEAD1', 1)",
            {kRoom2, kRoom2});
    const CheckCase cases[] = {
        {"contract blank", "fds_zlhth", "   ", "请输入租赁合同号！"},
        {"contract of a live lease", "fds_zlhth", "LIVE1", "租赁合同号输入重复，请检查！"},
        {"rent 0", "fdn_fzje", "0", "请输入月租金！"},
        {"start 1900-01-01", "fdd_jzrq", "1900-01-01", "计租日期输入不正确，请检查！"},
        {"end 1900-01-01", "fdd_zzrq", "1900-01-01", "截止期输入不正确，请检查！"},
        {"cycle 0", "fdn_jfzq", "0", "请输入房产缴费周期！"},
        {"due 1900-01-01", "fdd_jfrq", "1900-01-01", "缴费日期输入不正确，请检查！"},
        {"tenant blank", "kh:fds_khmc", "", "请输入承租人！"},
    };
    work(login(nullptr), [&](w_cz_zldj *w) {
        for (const CheckCase &c : cases) {
            SCOPED_TRACE(c.name);
            fill(w);
            const QString column = QString::fromLatin1(c.column);
            ui::DwControl *dw = column.startsWith(u"kh:") ? w->dw_2 : w->dw_1;
            setField(dw, column.startsWith(u"kh:") ? column.mid(3) : column, QString::fromUtf8(c.value));
            shows(w, "cb_5", {QString::fromUtf8(c.message)});
            EXPECT_TRUE(w->is_fds_zlbm.isEmpty());
            responder.answer(2);   // New: the offer to save declined
        }
        // A deleted lease's number and 1900-01-02 pass.
        fill(w);
        setField(w->dw_1, QStringLiteral("fds_zlhth"), QStringLiteral("DEAD1"));
        setField(w->dw_1, QStringLiteral("fdd_jfrq"), QStringLiteral("1900-01-02"));
        shows(w, "cb_5", {});
    });
    EXPECT_EQ(rows(QStringLiteral("select fds_zlhth from tb_zl_zljlb where fds_zlbm not in ('X1', 'X2')")), QStringList{QStringLiteral("DEAD1")});
}

struct RentCase {
    int basis;
    const char *room;
    const char *column;
    const char *typed;
    const char *price;   // as stored
    const char *rent;
    const char *total;
};

TEST_F(LeaseWindowDb, RentPriceAndTotalFollowEachOtherOverTheBasisAreaAndAreStoredAtTheirScale)
{
    const RentCase cases[] = {
        {1, "001001001001", "fdn_czdj", "16.5", "16.50", "825.00", "9900.00"},
        {1, "001001001001", "fdn_fzje", "1000", "20.00", "1000.00", "12000.00"},
        {1, "001001001002", "fdn_czdj", "16.333", "16.33", "824.82", "9897.84"},   // the total from the rent as stored
        {1, "001001001001", "fdn_htzj", "10000", "16.67", "833.33", "10000.00"},
        {2, "001001001001", "fdn_fzje", "1000", "25.00", "1000.00", "12000.00"},
        {2, "001001001002", "fdn_fzje", "1000", "10.00", "1000.00", "12000.00"},   // inner area 0: price kept
        {2, "001001001002", "fdn_htzj", "6000", "0.00", "500.00", "6000.00"},
        {3, "001001001001", "fdn_czdj", "10", "10.00", "300.00", "3600.00"},     // usable area 30
    };
    work(login(nullptr), [&](w_cz_zldj *w) {
        for (const RentCase &c : cases) {
            SCOPED_TRACE(std::string(c.column) + " " + c.typed);
            execute("update tb_gy_xtcsb set fdn_zd3 = ?", {c.basis});
            execute("update tb_zl_fczlb set fds_fczt = '0'");   // each case leases a vacant room again
            fill(w, {.room = QString::fromLatin1(c.room)});
            setField(w->dw_1, QString::fromLatin1(c.column), QString::fromLatin1(c.typed));
            shows(w, "cb_5", {});
            EXPECT_EQ(one(QStringLiteral("select fdn_czdj, fdn_fzje, fdn_htzj from tb_zl_zljlb where fds_zlbm = ?"), {w->is_fds_zlbm}),
                      QStringLiteral("%1|%2|%3").arg(QString::fromLatin1(c.price), QString::fromLatin1(c.rent), QString::fromLatin1(c.total)));
        }
    });
}

TEST_F(LeaseWindowDb, ThePickerClosedWithoutAChoiceLeavesTheRoomAsItWas)
{
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        pickRoom(w, QString());
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fjh")), QStringLiteral("B1-101"));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fcbm")).trimmed(), kRoom1);
        pickRoom(w, kRoom2);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fjh")), QStringLiteral("B1-102"));
        // The total stays until the rent, price or term is edited.
        EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("fdn_htzj")), Decimal(9900));
        // A term of 0 is refused and the term stays.
        const int before = int(responder.messageTexts().size());
        responder.answer(1, QStringLiteral("租期不能小于等于零!"));
        setField(w->dw_1, QStringLiteral("fdn_fczq"), QStringLiteral("0"));
        EXPECT_EQ(responder.messageTexts().mid(before), QStringList{QStringLiteral("租期不能小于等于零!")});
        EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("fdn_fczq")), Decimal(12));
    });
}

TEST_F(LeaseWindowDb, SavingAnOpenedLeaseInAnotherRoomFreesTheOldRoom)
{
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        shows(w, "cb_5", {});
        const QString lease = w->is_fds_zlbm;
        shows(w, "cb_2", {});
        pickRoom(w, kRoom2);
        shows(w, "cb_5", {});
        EXPECT_EQ(w->is_fds_zlbm, lease);
    });
    EXPECT_EQ(rows(QStringLiteral("select fds_fcbm, fds_fczt from tb_zl_fczlb order by fds_fcbm")),
              (QStringList{kRoom1 + QStringLiteral("|0"), kRoom2 + QStringLiteral("|2")}));
    EXPECT_EQ(one(QStringLiteral("select count(*) from tb_zl_zljlb")), QStringLiteral("1"));
}

struct GenerationCase {
    const char *term;
    const char *cycle;
    QStringList events;   // code tail, due, first month, last month, amount, summary
};

TEST_F(LeaseWindowDb, GenerationMakesOneEventPerCycleOverTheTerm)
{
    const GenerationCase cases[] = {
        {"12", "5",
         {QStringLiteral("001|2010-06-25|2010-06-22|2010-10-22|5000.00|缴付201006-201010租金"),
          QStringLiteral("002|2010-11-25|2010-11-22|2011-03-22|5000.00|缴付201011-201103租金"),
          QStringLiteral("003|2011-04-25|2011-04-22|2011-05-22|2000.00|缴付201104-201105租金")}},
        {"12", "12", {QStringLiteral("001|2010-06-25|2010-06-22|2011-05-22|12000.00|缴付201006-201105租金")}},
        {"3", "6", {QStringLiteral("001|2010-06-25|2010-06-22|2010-08-22|3000.00|缴付201006-201008租金")}},
    };
    work(login(nullptr), [&](w_cz_zldj *w) {
        for (const GenerationCase &c : cases) {
            SCOPED_TRACE(std::string(c.term) + "/" + c.cycle);
            execute("update tb_zl_fczlb set fds_fczt = '0'");
            fill(w, {.term = QString::fromLatin1(c.term), .cycle = QString::fromLatin1(c.cycle)});
            setField(w->dw_1, QStringLiteral("fdn_fzje"), QStringLiteral("1000"));
            // Generation saves the unsaved lease first.
            shows(w, "cb_5", {});
            shows(w, "cb_7", {});
            EXPECT_EQ(w->dw_3->rowCount(), c.events.size());
            QStringList stored = rows(QStringLiteral("select fds_zlmxbm, fdd_jkrq, fdd_ksyf, fdd_jsyf, fdn_jkje, fds_zy from tb_cz_fksjb "
                                                     "where fds_zlbm = ? order by fds_zlmxbm"),
                                      {w->is_fds_zlbm});
            for (QString &s : stored)
                s = s.mid(w->is_fds_zlbm.size());
            EXPECT_EQ(stored, c.events);
            // A second click is refused and writes nothing.
            shows(w, "cb_7", {QStringLiteral("事件已经生成不能重新生成！")});
        }
    });
}

TEST_F(LeaseWindowDb, AMonthEndStartKeepsItsShortenedDayForStartsButNotForEnds)
{
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w, {.term = QStringLiteral("4"), .cycle = QStringLiteral("1"), .start = QStringLiteral("2010-01-31"), .due = QStringLiteral("2010-01-31")});
        shows(w, "cb_5", {});
        shows(w, "cb_7", {});
    });
    EXPECT_EQ(rows(QStringLiteral("select fdd_jkrq, fdd_ksyf, fdd_jsyf from tb_cz_fksjb order by fds_zlmxbm")),
              (QStringList{QStringLiteral("2010-01-31|2010-01-31|2010-01-31"), QStringLiteral("2010-02-28|2010-02-28|2010-02-28"),
                           QStringLiteral("2010-03-28|2010-03-28|2010-03-31"), QStringLiteral("2010-04-28|2010-04-28|2010-04-30")}));
}

TEST_F(LeaseWindowDb, GenerationStopsWhenTheSaveBeforeItStoresNothing)
{
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        shows(w, "cb_5", {});
        shows(w, "cb_2", {});
        setField(w->dw_2, QStringLiteral("fds_khmc"), QString());
        shows(w, "cb_7", {QStringLiteral("请输入承租人！")});
        EXPECT_EQ(w->dw_3->rowCount(), 0);
    });
    EXPECT_EQ(one(QStringLiteral("select count(*) from tb_cz_fksjb")), QStringLiteral("0"));
}

TEST_F(LeaseWindowDb, DeleteRetiresLeaseTenantAndRoomAndEmptiesTheWindow)
{
    // An owner's registration carries no lease code; it must not count against an unsaved lease.
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_zlbm, fds_rzlx, fdb_scbs) values ('D0', 'KH00100099', ?, '', '0', 0)",
            {kRoom2});
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        shows(w, "cb_5", {});
        // Residents that cannot be counted keep the lease, nothing asked.
        execute("alter table tb_zl_rzdjb rename to tb_zl_rzdjb_away");
        shows(w, "cb_3", {QStringLiteral("删除数据失败...!")});
        execute("alter table tb_zl_rzdjb_away rename to tb_zl_rzdjb");
        EXPECT_FALSE(w->is_fds_zlbm.isEmpty());
        EXPECT_EQ(one(QStringLiteral("select fdb_scbs from tb_zl_zljlb")), QStringLiteral("0"));
        shows(w, "cb_3", {QStringLiteral("真的要删除吗?")});
        EXPECT_TRUE(w->is_fds_zlbm.isEmpty());
        EXPECT_FALSE(w->ib_need_save);
        // Cancel has no lease to go back to; the generation none to work on.
        shows(w, "cb_4", {});
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_zlbm")), QString());
        // An unsaved lease is only emptied.
        fill(w);
        shows(w, "cb_3", {QStringLiteral("真的要删除吗?")});
    });
    EXPECT_EQ(rows(QStringLiteral("select fdb_scbs from tb_zl_zljlb")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("select fdb_scbs from tb_zl_khdab")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(one(QStringLiteral("select fds_fczt from tb_zl_fczlb where fds_fcbm = ?"), {kRoom1}), QStringLiteral("0"));
}

TEST_F(LeaseWindowDb, MoveInRegistersTheTenantAndARenewalCarriesTheRegistrationOver)
{
    QString first;
    QString second;
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        shows(w, "cb_5", {});
        first = w->is_fds_zlbm;
        shows(w, "cb_10", {QStringLiteral("该客户尚未入住，不能进行续租！")});
        shows(w, "cb_11", {QStringLiteral("入住成功...!")});
        EXPECT_FALSE(w->cb_11->isEnabled());
        EXPECT_EQ(w->zt_t->text(), QStringLiteral("已入住！"));
        // A moved-in lease is ended by termination, not deleted.
        shows(w, "cb_3", {QStringLiteral("该客户已经入住，请进行退租处理！")});
        shows(w, "cb_10", {});
        EXPECT_EQ(w->is_fds_zlbm_old, first);
        EXPECT_EQ(w->dw_1->getItemDateTime(1, QStringLiteral("fdd_jzrq")).date(), QDate(2011, 6, 22));
        setField(w->dw_1, QStringLiteral("fdn_fczq"), QStringLiteral("6"));
        setField(w->dw_1, QStringLiteral("fdd_jfrq"), QStringLiteral("2011-06-25"));
        shows(w, "cb_5", {});
        second = w->is_fds_zlbm;
    });
    EXPECT_NE(first, second);
    EXPECT_EQ(rows(QStringLiteral("select fds_zlbm, fdb_scbs, fdb_zhbs, fds_khbm from tb_zl_zljlb order by fds_zlbm")),
              (QStringList{first + QStringLiteral("|1|1|KH00100001"), second + QStringLiteral("|0|1|KH00100001")}));
    EXPECT_EQ(rows(QStringLiteral("select fds_zlbm, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs from tb_zl_rzdjb")),
              QStringList{second + QStringLiteral("|KH00100001|") + kRoom1 + QStringLiteral("|1|0")});
    EXPECT_EQ(one(QStringLiteral("select fds_fczt from tb_zl_fczlb where fds_fcbm = ?"), {kRoom1}), QStringLiteral("3"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from tb_zl_khzhb where fds_khbm = 'KH00100001' and fdb_scbs = 0")), QStringLiteral("1"));
}

TEST_F(LeaseWindowDb, OpenShowsTheLeaseItsTenantEventsAndMoveInState)
{
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        shows(w, "cb_5", {});
        shows(w, "cb_7", {});
        const QString lease = w->is_fds_zlbm;
        shows(w, "cb_1", {});
        responder.onWindow(QStringLiteral("w_cz_zlhtxz"), [](ui::Window *c) {
            // Found by a typed contract number.
            type(c, QStringLiteral("sle_3"), QStringLiteral("00001"));
            click(c, QStringLiteral("cb_3"));
            EXPECT_EQ(control<ui::DwControl>(c, QStringLiteral("dw_1"))->rowCount(), 1);
            control<ui::DwControl>(c, QStringLiteral("dw_1"))->setRow(1);
            click(c, QStringLiteral("cb_1"));
        });
        shows(w, "cb_6", {QStringLiteral("需要保存当前数据吗？")}, {2});
        EXPECT_EQ(w->is_fds_zlbm, lease);
        EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_khmc")), QStringLiteral("张三"));
        EXPECT_EQ(w->dw_3->rowCount(), 3);
        EXPECT_EQ(w->zt_t->text(), QStringLiteral("未入住！"));
        EXPECT_TRUE(w->cb_11->isEnabled());
        EXPECT_TRUE(w->cb_7->isEnabled());
    });
}

TEST_F(LeaseWindowDb, ASaveAskedForThatDoesNotHappenStopsNewAndExit)
{
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w, {.tenant = QString()});
        const QStringList refused{QStringLiteral("需要保存当前数据吗？"), QStringLiteral("请输入承租人！")};
        shows(w, "cb_1", refused);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fjh")), QStringLiteral("B1-101"));
        shows(w, "cb_8", refused);
        EXPECT_TRUE(w->isOpen());
        shows(w, "cb_8", {QStringLiteral("需要保存当前数据吗？")}, {2});
        EXPECT_FALSE(ui::isValid(w) && w->isOpen());
    });
}

TEST_F(LeaseWindowDb, AFieldThatRefusedItsTypingStopsNewOpenAndExitWithTheTypingKept)
{
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        // Five digits do not fit the term's four places: the field refuses them without a word.
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_fczq"), QStringLiteral("12345")));
        for (const char *button : {"cb_1", "cb_6", "cb_8"}) {
            shows(w, button, {});
            ASSERT_TRUE(ui::isValid(w) && w->isOpen()) << button;
            EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_fczq")), QStringLiteral("12345")) << button;
            EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fjh")), QStringLiteral("B1-101")) << button;
        }
        EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_cz_zlhtxz")));
    });
}

TEST_F(LeaseWindowDb, CodesAreDrawnWhenTheSaveStoresNotWhenTheLeaseIsBegun)
{
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        setField(w->dw_1, QStringLiteral("fds_zlhth"), QStringLiteral("HT-A"));
        // Another workstation stores its lease and tenant meanwhile.
        Transaction &other = reader();
        ASSERT_EQ(other.execute(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values ('KH00100001', '李四', 0)")), 0);
        ASSERT_EQ(other.execute(QStringLiteral("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdb_scbs) values (?, ?, "
                                               "'KH00100001', 'HT-B', 0)"),
                                {QStringLiteral("001") + today() + QStringLiteral("0001"), kRoom2}),
                  0);
        other.commit();
        shows(w, "cb_5", {});
        EXPECT_EQ(w->is_fds_zlbm, QStringLiteral("001") + today() + QStringLiteral("0002"));
    });
    EXPECT_EQ(one(QStringLiteral("select fds_khbm from tb_zl_zljlb where fds_zlhth = 'HT-A'")), QStringLiteral("KH00100002"));
}

TEST_F(LeaseWindowDb, AFailedRenewalStoresNothingKeepsNoCodeAndItsRepeatCompletesIt)
{
    // The registrations cannot be moved while the blocker stands.
    const bool pg = db().dbms() != Dbms::SQLite;
    if (pg) {
        execute("create function lease_block() returns trigger as $$ begin raise exception 'blocked'; end $$ language plpgsql");
        execute("create trigger lease_block before update on tb_zl_rzdjb for each row execute function lease_block()");
    } else {
        execute("create trigger lease_block before update on tb_zl_rzdjb begin select raise(abort, 'blocked'); end");
    }
    QString first;
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        shows(w, "cb_5", {});
        first = w->is_fds_zlbm;
        shows(w, "cb_11", {QStringLiteral("入住成功...!")});
        shows(w, "cb_10", {});
        setField(w->dw_1, QStringLiteral("fdn_fczq"), QStringLiteral("6"));
        setField(w->dw_1, QStringLiteral("fdd_jfrq"), QStringLiteral("2011-06-25"));
        shows(w, "cb_5", {QStringLiteral("保存失败！")});
        EXPECT_TRUE(w->is_fds_zlbm.isEmpty());
        EXPECT_TRUE(w->dw_1->getItemString(1, QStringLiteral("fds_zlbm")).isEmpty());
        EXPECT_TRUE(w->ib_need_save);
        EXPECT_EQ(one(QStringLiteral("select count(*) from tb_zl_zljlb")), QStringLiteral("1"));
        execute(pg ? "drop trigger lease_block on tb_zl_rzdjb" : "drop trigger lease_block");
        shows(w, "cb_5", {});
    });
    EXPECT_EQ(rows(QStringLiteral("select fdb_scbs, fdb_zhbs from tb_zl_zljlb order by fds_zlbm")),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("0|1")}));
    EXPECT_EQ(one(QStringLiteral("select count(*) from tb_zl_rzdjb where fds_zlbm = ?"), {first}), QStringLiteral("0"));
    EXPECT_EQ(one(QStringLiteral("select fds_fczt from tb_zl_fczlb where fds_fcbm = ?"), {kRoom1}), QStringLiteral("3"));
}

TEST_F(LeaseWindowDb, ThePopupAddsThroughTheEditorAndDeletesOnlyUnpaidEvents)
{
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        shows(w, "cb_5", {});
        shows(w, "cb_7", {});
        const QString lease = w->is_fds_zlbm;
        responder.answerPopup(QStringLiteral("m_add"));
        responder.onWindow(QStringLiteral("w_cz_sjedit"), [&](ui::Window *e) {
            auto *form = control<ui::DwControl>(e, QStringLiteral("dw_1"));
            click(e, QStringLiteral("cb_1"));
            setField(form, QStringLiteral("fdd_jkrq"), QStringLiteral("2011-06-25"));
            setField(form, QStringLiteral("fdd_ksyf"), QStringLiteral("2011-06"));
            setField(form, QStringLiteral("fdd_jsyf"), QStringLiteral("2011-05"));
            click(e, QStringLiteral("cb_1"));
            setField(form, QStringLiteral("fdd_jsyf"), QStringLiteral("2011-06"));
            setField(form, QStringLiteral("fdn_jkje"), QStringLiteral("825"));
            click(e, QStringLiteral("cb_1"));
        });
        shows(w, "pb_1", {QStringLiteral("请输入缴款日期！"), QStringLiteral("结束月份不能小于开始月份！")});
        EXPECT_EQ(w->dw_3->rowCount(), 4);
        EXPECT_EQ(one(QStringLiteral("select fdn_jkje from tb_cz_fksjb where fds_zlmxbm = ?"), {lease + QStringLiteral("004")}),
                  QStringLiteral("825.00"));
        // A receipt line pays the first event.
        execute("insert into tb_cw_skmx (fds_skmxbm, fdn_mxje, fds_zlmxbm) values ('M1', 100, ?)", {lease + QStringLiteral("001")});
        f_setwhere(w->dw_3, QStringLiteral("tb_cz_fksjb.fds_zlbm = ?"), {lease});
        w->dw_3->setRow(1);
        responder.answerPopup(QStringLiteral("m_del"));
        shows(w, "pb_1", {QStringLiteral("该事件已经收款不能删除！")});
        w->dw_3->setRow(2);
        responder.answerPopup(QStringLiteral("m_del"));
        shows(w, "pb_1", {QStringLiteral("真的要删除吗?")});
        EXPECT_EQ(w->dw_3->rowCount(), 3);
    });
    EXPECT_EQ(rows(QStringLiteral("select fds_zlmxbm from tb_cz_fksjb order by fds_zlmxbm")).size(), 3);
    EXPECT_EQ(one(QStringLiteral("select count(*) from tb_cz_fksjb where fds_zlmxbm like '%002'")), QStringLiteral("0"));
}

// The popup's 删除 of an event that another workstation's receipt pays meanwhile: the receipt
// written and not committed while the delete runs, or committed during the question. The
// refusal comes on the first click, once, and the event stays; a receipt refunded to nothing
// keeps no event.
TEST_F(LeaseWindowDb, AnEventPaidOnAnotherWorkstationMeanwhileIsNotDeleted)
{
    const QString question = QStringLiteral("真的要删除吗?"), refusal = QStringLiteral("该事件已经收款不能删除！");
    std::unique_ptr<Transaction> other = secondConnection(false);
    ASSERT_TRUE(other);
    const auto pays = [](const QString &line, const QString &event, const char *amount) {
        return [line, event, amount](Transaction &t) {
            return t.execute(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fdn_mxje, fds_zlmxbm) values (?, ?, ?)"),
                             {line, QString::fromLatin1(amount), event})
                   == 0;
        };
    };
    QString lease;
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        shows(w, "cb_5", {});
        shows(w, "cb_7", {});
        lease = w->is_fds_zlbm;
        ASSERT_EQ(w->dw_3->rowCount(), 3);
        const auto event = [&](int n) { return lease + QStringLiteral("00") + QString::number(n); };
        const auto rowOf = [&](const QString &code) {
            for (int r = 1; r <= w->dw_3->rowCount(); ++r)
                if (w->dw_3->getItemString(r, QStringLiteral("fds_zlmxbm")).trimmed() == code)
                    return r;
            return 0;
        };
        const auto deleteEvent = [&](const QString &code, const QStringList &boxes, std::function<void()> duringQuestion = {}) {
            w->dw_3->setRow(rowOf(code));
            responder.answerPopup(QStringLiteral("m_del"));
            const int before = int(responder.messageTexts().size());
            responder.answer(1, question, std::move(duringQuestion));
            for (const QString &b : boxes.mid(1))
                responder.answer(1, b);
            EXPECT_TRUE(click(w, QStringLiteral("pb_1")));
            processEvents();
            EXPECT_EQ(responder.messageTexts().mid(before), boxes);
        };
        {
            SCOPED_TRACE("the receipt written, not committed, while the delete runs");
            OtherWorkstation theirs(*other, pays(QStringLiteral("M1"), event(1), "825.00"), std::chrono::milliseconds(700));
            deleteEvent(event(1), {question, refusal});
            EXPECT_EQ(theirs.finish(), 0) << other->SQLErrText.toStdString();
        }
        {
            SCOPED_TRACE("the receipt committed during the question");
            deleteEvent(event(2), {question, refusal},
                        [&] { EXPECT_EQ(saveRetrying(*other, [&] { return pays(QStringLiteral("M2"), event(2), "0.01")(*other); }), 0); });
        }
        {
            SCOPED_TRACE("the receipt refunded to nothing during the question");
            deleteEvent(event(3), {question}, [&] {
                EXPECT_EQ(saveRetrying(*other,
                                       [&] {
                                           return pays(QStringLiteral("M3"), event(3), "825.00")(*other)
                                                  && pays(QStringLiteral("M4"), event(3), "-825.00")(*other);
                                       }),
                          0)
                    << other->SQLErrText.toStdString();
            });
        }
        EXPECT_EQ(w->dw_3->rowCount(), 2);
    });
    EXPECT_EQ(rows(QStringLiteral("select fds_zlmxbm from tb_cz_fksjb order by fds_zlmxbm")).size(), 2);
    EXPECT_EQ(rows(QStringLiteral("select e.fds_zlmxbm, m.fdn_mxje from tb_cz_fksjb e join tb_cw_skmx m on m.fds_zlmxbm = e.fds_zlmxbm "
                                  "order by m.fds_skmxbm")),
              (QStringList{lease + QStringLiteral("001|825.00"), lease + QStringLiteral("002|0.01")}))
        << "the paid events kept";
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(LeaseWindowDb, ACustomerPickedAsTenantIsTheLeasesTenantAndNoNewCustomerIsMade)
{
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00100007', '王五', '1', 0)");
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdb_scbs) values ('D1', 'KH00100007', ?, 0)", {kRoom2});
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        responder.onWindow(QStringLiteral("w_zl_rz_khxz"), [](ui::Window *p) {
            type(p, QStringLiteral("sle_1"), QStringLiteral("王"));
            click(p, QStringLiteral("cb_3"));
            control<ui::DwControl>(p, QStringLiteral("dw_1"))->setRow(1);
            click(p, QStringLiteral("cb_1"));
        });
        setField(w->dw_2, QStringLiteral("fds_khmc"), QStringLiteral("查找--客户"));
        EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_khmc")), QStringLiteral("王五"));
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_khbm")), QStringLiteral("KH00100007"));
        // An organisation shows its licence, not a collecting bank.
        EXPECT_EQ(w->dw_2->describe(QStringLiteral("fds_tsyh_t.Visible")), QStringLiteral("0"));
        EXPECT_EQ(w->dw_2->describe(QStringLiteral("fds_yyzz_t.Visible")), QStringLiteral("1"));
        shows(w, "cb_5", {});
    });
    EXPECT_EQ(one(QStringLiteral("select fds_khbm from tb_zl_zljlb")), QStringLiteral("KH00100007"));
    EXPECT_EQ(one(QStringLiteral("select count(*) from tb_zl_khdab")), QStringLiteral("1"));
}

TEST_F(LeaseWindowDb, ATerminationRecordsDateReasonAndHandlerThenMovesOutUnlessMoneyIsHeld)
{
    ASSERT_TRUE(login(nullptr));
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values ('KH00100007', '王五', 0)");
    execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs, fdn_zhye) values ('00100007', 'KH00100007', 0, 0)");
    execute("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdb_scbs) values ('L1', ?, 'KH00100007', 'HT1', 0)", {kRoom1});
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_zlbm, fds_rzlx, fdb_scbs) values ('D1', 'KH00100007', ?, 'L1', '1', 0)",
            {kRoom1});
    const auto terminate = [&](const QStringList &told, bool movesOut) {
        bool movedOut = false;
        if (movesOut)
            responder.onWindow(QStringLiteral("w_zl_khqc_lr"), [&](ui::Window *m) {
                movedOut = true;
                m->forceClose();
            });
        responder.onWindow(QStringLiteral("w_cz_tzgl"), [&](ui::Window *w) {
            auto *form = control<ui::DwControl>(w, QStringLiteral("dw_1"));
            EXPECT_EQ(form->getItemString(1, QStringLiteral("fds_khmc")), QStringLiteral("王五"));
            setField(form, QStringLiteral("fdd_tzrq"), QStringLiteral("2011-03-01"));
            setField(form, QStringLiteral("fds_tzyy"), QStringLiteral("合同到期"));
            form->setItem(1, QStringLiteral("fds_tzjbr"), QStringLiteral("00000000"));
            for (const QString &t : told)
                responder.answer(1, t);
            click(w, QStringLiteral("cb_1"));
            if (ui::isValid(w) && w->isOpen())
                w->forceClose();
        });
        open(QStringLiteral("w_cz_tzgl"), QStringLiteral("L1"));
        EXPECT_EQ(movedOut, movesOut);
    };
    // A prepayment still held for the room refuses, and nothing is written.
    execute("insert into tb_cw_skzd (fds_sklsh, fds_fcbm, fds_zhbm, fds_sjzt) values ('S1', ?, '00100007', '0')", {kRoom1});
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq) values "
            "('M1', 'S1', '001001001', 100, '2011-03-01 00:00:00', '2011-04-01 00:00:00')");
    terminate({QStringLiteral("该客户有预交款未退,不能迁出!")}, false);
    EXPECT_EQ(one(QStringLiteral("select fds_tzyy from tb_zl_rzdjb where fds_djbh = 'D1'")), QString());
    execute("delete from tb_cw_skmx");
    terminate({}, true);
    EXPECT_EQ(one(QStringLiteral("select fdd_tzrq, fds_tzyy, fds_tzjbr from tb_zl_rzdjb where fds_djbh = 'D1'")),
              QStringLiteral("2011-03-01|合同到期|00000000"));
}

TEST_F(LeaseWindowDb, EnterWalksTheLeaseFormAndLeadsFromTheRemarksIntoTheTenantPanel)
{
    struct Case {
        const char *column;
        bool intoPanel;
    };
    const Case cases[] = {{"fds_zlhth", false}, {"fdn_fczq", false}, {"fds_bz", true}};
    work(login(nullptr), [&](w_cz_zldj *w) {
        shows(w, "cb_1", {});
        for (const Case &c : cases) {
            SCOPED_TRACE(c.column);
            ASSERT_TRUE(focusCell(w, QStringLiteral("dw_1"), 1, QString::fromLatin1(c.column)));
            key(w, QString(), Qt::Key_Return);
            processEvents();
            QWidget *focus = QApplication::focusWidget();
            EXPECT_EQ(focus == w->dw_2 || w->dw_2->isAncestorOf(focus), c.intoPanel);
            if (!c.intoPanel) {
                EXPECT_NE(w->dw_1->getColumnName(), QString::fromLatin1(c.column));
            }
        }
    });
}

TEST_F(LeaseWindowDb, TheNewEntryOfACodedColumnAddsToItsDictionaryClassAndTakesTheEntry)
{
    work(login(nullptr), [&](w_cz_zldj *w) {
        shows(w, "cb_1", {});
        QString classOpened;
        responder.onWindow(QStringLiteral("w_zl_zdwh"), [&](ui::Window *e) {
            classOpened = message().StringParm;
            typeCell(static_cast<w_zl_zdwh *>(e)->dw_1, 1, QStringLiteral("fds_sjmc"), QStringLiteral("函授"));
            click(e, QStringLiteral("pb_2"));
            if (e->isOpen())
                e->forceClose();
        });
        setField(w->dw_2, QStringLiteral("fds_whcd"), QStringLiteral("000000"));
        EXPECT_EQ(classOpened, QStringLiteral("008"));
        const QString code = w->dw_2->getItemString(1, QStringLiteral("fds_whcd")).trimmed();
        EXPECT_NE(code, QStringLiteral("000000"));
        EXPECT_EQ(one(QStringLiteral("select fds_sjmc, fds_bm from tb_gy_xtzdwh where fds_zdbm = ?"), {code}), QStringLiteral("函授|008"));
    });
}

TEST_F(LeaseWindowDb, TwoWorkstationsSavingNewLeasesAtOnceBothStoreWithDistinctCodes)
{
    std::unique_ptr<Transaction> other = secondConnection();
    ASSERT_TRUE(other && other->isConnected());
    const QString prefix = QStringLiteral("001") + today();
    work(login(nullptr), [&](w_cz_zldj *w) {
        fill(w);
        setField(w->dw_1, QStringLiteral("fds_zlhth"), QStringLiteral("HT-A"));
        // The other workstation has drawn both codes and stored its lease, uncommitted, when this
        // save starts; it commits as this save sends its first INSERT.
        OtherWorkstation theirs(*other, [&](Transaction &t) {
            CodesUsedUp usedUp;
            const QString customer = nextCode(
                t, prefixedSequence(QStringLiteral("tb_zl_khdab"), QStringLiteral("fds_khbm"), QStringLiteral("KH001"), 5, QString()), usedUp);
            const QString lease =
                nextCode(t, prefixedSequence(QStringLiteral("tb_zl_zljlb"), QStringLiteral("fds_zlbm"), prefix, 4, QString()), usedUp);
            return t.execute(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values (?, '李四', 0)"), {customer}) == 0
                   && t.execute(QStringLiteral("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdb_scbs) values "
                                               "(?, ?, ?, 'HT-B', 0)"),
                                {lease, kRoom2, customer}) == 0;
        });
        int inserts = 0;
        theirs.releaseAtInsert(w->dw_2, inserts);
        // No box: the refused first attempt is run again and stores.
        shows(w, "cb_5", {});
        EXPECT_EQ(theirs.finish(), 0);
        // PostgreSQL refuses the first attempt on the other's key; SQLite lets the save wait for its lock.
        EXPECT_EQ(inserts, testDbms() == Dbms::PostgreSQL ? 2 : 1);
        EXPECT_FALSE(w->ib_need_save);
    });
    QStringList leases = rows(QStringLiteral("select fds_zlbm, fds_khbm, fds_zlhth from tb_zl_zljlb"));
    leases.sort();
    EXPECT_EQ(leases, (QStringList{prefix + QStringLiteral("0001|KH00100001|HT-B"), prefix + QStringLiteral("0002|KH00100002|HT-A")}));
    EXPECT_EQ(responder.pending(), 0);
}

const QString kRoomGone = QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！");
const QString kLeaseGone = QStringLiteral("该租赁合同已被其他操作员删除（或修改），不能保存！");

// A room let, sealed or deleted by another workstation after this one picked it from the vacant
// rooms is not let again: a new lease and a stored lease moved to it are refused with nothing
// stored and the typing kept; the room let meanwhile or still being let, on both backends.
TEST_F(LeaseWindowDb, ARoomLetMeanwhileIsNeverLetTwice)
{
    struct Case {
        const char *name;
        bool moved;       // a stored lease moved to the room, else a new lease
        bool otherOpen;   // the other's letting still open while this one saves
    };
    const Case cases[] = {{"new lease, let before", false, false},
                          {"new lease, being let", false, true},
                          {"lease moved, let before", true, false},
                          {"lease moved, being let", true, true}};
    const auto otherLets = [](Transaction &t) {
        return letVacantRoom(t, kRoom2) == Tie::Done
               && t.execute(QStringLiteral("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdb_scbs) values "
                                           "('OTHER', ?, 'KH99', 'HT-B', 0)"),
                            {kRoom2})
                      == 0;
    };
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH99', '赵六', '1', 0)");
    work(login(nullptr), [&](w_cz_zldj *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            execute("delete from tb_zl_zljlb");
            execute("update tb_zl_fczlb set fds_fczt = '0'");
            std::unique_ptr<Transaction> other = secondConnection();
            if (c.moved) {
                fill(w);
                shows(w, "cb_5", {});
                shows(w, "cb_2", {});
                pickRoom(w, kRoom2);
            } else {
                fill(w, LeaseInput{kRoom2});
            }
            if (c.otherOpen) {
                OtherWorkstation theirs(*other, otherLets);
                shows(w, "cb_5", {kRoomGone});
                EXPECT_EQ(theirs.finish(), 0);
            } else {
                ASSERT_EQ(saveRetrying(*other, [&] { return otherLets(*other); }), 0);
                shows(w, "cb_5", {kRoomGone});
            }
            // Nothing stored, the typing kept for another room.
            EXPECT_TRUE(w->ib_need_save);
            EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_khmc")), QStringLiteral("张三"));
            EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fcbm")).trimmed(), kRoom2);
            EXPECT_EQ(rows(QStringLiteral("select fds_fcbm from tb_zl_zljlb where fdb_scbs = 0 order by fds_fcbm")),
                      (c.moved ? QStringList{kRoom1, kRoom2} : QStringList{kRoom2}));
            EXPECT_EQ(rows(QStringLiteral("select fds_fczt from tb_zl_fczlb order by fds_fcbm")),
                      (QStringList{c.moved ? QStringLiteral("2") : QStringLiteral("0"), QStringLiteral("2")}));
            // 取消 drops what is left unsaved, as the operator does.
            shows(w, "cb_4", {});
        }
    });
}

// A move-in and the lease's delete on two workstations, in the three orders: never a resident under
// a deleted lease, never a lease deleted under its resident.
TEST_F(LeaseWindowDb, AMoveInAndTheLeasesDeleteNeverLeaveAResidentUnderADeletedLease)
{
    execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_fchm, fdn_jzmj, fdn_tnmj, fdn_symj, fdn_mjdj, "
            "fdn_zjzj, fds_fczt, fdb_scbs) values ('001001001003', 'B1-103', '001001', '001001001', '103', 50, 40, 30, 16.5, 825, '0', 0)");
    const QString rooms[] = {kRoom1, kRoom2, QStringLiteral("001001001003")};
    work(login(nullptr), [&](w_cz_zldj *w) {
        int i = 0;
        for (const TieOrder order : kTieOrders) {
            SCOPED_TRACE(tieOrderName(order));
            const QString room = rooms[i++];
            fill(w, LeaseInput{room});
            shows(w, "cb_5", {});
            const QString lease = w->is_fds_zlbm;
            const QString tenant = w->dw_1->getItemString(1, QStringLiteral("fds_khbm")).trimmed();
            std::unique_ptr<Transaction> other = secondConnection();
            const TieSide moveInSide{[&] { shows(w, "cb_11", {kLeaseGone}); },
                                     [&](Transaction &t) {
                                         CodesUsedUp usedUp;
                                         return moveIn(t, {lease, tenant, room}, usedUp) == MoveInResult::Done;
                                     }};
            const TieSide deleteSide{[&] { shows(w, "cb_3", {QStringLiteral("真的要删除吗?"), QStringLiteral("该客户已经入住，请进行退租处理！")}); },
                                     [&](Transaction &t) { return deleteLease(t, lease, tenant, room) == LeaseDelete::Done; }};
            EXPECT_EQ(runTie(order, *other, moveInSide, deleteSide), 0);
            const QString state = one(QStringLiteral("select fdb_scbs from tb_zl_zljlb where fds_zlbm = ?"), {lease});
            const QString residents = one(QStringLiteral("select count(*) from tb_zl_rzdjb where fds_zlbm = ? and fdb_scbs = 0"), {lease});
            const QString roomState = one(QStringLiteral("select fds_fczt from tb_zl_fczlb where fds_fcbm = ?"), {room});
            if (tieSaveWins(order)) {
                EXPECT_EQ(state + residents + roomState, QStringLiteral("013"));
            } else {
                EXPECT_EQ(state + residents + roomState, QStringLiteral("100"));
                EXPECT_TRUE(w->cb_11->isEnabled());
            }
            // 取消 drops what is left unsaved, as the operator does.
            shows(w, "cb_4", {});
        }
    });
    EXPECT_EQ(responder.pending(), 0);
}

// A lease saved while another workstation deletes its room (房产资料's delete marks it) or its tenant
// (a move-out, then the tenant's last lease deleted, which retires the tenant): never a lease under
// a deleted record; the refusal told once, nothing stored, the typing kept. A save committed first
// keeps its tenant: the lease's delete then counts it.
TEST_F(LeaseWindowDb, ALeaseIsNeverStoredUnderARoomOrTenantDeletedOnAnotherWorkstation)
{
    const QString customerGone = QStringLiteral("该客户已被其他操作员删除（或修改），不能保存！");
    const QString tenant = QStringLiteral("KH00100007");
    struct Case {
        const char *parent;
        TieOrder order;
    };
    const Case cases[] = {{"room", TieOrder::DeleteCommittedFirst},
                          {"room", TieOrder::DeleteOpenWhileSaving},
                          {"tenant", TieOrder::SaveOpenWhileDeleting},
                          {"tenant", TieOrder::DeleteCommittedFirst},
                          {"tenant", TieOrder::DeleteOpenWhileSaving}};
    const QStringList held{QStringLiteral("09_02_01"), QStringLiteral("09_02_04"), QStringLiteral("09_02_05")};
    work(login(&held), [&](w_cz_zldj *w) {
        for (const Case &c : cases) {
            const bool ofRoom = QLatin1String(c.parent) == QLatin1String("room");
            SCOPED_TRACE(std::string(c.parent) + ": " + tieOrderName(c.order));
            for (const char *sql : {"delete from tb_zl_zljlb", "delete from tb_zl_rzdjb", "delete from tb_zl_khdab"})
                execute(sql);
            execute("update tb_zl_fczlb set fds_fczt = '0', fdb_scbs = 0");
            std::unique_ptr<Transaction> other = secondConnection();
            QString lease = QStringLiteral("L1");
            QString theTenant = tenant;
            TieSide save, del;
            if (ofRoom) {
                fill(w, LeaseInput{kRoom2});
                save.here = [&] { shows(w, "cb_5", {kRoomGone}); };
                del.there = [](Transaction &t) {
                    return t.execute(QStringLiteral("update tb_zl_fczlb set fdb_scbs = 1 where fds_fcbm = ?"), {kRoom2}) == 0;
                };
            } else if (tieSaveWins(c.order)) {
                // The window deletes the tenant's only lease while another workstation's new one is open.
                fill(w, LeaseInput{kRoom1, QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("2010-06-22"),
                                   QStringLiteral("2010-06-25"), QStringLiteral("王五")});
                shows(w, "cb_5", {});
                lease = w->is_fds_zlbm;
                theTenant = w->dw_1->getItemString(1, QStringLiteral("fds_khbm")).trimmed();
                save.there = [&](Transaction &t) {
                    return letVacantRoom(t, kRoom2) == Tie::Done
                           && t.execute(QStringLiteral("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdb_scbs) "
                                                       "values ('OTHER', ?, ?, 'HT-B', 0)"),
                                        {kRoom2, theTenant})
                                  == 0;
                };
                del.here = [&] { shows(w, "cb_3", {QStringLiteral("真的要删除吗?")}); };
            } else {
                // A resident of room 1 with its lease; the window picks them as the tenant of room 2.
                execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values (?, '王五', '1', 0)", {tenant});
                execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fdb_scbs) values ('D1', ?, ?, 0)", {tenant, kRoom1});
                execute("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdb_scbs) values ('L1', ?, ?, 'HT-A', 0)",
                        {kRoom1, tenant});
                fill(w, LeaseInput{kRoom2});
                responder.onWindow(QStringLiteral("w_zl_rz_khxz"), [](ui::Window *p) {
                    type(p, QStringLiteral("sle_1"), QStringLiteral("王五"));
                    click(p, QStringLiteral("cb_3"));
                    control<ui::DwControl>(p, QStringLiteral("dw_1"))->setRow(1);
                    click(p, QStringLiteral("cb_1"));
                });
                setField(w->dw_2, QStringLiteral("fds_khmc"), QStringLiteral("查找--客户"));
                ASSERT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_khbm")).trimmed(), tenant);
                save.here = [&] { shows(w, "cb_5", {customerGone}); };
                del.there = [&](Transaction &t) {
                    return t.execute(QStringLiteral("update tb_zl_rzdjb set fdb_scbs = 1 where fds_djbh = 'D1'")) == 0
                           && deleteLease(t, QStringLiteral("L1"), tenant, kRoom1) == LeaseDelete::Done;
                };
            }
            EXPECT_EQ(runTie(c.order, *other, save, del), 0) << other->SQLErrText.toStdString();
            const QStringList live = rows(QStringLiteral("select fds_zlbm, fds_fcbm, fds_khbm from tb_zl_zljlb where fdb_scbs = 0"));
            const QStringList customers = rows(QStringLiteral("select fds_khbm, fds_khmc, fdb_scbs from tb_zl_khdab order by fds_khbm"));
            if (tieSaveWins(c.order)) {
                EXPECT_EQ(live, QStringList{QStringLiteral("OTHER|%1|%2").arg(kRoom2, theTenant)});
                EXPECT_EQ(customers, QStringList{theTenant + QStringLiteral("|王五|0")});
            } else {
                EXPECT_EQ(live, QStringList{});
                EXPECT_EQ(customers, ofRoom ? QStringList{} : QStringList{tenant + QStringLiteral("|王五|1")});
                EXPECT_EQ(one(QStringLiteral("select fds_fczt from tb_zl_fczlb where fds_fcbm = ?"), {kRoom2}), QStringLiteral("0"));
                // The typing kept, as it was before the save.
                EXPECT_TRUE(w->ib_need_save);
                EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fcbm")).trimmed(), kRoom2);
                EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_zlbm")).trimmed(), QString());
                EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), ofRoom ? QStringLiteral("张三") : QStringLiteral("王五"));
                EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_khbm")).trimmed(), ofRoom ? QString() : tenant);
            }
            // 取消 drops what is left unsaved, as the operator does.
            shows(w, "cb_4", {});
        }
    });
    EXPECT_EQ(responder.pending(), 0);
}

// Every field the lease form and the tenant panel show stands under its label, but for the two
// labels the tenant's type hides: 托收银行 but for a household, 营业执照 for one. Their fields stay.
TEST_F(LeaseWindowDb, EveryFieldShownHasItsLabelButTheTwoATypeHides)
{
    const QStringList held{QStringLiteral("09_02_01")};
    work(login(&held), [&](w_cz_zldj *w) {
        const auto unlabelled = [w] {
            QStringList out;
            for (ui::DwControl *dw : {w->dw_1, w->dw_2})
                for (const dw::DwObject &o : dw->dataStore()->layout().objects) {
                    if (o.kind != u"column" || dw->describe(o.name() + QStringLiteral(".Visible")) == u"0")
                        continue;
                    const QString label = o.name() + QStringLiteral("_t");
                    if (!dw->dataStore()->layout().findObject(label) || dw->describe(label + QStringLiteral(".Visible")) == u"0")
                        out << o.name();
                }
            return out;
        };
        EXPECT_EQ(unlabelled(), QStringList{"fds_yyzz"}) << "as the window opens";
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        const struct { const char *type; QStringList unlabelled; } cases[] = {{"家庭", {"fds_yyzz"}}, {"单位", {"fds_tsyh"}}};
        for (const auto &c : cases) {
            ASSERT_TRUE(chooseInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_khlx"), QString::fromUtf8(c.type)));
            ASSERT_TRUE(clickRow(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_zjbh")));
            EXPECT_EQ(unlabelled(), c.unlabelled) << c.type;
        }
        EXPECT_FALSE(shot(w, QStringLiteral("w_cz_zldj_labels.png")).isEmpty());
    });
}

// The dictionary editor a coded column of the tenant panel opens: its buttons carry no right, and
// its close box asks over the name typed.
TEST_F(LeaseWindowDb, DeclaredSave_w_zl_zdwh)
{
    const QStringList rights{QStringLiteral("09_02_01")};
    work(login(&rights), [&](w_cz_zldj *w) {
        shows(w, "cb_1", {});
        driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_zdwh"),
                          {.reach =
                               [&](const std::function<void(ui::Window *)> &inside) {
                                   responder.onWindow(QStringLiteral("w_zl_zdwh"), inside);
                                   setField(w->dw_2, QStringLiteral("fds_whcd"), QStringLiteral("000000"));
                               },
                           .type =
                               [](ui::Window *e) {
                                   typeCell(static_cast<w_zl_zdwh *>(e)->dw_1, 1, QStringLiteral("fds_sjmc"), QStringLiteral("函授"));
                               },
                           .stored =
                               [this] {
                                   return one(QStringLiteral("select count(*), count(case when fds_sjmc = '函授' then 1 end) "
                                                             "from tb_gy_xtzdwh where fds_bm = '008'"));
                               },
                           // The schema's six 文化程度 entries and the fixture's two.
                           .before = QStringLiteral("8|0"),
                           .after = QStringLiteral("9|1")});
        // The entry the Yes stored is the column's value.
        EXPECT_EQ(one(QStringLiteral("select fds_sjmc from tb_gy_xtzdwh where fds_zdbm = ?"),
                      {w->dw_2->getItemString(1, QStringLiteral("fds_whcd")).trimmed()}),
                  QStringLiteral("函授"));
    });
}

// 编辑 → 新增's event editor: stored under the 编辑 button's right; a Yes at the close hands back
// what its 保存 does, and the lease's events are read again.
TEST_F(LeaseWindowDb, DeclaredSave_w_cz_sjedit)
{
    const QStringList rights{QStringLiteral("09_02_01"), QStringLiteral("09_02_05"), QStringLiteral("09_02_09")};
    work(login(&rights), [&](w_cz_zldj *w) {
        fill(w);
        shows(w, "cb_5", {});
        const QString lease = w->is_fds_zlbm;
        ASSERT_FALSE(lease.isEmpty());
        driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_cz_sjedit"),
                          {.reach =
                               [&](const std::function<void(ui::Window *)> &inside) {
                                   responder.answerPopup(QStringLiteral("m_add"));
                                   responder.onWindow(QStringLiteral("w_cz_sjedit"), inside);
                                   EXPECT_TRUE(click(w, QStringLiteral("pb_1")));
                               },
                           .type =
                               [](ui::Window *e) {
                                   auto *form = control<ui::DwControl>(e, QStringLiteral("dw_1"));
                                   setField(form, QStringLiteral("fdd_jkrq"), QStringLiteral("2011-06-25"));
                                   setField(form, QStringLiteral("fdd_ksyf"), QStringLiteral("2011-06"));
                                   setField(form, QStringLiteral("fdd_jsyf"), QStringLiteral("2011-06"));
                                   setField(form, QStringLiteral("fdn_jkje"), QStringLiteral("825"));
                               },
                           .stored =
                               [&] {
                                   return one(QStringLiteral("select count(*), count(case when fdn_jkje = 825 then 1 end) "
                                                             "from tb_cz_fksjb where fds_zlbm = ?"),
                                              {lease});
                               },
                           .before = QStringLiteral("0|0"),
                           .after = QStringLiteral("1|1"),
                           .closeButton = QStringLiteral("cb_2"),
                           .saveRight = QStringLiteral("09_02_09")});
        EXPECT_EQ(w->dw_3->rowCount(), 1);
    });
}

// 退租管理, opened by name as nothing in the program opens it: no right guards its write; a Yes at
// the close writes the termination and opens the move-out, as its 确定 does.
TEST_F(LeaseWindowDb, DeclaredSave_w_cz_tzgl)
{
    const QStringList rights{QStringLiteral("09_02_01")};
    ASSERT_TRUE(login(&rights));
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values ('KH00100007', '王五', 0)");
    execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs, fdn_zhye) values ('00100007', 'KH00100007', 0, 0)");
    execute("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdb_scbs) values ('L1', ?, 'KH00100007', 'HT1', 0)", {kRoom1});
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_zlbm, fds_rzlx, fdb_scbs) values ('D1', 'KH00100007', ?, 'L1', '1', 0)",
            {kRoom1});
    int reaches = 0;
    bool movedOut = false;
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_cz_tzgl"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               // Only the Yes of the second time writes, and opens the move-out.
                               if (++reaches == 2)
                                   responder.onWindow(QStringLiteral("w_zl_khqc_lr"), [&](ui::Window *m) {
                                       movedOut = true;
                                       m->forceClose();
                                   });
                               responder.onWindow(QStringLiteral("w_cz_tzgl"), inside);
                               open(QStringLiteral("w_cz_tzgl"), QStringLiteral("L1"));
                           },
                       .type =
                           [](ui::Window *e) {
                               auto *form = control<ui::DwControl>(e, QStringLiteral("dw_1"));
                               setField(form, QStringLiteral("fdd_tzrq"), QStringLiteral("2011-03-01"));
                               setField(form, QStringLiteral("fds_tzyy"), QStringLiteral("合同到期"));
                           },
                       .stored = [&] { return one(QStringLiteral("select fdd_tzrq, fds_tzyy from tb_zl_rzdjb where fds_djbh = 'D1'")); },
                       .before = QStringLiteral("|"),
                       .after = QStringLiteral("2011-03-01|合同到期"),
                       .closeButton = QStringLiteral("cb_2")});
    EXPECT_TRUE(movedOut);
    EXPECT_EQ(message().StringParm, QStringLiteral("1"));
}

// 租赁登记 through the rule every declared save meets: its own close question has Yes and No only;
// 退出 and the close box.
TEST_F(LeaseWindowDb, DeclaredSave_w_cz_zldj)
{
    const QStringList rights{QStringLiteral("09_02_01"), QStringLiteral("09_02_05")};
    ui::Frame *frame = login(&rights);
    ASSERT_TRUE(frame);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_cz_zldj"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               work(frame, [&](w_cz_zldj *w) { inside(w); });
                           },
                       .type = [this](ui::Window *w) { fill(static_cast<w_cz_zldj *>(w)); },
                       .stored =
                           [this] {
                               return one(QStringLiteral("select (select count(*) from tb_zl_zljlb), "
                                                         "(select count(*) from tb_zl_khdab where fds_khmc = '张三')"));
                           },
                       .before = QStringLiteral("0|0"),
                       .after = QStringLiteral("1|1"),
                       .closeButton = QStringLiteral("cb_8"),
                       .saveRight = QStringLiteral("09_02_05"),
                       .question = QStringLiteral("需要保存当前数据吗？"),
                       .yesNo = true});
}
