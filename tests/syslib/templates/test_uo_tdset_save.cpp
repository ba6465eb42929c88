// Saving a page where its template keeps it: into the template library file (with a beep) or
// into the page record (committed, exactly the text's bytes), never with an editor marking in
// the stored text; the refusals of a read-only library file and of a text the page record
// cannot hold; the test print.

#include "EditorFixture.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/LayoutLibrary.h"
#include "support/PdfText.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kSaved = QStringLiteral("保存成功!");

// The stored layout of a page, as another workstation reads it.
QByteArray storedPage(Transaction &t, const QString &sjck)
{
    return t.selectValue(QStringLiteral("select fdt_tdyf from tb_gy_tdyz where fds_sjck = ?"), {sjck}).toByteArray();
}

} // namespace

class SaveDb : public EditorDb {
protected:
    // Marks fields as the operator does before a save: one selected, one right-clicked, and one
    // both (its saved background is the marking itself).
    static void markSome(uo_tdset *p, const QString &selected, const QString &rightClicked, const QString &both)
    {
        ui::DwControl *dw = p->dw_1;
        click(dw, middle(dw, both));
        rightClick(dw, middle(dw, both));
        click(dw, middle(dw, selected), true);
        rightClick(dw, middle(dw, rightClicked));
    }
};

TEST_F(SaveDb, LibraryModeImportsTheLayoutWithABeepAndLeavesThePageRecordsAlone)
{
    ASSERT_TRUE(edit(QStringLiteral("01"), QStringLiteral("收据示范"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        ui::DwControl *dw = p->dw_1;
        responder.answerPopup(QString()).answerPopup(QString());
        markSome(p, QStringLiteral("fds_sjh"), QStringLiteral("fdn_mxje"), QStringLiteral("tb_zl_ejfyb_fds_ejfymc"));
        press(dw, Qt::Key_Right);
        responder.answer(1, kSaved);
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_3")));
        EXPECT_EQ(responder.beeps(), 1);
        const QString stored = dw::libraryExport(library(), QStringLiteral("d_cw_sksj_td"));
        EXPECT_EQ(stored, dw->describe(QStringLiteral("DataWindow.Syntax")));
        EXPECT_FALSE(stored.contains(QStringLiteral("11827400")));
        // The selection stays, unmarked: the arrow keys still move it.
        EXPECT_EQ(p->io_dwos, (QStringList{QStringLiteral("tb_zl_ejfyb_fds_ejfymc"), QStringLiteral("fds_sjh")}));
        EXPECT_EQ(dw->describe(QStringLiteral("fds_sjh.X")), QStringLiteral("2275"));
        press(dw, Qt::Key_Right);
        EXPECT_EQ(dw->describe(QStringLiteral("fds_sjh.X")), QStringLiteral("2280"));
        EXPECT_EQ(p->il_bgys, -1);
    }));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(reader().selectValue(QStringLiteral("select count(*) from tb_gy_tdyz where fdt_tdyf is not null")).toInt() == 0);
    ui::DwControl fresh;
    fresh.create(dw::libraryExport(library(), QStringLiteral("d_cw_sksj_td")));
    EXPECT_EQ(fresh.describe(QStringLiteral("fds_sjh.X")), QStringLiteral("2275"));
}

TEST_F(SaveDb, DatabaseModeStoresExactlyTheTextsBytesWithoutABeep)
{
    addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), kLayout);
    const QStringList before = dw::libraryEntries(library());
    for (const char *flag : {"1", "null"}) {
        SCOPED_TRACE(flag);
        ASSERT_EQ(db().execute(QStringLiteral("update tb_gy_tdmc set fdb_dyfs = %1 where fds_tdbm = '09'").arg(QLatin1String(flag))), 0);
        ASSERT_EQ(db().execute("update tb_gy_tdyz set fdt_tdyf = ? where fds_sjck = 'd_t1'", {vq::text::toCp936(kLayout)}), 0);
        responder.clear();
        QString shown;
        ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
            uo_tdset *p = page(w, 1);
            responder.answerPopup(QString()).answerPopup(QString());
            markSome(p, QStringLiteral("c_b"), QStringLiteral("c_c"), QStringLiteral("k_1"));
            press(p->dw_1, Qt::Key_Down);
            responder.answer(1, kSaved);
            ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_3")));
            shown = p->dw_1->describe(QStringLiteral("DataWindow.Syntax"));
        }));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.beeps(), 0);
        const QByteArray stored = storedPage(reader(), QStringLiteral("d_t1"));
        EXPECT_EQ(stored, vq::text::toCp936(shown));
        EXPECT_EQ(stored.size(), vq::text::toCp936(shown).size());
        EXPECT_FALSE(stored.contains("11827400"));
        // The opaque white field right-clicked while selected is stored unmarked; the others as they were.
        ui::DwControl fresh;
        ASSERT_EQ(fresh.create(vq::text::fromCp936(stored)), 1);
        EXPECT_EQ(background(&fresh, QStringLiteral("k_1")), QStringLiteral("536870912/1"));
        EXPECT_EQ(background(&fresh, QStringLiteral("c_c")), QStringLiteral("536870912/1"));
        EXPECT_EQ(fresh.describe(QStringLiteral("k_1.Y")), QStringLiteral("13"));
        EXPECT_EQ(dw::libraryEntries(library()), before);
    }
}

class SaveManualCommitDb : public SaveDb {
protected:
    bool programAutoCommit() const override { return false; }
};

TEST_F(SaveManualCommitDb, TheStoredLayoutIsCommitted)
{
    addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), kLayout);
    ASSERT_EQ(db().commit(), 0);
    QString shown;
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        p->dw_1->modify(QStringLiteral("c_a.X=777"));
        responder.answer(1, kSaved);
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_3")));
        shown = p->dw_1->describe(QStringLiteral("DataWindow.Syntax"));
        EXPECT_FALSE(db().inTransaction());
    }));
    EXPECT_EQ(storedPage(reader(), QStringLiteral("d_t1")), vq::text::toCp936(shown));
}

TEST_F(SaveDb, RefusedSavesAreToldAndKeepWhatWasStored)
{
    addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), kLayout);
    const QString library = this->library();
    struct Case {
        const char *name;
        const char *tdbm, *yzmc;
        std::function<void(uo_tdset *)> prepare;
        QString message;
        int beeps;
    };
    const QString readOnly = QStringLiteral("保存位置失败,请检查文件\r\n") + w_wztz::libraryPath(gs_workpath)
                             + QStringLiteral("\r\n是否具有只读属性，若有,改成存档文件");
    const Case cases[] = {
        {"a_read_only_library", "01", "收据示范",
         [library](uo_tdset *) { QFile::setPermissions(library, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther); }, readOnly, 1},
        {"a_text_the_code_page_cannot_hold", "09", "样张",
         [](uo_tdset *p) { p->dw_1->modify(QStringLiteral("t_1.Text='\U0001F600'")); }, QStringLiteral("保存位置失败...!,请检查文件\r\n"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.clear();
        const QString entry = dw::libraryExport(library, QStringLiteral("d_cw_sksj_td"));
        ASSERT_TRUE(edit(QString::fromLatin1(c.tdbm), QString::fromUtf8(c.yzmc), [&](w_wztz *w) {
            uo_tdset *p = page(w, 1);
            p->dw_1->modify(p->is_col.value(0) + QStringLiteral(".X=5"));
            c.prepare(p);
            responder.answer(1, c.message);
            ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_3")));
            ASSERT_EQ(responder.messages().size(), 1);
            EXPECT_EQ(responder.messages().at(0).text, c.message);
            EXPECT_EQ(responder.messages().at(0).title, gs_ts);
            EXPECT_EQ(responder.messages().at(0).icon, ui::Icon::StopSign);
        }));
        EXPECT_EQ(responder.beeps(), c.beeps);
        EXPECT_EQ(dw::libraryExport(library, QStringLiteral("d_cw_sksj_td")), entry);
        EXPECT_TRUE(storedPage(reader(), QStringLiteral("d_t1")) == vq::text::toCp936(kLayout));
        QFile::setPermissions(library, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(SaveDb, APageFoundInNoPageRowIsSavedToTheLibraryFile)
{
    addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), kLayout);
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        // Meanwhile the page row went (the system initialisation of another workstation).
        auto other = secondConnection();
        ASSERT_EQ(other->execute("delete from tb_gy_tdyz where fds_sjck = 'd_t1'"), 0);
        responder.answer(1, kSaved);
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_3")));
        EXPECT_EQ(responder.beeps(), 1);
        EXPECT_EQ(dw::libraryExport(library(), QStringLiteral("d_t1")), p->dw_1->describe(QStringLiteral("DataWindow.Syntax")));
    }));
}

TEST_F(SaveDb, TheTestPrintShowsTheSampleValues)
{
    const QString pdf = workDir() + QStringLiteral("test.pdf");
    ASSERT_TRUE(edit(QStringLiteral("01"), QStringLiteral("收据示范"), [&](w_wztz *w) {
        uo_tdset *p = page(w, 1);
        p->dw_1->modify(QStringLiteral("DataWindow.Print.Filename='%1'").arg(pdf));
        ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_4")));
    }));
    EXPECT_TRUE(responder.messages().isEmpty());
    const QString text = pdfText(pdf);
    for (const char *shown : {"0000001", "2002-0000001", "水费", "35.00", "操作员"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
}
