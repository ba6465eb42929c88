// The renovation records' ties, each met by another workstation in the three orders: charges and
// permits under an application and the application's delete, an application naming a contractor
// and the contractor's delete. Never a row under a record gone; each refusal the sheet's own text,
// told after the rollback, with nothing stored and the typed lines still on the page.
#include "carelib/RenovationFixture.h"
#include "support/TieOrders.h"

#include "carelib/common/care_ties.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/ties.h"
#include "runtime/ui/DwControl.h"
#include "carelib/renovation/w_zx_zxdw.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kApplication = QStringLiteral("001000001");
const QString kQuestion = QStringLiteral("真的要删除吗?");

class RenovationTiesDb : public RenovationDb {
protected:
    void SetUp() override
    {
        RenovationDb::SetUp();
        if (HasFatalFailure())
            return;
        addApplication(kApplication, QStringLiteral("刷墙"));
        execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values "
                "('F01', '押金', '03', 0, 1000), ('F02', '垃圾费', '03', 0, 200)");
        other = secondConnection();
    }

    // The application's guarded delete as the sheet runs it, on the other workstation.
    std::function<bool(Transaction &)> applicationDeleted() const
    {
        return deletingGuarded(care::application(kApplication),
                               QStringLiteral("select count(*) from (select fds_wjbm as k from tb_zx_zxsfb where fds_lx = '03' "
                                              "union all select fds_sqbm from tb_zx_zxbzb) d where k = ?"),
                               {QStringLiteral("delete from tb_zx_zxsqb where fds_sqbm = ?")}, {kApplication});
    }

    // A page's lines under the application against its delete. `page` is the tab; `type` types the
    // lines on it; `write` is what the other workstation's save stores; `refusal` the delete's.
    void linesAgainstDelete(TieOrder order, int page, const std::function<void(w_gz_eczx *)> &type, const QString &write,
                            const QString &refusal, const QString &table, const QString &owner, int typedRows)
    {
        w_gz_eczx *w = openSheet();
        ASSERT_TRUE(w);
        processEvents();
        if (order == TieOrder::SaveOpenWhileDeleting) {
            auto theirs = otherSide(order, *other, savingUnder(care::application(kApplication), {write}, {kApplication}), {});
            responder.answer(1, kQuestion).answer(1, refusal);
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_zx_zxsqb"), QStringLiteral("1"));
            EXPECT_EQ(stored(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, owner), {kApplication}), QStringLiteral("1"));
        } else {
            w->tab_1->selectTab(page);
            processEvents();
            type(w);
            auto theirs = otherSide(order, *other, {}, applicationDeleted());
            responder.answer(1, QStringLiteral("该申请单已被其他操作员删除（或修改），不能保存！"));
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_zx_zxsqb"), QStringLiteral("0"));
            EXPECT_EQ(stored(QStringLiteral("select count(*) from %1").arg(table)), QStringLiteral("0"));
            // The typed lines stay, to be saved elsewhere or dropped when asked.
            ui::DwControl *lines = w->idw_tab;
            ASSERT_TRUE(lines);
            EXPECT_EQ(lines->rowCount(), typedRows);
            EXPECT_GT(lines->dataStore()->modifiedCount(), 0);
        }
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }

    void chargesAgainstDelete(TieOrder order)
    {
        linesAgainstDelete(
            order, 3, [](w_gz_eczx *w) { ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add"))); },
            QStringLiteral("insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje) values ('001000050', ?, '03', 'F01', 1000)"),
            QStringLiteral("该申请单有收费记录,不能删除!"), QStringLiteral("tb_zx_zxsfb"), QStringLiteral("fds_wjbm"), 2);
    }

    void permitsAgainstDelete(TieOrder order)
    {
        linesAgainstDelete(
            order, 4,
            [](w_gz_eczx *w) {
                ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
                typeCell(w->dw_bz, 1, QStringLiteral("fds_zjmc"), QStringLiteral("出入证"));
                typeCell(w->dw_bz, 1, QStringLiteral("fds_cyrmc"), QStringLiteral("李四"));
            },
            QStringLiteral("insert into tb_zx_zxbzb (fds_blbm, fds_sqbm, fds_zjmc, fds_cyrmc) values ('001000050', ?, '出入证', '李四')"),
            QStringLiteral("该申请单有办证记录,不能删除!"), QStringLiteral("tb_zx_zxbzb"), QStringLiteral("fds_sqbm"), 1);
    }

    // A new application naming 无照队 (001002) against the contractor's delete in the register.
    void applicationAgainstContractorDelete(TieOrder order)
    {
        const QString contractor = QStringLiteral("001002");
        w_gz_eczx *w = openSheet();
        ASSERT_TRUE(w);
        processEvents();
        if (order == TieOrder::SaveOpenWhileDeleting) {
            auto theirs = otherSide(order, *other,
                                    savingUnder(care::contractor(contractor),
                                                {QStringLiteral("insert into tb_zx_zxsqb (fds_sqbm, fds_dwbm, fds_ywdbm) values ('001000009', ?, '001')")},
                                                {contractor}),
                                    {});
            responder.onWindow(QStringLiteral("w_zx_zxdw"), [&](ui::Window *c) {
                auto *r = dynamic_cast<w_zx_zxdw *>(c);
                ASSERT_TRUE(r);
                r->dw_1->setRow(r->dw_1->find(QStringLiteral("fds_dwbm = '001002'"), 1, r->dw_1->rowCount()));
                responder.answer(1, kQuestion).answer(1, QStringLiteral("该单位有装修记录,不能删除!"));
                ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
                EXPECT_FALSE(sqlca().inTransaction());
                ASSERT_TRUE(click(r, QStringLiteral("cb_4")));
            });
            EXPECT_EQ(w->dw_2->pressButton(QStringLiteral("b_zxdw"), 1), 1);
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_zx_zxdwb where fds_dwbm = '001002'"), QStringLiteral("1"));
        } else {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            dw::DataStore *ds = w->dw_2->dataStore();
            typeCell(w->dw_2, 1, QStringLiteral("fds_zxfwnr"), QStringLiteral("厨房改造"));
            ds->setItem(1, QStringLiteral("fds_khbm"), QStringLiteral("KH00100001"));
            ds->setItem(1, QStringLiteral("fds_dwbm"), contractor);
            auto theirs = otherSide(order, *other, {},
                                    deletingGuarded(care::contractor(contractor), QStringLiteral("select count(*) from tb_zx_zxsqb where fds_dwbm = ?"),
                                                    {QStringLiteral("delete from tb_zx_zxdwb where fds_dwbm = ?")}, {contractor}));
            responder.answer(1, QStringLiteral("该装修单位已被其他操作员删除（或修改），不能保存！"));
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_zx_zxsqb where fds_zxfwnr = '厨房改造'"), QStringLiteral("0"));
            EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_zxfwnr")), QStringLiteral("厨房改造"));
            EXPECT_TRUE(ds->getItem(1, QStringLiteral("fds_sqbm")).isNull());
        }
        // Never an application naming a contractor gone.
        EXPECT_EQ(stored("select count(*) from tb_zx_zxsqb a where not exists (select 1 from tb_zx_zxdwb d where d.fds_dwbm = a.fds_dwbm)"),
                  QStringLiteral("0"));
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }

    std::unique_ptr<Transaction> other;
};

TEST_F(RenovationTiesDb, AChargeBeingSavedRefusesTheApplicationsDelete) { chargesAgainstDelete(TieOrder::SaveOpenWhileDeleting); }
TEST_F(RenovationTiesDb, ChargesForAnApplicationDeletedBeforeTheSaveAreRefused) { chargesAgainstDelete(TieOrder::DeleteCommittedFirst); }
TEST_F(RenovationTiesDb, ChargesSavedWhileTheApplicationsDeleteIsOpenAreRefused) { chargesAgainstDelete(TieOrder::DeleteOpenWhileSaving); }

TEST_F(RenovationTiesDb, APermitBeingSavedRefusesTheApplicationsDelete) { permitsAgainstDelete(TieOrder::SaveOpenWhileDeleting); }
TEST_F(RenovationTiesDb, APermitForAnApplicationDeletedBeforeTheSaveIsRefused) { permitsAgainstDelete(TieOrder::DeleteCommittedFirst); }
TEST_F(RenovationTiesDb, APermitSavedWhileTheApplicationsDeleteIsOpenIsRefused) { permitsAgainstDelete(TieOrder::DeleteOpenWhileSaving); }

TEST_F(RenovationTiesDb, AnApplicationBeingSavedRefusesItsContractorsDelete) { applicationAgainstContractorDelete(TieOrder::SaveOpenWhileDeleting); }
TEST_F(RenovationTiesDb, AnApplicationNamingAContractorDeletedBeforeIsRefused) { applicationAgainstContractorDelete(TieOrder::DeleteCommittedFirst); }
TEST_F(RenovationTiesDb, AnApplicationSavedWhileItsContractorsDeleteIsOpenIsRefused) { applicationAgainstContractorDelete(TieOrder::DeleteOpenWhileSaving); }

// The other fee items' delete, reached through the charges page's 费用设置 as the operator reaches
// it, against a charge line another workstation writes with the item by a bare insert (no reading
// of the item first): the item in use is never marked deleted, and a line is never stored under an
// item deleted.
TEST_F(RenovationTiesDb, AnOtherFeeItemInUseOnAnotherWorkstationIsNeverDeleted)
{
    enum class Use { OpenWhileDeleting, CommittedFirst, AfterTheDelete };
    struct Case { const char *name; Use use; const char *item; const char *line; };
    const Case cases[] = {
        {"the line written, not committed, while the item is deleted", Use::OpenWhileDeleting, "F01", "001000061"},
        {"the line committed before the delete", Use::CommittedFirst, "F02", "001000062"},
        {"the line written after the item's delete", Use::AfterTheDelete, "F03", "001000063"},
    };
    execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values ('F03', '门禁卡', '03', 0, 50)");
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    w->tab_1->selectTab(3);
    processEvents();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = QString::fromLatin1(c.item);
        const auto use = [&](Transaction &t) {
            return t.execute(QStringLiteral("insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje) values (?, ?, '03', ?, 100)"),
                             {QString::fromLatin1(c.line), kApplication, item})
                   == 0;
        };
        const auto deleteFromDialog = [&](const QStringList &answers) {
            responder.onWindow(QStringLiteral("w_cw_qtsfxm"), [&](ui::Window *fees) {
                ui::DwControl *grid = control<ui::DwControl>(fees, QStringLiteral("dw_1"));
                const int row = grid->dataStore()->find(QStringLiteral("trim(fds_ejfybm) = '%1'").arg(item), 1, grid->rowCount());
                ASSERT_GT(row, 0);
                ASSERT_TRUE(clickRow(fees, QStringLiteral("dw_1"), row, QStringLiteral("fds_ejfymc")));
                for (const QString &a : answers)
                    responder.answer(1, a);
                ASSERT_TRUE(click(fees, QStringLiteral("cb_3")));
                fees->close();
            });
            ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
            processEvents();
        };
        const QString inUse = QStringLiteral("该费用已被使用，不能删除!");
        switch (c.use) {
        case Use::OpenWhileDeleting: {
            OtherWorkstation theirs(*other, use, std::chrono::milliseconds(700));
            deleteFromDialog({kQuestion, inUse});
            EXPECT_EQ(theirs.finish(), 0) << other->SQLErrText.toStdString();
            break;
        }
        case Use::CommittedFirst: {
            OtherWorkstation theirs(*other, use, std::chrono::milliseconds(0));
            ASSERT_EQ(theirs.finish(), 0) << other->SQLErrText.toStdString();
            deleteFromDialog({inUse});
            break;
        }
        case Use::AfterTheDelete: {
            deleteFromDialog({kQuestion});
            OtherWorkstation theirs(*other, use, std::chrono::milliseconds(0));
            EXPECT_EQ(theirs.finish(), -1);
            EXPECT_EQ(refusedByTie(*other).text(), QStringLiteral("该费用已被其他操作员删除（或修改），不能保存！"));
            break;
        }
        }
        const bool kept = c.use != Use::AfterTheDelete;
        EXPECT_EQ(stored("select fdb_scbs from tb_zl_qtsfxmb where fds_ejfybm = ?", {item}), kept ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb where fds_ejfybm = ?", {item}), kept ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }
}

} // namespace
