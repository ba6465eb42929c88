#pragma once
// A logged-in operator on the equipment register, opened from the main menu, and stored equipment
// with its records.

#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_dw_ins.h"
#include "support/DeclaredSaves.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Menu.h"
#include "tasklib/equipment/w_gz_sbwh.h"

#include <QPointer>

namespace vq::test {

class EquipmentDb : public RefDataDb {
protected:
    // A piece of equipment of business point `code`'s first three characters.
    void addEquipment(const QString &code, const QString &name, const QString &category, const QString &number = QString())
    {
        execute("insert into tb_sb_sbdab (fds_sbbm, fds_zcbm, fds_sbbh, fds_sbmc, fds_gslb, fds_ywdbm, fds_czybm, fds_zysx) "
                "values (?, ?, ?, ?, ?, ?, '00000009', ?)",
                {code, code, number.isEmpty() ? code : number, name, category, code.left(3), name + QStringLiteral("的注意事项")});
    }

    static QStringList allRights()
    {
        return {QStringLiteral("06_01_01"), QStringLiteral("06_01_03"), QStringLiteral("06_01_05")};
    }

    // The register for an operator holding `rights`.
    w_gz_sbwh *openSheet(const QStringList &rights = allRights())
    {
        frame = loginHolding(rights);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_设备管理")));
        processEvents();
        EXPECT_EQ(gs_mk_id, QStringLiteral("06_01"));
        return dynamic_cast<w_gz_sbwh *>(frame->activeSheet());
    }

    // The tree item whose data is `code`, 0 when none.
    static long treeItem(w_gz_sbwh *w, const QString &code)
    {
        for (long cat = w->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem));
             cat; cat = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, cat))
            for (long it = w->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, cat); it;
                 it = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, it)) {
                ui::TreeViewItem item;
                w->tv_1->getItem(it, item);
                if (item.data.toString() == code)
                    return it;
            }
        return 0;
    }

    // Chooses the piece of equipment in the tree as the operator's click does.
    static void choose(w_gz_sbwh *w, const QString &code)
    {
        const long it = treeItem(w, code);
        ASSERT_NE(it, 0) << code.toStdString();
        w->tv_1->selectItem(it);
        processEvents();
    }

    // Each category with the labels of its items, as "大楼: A, B".
    static QStringList treeText(w_gz_sbwh *w)
    {
        QStringList out;
        for (long cat = w->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem));
             cat; cat = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, cat)) {
            ui::TreeViewItem c;
            w->tv_1->getItem(cat, c);
            QStringList labels;
            for (long it = w->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, cat); it;
                 it = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, it)) {
                ui::TreeViewItem item;
                w->tv_1->getItem(it, item);
                labels << item.label;
            }
            out << c.label + (c.children ? QStringLiteral("+") : QString()) + QStringLiteral(": ") + labels.join(QStringLiteral(", "));
        }
        return out;
    }

    QString stored(const QString &sql, const QVariantList &params = {})
    {
        return reader().selectValue(sql, params).toString();
    }
    int count(const QString &table, const QString &code)
    {
        return reader().selectValue(QStringLiteral("select count(*) from %1 where fds_sbbm = ?").arg(table), {code}).toInt();
    }

    static ui::MenuItem *item(w_gz_sbwh *w, const char *name) { return w->im_work->find(QString::fromLatin1(name)); }
    static bool usable(w_gz_sbwh *w, const char *name) { return item(w, name)->isEffectivelyEnabled(); }
    // The menu items add, modify and delete as the operator can use them, as "110".
    static QString menuState(w_gz_sbwh *w)
    {
        QString s;
        for (const char *n : {"m_operation_add", "m_operation_modify", "m_operation_del"})
            s += usable(w, n) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    static void press(w_gz_sbwh *w, const char *name)
    {
        item(w, name)->click();
        processEvents();
    }

    // The server's date, as the register's month reads it.
    QDateTime today()
    {
        const QDateTime now = reader().selectValue(QStringLiteral("select getdate()")).toDateTime();
        EXPECT_TRUE(now.isValid());
        return QDateTime(now.date(), QTime(0, 0));
    }

    ui::Frame *frame = nullptr;
};

} // namespace vq::test
