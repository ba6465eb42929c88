// A lease's rent from the month's generation to the desk and back to the lease: 王五 rents 1-101
// at 3,000.00 a month under a lease whose payment events run by quarter; the generation of 202401
// bills the rent under the event of January to March, the cashier takes 1,800.00 of it at the
// desk, and the lease's events list shows 1,800.00 collected on that event and nothing on the
// others.
#include "finlib/DeskFixture.h"

#include "finlib/charges/w_cs_fylr.h"
#include "finlib/receipts/w_cw_sksj.h"
#include "rentlib/leases/w_cz_zldj.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Frame.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kLease = QStringLiteral("001202312010001");

class LeaseRentDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), workDir() + QStringLiteral("vqwy_td.pbl")));
        execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm, fdn_je) values "
                "('001001001001001001005', '001001001001', '001001005', null, '00100001', 3000)");
        execute("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdn_czdj, fdb_scbs) values (?, '001001001001', 'KH00100001', '202300001', 3000, 0)",
                {kLease});
        // A month, then two quarters; an event of a deleted lease of the room would hold January too.
        execute("insert into tb_cz_fksjb (fds_zlmxbm, fds_zlbm, fdd_jkrq, fdd_ksyf, fdd_jsyf, fdn_jkje, fdb_scbs, fds_zy) values "
                "(?, ?, '2023-12-01', '2023-12-01', '2023-12-31', 3000, 0, '12月租金'), "
                "(?, ?, '2024-01-01', '2024-01-01', '2024-03-31', 9000, 0, '一季度租金'), "
                "(?, ?, '2024-04-01', '2024-04-01', '2024-06-30', 9000, 0, '二季度租金')",
                {kLease + QStringLiteral("001"), kLease, kLease + QStringLiteral("002"), kLease, kLease + QStringLiteral("003"), kLease});
        execute("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdb_scbs) values ('001202301010001', '001001001001', 'KH00100001', '202200009', 1)");
        execute("insert into tb_cz_fksjb (fds_zlmxbm, fds_zlbm, fdd_ksyf, fdd_jsyf, fdn_jkje, fdb_scbs) values "
                "('001202301010001001', '001202301010001', '2023-07-01', '2024-06-30', 18000, 0)");
        db().commit();
    }
    QStringList events(w_cz_zldj *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_3->rowCount(); ++r)
            out << w->dw_3->getItemDateTime(r, QStringLiteral("fdd_ksyf")).toString(QStringLiteral("yyyy-MM")) + u' '
                       + w->dw_3->getItemNumber(r, QStringLiteral("fdn_jkje")).toString(2) + u' '
                       + w->dw_3->getItemNumber(r, QStringLiteral("fdn_yfje")).toString(2);
        return out;
    }
};

} // namespace

TEST_F(LeaseRentDb, TheRentIsBilledUnderItsEventCollectedAtTheDeskAndShownOnTheEvent)
{
    QStringList rights{QStringLiteral("02_04_12"), QStringLiteral("02_04_13"), QStringLiteral("02_04_14"), QStringLiteral("09_02_02")};
    rights += kAll;
    ASSERT_TRUE(login(rights));
    execute("update tb_gy_czyb set fds_dqph = '0000012', fds_jsph = '0000050' where fds_czybm = '00000009'");
    db().commit();

    // The month's generation, saved.
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
    processEvents();
    auto *sheet = dynamic_cast<w_cs_fylr *>(frame->activeSheet());
    ASSERT_TRUE(sheet);
    sheet->tab_1->selectTab(2);
    processEvents();
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    ASSERT_TRUE(click(sheet->tabpage_2, QStringLiteral("cb_11")));
    processEvents();
    responder.answer(1, QStringLiteral("你确定要保存数据吗？"));
    ASSERT_TRUE(click(sheet->tabpage_2, QStringLiteral("cb_3")));
    processEvents();
    QVariantList rent;
    ASSERT_EQ(reader().selectInto(QStringLiteral("select fds_ysbm, fdn_ysje, fds_zlmxbm from tb_cw_ysmxb where fds_ejfybm = '001001005'"), {}, rent), 0);
    const QString ysbm = rent.value(0).toString().trimmed();
    EXPECT_EQ(Decimal::fromVariant(rent.value(1))->toString(2), QStringLiteral("3000.00"));
    EXPECT_EQ(rent.value(2).toString().trimmed(), kLease + QStringLiteral("002"));
    sheet->forceClose();
    processEvents();

    // At the desk: 1,800.00 of the rent, the receipt's line carrying the event.
    w_cw_skgl *desk = reach();
    ASSERT_TRUE(desk);
    room(desk, QStringLiteral("1-101"));
    const int row = rowOf(desk->dw_1, QStringLiteral("fds_ysbm"), ysbm);
    ASSERT_GT(row, 0);
    EXPECT_EQ(desk->dw_1->getItemString(row, QStringLiteral("fds_zlmxbm")).trimmed(), kLease + QStringLiteral("002"));
    amount(desk, ysbm, QStringLiteral("1800"));
    bool saved = false;
    responder.onWindow(QStringLiteral("w_cw_sksj"), [&](ui::Window *r) {
        processEvents();
        responder.answer(1, QStringLiteral("你确定要保存收据吗！"));
        EXPECT_TRUE(click(r, QStringLiteral("cb_1")));
        processEvents();
        auto *receipt = dynamic_cast<w_cw_sksj *>(r);
        saved = receipt && !receipt->cb_1->isEnabled();
        EXPECT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(click(desk, QStringLiteral("cb_3")));
    processEvents();
    ASSERT_TRUE(saved) << responder.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(desk->dw_1->getItemNumber(rowOf(desk->dw_1, QStringLiteral("fds_ysbm"), ysbm), QStringLiteral("fdn_sqje")).toString(2),
              QStringLiteral("1200.00"));
    QVariantList line;
    ASSERT_EQ(reader().selectInto(QStringLiteral("select fdn_mxje, fds_zlmxbm from tb_cw_skmx where fds_ysbm = ?"), {ysbm}, line), 0);
    EXPECT_EQ(Decimal::fromVariant(line.value(0))->toString(2), QStringLiteral("1800.00"));
    EXPECT_EQ(line.value(1).toString().trimmed(), kLease + QStringLiteral("002"));

    // The lease opened: what each event has been paid.
    bool shown = false;
    responder.onWindow(QStringLiteral("w_cz_zldj"), [&](ui::Window *win) {
        processEvents();
        auto *w = static_cast<w_cz_zldj *>(win);
        responder.onWindow(QStringLiteral("w_cz_zlhtxz"), [](ui::Window *c) {
            auto *list = control<ui::DwControl>(c, QStringLiteral("dw_1"));
            for (int r = 1; r <= list->rowCount(); ++r)
                if (list->getItemString(r, QStringLiteral("fds_zlbm")).trimmed() == kLease)
                    list->setRow(r);
            click(c, QStringLiteral("cb_1"));
        });
        EXPECT_TRUE(click(w, QStringLiteral("cb_6")));
        processEvents();
        EXPECT_EQ(events(w), (QStringList{QStringLiteral("2023-12 3000.00 0.00"), QStringLiteral("2024-01 9000.00 1800.00"),
                                          QStringLiteral("2024-04 9000.00 0.00")}));
        shown = true;
        w->forceClose();
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_租赁登记")));
    processEvents();
    EXPECT_TRUE(shown);
}
