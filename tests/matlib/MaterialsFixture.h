#pragma once
// A logged-in operator of business point 001 holding the materials rights, and the materials sheet
// opened from the main menu's 材料管理.

#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Window.h"
#include "support/PdfText.h"
#include "syslib/settings/gstru_cs.h"

#include <QDir>
#include <QFile>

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

    // The next dictionary editor opened: the codes it lists into `listed`, then `code` chosen and
    // handed back.
    void chooseDictionaryEntry(const QString &code, QStringList &listed)
    {
        responder.onWindow(QStringLiteral("w_zl_zdjswh"), [code, &listed](ui::Window *e) {
            auto *entries = e->findChild<ui::DwControl *>(QStringLiteral("dw_1"));
            ASSERT_TRUE(entries);
            for (int r = 1; r <= entries->rowCount(); ++r)
                listed << entries->dataStore()->getItemString(r, QStringLiteral("fds_zdbm"));
            const int row = int(listed.indexOf(code)) + 1;
            ASSERT_TRUE(clickRow(e, QStringLiteral("dw_1"), row, QStringLiteral("fds_sjmc")));
            ASSERT_TRUE(click(e, QStringLiteral("cb_5")));
        });
    }

    ui::Frame *frame = nullptr;

    // The frame's picture at a size that shows a whole page of the sheet.
    QString wideShot(const QString &fileName)
    {
        frame->resize(1400, 900);
        processEvents();
        return shot(frame, fileName);
    }

    // A report printed from the browser, one entry per printed line, blanks collapsed.
    // `where` narrows it as the statistics selector does, its values bound.
    QStringList printReport(const char *layout, const char *code, const QString &where = QString(), const QVariantList &values = {})
    {
        gstru_cs p;
        const QStringList s{QStringLiteral("T"), QStringLiteral("T"), QString::fromLatin1(layout), where, QString(),
                            QString::fromLatin1(code), QString()};
        for (int i = 0; i < s.size(); ++i)
            p.s[i + 1] = s[i];
        p.values = values;
        ui::Window *w = ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(p));
        EXPECT_TRUE(w);
        if (!w)
            return {};
        processEvents();
        const QStringList out = printOpenReport(w, layout);
        w->forceClose();
        return out;
    }
    // The report of an open browser printed to PDF, one entry per printed line, blanks collapsed.
    QStringList printOpenReport(ui::Window *browser, const char *layout)
    {
        // Named for the test too: tests printing the same report run side by side in one folder.
        const QString pdf = QDir(outputDir()).filePath(QStringLiteral("%1_%2_%3")
                                                           .arg(QLatin1String(layout),
                                                                QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->name()))
                                                           .arg(int(db().dbms())));
        QFile::remove(pdf + QStringLiteral(".pdf"));
        responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
            click(dlg, QStringLiteral("rb_pdf"));
            type(dlg, QStringLiteral("sle_file"), pdf);
            click(dlg, QStringLiteral("cb_ok"));
        });
        EXPECT_TRUE(chooseMenu(browser, QStringLiteral("m_dy")));
        processEvents();
        QStringList out;
        for (const QString &line : pdfText(pdf + QStringLiteral(".pdf")).split(QLatin1Char('\n')))
            if (!line.simplified().isEmpty())
                out << line.simplified();
        return out;
    }
};

} // namespace vq::test
