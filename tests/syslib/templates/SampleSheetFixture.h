#pragma once
// "套打样张" as an operator reaches it: "套打位置调整", a template, "样张预览"; on a copy of the
// shipped template library file, beside the test template "09" whose pages the test lays out.

#include "EditorFixture.h"

#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Frame.h"
#include "syslib/dictionary/uo_treeview.h"
#include "syslib/templates/w_tdsz.h"
#include "syslib/templates/w_tdyzxz.h"

namespace vq::test {

class SampleSheetDb : public EditorDb {
protected:
    // 张三, holding the module "05_09" and its 数据存盘 (the layout's save), logged in once.
    void loginSheetOperator()
    {
        if (frame)
            return;
        addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
        ASSERT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000001', '05_09', '05', 'T')"), 0);
        ASSERT_EQ(db().execute("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000001', '05_09_02', '05_09')"), 0);
        db().commit();
        frame = loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    }
    // From the main menu to the sheet of the template labelled `label`; `script` runs while it is open.
    void openSheet(const QString &label, const std::function<void(w_tdyzxz *)> &script)
    {
        loginSheetOperator();
        ASSERT_TRUE(frame);
        bool ran = false;
        responder.onWindow(QStringLiteral("w_tdsz"), [&](ui::Window *win) {
            auto *tdsz = dynamic_cast<w_tdsz *>(win);
            ASSERT_TRUE(tdsz);
            for (long h = tdsz->tv_1->findItem(ui::TreeNavigation::RootTreeItem); h > 0;
                 h = tdsz->tv_1->findItem(ui::TreeNavigation::NextTreeItem, h)) {
                ui::TreeViewItem item;
                tdsz->tv_1->getItem(h, item);
                if (item.label == label)
                    tdsz->tv_1->selectItem(h);
            }
            responder.onWindow(QStringLiteral("w_tdyzxz"), [&](ui::Window *sheet) {
                ran = true;
                auto *w = dynamic_cast<w_tdyzxz *>(sheet);
                ASSERT_TRUE(w);
                w->show();
                processEvents();
                script(w);
                if (ui::isValid(w) && w->isOpen())
                    w->close();
            });
            ASSERT_TRUE(vq::test::click(tdsz, QStringLiteral("cb_1")));
            tdsz->close();
        });
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_套打位置调整")));
        EXPECT_TRUE(ran);
        EXPECT_EQ(responder.pending(), 0);
    }
    // A page of the test template "09"/"样张" naming its display and print layouts.
    void addSheetPage(const QString &page, int order, const QVariant &xsck, const QVariant &sjck)
    {
        ASSERT_EQ(db().execute("insert into tb_gy_tdyz (fds_tdbm, fds_yzmc, fds_ys, fdn_szym, fds_xsck, fds_sjck, fdb_yzlx, fdb_csbs) "
                               "values ('09', ?, ?, ?, ?, ?, '1', 0)",
                               {QStringLiteral("样张"), page, order, xsck, sjck}),
                  0)
            << db().SQLErrText.toStdString();
        db().commit();
    }
    // An entry of the work folder's template library file.
    void putLayout(const QString &entry, const QString &syntax)
    {
        QString error;
        ASSERT_EQ(dw::libraryImport(library(), entry, syntax, QString(), &error), 1) << error.toStdString();
    }
    QString storedLayout(const QString &entry) { return dw::libraryExport(library(), entry); }
    // The test template's one page: the editor's layout shown, and printed by `print`.
    void addDesignPage(const QString &print = kLayout)
    {
        putLayout(QStringLiteral("d_t9_show"), kLayout);
        putLayout(QStringLiteral("d_t9_print"), print);
        addSheetPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t9_show"), QStringLiteral("d_t9_print"));
    }
    // Where a click hits the object: a line at the middle of its two end points.
    static QPoint pointOf(ui::DwControl *dw, const QString &name)
    {
        if (dw->describe(name + QStringLiteral(".Type")) != QLatin1String("line"))
            return middle(dw, name);
        auto n = [&](const char *p) { return dw->describe(name + u'.' + QLatin1String(p)).toInt(); };
        return {(n("x1") + n("x2")) / 2, (n("y1") + n("y2")) / 2};
    }
    ui::Frame *frame = nullptr;
    QVariantList stored(const QString &tdbm)
    {
        QVariantList row;
        reader().selectInto(QStringLiteral("select fdb_dylx, fdb_dyfs from tb_gy_tdmc where fds_tdbm = ?"), {tdbm}, row);
        return row;
    }
};

} // namespace vq::test
