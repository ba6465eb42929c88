// The warehouse register from its picture on 物料管理: the list of live warehouses, the entry's
// checks and new keys, the delete of an unused warehouse, and the popup's and the double click's
// rights, with what was stored read through a second connection.
#include "stocklib/StockFixture.h"

#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/dw/DwRegistry.h"
#include "stocklib/common/uo_cmd_edit.h"
#include "support/PdfText.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Menu.h"
#include "stocklib/registers/w_zl_cklr.h"
#include "stocklib/registers/w_zl_ckwh.h"

#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

class WarehouseDb : public StockDb {
protected:
    w_zl_ckwh *openList(const QStringList &rights = allRights())
    {
        return openRegister<w_zl_ckwh>(QStringLiteral("tmk_1"), rights);
    }

    // Types number and name into the entry that `how` opens (a sheet-menu item, or "double" for a
    // double click on the current row) and presses OK; the entry's messages, in order.
    QStringList enter(w_zl_ckwh *w, const char *how, const QString &number, const QString &name,
                      const QStringList &answers = {})
    {
        const auto open = QString::fromLatin1(how) == QLatin1String("double")
                              ? std::function<void()>([w] { doubleClickCell(w, QStringLiteral("dw_1"), w->dw_1->getRow(), QStringLiteral("fds_ckmc")); })
                              : menuItem(w, how);
        return enterIn<w_zl_cklr>(QStringLiteral("w_zl_cklr"), open,
                                  [&](w_zl_cklr *e) { typeGiven(e->dw_1, {{"fds_ckbh", number}, {"fds_ckmc", name}}); }, answers);
    }

};

TEST_F(WarehouseDb, ANewWarehouseTakesTheNextKeyOfItsBusinessPointCountingDeletedOnes)
{
    // What stands before, the key the new warehouse gets (empty: none stored) and the message.
    struct Case { const char *name; std::vector<std::pair<const char *, int>> before; const char *key; const char *message; };
    const Case cases[] = {
        {"first of the point", {{"00201", 0}}, "00101", nullptr},
        {"after a deleted highest", {{"00103", 0}, {"00105", 1}, {"00299", 0}}, "00106", nullptr},
        {"the 100th", {{"00199", 0}}, "", "仓库编码已用完，不能再增加仓库！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_zl_ckb");
        int n = 0;
        for (const auto &[key, deleted] : c.before) {
            const QString k = QString::fromLatin1(key);
            ++n;
            addWarehouse(k, QStringLiteral("N%1").arg(n), QStringLiteral("库%1").arg(n), deleted);
        }
        db().commit();
        w_zl_ckwh *w = frame ? dynamic_cast<w_zl_ckwh *>(ui::findOpenWindow(QStringLiteral("w_zl_ckwh"))) : openList();
        ASSERT_TRUE(w);
        w->trigger(QStringLiteral("ue_action_refresh"));
        const QStringList answers = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        const QStringList seen = enter(w, "m_operation_add", QStringLiteral("X1"), QStringLiteral("新库"), answers);
        EXPECT_EQ(seen, answers);
        EXPECT_EQ(stored("select fds_ckbm from tb_zl_ckb where fds_ckmc = '新库'"), QString::fromLatin1(c.key));
        if (*c.key) {
            EXPECT_EQ(stored("select count(*) from tb_zl_ckb where fds_ckbm = ? and fds_ywdbm = '001' and fdb_scbs = 0 and fdn_rjl = 0 "
                             "and fdn_aqkc = 0 and fdn_pfjjl = 0 and fdn_lsjjl = 0 and fdn_lljjl = 0",
                             {QString::fromLatin1(c.key)}),
                      QStringLiteral("1"));
            // Appended at the end and current.
            EXPECT_EQ(w->dw_1->getRow(), w->dw_1->rowCount());
            EXPECT_EQ(w->is_bm, QString::fromLatin1(c.key));
        }
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(WarehouseDb, TheEntryRefusesAnEmptyOrRepeatedNumberOrNameAmongLiveWarehouses)
{
    addWarehouse(QStringLiteral("00101"), QStringLiteral("A01"), QStringLiteral("一号库"));
    addWarehouse(QStringLiteral("00201"), QStringLiteral("B01"), QStringLiteral("二号库"));
    addWarehouse(QStringLiteral("00102"), QStringLiteral("D01"), QStringLiteral("旧库"), 1);
    db().commit();
    w_zl_ckwh *w = openList();
    ASSERT_TRUE(w);
    EXPECT_EQ(listed(w->dw_1, "fds_ckmc"), QStringLiteral("一号库,二号库"));
    struct Case { const char *number; const char *name; const char *message; };
    const Case cases[] = {
        {nullptr, "新库", "请输入仓库编号！"},
        {"   ", "新库", "请输入仓库编号！"},
        {" A01", nullptr, "仓库编号输入重复，请检查！"},       // before anything about the name
        {"B01 ", "新库", "仓库编号输入重复，请检查！"},        // another site's
        {"C01", nullptr, "请输入仓库名称！"},
        {"C01", " 一号库", "仓库名称输入重复，请检查！"},
    };
    for (const Case &c : cases) {
        const QString msg = QString::fromUtf8(c.message);
        const QStringList seen = enter(w, "m_operation_add", c.number ? QString::fromUtf8(c.number) : QString(),
                                       c.name ? QString::fromUtf8(c.name) : QString(), {msg});
        EXPECT_EQ(seen, QStringList{msg}) << c.message;
    }
    EXPECT_EQ(stored("select count(*) from tb_zl_ckb"), QStringLiteral("3"));
    // A deleted warehouse's number and name are free; stored as typed.
    EXPECT_TRUE(enter(w, "m_operation_add", QStringLiteral("D01 "), QStringLiteral("旧库")).isEmpty());
    EXPECT_EQ(stored("select fds_ckbh from tb_zl_ckb where fds_ckbm = '00103'"), QStringLiteral("D01 "));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(WarehouseDb, AChangedWarehouseStaysInPlaceAndKeepsItsKey)
{
    addWarehouse(QStringLiteral("00101"), QStringLiteral("A01"), QStringLiteral("一号库"));
    addWarehouse(QStringLiteral("00102"), QStringLiteral("A02"), QStringLiteral("二号库"));
    addWarehouse(QStringLiteral("00103"), QStringLiteral("A03"), QStringLiteral("三号库"));
    db().commit();
    w_zl_ckwh *w = openList();
    ASSERT_TRUE(w);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 2, QStringLiteral("fds_ckmc")));
    // The record itself is left out of the counts: its own number passes.
    EXPECT_TRUE(enter(w, "double", QStringLiteral("A02"), QStringLiteral("中库")).isEmpty());
    EXPECT_EQ(listed(w->dw_1, "fds_ckmc"), QStringLiteral("一号库,中库,三号库"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_zl_ckwh.png")).isEmpty());
    EXPECT_EQ(w->dw_1->getRow(), 2);
    EXPECT_EQ(stored("select fds_ckmc from tb_zl_ckb where fds_ckbm = '00102'"), QStringLiteral("中库"));
    EXPECT_EQ(stored("select count(*) from tb_zl_ckb"), QStringLiteral("3"));
    // A second copy in the same list: the new one comes at the end, the changed one stays once.
    EXPECT_TRUE(enter(w, "m_operation_add", QStringLiteral("A04"), QStringLiteral("四号库")).isEmpty());
    EXPECT_EQ(listed(w->dw_1, "fds_ckmc"), QStringLiteral("一号库,中库,三号库,四号库"));
    EXPECT_EQ(w->dw_1->getRow(), 4);
    EXPECT_EQ(w->is_bm, QStringLiteral("00104"));
    EXPECT_EQ(responder.pending(), 0);
}

// From its picture the register is at once the sheet the frame's toolbar works on: 增加记录 and the
// edit button's 新增 each open the entry, and the warehouse saved there stands in the list.
TEST_F(WarehouseDb, FromThePictureTheToolbarsAddAndThePopupsNewEachEnterAWarehouse)
{
    addWarehouse(QStringLiteral("00101"), QStringLiteral("A01"), QStringLiteral("一号库"));
    w_zl_ckwh *w = openList();
    ASSERT_TRUE(w);
    EXPECT_EQ(ui::findOpenWindow(QStringLiteral("w_wlgl_main")), nullptr);
    const auto typed = [](const QString &number, const QString &name) {
        return [number, name](w_zl_cklr *e) {
            ASSERT_TRUE(typeInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ckbh"), number));
            ASSERT_TRUE(typeInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ckmc"), name));
            key(e, QString(), Qt::Key_Tab);
        };
    };
    EXPECT_TRUE(enterIn<w_zl_cklr>(QStringLiteral("w_zl_cklr"), [&] { EXPECT_TRUE(clickToolbar(frame, QStringLiteral("m_operation_add"))); },
                                   typed(QStringLiteral("A02"), QStringLiteral("二号库")))
                    .isEmpty());
    EXPECT_EQ(listed(w->dw_1, "fds_ckmc"), QStringLiteral("一号库,二号库"));
    EXPECT_TRUE(enterIn<w_zl_cklr>(QStringLiteral("w_zl_cklr"),
                                   [&] {
                                       responder.answerPopup(QStringLiteral("m_add"));
                                       EXPECT_TRUE(clickOnScreen(w, QStringLiteral("pb_1")));
                                   },
                                   typed(QStringLiteral("A03"), QStringLiteral("三号库")))
                    .isEmpty());
    EXPECT_EQ(listed(w->dw_1, "fds_ckmc"), QStringLiteral("一号库,二号库,三号库"));
    EXPECT_EQ(stored("select count(*) from tb_zl_ckb where fds_ckmc in ('二号库', '三号库') and fdb_scbs = 0"), QStringLiteral("2"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(WarehouseDb, ExitAsksAboutChangesAndAnUntouchedOkDoesNothing)
{
    w_zl_ckwh *w = openList();
    ASSERT_TRUE(w);
    struct Case { bool type; int answer; const char *stored; };
    for (const Case &c : {Case{false, 0, "0"}, Case{true, 2, "0"}, Case{true, 1, "1"}}) {
        responder.onWindow(QStringLiteral("w_zl_cklr"), [&](ui::Window *win) {
            auto *e = dynamic_cast<w_zl_cklr *>(win);
            ASSERT_TRUE(e);
            if (c.type) {
                typeCell(e->dw_1, 1, QStringLiteral("fds_ckbh"), QStringLiteral("E01"));
                typeCell(e->dw_1, 1, QStringLiteral("fds_ckmc"), QStringLiteral("东库"));
                EXPECT_FALSE(shot(e, QStringLiteral("w_zl_cklr.png")).isEmpty());
            } else {
                e->pb_1->click();   // untouched: stays open
                processEvents();
                EXPECT_TRUE(ui::isValid(e));
            }
            if (c.answer)
                responder.answer(c.answer, QStringLiteral("数据已经发生改变你要保存吗？"));
            e->close();   // the close box acts as Exit
        });
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        processEvents();
        EXPECT_EQ(stored("select count(*) from tb_zl_ckb"), QString::fromLatin1(c.stored));
    }
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(WarehouseDb, AWarehouseNoDocumentNamesIsDeletedSoftlyAUsedOneIsRefused)
{
    addWarehouse(QStringLiteral("00101"), QStringLiteral("A01"), QStringLiteral("一号库"));
    addWarehouse(QStringLiteral("00102"), QStringLiteral("A02"), QStringLiteral("二号库"));
    execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_ckbm, fdb_fhbz) values ('001000000000001', '00101', 1)");
    db().commit();
    w_zl_ckwh *w = openList();
    ASSERT_TRUE(w);
    // No keeps the row.
    responder.answer(2, QStringLiteral("你确实要删除吗?是/否?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    responder.answer(1, QStringLiteral("该仓库已经进行入出库操作，不能删除！"));
    responder.answer(1, QStringLiteral("删除失败！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(listed(w->dw_1, "fds_ckmc"), QStringLiteral("一号库,二号库"));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 2, QStringLiteral("fds_ckmc")));
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(listed(w->dw_1, "fds_ckmc"), QStringLiteral("一号库"));
    EXPECT_EQ(w->is_bm, QStringLiteral("00101"));
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_ckb where fds_ckbm = '00102'"), QStringLiteral("1"));
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_ckb where fds_ckbm = '00101'"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(WarehouseDb, ADeleteWhoseCountCannotBeReadIsRefused)
{
    addWarehouse(QStringLiteral("00101"), QStringLiteral("A01"), QStringLiteral("一号库"));
    db().commit();
    w_zl_ckwh *w = openList();
    ASSERT_TRUE(w);
    dropDocumentTable(QStringLiteral("tb_kcgl_rckzd"));
    db().commit();
    responder.answer(1, QStringLiteral("你确实要删除吗?是/否?"));
    responder.answer(1, QStringLiteral("删除失败！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(stored("select fdb_scbs from tb_zl_ckb"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(WarehouseDb, TwoWorkstationsAddingAtOnceBothStoreAndOneNumberTwiceIsRefused)
{
    if (testDbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "the race needs a server that lets two writers in";
    w_zl_ckwh *w = openList();
    ASSERT_TRUE(w);
    auto other = secondConnection();
    struct Case { const char *theirs; const char *theirNumber; const char *ours; const char *key; const char *message; };
    const Case cases[] = {
        {"00101", "T01", "E01", "00102", nullptr},                   // their key meanwhile: ours is read again
        {"00103", "X01", "X01", "", "仓库编号输入重复，请检查！"},  // their number meanwhile: refused
    };
    for (const Case &c : cases) {
        enterIn<w_zl_cklr>(QStringLiteral("w_zl_cklr"), menuItem(w, "m_operation_add"), [&](w_zl_cklr *e) {
            beforeFirstInsert(e->dw_1, [&] {
                EXPECT_EQ(other->execute("insert into tb_zl_ckb (fds_ckbm, fds_ckbh, fds_ckmc, fdb_scbs) values (?, ?, ?, 0)",
                                         {QString::fromLatin1(c.theirs), QString::fromLatin1(c.theirNumber), QString::fromLatin1(c.theirs)}),
                          0);
            });
            typeGiven(e->dw_1, {{"fds_ckbh", QString::fromLatin1(c.ours)}, {"fds_ckmc", QStringLiteral("我的库") + QString::fromLatin1(c.ours)}});
        }, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(stored("select fds_ckbm from tb_zl_ckb where fds_ckmc = ?", {QStringLiteral("我的库") + QString::fromLatin1(c.ours)}),
                  QString::fromLatin1(c.key));
        EXPECT_EQ(stored("select count(*) from tb_zl_ckb where fds_ckbm = ?", {QString::fromLatin1(c.theirs)}), QStringLiteral("1"));
    }
    EXPECT_EQ(responder.pending(), 0);
}

// Logs in holding `rights`; the popup items then enabled, and whether a double click opens the entry.
class WarehouseRightsDb : public WarehouseDb,
                          public ::testing::WithParamInterface<std::tuple<const char *, const char *, bool>> {};

TEST_P(WarehouseRightsDb, ThePopupAndTheDoubleClickFollowTheSheetMenusRights)
{
    const auto [rights, enabled, doubleClickOpens] = GetParam();
    addWarehouse(QStringLiteral("00101"), QStringLiteral("A01"), QStringLiteral("一号库"));
    db().commit();
    w_zl_ckwh *w = openList(QString::fromLatin1(rights).split(QLatin1Char(',')));
    ASSERT_TRUE(w);
    std::unique_ptr<ui::Menu> menu = w->editMenu();
    ASSERT_TRUE(menu);
    QStringList on;
    for (const char *n : {"m_add", "m_edit", "m_del", "m_retrieve", "m_find", "m_export", "m_print"})
        if (menu->item(QStringLiteral("m_a1"))->find(QString::fromLatin1(n))->enabled())
            on << QString::fromLatin1(n);
    EXPECT_EQ(on.join(QLatin1Char(',')), QString::fromLatin1(enabled));
    // A right click shows the same popup; 刷新 reads the list again.
    execute("update tb_zl_ckb set fds_ckmc = '改名库'");
    db().commit();
    responder.answerPopup(QStringLiteral("m_retrieve"));
    QWidget *vp = w->dw_1->viewport();
    const QPoint p = w->dw_1->cellRect(1, QStringLiteral("fds_ckmc")).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    processEvents();
    EXPECT_EQ(listed(w->dw_1, "fds_ckmc"), QStringLiteral("改名库"));
    bool opened = false;
    if (doubleClickOpens)
        responder.onWindow(QStringLiteral("w_zl_cklr"), [&](ui::Window *e) {
            opened = true;
            e->close();
        });
    doubleClickCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ckmc"));
    processEvents();
    EXPECT_EQ(opened, doubleClickOpens);
    EXPECT_EQ(responder.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rights, WarehouseRightsDb,
    ::testing::Values(std::make_tuple("06_07_01,06_07_02,06_07_03,06_07_04,06_07_05,06_07_06,06_07_07",
                                      "m_add,m_edit,m_del,m_retrieve,m_find,m_export,m_print", true),
                      // Browsing only: no add, change, delete or print.
                      std::make_tuple("06_07_07", "m_retrieve,m_find,m_export", false)));

} // namespace

namespace {

TEST_F(WarehouseDb, TheListPrintsAsItsReportWithTheNoteLineAndWithoutTheMarker)
{
    addWarehouse(QStringLiteral("00101"), QStringLiteral("A01"), QStringLiteral("一号库"));
    addWarehouse(QStringLiteral("00102"), QStringLiteral("A02"), QStringLiteral("二号库"));
    db().commit();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ck.pdf"));
    PrintedInto into(QStringLiteral("d_zl_ckb"), file);
    w_zl_ckwh *w = openList();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_print")));
    processEvents();
    expectPrinted(file, {QStringLiteral("仓库信息一览表"), QStringLiteral("一号库"), QStringLiteral("二号库"), QStringLiteral("仓库编号")});
    // An empty list prints nothing.
    QFile::remove(file);
    execute("update tb_zl_ckb set fdb_scbs = 1");
    db().commit();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_print")));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(WarehouseDb, TheExportWritesTabTextWithoutMarkersAndTellsAFileItCannotWrite)
{
    addWarehouse(QStringLiteral("00101"), QStringLiteral("A01"), QStringLiteral("一号库"));
    db().commit();
    w_zl_ckwh *w = openList();
    ASSERT_TRUE(w);
    QTemporaryDir dir;
    struct Case { QString path; const char *message; bool written; };
    const Case cases[] = {
        {QString(), nullptr, false},                                       // cancelled
        {dir.filePath(QStringLiteral("no/such/folder/ck.xls")), "文件保存失败!", false},
        {dir.filePath(QStringLiteral("ck.xls")), "文件保存完毕!", true},
        {dir.filePath(QStringLiteral("ck.TXT")), "文件保存完毕!", true},
    };
    for (const Case &c : cases) {
        responder.answerFile(c.path);
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        responder.answerPopup(QStringLiteral("m_export"));
        w->pb_1->click();
        processEvents();
        if (c.path.isEmpty()) {
            EXPECT_EQ(w->dw_1->describe(QStringLiteral("compute_1.Visible")), QStringLiteral("1"));
        }
        EXPECT_EQ(QFile::exists(c.path), c.written);
        if (!c.written)
            continue;
        QFile f(c.path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("00101\tA01\t一号库\t"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("▼")));
        EXPECT_FALSE(text.contains(QLatin1Char('"')));
    }
    // The marker stays hidden on screen.
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("compute_1.Visible")), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST(WarehouseListReport, TheReportTextComesFromTheTitle)
{
    const std::pair<const char *, const char *> cases[] = {
        {"仓库信息维护", "仓库信息一览表"}, {"供应商信息维护", "供应商信息一览表"}, {"配件目录维护", "配件目录一览表"},
        {"配件品种分类信息", "一览表"},     {"库存-仓库维护", "仓库一览表"},        {"维护", "一览表"},
    };
    for (const auto &[title, text] : cases)
        EXPECT_EQ(wroot_singledw::reportText(QString::fromUtf8(title)), QString::fromUtf8(text)) << title;
}

TEST_F(WarehouseDb, DeclaredSave_w_zl_cklr)
{
    w_zl_ckwh *w = openList({QStringLiteral("06_07_03"), QStringLiteral("06_07_07")});
    ASSERT_TRUE(w);
    driveEntry(w, QStringLiteral("w_zl_cklr"),
               [](ui::Window *e) { typeGiven(dynamic_cast<w_zl_cklr *>(e)->dw_1, {{"fds_ckbh", QStringLiteral("E01")}, {"fds_ckmc", QStringLiteral("东库")}}); },
               "select count(*) from tb_zl_ckb where fds_ckmc = '东库' and fdb_scbs = 0");
}

} // namespace
