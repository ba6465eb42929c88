// The warehouse selector as a holder builds it: what it lists, what it picks at start and what
// each pick gives the holder, with deleted warehouses and one named "全部仓库".
#include "stocklib/StockFixture.h"

#include "stocklib/common/uo_ckxz.h"

using namespace vq;
using namespace vq::test;

namespace {

class WarehouseSelectorDb : public StockDb {};

TEST_F(WarehouseSelectorDb, ItListsTheLiveWarehousesByNumberAndTellsEachPick)
{
    struct Wh { const char *key; const char *number; const char *name; int deleted; };
    struct Case { std::vector<Wh> warehouses; const char *items; bool enabled; const char *picked; const char *heard; };
    const Case cases[] = {
        {{}, "", true, "", ""},
        {{{"00101", "01", "总库", 0}, {"00102", "02", "旧库", 1}}, "总库", false, "00101/总库", "00101"},
        {{{"00103", "03", "三库", 0}, {"00101", "01", "总库", 0}, {"00102", "02", "二库", 0}}, "总库,二库,三库,全部仓库", true, "00000/全部仓库", "00000"},
    };
    for (const Case &c : cases) {
        execute("delete from tb_zl_ckb");
        for (const Wh &w : c.warehouses)
            addWarehouse(QString::fromLatin1(w.key), QString::fromLatin1(w.number), QString::fromUtf8(w.name), w.deleted);
        db().commit();
        QWidget holder;
        QStringList heard;
        uo_ckxz selector(&holder, [&](const QString &code) { heard << code; });
        QStringList items;
        for (int i = 1; i <= selector.ddlb_1->count(); ++i)
            items << selector.ddlb_1->text(i);
        EXPECT_EQ(items.join(u','), QString::fromUtf8(c.items));
        EXPECT_EQ(selector.ddlb_1->isEnabled(), c.enabled) << c.items;
        EXPECT_EQ(selector.is_fds_ckbm.isEmpty() ? QString() : selector.is_fds_ckbm + u'/' + selector.is_fds_ckmc, QString::fromUtf8(c.picked));
        EXPECT_EQ(heard.join(u','), QString::fromUtf8(c.heard));
    }
}

TEST_F(WarehouseSelectorDb, APickGivesTheCodeOfTheNameAndNeverAnEarlierOne)
{
    addWarehouse(QStringLiteral("00101"), QStringLiteral("01"), QStringLiteral("总库"));
    addWarehouse(QStringLiteral("00102"), QStringLiteral("02"), QStringLiteral("全部仓库"));
    addWarehouse(QStringLiteral("00103"), QStringLiteral("03"), QStringLiteral("三库"));
    db().commit();
    QWidget holder;
    QStringList heard;
    uo_ckxz selector(&holder, [&](const QString &code) { heard << code; });
    // The operator's pick: the item chosen in the list.
    auto pick = [&](int item) {
        selector.ddlb_1->setCurrentIndex(item - 1);
        Q_EMIT selector.ddlb_1->activated(item - 1);
    };
    // A warehouse named as the choice of all is that choice.
    struct Case { int item; const char *code; const char *name; };
    const Case cases[] = {{1, "00101", "总库"}, {2, "00000", "全部仓库"}, {3, "00103", "三库"}};
    for (const Case &c : cases) {
        pick(c.item);
        EXPECT_EQ(selector.is_fds_ckbm, QString::fromLatin1(c.code)) << c.item;
        EXPECT_EQ(selector.is_fds_ckmc, QString::fromUtf8(c.name)) << c.item;
    }
    // Deleted meanwhile on another workstation: no code, not the previous warehouse's.
    execute("update tb_zl_ckb set fdb_scbs = 1 where fds_ckbm = '00101'");
    db().commit();
    pick(1);
    EXPECT_EQ(selector.is_fds_ckbm, QString());
    // The find picks by name, tells no one and keeps the shown name.
    const int before = int(heard.size());
    EXPECT_EQ(selector.ue_finditem(QStringLiteral("三库")), 3);
    EXPECT_EQ(selector.is_fds_ckbm, QStringLiteral("00103"));
    EXPECT_EQ(selector.is_fds_ckmc, QStringLiteral("总库"));
    EXPECT_EQ(int(heard.size()), before);
    EXPECT_EQ(selector.ue_finditem(QStringLiteral("无此库")), 0);
}

} // namespace
