// Page 金额结算: the checks of a save in their order, codes per business point across requests,
// the fee drop-down's placeholder and its deleted items, and the delete.
#include "carelib/ServiceFixture.h"

#include "carelib/services/service_common.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kFirst = QStringLiteral("0012024030101");
const QString kSecond = QStringLiteral("0012024030102");

class ServiceSettlementDb : public ServiceDb {
protected:
    void addFees()
    {
        execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values "
                "('F01', '维修费', '04', 0, 30), ('F02', '旧项', '04', 1, 5), ('F03', '押金', '03', 0, 100)");
    }

    w_gz_ycfw *openSettlement()
    {
        addRequest(kFirst, 0, QStringLiteral("J-1"), {kFirst + QStringLiteral("01")});
        addRequest(kSecond, 0, QStringLiteral("J-2"), {kSecond + QStringLiteral("01")});
        w_gz_ycfw *w = openSheet();
        if (!w)
            return nullptr;
        processEvents();
        w->dw_1->setRow(w->dw_1->find(QStringLiteral("fds_sqbm = '") + kFirst + QStringLiteral("'"), 1, w->dw_1->rowCount()));
        processEvents();
        w->tab_1->selectTab(5);
        processEvents();
        return w;
    }

    void save(w_gz_ycfw *w, int expected)
    {
        message().DoubleParm = -1;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(int(message().DoubleParm), expected);
    }

    // A new line; empty texts leave their cell untouched.
    void addLine(w_gz_ycfw *w, const char *fee, const char *amount, const char *discount)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        const int row = w->dw_js->rowCount();
        if (*fee)
            w->dw_js->dataStore()->setItem(row, QStringLiteral("fds_ejfybm"), QString::fromLatin1(fee));
        if (*amount)
            typeCell(w->dw_js, row, QStringLiteral("fdn_ysje"), QString::fromLatin1(amount));
        if (*discount)
            typeCell(w->dw_js, row, QStringLiteral("fdn_yhje"), QString::fromLatin1(discount));
    }

    QString amountOf(const QString &code, const char *column)
    {
        const auto d = Decimal::fromVariant(reader().selectValue(QStringLiteral("select ") + QLatin1String(column)
                                                                 + QStringLiteral(" from tb_fw_fyjsb where fds_jsbm = ?"), {code}));
        return d ? d->toString(2) : QStringLiteral("null");
    }
};

TEST_F(ServiceSettlementDb, TheChecksRunInOrderOverAllLines)
{
    struct Line { const char *fee, *amount, *discount; };
    struct Case {
        const char *name;
        std::vector<Line> lines;
        const char *refusal;   // empty: stored
        int row;               // the row made current by a refusal
    };
    const Case cases[] = {
        {"untouched line", {{"", "", ""}, {"F01", "10", ""}}, "请输入费用名称", 1},
        {"fee before discount", {{"F01", "10", "-1"}, {"", "10", ""}}, "请输入费用名称", 2},
        {"zero amount", {{"F01", "0", ""}}, "请输入应收金额", 1},
        {"empty amount", {{"F01", "10", ""}, {"F01", "", ""}}, "请输入应收金额", 2},
        {"negative discount", {{"F01", "10", "-0.01"}}, "优惠金额不能小于零", 1},
        {"discount above the amount, empty discount", {{"F01", "10", "12.5"}, {"F01", "7.1", ""}}, "", 0},
    };
    addFees();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"tb_fw_fwsqb", "tb_fw_fwxmb", "tb_fw_fyjsb"})
            execute(QStringLiteral("delete from ") + QLatin1String(t));
        w_gz_ycfw *w = openSettlement();
        ASSERT_TRUE(w);
        ASSERT_EQ(w->ii_index, 5);
        for (const Line &l : c.lines)
            addLine(w, l.fee, l.amount, l.discount);
        if (*c.refusal) {
            responder.answer(1, QString::fromUtf8(c.refusal));
            save(w, 3);
            EXPECT_EQ(w->dw_js->getRow(), c.row);
            EXPECT_EQ(stored("select count(*) from tb_fw_fyjsb"), QStringLiteral("0"));
            EXPECT_TRUE(item(w, "m_operation_save")->enabled());
        } else {
            save(w, 0);
            EXPECT_EQ(amountOf(QStringLiteral("00100001"), "fdn_ysje"), QStringLiteral("10.00"));
            EXPECT_EQ(amountOf(QStringLiteral("00100001"), "fdn_yhje"), QStringLiteral("12.50"));
            EXPECT_EQ(amountOf(QStringLiteral("00100002"), "fdn_ysje"), QStringLiteral("7.10"));
            EXPECT_EQ(amountOf(QStringLiteral("00100002"), "fdn_yhje"), QStringLiteral("null"));
            EXPECT_EQ(stored("select count(*) from tb_fw_fyjsb where fds_sqbm = ? and fds_xmbm = '1' and fds_czybm = '00000009' "
                             "and fds_ywdbm = '001'", {kFirst}),
                      QStringLiteral("2"));
            EXPECT_TRUE(w->dw_js->readOnly());
            EXPECT_FALSE(item(w, "m_operation_save")->enabled());
        }
        EXPECT_EQ(responder.pending(), 0);
        forgetOperator(w->hasPendingChanges());
    }
}

TEST_F(ServiceSettlementDb, CodesRunPerBusinessPointAcrossRequests)
{
    addFees();
    execute("insert into tb_fw_fyjsb (fds_jsbm, fds_sqbm, fds_xmbm, fds_ejfybm, fdn_ysje, fds_ywdbm) values "
            "('00100041', '0012024030102', '1', 'F01', 1, '001'), ('00200077', '0022024030101', '1', 'F01', 1, '002')");
    w_gz_ycfw *w = openSettlement();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_js->rowCount(), 0);
    addLine(w, "F01", "5", "");
    addLine(w, "F01", "6", "");
    save(w, 0);
    EXPECT_EQ(stored("select count(*) from tb_fw_fyjsb where fds_sqbm = ? and fds_jsbm in ('00100042', '00100043')", {kFirst}),
              QStringLiteral("2"));
    EXPECT_EQ(amountOf(QStringLiteral("00100043"), "fdn_ysje"), QStringLiteral("6.00"));
    // The delete removes the line by its code and keeps what is typed into the other.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_js, 2, QStringLiteral("fds_yhyy"), QStringLiteral("老住户"));
    w->dw_js->setRow(1);
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_fw_fyjsb where fds_jsbm = '00100042'"), QStringLiteral("0"));
    save(w, 0);
    EXPECT_EQ(stored("select fds_yhyy from tb_fw_fyjsb where fds_jsbm = '00100043'").trimmed(), QStringLiteral("老住户"));
    EXPECT_EQ(responder.pending(), 0);
}

// The line's fee item deleted on another workstation before the save: nothing is stored and the
// line stays as typed.
TEST_F(ServiceSettlementDb, ALineOfAFeeItemDeletedMeanwhileStoresNothing)
{
    addFees();
    w_gz_ycfw *w = openSettlement();
    ASSERT_TRUE(w);
    addLine(w, "F01", "5", "");
    ASSERT_EQ(secondConnection()->execute(QStringLiteral("update tb_zl_qtsfxmb set fdb_scbs = 1 where fds_ejfybm = 'F01'")), 0);
    responder.answer(1, QStringLiteral("该费用已被其他操作员删除（或修改），不能保存！"));
    save(w, 3);
    EXPECT_EQ(stored("select count(*) from tb_fw_fyjsb"), QStringLiteral("0"));
    ASSERT_EQ(w->dw_js->rowCount(), 1);
    EXPECT_EQ(w->dw_js->dataStore()->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed(), QStringLiteral("F01"));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceSettlementDb, WithoutLiveFeeItemsTheNewLineOffersAnEmptyEntryAndTheFeeColumnListsDeletedOnes)
{
    execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values "
            "('F02', '旧项', '04', 1, 5), ('F03', '押金', '03', 0, 100)");
    w_gz_ycfw *w = openSettlement();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    dw::DataStore *fees = service::childOf(w->dw_js, "fds_ejfybm");
    ASSERT_TRUE(fees);
    ASSERT_EQ(fees->rowCount(), 1);
    EXPECT_TRUE(fees->getItemString(1, QStringLiteral("fds_ejfybm")).isEmpty());
    // The placeholder chosen leaves the fee empty.
    w->dw_js->dataStore()->setItem(1, QStringLiteral("fds_ejfybm"), fees->getItemString(1, QStringLiteral("fds_ejfybm")));
    typeCell(w->dw_js, 1, QStringLiteral("fdn_ysje"), QStringLiteral("9"));
    EXPECT_TRUE(w->dw_js->isItemNull(1, QStringLiteral("fdn_yhje")));
    responder.answer(1, QStringLiteral("请输入费用名称"));
    save(w, 3);
    // The cursor put into the fee column lists every fee item of the type, deleted ones too.
    w->dw_js->setColumn(QStringLiteral("fdn_ysje"));
    w->dw_js->setColumn(QStringLiteral("fds_ejfybm"));
    fees = service::childOf(w->dw_js, "fds_ejfybm");
    ASSERT_TRUE(fees);
    ASSERT_EQ(fees->rowCount(), 1);
    EXPECT_EQ(fees->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed(), QStringLiteral("F02"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
