// The batch room entry as the range picker opens it: a double-click fills one value into a column
// of every room through the fill dialog, an area deriving the other three; OK stores the rooms and
// recomputes the fees of every room whose area changed, all or nothing; closing asks to save.

#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "support/DeclaredSaves.h"
#include "fun/transactions/parent_tie.h"
#include "support/TieOrders.h"
#include "reclib/batchrooms/w_zl_lrdgz.h"
#include "fun/conditions/str_room_range.h"
#include "reclib/rooms/room_areas.h"
#include "reclib/rooms/w_zl_fcwh_pllr.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"

using namespace vq;
using namespace vq::test;

namespace {

QString shown(const std::optional<Decimal> &d, int places)
{
    return d ? d->toString(places) : QStringLiteral("null");
}

} // namespace

TEST(RoomAreas, OneFilledFigureDerivesTheOthers)
{
    const auto d = [](const char *s) { return s ? Decimal::parse(s) : std::nullopt; };
    const struct {
        const char *filled, *gross, *inner, *shared, *coefficient, *expected;
    } cases[] = {
        {"fdn_jzmj", "100", "80", nullptr, nullptr, "100.000 80.000 20.000 0.200000"},
        {"fdn_jzmj", "100", nullptr, "30", nullptr, "100.000 70.000 30.000 0.300000"},
        {"fdn_jzmj", "100", nullptr, nullptr, "0.25", "100.000 75.000 25.000 0.250000"},
        {"fdn_jzmj", "100", nullptr, nullptr, nullptr, "100.000 null null null"},
        {"fdn_tnmj", "100", "75", nullptr, nullptr, "100.000 75.000 25.000 0.250000"},
        {"fdn_tnmj", nullptr, "75", "25", nullptr, "100.000 75.000 25.000 0.250000"},
        {"fdn_tnmj", nullptr, "75", nullptr, "0.25", "100.000 75.000 25.000 0.250000"},
        {"fdn_gtmj", "100", nullptr, "25", nullptr, "100.000 75.000 25.000 0.250000"},
        {"fdn_gtmj", nullptr, nullptr, "25", "0.25", "100.000 75.000 25.000 0.250000"},
        {"fdn_gtxs", "100", nullptr, nullptr, "0.25", "100.000 75.000 25.000 0.250000"},
        {"fdn_gtxs", nullptr, "80", nullptr, "0.2", "100.000 80.000 20.000 0.200000"},
        {"fdn_gtxs", "3", nullptr, nullptr, "0.3333333", "3.000 2.000 1.000 0.333333"},
        // Divisors of zero derive nothing: a coefficient of 1, a gross area of 0.
        {"fdn_tnmj", nullptr, "80", nullptr, "1", "null 80.000 null 1.000000"},
        {"fdn_gtxs", nullptr, "80", nullptr, "1", "null 80.000 null 1.000000"},
        {"fdn_tnmj", nullptr, "-25", "25", nullptr, "null -25.000 25.000 null"},
        {"fdn_symj", "100", "80", nullptr, nullptr, "100.000 80.000 null null"},
    };
    for (const auto &c : cases) {
        const RoomAreas a = deriveAreas({d(c.gross), d(c.inner), d(c.shared), d(c.coefficient)}, QString::fromLatin1(c.filled));
        EXPECT_EQ(QStringList({shown(a.gross, 3), shown(a.inner, 3), shown(a.shared, 3), shown(a.coefficient, 6)}).join(u' '),
                  QString::fromLatin1(c.expected))
            << c.filled << " " << (c.gross ? c.gross : "-") << " " << (c.inner ? c.inner : "-");
    }
}

class BatchRoomsDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                "('001001', 'A', '花园', '', 0, '001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values "
                "('001001001', '001001', '1', 'A座', 0, '001')");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm, fdb_scbs) values ('001001', '住宅', 0, 0)");
        for (int i = 1; i <= 6; ++i)
            execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                    "fdn_jzmj, fdn_tnmj, fdb_scbs) values (?, ?, '001001', '001001001', '1', '1', ?, '001001', 90, ?, 0)",
                    {QStringLiteral("00100100100%1").arg(i), QStringLiteral("10%1").arg(i), QString::number(i),
                     i == 1 ? QVariant(80) : QVariant()});
        // Two periodic fees of every room, by its gross area.
        execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_fylx, fdn_qz) values ('T01', '周期类', 2), ('T02', '周期类', 2)");
        execute("insert into tb_zl_fybzb (fds_fybzbm, fdb_sffs, fdn_qfje, fds_qfgs) values "
                "('SA', 1, 0, '金额 = 建筑面积*1.5'), ('SB', 1, 0, '金额 = 建筑面积*2')");
        for (int i = 1; i <= 6; ++i)
            execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values "
                    "(?, ?, 'T01', 'SA', 1, 'ZH1'), (?, ?, 'T02', 'SB', 1, 'ZH1')",
                    {QStringLiteral("A%1").arg(i), QStringLiteral("00100100100%1").arg(i), QStringLiteral("B%1").arg(i),
                     QStringLiteral("00100100100%1").arg(i)});
        // Opened straight from its picker, the batch stores for an operator holding 批量录入.
        gs_czybm = QStringLiteral("00000008");
        execute("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000008', '01_02_09', '01_02')");
    }
    void openBatch(const std::function<void(w_zl_fcwh_pllr *)> &script)
    {
        str_room_range parm;
        parm.project = QStringLiteral("001001");
        responder.onWindow(QStringLiteral("w_zl_fcwh_pllr"), [&](ui::Window *w) {
            auto *b = dynamic_cast<w_zl_fcwh_pllr *>(w);
            ASSERT_TRUE(b);
            script(b);
            if (b->isOpen())
                b->forceClose();
        });
        ui::openWindow(QStringLiteral("w_zl_fcwh_pllr"), QVariant::fromValue(parm));
    }
    // An operator holding 批量录入 alone, granted the garden, in 房产资料 from the main menu.
    ui::Window *registerOfBatchClerk()
    {
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
        ui::Frame *frame = loginHolding({QStringLiteral("01_02_09")});
        EXPECT_TRUE(frame);
        if (!frame || !chooseMenu(frame, QStringLiteral("m_房产资料")))
            return nullptr;
        return ui::findOpenWindow(QStringLiteral("w_zl_fcwh"));
    }
    // "批量录入..." and the range picker's OK, as the clerk reaches the batch; `inBatch` works it.
    void throughPicker(ui::Window *rooms, const std::function<void(ui::Window *)> &inBatch)
    {
        responder.onWindow(QStringLiteral("w_zl_lrfw"), [&](ui::Window *picker) {
            responder.onWindow(QStringLiteral("w_zl_fcwh_pllr"), inBatch);
            ASSERT_TRUE(click(picker, QStringLiteral("cb_1")));
            if (picker->isOpen()) {
                ASSERT_TRUE(click(picker, QStringLiteral("cb_2")));
            }
        });
        ASSERT_TRUE(click(rooms, QStringLiteral("cb_2")));
        processEvents();
    }
    // Double-clicks the column of the room's row and answers the fill dialog with `typed`
    // (null: Close); false when no dialog opened.
    bool fillWith(w_zl_fcwh_pllr *b, const QString &column, const QString &typed, QString *prompt = nullptr)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_zl_lrdgz"), [&](ui::Window *w) {
            opened = true;
            auto *d = dynamic_cast<w_zl_lrdgz *>(w);
            ASSERT_TRUE(d);
            if (prompt)
                *prompt = d->st_1->text() + QLatin1Char('|') + d->sle_1->text();
            if (typed.isNull()) {
                click(d, QStringLiteral("cb_1"));
                return;
            }
            d->sle_1->setText(typed);
            click(d, QStringLiteral("cb_2"));
        });
        EXPECT_TRUE(doubleClickCell(b, QStringLiteral("dw_1"), 1, column));
        processEvents();
        // No dialog: its script is dropped (nothing else stands scripted at a double-click).
        if (!opened)
            responder.clear();
        return opened;
    }
    static QString figures(w_zl_fcwh_pllr *b, int row)
    {
        QStringList out;
        for (const char *c : {"fdn_jzmj", "fdn_tnmj", "fdn_gtmj", "fdn_gtxs", "fdn_symj"}) {
            const QString col = QString::fromLatin1(c);
            out << (b->dw_1->isItemNull(row, col) ? QStringLiteral("null") : b->dw_1->getItemNumber(row, col).toString(col == u"fdn_gtxs" ? 6 : 3));
        }
        return out.join(u' ');
    }
    QStringList fees()
    {
        QStringList out;
        auto c = reader().open("select fds_dybm, fdn_je from tb_zl_fcfyb order by fds_dybm");
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + QLatin1Char('=') + Decimal::fromVariant(c->value(1))->toString(2);
        return out;
    }
};

TEST_F(BatchRoomsDb, AFillWritesEveryRoomAndAnAreaDerivesTheOthers)
{
    const struct {
        const char *column, *typed, *row1, *row6;
    } cases[] = {
        {"fdn_jzmj", "100", "100.000 80.000 20.000 0.200000 null", "100.000 80.000 20.000 0.200000 null"},
        {"fdn_gtxs", "0.25", "100.000 75.000 25.000 0.250000 null", "100.000 75.000 25.000 0.250000 null"},
        {"fdn_symj", "50", "90.000 80.000 null null 50.000", "90.000 null null null 50.000"},
        {"fdn_jzmj", "0", "0.000 80.000 null null null", "0.000 null null null null"},
        // A letter fills nothing, and says so.
        {"fdn_jzmj", "1a", "90.000 80.000 null null null", "90.000 null null null null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        openBatch([&](w_zl_fcwh_pllr *b) {
            ASSERT_EQ(b->dw_1->rowCount(), 6);
            if (QByteArray(c.column) == "fdn_gtxs") {
                ASSERT_TRUE(fillWith(b, QStringLiteral("fdn_jzmj"), QStringLiteral("100")));
            }
            if (QByteArray(c.typed) == "1a")
                responder.answer(1, QStringLiteral("不是数值"));
            ASSERT_TRUE(fillWith(b, QString::fromLatin1(c.column), QString::fromLatin1(c.typed)));
            EXPECT_EQ(figures(b, 1), QString::fromLatin1(c.row1));
            EXPECT_EQ(figures(b, 6), QString::fromLatin1(c.row6));
        });
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'\n').toStdString();
    }
    openBatch([&](w_zl_fcwh_pllr *b) {
        // The dialog offers the row's value under the column's caption; Close changes nothing.
        QString prompt;
        ASSERT_TRUE(fillWith(b, QStringLiteral("fdn_jzmj"), QString(), &prompt));
        EXPECT_EQ(prompt, QStringLiteral("请输入 建筑面积 的值：|90.000"));
        EXPECT_EQ(b->dw_1->modifiedCount(), 0);
        // An empty remark is the empty text in every room; the room number is not to be filled.
        ASSERT_TRUE(fillWith(b, QStringLiteral("fds_bz"), QStringLiteral("")));
        EXPECT_FALSE(b->dw_1->isItemNull(6, QStringLiteral("fds_bz")));
        EXPECT_FALSE(fillWith(b, QStringLiteral("fds_fjh"), QStringLiteral("999")));
        EXPECT_EQ(b->dw_1->getItemString(6, QStringLiteral("fds_fjh")).trimmed(), QStringLiteral("106"));
    });
}

// A letter typed into an area of the grid is refused without a box: the cell keeps the text and
// the cursor, and the area stays as it was.
TEST_F(BatchRoomsDb, ALetterInAnAreaIsRefusedWithoutABox)
{
    for (const char *column : {"fdn_jzmj"}) {
        SCOPED_TRACE(column);
        openBatch([&](w_zl_fcwh_pllr *b) {
            ASSERT_EQ(b->dw_1->rowCount(), 6);
            const QString c = QString::fromLatin1(column);
            const QString before = figures(b, 1);
            ASSERT_TRUE(enterInCell(b, QStringLiteral("dw_1"), 1, c, QStringLiteral("1a")));
            EXPECT_EQ(b->dw_1->getRow(), 1);
            EXPECT_EQ(b->dw_1->getColumnName(), c);
            EXPECT_EQ(cellText(b, QStringLiteral("dw_1"), 1, c), QStringLiteral("1a"));
            EXPECT_EQ(figures(b, 1), before);
            b->dw_1->cancelEdit();
            EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
        });
    }
}

TEST_F(BatchRoomsDb, AnAreaChangedInAnyRowRecomputesTheFeesAndAFailingChargeStoresNothing)
{
    openBatch([&](w_zl_fcwh_pllr *b) {
        typeCell(b->dw_1, 5, QStringLiteral("fdn_jzmj"), QStringLiteral("120"));
        responder.answer(1, QStringLiteral("保存成功!"));
        EXPECT_TRUE(click(b, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(Decimal::fromVariant(reader().selectValue("select fdn_jzmj from tb_zl_fczlb where fds_fcbm = '001001001005'"))->toString(3),
              QStringLiteral("120.000"));
    EXPECT_EQ(fees().mid(4, 2), (QStringList{QStringLiteral("A5=180.00"), QStringLiteral("A6=135.00")}));

    // A charge that cannot be computed: neither the area nor any amount is stored.
    execute("update tb_zl_fybzb set fds_qfgs = '金额 = 建筑面积*' where fds_fybzbm = 'SB'");
    const QStringList before = fees();
    openBatch([&](w_zl_fcwh_pllr *b) {
        ASSERT_TRUE(fillWith(b, QStringLiteral("fdn_jzmj"), QStringLiteral("100")));
        responder.answer(1, QStringLiteral("计算费用失败!")).answer(1, QStringLiteral("没有保存任何修改"));
        EXPECT_TRUE(click(b, QStringLiteral("cb_2")));
        EXPECT_TRUE(b->isOpen());
    });
    EXPECT_EQ(fees(), before);
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_fczlb where fdn_jzmj = 100").toInt(), 0);
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'\n').toStdString();
}

// A type chosen for a room and its guarded delete on another workstation, committed before OK or
// held open while OK saves: nothing is stored and the grid keeps the choice.
TEST_F(BatchRoomsDb, ARoomGivenATypeDeletedMeanwhileStoresNothing)
{
    execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm, fdb_scbs) values ('001002', '商铺', 0, 0), ('001003', '仓库', 0, 0)");
    const struct { TieOrder order; const char *type; } cases[] = {{TieOrder::DeleteCommittedFirst, "001002"},
                                                                  {TieOrder::DeleteOpenWhileSaving, "001003"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(tieOrderName(c.order));
        const QString type = QString::fromLatin1(c.type);
        openBatch([&](w_zl_fcwh_pllr *b) {
            typeCell(b->dw_1, 2, QStringLiteral("fdn_jzmj"), QStringLiteral("95"));
            ASSERT_EQ(b->dw_1->setItem(3, QStringLiteral("fds_wylx"), type), 1);   // the type's drop-down
            std::unique_ptr<Transaction> other = secondConnection();
            auto theirs = otherSide(c.order, *other, {},
                                    deletingGuarded(ParentRow{QStringLiteral("tb_zl_wylxb"), QStringLiteral("fds_lxbm = ?"), {type}},
                                                    QStringLiteral("select count(*) from tb_zl_fczlb where fds_wylx = ? and fdb_scbs = 0"),
                                                    {QStringLiteral("update tb_zl_wylxb set fdb_scbs = 1 where fds_lxbm = ?")}, {type}));
            responder.answer(1, QStringLiteral("该物业类型已被其他操作员删除（或修改），不能保存！"));
            EXPECT_TRUE(click(b, QStringLiteral("cb_2")));
            EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
            EXPECT_TRUE(b->isOpen());
            EXPECT_EQ(b->dw_1->getItemString(3, QStringLiteral("fds_wylx")), type);
            EXPECT_FALSE(db().inTransaction());
            EXPECT_FALSE(sqlca().inTransaction());
        });
        EXPECT_EQ(reader().selectValue("select fdb_scbs from tb_zl_wylxb where fds_lxbm = ?", {type}).toInt(), 1);
        EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_fczlb where fds_wylx = ?", {type}).toInt(), 0);
        EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_fczlb where fdn_jzmj = 95").toInt(), 0);
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'\n').toStdString();
    }
}

TEST_F(BatchRoomsDb, ClosingWithChangesAsksToSave)
{
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        openBatch([&](w_zl_fcwh_pllr *b) {
            ASSERT_TRUE(fillWith(b, QStringLiteral("fds_bz"), answer == 1 ? QStringLiteral("是") : QStringLiteral("否")));
            // Yes stores and closes, telling nothing more.
            responder.answer(answer, QStringLiteral("您要保存所作的修改吗？"));
            EXPECT_TRUE(click(b, QStringLiteral("cb_3")));
            EXPECT_FALSE(b->isOpen());
        });
        EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_fczlb where fds_bz is not null and fds_bz <> ''").toInt(),
                  answer == 1 ? 6 : 0);
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'\n').toStdString();
    }
}

TEST_F(BatchRoomsDb, HandedOverFacilitiesReplaceEveryRoomsOwnSoftDeletedOnesIncludedAndNeverGoUnderADeletedRoom)
{
    execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_fdgm, fdb_scbs) values ('001002', '车位', 1, 0)");
    execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fdb_scbs) values "
            "('001001001007', 'P1', '001001', '001001001', '001002', 0)");
    execute("insert into tb_zl_fsssb (fds_fsbm, fds_fcbm, fds_ssmc, fdb_scbs) values "
            "('0010010010011', '001001001001', '旧棚', 0), ('0010010010015', '001001001001', '拆除', 1), "
            "('0010010010071', '001001001007', '车位锁', 0)");
    const auto facilities = [&](const char *room) {
        QStringList out;
        auto c = reader().open("select fds_fsbm, fds_ssmc, fdb_scbs from tb_zl_fsssb where fds_fcbm = ? order by fds_fsbm", {QString::fromLatin1(room)});
        while (c->fetch() == 0)
            out << QStringList{c->value(0).toString().trimmed(), c->value(1).toString().trimmed(), c->value(2).toString()}.join(u'|');
        return out;
    };
    openBatch([&](w_zl_fcwh_pllr *b) {
        ASSERT_EQ(b->dw_1->rowCount(), 7);
        b->il_fssl = 3;
        b->is_fsxx = QVector<gs_fsxx>(4);
        for (int i = 1; i <= 3; ++i)
            b->is_fsxx[i] = {QString::number(i), QStringLiteral("设施%1").arg(i), Decimal(i), Decimal(10), Decimal(10 * i)};
        // Two rooms of the grid are deleted meanwhile: a facility written under the one that takes
        // the set would have no room, so the batch is refused whole and nothing of it is stored.
        execute("update tb_zl_fczlb set fdb_scbs = 1 where fds_fcbm in ('001001001006', '001001001007')");
        responder.answer(1, QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！"));
        EXPECT_TRUE(click(b, QStringLiteral("cb_2")));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！")});
        EXPECT_EQ(facilities("001001001001"), (QStringList{QStringLiteral("0010010010011|旧棚|0"), QStringLiteral("0010010010015|拆除|1")}));
        EXPECT_EQ(facilities("001001001006"), QStringList());
        // The one that takes the set is restored; the other, which keeps its own, is still told by
        // its own type though it has left the range.
        execute("update tb_zl_fczlb set fdb_scbs = 0 where fds_fcbm = '001001001006'");
        responder.answer(1, QStringLiteral("保存成功!"));
        EXPECT_TRUE(click(b, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(facilities("001001001001"), (QStringList{QStringLiteral("0010010010011|设施1|0"), QStringLiteral("0010010010012|设施2|0"),
                                                       QStringLiteral("0010010010013|设施3|0")}));
    EXPECT_EQ(facilities("001001001006").size(), 3);
    // The parking type keeps its own.
    EXPECT_EQ(facilities("001001001007"), QStringList{QStringLiteral("0010010010071|车位锁|0")});
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'\n').toStdString();
}

// Reached as the clerk reaches it, 房产资料's "批量录入..." and the range picker's OK, by an
// operator who holds that right alone: a click on a cell of another row takes what is typed next;
// a negative area is refused where it is typed and by the fill, with the room form's words, the
// cursor kept in the cell; a letter is refused without a word.
TEST_F(BatchRoomsDb, FromTheMenuAClickedCellTakesTheTypingAndANegativeAreaIsRefused)
{
    ui::Window *rooms = registerOfBatchClerk();
    ASSERT_TRUE(rooms);
    bool reached = false;
    throughPicker(rooms, [&](ui::Window *w) {
        auto *b = dynamic_cast<w_zl_fcwh_pllr *>(w);
        ASSERT_TRUE(b);
        reached = true;
        ASSERT_EQ(b->dw_1->rowCount(), 6);
        const QString grid = QStringLiteral("dw_1");
        // From row 3's 套内面积 a click on row 4's 建筑面积: the 7 typed is row 4's gross area.
        ASSERT_TRUE(focusCell(b, grid, 3, QStringLiteral("fdn_tnmj")));
        ASSERT_TRUE(focusCell(b, grid, 4, QStringLiteral("fdn_jzmj")));
        typeKeys(QStringLiteral("7"));
        key(b, QString(), Qt::Key_Tab);
        EXPECT_EQ(figures(b, 4), QStringLiteral("7.000 null null null null"));
        EXPECT_EQ(figures(b, 3), QStringLiteral("90.000 null null null null"));
        // From row 6's 建筑面积 a click on row 1's 套内面积: 80 is replaced, 88.56 stays.
        ASSERT_TRUE(focusCell(b, grid, 6, QStringLiteral("fdn_jzmj")));
        ASSERT_TRUE(focusCell(b, grid, 1, QStringLiteral("fdn_tnmj")));
        typeKeys(QStringLiteral("75"));
        key(b, QString(), Qt::Key_Tab);
        EXPECT_EQ(figures(b, 1), QStringLiteral("90.000 75.000 null null null"));
        EXPECT_EQ(figures(b, 6), QStringLiteral("90.000 null null null null"));

        // Each area below zero is refused with its own words, the typing and the cursor kept.
        const struct {
            const char *column, *told;
        } areas[] = {{"fdn_jzmj", "建筑面积不能小于零！"}, {"fdn_tnmj", "套内面积不能小于零！"},
                     {"fdn_gtmj", "公摊面积不能小于零！"}, {"fdn_symj", "使用面积不能小于零！"}};
        for (const auto &a : areas) {
            const QString column = QString::fromLatin1(a.column);
            SCOPED_TRACE(a.column);
            const QString before = figures(b, 2);
            responder.answer(1, QString::fromUtf8(a.told));
            ASSERT_TRUE(enterInCell(b, grid, 2, column, QStringLiteral("-5")));
            EXPECT_EQ(responder.pending(), 0);
            EXPECT_EQ(b->dw_1->getRow(), 2);
            EXPECT_EQ(b->dw_1->getColumnName(), column);
            EXPECT_EQ(cellText(b, grid, 2, column).trimmed().remove(u','), QStringLiteral("-5"));
            EXPECT_EQ(figures(b, 2), before);
            // Typed over with a figure that fits, it is taken.
            ASSERT_TRUE(enterInCell(b, grid, 2, column, QStringLiteral("12")));
            EXPECT_NE(figures(b, 2), before);
        }
        // A letter stays silent.
        const int told = int(responder.messageTexts().size());
        ASSERT_TRUE(enterInCell(b, grid, 5, QStringLiteral("fdn_jzmj"), QStringLiteral("a")));
        EXPECT_EQ(int(responder.messageTexts().size()), told);
        EXPECT_EQ(figures(b, 5), QStringLiteral("90.000 null null null null"));
        ASSERT_TRUE(enterInCell(b, grid, 5, QStringLiteral("fdn_jzmj"), QStringLiteral("90")));

        // The fill refuses a negative area before it writes any room.
        const int modified = b->dw_1->modifiedCount();
        responder.answer(1, QStringLiteral("建筑面积不能小于零！"));
        ASSERT_TRUE(fillWith(b, QStringLiteral("fdn_jzmj"), QStringLiteral("-5")));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(b->dw_1->modifiedCount(), modified);
        EXPECT_EQ(figures(b, 6), QStringLiteral("90.000 null null null null"));
        EXPECT_FALSE(shot(b, QStringLiteral("w_zl_fcwh_pllr_refused.png")).isEmpty());

        responder.answer(1, QStringLiteral("您要保存所作的修改吗？"));
        ASSERT_TRUE(click(b, QStringLiteral("cb_3")));
    });
    EXPECT_TRUE(reached);
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'\n').toStdString();
    // As stored: row 4's gross area 7, row 1's inner 75, none below zero.
    EXPECT_EQ(Decimal::fromVariant(reader().selectValue("select fdn_jzmj from tb_zl_fczlb where fds_fcbm = '001001001004'"))->toString(3),
              QStringLiteral("7.000"));
    EXPECT_EQ(Decimal::fromVariant(reader().selectValue("select fdn_tnmj from tb_zl_fczlb where fds_fcbm = '001001001001'"))->toString(3),
              QStringLiteral("75.000"));
    EXPECT_EQ(reader().selectValue("select count(*) from tb_zl_fczlb where fdn_jzmj < 0 or fdn_tnmj < 0 or fdn_gtmj < 0 or fdn_symj < 0").toInt(), 0);
}

// 确定 stores under 批量录入's right, read at the write: taken away from another workstation while
// the batch stands, it is refused and nothing is stored; granted again, it stores.
TEST_F(BatchRoomsDb, TheBatchsOwnSaveReadsItsRightAtTheWrite)
{
    ui::Window *rooms = registerOfBatchClerk();
    ASSERT_TRUE(rooms);
    const auto typed = [this] { return reader().selectValue("select count(*) from tb_zl_fczlb where fds_bz = '朝南'").toInt(); };
    throughPicker(rooms, [&](ui::Window *b) {
        ASSERT_TRUE(enterInCell(b, QStringLiteral("dw_1"), 2, QStringLiteral("fds_bz"), QStringLiteral("朝南")));
        revokeMeanwhile(QStringLiteral("01_02_09"));
        responder.answer(1, QStringLiteral("你没有此项操作权限，请与系统管理员联系！"));
        ASSERT_TRUE(click(b, QStringLiteral("cb_2")));
        EXPECT_EQ(typed(), 0);
        grantMeanwhile(QStringLiteral("01_02_09"));
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(click(b, QStringLiteral("cb_2")));
        EXPECT_EQ(typed(), 1);
        ASSERT_TRUE(click(b, QStringLiteral("cb_3")));
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'\n').toStdString();
}

// 批量录入 through the rule every declared save meets, reached from 房产资料's "批量录入..." and the
// range picker by an operator holding that right alone, which its save reads at the write; every
// way out asks the window's own question, with Yes and No.
TEST_F(BatchRoomsDb, DeclaredSave_w_zl_fcwh_pllr)
{
    ui::Window *rooms = registerOfBatchClerk();
    ASSERT_TRUE(rooms);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_fcwh_pllr"),
                      {.reach = [&](const std::function<void(ui::Window *)> &inside) { throughPicker(rooms, inside); },
                       .type =
                           [](ui::Window *b) {
                               ASSERT_TRUE(enterInCell(b, QStringLiteral("dw_1"), 2, QStringLiteral("fds_bz"), QStringLiteral("朝南")));
                           },
                       .stored =
                           [this] {
                               return reader()
                                   .selectValue("select count(*) || '|' || coalesce(max(fds_fcbm), '') from tb_zl_fczlb "
                                                "where fds_bz = '朝南'")
                                   .toString();
                           },
                       .before = QStringLiteral("0|"),
                       .after = QStringLiteral("1|001001001002"),
                       .closeButton = QStringLiteral("cb_3"),
                       .saveRight = QStringLiteral("01_02_09"),
                       .question = QStringLiteral("您要保存所作的修改吗？"),
                       .yesNo = true});
}
