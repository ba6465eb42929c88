// "套打位置调整" opened by name with the template code and sample sheet: its pages in page order
// from the template library file or the page records, a page without a usable layout, the
// levelling button, the wide-line contract's box, the sample values, and the missing library.

#include "EditorFixture.h"

#include "runtime/dw/LayoutLibrary.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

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
            if (c.field) {
                EXPECT_TRUE(p->is_col.contains(QString::fromLatin1(c.field)));
            }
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

// A damaged library file is told as a missing one is, rather than opening blank pages.
TEST_F(EditorDb, ADamagedLibraryFileIsToldAndClosesTheWindow)
{
    addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t1"), kLayout);
    for (const QByteArray &bytes : {QByteArray(8192, 'x'), QByteArray("SQLite format 3", 16) + QByteArray(4080, '\xff')}) {
        {
            QFile f(library());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
            f.write(bytes);
        }
        responder.clear();
        responder.answer(1);
        EXPECT_FALSE(edit(QStringLiteral("09"), QStringLiteral("样张"), [](w_wztz *) {}));
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages().at(0).title, QStringLiteral("信息提示"));
        EXPECT_EQ(responder.messages().at(0).text, QStringLiteral("文件") + w_wztz::libraryPath(gs_workpath) + QStringLiteral("已损坏\r\n不能调整打印位置!"));
        responder.clear();
    }
}

// A library damaged in the middle reads as sound until the damaged page is reached: the file is
// checked whole as the window opens and again before 保存 writes; a damaged one is told, and never
// written back.
TEST_F(EditorDb, ALibraryDamagedInTheMiddleIsToldAndNeverWrittenBack)
{
    const QString told = QStringLiteral("文件") + w_wztz::libraryPath(gs_workpath) + QStringLiteral("已损坏\r\n不能调整打印位置!");
    QByteArray sound;
    {
        QFile f(library());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        sound = f.readAll();
    }
    ASSERT_GT(sound.size(), 80 * 1024);
    // The page holding the middle of the receipt's layout, the entry the window opens.
    const QByteArray middle = dw::libraryExport(library(), QStringLiteral("d_cw_sksj_td")).toUtf8().mid(1500, 64);
    ASSERT_EQ(middle.size(), 64);
    const qsizetype at = sound.indexOf(middle);
    ASSERT_GT(at, 0);
    auto put = [&](const QByteArray &bytes) {
        QFile f(library());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    auto bytesNow = [&] {
        QFile f(library());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto damaged = [&](qsizetype offset, qsizetype length) {
        QByteArray b = sound;
        b.replace(offset, length, QByteArray(length, 'x'));
        return b;
    };
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"4 KiB of garbage at 8 KiB", damaged(8 * 1024, 4 * 1024)},
        {"8 KiB of garbage at 64 KiB", damaged(64 * 1024, 8 * 1024)},
        {"the page of the entry opened", damaged(at / 4096 * 4096, 4096)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        put(c.bytes);
        responder.clear();
        responder.answer(1, told);
        EXPECT_FALSE(edit(QStringLiteral("01"), QStringLiteral("收据示范"), [](w_wztz *) {}));
        EXPECT_EQ(responder.messageTexts(), QStringList{told});
        EXPECT_EQ(bytesNow(), c.bytes);
        responder.clear();
    }
    // Damaged while the window is open: 保存 finds it and writes nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("保存: ") + c.name);
        put(sound);
        responder.clear();
        ASSERT_TRUE(edit(QStringLiteral("01"), QStringLiteral("收据示范"), [&](w_wztz *w) {
            uo_tdset *p = page(w, 1);
            ASSERT_TRUE(p->ib_cl);
            put(c.bytes);
            responder.answer(1, told);
            ASSERT_TRUE(vq::test::click(p, QStringLiteral("cb_3")));
            EXPECT_EQ(responder.messageTexts(), QStringList{told});
        }));
        EXPECT_EQ(bytesNow(), c.bytes);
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

// A field moved and not saved: 关闭, Esc and the close box drop the move, unasked; each page keeps
// what its own save stored.
TEST_F(EditorDb, EscOrTheCloseButtonClosesTheWindow)
{
    for (const char *how : {"cb_1", "esc_window", "esc_canvas", "close_box"}) {
        SCOPED_TRACE(how);
        bool closed = false;
        QString entry, before;
        responder.clear();
        ASSERT_TRUE(edit(QStringLiteral("01"), QStringLiteral("收据示范"), [&](w_wztz *w) {
            ui::DwControl *canvas = page(w, 1)->dw_1;
            entry = page(w, 1)->sle_dw->text();
            before = dw::libraryExport(library(), entry);
            const QString field = canvas->describe(QStringLiteral("datawindow.objects")).section(u'\t', 0, 0);
            ASSERT_FALSE(field.isEmpty());
            ASSERT_EQ(canvas->modify(field + QStringLiteral(".x = '777'")), QString());
            const std::string h = how;
            if (h == "cb_1")
                vq::test::click(w, QStringLiteral("cb_1"));
            else if (h == "esc_window")
                vq::test::key(w, QStringLiteral("tab_1"), Qt::Key_Escape);
            else if (h == "esc_canvas")
                press(page(w, 1)->dw_1, Qt::Key_Escape);
            else
                closeByFrame(w);
            processEvents();
            closed = !ui::isValid(w) || !w->isOpen();
        }));
        EXPECT_TRUE(closed);
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(dw::libraryExport(library(), entry), before);
    }
}

TEST_F(EditorDb, TheLoadersAnswerWhetherAPageWasLoaded)
{
    addPage(QStringLiteral("第一页"), 1, QStringLiteral("d_not_in_the_library"), kLayout);
    uo_tdset p(nullptr);
    p.is_pbl = w_wztz::libraryPath(gs_workpath);
    struct Case { const char *name, *tdbm, *yzmc; bool library; int result; bool told; };
    const Case cases[] = {
        {"the_receipt_page", "01", "收据示范", true, 1, false},
        {"no_page_record", "01", "无此样张", true, -1, false},
        {"no_such_entry", "09", "样张", true, -1, false},
        {"no_library_file", "01", "收据示范", false, -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.library) {
            ASSERT_TRUE(QFile::remove(library()));
        }
        responder.clear();
        if (c.told)
            responder.answer(1, QStringLiteral("不能调整打印位置!"));
        p.is_tdbm = QString::fromLatin1(c.tdbm);
        p.is_yzmc = QString::fromUtf8(c.yzmc);
        dw::DataStore ds;
        EXPECT_EQ(p.uf_importds(&ds), c.result);
        ui::DwControl dw;
        if (c.told)
            responder.answer(1, QStringLiteral("不能调整打印位置!"));
        EXPECT_EQ(p.uf_importdw(&dw), c.result);
        EXPECT_EQ(dw.describe(QStringLiteral("fds_sjh.X")) == u"2270", c.result == 1);
        EXPECT_EQ(responder.messages().size(), c.told ? 2 : 0);
    }
}

TEST_F(EditorDb, CurrentValuesBecomeInitialValuesWhateverTheyHold)
{
    uo_tdset p(nullptr);
    ui::DwControl dw;
    ASSERT_EQ(dw.create(QStringLiteral("datawindow(units=0 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
                                       "table(column=(type=char(10) name=a dbname=\"a\" )\ncolumn=(type=decimal(2) name=b dbname=\"b\" )\n"
                                       "column=(type=time name=c dbname=\"c\" )\ncolumn=(type=char(10) name=d dbname=\"d\" )\n"
                                       "column=(type=char(10) name=e dbname=\"e\" )\n)\n"
                                       "column(name=a band=detail id=1 x=0 y=0 width=100 height=60 )\n"
                                       "column(name=b band=detail id=2 x=100 y=0 width=100 height=60 )\n"
                                       "column(name=c band=detail id=3 x=200 y=0 width=100 height=60 )\n"
                                       "column(name=d band=detail id=4 x=300 y=0 width=100 height=60 )\n"
                                       "column(name=e band=detail id=5 x=400 y=0 width=100 height=60 )\n")),
              1);
    // Twice, as the editor may: a second row, the names listed once.
    p.uf_setini(&dw);
    p.uf_setini(&dw);
    EXPECT_EQ(dw.rowCount(), 2);
    dw.setItem(1, QStringLiteral("a"), QStringLiteral("ABC"));
    dw.setItem(1, QStringLiteral("b"), *Decimal::parse(QStringLiteral("35")));
    dw.setItem(1, QStringLiteral("c"), QTime(12, 30));
    dw.setItem(1, QStringLiteral("d"), QStringLiteral("it's \"q\""));
    EXPECT_EQ(p.wf_ini(&dw), 1);
    EXPECT_EQ(dw.describe(QStringLiteral("a.Initial")), QStringLiteral("ABC"));
    EXPECT_EQ(Decimal::parse(dw.describe(QStringLiteral("b.Initial"))).value_or(Decimal()).toString(2), QStringLiteral("35.00"));
    EXPECT_NE(dw.describe(QStringLiteral("c.Initial")), QStringLiteral("12:30:00"));
    EXPECT_EQ(dw.describe(QStringLiteral("d.Initial")), QStringLiteral("it's \"q\""));
    EXPECT_NE(dw.describe(QStringLiteral("e.Initial")), QStringLiteral("ABC"));
}
