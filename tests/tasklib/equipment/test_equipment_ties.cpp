// A reading or patrol under its piece of equipment against the delete of the piece, met by another
// workstation in the three orders, and a repair record, a technical parameter and an accessory the
// same way: never a row left under a piece deleted, the refusal the dialog's own text told once
// after the rollback, nothing stored and the typed values still in the dialog.
#include "tasklib/equipment/GroupFixture.h"

#include "support/TieOrders.h"
#include "main/kit/uo_datawindow.h"
#include "main/kit/uo_dw_ins.h"
#include "runtime/dw/DataStore.h"
#include "tasklib/equipment/equipment_file.h"
#include "tasklib/equipment/w_sb_dawh.h"
#include "tasklib/equipment/w_sb_sbwh.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kPump = QStringLiteral("001001");
const char *const kTables[] = {"tb_sb_sbdab",   "tb_sb_sbjscsb", "tb_sb_sbfjb",   "tb_sb_sbtzb",  "tb_sb_sbbyjhb",
                               "tb_sb_sbbyjlb", "tb_sb_sbbyjcb", "tb_sb_sbyxsjb", "tb_sb_sbyxcsb", "tb_sb_sbgzsjb",
                               "tb_sb_sbwxb",   "tb_sb_sbxcjlb", "tb_sb_sbzdb"};

class EquipmentTiesDb : public EquipmentGroupDb {
protected:
    void SetUp() override
    {
        EquipmentGroupDb::SetUp();
        if (HasFatalFailure())
            return;
        addEntry(QStringLiteral("001001001"), QStringLiteral("2"), QStringLiteral("电压"));
        addEntry(QStringLiteral("001001002"), QStringLiteral("1"), QStringLiteral("外观"));
        other = secondConnection();
    }

    // The delete of the pump from its thirteen tables as the register runs it, on the other workstation.
    std::function<bool(Transaction &)> pumpDeleted() const
    {
        QStringList deletes;
        for (const char *t : kTables)
            deletes << QStringLiteral("delete from %1 where fds_sbbm = ?").arg(QLatin1String(t));
        return deletingGuarded(equipmentFile(kPump), QString(), deletes, {kPump});
    }

    int rowsOfPump()
    {
        int n = 0;
        for (const char *t : kTables)
            n += count(QLatin1String(t), kPump);
        return n;
    }

    // Whatever the order: no row of `table` under a piece no longer stored, no transaction left
    // open, every box answered.
    void expectEnded(const QString &table)
    {
        EXPECT_EQ(stored(QStringLiteral("select count(*) from %1 r where not exists (select 1 from tb_sb_sbdab e where e.fds_sbbm = r.fds_sbbm)")
                             .arg(table)),
                  QStringLiteral("0"));
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }

    void rowAgainstDelete(TieOrder order, const QString &kind)
    {
        const bool readings = kind == QLatin1String("yxcs");
        const QString table = readings ? QStringLiteral("tb_sb_sbyxcsb") : QStringLiteral("tb_sb_sbxcjlb");
        if (order == TieOrder::SaveOpenWhileDeleting) {
            // The delete asks nothing but its question: the row being written goes with the pump.
            w_gz_sbwh *w = openSheet();
            ASSERT_TRUE(w);
            choose(w, kPump);
            const QString write = readings ? QStringLiteral("insert into tb_sb_sbyxcsb (fds_jlbm, fds_xh, fds_sbbm, fds_csmc, fds_csz) "
                                                            "values ('0010010001', '000001', ?, '001001001', '220')")
                                           : QStringLiteral("insert into tb_sb_sbxcjlb (fds_xcbm, fds_xcbh, fds_sbbm, fds_xcxm, fds_xcqk) "
                                                            "values ('001001001', '000001', ?, '001001002', '正常')");
            auto theirs = otherSide(order, *other, savingUnder(equipmentFile(kPump), {write}, {kPump}), {});
            responder.answer(1, QStringLiteral("确定要删除当前设备吗？"));
            press(w, "m_operation_del");
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(rowsOfPump(), 0);
            EXPECT_TRUE(w->is_sbbm.isEmpty());
        } else {
            w_gz_sbwh *w = openOn(kind);
            ASSERT_TRUE(w);
            EXPECT_TRUE(inReadingDialog(w, "m_operation_add", [&](w_sb_cswh *d) {
                if (!readings) {
                    EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_2"), 1, QStringLiteral("fds_fzr"), QStringLiteral("赵六")));
                }
                ASSERT_EQ(d->dw_1->rowCount(), 1);
                EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, readings ? QStringLiteral("fds_csz") : QStringLiteral("fds_xcqk"),
                                        QStringLiteral("220")));
                auto theirs = otherSide(order, *other, {}, pumpDeleted());
                responder.answer(1, QStringLiteral("该设备已被其他操作员删除（或修改），不能保存！"));
                click(d, QStringLiteral("cb_1"));
                EXPECT_EQ(theirs->finish(), 0);
                EXPECT_TRUE(d->isOpen());
                EXPECT_EQ(d->dw_1->ii_save, -1);
                EXPECT_EQ(d->dw_1->getItemString(1, readings ? QStringLiteral("fds_csz") : QStringLiteral("fds_xcqk")), QStringLiteral("220"));
                EXPECT_FALSE(sqlca().inTransaction());
                // Closing asks about the typed values; No drops them.
                responder.answer(2, QStringLiteral("数据已改变，是否保存"));
            }));
            EXPECT_EQ(count(table, kPump), 0);
            EXPECT_EQ(count(QStringLiteral("tb_sb_sbdab"), kPump), 0);
        }
        expectEnded(table);
    }

    // A repair typed in the record dialog, saved against the pump's delete in `order`.
    void repairRefused(TieOrder order)
    {
        w_gz_sbwh *w = openSheet();
        ASSERT_TRUE(w);
        choose(w, kPump);
        w->tab_1->selectTab(4);
        processEvents();
        ASSERT_EQ(w->is_cs, QStringLiteral("sbwx"));
        bool opened = false;
        responder.onWindow(QStringLiteral("w_sb_sbwh"), [&](ui::Window *win) {
            opened = true;
            auto *d = dynamic_cast<w_sb_sbwh *>(win);
            ASSERT_TRUE(d);
            for (const auto &[column, text] : {std::pair{"fds_wxbh", "W-1"}, std::pair{"fds_wxr", "张三"}, std::pair{"fds_wxnr", "换轴承"}})
                EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QString::fromLatin1(column), QString::fromUtf8(text)));
            auto theirs = otherSide(order, *other, {}, pumpDeleted());
            responder.answer(1, QStringLiteral("该设备已被其他操作员删除（或修改），不能保存！"));
            click(d, QStringLiteral("cb_1"));
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_TRUE(d->isOpen());
            EXPECT_EQ(d->dw_1->getItemString(1, QStringLiteral("fds_wxnr")), QStringLiteral("换轴承"));
            EXPECT_FALSE(sqlca().inTransaction());
            responder.answer(2, QStringLiteral("数据已改变，是否保存"));
            click(d, QStringLiteral("cb_2"));
        });
        press(w, "m_operation_add");
        EXPECT_TRUE(opened);
        EXPECT_EQ(count(QStringLiteral("tb_sb_sbwxb"), kPump), 0);
        EXPECT_EQ(stored("select count(*) from tb_sb_sbwxb r where not exists (select 1 from tb_sb_sbdab e where e.fds_sbbm = r.fds_sbbm)"),
                  QStringLiteral("0"));
        EXPECT_EQ(responder.pending(), 0);
    }

    // A technical parameter or an accessory typed in the file page's list dialog, which saves its
    // rows without reading the piece first: the database's tie alone keeps them from a piece gone.
public:
    struct ListRow {
        const char *button, *table, *insert;
        std::vector<std::pair<const char *, const char *>> typed;
    };

protected:
    void listRowAgainstDelete(TieOrder order, const ListRow &list)
    {
        const QString table = QString::fromLatin1(list.table);
        w_gz_sbwh *w = openSheet();
        ASSERT_TRUE(w);
        choose(w, kPump);
        if (order == TieOrder::SaveOpenWhileDeleting) {
            // Written on the other workstation as the dialog writes it; the delete takes it with the pump.
            const QString write = QString::fromLatin1(list.insert);
            auto theirs = otherSide(order, *other, [write](Transaction &t) { return t.execute(write, {kPump}) == 0; }, {});
            responder.answer(1, QStringLiteral("确定要删除当前设备吗？"));
            press(w, "m_operation_del");
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(rowsOfPump(), 0);
        } else {
            bool opened = false;
            responder.onWindow(QStringLiteral("w_sb_dawh"), [&](ui::Window *win) {
                opened = true;
                auto *d = dynamic_cast<w_sb_dawh *>(win);
                ASSERT_TRUE(d);
                ASSERT_EQ(d->dw_1->rowCount(), 1);
                for (const auto &[column, text] : list.typed)
                    EXPECT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QString::fromLatin1(column), QString::fromUtf8(text)));
                auto theirs = otherSide(order, *other, {}, pumpDeleted());
                responder.answer(1, QStringLiteral("该设备已被其他操作员删除（或修改），不能保存！"));
                click(d, QStringLiteral("cb_sav"));
                EXPECT_EQ(theirs->finish(), 0);
                EXPECT_TRUE(d->isOpen());
                EXPECT_TRUE(d->ib_need_save);
                EXPECT_TRUE(d->dw_1->dataStore()->isItemNull(1, 1));
                for (const auto &[column, text] : list.typed)
                    EXPECT_EQ(d->dw_1->getItemString(1, QString::fromLatin1(column)), QString::fromUtf8(text));
                EXPECT_FALSE(sqlca().inTransaction());
                responder.answer(2, QStringLiteral("数据已改变，是否保存？"));
                click(d, QStringLiteral("cb_close"));
            });
            w->dw_sbzl->pressButton(QString::fromLatin1(list.button), 1);
            processEvents();
            EXPECT_TRUE(opened);
            EXPECT_EQ(count(table, kPump), 0);
            EXPECT_EQ(count(QStringLiteral("tb_sb_sbdab"), kPump), 0);
        }
        expectEnded(table);
    }

    std::unique_ptr<Transaction> other;
};

const EquipmentTiesDb::ListRow kListRows[] = {
    {"b_jscs", "tb_sb_sbjscsb", "insert into tb_sb_sbjscsb (fds_csbm, fds_sbbm, fds_xmmc) values ('00100101', ?, '扬程')",
     {{"fds_xmmc", "扬程"}, {"fds_dw", "米"}}},
    {"b_zyfj", "tb_sb_sbfjb", "insert into tb_sb_sbfjb (fds_fjbm, fds_sbbm, fdn_xh, fds_fjmc) values ('00100101', ?, 1, '叶轮')",
     {{"fdn_xh", "1"}, {"fds_fjmc", "叶轮"}}},
};

TEST_F(EquipmentTiesDb, AReadingBeingSavedGoesWithTheDeletedEquipment) { rowAgainstDelete(TieOrder::SaveOpenWhileDeleting, QStringLiteral("yxcs")); }
TEST_F(EquipmentTiesDb, AReadingForEquipmentDeletedBeforeTheSaveIsRefused) { rowAgainstDelete(TieOrder::DeleteCommittedFirst, QStringLiteral("yxcs")); }
TEST_F(EquipmentTiesDb, AReadingSavedWhileTheEquipmentsDeleteIsOpenIsRefused) { rowAgainstDelete(TieOrder::DeleteOpenWhileSaving, QStringLiteral("yxcs")); }
TEST_F(EquipmentTiesDb, APatrolBeingSavedGoesWithTheDeletedEquipment) { rowAgainstDelete(TieOrder::SaveOpenWhileDeleting, QStringLiteral("xcjl")); }
TEST_F(EquipmentTiesDb, APatrolForEquipmentDeletedBeforeTheSaveIsRefused) { rowAgainstDelete(TieOrder::DeleteCommittedFirst, QStringLiteral("xcjl")); }
TEST_F(EquipmentTiesDb, APatrolSavedWhileTheEquipmentsDeleteIsOpenIsRefused) { rowAgainstDelete(TieOrder::DeleteOpenWhileSaving, QStringLiteral("xcjl")); }

TEST_F(EquipmentTiesDb, ARepairForEquipmentDeletedBeforeTheSaveIsRefused) { repairRefused(TieOrder::DeleteCommittedFirst); }
TEST_F(EquipmentTiesDb, ARepairSavedWhileTheEquipmentsDeleteIsOpenIsRefused) { repairRefused(TieOrder::DeleteOpenWhileSaving); }

struct ListCase {
    const char *name;
    const EquipmentTiesDb::ListRow *list;
    TieOrder order;
};

class EquipmentListTiesDb : public EquipmentTiesDb, public ::testing::WithParamInterface<ListCase> {};

TEST_P(EquipmentListTiesDb, ARowOfEquipmentDeletedElsewhereIsNeverStoredUnderIt) { listRowAgainstDelete(GetParam().order, *GetParam().list); }

INSTANTIATE_TEST_SUITE_P(
    Lists, EquipmentListTiesDb,
    ::testing::Values(ListCase{"ParameterBeingSavedGoesWithTheEquipment", &kListRows[0], TieOrder::SaveOpenWhileDeleting},
                      ListCase{"ParameterAfterTheDeleteIsRefused", &kListRows[0], TieOrder::DeleteCommittedFirst},
                      ListCase{"ParameterDuringTheDeleteIsRefused", &kListRows[0], TieOrder::DeleteOpenWhileSaving},
                      ListCase{"AccessoryBeingSavedGoesWithTheEquipment", &kListRows[1], TieOrder::SaveOpenWhileDeleting},
                      ListCase{"AccessoryAfterTheDeleteIsRefused", &kListRows[1], TieOrder::DeleteCommittedFirst},
                      ListCase{"AccessoryDuringTheDeleteIsRefused", &kListRows[1], TieOrder::DeleteOpenWhileSaving}),
    [](const ::testing::TestParamInfo<ListCase> &info) { return std::string(info.param.name); });

} // namespace
