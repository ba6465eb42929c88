// The three stock inquiries from their areas on 物料管理, with no warehouse (or no type) to query by:
// a search typed and left in its field, then the sheet closed by its frame or by Ctrl+F4. The close
// runs no search, so no box comes ("请先选择仓库！" / "请先选择供应商！"), the sheet closes and
// nothing is stored.
#include "invlib/InventoryFixture.h"

#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

class SearchAtCloseDb : public InventoryDb {
protected:
    void SetUp() override
    {
        InventoryDb::SetUp();
        addStockWorld();
        execute("update tb_zl_ckb set fdb_scbs = 1");
    }
    // What the stock tables hold, as another workstation reads them.
    QString storedStock()
    {
        return stored("select count(*) from tb_kcgl_kcb") + u'|' + stored("select count(*) from tb_zl_ckb where fdb_scbs = 0");
    }
};

TEST_F(SearchAtCloseDb, ASearchLeftInItsFieldRunsNothingAtTheClose)
{
    struct Case { const char *area; const char *cls; bool byKey; };
    const Case cases[] = {
        {"tmk_14", "w_kcgl_kcb", false}, {"tmk_14", "w_kcgl_kcb", true},
        {"tmk_15", "w_kcgl_rcklxz", false}, {"tmk_15", "w_kcgl_rcklxz", true},
        {"tmk_17", "w_cw_rckhzcx", false}, {"tmk_17", "w_cw_rckhzcx", true},
    };
    const QString before = storedStock();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.area) + (c.byKey ? " Ctrl+F4" : " close box"));
        QPointer<inquiry_sheet> w = openRegister<inquiry_sheet>(QString::fromLatin1(c.area));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->className(), QString::fromLatin1(c.cls));
        responder.clear();
        ASSERT_TRUE(type(w, QStringLiteral("sle_1"), QStringLiteral("LS")));
        ASSERT_EQ(QApplication::focusWidget(), w->sle_1);
        if (c.byKey)
            shortcut(frame, QKeySequence(Qt::CTRL | Qt::Key_F4));
        else
            closeByFrame(w);
        processEvents();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
        EXPECT_FALSE(w && w->isOpen());
        if (w)
            w->forceClose();
        processEvents();
    }
    EXPECT_EQ(storedStock(), before);
}

} // namespace
