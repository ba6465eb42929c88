// The ancillary facilities of a room, opened as the room window and the batch room entry open it:
// edited and coded from the room's used digits, viewed read-only, and collected for a batch of rooms.
#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "fun/conditions/str_room_range.h"
#include "reclib/rooms/w_zl_fcwh_pllr.h"
#include "reclib/rooms/w_zl_fsss.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "support/TieParents.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kRoom = QStringLiteral("001001001001");

class FacilitiesDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        // The room register's 附属设施 and 批量录入, whose saves the two modes store under.
        ASSERT_TRUE(loginHolding({QStringLiteral("01_02_01"), QStringLiteral("01_02_09"), QStringLiteral("01_02_10")}));
        execute("insert into tb_gy_xtcsb (fdn_zjjq) values (2)");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('004001', '004', '车库', 0, 0)");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('004002', '004', '阁楼', 0, 0)");
        // The room the facilities are kept under.
        ASSERT_EQ(giveRooms(db(), {kRoom}), 0);
    }
    void facility(const QString &code, const QString &room, const QString &name, int deleted = 0,
                  const QString &price = QStringLiteral("0"))
    {
        execute("insert into tb_zl_fsssb (fds_fsbm, fds_fcbm, fds_ssmc, fdn_ssmj, fdn_ssdj, fdn_sszj, fdb_scbs, fds_ywdbm) "
                "values (?, ?, ?, 10, ?, 0, ?, '001')",
                {code, room, name, price, deleted});
    }
    // The facilities window as its opener opens it; `script` works it and closes it.
    void openFacilities(const QString &parm, std::function<void(w_zl_fsss *)> script)
    {
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_fsss"), [&](ui::Window *w) {
            ran = true;
            auto *f = dynamic_cast<w_zl_fsss *>(w);
            ASSERT_TRUE(f);
            script(f);
            if (isValid(w))
                w->forceClose();
        });
        ui::openWindow(QStringLiteral("w_zl_fsss"), parm);
        EXPECT_TRUE(ran);
    }
    QStringList live(const QString &room)
    {
        QStringList out;
        auto c = reader().open("select fds_fsbm, fds_ssmc, fdn_sszj from tb_zl_fsssb where fds_fcbm = ? and fdb_scbs = 0 "
                           "order by fds_fsbm",
                           {room});
        while (c->fetch() == 0)
            out << c->value(0).toString() + QLatin1Char('|') + c->value(1).toString() + QLatin1Char('|')
                       + Decimal::fromVariant(c->value(2)).value_or(Decimal(0)).toString(2);
        return out;
    }
    QString stored(const QString &sql, const QVariantList &params = {})
    {
        return reader().selectValue(sql, params).toString();
    }
};

QStringList names(ui::DwControl *dw)
{
    QStringList out;
    for (int r = 1; r <= dw->rowCount(); ++r)
        out << dw->getItemString(r, QStringLiteral("fds_ssmc"));
    return out;
}

TEST_F(FacilitiesDb, EditModeCodesNewLinesAfterTheRoomsUsedDigitsAndDeletesByFlag)
{
    facility(kRoom + "1", kRoom, QStringLiteral("车库"), 0, QStringLiteral("3.333"));
    facility(kRoom + "2", kRoom, QStringLiteral("阁楼"));
    facility(kRoom + "5", kRoom, QStringLiteral("花园"), 1);
    openFacilities(kRoom, [&](w_zl_fsss *w) {
        EXPECT_FALSE(w->ib_pllr);
        EXPECT_TRUE(w->dw_1->ib_allow_edit);
        EXPECT_EQ(names(w->dw_1), (QStringList{QStringLiteral("车库"), QStringLiteral("阁楼")}));
        // The total follows a typed area at the rent decimals; an area of 0 keeps it.
        typeCell(w->dw_1, 1, QStringLiteral("fdn_ssmj"), QStringLiteral("3"));
        EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("fdn_sszj")).toString(2), QStringLiteral("10.00"));
        typeCell(w->dw_1, 1, QStringLiteral("fdn_ssmj"), QStringLiteral("0"));
        EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("fdn_sszj")).toString(2), QStringLiteral("10.00"));

        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        EXPECT_EQ(w->dw_1->getRow(), 4);
        EXPECT_EQ(w->dw_1->getItemString(4, QStringLiteral("fds_fcbm")), kRoom);
        typeCell(w->dw_1, 3, QStringLiteral("fds_ssmc"), QStringLiteral("车库"));
        typeCell(w->dw_1, 3, QStringLiteral("fdn_ssmj"), QStringLiteral("25.5"));
        EXPECT_EQ(w->dw_1->getItemNumber(3, QStringLiteral("fdn_sszj")).toString(2), QStringLiteral("0.00"));

        // A line without a name refuses the save before any code is given.
        responder.answer(1, QStringLiteral("请输入附属设施名称!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(w->dw_1->getItemString(3, QStringLiteral("fds_fsbm")), QString());
        EXPECT_EQ(live(kRoom).size(), 2);
        EXPECT_EQ(responder.messages().last().icon, ui::Icon::StopSign);

        typeCell(w->dw_1, 4, QStringLiteral("fds_ssmc"), QStringLiteral("阁楼"));
        responder.answer(1, QStringLiteral("保存成功！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(message().ReturnValue.toInt(), 1);
        EXPECT_EQ(live(kRoom), (QStringList{kRoom + "1|车库|10.00", kRoom + "2|阁楼|0.00", kRoom + "6|车库|0.00",
                                            kRoom + "7|阁楼|0.00"}));
        EXPECT_EQ(stored("select fds_ywdbm from tb_zl_fsssb where fds_fsbm = ?", {kRoom + "7"}), gs_ywdbm);
        EXPECT_FALSE(shot(w, QStringLiteral("w_zl_fsss.png")).isEmpty());

        // Delete: No changes nothing, Yes marks the row and the list is read again.
        w->dw_1->setRow(2);
        responder.answer(2, QStringLiteral("您确定要删除名为“阁楼”的附属设施吗？"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(live(kRoom).size(), 4);
        responder.answer(1, QStringLiteral("阁楼"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(stored("select fdb_scbs from tb_zl_fsssb where fds_fsbm = ?", {kRoom + "2"}), QStringLiteral("1"));
        EXPECT_EQ(w->dw_1->rowCount(), 3);

        // A line never stored only leaves the list, after the same question.
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        responder.answer(1, QStringLiteral("您确定要删除"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(w->dw_1->rowCount(), 3);
        EXPECT_EQ(responder.pending(), 0);
    });
}

TEST_F(FacilitiesDb, TheTotalIsWorkedFromTheAreaAsItIsStored)
{
    facility(kRoom + "1", kRoom, QStringLiteral("车库"), 0, QStringLiteral("1000"));
    openFacilities(kRoom, [&](w_zl_fsss *w) {
        // 1.0005 is stored as 1.001 (three places): the total is 1.001 x 1,000.000, at the rent decimals.
        typeCell(w->dw_1, 1, QStringLiteral("fdn_ssmj"), QStringLiteral("1.0005"));
        EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("fdn_ssmj")).toString(3), QStringLiteral("1.001"));
        EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("fdn_sszj")).toString(3), QStringLiteral("1001.000"));
        responder.answer(1, QStringLiteral("保存成功！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(message().ReturnValue.toInt(), 1);
        EXPECT_FALSE(sqlca().inTransaction());
        auto amount = [&](const char *column) {
            return Decimal::fromVariant(reader().selectValue(
                                            QStringLiteral("select %1 from tb_zl_fsssb where fds_fsbm = ?").arg(QLatin1String(column)), {kRoom + "1"}))
                .value_or(Decimal(-1))
                .toString(3);
        };
        EXPECT_EQ(amount("fdn_ssmj"), QStringLiteral("1.001"));
        EXPECT_EQ(amount("fdn_sszj"), QStringLiteral("1001.000"));
        EXPECT_EQ(w->dw_1->dataStore()->modifiedCount(), 0);
        EXPECT_EQ(responder.pending(), 0);
    });
}

TEST_F(FacilitiesDb, AFailedDeleteIsReportedAndTheLineKeepsWhatIsStored)
{
    facility(kRoom + "1", kRoom, QStringLiteral("车库"));
    openFacilities(kRoom, [&](w_zl_fsss *w) {
        ASSERT_EQ(w->dw_1->rowCount(), 1);
        w->dw_1->setRow(1);
        execute("alter table tb_zl_fsssb rename to tb_zl_fsssb_away");
        responder.answer(1, QStringLiteral("车库")).answer(1, QStringLiteral("删除失败..!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        execute("alter table tb_zl_fsssb_away rename to tb_zl_fsssb");
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fdb_scbs")), QStringLiteral("0"));
        EXPECT_EQ(w->dw_1->modifiedCount(), 0);
        EXPECT_EQ(responder.pending(), 0);
    });
    EXPECT_EQ(live(kRoom).size(), 1);
}

TEST_F(FacilitiesDb, AFirstFacilityIsCodedOneAndTheTenthIsRefused)
{
    openFacilities(kRoom, [&](w_zl_fsss *w) {
        // A room without facilities shows one blank line, an ordinary new line to the save.
        ASSERT_EQ(w->dw_1->rowCount(), 1);
        typeCell(w->dw_1, 1, QStringLiteral("fds_ssmc"), QStringLiteral("车库"));
        responder.answer(1, QStringLiteral("保存成功！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(live(kRoom), QStringList{kRoom + "1|车库|0.00"});
    });
    execute("update tb_zl_fsssb set fds_fsbm = ? where fds_fsbm = ?", {kRoom + "9", kRoom + "1"});
    openFacilities(kRoom, [&](w_zl_fsss *w) {
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        typeCell(w->dw_1, 2, QStringLiteral("fds_ssmc"), QStringLiteral("阁楼"));
        responder.answer(1, QStringLiteral("编号已用完"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(w->dw_1->getItemString(2, QStringLiteral("fds_fsbm")), QString());
    });
    EXPECT_EQ(live(kRoom), QStringList{kRoom + "9|车库|0.00"});
}

TEST_F(FacilitiesDb, NamesComeFromTheDictionaryEditorAndDigitsStayANameUnlessItReturnedThem)
{
    openFacilities(kRoom, [&](w_zl_fsss *w) {
        dw::DataStore *child = nullptr;
        ASSERT_EQ(w->dw_1->dataStore()->getChild(QStringLiteral("fds_ssmc"), child), 1);
        EXPECT_EQ(child->rowCount(), 2);
        // Chosen and confirmed with "确定(&O)": the line shows the name, not the code.
        responder.onWindow(QStringLiteral("w_zl_zdjswh"), [&](ui::Window *e) {
            ui::DwControl *list = control<ui::DwControl>(e, QStringLiteral("dw_1"));
            ASSERT_TRUE(clickRow(e, QStringLiteral("dw_1"), 2, QStringLiteral("fds_sjmc")));
            EXPECT_EQ(list->getItemString(2, QStringLiteral("fds_zdbm")), QStringLiteral("004002"));
            ASSERT_TRUE(click(e, QStringLiteral("cb_5")));
        });
        w->dw_1->trigger(QStringLiteral("clicked"), {0, 0, 1, QStringLiteral("fs")});
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_ssmc")), QStringLiteral("阁楼"));

        // A name made of digits that happens to be an entry's code stays when the editor is closed.
        typeCell(w->dw_1, 1, QStringLiteral("fds_ssmc"), QStringLiteral("004001"));
        responder.onWindow(QStringLiteral("w_zl_zdjswh"), [&](ui::Window *e) { ASSERT_TRUE(click(e, QStringLiteral("cb_4"))); });
        w->dw_1->trigger(QStringLiteral("clicked"), {0, 0, 1, QStringLiteral("fs")});
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_ssmc")), QStringLiteral("004001"));
        // A click on the heading opens nothing.
        w->dw_1->trigger(QStringLiteral("clicked"), {0, 0, 0, QStringLiteral("fs")});
        EXPECT_EQ(responder.pending(), 0);
    });
}

TEST_F(FacilitiesDb, ViewModeIsReadOnlyHighlightsAndClosesOnEsc)
{
    facility(kRoom + "1", kRoom, QStringLiteral("车库"));
    facility(kRoom + "2", kRoom, QStringLiteral("阁楼"));
    bool closed = false;
    openFacilities(kRoom + "A", [&](w_zl_fsss *w) {
        EXPECT_EQ(w->is_fjhm, kRoom);
        EXPECT_TRUE(w->dw_1->readOnly());
        EXPECT_FALSE(w->dw_1->ib_allow_edit);
        for (const char *b : {"cb_4", "cb_3", "cb_2"})
            EXPECT_FALSE(control(w, QString::fromLatin1(b))->isEnabled()) << b;
        EXPECT_EQ(names(w->dw_1), (QStringList{QStringLiteral("车库"), QStringLiteral("阁楼")}));
        // A click on the "…" only moves the highlight.
        w->dw_1->trigger(QStringLiteral("clicked"), {0, 0, 2, QStringLiteral("fs")});
        EXPECT_TRUE(w->dw_1->isSelected(2));
        EXPECT_FALSE(w->dw_1->isSelected(1));
        // Moving the current line moves the highlight.
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 2, QStringLiteral("fds_ssmc")));
        key(w, QStringLiteral("dw_1"), Qt::Key_Up);
        EXPECT_EQ(w->dw_1->getRow(), 1);
        EXPECT_TRUE(w->dw_1->isSelected(1));
        EXPECT_FALSE(w->dw_1->isSelected(2));
        key(w, QStringLiteral("dw_1"), Qt::Key_Escape);
        processEvents();
        closed = !isValid(w) || !w->isOpen();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(responder.pending(), 0);
}

class BatchFacilitiesDb : public FacilitiesDb {
protected:
    void SetUp() override
    {
        FacilitiesDb::SetUp();
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm) values ('000001', '住宅', 0)");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm) values ('000002', '商铺', 1)");
        // The first room is there already, bare.
        execute("update tb_zl_fczlb set fds_xmbm = '001001', fds_wylx = '000001' where fds_fcbm = ?", {kRoom});
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_xmbm, fds_wylx) values ('001001001002', '001001', '000001')");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_xmbm, fds_wylx) values ('001001001003', '001001', '000002')");
        facility("0010010010011", "001001001001", QStringLiteral("车库"), 0, QStringLiteral("2"));
        facility("0010010010021", "001001001002", QStringLiteral("车库"));
        facility("0010010010022", "001001001002", QStringLiteral("旧棚"));
        facility("0010010010031", "001001001003", QStringLiteral("车库"));
    }
    // The batch entry over the project's rooms, as the range picker opens it.
    void openBatch(std::function<void(w_zl_fcwh_pllr *)> script)
    {
        str_room_range parm;
        parm.project = QStringLiteral("001001");
        openBatch(parm, std::move(script));
    }
    void openBatch(const str_room_range &parm, std::function<void(w_zl_fcwh_pllr *)> script)
    {
        responder.onWindow(QStringLiteral("w_zl_fcwh_pllr"), [&](ui::Window *w) {
            auto *b = dynamic_cast<w_zl_fcwh_pllr *>(w);
            ASSERT_TRUE(b);
            script(b);
            if (isValid(w))
                w->forceClose();
        });
        ui::openWindow(QStringLiteral("w_zl_fcwh_pllr"), QVariant::fromValue(parm));
    }
};

TEST_F(BatchFacilitiesDb, BatchSaveValidatesFirstThenWritesTheSetToEveryRoomThatTakesIt)
{
    openBatch([&](w_zl_fcwh_pllr *b) {
        ASSERT_EQ(b->dw_1->rowCount(), 3);
        responder.onWindow(QStringLiteral("w_zl_fsss"), [&](ui::Window *win) {
            auto *w = dynamic_cast<w_zl_fsss *>(win);
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->ib_pllr);
            EXPECT_EQ(names(w->dw_1), QStringList{QStringLiteral("车库")});
            ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
            ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
            typeCell(w->dw_1, 3, QStringLiteral("fds_ssmc"), QStringLiteral("阁楼"));
            typeCell(w->dw_1, 3, QStringLiteral("fdn_ssmj"), QStringLiteral("4.5"));
            // Line 2 has no name: neither the batch window nor the list changes.
            responder.answer(1, QStringLiteral("请输入附属设施名称!"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
            EXPECT_EQ(b->il_fssl, 0);
            EXPECT_TRUE(b->is_fsxx.isEmpty());
            EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_fsbm")), QStringLiteral("0010010010011"));
            EXPECT_EQ(w->dw_1->getItemString(3, QStringLiteral("fds_fsbm")), QString());

            typeCell(w->dw_1, 2, QStringLiteral("fds_ssmc"), QStringLiteral("花园"));
            responder.answer(1, QStringLiteral("保存成功!"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
            EXPECT_EQ(b->il_fssl, 3);
            ASSERT_EQ(b->is_fsxx.size(), 4);
            EXPECT_EQ(b->is_fsxx[3].as_xh, QStringLiteral("3"));
            EXPECT_EQ(b->is_fsxx[3].as_mc, QStringLiteral("阁楼"));
            EXPECT_EQ(b->is_fsxx[3].ad_mj.toString(1), QStringLiteral("4.5"));
            EXPECT_EQ(b->is_fsxx[1].ad_dj.toString(0), QStringLiteral("2"));
            EXPECT_EQ(w->dw_1->getItemString(2, QStringLiteral("fds_fsbm")), QStringLiteral("2"));
            EXPECT_TRUE(w->isOpen());
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        });
        ASSERT_TRUE(click(b, QStringLiteral("cb_4")));
    });
    const QStringList set = {QStringLiteral("|车库|0.00"), QStringLiteral("|花园|0.00"), QStringLiteral("|阁楼|0.00")};
    for (const QString &room : {QStringLiteral("001001001001"), QStringLiteral("001001001002")}) {
        SCOPED_TRACE(room.toStdString());
        EXPECT_EQ(live(room), (QStringList{room + "1" + set[0], room + "2" + set[1], room + "3" + set[2]}));
    }
    // The shop type keeps its own facilities.
    EXPECT_EQ(live(QStringLiteral("001001001003")), QStringList{QStringLiteral("0010010010031|车库|0.00")});
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(BatchFacilitiesDb, BatchDeleteMarksTheNamedFacilityOfEveryRoomOfTheBatch)
{
    openBatch([&](w_zl_fcwh_pllr *b) {
        responder.onWindow(QStringLiteral("w_zl_fsss"), [&](ui::Window *win) {
            auto *w = dynamic_cast<w_zl_fsss *>(win);
            ASSERT_TRUE(w);
            w->dw_1->setRow(1);
            responder.answer(1, QStringLiteral("“车库”"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
            // The first room has no live facility left: the blank line.
            EXPECT_EQ(names(w->dw_1), QStringList{QString()});
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        });
        ASSERT_TRUE(click(b, QStringLiteral("cb_4")));
    });
    EXPECT_EQ(stored("select count(*) from tb_zl_fsssb where fds_ssmc = '车库' and fdb_scbs = 1"), QStringLiteral("3"));
    EXPECT_EQ(live(QStringLiteral("001001001002")), QStringList{QStringLiteral("0010010010022|旧棚|0.00")});
}

// A range of tens of thousands of rooms is read as one statement on either backend (PostgreSQL
// takes at most 65,535 bound values, SQLite 32,766); a read that fails is told.
TEST_F(BatchFacilitiesDb, ARangeOfEightyThousandRoomsIsListedAndAFailedReadIsTold)
{
    str_room_range parm;
    for (int i = 0; i < 80003; ++i)
        parm.rooms << QStringLiteral("009%1").arg(i, 9, 10, QLatin1Char('0'));
    parm.rooms << QStringLiteral("001001001003") << QStringLiteral("001001001001");
    QStringList listed;
    openBatch(parm, [&](w_zl_fcwh_pllr *b) {
        for (int r = 1; r <= b->dw_1->rowCount(); ++r)
            listed << b->dw_1->getItemString(r, QStringLiteral("fds_fcbm")).trimmed();
    });
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("001001001001"), QStringLiteral("001001001003")}));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'\n').toStdString();

    execute("alter table tb_zl_fczlb rename to tb_zl_fczlb_aside");
    responder.clear();
    // The list's own error, then the window's.
    responder.answer(1).answer(1, QStringLiteral("读取房间资料失败!"));
    openBatch(parm, [&](w_zl_fcwh_pllr *b) { EXPECT_EQ(b->dw_1->rowCount(), 0); });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'\n').toStdString();
    execute("alter table tb_zl_fczlb_aside rename to tb_zl_fczlb");
}

} // namespace
