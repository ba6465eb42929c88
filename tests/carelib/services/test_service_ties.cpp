// A dispatch under its work item and request, met by another workstation in the three orders against
// the request's delete and against the item's delete in the request's save, and materials drawn for
// the request against its delete: never a row under an item or request gone, each refusal the
// sheet's own text told after the rollback, nothing stored and the typed rows still on the page.
#include "carelib/ServiceFixture.h"
#include "support/TieOrders.h"

#include "carelib/common/care_ties.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kRequest = QStringLiteral("0012024030101");
const QString kFirst = QStringLiteral("001202403010101");
const QString kSecond = QStringLiteral("001202403010102");

class ServiceTiesDb : public ServiceDb {
protected:
    void SetUp() override
    {
        ServiceDb::SetUp();
        if (HasFatalFailure())
            return;
        addRequest(kRequest, 0, QStringLiteral("J-1"), {kFirst, kSecond});
        other = secondConnection();
    }

    void save(w_gz_ycfw *w, int expected)
    {
        message().DoubleParm = -1;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(int(message().DoubleParm), expected);
    }

    // The other workstation's dispatch of 刘 to `item`, the request held as the sheet's save holds it.
    std::function<bool(Transaction &)> dispatching(const QString &item) const
    {
        return savingUnder(care::requestOfItem(item),
                           {QStringLiteral("insert into tb_fw_fwpgb (fds_pgbm, fds_xmbm, fds_ygmc) values ('0012024030100009', ?, '刘')")}, {item});
    }

    // 王 typed on the dispatch page of the first item, then saved against `deleted`, run by the other
    // workstation in `order`: refused, nothing stored, the row still there.
    void dispatchRefused(TieOrder order, const std::function<bool(Transaction &)> &deleted)
    {
        w_gz_ycfw *w = openSheet();
        ASSERT_TRUE(w);
        processEvents();
        w->tab_1->selectTab(2);
        processEvents();
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_pg, 1, QStringLiteral("fds_ygmc"), QStringLiteral("王"));
        auto theirs = otherSide(order, *other, {}, deleted);
        responder.answer(1, QStringLiteral("该项目已被其他操作员删除（或修改），不能保存！"));
        save(w, 3);
        EXPECT_EQ(theirs->finish(), 0);
        EXPECT_EQ(stored("select count(*) from tb_fw_fwpgb"), QStringLiteral("0"));
        ASSERT_EQ(w->dw_pg->rowCount(), 1);
        EXPECT_EQ(w->dw_pg->getItemString(1, QStringLiteral("fds_ygmc")), QStringLiteral("王"));
        EXPECT_TRUE(w->dw_pg->getItemString(1, QStringLiteral("fds_pgbm")).trimmed().isEmpty() || w->dw_pg->dataStore()->isRowNew(1));
    }

    void noOrphans()
    {
        EXPECT_EQ(stored("select count(*) from tb_fw_fwpgb p where not exists (select 1 from tb_fw_fwxmb i where i.fds_xmbm = p.fds_xmbm)"),
                  QStringLiteral("0"));
        EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb i where not exists (select 1 from tb_fw_fwsqb r where r.fds_sqbm = i.fds_sqbm)"),
                  QStringLiteral("0"));
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }

    // The request's delete as the sheet runs it, on the other workstation.
    static std::function<bool(Transaction &)> requestDeleted()
    {
        return deletingGuarded(care::request(kRequest),
                               QStringLiteral("select count(*) from (select substr(fds_xmbm, 1, 13) as k from tb_fw_fwpgb "
                                              "union all select fds_sqbm from tb_fw_fwllb) d where k = ?"),
                               {QStringLiteral("delete from tb_fw_fwsqb where fds_sqbm = ?"), QStringLiteral("delete from tb_fw_fwxmb where fds_sqbm = ?")},
                               {kRequest});
    }

    void materialsAgainstRequestDelete(TieOrder order)
    {
        w_gz_ycfw *w = openSheet();
        ASSERT_TRUE(w);
        processEvents();
        if (order == TieOrder::SaveOpenWhileDeleting) {
            auto theirs = otherSide(order, *other,
                                    savingUnder(care::request(kRequest),
                                                {QStringLiteral("insert into tb_fw_fwllb (fds_llbm, fds_sqbm, fds_lldh) values ('001202403010101', ?, 'L1')")},
                                                {kRequest}),
                                    {});
            responder.answer(1, QStringLiteral("真的要删除吗?")).answer(1, QStringLiteral("该申请单有领料记录,不能删除!"));
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb"), QStringLiteral("1"));
            EXPECT_EQ(stored("select count(*) from tb_fw_fwllb"), QStringLiteral("1"));
        } else {
            w->tab_1->selectTab(3);
            processEvents();
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            typeCell(w->dw_ll, 1, QStringLiteral("fds_lldh"), QStringLiteral("L-1"));
            auto theirs = otherSide(order, *other, {}, requestDeleted());
            responder.answer(1, QStringLiteral("该申请单已被其他操作员删除（或修改），不能保存！"));
            save(w, 3);
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_fw_fwllb"), QStringLiteral("0"));
            ASSERT_EQ(w->dw_ll->rowCount(), 1);
            EXPECT_EQ(w->dw_ll->getItemString(1, QStringLiteral("fds_lldh")), QStringLiteral("L-1"));
        }
        EXPECT_EQ(stored("select count(*) from tb_fw_fwllb m where not exists (select 1 from tb_fw_fwsqb r where r.fds_sqbm = m.fds_sqbm)"),
                  QStringLiteral("0"));
        noOrphans();
    }

    // A work item added to the stored request against the request's delete, which takes the
    // request's items with it: one being written then goes too, none is written after.
    void itemAgainstRequestDelete(TieOrder order)
    {
        w_gz_ycfw *w = openSheet();
        ASSERT_TRUE(w);
        processEvents();
        if (order == TieOrder::SaveOpenWhileDeleting) {
            auto theirs = otherSide(order, *other,
                                    savingUnder(care::request(kRequest),
                                                {QStringLiteral("insert into tb_fw_fwxmb (fds_xmbm, fds_sqbm, fds_xmbh, fds_xmmc) "
                                                                "values ('001202403010103', ?, 'S3', '通下水')")},
                                                {kRequest}),
                                    {});
            responder.answer(1, QStringLiteral("真的要删除吗?"));
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb"), QStringLiteral("0"));
        } else {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
            w->cb_1->click();
            const int row = w->dw_2->rowCount();
            ASSERT_EQ(row, 3);
            typeCell(w->dw_2, row, QStringLiteral("fds_xmbh"), QStringLiteral("S1"));
            auto theirs = otherSide(order, *other, {}, requestDeleted());
            responder.answer(1, QStringLiteral("该申请单已被其他操作员删除（或修改），不能保存！"));
            save(w, 3);
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(w->dw_2->rowCount(), 3);
            EXPECT_EQ(w->dw_2->getItemString(3, QStringLiteral("fds_xmmc")), QStringLiteral("换灯泡"));
            forgetOperator(w->hasPendingChanges());
        }
        EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb"), QStringLiteral("0"));
        noOrphans();
    }

    void dispatchAgainstRequestDelete(TieOrder order)
    {
        if (order == TieOrder::SaveOpenWhileDeleting) {
            w_gz_ycfw *w = openSheet();
            ASSERT_TRUE(w);
            processEvents();
            auto theirs = otherSide(order, *other, dispatching(kFirst), {});
            responder.answer(1, QStringLiteral("真的要删除吗?")).answer(1, QStringLiteral("该申请单有派工记录,不能删除!"));
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb"), QStringLiteral("1"));
            EXPECT_EQ(stored("select count(*) from tb_fw_fwpgb"), QStringLiteral("1"));
        } else {
            dispatchRefused(order, requestDeleted());
            EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb"), QStringLiteral("0"));
        }
        noOrphans();
    }

    void dispatchAgainstItemDelete(TieOrder order)
    {
        if (order == TieOrder::SaveOpenWhileDeleting) {
            w_gz_ycfw *w = openSheet();
            ASSERT_TRUE(w);
            processEvents();
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
            w->dw_2->setRow(2);
            w->cb_2->click();
            ASSERT_EQ(w->dw_2->rowCount(), 1);
            auto theirs = otherSide(order, *other,
                                    savingUnder(care::workItems({kSecond}),
                                                {QStringLiteral("insert into tb_fw_fwpgb (fds_pgbm, fds_xmbm, fds_ygmc) values ('0012024030100009', ?, '刘')")},
                                                {kSecond}),
                                    {});
            responder.answer(1, QStringLiteral("该项目有派工记录,不能删除!"));
            save(w, 3);
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb"), QStringLiteral("2"));
            EXPECT_EQ(stored("select count(*) from tb_fw_fwpgb"), QStringLiteral("1"));
            forgetOperator(w->hasPendingChanges());
        } else {
            dispatchRefused(order, deletingGuarded(care::workItems({kFirst}), QStringLiteral("select count(*) from tb_fw_fwpgb where fds_xmbm = ?"),
                                                   {QStringLiteral("delete from tb_fw_fwxmb where fds_xmbm = ?")}, {kFirst}));
            EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb"), QStringLiteral("1"));
        }
        noOrphans();
    }

    std::unique_ptr<Transaction> other;
};

// A new request typed for 1-101 while another workstation deletes the room (its resident moved out,
// then the room marked deleted), committed before the save or open while it runs: refused with the
// room's text once, nothing stored, the typing kept. The room's delete counts no request, so a request
// saved first is simply kept.
TEST_F(ServiceTiesDb, ARequestForARoomDeletedOnAnotherWorkstationIsNotStored)
{
    const QString room = QStringLiteral("001001001001");
    const auto roomDeleted = [room](Transaction &t) {
        return t.execute(QStringLiteral("update tb_zl_rzdjb set fdb_scbs = 1 where fds_fcbm = ?"), {room}) == 0
               && t.execute(QStringLiteral("update tb_zl_fczlb set fdb_scbs = 1 where fds_fcbm = ?"), {room}) == 0;
    };
    for (const TieOrder order : {TieOrder::DeleteCommittedFirst, TieOrder::DeleteOpenWhileSaving}) {
        SCOPED_TRACE(tieOrderName(order));
        execute("update tb_zl_rzdjb set fdb_scbs = 0 where fds_djbh = '001202401010001'");
        execute("update tb_zl_fczlb set fdb_scbs = 0");
        w_gz_ycfw *w = openSheet();
        ASSERT_TRUE(w);
        processEvents();
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        const std::pair<const char *, const char *> typed[] = {
            {"fds_jddh", "J-9"}, {"fds_xmbm", "花园"}, {"fds_dlbm", "A座"}, {"fds_fcbm", "1-101"}, {"fds_khbm", "王五"}};
        for (const auto &[column, text] : typed)
            typeCell(w->dw_sq, 1, QString::fromLatin1(column), QString::fromUtf8(text));
        w->cb_1->click();
        typeCell(w->dw_2, 1, QStringLiteral("fds_xmbh"), QStringLiteral("S1"));
        ASSERT_EQ(w->dw_sq->getItemString(1, QStringLiteral("fds_fcbm")), room);
        auto theirs = otherSide(order, *other, {}, roomDeleted);
        responder.answer(1, QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！"));
        save(w, 3);
        EXPECT_EQ(theirs->finish(), 0);
        EXPECT_EQ(stored("select count(*) from tb_fw_fwsqb where fds_sqbm <> ?", {kRequest}), QStringLiteral("0"));
        EXPECT_EQ(stored("select count(*) from tb_fw_fwxmb where fds_sqbm <> ?", {kRequest}), QStringLiteral("0"));
        EXPECT_EQ(w->dw_sq->getItemString(1, QStringLiteral("fds_jddh")), QStringLiteral("J-9"));
        EXPECT_EQ(w->dw_sq->getItemString(1, QStringLiteral("fds_fcbm")), room);
        EXPECT_EQ(w->dw_sq->getItemString(1, QStringLiteral("fds_khbm")), QStringLiteral("KH00100001"));
        ASSERT_EQ(w->dw_2->rowCount(), 1);
        EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_xmmc")), QStringLiteral("换灯泡"));
        EXPECT_EQ(responder.pending(), 0);
        forgetOperator(w->hasPendingChanges());
    }
}

TEST_F(ServiceTiesDb, ADispatchBeingSavedRefusesTheRequestsDelete) { dispatchAgainstRequestDelete(TieOrder::SaveOpenWhileDeleting); }
TEST_F(ServiceTiesDb, ADispatchForARequestDeletedBeforeTheSaveIsRefused) { dispatchAgainstRequestDelete(TieOrder::DeleteCommittedFirst); }
TEST_F(ServiceTiesDb, ADispatchSavedWhileTheRequestsDeleteIsOpenIsRefused) { dispatchAgainstRequestDelete(TieOrder::DeleteOpenWhileSaving); }

TEST_F(ServiceTiesDb, ADispatchBeingSavedRefusesTheItemsDeleteInTheRequestsSave) { dispatchAgainstItemDelete(TieOrder::SaveOpenWhileDeleting); }
TEST_F(ServiceTiesDb, ADispatchForAnItemDeletedBeforeTheSaveIsRefused) { dispatchAgainstItemDelete(TieOrder::DeleteCommittedFirst); }
TEST_F(ServiceTiesDb, ADispatchSavedWhileTheItemsDeleteIsOpenIsRefused) { dispatchAgainstItemDelete(TieOrder::DeleteOpenWhileSaving); }

TEST_F(ServiceTiesDb, MaterialsBeingSavedRefuseTheRequestsDelete) { materialsAgainstRequestDelete(TieOrder::SaveOpenWhileDeleting); }
TEST_F(ServiceTiesDb, MaterialsForARequestDeletedBeforeTheSaveAreRefused) { materialsAgainstRequestDelete(TieOrder::DeleteCommittedFirst); }
TEST_F(ServiceTiesDb, MaterialsSavedWhileTheRequestsDeleteIsOpenAreRefused) { materialsAgainstRequestDelete(TieOrder::DeleteOpenWhileSaving); }

TEST_F(ServiceTiesDb, AnItemBeingSavedGoesWithTheDeletedRequest) { itemAgainstRequestDelete(TieOrder::SaveOpenWhileDeleting); }
TEST_F(ServiceTiesDb, AnItemForARequestDeletedBeforeTheSaveIsRefused) { itemAgainstRequestDelete(TieOrder::DeleteCommittedFirst); }
TEST_F(ServiceTiesDb, AnItemSavedWhileTheRequestsDeleteIsOpenIsRefused) { itemAgainstRequestDelete(TieOrder::DeleteOpenWhileSaving); }

} // namespace
