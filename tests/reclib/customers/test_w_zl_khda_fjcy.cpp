// The household member window, opened by name with its mode, room and customer as the console
// passes them: a member added with the next customer code and a resident member registration under
// the opener's lease, a member's record changed, and a record shown read-only.
#include "reclib/ConsoleFixture.h"
#include "reclib/ZlFixture.h"

#include "main/kit/uo_datawindow.h"
#include "reclib/customers/w_zl_khda_fjcy.h"
#include "syslib/settings/gstru_cs.h"
#include "support/DeclaredSaves.h"
#include "support/TieParents.h"

using namespace vq;
using namespace vq::test;

namespace {

class HouseholdMemberDb : public ZlDb {
protected:
    void SetUp() override
    {
        ZlDb::SetUp();
        gs_ts = QStringLiteral("提示信息");
        day = db().serverNow().date();
        ASSERT_EQ(db().execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh) values (?, '1-101')", {kRoom}), 0);
        ASSERT_EQ(db().execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_yhzgx) values "
                               "('KH00100007', '张三', '0', '户主'), ('KH00100008', '张小三', '0', '父子')"),
                  0);
        // The tenant's live registration under its lease, and an older one of the same room.
        ASSERT_EQ(test::giveLeases(db(), {QStringLiteral("001202501010009"), QStringLiteral("001202601010003")}), 0);
        ASSERT_EQ(db().execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs, fds_zlbm) values "
                               "('001202501010001', 'KH00100007', ?, '1', 1, '001202501010009'), "
                               "('001202601010001', 'KH00100007', ?, '1', 0, '001202601010003')",
                               {kRoom, kRoom}),
                  0);
    }
    // The window opened as the console opens it; the answer it closed with.
    QString openMember(const char *mode, const QString &customer, std::function<void(w_zl_khda_fjcy *)> script)
    {
        responder.onWindow(QStringLiteral("w_zl_khda_fjcy"), [&](ui::Window *w) {
            auto *m = dynamic_cast<w_zl_khda_fjcy *>(w);
            ASSERT_TRUE(m);
            script(m);
            if (isValid(w))
                w->forceClose();
        });
        gstru_cs cs;
        cs.s[1] = QString::fromLatin1(mode);
        cs.s[2] = kRoom;
        cs.s[3] = customer;
        message().StringParm.clear();
        open(QStringLiteral("w_zl_khda_fjcy"), QVariant::fromValue(cs));
        return message().StringParm;
    }
    QDate day;
};

TEST_F(HouseholdMemberDb, AnAddedMemberGetsTheNextCodeAndAResidentRegistrationUnderTheOpenersLease)
{
    const QString answer = openMember("add", QStringLiteral("KH00100007"), [&](w_zl_khda_fjcy *w) {
        ASSERT_EQ(w->dw_1->rowCount(), 1);
        // A member needs a name.
        responder.answer(1, QStringLiteral("客户名称 为空值, 请输入数据"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_TRUE(isValid(w));
        EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_rzdjb").toInt(), 2);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_khmc"), QStringLiteral("李梅")));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_yhzgx"), QStringLiteral("夫妻")));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_zjbm"), QStringLiteral("身份证")));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_csrq"), QStringLiteral("1982-03-04")));
        EXPECT_FALSE(grab(w, QStringLiteral("w_zl_khda_fjcy.png")).isEmpty());
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_FALSE(isValid(w)) << "a save closes the window";
    });
    EXPECT_EQ(answer, QStringLiteral("确定"));
    EXPECT_EQ(rows("select fds_khmc, fds_khlx, fds_yhzgx, fds_zjbm, fds_czybm, fds_ywdbm from tb_zl_khdab where fds_khbm = 'KH00100009'"),
              QStringList{"李梅|0|夫妻|016001|" + gs_czybm + "|001"});
    const QString djbh = QStringLiteral("001") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0001");
    EXPECT_EQ(rows("select fds_djbh, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fds_zlbm from tb_zl_rzdjb where fds_khbm = 'KH00100009'"),
              QStringList{djbh + "|" + kRoom + "|2|1|0|0|001202601010003"});
    EXPECT_EQ(reader().selectValue("select fdd_rzrq from tb_zl_rzdjb where fds_khbm = 'KH00100009'").toDateTime().date(), day);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(HouseholdMemberDb, EditChangesTheMembersRecordAndBrowseOnlyShowsIt)
{
    const QString answer = openMember("edit", QStringLiteral("KH00100008"), [&](w_zl_khda_fjcy *w) {
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_khmc")), QStringLiteral("张小三"));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_lxdh"), QStringLiteral("88886666")));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_yhzgx"), QStringLiteral("其他")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(answer, QStringLiteral("确定"));
    EXPECT_EQ(rows("select fds_khmc, fds_lxdh, fds_yhzgx from tb_zl_khdab where fds_khbm = 'KH00100008'"),
              QStringList{"张小三|88886666|其他"});
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_rzdjb").toInt(), 2) << "an edit registers nobody";

    const QString browsed = openMember("brow", QStringLiteral("KH00100008"), [&](w_zl_khda_fjcy *w) {
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_lxdh")), QStringLiteral("88886666"));
        EXPECT_TRUE(w->dw_1->readOnly());
        EXPECT_FALSE(w->cb_1->isEnabled());
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(browsed, QString());
}

TEST_F(HouseholdMemberDb, AFailedAddLeavesNeitherCustomerNorRegistration)
{
    ASSERT_EQ(db().execute("alter table tb_zl_rzdjb rename to tb_zl_rzdjb_aside"), 0);
    openMember("add", QStringLiteral("KH00100007"), [&](w_zl_khda_fjcy *w) {
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_khmc"), QStringLiteral("李梅")));
        responder.answer(1, QStringLiteral("保存数据失败...!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_TRUE(isValid(w)) << "the input stays";
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_khmc")), QStringLiteral("李梅"));
    });
    ASSERT_EQ(db().execute("alter table tb_zl_rzdjb_aside rename to tb_zl_rzdjb"), 0);
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_khdab").toInt(), 2);
    EXPECT_EQ(responder.pending(), 0);
}

// No window of the program opens a member to add or change (the move-out page shows one, "brow"):
// the window is opened over the 客户资料 console, reached from the main menu by an operator holding
// its 增加记录, as the console opens it, in the mode "add".
class MemberOverConsoleDb : public ConsoleDb {};

TEST_F(MemberOverConsoleDb, DeclaredSave_w_zl_khda_fjcy)
{
    w_zl_rzgl *console = openConsole({QStringLiteral("01_03_03")});
    ASSERT_TRUE(console);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_khda_fjcy"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_zl_khda_fjcy"), inside);
                               gstru_cs cs;
                               cs.s[1] = QStringLiteral("add");
                               cs.s[2] = kRoom;
                               cs.s[3] = kTenant;
                               message().StringParm.clear();
                               open(QStringLiteral("w_zl_khda_fjcy"), QVariant::fromValue(cs), console);
                           },
                       .type = [](ui::Window *w) { ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_khmc"), QStringLiteral("李梅"))); },
                       .stored =
                           [this] {
                               return joinedRows(reader(), QStringLiteral("select k.fds_khmc, count(r.fds_djbh) from tb_zl_khdab k left join tb_zl_rzdjb r "
                                                                          "on r.fds_khbm = k.fds_khbm and r.fds_fcbm = ? and r.fds_rzlx = '2' "
                                                                          "group by k.fds_khbm, k.fds_khmc order by k.fds_khbm"),
                                                 {kRoom})
                                   .join(QLatin1Char(','));
                           },
                       .before = QStringLiteral("王五|0"),
                       .after = QStringLiteral("王五|0,李梅|1"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("01_03_03")});
    // The Yes handed the console the save's own answer.
    EXPECT_EQ(message().StringParm, QStringLiteral("确定"));
}

} // namespace
