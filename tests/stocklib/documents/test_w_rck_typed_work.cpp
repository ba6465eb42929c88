// The receipt's typed quantity is never thrown away unasked: every way the sheet leaves the
// document shown (新增, the menu's 增加记录 and its key, 打开, 关闭 and the close box) asks first, a
// refused date still in its field stops the command with no question, and without the save right a
// Yes stores nothing and keeps the document. Its print prints what is stored and leaves the typing
// on the sheet.
#include "stocklib/documents/DocumentSheetFixture.h"

#include "runtime/core/Decimal.h"
#include "stocklib/documents/w_rck_cgrk.h"
#include "stocklib/queries/w_rck_rckddy.h"

#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

struct Leaving {
    const char *name;
    std::function<void(w_rck_root *)> command;
    bool closes;
    bool opensPicker;  // 打开 goes on to the document picker, left unchosen
};

const Leaving kLeavings[] = {
    {"NewButton", [](w_rck_root *w) { EXPECT_TRUE(click(w, QStringLiteral("pb_6"))); }, false, false},
    {"MenuNew", [](w_rck_root *w) { EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add"))); }, false, false},
    {"CtrlA", [](w_rck_root *w) { shortcut(w, QKeySequence(Qt::CTRL | Qt::Key_A)); }, false, false},
    {"OpenButton", [](w_rck_root *w) { EXPECT_TRUE(click(w, QStringLiteral("pb_2"))); }, false, true},
    {"CloseButton", [](w_rck_root *w) { EXPECT_TRUE(click(w, QStringLiteral("pb_5"))); }, true, false},
    {"CloseBox", [](w_rck_root *w) { closeByFrame(w); }, true, false},
};

const QString kQuestion = QStringLiteral("需要保存当前数据吗？");
const QString kKey = QStringLiteral("00120260101001");

// The stored receipt of one line of 4.
class ReceiptDb : public DocumentSheetDb {
protected:
    void SetUp() override
    {
        DocumentSheetDb::SetUp();
        addSupplier(QStringLiteral("00001"), QStringLiteral("华联"));
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) "
                "values ('048901', '048', '收据', '', '', 0, 0, '001')");
        addDocument(kKey, QStringLiteral("02"), 0, {QStringLiteral("4")});
        execute("update tb_kcgl_rckzd set fds_fplx = '048901', fds_cgybm = '00000009' where fds_rckdbm = ?", {kKey});
        db().commit();
    }

    // The stored receipt opened, line 1's quantity typed 9 and left in the cell.
    QPointer<w_rck_root> typedOver(const QStringList &rights = allRights())
    {
        QPointer<w_rck_root> w = openRegister<w_rck_cgrk>(QStringLiteral("tmk_6"), rights);
        if (!w) {
            ADD_FAILURE() << "no receipt sheet";
            return w;
        }
        openDocument(w, kKey);
        EXPECT_EQ(w->dw_2->rowCount(), 1);
        EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_rcsl"), QStringLiteral("9")));
        return w;
    }
    QString storedQuantity() { return stored("select fdn_rcsl from tb_kcgl_rckmx where fds_rckdbm = '" + kKey + "'"); }
};

class ReceiptTypingDb : public ReceiptDb, public testing::WithParamInterface<Leaving> {
protected:
    void leavePickerUnchosen()
    {
        if (GetParam().opensPicker)
            responder.onWindow(QStringLiteral("w_rck_rckdxz"), [](ui::Window *p) { EXPECT_TRUE(click(p, QStringLiteral("pb_5"))); });
    }
    int asked(int from)
    {
        int n = 0;
        for (int i = from; i < responder.messages().size(); ++i)
            n += responder.messages().at(i).text == kQuestion;
        return n;
    }
};

TEST_P(ReceiptTypingDb, YesStoresTheTypedQuantityBeforeTheCommandGoesOn)
{
    QPointer<w_rck_root> w = typedOver();
    ASSERT_TRUE(w);
    const int from = int(responder.messages().size());
    responder.answer(1, kQuestion);
    responder.answer(1, QStringLiteral("数据保存成功！"));
    leavePickerUnchosen();
    GetParam().command(w);
    processEvents();
    EXPECT_EQ(asked(from), 1) << shownSince(from).toStdString();
    EXPECT_EQ(Decimal::fromString(storedQuantity()), Decimal(9));
    EXPECT_EQ(bool(w), !GetParam().closes);
    EXPECT_EQ(responder.pending(), 0) << shownSince(from).toStdString();
}

TEST_P(ReceiptTypingDb, NoDropsTheTypingAndTheCommandGoesOn)
{
    QPointer<w_rck_root> w = typedOver();
    ASSERT_TRUE(w);
    const int from = int(responder.messages().size());
    responder.answer(2, kQuestion);
    leavePickerUnchosen();
    GetParam().command(w);
    processEvents();
    EXPECT_EQ(asked(from), 1) << shownSince(from).toStdString();
    EXPECT_EQ(Decimal::fromString(storedQuantity()), Decimal(4));
    EXPECT_EQ(bool(w), !GetParam().closes);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_P(ReceiptTypingDb, ARefusedDateStopsTheCommandUnasked)
{
    QPointer<w_rck_root> w = typedOver();
    ASSERT_TRUE(w);
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_rckrq"), QStringLiteral("2024-13-45")));
    const int from = int(responder.messages().size());
    GetParam().command(w);
    processEvents();
    ASSERT_TRUE(w) << "the sheet closed over a refused date";
    EXPECT_EQ(asked(from), 0) << shownSince(from).toStdString();
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_rckrq")), QStringLiteral("2024-13-45"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_rckdbm")).trimmed(), kKey);
    EXPECT_EQ(Decimal::fromString(w->dw_2->getItemString(1, QStringLiteral("fdn_rcsl"))), Decimal(9));
    EXPECT_EQ(Decimal::fromString(storedQuantity()), Decimal(4));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_P(ReceiptTypingDb, WithoutTheSaveRightAYesKeepsTheDocumentAndSaysWhy)
{
    QStringList rights = allRights();
    rights.removeAll(QStringLiteral("06_07_02"));
    QPointer<w_rck_root> w = typedOver(rights);
    ASSERT_TRUE(w);
    const int from = int(responder.messages().size());
    responder.answer(1, kQuestion);
    responder.answer(1, QStringLiteral("你没有此项操作权限，请与系统管理员联系！"));
    GetParam().command(w);
    processEvents();
    ASSERT_TRUE(w) << "the sheet closed over what it could not store";
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_rckdbm")).trimmed(), kKey);
    EXPECT_EQ(Decimal::fromString(w->dw_2->getItemString(1, QStringLiteral("fdn_rcsl"))), Decimal(9));
    EXPECT_EQ(Decimal::fromString(storedQuantity()), Decimal(4));
    EXPECT_EQ(responder.pending(), 0) << shownSince(from).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, ReceiptTypingDb, testing::ValuesIn(kLeavings),
                         [](const testing::TestParamInfo<Leaving> &i) { return std::string(i.param.name); });

// ---- the print, over a typed quantity

struct Print {
    const char *name;
    std::function<void(w_rck_root *)> print;
};

const Print kPrints[] = {
    {"CtrlP", [](w_rck_root *w) { shortcut(w, QKeySequence(Qt::CTRL | Qt::Key_P)); }},
    {"Menu", [](w_rck_root *w) { EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_print"))); }},
    {"Button", [](w_rck_root *w) { EXPECT_TRUE(click(w, QStringLiteral("pb_7"))); }},
};

class ReceiptPrintDb : public ReceiptDb, public testing::WithParamInterface<Print> {
protected:
    // The quantity on the printed document, closed afterwards; empty when none was opened.
    QString printed()
    {
        auto *sheet = dynamic_cast<w_rck_rckddy *>(ui::findOpenWindow(QStringLiteral("w_rck_rckddy")));
        if (!sheet)
            return QString();
        const QString q = Decimal::fromString(sheet->dw_1->getItemString(1, QStringLiteral("tb_kcgl_rckmx_fdn_rcsl"))).toString(0);
        sheet->forceClose();
        processEvents();
        return q;
    }
};

TEST_P(ReceiptPrintDb, TheStoredDocumentPrintsAndTheTypedQuantityStaysForTheSave)
{
    QPointer<w_rck_root> w = typedOver();
    ASSERT_TRUE(w);

    // A refused date left in its field stops the print unasked.
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_rckrq"), QStringLiteral("2024-13-45")));
    int from = int(responder.messages().size());
    GetParam().print(w);
    processEvents();
    EXPECT_EQ(shownSince(from), QString());
    EXPECT_EQ(printed(), QString());
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_rckrq")), QStringLiteral("2024-13-45"));
    w->dw_1->cancelEdit();
    processEvents();

    // What is stored prints, unasked, and the typed 9 waits on the sheet for its save.
    from = int(responder.messages().size());
    GetParam().print(w);
    processEvents();
    EXPECT_EQ(shownSince(from), QString());
    EXPECT_EQ(printed(), QStringLiteral("4"));
    ASSERT_TRUE(w);
    EXPECT_EQ(Decimal::fromString(w->dw_2->getItemString(1, QStringLiteral("fdn_rcsl"))), Decimal(9));
    EXPECT_EQ(Decimal::fromString(storedQuantity()), Decimal(4));
    EXPECT_TRUE(w->ib_need_save);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReceiptPrintDb, testing::ValuesIn(kPrints),
                         [](const testing::TestParamInfo<Print> &i) { return std::string(i.param.name); });

} // namespace
