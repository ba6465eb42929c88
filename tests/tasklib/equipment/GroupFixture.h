#pragma once
// The register on its readings or patrol page with the pump chosen, the equipment dictionary's
// entries and stored readings and patrols, and the two dialogs opened as the operator opens them.

#include "tasklib/EquipmentFixture.h"

#include "runtime/dw/DataStore.h"
#include "tasklib/equipment/w_sb_cswh.h"
#include "tasklib/equipment/w_sb_zdwh.h"

#include <functional>

namespace vq::test {

class EquipmentGroupDb : public EquipmentDb {
protected:
    void SetUp() override
    {
        EquipmentDb::SetUp();
        addEquipment(QStringLiteral("001001"), QStringLiteral("水泵"), QStringLiteral("项目"), QStringLiteral("SB-01"));
        addEquipment(QStringLiteral("001002"), QStringLiteral("电梯"), QStringLiteral("项目"), QStringLiteral("SB-02"));
    }

    // A dictionary entry: type "1" patrol item, "2" running parameter, "3" car park.
    void addEntry(const QString &code, const QString &type, const QString &name, int flagged = 0)
    {
        execute("insert into tb_sb_sbzdb (fds_zdbm, fds_sbbm, fds_zdlx, fds_zdmc, fdb_scbs, fds_ywdbm, fds_czybm) "
                "values (?, ?, ?, ?, ?, '001', '00000009')",
                {code, code.left(6), type, name, flagged});
    }
    void addReading(const QString &code, const QString &group, const QVariant &when, const QString &parameter,
                    const QString &value = QStringLiteral("1"), const QString &by = QStringLiteral("李四"))
    {
        execute("insert into tb_sb_sbyxcsb (fds_jlbm, fds_xh, fds_sbbm, fds_jlr, fdd_jlrq, fds_csmc, fds_csz, fds_ywdbm, fds_czybm) "
                "values (?, ?, ?, ?, ?, ?, ?, '001', '00000009')",
                {code, group, code.left(6), by, when, parameter, value});
    }
    void addPatrol(const QString &code, const QString &group, const QVariant &when, const QString &item,
                   const QString &finding = QStringLiteral("正常"), const QString &by = QStringLiteral("王五"))
    {
        execute("insert into tb_sb_sbxcjlb (fds_xcbm, fds_xcbh, fds_sbbm, fds_fzr, fds_xcr, fdd_xcrq, fds_xcxm, fds_xcqk, fds_ywdbm, "
                "fds_czybm) values (?, ?, ?, '赵六', ?, ?, ?, ?, '001', '00000009')",
                {code, group, code.left(6), by, when, item, finding});
    }

    // The register on the readings ("yxcs") or patrol ("xcjl") page with `equipment` chosen, read
    // afresh: opened from the main menu the first time, turned to the file page and back after.
    w_gz_sbwh *openOn(const QString &kind, const QString &equipment = QStringLiteral("001001"))
    {
        if (!m_sheet)
            m_sheet = openSheet();
        w_gz_sbwh *w = m_sheet;
        if (!w)
            return nullptr;
        if (kind == QLatin1String("yxcs")) {
            w->tab_1->selectTab(3);
            processEvents();
            w->rb_5->click();
        } else {
            w->tab_1->selectTab(5);
        }
        processEvents();
        w->tv_1->selectItem(w->tv_1->findItem(ui::TreeNavigation::RootTreeItem));
        processEvents();
        choose(w, equipment);
        EXPECT_EQ(w->is_cs, kind);
        return w;
    }
    static void page(w_gz_sbwh *w, int index)
    {
        w->tab_1->selectTab(index);
        processEvents();
    }
    w_gz_sbwh *m_sheet = nullptr;

    ui::DwControl *list(w_gz_sbwh *w) const { return w->is_cs == QLatin1String("yxcs") ? w->dw_sbyxg : w->dw_xcjlg; }
    ui::DwControl *form(w_gz_sbwh *w) const { return w->is_cs == QLatin1String("yxcs") ? w->dw_sbyxf : w->dw_xcjlf; }

    // Opens the reading dialog from the menu item and runs `script` in it; 关闭 when it is left open.
    bool inReadingDialog(w_gz_sbwh *w, const char *menuItem, const std::function<void(w_sb_cswh *)> &script)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_sb_cswh"), [&](ui::Window *win) {
            opened = true;
            auto *d = dynamic_cast<w_sb_cswh *>(win);
            ASSERT_TRUE(d);
            script(d);
            if (d->isOpen())
                click(d, QStringLiteral("cb_2"));
        });
        press(w, menuItem);
        return opened;
    }
    // Opens the dictionary from the page's button and runs `script` in it; 关闭 when it is left open.
    bool inDictionary(w_gz_sbwh *w, const std::function<void(w_sb_zdwh *)> &script)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_sb_zdwh"), [&](ui::Window *win) {
            opened = true;
            auto *d = dynamic_cast<w_sb_zdwh *>(win);
            ASSERT_TRUE(d);
            script(d);
            if (d->isOpen())
                click(d, QStringLiteral("cb_4"));
        });
        click(w->is_cs == QLatin1String("yxcs") ? static_cast<QWidget *>(w->tabpage_3) : w->tabpage_5,
              w->is_cs == QLatin1String("yxcs") ? QStringLiteral("cb_2") : QStringLiteral("cb_1"));
        processEvents();
        return opened;
    }

    // Column `column` of every row of `dw`, joined with ",".
    static QString columnText(ui::DwControl *dw, const char *column)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->getItemString(r, QString::fromLatin1(column)).trimmed();
        return out.join(QLatin1Char(','));
    }
    // The stored rows as "code/group/entry/value", in code order.
    QString storedRows(const QString &table, const QString &equipment)
    {
        const bool readings = table == QLatin1String("tb_sb_sbyxcsb");
        const QString sql = readings ? QStringLiteral("select fds_jlbm, fds_xh, fds_csmc, fds_csz from tb_sb_sbyxcsb where fds_sbbm = ? "
                                                      "order by fds_jlbm")
                                     : QStringLiteral("select fds_xcbm, fds_xcbh, fds_xcxm, fds_xcqk from tb_sb_sbxcjlb where fds_sbbm = ? "
                                                      "order by fds_xcbm");
        QStringList out;
        auto c = reader().open(sql, {equipment});
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + QLatin1Char('/') + c->value(1).toString().trimmed() + QLatin1Char('/')
                       + c->value(2).toString().trimmed() + QLatin1Char('/') + c->value(3).toString().trimmed();
        return out.join(QLatin1Char(' '));
    }
};

} // namespace vq::test
