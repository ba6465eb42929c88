// What the charge settings leave to be billed, as the clerk sees it: fee items set on a building's
// rooms through "收费设置" from the main menu, then the month's periodic receivables generated and
// saved in "费用录入". Only the periodic item of the room with a payer is billed; the metered item and
// the room nobody pays wait.

#include "reclib/ConsoleFixture.h"

#include "finlib/charges/w_cs_fylr.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/roomfees/w_zl_fcfywh.h"
#include "reclib/roomfees/w_zl_fcfyxz.h"
#include "runtime/ui/Frame.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kRoom2 = QStringLiteral("001001001002");

class SettingsBilledDb : public ConsoleDb {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        execute("update tb_zl_fczlb set fdn_jzmj = 120 where fds_fcbm = '001001001001'");
        execute("update tb_zl_fybzb set fdb_sffs = 1, fds_qfgs = '如果 建筑面积 > 0 金额 = 建筑面积 * 1.5' "
                "where fds_fybzbm = '00100100401'");
        // The owner of the first room; the second has none.
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00100002', '张三', '0', 0)");
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "('001202601000002', 'KH00100002', '001001001001', '0', 1, 1, 0)");
        execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100002', 'KH00100002')");
        execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202601')");
    }
    QStringList rows(const QString &sql)
    {
        QStringList out;
        auto c = reader().open(sql);
        while (c->fetch() == 0) {
            QStringList v;
            for (int i = 0; i < c->columnCount(); ++i) {
                const std::optional<Decimal> d = i == c->columnCount() - 1 ? Decimal::fromVariant(c->value(i)) : std::nullopt;
                v << (d ? d->toString(2) : c->value(i).toString().trimmed());
            }
            out << v.join(u'|');
        }
        return out;
    }
};

TEST_F(SettingsBilledDb, OnlyAPeriodicItemWithAPayerIsBilled)
{
    ui::Frame *frame = loginHolding({QStringLiteral("01_04_01"), QStringLiteral("01_04_02"), QStringLiteral("01_04_03"),
                                     QStringLiteral("01_04_05"), QStringLiteral("02_04_12"), QStringLiteral("02_04_13")});
    ASSERT_TRUE(frame);

    // 收费设置: the property fee and water on both rooms of A座, paid by each room's owner.
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_收费设置")));
    auto *settings = dynamic_cast<w_zl_fcfywh *>(ui::findOpenWindow(QStringLiteral("w_zl_fcfywh")));
    ASSERT_TRUE(settings);
    ASSERT_TRUE(waitFor([settings] { return settings->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    const long garden = choose(settings->tv_1, settings->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
    choose(settings->tv_1, choose(settings->tv_1, garden, QStringLiteral("住宅")), QStringLiteral("A座"));
    responder.onWindow(QStringLiteral("w_zl_fcfyxz"), [&](ui::Window *d) {
        auto *x = static_cast<w_zl_fcfyxz *>(d);
        for (int r = 1; r <= x->dw_2->rowCount(); ++r) {
            const QString item = x->dw_2->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed();
            if (item == u"001001004" || item == u"001002001") {
                EXPECT_TRUE(clickCheckBox(x, QStringLiteral("dw_2"), r, QStringLiteral("fdb_xz")));
            }
        }
        EXPECT_TRUE(click(x, QStringLiteral("rb_1")));
        responder.answer(1, QStringLiteral("已设置2间房屋，其中1间未能确定收费人。"));
        EXPECT_TRUE(click(x, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(chooseMenu(settings, QStringLiteral("m_operation_add")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'\n').toStdString();

    // 费用录入: the month's periodic receivables over every room of the project, then saved.
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
    processEvents();
    auto *entry = dynamic_cast<w_cs_fylr *>(frame->activeSheet());
    ASSERT_TRUE(entry);
    entry->tab_1->selectTab(2);
    processEvents();
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
    ASSERT_TRUE(click(entry->tabpage_2, QStringLiteral("cb_11")));
    processEvents();
    ASSERT_EQ(entry->dw_sk->rowCount(), 1);
    responder.answer(1, QStringLiteral("你确定要保存数据吗？"));
    ASSERT_TRUE(click(entry->tabpage_2, QStringLiteral("cb_3")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select fds_fcbm, fds_ejfybm, fds_zhbm, fds_yf, fdn_ysje from tb_cw_ysmxb order by fds_fcbm, fds_ejfybm")),
              QStringList{kRoom + QStringLiteral("|001001004|00100002|202601|180.00")});
}

} // namespace
