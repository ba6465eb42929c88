// Receipt books as the office keeps them from "票据领退管理" and the cashier activates them from the
// desk's "收据启用...": batches for a person and a department, the dialog's checks in order, a
// correction, a delete, two workstations adding at once; activation in both modes with the
// question before unused numbers are given up, and receipts numbered from the activated book.
#include "finlib/FeeFixture.h"
#include "reclib/TreeItems.h"

#include "finlib/monthend/w_cw_pjgl.h"
#include "finlib/monthend/w_cw_pjlymx.h"
#include "finlib/monthend/w_cw_sjsz.h"
#include "finlib/desk/w_cw_skgl.h"
#include "finlib/receipts/w_cw_sksj.h"
#include "fun/globals.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "support/DeclaredSaves.h"

#include <QFile>

using namespace vq;
using namespace vq::test;

namespace {

const QStringList kRegister = {QStringLiteral("02_03_01"), QStringLiteral("02_03_03"), QStringLiteral("02_03_05")};
const QStringList kDesk = {QStringLiteral("02_07_08"), QStringLiteral("02_07_11"), QStringLiteral("02_07_13")};
const QString kFee = QStringLiteral("0012024010100001");

class BooksDb : public FeeDb {
protected:
    void SetUp() override
    {
        FeeDb::SetUp();
        execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_ywdbm) values ('001A0001', '收费处', '001'), ('001A0002', '财务部', '001')");
    }
    QString year() { return QString::number(reader().serverNow().date().year()); }
    QString code(int n) { return QStringLiteral("001") + year() + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

    w_cw_pjgl *openRegister(const QStringList &rights = kRegister)
    {
        frame = login(rights);
        if (!frame)
            return nullptr;
        execute("update tb_gy_czyb set fds_bmbm = '001A0001' where fds_czybm = '00000009'");
        db().commit();
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_票据领退管理")));
        processEvents();
        auto *w = dynamic_cast<w_cw_pjgl *>(ui::findOpenWindow(QStringLiteral("w_cw_pjgl")));
        EXPECT_TRUE(w);
        return w;
    }
    // Chooses 增加记录 with the dialog scripted; the dialog's messages.
    QStringList add(w_cw_pjgl *w, std::function<void(w_cw_pjlymx *)> script, const char *item = "m_operation_add")
    {
        const int before = int(responder.messageTexts().size());
        responder.onWindow(QStringLiteral("w_cw_pjlymx"), [script](ui::Window *d) {
            auto *dialog = dynamic_cast<w_cw_pjlymx *>(d);
            ASSERT_TRUE(dialog);
            processEvents();
            script(dialog);
            if (ui::isValid(dialog) && dialog->isOpen())
                dialog->forceClose();
        });
        EXPECT_TRUE(chooseMenu(w, QString::fromLatin1(item)));
        processEvents();
        return responder.messageTexts().mid(before);
    }
    // Types the range and presses "保存(&S)"; what was said.
    QStringList enter(w_cw_pjlymx *d, const QString &start, const QString &end)
    {
        const int before = int(responder.messageTexts().size());
        setField(d->dw_1, QStringLiteral("fds_kshm"), start);
        setField(d->dw_1, QStringLiteral("fds_jshm"), end);
        responder.answer(1);
        EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
        processEvents();
        const QStringList said = responder.messageTexts().mid(before);
        responder.clear();
        return said;
    }
    static void closeSaved(w_cw_pjlymx *d) { EXPECT_TRUE(click(d, QStringLiteral("cb_2"))); }
    // A batch as stored: "number range holder kind voucher direction active issuer point".
    QString batch(const QString &lybm)
    {
        QVariantList v;
        if (reader().selectInto(QStringLiteral("select fds_lybh, fds_kshm, fds_jshm, fds_lyr, fdb_lyf, fds_pjlx, fdb_lylx, fdb_qybs, "
                                               "fds_czybm, fds_ywdbm from tb_cw_sjglb where fds_lybm = ?"),
                                {lybm}, v)
            != 0)
            return QStringLiteral("none");
        QStringList out;
        for (const QVariant &x : v)
            out << x.toString().trimmed();
        return out.join(u' ');
    }
    int batches() { return reader().selectValue(QStringLiteral("select count(*) from tb_cw_sjglb")).toInt(); }
    void store(const QString &lybm, const char *start, const char *end, const char *holder, int kind, const char *voucher = "0",
               int direction = 0, int active = 0)
    {
        execute("insert into tb_cw_sjglb (fds_lybm, fds_lybh, fds_kshm, fds_jshm, fds_lyr, fdb_lyf, fds_pjlx, fdb_lylx, fdb_qybs, "
                "fds_czybm, fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?, ?, ?, '00000001', '001')",
                {lybm, lybm, QString::fromLatin1(start), QString::fromLatin1(end), QString::fromLatin1(holder), kind,
                 QString::fromLatin1(voucher), direction, active});
        db().commit();
    }
    static bool menuOn(w_cw_pjgl *w, const char *name)
    {
        ui::MenuItem *i = w->im_work->find(QString::fromLatin1(name));
        return i && i->visible() && i->isEffectivelyEnabled();
    }
};

TEST_F(BooksDb, BatchesForAPersonAndADepartmentAreIssuedWithTheRegistersChoices)
{
    w_cw_pjgl *w = openRegister();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("票据管理"));
    EXPECT_FALSE(menuOn(w, "m_operation_modify"));
    EXPECT_FALSE(menuOn(w, "m_operation_save"));
    // No holder chosen: refused before the dialog (an unscripted dialog would fail the test).
    responder.answer(1);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请先选择领用方！")});
    responder.clear();

    setField(w->dw_2, QStringLiteral("fds_hxbm"), QStringLiteral("00000009"));
    EXPECT_TRUE(add(w, [&](w_cw_pjlymx *d) {
                    EXPECT_EQ(d->title(), QStringLiteral("票据领用"));
                    EXPECT_EQ(d->dw_1->getItemString(1, QStringLiteral("fds_lybh")).trimmed(), code(1));
                    EXPECT_TRUE(enter(d, QStringLiteral("101"), QStringLiteral("000150")).isEmpty());
                    EXPECT_EQ(d->dw_1->getItemString(1, QStringLiteral("fds_kshm")), QStringLiteral("0000101"));
                    // A second save is an update of the same batch.
                    EXPECT_TRUE(enter(d, QStringLiteral("101"), QStringLiteral("200")).isEmpty());
                    closeSaved(d);
                }).isEmpty());
    EXPECT_EQ(message().StringParm, QStringLiteral("保存"));
    EXPECT_EQ(batch(code(1)), code(1) + QStringLiteral(" 0000101 0000200 00000009 0 0 0 0 00000009 001"));

    // A department's invoices handed back; the person's picker keeps its value.
    ASSERT_TRUE(click(w, QStringLiteral("rb_4")));
    EXPECT_FALSE(w->dw_2->isEnabled());
    EXPECT_TRUE(w->dw_3->isEnabled());
    ASSERT_TRUE(click(w, QStringLiteral("rb_6")));
    ASSERT_TRUE(click(w, QStringLiteral("rb_2")));
    responder.answer(1);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请先选择领用方！")}) << "the department picker is empty";
    responder.clear();
    setField(w->dw_3, QStringLiteral("fds_hxbm"), QStringLiteral("001A0002"));
    EXPECT_TRUE(add(w, [&](w_cw_pjlymx *d) {
                    EXPECT_TRUE(enter(d, QStringLiteral("5"), QStringLiteral("9999999999")).isEmpty());
                    closeSaved(d);
                }).isEmpty());
    EXPECT_EQ(batch(code(2)), code(2) + QStringLiteral(" 0000005 9999999999 001A0002 1 1 1 0 00000009 001"));
    // Refreshed; the current row is the first, the holder shown by name.
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(w->dw_1->getRow(), 1);
    const int dept = rowOf(w->dw_1, QStringLiteral("fds_lybm"), code(2));
    ASSERT_GT(dept, 0);
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), dept, QStringLiteral("fds_lyr")), QStringLiteral("财务部"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), dept, QStringLiteral("fds_pjlx")), QStringLiteral("发票"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), dept, QStringLiteral("fdb_lylx")), QStringLiteral("退还"));
    EXPECT_TRUE(menuOn(w, "m_operation_modify"));
    EXPECT_TRUE(menuOn(w, "m_operation_del"));
}

TEST_F(BooksDb, TheDialogsChecksComeInOrderAndNothingIsStoredUntilTheyPass)
{
    w_cw_pjgl *w = openRegister();
    ASSERT_TRUE(w);
    setField(w->dw_2, QStringLiteral("fds_hxbm"), QStringLiteral("00000009"));
    struct Case { const char *start, *end, *said; };
    const Case cases[] = {
        {"", "x", "请输入票据开始号码！"},
        {"1", "", "请输入票据结束号码！"},
        {"1a", "10", "票据号码必须是数字，请检查！"},
        {"-1", "10", "票据号码必须是数字，请检查！"},
        {"1.5", "10", "票据号码必须是数字，请检查！"},
        {"10", "10", "结束号码必须大于开始号码"},
        {"000010", "9", "结束号码必须大于开始号码"},
        {"9", "10", ""},   // whole numbers: 9 < 10 although "9" > "10" as text
    };
    add(w, [&](w_cw_pjlymx *d) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.start + std::string("..") + c.end);
            const QStringList said = enter(d, QString::fromLatin1(c.start), QString::fromLatin1(c.end));
            EXPECT_EQ(said, *c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList());
            EXPECT_EQ(batches(), *c.said ? 0 : 1);
        }
        EXPECT_TRUE(d->ib_save);
        // Closed without a further save: the earlier one still counts.
        closeSaved(d);
    });
    EXPECT_EQ(message().StringParm, QStringLiteral("保存"));
    EXPECT_EQ(batch(code(1)).section(u' ', 1, 2), QStringLiteral("0000009 0000010"));
    // Closed with nothing saved: the empty answer.
    add(w, [&](w_cw_pjlymx *d) { closeSaved(d); });
    EXPECT_EQ(message().StringParm, QString());
    EXPECT_EQ(batches(), 1);
}

TEST_F(BooksDb, ACorrectionAndADeleteTouchABatchOnlyWhileInactive)
{
    store(code(1), "0000001", "0000050", "00000009", 0);
    store(code(2), "0000051", "0000100", "00000009", 0, "0", 0, 1);
    store(code(3), "0000101", "0000150", "00000009", 0);
    w_cw_pjgl *w = openRegister();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    // Correct the third: the range changes, holder and issuer stay; the list comes back on it.
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(w->dw_1, QStringLiteral("fds_lybm"), code(3)), QStringLiteral("fds_lybh")));
    EXPECT_TRUE(add(w, [&](w_cw_pjlymx *d) {
                    EXPECT_EQ(d->dw_1->getItemString(1, QStringLiteral("fds_kshm")).trimmed(), QStringLiteral("0000101"));
                    setField(d->dw_1, QStringLiteral("fds_lybh"), QStringLiteral("A-3"));
                    EXPECT_TRUE(enter(d, QStringLiteral("101"), QStringLiteral("180")).isEmpty());
                    closeSaved(d);
                }, "m_operation_modify").isEmpty());
    EXPECT_EQ(batch(code(3)), QStringLiteral("A-3 0000101 0000180 00000009 0 0 0 0 00000001 001"));
    EXPECT_EQ(w->dw_1->getItemString(w->dw_1->getRow(), QStringLiteral("fds_lybm")).trimmed(), code(3));
    EXPECT_FALSE(w->im_work->find(QStringLiteral("m_operation_modify"))->checked()) << "the edit state is left";

    // The active batch: neither corrected nor deleted.
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(w->dw_1, QStringLiteral("fds_lybm"), code(2)), QStringLiteral("fds_lybh")));
    for (const char *item : {"m_operation_modify", "m_operation_del"}) {
        responder.answer(1);
        ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(item)));
        processEvents();
        EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("该记录已经启用不能进行修改！")}) << item;
        responder.clear();
    }
    EXPECT_EQ(batches(), 3);

    // Delete the first: No leaves it, Yes removes it.
    const int first = rowOf(w->dw_1, QStringLiteral("fds_lybm"), code(1));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), first, QStringLiteral("fds_lybh")));
    responder.answer(2, QStringLiteral("你确认要删除该记录吗？"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(responder.messages().value(0).defaultButton, 2);
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    responder.clear();
    responder.answer(1, QStringLiteral("你确认要删除该记录吗？"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("你确认要删除该记录吗？")});
    EXPECT_EQ(batch(code(1)), QStringLiteral("none"));
    responder.clear();

    // Activated by its holder since the list was read: the delete fails and the batch stays.
    const int third = rowOf(w->dw_1, QStringLiteral("fds_lybm"), code(3));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), third, QStringLiteral("fds_lybh")));
    responder.answer(1, QStringLiteral("你确认要删除该记录吗？"), [&] {
        auto other = secondConnection();
        EXPECT_EQ(other->execute(QStringLiteral("update tb_cw_sjglb set fdb_qybs = 1 where fds_lybm = ?"), {code(3)}), 0);
    });
    responder.answer(1, QStringLiteral("删除失败！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(responder.messageTexts().value(1), QStringLiteral("删除失败！"));
    EXPECT_NE(batch(code(3)), QStringLiteral("none"));
    responder.clear();
    // Likewise a correction saved after the batch was activated.
    execute("update tb_cw_sjglb set fdb_qybs = 0 where fds_lybm = ?", {code(3)});
    db().commit();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(w->dw_1, QStringLiteral("fds_lybm"), code(3)), QStringLiteral("fds_lybh")));
    add(w, [&](w_cw_pjlymx *d) {
        auto other = secondConnection();
        EXPECT_EQ(other->execute(QStringLiteral("update tb_cw_sjglb set fdb_qybs = 1 where fds_lybm = ?"), {code(3)}), 0);
        EXPECT_EQ(enter(d, QStringLiteral("1"), QStringLiteral("2")), QStringList{QStringLiteral("该记录已经启用不能进行修改！")});
        // Not stored: the close asks over the typed range, and No drops it.
        responder.answer(2, QStringLiteral("有数据未存盘"));
        closeSaved(d);
    }, "m_operation_modify");
    EXPECT_EQ(batch(code(3)).section(u' ', 1, 2), QStringLiteral("0000101 0000180"));
}

// The corrected batch is found again by its code as stored, a code holding a quote too.
TEST_F(BooksDb, ACorrectedBatchIsFoundAgainByItsStoredCode)
{
    const QString quoted = code(1).left(10) + QStringLiteral("'0002");
    store(code(1), "0000001", "0000050", "00000009", 0);
    store(quoted, "0000051", "0000100", "00000009", 0);
    w_cw_pjgl *w = openRegister();
    ASSERT_TRUE(w);
    const int row = rowOf(w->dw_1, QStringLiteral("fds_lybm"), quoted);
    ASSERT_GT(row, 1);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_lybh")));
    EXPECT_TRUE(add(w, [&](w_cw_pjlymx *d) {
                    EXPECT_TRUE(enter(d, QStringLiteral("51"), QStringLiteral("120")).isEmpty());
                    closeSaved(d);
                }, "m_operation_modify").isEmpty());
    EXPECT_EQ(batch(quoted).section(u' ', 1, 2), QStringLiteral("0000051 0000120"));
    EXPECT_EQ(w->dw_1->getItemString(w->dw_1->getRow(), QStringLiteral("fds_lybm")).trimmed(), quoted);
}

TEST_F(BooksDb, TwoWorkstationsAddingAtOnceEachStoreAnIssueCodeOfTheirOwn)
{
    w_cw_pjgl *w = openRegister();
    ASSERT_TRUE(w);
    setField(w->dw_2, QStringLiteral("fds_hxbm"), QStringLiteral("00000009"));
    for (bool typedNumber : {false, true}) {
        SCOPED_TRACE(typedNumber ? "a typed issue number" : "the shown code");
        add(w, [&](w_cw_pjlymx *d) {
            const QString shown = d->dw_1->getItemString(1, QStringLiteral("fds_lybm")).trimmed();
            // The other workstation stores the shown code first.
            auto other = secondConnection();
            EXPECT_EQ(other->execute(QStringLiteral("insert into tb_cw_sjglb (fds_lybm, fds_lybh, fds_kshm, fds_jshm, fds_lyr, fdb_lyf, "
                                                    "fds_pjlx, fdb_lylx, fdb_qybs) values (?, ?, '0000001', '0000002', '00000001', 0, "
                                                    "'0', 0, 0)"),
                                     {shown, shown}),
                      0);
            if (typedNumber)
                setField(d->dw_1, QStringLiteral("fds_lybh"), QStringLiteral("手工-7"));
            EXPECT_TRUE(enter(d, QStringLiteral("11"), QStringLiteral("20")).isEmpty());
            const QString stored = d->dw_1->getItemString(1, QStringLiteral("fds_lybm")).trimmed();
            EXPECT_NE(stored, shown);
            EXPECT_EQ(batch(stored).section(u' ', 0, 0), typedNumber ? QStringLiteral("手工-7") : stored);
            EXPECT_EQ(batch(shown).section(u' ', 3, 3), QStringLiteral("00000001")) << "the other's batch is untouched";
            closeSaved(d);
        });
    }
    EXPECT_EQ(batches(), 4);
    EXPECT_EQ(batch(code(4)).section(u' ', 0, 0), QStringLiteral("手工-7"));
}

// ---- activation ---------------------------------------------------------------------------------

// 票据领用 through the rule every declared save meets: a new batch under the register's 增加记录
// right, a correction under its 修改数据 right, each reached from the register's menu; the register
// refreshes on the "保存" a Yes at the close hands back.
TEST_F(BooksDb, DeclaredSave_w_cw_pjlymx)
{
    w_cw_pjgl *w = openRegister();
    ASSERT_TRUE(w);
    setField(w->dw_2, QStringLiteral("fds_hxbm"), QStringLiteral("00000009"));
    const auto stored = [this] {
        return reader()
            .selectValue(QStringLiteral("select count(*) || '|' || coalesce(max(fds_kshm), '') || '|' || coalesce(max(fds_jshm), '') "
                                        "from tb_cw_sjglb"))
            .toString();
    };
    const auto through = [&](const char *item) {
        return [&, item](const std::function<void(ui::Window *)> &inside) {
            responder.onWindow(QStringLiteral("w_cw_pjlymx"), inside);
            ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(item)));
            processEvents();
        };
    };
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_cw_pjlymx"),
                      {.reach = through("m_operation_add"),
                       .type =
                           [](ui::Window *d) {
                               auto *dw = control<ui::DwControl>(d, QStringLiteral("dw_1"));
                               setField(dw, QStringLiteral("fds_kshm"), QStringLiteral("9"));
                               setField(dw, QStringLiteral("fds_jshm"), QStringLiteral("10"));
                           },
                       .stored = stored,
                       .before = QStringLiteral("0||"),
                       .after = QStringLiteral("1|0000009|0000010"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("02_03_03")});
    ASSERT_EQ(w->dw_1->rowCount(), 1) << "the register refreshed on the answer";

    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_lybh")));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_cw_pjlymx"),
                      {.reach = through("m_operation_modify"),
                       .type = [](ui::Window *d) { setField(control<ui::DwControl>(d, QStringLiteral("dw_1")), QStringLiteral("fds_jshm"), QStringLiteral("80")); },
                       .stored = stored,
                       .before = QStringLiteral("1|0000009|0000010"),
                       .after = QStringLiteral("1|0000009|0000080"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("02_03_01")});
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_jshm")).trimmed(), QStringLiteral("0000080"));
}

// 保存 reads the right of the register's operation at the write: taken away from another
// workstation while the dialog is open, the save is refused and nothing is stored; granted again,
// the same typing is stored.
TEST_F(BooksDb, TheBatchsOwnSaveReadsItsOperationsRightAtTheWrite)
{
    store(code(1), "0000001", "0000050", "00000009", 0);
    w_cw_pjgl *w = openRegister();
    ASSERT_TRUE(w);
    setField(w->dw_2, QStringLiteral("fds_hxbm"), QStringLiteral("00000009"));
    // A new batch under 增加记录's right, then the first batch corrected under 修改数据's.
    struct Case { const char *item, *right; QString stored; };
    for (const Case &c : {Case{"m_operation_add", "02_03_03", code(2)}, Case{"m_operation_modify", "02_03_01", code(1)}}) {
        SCOPED_TRACE(c.item);
        if (QLatin1String(c.item) == QLatin1String("m_operation_modify")) {
            ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(w->dw_1, QStringLiteral("fds_lybm"), code(1)), QStringLiteral("fds_lybh")));
        }
        const QString right = QString::fromLatin1(c.right);
        const int before = batches();
        add(w, [&](w_cw_pjlymx *d) {
            auto other = secondConnection();
            ASSERT_EQ(other->execute(QStringLiteral("delete from user_power where user_id = ? and gn_mk_id = ?"), {gs_czybm, right}), 0);
            other->commit();
            EXPECT_EQ(enter(d, QStringLiteral("9"), QStringLiteral("80")), QStringList{QStringLiteral("你没有此项操作权限，请与系统管理员联系！")});
            EXPECT_EQ(batch(code(1)).section(u' ', 1, 2), QStringLiteral("0000001 0000050"));
            EXPECT_EQ(batches(), before);
            EXPECT_FALSE(d->ib_save);
            ASSERT_EQ(other->execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values (?, ?, '02_03')"), {gs_czybm, right}), 0);
            other->commit();
            EXPECT_TRUE(enter(d, QStringLiteral("9"), QStringLiteral("80")).isEmpty());
            closeSaved(d);
        }, c.item);
        EXPECT_EQ(batches(), 2) << "stored once";
        EXPECT_EQ(batch(c.stored).section(u' ', 1, 2), QStringLiteral("0000009 0000080"));
    }
}

class ActivationDb : public BooksDb {
protected:
    void SetUp() override
    {
        BooksDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', 0, '001')");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) values "
                "('001001001001', '1-101', '001001', '001001001', '1', '1', '1', '001001', 0)");
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
        execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')");
        execute("update tb_gy_xtcsb set fds_sjdy = '1', fdn_zd1 = 8, fdn_zd2 = 1, fdn_skjs = 2, fds_zd5 = '1'");
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00100001', '王五', '0', 0)");
        execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100001', 'KH00100001')");
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "('001202401010001', 'KH00100001', '001001001001', '0', 1, 1, 0)");
        execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_zy) values "
                "('0012024010100001', '00100001', '001001001001', '202312', '001001004', 100, '2023-12-31', '12月物业费')");
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), workDir() + QStringLiteral("vqwy_td.pbl")));
        // Of every kind, for the cashier and his department "001A0001"; only the issued receipt
        // books not yet active are offered.
        store(code(1), "0000101", "0000102", "00000009", 0);
        store(code(2), "0000201", "0000202", "001A0001", 1);
        store(code(3), "0000301", "0000350", "00000009", 0, "1");          // invoices
        store(code(4), "0000401", "0000450", "00000009", 0, "0", 1);       // handed back
        store(code(5), "0000501", "0000550", "00000009", 0, "0", 0, 1);    // active
        store(code(6), "0000601", "0000650", "001A0001", 1, "1");
        store(code(7), "0000701", "0000750", "001A0002", 1);               // another department
    }
    w_cw_skgl *openDesk(const char *mode)
    {
        frame = login(kDesk);
        if (!frame)
            return nullptr;
        execute("update tb_gy_czyb set fds_bmbm = '001A0001' where fds_czybm = '00000009'");
        execute("update tb_gy_xtcsb set fds_sjdy = ?", {QString::fromLatin1(mode)});
        db().commit();
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_财务收款")));
        processEvents();
        auto *w = dynamic_cast<w_cw_skgl *>(ui::findOpenWindow(QStringLiteral("w_cw_skgl")));
        if (!w)
            return nullptr;
        EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        long h = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
        for (const char *label : {"花园", "住宅", "A座", "1-101"}) {
            h = treeChild(*w->tv_1, h, QString::fromUtf8(label));
            EXPECT_GT(h, 0) << label;
            chooseTreeItem(*w->tv_1, h);
            processEvents();
        }
        return w;
    }
    // Presses "收据启用..." with the window scripted.
    void books(w_cw_skgl *w, std::function<void(w_cw_sjsz *)> script)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_cw_sjsz"), [&opened, script](ui::Window *s) {
            auto *win = dynamic_cast<w_cw_sjsz *>(s);
            ASSERT_TRUE(win);
            opened = true;
            processEvents();
            if (win->isOpen())
                script(win);
            if (ui::isValid(win) && win->isOpen())
                win->forceClose();
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
        processEvents();
        EXPECT_TRUE(opened);
    }
    static QStringList listed(w_cw_sjsz *s)
    {
        QStringList out;
        for (int r = 1; r <= s->dw_1->rowCount(); ++r)
            out << s->dw_1->getItemString(r, QStringLiteral("fds_kshm")).trimmed();
        out.sort();
        return out;
    }
    // Presses "启用" on the book starting at `start`; what was said.
    QStringList activate(w_cw_sjsz *s, const QString &start)
    {
        const int before = int(responder.messageTexts().size());
        const int r = rowOf(s->dw_1, QStringLiteral("fds_kshm"), start);
        EXPECT_GT(r, 0);
        EXPECT_TRUE(clickRow(s, QStringLiteral("dw_1"), r, QStringLiteral("fds_lybh")));
        EXPECT_TRUE(click(s, QStringLiteral("cb_1")));
        processEvents();
        return responder.messageTexts().mid(before);
    }
    QString pair(const char *table, const char *key, const QString &value)
    {
        QVariantList v;
        reader().selectInto(QStringLiteral("select fds_dqph, fds_jsph from %1 where %2 = ?").arg(QLatin1String(table), QLatin1String(key)),
                            {value}, v);
        return v.value(0).toString().trimmed() + QLatin1Char('-') + v.value(1).toString().trimmed();
    }
    QString active(int n)
    {
        return reader().selectValue(QStringLiteral("select fdb_qybs from tb_cw_sjglb where fds_lybm = ?"), {code(n)}).toString();
    }
    // One collection of 10 on the fee through the receipt window; the number saved, empty when none.
    QString collect(w_cw_skgl *w)
    {
        const int r = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), kFee);
        EXPECT_GT(r, 0);
        EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_1"), r, QStringLiteral("bcfkje"), QStringLiteral("10")));
        QString number;
        responder.onWindow(QStringLiteral("w_cw_sksj"), [&number, this](ui::Window *win) {
            auto *receipt = dynamic_cast<w_cw_sksj *>(win);
            ASSERT_TRUE(receipt);
            processEvents();
            if (!receipt->isOpen())
                return;
            responder.answer(1, QStringLiteral("你确定要保存收据吗！"));
            EXPECT_TRUE(click(receipt, QStringLiteral("cb_1")));
            processEvents();
            const QString serial = receipt->dw_2->getItemString(1, QStringLiteral("fds_sklsh"));
            number = reader().selectValue(QStringLiteral("select fds_sjh from tb_cw_skzd where fds_sklsh = ?"), {serial}).toString().trimmed();
            if (ui::isValid(receipt) && receipt->isOpen())
                receipt->forceClose();
        });
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        return number;
    }
};

TEST_F(ActivationDb, TheOperatorsBookIsActivatedAndItsNumbersAreTheReceiptsUntilItsEnd)
{
    w_cw_skgl *w = openDesk("1");
    ASSERT_TRUE(w);
    // The cashier's own issued receipt books only; no book in use yet, so no question.
    books(w, [&](w_cw_sjsz *s) {
        EXPECT_EQ(s->title(), QStringLiteral("收据设置"));
        EXPECT_EQ(listed(s), QStringList{QStringLiteral("0000101")});
        EXPECT_TRUE(activate(s, QStringLiteral("0000101")).isEmpty());
        EXPECT_EQ(s->dw_1->getItemNumber(1, QStringLiteral("fdb_qybs")).toString(0), QStringLiteral("1"));
        // Once active it is not activated again, and nothing is asked.
        responder.answer(1, QStringLiteral("该收据本已经启用！"));
        EXPECT_EQ(activate(s, QStringLiteral("0000101")), QStringList{QStringLiteral("该收据本已经启用！")});
    });
    EXPECT_EQ(active(1), QStringLiteral("1"));
    EXPECT_FALSE(reader().selectValue(QStringLiteral("select fdd_qysj from tb_cw_sjglb where fds_lybm = ?"), {code(1)}).isNull());
    EXPECT_EQ(pair("tb_gy_czyb", "fds_czybm", QStringLiteral("00000009")), QStringLiteral("0000101-0000102"));
    EXPECT_EQ(pair("tb_gy_bmb", "fds_bmbm", QStringLiteral("001A0001")), QStringLiteral("-")) << "the department's book untouched";
    responder.clear();

    const QString y = year() + QLatin1Char('-');
    EXPECT_EQ(collect(w), y + QStringLiteral("0000101"));
    EXPECT_EQ(collect(w), y + QStringLiteral("0000102"));
    // Past the book's end the receipt window refuses.
    responder.clear();
    responder.answer(1, QStringLiteral("请先进行收据设置！"));
    EXPECT_EQ(collect(w), QString());
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请先进行收据设置！")});
    // Nothing left to activate for him now.
    responder.clear();
    responder.answer(1);
    ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
    processEvents();
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请先进行收据领用后再启用！")});
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_cw_sjsz")));
}

TEST_F(ActivationDb, TheDepartmentsBookAsksBeforeUnusedNumbersAreGivenUp)
{
    execute("update tb_gy_bmb set fds_dqph = '0000010', fds_jsph = '0000050' where fds_bmbm = '001A0001'");
    db().commit();
    w_cw_skgl *w = openDesk("2");
    ASSERT_TRUE(w);
    const QString question = QStringLiteral("当前收据本尚有未用号码0000010至0000050，启用后不再使用，是否继续？");
    books(w, [&](w_cw_sjsz *s) {
        EXPECT_EQ(listed(s), QStringList{QStringLiteral("0000201")}) << "the department's issued receipt books only";
        responder.answer(2, question);
        EXPECT_EQ(activate(s, QStringLiteral("0000201")), QStringList{question});
        EXPECT_EQ(responder.messages().value(0).defaultButton, 2) << "No is the default";
        EXPECT_EQ(active(2), QStringLiteral("0"));
        EXPECT_EQ(pair("tb_gy_bmb", "fds_bmbm", QStringLiteral("001A0001")), QStringLiteral("0000010-0000050"));
        responder.clear();
        responder.answer(1, question);
        EXPECT_EQ(activate(s, QStringLiteral("0000201")), QStringList{question});
    });
    EXPECT_EQ(active(2), QStringLiteral("1"));
    EXPECT_EQ(pair("tb_gy_bmb", "fds_bmbm", QStringLiteral("001A0001")), QStringLiteral("0000201-0000202"));
    responder.clear();
    const QString y = year() + QLatin1Char('-');
    EXPECT_EQ(collect(w), y + QStringLiteral("0000201"));
    EXPECT_EQ(collect(w), y + QStringLiteral("0000202"));
    responder.clear();
    responder.answer(1, QStringLiteral("请先进行收据设置！"));
    EXPECT_EQ(collect(w), QString());
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请先进行收据设置！")});
    responder.clear();   // the receipt window closed before its script
}

TEST_F(ActivationDb, ABookActivatedMeanwhileElsewhereChangesNothing)
{
    w_cw_skgl *w = openDesk("1");
    ASSERT_TRUE(w);
    execute("update tb_gy_czyb set fds_dqph = '0000031', fds_jsph = '0000050' where fds_czybm = '00000009'");
    db().commit();
    const QString question = QStringLiteral("当前收据本尚有未用号码0000031至0000050，启用后不再使用，是否继续？");
    books(w, [&](w_cw_sjsz *s) {
        // Activated on another workstation while the question stands.
        responder.answer(1, question, [&] {
            auto other = secondConnection();
            EXPECT_EQ(other->execute(QStringLiteral("update tb_cw_sjglb set fdb_qybs = 1 where fds_lybm = ?"), {code(1)}), 0);
        });
        responder.answer(1, QStringLiteral("该收据本已经启用！"));
        EXPECT_EQ(activate(s, QStringLiteral("0000101")), (QStringList{question, QStringLiteral("该收据本已经启用！")}));
        // Asked again: said at once, nothing asked.
        responder.answer(1, QStringLiteral("该收据本已经启用！"));
        EXPECT_EQ(activate(s, QStringLiteral("0000101")), QStringList{QStringLiteral("该收据本已经启用！")});
    });
    EXPECT_EQ(pair("tb_gy_czyb", "fds_czybm", QStringLiteral("00000009")), QStringLiteral("0000031-0000050"));
}

// The activation reads its right when it writes: taken away at another workstation while the window
// stands, 启用 is refused and the book stays as it was.
TEST_F(ActivationDb, ARightTakenAwayMeanwhileRefusesTheActivation)
{
    w_cw_skgl *w = openDesk("1");
    ASSERT_TRUE(w);
    books(w, [&](w_cw_sjsz *s) {
        revokeMeanwhile(QStringLiteral("02_07_13"));
        responder.answer(1, QStringLiteral("你没有此项操作权限，请与系统管理员联系！"));
        EXPECT_EQ(activate(s, QStringLiteral("0000101")), QStringList{QStringLiteral("你没有此项操作权限，请与系统管理员联系！")});
        EXPECT_EQ(s->dw_1->getItemNumber(1, QStringLiteral("fdb_qybs")).toString(0), QStringLiteral("0"));
    });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(active(1), QStringLiteral("0"));
    EXPECT_EQ(pair("tb_gy_czyb", "fds_czybm", QStringLiteral("00000009")), QStringLiteral("-"));
}

} // namespace
