// The sheet's own questions over typed work, for an operator holding every right of the module but
// 数据存盘: leaving the request page with its 接待人 typed, and choosing another request with that,
// a dispatch, a materials line and a settlement line all pending. The Yes is refused before any of
// it is stored, told once, and the page or the list stays; granted from another workstation
// meanwhile, the same Yes stores each once.
#include "carelib/ServiceFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kFirst = QStringLiteral("0012024030101");
const QString kSecond = QStringLiteral("0012024030102");

struct ServiceWay {
    const char *name;
    const char *menuItem;
    int mode;
    // Another request chosen with lines pending on pages 2, 3 and 5; otherwise page 2 chosen.
    bool otherRequest;
};

const ServiceWay kServiceWays[] = {
    {"有偿服务, page 2", "m_有偿服务", 0, false},
    {"有偿服务, another request", "m_有偿服务", 0, true},
    {"报修管理, page 2", "m_报修管理", 1, false},
};

class ServiceRightsDb : public ServiceDb, public testing::WithParamInterface<ServiceWay> {};

} // namespace

TEST_P(ServiceRightsDb, AYesWithoutTheSaveRightStoresNothingOfWhatIsPending)
{
    const ServiceWay &way = GetParam();
    const QString module = way.mode == 1 ? QStringLiteral("06_15") : QStringLiteral("06_08");
    addRequest(kFirst, way.mode, QStringLiteral("J-1"), {kFirst + QStringLiteral("01")});
    addRequest(kSecond, way.mode, QStringLiteral("J-2"), {kSecond + QStringLiteral("01")});
    execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values ('F01', '维修费', '04', 0, 30)");
    QStringList rights = allRights(module);
    rights.removeAll(module + QStringLiteral("_02"));
    w_gz_ycfw *w = openSheet(QString::fromUtf8(way.menuItem), rights);
    ASSERT_TRUE(w);
    processEvents();
    const int first = w->dw_1->find(QStringLiteral("fds_sqbm = '") + kFirst + QStringLiteral("'"), 1, w->dw_1->rowCount());
    ASSERT_GT(first, 0);
    w->dw_1->setRow(first);
    processEvents();
    ASSERT_EQ(w->dw_sq->getItemString(1, QStringLiteral("fds_sqbm")), kFirst);

    if (way.otherRequest) {
        w->tab_1->selectTab(2);
        processEvents();
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_pg, 1, QStringLiteral("fds_ygmc"), QStringLiteral("王"));
        w->tab_1->selectTab(3);
        processEvents();
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_ll, 1, QStringLiteral("fds_lldh"), QStringLiteral("L-1"));
        w->tab_1->selectTab(5);
        processEvents();
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        w->dw_js->dataStore()->setItem(1, QStringLiteral("fds_ejfybm"), QStringLiteral("F01"));
        typeCell(w->dw_js, 1, QStringLiteral("fdn_ysje"), QStringLiteral("30"));
        w->tab_1->selectTab(1);
        processEvents();
        ASSERT_EQ(w->tab_1->selectedTab(), 1);
    }
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_sq, 1, QStringLiteral("fds_jdr"), QStringLiteral("王工"));
    auto storedWork = [this] {
        return stored("select fds_jdr from tb_fw_fwsqb where fds_sqbm = ?", {kFirst}) + QLatin1Char('/')
               + stored("select count(*) from tb_fw_fwpgb") + QLatin1Char('/') + stored("select count(*) from tb_fw_fwllb")
               + QLatin1Char('/') + stored("select count(*) from tb_fw_fyjsb") + QLatin1Char('/')
               + stored("select coalesce(sum(fdn_ysje), 0) from tb_fw_fyjsb");
    };
    auto take = [&] {
        if (way.otherRequest)
            w->dw_1->setRow(w->dw_1->rowCount() + 1 - first);
        else
            w->tab_1->selectTab(2);
        processEvents();
    };
    const QString question = QStringLiteral("数据已更改,是否存盘?");
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    const QString before = storedWork();
    ASSERT_TRUE(before.startsWith(QStringLiteral("张三/0/0/0/")));

    responder.clear();
    responder.answer(1, question).answer(1, noRight);
    take();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), (QStringList{question, noRight}));
    EXPECT_EQ(storedWork(), before);
    // The command went no further: the page and the request stay, with what was typed.
    EXPECT_EQ(w->tab_1->selectedTab(), 1);
    EXPECT_EQ(w->dw_1->getRow(), first);
    EXPECT_EQ(w->dw_sq->getItemString(1, QStringLiteral("fds_jdr")), QStringLiteral("王工"));
    if (way.otherRequest) {
        EXPECT_EQ(w->dw_pg->rowCount(), 1);
        EXPECT_EQ(w->dw_ll->rowCount(), 1);
        EXPECT_EQ(w->dw_js->rowCount(), 1);
    }

    grantMeanwhile(module + QStringLiteral("_02"));
    responder.clear();
    responder.answer(1, question);
    take();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), QStringList{question});
    if (way.otherRequest) {
        EXPECT_EQ(storedWork().section(QLatin1Char('/'), 0, 3), QStringLiteral("王工/1/1/1"));
        EXPECT_EQ(Decimal::fromVariant(reader().selectValue(QStringLiteral("select fdn_ysje from tb_fw_fyjsb where fds_sqbm = ?"), {kFirst}))
                      .value_or(Decimal(-1))
                      .toString(2),
                  QStringLiteral("30.00"));
        EXPECT_NE(w->dw_1->getRow(), first);
    } else {
        EXPECT_EQ(storedWork().section(QLatin1Char('/'), 0, 3), QStringLiteral("王工/0/0/0"));
        EXPECT_EQ(w->tab_1->selectedTab(), 2);
    }
    // Stored once: the close finds nothing left to ask over.
    responder.clear();
    w->close();
    processEvents();
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(stored("select count(*) from tb_fw_fwpgb") + stored("select count(*) from tb_fw_fwllb") + stored("select count(*) from tb_fw_fyjsb"),
              way.otherRequest ? QStringLiteral("111") : QStringLiteral("000"));
}

INSTANTIATE_TEST_SUITE_P(Ways, ServiceRightsDb, testing::ValuesIn(kServiceWays));
