// The sample sheet's pages: the list in page order, each page loaded from the template library
// file with the print layout's initial values and the demonstration data, a layout that cannot
// be read or built stopping the load; the page set-up and the note of the shown page.

#include "SampleSheetFixture.h"

#include <sqlite3.h>

using namespace vq;
using namespace vq::test;

namespace {
// The test layout with initial values handed over by tag: only the exact "1" counts.
QString tagged()
{
    QString t = kLayout;
    t.replace(QStringLiteral("name=c_a dbname=\"c_a\" )"), QStringLiteral("name=c_a dbname=\"c_a\" initial=\"甲\" )"));
    t.replace(QStringLiteral("name=c_b dbname=\"c_b\" )"), QStringLiteral("name=c_b dbname=\"c_b\" initial=\"乙\" )"));
    t.replace(QStringLiteral("name=c_c dbname=\"c_c\" )"), QStringLiteral("name=c_c dbname=\"c_c\" initial=\"3\" )"));
    t.replace(QStringLiteral("column(name=c_a band=header id=1"), QStringLiteral("column(name=c_a tag=\"1\" band=header id=1"));
    t.replace(QStringLiteral("column(name=c_b band=detail id=2"), QStringLiteral("column(name=c_b tag=\"1 \" band=detail id=2"));
    t.replace(QStringLiteral("column(name=c_c band=detail id=3"), QStringLiteral("column(name=c_c tag=\"01\" band=detail id=3"));
    return t;
}
} // namespace

class SampleSheetPagesDb : public SampleSheetDb {
protected:
    // An entry whose text no layout can be built from (the library's own import refuses one).
    void breakLayout(const QString &entry)
    {
        putLayout(entry, kLayout);
        sqlite3 *lib = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(library()).constData(), &lib), SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(lib, "update vq_entry set syntax = 'datawindow(units=0 ' where name = ?", -1, &st, nullptr), SQLITE_OK);
        const QByteArray name = entry.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(lib);
    }
    static bool emptyPage(ui::DwControl *dw)
    {
        return dw->rowCount() == 0 && dw->describe(QStringLiteral("datawindow.objects")).isEmpty();
    }
};

TEST_F(SampleSheetPagesDb, APageLoadsOrStopsAtTheLayoutThatCannotBeReadOrBuilt)
{
    struct Case {
        const char *name;
        const char *xsck;    // "" no page
        const char *sjck;    // null: a null name
        const char *message; // "" none
        bool shown;          // the display page is shown with its row
        bool initial;        // and took the print layout's initial values
    };
    const Case cases[] = {
        {"no pages", "", "", "", false, false},
        {"display entry missing", "d_none", "d_t9_print", "读取报表定义时出错!", false, false},
        {"display unbuildable", "d_t9_broken", "d_t9_print", "生成报表时出错!\n", false, false},
        {"print entry missing", "d_t9_show", "d_none", "读取报表定义时出错!", true, false},
        {"print name null", "d_t9_show", nullptr, "读取报表定义时出错!", true, false},
        {"print unbuildable", "d_t9_show", "d_t9_broken", "生成报表时出错!\n", true, false},
        {"loaded", "d_t9_show", "d_t9_print", "", true, true},
    };
    putLayout(QStringLiteral("d_t9_show"), kLayout);
    putLayout(QStringLiteral("d_t9_print"), tagged());
    breakLayout(QStringLiteral("d_t9_broken"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute("delete from tb_gy_tdyz where fds_tdbm = '09'"), 0);
        db().commit();
        if (*c.xsck)
            addSheetPage(QStringLiteral("第一页"), 1, QString::fromLatin1(c.xsck),
                         c.sjck ? QVariant(QString::fromLatin1(c.sjck)) : QVariant(QMetaType(QMetaType::QString)));
        responder.clear();
        if (*c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        openSheet(QStringLiteral("测试"), [&](w_tdyzxz *w) {
            EXPECT_EQ(w->ddlb_1->count(), *c.xsck ? 1 : 0);
            EXPECT_EQ(responder.messages().size(), *c.message ? 1 : 0);
            EXPECT_EQ(responder.beeps(), *c.message ? 1 : 0);
            if (*c.message) {
                EXPECT_EQ(responder.messages().front().title, gs_ts);
            }
            if (QString::fromUtf8(c.message).startsWith(u"生成")) {
                EXPECT_GT(responder.messages().front().text.size(), 9) << "the engine's reason follows";
            }
            EXPECT_EQ(!emptyPage(w->dw_1), c.shown);
            if (c.shown) {
                EXPECT_EQ(w->dw_1->rowCount(), 1);
            }
            // Only the exact tag "1" hands its initial value over.
            EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("c_a")), c.initial ? QStringLiteral("甲") : QString());
            EXPECT_TRUE(w->dw_1->isItemNull(1, QStringLiteral("c_b")) || !c.shown);
            EXPECT_TRUE(w->dw_1->isItemNull(1, QStringLiteral("c_c")) || !c.shown);
            if (c.initial) {
                EXPECT_EQ(w->dw_2->rowCount(), 1);
            }
        });
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(SampleSheetPagesDb, ThePagesAreListedInPageOrderFromTheLibraryInTheWorkFolder)
{
    putLayout(QStringLiteral("d_t9_show"), kLayout);
    putLayout(QStringLiteral("d_t9_print"), tagged());
    putLayout(QStringLiteral("d_t9_print2"), kLayout);
    addSheetPage(QStringLiteral("第二页"), 2, QStringLiteral("d_t9_print2"), QStringLiteral("d_t9_print2"));
    addSheetPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t9_show"), QStringLiteral("d_t9_print"));
    // The work folder as the program holds it, its last separator "\\" or none: one path.
    const QString folder = gs_workpath;
    const QString bare = folder.chopped(1);
    for (const QString &path : {bare, bare + u'\\'}) {
        SCOPED_TRACE(path.toStdString());
        gs_workpath = path;
        openSheet(QStringLiteral("测试"), [&](w_tdyzxz *w) {
            EXPECT_EQ(w->is_pbl, bare + QStringLiteral("\\vqwy_td.pbl"));
            ASSERT_EQ(w->ddlb_1->count(), 2);
            EXPECT_EQ(w->ddlb_1->text(1), QStringLiteral("第一页"));
            EXPECT_EQ(w->ddlb_1->text(2), QStringLiteral("第二页"));
            EXPECT_EQ(w->is_bbmc, QStringLiteral("d_t9_show"));
        });
    }
    gs_workpath = folder;

    // Loading the page on show again: highlight gone, typed values replaced by the initial ones.
    openSheet(QStringLiteral("测试"), [&](w_tdyzxz *w) {
        click(w->dw_1, middle(w->dw_1, QStringLiteral("c_a")));
        ASSERT_EQ(w->ii_i, 1);
        w->dw_1->setItem(1, QStringLiteral("c_a"), QStringLiteral("改过"));
        w->ddlb_1->trigger(QStringLiteral("selectionchanged"), {1});
        EXPECT_EQ(w->ii_i, 0);
        EXPECT_EQ(background(w->dw_1, QStringLiteral("c_a")), QStringLiteral("536870912/1"));
        EXPECT_EQ(w->dw_1->rowCount(), 1);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("c_a")), QStringLiteral("甲"));
        // The second page by the list, as the operator picks it.
        w->ddlb_1->selectItem(2);
        w->ddlb_1->trigger(QStringLiteral("selectionchanged"), {2});
        EXPECT_EQ(w->is_bbmc, QStringLiteral("d_t9_print2"));
    });
}

TEST_F(SampleSheetPagesDb, TheShippedSamplesGetTheirDemonstrationDataOrTheNote)
{
    const char *const demo[] = {"fds_fjh", "fds_sjh", "fds_khmc", "fdd_sfrq", "fds_ejfybm", "fds_bz", "tb_zl_ejfyb_fds_ejfymc",
                                "fdn_mxje", "fds_czybm", "fdn_ysje", "fds_ksyf", "fds_jsyf", "fdn_qsds", "fdn_jsds"};
    struct Case {
        const char *label;
        const char *code;
        const char *sample;
        int values;   // demonstration values on the page
        bool note;
    };
    const Case cases[] = {
        {"收据", "01", "收据示范", 9, false},
        {"走表收据", "02", "走表收据示范", 13, false},
        {"收据", "01", "收据1", -1, true},
        {"收据", "01", "收据2", 0, false},
        {"购房合同", "03", "购房合同示范", -2, false},   // no pages shipped
        {"缴款通知单", "04", "缴款通知单", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sample);
        ASSERT_EQ(db().execute("update tb_gy_tdmc set fds_yzmc = ? where fds_tdbm = ?",
                               {QString::fromUtf8(c.sample), QString::fromLatin1(c.code)}),
                  0);
        db().commit();
        openSheet(QString::fromUtf8(c.label), [&](w_tdyzxz *w) {
            EXPECT_TRUE(responder.messages().isEmpty());
            if (c.values == -2) {
                EXPECT_EQ(w->ddlb_1->count(), 0);
                EXPECT_EQ(w->dw_1->rowCount(), 0);
                return;
            }
            ASSERT_EQ(w->dw_1->rowCount(), 1);
            EXPECT_EQ(w->sle_1->isVisible(), c.note);
            EXPECT_EQ(w->st_3->isVisible(), c.note);
            if (c.note) {
                EXPECT_EQ(w->sle_1->text(), w->dw_1->getItemString(1, QStringLiteral("fds_bz")));
                return;
            }
            int set = 0;
            for (const char *column : demo)
                if (w->dw_1->describe(QLatin1String(column) + QStringLiteral(".Type")) == u"column"
                    && !w->dw_1->isItemNull(1, QLatin1String(column)))
                    ++set;
            EXPECT_EQ(set, c.values);
        });
    }
}

TEST_F(SampleSheetPagesDb, TheNoteGoesOntoBothLayoutsAndNeverFails)
{
    ASSERT_EQ(db().execute("update tb_gy_tdmc set fds_yzmc = ? where fds_tdbm = '01'", {QStringLiteral("收据1")}), 0);
    db().commit();
    openSheet(QStringLiteral("收据"), [&](w_tdyzxz *w) {
        ASSERT_TRUE(w->sle_1->isVisible());
        const QVariantList before = stored(QStringLiteral("01"));
        ASSERT_TRUE(vq::test::type(w, QStringLiteral("sle_1"), QStringLiteral("本月已清")));
        vq::test::key(w, QStringLiteral("sle_1"), Qt::Key_Return);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_bz")), QStringLiteral("本月已清"));
        EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_bz")), QStringLiteral("本月已清"));
        // After "保存初始值" the print layout has no row: the note still goes onto the page.
        responder.answer(1, QStringLiteral("保存成功!"));
        w->cb_9->trigger(QStringLiteral("clicked"));
        ASSERT_EQ(w->dw_2->rowCount(), 0);
        ASSERT_TRUE(vq::test::type(w, QStringLiteral("sle_1"), QStringLiteral("下月")));
        vq::test::key(w, QStringLiteral("sle_1"), Qt::Key_Return);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_bz")), QStringLiteral("下月"));
        EXPECT_EQ(w->dw_2->rowCount(), 0);
        EXPECT_EQ(stored(QStringLiteral("01")), before);
    });
    // With the note shown, the display layout took the values.
    dw::DataStore shown;
    ASSERT_EQ(shown.create(storedLayout(QStringLiteral("d_cw_sksj1"))), 1);
    EXPECT_EQ(shown.describe(QStringLiteral("fds_bz.initial")), QStringLiteral("本月已清"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(SampleSheetPagesDb, ThePageSetUpIsStoredForTheTemplateAndTakenByThePage)
{
    openSheet(QStringLiteral("收据"), [&](w_tdyzxz *w) {
        bool ran = false;
        responder.onWindow(QStringLiteral("w_printsetup"), [&](ui::Window *setup) {
            ran = true;
            ASSERT_TRUE(vq::test::click(setup, QStringLiteral("rb_2")));   // 横向
            ASSERT_TRUE(vq::test::click(setup, QStringLiteral("cb_1")));
        });
        ASSERT_TRUE(vq::test::click(w, QStringLiteral("cb_8")));
        EXPECT_TRUE(ran);
        QVariantList row;
        reader().selectInto(QStringLiteral("select fdn_dyfx from tb_gy_tdmc where fds_tdbm = '01'"), {}, row);
        EXPECT_EQ(row.value(0).toInt(), 1);
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.print.orientation")), QStringLiteral("1"));
    });
}
