#pragma once
// A logged-in operator holding the stock module's rights (the sheet menu's 06_07_01 to 06_07_07),
// and the stock entry page opened from the main menu with a script run while it stands.

#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "runtime/ui/Window.h"

#include <functional>

namespace vq::test {

class StockDb : public RefDataDb {
protected:
    static QStringList allRights()
    {
        QStringList r;
        for (int n = 1; n <= 7; ++n)
            r << QStringLiteral("06_07_%1").arg(n, 2, 10, QLatin1Char('0'));
        return r;
    }

    // Logs in and chooses 物料管理; `script` runs while the entry page waits, which then closes.
    void withMainPage(const std::function<void(ui::Window *)> &script, const QStringList &rights = allRights())
    {
        frame = loginHolding(rights);
        ASSERT_TRUE(frame);
        bool ran = false;
        responder.onWindow(QStringLiteral("w_wlgl_main"), [&](ui::Window *w) {
            ran = true;
            script(w);
            w->close();
        });
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_物料管理")));
        processEvents();
        EXPECT_TRUE(ran);
    }

    // Opens a register from its picture on the entry page; the page is closed again.
    template <class W> W *openRegister(const QString &picture, const QStringList &rights = allRights())
    {
        withMainPage([&](ui::Window *page) {
            auto *dw = page->findChild<ui::DwControl *>(QStringLiteral("dw_1"));
            ASSERT_TRUE(dw);
            clickRow(page, QStringLiteral("dw_1"), 1, picture);
        }, rights);
        processEvents();
        return dynamic_cast<W *>(frame ? frame->activeSheet() : nullptr);
    }

    // A warehouse row as another site or an earlier session stored it.
    void addWarehouse(const QString &key, const QString &number, const QString &name, int deleted = 0)
    {
        execute("insert into tb_zl_ckb (fds_ckbm, fds_ckbh, fds_ckmc, fdb_scbs, fds_ywdbm) values (?, ?, ?, ?, ?)",
                {key, number, name, deleted, key.left(3)});
    }

    QString stored(const QString &sql, const QVariantList &params = {})
    {
        return reader().selectValue(sql, params).toString();
    }

    ui::Frame *frame = nullptr;
};

} // namespace vq::test
