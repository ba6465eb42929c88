#pragma once
// The move-in console as the operator reaches it from the main menu: an operator holding the
// console's rights logs in; one project with a building of two rooms (the second without a
// building area), a tenant with a payer account and the tenant's lease of the first room.

#include "../rentlib/RefDataFixture.h"
#include "TreeItems.h"

#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/customers/uo_khlx_all.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/movein/w_zl_rzgl.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "syslib/settings/gstru_cs.h"

#include <QTest>

namespace vq::test {


inline const QString kRoom = QStringLiteral("001001001001");
inline const QString kLease = QStringLiteral("001202612010001");
inline const QString kTenant = QStringLiteral("KH00100001");

inline const QStringList kAllRights = {QStringLiteral("01_03_01"), QStringLiteral("01_03_03"), QStringLiteral("01_03_05"),
                                QStringLiteral("01_03_16"), QStringLiteral("01_03_17"), QStringLiteral("01_03_18"),
                                QStringLiteral("01_03_19"), QStringLiteral("01_03_20"), QStringLiteral("01_03_21"),
                                QStringLiteral("01_03_22"), QStringLiteral("01_03_23")};

class ConsoleDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                "('001001', 'A', '花园', '', 0, '001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values "
                "('001001001', '001001', '1', 'A座', 0, '001')");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                "fdn_jzmj, fdn_tnmj, fdb_scbs) values "
                "('001001001001', '1-101', '001001', '001001001', '1', '1', '1', '001001', 88.5, 0.5, 0), "
                "('001001001002', '1-102', '001001', '001001001', '1', '1', '2', '001001', null, 60, 0)");
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_khxb, fdb_scbs) values "
                "('KH00100001', '王五', '0', '女', 0)");
        execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100001', 'KH00100001')");
        execute("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdn_fzje, fdn_fczq, fds_jbr, fdb_zhbs, fdb_scbs) "
                "values ('001202612010001', '001001001001', 'KH00100001', '202600001', 1500, 12, '赵六', 0, 0)");
    }

    w_zl_rzgl *openConsole(const QStringList &rights = kAllRights)
    {
        ui::Frame *frame = loginHolding(rights);
        EXPECT_TRUE(frame);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_客户资料")));
        EXPECT_EQ(gs_mk_id, QStringLiteral("01_03"));
        auto *w = dynamic_cast<w_zl_rzgl *>(ui::findOpenWindow(QStringLiteral("w_zl_rzgl")));
        EXPECT_TRUE(w) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        if (w) {
            EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        }
        return w;
    }

    // Chooses the tree item with the mouse, as the operator does.
    static long choose(uo_tree_jz *tv, long parent, const QString &label) { return clickTreeChild(tv, parent, label); }
    static long project(w_zl_rzgl *w)
    {
        return choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
    }
    static void room(w_zl_rzgl *w, const QString &number)
    {
        const long type = choose(w->tv_1, project(w), QStringLiteral("住宅"));
        choose(w->tv_1, choose(w->tv_1, type, QStringLiteral("A座")), number);
    }
    static void page(w_zl_rzgl *w, ui::UserObject *p)
    {
        for (int i = 1; i <= w->tab_1->pageCount(); ++i)
            if (w->tab_1->page(i) == p) {
                w->tab_1->selectTab(i);
                processEvents();
                return;
            }
        ADD_FAILURE() << "no such page";
    }
    static bool menuOn(w_zl_rzgl *w, const char *item)
    {
        ui::MenuItem *i = w->im_work ? w->im_work->find(QString::fromLatin1(item)) : nullptr;
        return i && i->visible() && i->isEffectivelyEnabled();
    }
    QString value(const QString &sql, const QVariantList &args = {})
    {
        return reader().selectValue(sql, args).toString().trimmed();
    }
    static QString text(ui::DwControl *dw, const char *object)
    {
        return dw->objectProperty(QString::fromLatin1(object), QStringLiteral("text"));
    }
};


} // namespace vq::test
