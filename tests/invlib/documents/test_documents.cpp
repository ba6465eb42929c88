// The loss write-off from its area on 物料管理 and the auxiliary issue by name: titles, headings and
// captions, the help button, and a new document numbered and stored as an issue of its type, read
// back through a second connection.
#include "invlib/InventoryFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "invlib/documents/w_kcgl_flck.h"
#include "invlib/documents/w_kcgl_wlbs.h"
#include "syslib/settings/uo_cmd_help.h"

using namespace vq;
using namespace vq::test;

namespace {

class IssueDocumentsDb : public InventoryDb {
protected:
    void SetUp() override
    {
        InventoryDb::SetUp();
        addStockWorld();
        addStock(QStringLiteral("00101"), QStringLiteral("00000001"), "10", "11", "1.1");
    }
};

TEST_F(IssueDocumentsDb, EachSheetIsAnIssueOfItsTypeWithItsCaptions)
{
    struct Case { const char *type; const char *title; const char *heading; const char *number; const char *date; bool help; };
    const Case cases[] = {{"12", "报损处理", "报损处理单", "报损单号", "报损日期", false}, {"13", "辅料出库", "辅料出库单", "出库单号", "出库日期", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        w_rck_root *w = nullptr;
        if (QString::fromLatin1(c.type) == QLatin1String("12")) {
            w = openRegister<w_kcgl_wlbs>(QStringLiteral("tmk_12"));
        } else {
            if (!frame)
                frame = loginHolding(allRights());
            w = dynamic_cast<w_kcgl_flck *>(ui::openSheet(QStringLiteral("w_kcgl_flck")));
        }
        ASSERT_TRUE(w);
        processEvents();
        EXPECT_EQ(w->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(w->st_8->text(), QString::fromUtf8(c.heading));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_rckdbh_t.text")), QString::fromUtf8(c.number));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fdd_rckrq_t.text")), QString::fromUtf8(c.date));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_ckbm_t.text")), QStringLiteral("仓库"));
        EXPECT_EQ(w->pb_4->isVisible(), c.help);
        EXPECT_EQ(w->ii_rcbz, 1);

        w->pb_6->click();
        const QString number = w->dw_1->getItemString(1, QStringLiteral("fds_rckdbh"));
        EXPECT_EQ(number.left(9), QStringLiteral("C") + f_getsysdate().toString(QStringLiteral("yyyyMMdd")));
        w->dw_1->setItem(1, QStringLiteral("fds_ckbm"), QStringLiteral("00101"));
        w->dw_2->insertRow(0);
        w->dw_2->setItem(1, QStringLiteral("fds_wlbm"), QStringLiteral("00000001"));
        typeCell(w->dw_2, 1, QStringLiteral("fdn_rcsl"), QStringLiteral("2"));
        responder.answer(1, QStringLiteral("数据保存成功！"));
        w->pb_1->click();
        processEvents();
        const QString key = w->dw_1->getItemString(1, QStringLiteral("fds_rckdbm"));
        EXPECT_EQ(stored("select fds_rcklx || '|' || cast(fdb_rcbz as varchar(2)) || '|' || cast(fdb_fhbz as varchar(2)) || '|' || fds_rckdbh "
                         "from tb_kcgl_rckzd where fds_rckdbm = ?",
                         {key}),
                  QString::fromLatin1(c.type) + QStringLiteral("|1|0|") + number);
        EXPECT_FALSE(shot(w, QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1) + QStringLiteral(".png")).isEmpty());
        // Saved, not approved: the stock stands as it was.
        EXPECT_EQ(stockRow(QStringLiteral("00101"), QStringLiteral("00000001")), QStringLiteral("10.00|11.00|1.10|"));
        w->close();
        processEvents();
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
