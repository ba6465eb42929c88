// The start readings of a room "入住抄表", opened by name with the room and customer as its opener
// passes them: rows added and coded at the save after the day's codes, two rows of one fee item
// refused, a meter change ending the saved row it replaces, and deletes that are refused, asked,
// reported or rolled back.
#include "reclib/ZlFixture.h"

#include "main/kit/uo_datawindow.h"
#include "reclib/movein/w_zl_rzgl_cb.h"
#include "runtime/dw/DataStore.h"
#include "syslib/settings/gstru_cs.h"
#include "support/TieParents.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kRoom = QStringLiteral("001001001001");

class StartReadingsDb : public ZlDb {
protected:
    void SetUp() override
    {
        ZlDb::SetUp();
        gs_ts = QStringLiteral("提示信息");
        prefix = QStringLiteral("001") + db().serverNow().date().toString(QStringLiteral("yyyyMMdd"));
        ASSERT_EQ(db().execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh) values (?, '1-101')", {kRoom}), 0);
        // The customers the readings and the opener name.
        ASSERT_EQ(test::giveCustomers(db(), {QStringLiteral("KH00100001"), QStringLiteral("KH00100002"), QStringLiteral("KH00100003")}), 0);
    }
    void reading(const QString &code, const char *item, const char *value, int read = 0, const QString &room = kRoom)
    {
        ASSERT_EQ(test::giveRooms(db(), {room}), 0);
        ASSERT_EQ(db().execute("insert into tb_zl_cbdsb (fds_cbbm, fds_fcbm, fds_ejfybm, fdn_csds, fdb_cbbs, fdb_scbs, fds_khbm) "
                               "values (?, ?, ?, ?, ?, 0, 'KH00100001')",
                               {code, room, QString::fromLatin1(item), QString::fromLatin1(value), read}),
                  0)
            << db().SQLErrText.toStdString();
    }
    // The window as the console opens it; `script` works it, then it is closed.
    void openReadings(std::function<void(w_zl_rzgl_cb *)> script)
    {
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_rzgl_cb"), [&](ui::Window *w) {
            ran = true;
            auto *cb = dynamic_cast<w_zl_rzgl_cb *>(w);
            ASSERT_TRUE(cb);
            script(cb);
            if (isValid(w))
                w->forceClose();
        });
        gstru_cs cs;
        cs.s[1] = kRoom;
        cs.s[2] = QStringLiteral("KH00100002");
        open(QStringLiteral("w_zl_rzgl_cb"), QVariant::fromValue(cs));
        EXPECT_TRUE(ran);
    }
    // A new row of the meter `name` with its start reading, as the operator enters it.
    void newRow(w_zl_rzgl_cb *w, const QString &name, const QString &value)
    {
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        const int row = w->dw_1->rowCount();
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_ejfybm"), name));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), row, QStringLiteral("fdn_csds"), value));
    }
    QStringList stored()
    {
        return rows("select fds_cbbm, fds_ejfybm, fdn_csds, fdb_scbs, fds_khbm from tb_zl_cbdsb order by fds_cbbm");
    }
    QString prefix;
};

TEST_F(StartReadingsDb, NewRowsAreCodedAfterTheDaysCodesAndTakeTheCustomerHandedToTheWindow)
{
    reading(QStringLiteral("00120000101") + QStringLiteral("0001"), "001002001", "5", 0, QStringLiteral("001001001002"));
    ASSERT_EQ(db().execute("insert into tb_zl_cbdsb (fds_cbbm, fdb_scbs) values (?, 1)", {prefix + "0004"}), 0);
    openReadings([&](w_zl_rzgl_cb *w) {
        EXPECT_EQ(w->title(), QStringLiteral("入住抄表"));
        EXPECT_EQ(w->dw_1->rowCount(), 0) << "another room's rows are not shown";
        EXPECT_FALSE(w->cb_sc->isEnabled());
        EXPECT_FALSE(w->cb_3->isVisible());

        newRow(w, QStringLiteral("水"), QStringLiteral("12.5"));
        EXPECT_TRUE(w->cb_sc->isEnabled());
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_fcbm")), QStringLiteral("1-101"));
        // A reading typed as text is dropped without a word.
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_csds"), QStringLiteral("abc")));
        EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("fdn_csds")).toString(2), QStringLiteral("12.50"));
        newRow(w, QStringLiteral("电"), QStringLiteral("300"));

        // A row without a meter is named and nothing is written.
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        responder.answer(1, QStringLiteral("为空值"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(stored().size(), 2);
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_sc")));
        EXPECT_EQ(w->dw_1->rowCount(), 2) << "an unsaved row just leaves the grid";

        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(grab(w, QStringLiteral("w_zl_rzgl_cb.png")).isEmpty(), false);
    });
    EXPECT_EQ(stored(), (QStringList{"001200001010001|001002001|5.00|0|KH00100001", prefix + "0004|||1|",
                                     prefix + "0005|001002001|12.50|0|KH00100002", prefix + "0006|001002002|300.00|0|KH00100002"}));
    EXPECT_EQ(rows("select fds_czybm, fds_ywdbm from tb_zl_cbdsb where fds_cbbm = ?", {prefix + "0005"}),
              QStringList{gs_czybm + "|001"});
}

TEST_F(StartReadingsDb, TwoRowsOfOneMeterAreRefusedUnlessAMeterChangeReplacesASavedRow)
{
    reading(prefix + "0001", "001002001", "100");
    openReadings([&](w_zl_rzgl_cb *w) {
        ASSERT_EQ(w->dw_1->rowCount(), 1);
        newRow(w, QStringLiteral("水"), QStringLiteral("0"));
        responder.answer(1, QStringLiteral("'表名' 第1行与第2重复,存盘失败!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));

        // Two new rows of one meter are refused with the meter change too.
        newRow(w, QStringLiteral("水"), QStringLiteral("1"));
        ASSERT_TRUE(click(w, QStringLiteral("cbx_1")));
        responder.answer(1, QStringLiteral("换表数据第2行与第3表名重复,存盘失败!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(stored(), QStringList{prefix + "0001|001002001|100.00|0|KH00100001"});

        w->dw_1->setRow(3);
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_sc")));
        // The meter change: the new row replaces the saved one, which stays on show ended.
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(stored(), (QStringList{prefix + "0001|001002001|100.00|1|KH00100001", prefix + "0002|001002001|0.00|0|KH00100002"}));
        ASSERT_EQ(w->dw_1->rowCount(), 2);

        // Saved again: without the change the ended row still counts, with it the new row stays live.
        ASSERT_TRUE(click(w, QStringLiteral("cbx_1")));
        responder.answer(1, QStringLiteral("'表名' 第1行与第2重复,存盘失败!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_TRUE(click(w, QStringLiteral("cbx_1")));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_csds"), QStringLiteral("7")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(responder.pending(), 0);
    });
    EXPECT_EQ(stored(), (QStringList{prefix + "0001|001002001|100.00|1|KH00100001", prefix + "0002|001002001|7.00|0|KH00100002"}));
}

TEST_F(StartReadingsDb, DeletesAreRefusedForATakenOverRowAskedForOthersAndReportedWhenTheyFail)
{
    reading(prefix + "0001", "001002001", "100", 1);
    reading(prefix + "0002", "001002002", "200");
    reading(prefix + "0003", "001002003", "300");
    openReadings([&](w_zl_rzgl_cb *w) {
        ASSERT_EQ(w->dw_1->rowCount(), 3);
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_csds")));
        EXPECT_TRUE(w->cb_sc->isEnabled());
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_csds")));
        EXPECT_FALSE(w->cb_sc->isEnabled()) << "a taken-over row";
        // The delete itself refuses it too.
        responder.answer(1, QStringLiteral("已经抄表,不能删除..."));
        w->cb_sc->setEnabled(true);
        ASSERT_TRUE(click(w, QStringLiteral("cb_sc")));

        // No keeps the row; Yes ends it at once and says so.
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_csds")));
        responder.answer(2, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_sc")));
        EXPECT_EQ(w->dw_1->rowCount(), 3);
        responder.answer(1, QStringLiteral("真的要删除吗?")).answer(1, QStringLiteral("删除成功...!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_sc")));
        EXPECT_EQ(w->dw_1->rowCount(), 2);

        // A delete the database refuses is reported and the row stays.
        ASSERT_EQ(db().execute("alter table tb_zl_cbdsb rename to tb_zl_cbdsb_aside"), 0);
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_csds")));
        responder.answer(1, QStringLiteral("真的要删除吗?")).answer(1, QStringLiteral("删除数据失败...!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_sc")));
        EXPECT_EQ(w->dw_1->rowCount(), 2);
        // And so is a save it refuses, after the runtime's word that the write failed; the grid keeps its edits.
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_csds"), QStringLiteral("333")));
        responder.answer(1, QStringLiteral("保存数据失败！")).answer(1, QStringLiteral("保存数据失败...!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(w->dw_1->getItemNumber(2, QStringLiteral("fdn_csds")).toString(2), QStringLiteral("333.00"));
        ASSERT_EQ(db().execute("alter table tb_zl_cbdsb_aside rename to tb_zl_cbdsb"), 0);
        EXPECT_EQ(responder.pending(), 0);
    });
    // The ended row stays ended although the window closed without saving.
    EXPECT_EQ(rows("select fds_cbbm, fdb_scbs, fdn_csds from tb_zl_cbdsb order by fds_cbbm"),
              (QStringList{prefix + "0001|0|100.00", prefix + "0002|1|200.00", prefix + "0003|0|300.00"}));
}

// The batch fill has no control an operator reaches; run, it gives each registered room's live rows
// the opening readings of its room number, 0 where the opening data has none.
TEST_F(StartReadingsDb, TheHiddenBatchFillSavesTheOpeningReadingsOfEachRegisteredRoom)
{
    ASSERT_EQ(db().execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh) values ('001001001002', '1-102')"), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm) values ('001202601010001', 'KH00100001', ?), "
                           "('001202601010002', 'KH00100003', '001001001002')",
                           {kRoom}),
              0);
    ASSERT_EQ(db().execute("insert into fjzl (fds_fjh, fds_khmc, fdn_sb, fdn_db, fdn_qb) values ('1-101', '张三', 11.5, null, 33)"), 0);
    reading(prefix + "0001", "001002001", "0");
    reading(prefix + "0002", "001002002", "0");
    reading(prefix + "0003", "001002001", "9", 0, QStringLiteral("001001001002"));
    openReadings([&](w_zl_rzgl_cb *w) {
        EXPECT_FALSE(w->cb_3->isVisible());
        w->cb_3->trigger(QStringLiteral("clicked"));
        EXPECT_EQ(responder.pending(), 0);
    });
    EXPECT_EQ(rows("select fds_cbbm, fdn_csds from tb_zl_cbdsb order by fds_cbbm"),
              (QStringList{prefix + "0001|11.50", prefix + "0002|0.00", prefix + "0003|0.00"}));
}

} // namespace
