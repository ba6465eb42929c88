// "套打位置调整" opened by name with the template code and sample sheet: its pages in page order
// from the template library file or the page records, a page without a usable layout, the
// levelling button, the wide-line contract's box, the sample values, and the missing library.

#include "EditorFixture.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"

using namespace vq;
using namespace vq::test;

TEST(TemplateLibraryPath, OneSeparatorBeforeTheFileWhateverTheFolderEndsWith)
{
    for (const char *folder : {"C:\\vq\\", "C:\\vq"})
        EXPECT_EQ(w_wztz::libraryPath(QString::fromLatin1(folder)), QStringLiteral("C:\\vq\\vqwy_td.pbl")) << folder;
    EXPECT_EQ(w_wztz::libraryPath(QStringLiteral("/work/vq/")), QStringLiteral("/work/vq/vqwy_td.pbl"));
}

TEST_F(EditorDb, PagesComeInPageOrderAndOnlyAUsableLayoutIsEditable)
{
    addPage(QStringLiteral("第三页"), 3, QStringLiteral("d_t3"), kLayout, QStringLiteral("2"));
    addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), QVariant());
    addPage(QStringLiteral("第二页"), 2, QStringLiteral("d_t2"), QStringLiteral("datawindow(units=0 header(height="));
    struct Case { const char *caption; bool editable; bool levelling; };
    const Case cases[] = {{"第一页", false, false}, {"第二页", false, false}, {"第三页", true, true}};
    ASSERT_TRUE(edit(QStringLiteral("09"), QStringLiteral("样张"), [&](w_wztz *w) {
        EXPECT_EQ(w->title(), QStringLiteral("套打位置调整"));
        ASSERT_EQ(w->tab_1->count(), 3);
        EXPECT_EQ(w->tab_1->selectedTab(), 1);
        for (int i = 0; i < 3; ++i) {
            const Case &c = cases[i];
            SCOPED_TRACE(c.caption);
            uo_tdset *p = page(w, i + 1);
            ASSERT_TRUE(p);
            EXPECT_EQ(w->tab_1->tabText(i), QString::fromUtf8(c.caption));
            EXPECT_EQ(p->ib_cl, c.editable);
            for (QWidget *cmd : std::initializer_list<QWidget *>{p->cb_1, p->cb_2, p->cb_xm, p->cb_7, p->cb_5, p->cb_3, p->em_1, p->cb_4})
                EXPECT_EQ(cmd->isEnabled(), c.editable) << cmd->objectName().toStdString();
            EXPECT_TRUE(p->cb_10->isEnabled());
            EXPECT_TRUE(p->cb_6->isEnabled());
            EXPECT_EQ(p->cb_xm->isVisibleTo(p), c.levelling);
            EXPECT_FALSE(p->cbx_2->isVisibleTo(p));
            EXPECT_EQ(p->sle_bz->text(), QString::fromLatin1(c.levelling ? "2" : "1"));
        }
        // Only the columns and computed fields of the layout can be moved and resized.
        uo_tdset *p = page(w, 3);
        EXPECT_EQ(p->is_col, (QStringList{QStringLiteral("c_a"), QStringLiteral("k_1"), QStringLiteral("c_b"), QStringLiteral("c_c")}));
        for (const char *name : {"c_a", "k_1", "c_c"})
            EXPECT_EQ(p->dw_1->describe(QString::fromLatin1(name) + QStringLiteral(".Moveable")), QStringLiteral("1")) << name;
        EXPECT_NE(p->dw_1->describe(QStringLiteral("t_1.Moveable")), QStringLiteral("1"));
        EXPECT_EQ(p->dw_1->rowCount(), 1);
        EXPECT_EQ(p->sle_dw->text(), QStringLiteral("d_t3"));
        EXPECT_EQ(p->sle_path->text(), w->is_pbl);
    }));
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(EditorDb, TheShippedPagesOpenFromTheLibraryFile)
{
    struct Case { const char *tdbm, *yzmc, *field; };
    const Case cases[] = {
        {"01", "收据示范", "fds_sjh"}, {"01", "收据1", "fds_sjh"}, {"01", "收据2", "fds_sjh"}, {"01", "收据3", "fds_sjh"},
        {"02", "走表收据示范", "fdn_qsds"}, {"04", "缴款通知单", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.yzmc);
        ASSERT_TRUE(edit(QString::fromLatin1(c.tdbm), QString::fromUtf8(c.yzmc), [&](w_wztz *w) {
            ASSERT_EQ(w->tab_1->count(), 1);
            uo_tdset *p = page(w, 1);
            EXPECT_EQ(w->tab_1->tabText(0), QStringLiteral("第一页"));
            EXPECT_TRUE(p->ib_cl);
            EXPECT_FALSE(p->is_col.isEmpty());
            if (c.field)
                EXPECT_TRUE(p->is_col.contains(QString::fromLatin1(c.field)));
            EXPECT_EQ(p->dw_1->describe(p->is_col.value(0) + QStringLiteral(".Moveable")), QStringLiteral("1"));
        }));
    }
}

TEST_F(EditorDb, AMissingLibraryFileIsToldAndClosesTheWindowWhereverTheTemplateKeepsItsPages)
{
    addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), kLayout);
    ASSERT_TRUE(QFile::remove(library()));
    for (const char *tdbm : {"01", "09"}) {
        SCOPED_TRACE(tdbm);
        responder.clear();
        responder.answer(1);
        EXPECT_FALSE(edit(QString::fromLatin1(tdbm), QString::fromUtf8(tdbm[1] == '1' ? "收据示范" : "样张"), [](w_wztz *) {}));
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages().at(0).title, QStringLiteral("信息提示"));
        EXPECT_EQ(responder.messages().at(0).text, QStringLiteral("文件") + w_wztz::libraryPath(gs_workpath) + QStringLiteral("不存在\r\n不能调整打印位置!"));
        responder.clear();   // the script for the window that never stayed open
    }
}

TEST_F(EditorDb, SampleValuesFillTheReceiptPagesOnly)
{
    addSuperUser(QStringLiteral("1"));   // the server's date is read through the operators table
    struct Case { const char *tdbm, *yzmc; std::vector<std::pair<const char *, const char *>> values; };
    const Case cases[] = {
        {"01", "收据2", {{"fds_ejfymc", "收费项目"}, {"fds_fjh", ""}}},
        {"01", "收据示范", {{"fds_fjh", "0000001"}, {"fds_sjh", "2002-0000001"}, {"tb_zl_ejfyb_fds_ejfymc", "水费"},
                            {"fdn_mxje", "35.00"}, {"fds_czybm", "操作员"}, {"fdn_ysje", ""}}},
        {"02", "走表收据示范", {{"fds_fjh", "0000001"}, {"fdn_ysje", "35.00"}, {"fds_ksyf", "200212"}, {"fds_jsyf", "200212"},
                                {"fdn_qsds", "123.00"}, {"fdn_jsds", "150.00"}, {"tb_zl_ejfyb_fds_ejfymc", ""}}},
        {"01", "收据1", {{"fds_fjh", ""}, {"fds_sjh", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.yzmc);
        ASSERT_TRUE(edit(QString::fromLatin1(c.tdbm), QString::fromUtf8(c.yzmc), [&](w_wztz *w) {
            ui::DwControl *dw = page(w, 1)->dw_1;
            for (const auto &[column, value] : c.values) {
                const QString col = QString::fromLatin1(column);
                const QString got = dw->isItemNull(1, col) ? QString()
                                    : col.startsWith(u"fdn_") ? dw->getItemNumber(1, col).toString(2)
                                                              : dw->getItemString(1, col);
                EXPECT_EQ(got, QString::fromUtf8(value)) << column;
            }
            if (QString::fromUtf8(c.yzmc) == u"收据示范") {
                const QDateTime date = dw->getItemDateTime(1, QStringLiteral("fdd_sfrq"));
                EXPECT_EQ(date.date(), reader().serverNow().date()) << dw->getItemString(1, QStringLiteral("fdd_sfrq")).toStdString();
                EXPECT_EQ(date.time(), QTime(0, 0));
            }
        }));
    }
}

TEST_F(EditorDb, TheWideLineContractShowsTheFourthPageBoxWhereItsLayoutHasTheContractNumber)
{
    const QString hth = QStringLiteral("text(name=fds_hth band=header x=2700 y=10 width=300 height=60 text=\"合同号\" visible=%1 )\n");
    const QString withHth = kLayout + hth.arg(1);
    QString hidden = withHth;
    hidden.replace(QStringLiteral("visible=1 )"), QStringLiteral("visible=0 )"));
    ASSERT_EQ(db().execute("update tb_gy_tdmc set fdb_dyfs = 1 where fds_tdbm = '03'"), 0);
    for (const auto &[name, order, layout] : {std::tuple{"第一页", 1, withHth}, std::tuple{"第二页", 2, hidden}, std::tuple{"第三页", 3, kLayout}})
        ASSERT_EQ(db().execute("insert into tb_gy_tdyz (fds_tdbm, fds_yzmc, fds_ys, fdn_szym, fds_sjck, fdb_yzlx, fdt_tdyf) values ('03', ?, ?, ?, ?, '1', ?)",
                               {QStringLiteral("合同样张"), QString::fromUtf8(name), order, QStringLiteral("d_h%1").arg(order), vq::text::toCp936(layout)}),
                  0);
    struct Case { const char *inUse; bool shown[3]; bool checked[3]; };
    const Case cases[] = {
        {"成都市购房预售合同(宽行)", {true, true, false}, {false, true, false}},
        {"成都市购房预售合同", {false, false, false}, {false, false, false}},
        {"其他(宽行)", {false, false, false}, {false, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.inUse);
        ASSERT_EQ(db().execute("update tb_gy_tdmc set fds_yzmc = ? where fds_tdbm = '03'", {QString::fromUtf8(c.inUse)}), 0);
        ASSERT_TRUE(edit(QStringLiteral("03"), QStringLiteral("合同样张"), [&](w_wztz *w) {
            ASSERT_EQ(w->tab_1->count(), 3);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(page(w, i + 1)->cbx_2->isVisibleTo(page(w, i + 1)), c.shown[i]) << i;
                EXPECT_EQ(page(w, i + 1)->cbx_2->isChecked(), c.checked[i]) << i;
            }
        }));
    }
}

TEST_F(EditorDb, EscOrTheCloseButtonClosesTheWindow)
{
    for (const char *how : {"cb_1", "esc_window", "esc_canvas"}) {
        SCOPED_TRACE(how);
        bool closed = false;
        ASSERT_TRUE(edit(QStringLiteral("01"), QStringLiteral("收据示范"), [&](w_wztz *w) {
            const std::string h = how;
            if (h == "cb_1")
                vq::test::click(w, QStringLiteral("cb_1"));
            else if (h == "esc_window")
                vq::test::key(w, QStringLiteral("tab_1"), Qt::Key_Escape);
            else
                press(page(w, 1)->dw_1, Qt::Key_Escape);
            processEvents();
            closed = !ui::isValid(w) || !w->isOpen();
        }));
        EXPECT_TRUE(closed);
    }
}
