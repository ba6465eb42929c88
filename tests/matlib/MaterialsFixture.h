#pragma once
// A logged-in operator of business point 001 holding the materials rights, and the materials sheet
// opened from the main menu's 材料管理.

#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "runtime/ui/Menu.h"

namespace vq::test {

class MaterialsDb : public RefDataDb {
protected:
    w_wl_wlgl *openSheet(const QStringList &rights = allRights())
    {
        frame = loginHolding(rights);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_材料管理")));
        processEvents();
        EXPECT_EQ(gs_mk_id, QStringLiteral("06_07"));
        return dynamic_cast<w_wl_wlgl *>(frame->activeSheet());
    }

    static QStringList allRights()
    {
        return {QStringLiteral("06_07_01"), QStringLiteral("06_07_02"), QStringLiteral("06_07_03"), QStringLiteral("06_07_05")};
    }

    void addSupplier(const QString &code, const QString &number, const QString &name, int deleted = 0)
    {
        execute("insert into tb_wl_gysb (fds_gysbm, fds_gysbh, fds_gysmc, fdb_scbs, fds_ywdbm) values (?, ?, ?, ?, ?)",
                {code, number, name, deleted, code.left(3)});
    }

    void addMaterial(const QString &code, const QString &number, const QString &name, int deleted = 0)
    {
        execute("insert into tb_wl_clsxb (fds_clbm, fds_clbh, fds_clmc, fdb_scbs, fds_ywdbm, fdn_bzjj) values (?, ?, ?, ?, ?, 1.25)",
                {code, number, name, deleted, code.left(3)});
    }

    QString stored(const QString &sql, const QVariantList &params = {})
    {
        return reader().selectValue(sql, params).toString();
    }

    static ui::MenuItem *item(w_wl_wlgl *w, const char *name) { return w->im_work->find(QString::fromLatin1(name)); }

    ui::Frame *frame = nullptr;
};

} // namespace vq::test
