// The work items of a request: the catalogue lookups by number and by name, the owner's-material
// tick, the catalogue button and the delete button's refusal; the catalogue dialog itself.
#include "carelib/ServiceFixture.h"
#include "support/DeclaredSaves.h"

#include "carelib/services/w_gz_fwxm.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class ServiceItemsDb : public ServiceDb {
protected:
    w_gz_ycfw *newRequestWithOneItem()
    {
        w_gz_ycfw *w = openSheet();
        if (!w)
            return nullptr;
        processEvents();
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        w->cb_1->click();
        return w;
    }

    static QString row(w_gz_ycfw *w)
    {
        QStringList out;
        for (const char *c : {"fds_xmbh", "fds_xmmc", "fds_xmlb", "fds_jjbz"})
            out << w->dw_2->getItemString(1, QString::fromLatin1(c));
        return out.join(QLatin1Char('|'));
    }
};

TEST_F(ServiceItemsDb, ANumberOrANameFillsTheItemFromTheCatalogue)
{
    struct Case {
        const char *name;
        const char *column;
        const char *typed;
        const char *pick;       // the dialog's row to choose, "" closes it; null: no dialog
        const char *expected;
    };
    const Case cases[] = {
        {"number not in the catalogue", "fds_xmbh", "S9", nullptr, "S9|||按次"},
        {"number found once", "fds_xmbh", "S1", nullptr, "S1|换灯泡|电工|按次"},
        {"number found three times, closed", "fds_xmbh", "S3", "", "S3|换灯泡|电工|按次"},
        {"number found three times, chosen", "fds_xmbh", "S3", "001003", "S3|疏通马桶|管工|按小时"},
        {"name chosen", "fds_xmmc", "通下水", nullptr, "S3|通下水|管工|按次"},
        {"name no longer in the catalogue", "fds_xmmc", "刷墙", nullptr, "|刷墙||"},
    };
    w_gz_ycfw *w = newRequestWithOneItem();
    ASSERT_TRUE(w);
    // A start the first case changes from.
    typeCell(w->dw_2, 1, QStringLiteral("fds_xmbh"), QStringLiteral("S1"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pick)
            typeCell(w->dw_2, 1, QStringLiteral("fds_xmbh"), QStringLiteral("S1"));
        int listed = -1;
        if (c.pick) {
            const QString pick = QString::fromLatin1(c.pick);
            responder.onWindow(QStringLiteral("w_gz_fwxm"), [&listed, pick](ui::Window *win) {
                auto *d = static_cast<w_gz_fwxm *>(win);
                listed = d->dw_1->rowCount();
                if (pick.isEmpty()) {
                    d->cb_2->click();
                    return;
                }
                d->dw_1->setRow(d->dw_1->find(QStringLiteral("fds_xmbm = '") + pick + QStringLiteral("'"), 1, d->dw_1->rowCount()));
                d->cb_5->click();
            });
        }
        typeCell(w->dw_2, 1, QString::fromLatin1(c.column), QString::fromUtf8(c.typed));
        if (c.pick) {
            EXPECT_EQ(listed, 3);
        }
        EXPECT_EQ(row(w), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceItemsDb, TheOwnersMaterialTickChangesOnlyWhenTicked)
{
    w_gz_ycfw *w = newRequestWithOneItem();
    ASSERT_TRUE(w);
    typeCell(w->dw_2, 1, QStringLiteral("fds_xmbh"), QStringLiteral("S1"));
    w->dw_2->dataStore()->setItem(1, QStringLiteral("fdb_tgwl"), 1);
    typeCell(w->dw_2, 1, QStringLiteral("fdn_sl"), QStringLiteral("3"));
    responder.onWindow(QStringLiteral("w_gz_fwxm"), [](ui::Window *win) { static_cast<w_gz_fwxm *>(win)->cb_2->click(); });
    typeCell(w->dw_2, 1, QStringLiteral("fds_xmbh"), QStringLiteral("S3"));
    EXPECT_EQ(w->dw_2->getItemNumber(1, QStringLiteral("fdb_tgwl")).toLongLong(), 1);
}

TEST_F(ServiceItemsDb, TheCatalogueButtonFillsTheCurrentItemAndTheDeleteButtonKeepsDispatchedItems)
{
    addRequest(QStringLiteral("0012024030101"), 0, QStringLiteral("J-1"), {QStringLiteral("001202403010101"), QStringLiteral("001202403010102")});
    execute("insert into tb_fw_fwpgb (fds_pgbm, fds_xmbm, fds_ygmc) values ('0012024030100001', '001202403010101', '刘')");
    w_gz_ycfw *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    ASSERT_FALSE(w->dw_2->readOnly());
    w->dw_2->setRow(2);
    w->dw_2->dataStore()->setItem(2, QStringLiteral("fdb_tgwl"), 1);
    responder.onWindow(QStringLiteral("w_gz_fwxm"), [](ui::Window *win) {
        auto *d = static_cast<w_gz_fwxm *>(win);
        EXPECT_EQ(d->dw_1->rowCount(), 5);
        d->dw_1->setRow(4);
        d->cb_5->click();
    });
    w->cb_5->click();
    EXPECT_EQ(w->dw_2->getItemString(2, QStringLiteral("fds_xmmc")), QStringLiteral("换水龙头"));
    EXPECT_EQ(w->dw_2->getItemNumber(2, QStringLiteral("fdb_tgwl")).toLongLong(), 1);
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());

    w->dw_2->setRow(1);
    responder.answer(1, QStringLiteral("该项目有派工记录,不能删除!"));
    w->cb_2->click();
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    // Dispatches that cannot be counted keep the item as dispatches do.
    w->dw_2->setRow(2);
    execute("alter table tb_fw_fwpgb rename to tb_fw_fwpgb_away");
    responder.answer(1, QStringLiteral("删除失败"));
    w->cb_2->click();
    execute("alter table tb_fw_fwpgb_away rename to tb_fw_fwpgb");
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    // An item added and not saved goes without a word.
    w->cb_1->click();
    EXPECT_EQ(w->dw_2->getRow(), 3);
    w->cb_2->click();
    EXPECT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ServiceItemsDb, TheCatalogueKeepsItsItemsWithTheirCodes)
{
    struct Case {
        const char *name;
        std::function<void(w_gz_fwxm *)> act;
        const char *message;   // null: none
        const char *stored;    // the codes and names stored afterwards
        const char *returned;  // null: the dialog stays open
    };
    auto typeNew = [this](w_gz_fwxm *d, const char *number, const char *name) {
        d->cb_4->click();
        const int r = d->dw_1->getRow();
        typeCell(d->dw_1, r, QStringLiteral("fds_xmbh"), QString::fromUtf8(number));
        if (*name)
            typeCell(d->dw_1, r, QStringLiteral("fds_xmmc"), QString::fromUtf8(name));
    };
    const Case cases[] = {
        {"two new items numbered in list order", [&](w_gz_fwxm *d) { typeNew(d, "S7", "刷漆"); typeNew(d, "S8", "补墙"); d->cb_1->click(); },
         nullptr, "001001,001002,001003,001004,001005,001006刷漆,001007补墙", nullptr},
        {"a new item without a name", [&](w_gz_fwxm *d) { typeNew(d, "S7", ""); d->cb_1->click(); }, "请输入项目名称!",
         "001001,001002,001003,001004,001005", nullptr},
        {"a repeated number", [&](w_gz_fwxm *d) { typeNew(d, "S1", "刷漆"); d->cb_1->click(); }, "' 第1行与第6重复,存盘失败!",
         "001001,001002,001003,001004,001005", nullptr},
        {"a saved item deleted at once", [](w_gz_fwxm *d) { d->dw_1->setRow(2); d->cb_3->click(); d->cb_2->click(); }, nullptr,
         "001001,001003,001004,001005", ""},
        {"picking with unsaved changes", [&](w_gz_fwxm *d) { typeNew(d, "S7", "刷漆"); d->cb_5->click(); }, "请先保存数据!",
         "001001,001002,001003,001004,001005", nullptr},
        {"picking a saved item", [](w_gz_fwxm *d) { d->dw_1->setRow(3); d->cb_5->click(); }, nullptr,
         "001001,001002,001003,001004,001005", "001003"},
        {"picking with no row left", [](w_gz_fwxm *d) {
             for (int i = 0; i < 5; ++i) { d->dw_1->setRow(1); d->cb_3->click(); }
             d->cb_5->click();
         },
         nullptr, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Numbers unique within the list, which a save of the list requires.
        execute("delete from tb_fw_fwxmwhb");
        execute("insert into tb_fw_fwxmwhb (fds_xmbm, fds_xmbh, fds_xmmc) values ('001001', 'S1', '换灯泡'), ('001002', 'S2', '通下水'), "
                "('001003', 'S3', '疏通马桶'), ('001004', 'S4', '换水龙头'), ('001005', 'S5', '换锁')");
        w_gz_ycfw *w = openSheet();
        ASSERT_TRUE(w);
        processEvents();
        bool stayed = false;
        responder.onWindow(QStringLiteral("w_gz_fwxm"), [&](ui::Window *win) {
            auto *d = static_cast<w_gz_fwxm *>(win);
            EXPECT_EQ(d->title(), QStringLiteral("收费项目维护"));
            if (c.message)
                responder.answer(1, QString::fromUtf8(c.message));
            c.act(d);
            stayed = d->isVisible();
            if (stayed) {
                if (QLatin1String(c.name) == QLatin1String("two new items numbered in list order"))
                    shot(d, QStringLiteral("w_gz_fwxm.png"));
                // The close over typing left unsaved asks; No drops it.
                if (d->dw_1->modifiedCount() > 0)
                    responder.answer(2, QStringLiteral("有数据未存盘, 是否存盘 ?"));
                d->cb_2->click();
            }
        });
        message().StringParm = QStringLiteral("x");
        w->cb_5->click();
        EXPECT_EQ(stayed, c.returned == nullptr);
        QStringList codes;
        auto cur = reader().open(QStringLiteral("select fds_xmbm, fds_xmmc from tb_fw_fwxmwhb order by fds_xmbm"));
        while (cur && cur->fetch() == 0) {
            const QString code = cur->value(0).toString();
            codes << (code > QLatin1String("001005") ? code + cur->value(1).toString() : code);
        }
        EXPECT_EQ(codes.join(QLatin1Char(',')), QString::fromUtf8(c.stored));
        EXPECT_EQ(responder.pending(), 0);
        forgetOperator();
    }
}

// The catalogue's delete is written under the right its save reads (the sheet's 数据存盘): taken away
// from another workstation while the catalogue stands, the delete is refused in the kit's words and
// the item stays; granted again, the same delete removes it.
TEST_F(ServiceItemsDb, TheCatalogueDeleteReadsTheSaveRightAtTheWrite)
{
    w_gz_ycfw *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    auto items = [this] { return stored("select count(*) from tb_fw_fwxmwhb where fds_xmbm = '001002'"); };
    bool opened = false;
    responder.onWindow(QStringLiteral("w_gz_fwxm"), [&](ui::Window *win) {
        opened = true;
        auto *d = static_cast<w_gz_fwxm *>(win);
        revokeMeanwhile(QStringLiteral("06_08_02"));
        const int row = d->dw_1->find(QStringLiteral("fds_xmbm = '001002'"), 1, d->dw_1->rowCount());
        ASSERT_GT(row, 0);
        d->dw_1->setRow(row);
        responder.clear();
        responder.answer(1, noRight);
        d->cb_3->click();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), QStringList{noRight});
        EXPECT_EQ(items(), QStringLiteral("1"));
        EXPECT_GT(d->dw_1->find(QStringLiteral("fds_xmbm = '001002'"), 1, d->dw_1->rowCount()), 0);

        grantMeanwhile(QStringLiteral("06_08_02"));
        responder.clear();
        d->dw_1->setRow(row);
        d->cb_3->click();
        EXPECT_FALSE(responder.messageTexts().contains(noRight));
        EXPECT_EQ(items(), QStringLiteral("0"));
        d->cb_2->click();
    });
    w->cb_5->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace

// A repair quantity below 0 is plainly wrong: told where it is typed and refused, the cursor kept;
// the quantity typed then is taken.
TEST_F(ServiceItemsDb, ANegativeQuantityIsToldAndRefusedWhereItIsTyped)
{
    w_gz_ycfw *w = newRequestWithOneItem();
    ASSERT_TRUE(w);
    responder.answer(1, QStringLiteral("数量不能小于零！"));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_sl"), QStringLiteral("-2")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_2->getColumnName(), QStringLiteral("fdn_sl"));
    EXPECT_NE(w->dw_2->getItemNumber(1, QStringLiteral("fdn_sl")).toString(2), QStringLiteral("-2.00"));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_sl"), QStringLiteral("2")));
    EXPECT_EQ(w->dw_2->getItemNumber(1, QStringLiteral("fdn_sl")).toString(2), QStringLiteral("2.00"));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("数量不能小于零！")});
}

// The catalogue's save reads the paid-service sheet's 数据存盘 right.
TEST_F(ServiceItemsDb, DeclaredSave_w_gz_fwxm)
{
    execute("delete from tb_fw_fwxmwhb");
    execute("insert into tb_fw_fwxmwhb (fds_xmbm, fds_xmbh, fds_xmmc) values ('001001', 'S1', '换灯泡'), ('001002', 'S2', '通下水')");
    w_gz_ycfw *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_gz_fwxm"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_gz_fwxm"), inside);
                               w->cb_5->click();
                           },
                       .type =
                           [](ui::Window *win) {
                               auto *d = static_cast<w_gz_fwxm *>(win);
                               d->cb_4->click();
                               const int r = d->dw_1->getRow();
                               typeCell(d->dw_1, r, QStringLiteral("fds_xmbh"), QStringLiteral("S9"));
                               typeCell(d->dw_1, r, QStringLiteral("fds_xmmc"), QStringLiteral("刷漆"));
                           },
                       .stored =
                           [this] {
                               return stored("select count(*) || '|' || max(fds_xmbm) || '|' || "
                                             "count(case when fds_xmbh = 'S9' and fds_xmmc = '刷漆' then 1 end) from tb_fw_fwxmwhb");
                           },
                       .before = QStringLiteral("2|001002|0"),
                       .after = QStringLiteral("3|001003|1"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("06_08_02")});
}
