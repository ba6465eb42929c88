// Page 领料: material rows numbered under their request, the required requisition number, the
// typed number and its key, the delete, and the question before another request.
#include "carelib/ServiceFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Window.h"

#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

const QString kFirst = QStringLiteral("0012024030101");
const QString kSecond = QStringLiteral("0012024030102");

class ServiceMaterialsDb : public ServiceDb {
protected:
    // Two stored requests with a work item each; the first chosen, its page 领料 current.
    w_gz_ycfw *openMaterials()
    {
        addRequest(kFirst, 0, QStringLiteral("J-1"), {kFirst + QStringLiteral("01")});
        addRequest(kSecond, 0, QStringLiteral("J-2"), {kSecond + QStringLiteral("01")});
        w_gz_ycfw *w = openSheet();
        if (!w)
            return nullptr;
        processEvents();
        w->dw_1->setRow(w->dw_1->find(QStringLiteral("fds_sqbm = '") + kFirst + QStringLiteral("'"), 1, w->dw_1->rowCount()));
        processEvents();
        w->tab_1->selectTab(3);
        processEvents();
        return w;
    }

    void storeRow(const QString &code, const char *number = "L-0")
    {
        execute("insert into tb_fw_fwllb (fds_llbm, fds_sqbm, fds_lldh, fds_ltbm, fdn_sl, fdn_je, fds_czybm, fds_ywdbm) "
                "values (?, ?, ?, ?, 1, 10, '00000001', '001')",
                {code, code.left(13), QString::fromLatin1(number), QString::fromLatin1(number)});
    }

    void save(w_gz_ycfw *w, int expected)
    {
        message().DoubleParm = -1;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(int(message().DoubleParm), expected);
    }

    void addRow(w_gz_ycfw *w, const QString &number)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        if (!number.isEmpty())
            typeCell(w->dw_ll, w->dw_ll->rowCount(), QStringLiteral("fds_lldh"), number);
    }

    // The request's stored codes among `codes`, followed by the count of all its rows.
    QStringList storedCodes(const QString &request, const QStringList &codes)
    {
        QStringList out;
        for (const QString &code : codes)
            if (stored("select count(*) from tb_fw_fwllb where fds_sqbm = ? and fds_llbm = ?", {request, code}) == QLatin1String("1"))
                out << code;
        out << stored("select count(*) from tb_fw_fwllb where fds_sqbm = ?", {request});
        return out;
    }
};

TEST_F(ServiceMaterialsDb, NewRowsAreNumberedAfterTheHighestCodeOfTheirRequest)
{
    struct Case {
        const char *name;
        QStringList before;   // tails stored for the first request
        int added;
        QStringList after;    // tails stored afterwards
        const char *refusal;  // said by the save, empty when it stores
    };
    const Case cases[] = {
        {"first", {}, 1, {"01"}, ""},
        {"gap kept", {"01", "03"}, 1, {"01", "03", "04"}, ""},
        {"three together", {"05"}, 3, {"05", "06", "07", "08"}, ""},
        {"the hundredth", {"99"}, 1, {"99"}, "编码已用完，不能再增加记录！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"tb_fw_fwsqb", "tb_fw_fwxmb", "tb_fw_fwllb"})
            execute(QStringLiteral("delete from ") + QLatin1String(t));
        // Another request's higher code does not count.
        storeRow(kSecond + QStringLiteral("42"));
        for (const QString &tail : c.before)
            storeRow(kFirst + tail);
        w_gz_ycfw *w = openMaterials();
        ASSERT_TRUE(w);
        ASSERT_EQ(w->ii_index, 3);
        ASSERT_EQ(w->dw_ll->rowCount(), c.before.size());
        for (int i = 0; i < c.added; ++i)
            addRow(w, QStringLiteral("L-%1").arg(i + 1));
        const bool refused = *c.refusal;
        if (refused)
            responder.answer(1, QString::fromUtf8(c.refusal));
        save(w, refused ? 3 : 0);
        QStringList expected;
        for (const QString &tail : c.after)
            expected << kFirst + tail;
        EXPECT_EQ(storedCodes(kFirst, expected), expected + QStringList{QString::number(expected.size())});
        EXPECT_EQ(w->dw_ll->readOnly(), !refused);
        EXPECT_EQ(item(w, "m_operation_save")->enabled(), refused);
        if (refused) {
            // Once a code is free again the same rows are numbered afresh.
            execute("delete from tb_fw_fwllb where fds_llbm = ?", {kFirst + QStringLiteral("99")});
            save(w, 0);
            const QStringList now{kFirst + QStringLiteral("01")};
            EXPECT_EQ(storedCodes(kFirst, now), now + QStringList{QStringLiteral("1")});
        }
        EXPECT_EQ(stored("select count(*) from tb_fw_fwllb where fds_sqbm = ? and fds_czybm = '00000009' and fds_ywdbm = '001'", {kFirst}),
                  QString::number(c.added));
        EXPECT_EQ(responder.pending(), 0);
        forgetOperator(w->hasPendingChanges());
    }
}

TEST_F(ServiceMaterialsDb, ARowWithoutNumberStoresNothingAndTypedValuesAreStoredAtTheirScale)
{
    w_gz_ycfw *w = openMaterials();
    ASSERT_TRUE(w);
    addRow(w, QStringLiteral("L-1"));
    EXPECT_EQ(w->dw_ll->getItemDateTime(1, QStringLiteral("fdd_llrq")).time(), QTime(0, 0));
    typeCell(w->dw_ll, 1, QStringLiteral("fdn_je"), QStringLiteral("12.5"));
    typeCell(w->dw_ll, 1, QStringLiteral("fdn_sl"), QStringLiteral("3"));
    addRow(w, QString());
    addRow(w, QStringLiteral("L-3"));
    responder.answer(1, QStringLiteral("请选择领料单!"));
    save(w, 3);
    EXPECT_EQ(w->dw_ll->getRow(), 2);
    EXPECT_EQ(stored("select count(*) from tb_fw_fwllb"), QStringLiteral("0"));
    // A typed number is its key as well; one wider than the key is refused where it is typed.
    responder.answer(1, QStringLiteral("领料单号不能超过10位！"));
    typeCell(w->dw_ll, 2, QStringLiteral("fds_lldh"), QStringLiteral("领料单123456"));
    EXPECT_TRUE(w->dw_ll->getItemString(2, QStringLiteral("fds_lldh")).isEmpty());
    typeCell(w->dw_ll, 2, QStringLiteral("fds_lldh"), QStringLiteral("领料12345"));
    save(w, 0);
    EXPECT_EQ(stored("select fds_ltbm from tb_fw_fwllb where fds_llbm = ?", {kFirst + QStringLiteral("02")}).trimmed(), QStringLiteral("领料12345"));
    const QString code = kFirst + QStringLiteral("01");
    for (const auto &[column, value] : {std::pair{"fdn_je", "12.50"}, std::pair{"fdn_sl", "3.00"}}) {
        const auto amount = Decimal::fromVariant(reader().selectValue(QStringLiteral("select ") + QLatin1String(column)
                                                                      + QStringLiteral(" from tb_fw_fwllb where fds_llbm = ?"), {code}));
        ASSERT_TRUE(amount);
        EXPECT_EQ(amount->toString(2), QLatin1String(value));
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceMaterialsDb, TheDeleteRemovesOneRowAndKeepsTheOthersEdits)
{
    storeRow(kFirst + QStringLiteral("01"), "L-1");
    storeRow(kFirst + QStringLiteral("02"), "L-2");
    w_gz_ycfw *w = openMaterials();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_ll->rowCount(), 2);
    const int other = w->dw_ll->find(QStringLiteral("fds_lldh = 'L-2'"), 1, 2);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_ll, other, QStringLiteral("fds_llr"), QStringLiteral("李四"));
    w->dw_ll->setRow(3 - other);
    responder.answer(2, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_fw_fwllb"), QStringLiteral("2"));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select fds_lldh from tb_fw_fwllb").trimmed(), QStringLiteral("L-2"));
    ASSERT_EQ(w->dw_ll->rowCount(), 1);
    EXPECT_EQ(w->dw_ll->getItemString(1, QStringLiteral("fds_llr")), QStringLiteral("李四"));
    save(w, 0);
    // The changed row carries the operator who saved it.
    EXPECT_EQ(stored("select fds_llr || '/' || fds_czybm from tb_fw_fwllb"), QStringLiteral("李四/00000009"));
    // The only row: the list empties and nothing is left to modify, delete or save.
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_fw_fwllb"), QStringLiteral("0"));
    EXPECT_EQ(w->dw_ll->rowCount(), 0);
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(item(w, n)->enabled()) << n;
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceMaterialsDb, AnotherRequestAsksAndYesSavesMaterialAndSettlementRowsForTheirOwnRequest)
{
    struct Case {
        const char *name;
        int page;              // 3 materials, 5 settlement
        int answer;
        int listRow;           // the request list's current row afterwards
        const char *stored;    // rows stored for the first request
    };
    const Case cases[] = {
        {"materials, cancel", 3, 3, 1, "0"},
        {"materials, no", 3, 2, 2, "0"},
        {"materials, yes", 3, 1, 2, "1"},
        {"settlement, cancel", 5, 3, 1, "0"},
        {"settlement, no", 5, 2, 2, "0"},
        {"settlement, yes", 5, 1, 2, "1"},
    };
    execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values ('F01', '维修费', '04', 0, 30)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"tb_fw_fwsqb", "tb_fw_fwxmb", "tb_fw_fwllb", "tb_fw_fyjsb"})
            execute(QStringLiteral("delete from ") + QLatin1String(t));
        w_gz_ycfw *w = openMaterials();
        ASSERT_TRUE(w);
        const bool materials = c.page == 3;
        uo_datawindow *list = materials ? w->dw_ll : w->dw_js;
        const QString table = materials ? QStringLiteral("tb_fw_fwllb") : QStringLiteral("tb_fw_fyjsb");
        w->tab_1->selectTab(c.page);
        processEvents();
        if (materials) {
            addRow(w, QStringLiteral("L-1"));
        } else {
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            w->dw_js->dataStore()->setItem(1, QStringLiteral("fds_ejfybm"), QStringLiteral("F01"));
            typeCell(w->dw_js, 1, QStringLiteral("fdn_ysje"), QStringLiteral("5"));
        }
        const int first = w->dw_1->getRow();
        // Another page keeps the rows and never asks.
        w->tab_1->selectTab(4);
        processEvents();
        w->tab_1->selectTab(c.page);
        processEvents();
        ASSERT_EQ(list->rowCount(), 1);
        responder.answer(c.answer, QStringLiteral("数据已更改,是否存盘?"));
        w->dw_1->setRow(3 - first);
        processEvents();
        EXPECT_EQ(w->dw_1->getRow() == first ? 1 : 2, c.listRow);
        EXPECT_EQ(stored(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where fds_sqbm = ?"), {kFirst}),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(stored(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where fds_sqbm = ?"), {kSecond}),
                  QStringLiteral("0"));
        if (c.listRow == 2) {
            w->tab_1->selectTab(c.page);
            processEvents();
            EXPECT_EQ(list->rowCount(), 0);
        }
        EXPECT_EQ(responder.pending(), 0);
        forgetOperator(w->hasPendingChanges());
    }
}

TEST_F(ServiceMaterialsDb, ARequisitionChosenFillsTheRowFromTheMaterialsStore)
{
    // A confirmed requisition of the materials store with its lines.
    auto requisition = [this](const char *key, const char *kind, const char *number, const QList<std::pair<const char *, const char *>> &lines) {
        execute("insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_llr, fds_ywdbm, fdb_sx) values (?, ?, ?, ?, ?, '001', 1)",
                {QString::fromLatin1(key), QString::fromLatin1(kind), QString::fromLatin1(number),
                 QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QString::fromLatin1(kind) == QLatin1String("L") ? QStringLiteral("李四") : QStringLiteral("退料人")});
        int n = 0;
        for (const auto &[quantity, amount] : lines)
            execute("insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fdn_sl, fdn_je, fdb_sx) values (?, ?, ?, '00100001', ?, ?, 1)",
                    {QString::fromLatin1(key) + QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')), QString::fromLatin1(key),
                     QString::fromLatin1(kind), QString::fromLatin1(quantity), QString::fromLatin1(amount)});
    };
    enum class Picker { ByItself, Cancel, GoneMeanwhile };
    struct Case {
        const char *name;
        std::function<void()> data;
        Picker picker;
        const char *said;      // the page's message, or empty
        const char *row;       // key/number/requisitioner/quantity/amount stored, or empty when nothing is
    };
    const Case cases[] = {
        {"the only confirmed one, chosen at once", [&] { requisition("L00100001", "L", "LL202403001", {{"1.5", "10.25"}, {"2", "20.10"}}); },
         Picker::ByItself, "", "L00100001/LL202403001/李四/3.50/30.35"},
        {"a return from use with the same number",
         [&] {
             requisition("T00100001", "T", "LL202403001", {{"9", "99.00"}});
             requisition("L00100001", "L", "LL202403001", {{"1", "0.01"}});
         },
         Picker::ByItself, "", "L00100001/LL202403001/李四/1.00/0.01"},
        {"no lines", [&] { requisition("L00100002", "L", "LL202403002", {}); }, Picker::ByItself, "", "L00100002/LL202403002/李四//"},
        {"cancelled",
         [&] {
             requisition("L00100001", "L", "LL202403001", {{"1", "1"}});
             requisition("L00100002", "L", "LL202403002", {{"1", "1"}});
         },
         Picker::Cancel, "", ""},
        {"removed while the picker stood",
         [&] {
             requisition("L00100001", "L", "LL202403001", {{"1", "1"}});
             requisition("L00100002", "L", "LL202403002", {{"1", "1"}});
         },
         Picker::GoneMeanwhile, "该领料单已不存在！", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"tb_fw_fwsqb", "tb_fw_fwxmb", "tb_fw_fwllb", "tb_wl_ltlzb", "tb_wl_ltlmxb"})
            execute(QStringLiteral("delete from ") + QLatin1String(t));
        c.data();
        w_gz_ycfw *w = openMaterials();
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->cb_4->isVisible());
        EXPECT_FALSE(w->cb_4->isEnabled());
        addRow(w, QString());
        ASSERT_TRUE(w->cb_4->isEnabled());
        EXPECT_FALSE(item(w, "m_operation_save")->enabled());
        if (c.picker != Picker::ByItself)
            responder.onWindow(QStringLiteral("w_wl_clxz"), [&](ui::Window *picker) {
                if (c.picker == Picker::Cancel) {
                    EXPECT_TRUE(click(picker, QStringLiteral("cb_2")));
                    return;
                }
                execute("delete from tb_wl_ltlzb where fds_ltbm = 'L00100001'");
                auto *list = control<ui::DwControl>(picker, QStringLiteral("dw_tl"));
                ASSERT_TRUE(list);
                EXPECT_TRUE(doubleClickCell(picker, QStringLiteral("dw_tl"), list->find(QStringLiteral("fds_ltbm = 'L00100001'"), 1, list->rowCount()),
                                            QStringLiteral("fds_ltdh")));
            });
        if (*c.said)
            responder.answer(1, QString::fromUtf8(c.said));
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        const bool filled = *c.row;
        EXPECT_EQ(item(w, "m_operation_save")->enabled(), filled);
        if (!filled) {
            // The row stays as it was: nothing to save until a number is chosen or typed.
            EXPECT_TRUE(w->dw_ll->getItemString(1, QStringLiteral("fds_lldh")).isEmpty());
            EXPECT_TRUE(w->dw_ll->dataStore()->getItem(1, QStringLiteral("fds_ltbm")).isNull());
            forgetOperator(w->hasPendingChanges());
            continue;
        }
        save(w, 0);
        // Read back as stored, amounts at their scale.
        QVariantList r;
        ASSERT_EQ(reader().selectInto(QStringLiteral("select fds_ltbm, fds_lldh, fds_llr, fdn_sl, fdn_je, fdd_llrq from tb_fw_fwllb where fds_sqbm = ?"),
                                      {kFirst}, r),
                  0);
        QStringList got;
        for (int i = 0; i < 5; ++i)
            got << (i < 3 ? r.value(i).toString().trimmed() : r.value(i).isNull() ? QString() : Decimal::fromVariant(r.value(i))->toString(2));
        EXPECT_EQ(got.join(QLatin1Char('/')), QString::fromUtf8(c.row));
        EXPECT_EQ(r.value(5).toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QStringLiteral("2024-03-05 00:00:00"));
        forgetOperator(w->hasPendingChanges());
    }
}

} // namespace
