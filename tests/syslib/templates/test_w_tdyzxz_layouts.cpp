// The sample sheet's commands on the stored layouts: the font of the object clicked last, the
// page's layout saved into the template library file, a display layout imported from another
// library file, and the values on the page stored as initial values. What they store is read
// back from the library file.

#include "SampleSheetFixture.h"

#include "runtime/dw/DataStore.h"

#include <QFileInfo>

using namespace vq;
using namespace vq::test;

namespace {
// A property of an object of a stored layout.
QString storedProperty(const QString &syntax, const QString &object, const QString &property)
{
    dw::DataStore ds;
    if (ds.create(syntax) != 1)
        return QStringLiteral("(unbuildable)");
    return ds.describe(object + u'.' + property);
}
void readOnly(const QString &path, bool on)
{
    QFile::setPermissions(path, on ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner);
}
} // namespace

class SampleSheetLayoutsDb : public SampleSheetDb {
protected:
    void SetUp() override
    {
        SampleSheetDb::SetUp();
        addDesignPage();
    }
    void TearDown() override
    {
        readOnly(library(), false);
        SampleSheetDb::TearDown();
    }
    void onPage(const std::function<void(w_tdyzxz *)> &script)
    {
        openSheet(QStringLiteral("测试"), [&](w_tdyzxz *w) {
            ASSERT_EQ(w->is_bbmc, QStringLiteral("d_t9_show"));
            script(w);
        });
    }
    static void run(ui::CommandButton *button)
    {
        ASSERT_FALSE(button->isVisible());   // no step shows it: reached as a script does
        button->trigger(QStringLiteral("clicked"));
        processEvents();
    }
    // The font dialogs opened, with the font each opened on.
    QList<QFont> fontDialogs() const
    {
        QList<QFont> out;
        for (const DialogCall &d : responder.calls())
            if (d.kind == QLatin1String("font"))
                out << d.font;
        return out;
    }
    static QString font(w_tdyzxz *w, const QString &object, const char *property)
    {
        return w->dw_1->describe(object + u'.' + QLatin1String(property));
    }
};

TEST_F(SampleSheetLayoutsDb, TheFontDialogOpensOnTheObjectsFlags)
{
    struct Case {
        const char *value;
        bool on;
    };
    const Case cases[] = {{"0", false}, {"no", false}, {"false", false}, {"?", false}, {"1", true}, {"yes", true}};
    onPage([&](w_tdyzxz *w) {
        click(w->dw_1, middle(w->dw_1, QStringLiteral("c_a")));
        for (const Case &c : cases) {
            for (const char *flag : {"font.underline", "font.italic", "font.strikethrough"}) {
                SCOPED_TRACE(std::string(flag) + "=" + c.value);
                for (const char *other : {"font.underline", "font.italic", "font.strikethrough"})
                    w->dw_1->setObjectProperty(QStringLiteral("c_a"), QLatin1String(other), QStringLiteral("0"));
                w->dw_1->setObjectProperty(QStringLiteral("c_a"), QLatin1String(flag), QLatin1String(c.value));
                responder.clear();
                responder.cancelFont();
                run(w->cb_4);
                ASSERT_EQ(fontDialogs().size(), 1);
                const QFont shown = fontDialogs().front();
                EXPECT_EQ(shown.underline(), c.on && QLatin1String(flag) == QLatin1String("font.underline"));
                EXPECT_EQ(shown.italic(), c.on && QLatin1String(flag) == QLatin1String("font.italic"));
                EXPECT_EQ(shown.strikeOut(), c.on && QLatin1String(flag) == QLatin1String("font.strikethrough"));
            }
        }
    });
}

TEST_F(SampleSheetLayoutsDb, TheFontChosenIsWrittenWholeToTheObjectClickedLast)
{
    onPage([&](w_tdyzxz *w) {
        // With nothing clicked yet, or after a click on a line or on empty space: no dialog.
        run(w->cb_4);
        click(w->dw_1, pointOf(w->dw_1, QStringLiteral("l_1")));
        run(w->cb_4);
        click(w->dw_1, QPoint(2000, 200));
        run(w->cb_4);
        EXPECT_TRUE(fontDialogs().isEmpty());

        click(w->dw_1, middle(w->dw_1, QStringLiteral("c_a")), true);
        click(w->dw_1, middle(w->dw_1, QStringLiteral("c_b")), true);
        ASSERT_EQ(w->io_dwo, QStringLiteral("c_b"));
        const QString untouched = w->dw_1->describe(QStringLiteral("DataWindow.Syntax"));
        responder.cancelFont();
        run(w->cb_4);
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("DataWindow.Syntax")), untouched);

        // The dialog shows the object's 9 points; the 12 picked there are stored as 12.
        QFont chosen(QStringLiteral("黑体"));
        chosen.setPointSize(12);
        chosen.setWeight(QFont::Bold);
        chosen.setItalic(true);
        responder.answerFont(chosen, QColor(255, 0, 0));
        run(w->cb_4);
        ASSERT_EQ(fontDialogs().size(), 2);
        EXPECT_EQ(fontDialogs().back().pointSize(), 9);
        EXPECT_EQ(font(w, "c_b", "font.face"), QStringLiteral("黑体"));
        EXPECT_EQ(font(w, "c_b", "font.height"), QStringLiteral("-12"));
        EXPECT_EQ(font(w, "c_b", "font.weight"), QStringLiteral("700"));
        EXPECT_EQ(font(w, "c_b", "font.italic"), QStringLiteral("1"));
        EXPECT_EQ(font(w, "c_b", "font.underline"), QStringLiteral("0"));
        EXPECT_EQ(font(w, "c_b", "font.strikethrough"), QStringLiteral("0"));
        EXPECT_EQ(font(w, "c_b", "color"), QStringLiteral("255"));
        // Only the object clicked last, though two are selected.
        EXPECT_EQ(font(w, "c_a", "font.face"), QStringLiteral("宋体"));
        EXPECT_EQ(font(w, "c_a", "font.height"), QStringLiteral("-9"));
        EXPECT_EQ(responder.pending(), 0);
    });
}

TEST_F(SampleSheetLayoutsDb, SavingStoresThePageAsItStandsOrTellsWhy)
{
    onPage([&](w_tdyzxz *w) {
        click(w->dw_1, middle(w->dw_1, QStringLiteral("c_a")));
        press(w->dw_1, Qt::Key_Right);
        const QString before = storedLayout(QStringLiteral("d_t9_show"));

        readOnly(library(), true);
        responder.answer(1, QStringLiteral("由于以下原因，位置调整保存失败!\n"));
        run(w->cb_3);
        readOnly(library(), false);
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages().front().title, QStringLiteral("提示信息"));
        EXPECT_GT(responder.messages().front().text.size(), QStringLiteral("由于以下原因，位置调整保存失败!\n").size());
        EXPECT_EQ(storedLayout(QStringLiteral("d_t9_show")), before);

        responder.answer(1, QStringLiteral("位置调整保存成功!"));
        run(w->cb_3);
        EXPECT_EQ(responder.messages().back().title, QStringLiteral("提示信息"));
        EXPECT_EQ(responder.beeps(), 2);
        const QString saved = storedLayout(QStringLiteral("d_t9_show"));
        EXPECT_EQ(storedProperty(saved, QStringLiteral("c_a"), QStringLiteral("x")), QStringLiteral("405"));
        // Still selected, so stored with the selection's background; the page itself is untouched.
        EXPECT_EQ(storedProperty(saved, QStringLiteral("c_a"), QStringLiteral("background.color")), QStringLiteral("15793151"));
        EXPECT_EQ(w->io_dwos, QStringList{QStringLiteral("c_a")});
        // The test template keeps its layouts in the table (fdb_dyfs 1): the save writes the file only.
        EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_gy_tdyz where fds_tdbm = '09' and fdt_tdyf is null")).toInt(), 1);
        EXPECT_EQ(responder.pending(), 0);
    });
}

namespace {
// Another library file holding a display layout of the test page's name, its c_a moved to 900.
QString otherLibrary(const QString &folder, bool withEntry)
{
    const QString path = folder + QStringLiteral("other.pbl");
    dw::libraryCreate(path);
    QString moved = kLayout;
    moved.replace(QStringLiteral("column(name=c_a band=header id=1 x=400"), QStringLiteral("column(name=c_a band=header id=1 x=900"));
    dw::libraryImport(path, withEntry ? QStringLiteral("d_t9_show") : QStringLiteral("d_other"), moved, QString());
    return path;
}
} // namespace

TEST_F(SampleSheetLayoutsDb, ImportingAPageReplacesTheDisplayLayout)
{
    struct Case {
        const char *name;
        bool chosen;
        bool withEntry;
        bool writable;
        bool message;
        bool stored;   // the template library takes the chosen layout
        bool shown;    // the page shows it
    };
    const Case cases[] = {
        {"cancelled", false, true, true, false, false, false},
        {"no entry of the name", true, false, true, true, false, false},
        {"the template library read-only", true, true, false, true, false, true},
        {"imported", true, true, true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        putLayout(QStringLiteral("d_t9_show"), kLayout);
        responder.clear();
        const QString other = otherLibrary(workDir() + QString::fromLatin1(c.name).replace(u' ', u'_'), c.withEntry);
        onPage([&](w_tdyzxz *w) {
            click(w->dw_1, middle(w->dw_1, QStringLiteral("c_b")));
            const QString printed = w->dw_2->describe(QStringLiteral("DataWindow.Syntax"));
            readOnly(library(), !c.writable);
            responder.answerFile(c.chosen ? other : QString());
            if (c.message)
                responder.answer(1, QStringLiteral("数据引入失败！"));
            ASSERT_TRUE(vq::test::click(w, QStringLiteral("cb_10")));
            readOnly(library(), false);
            DialogCall file;
            for (const DialogCall &d : responder.calls())
                if (d.kind == QLatin1String("fileopen"))
                    file = d;
            EXPECT_EQ(file.kind, QStringLiteral("fileopen"));
            EXPECT_EQ(file.title, gs_workpath);
            EXPECT_EQ(responder.messages().size(), c.message ? 1 : 0);
            if (c.message) {
                EXPECT_EQ(responder.messages().front().title, QStringLiteral("提示信息"));
            }
            EXPECT_EQ(storedProperty(storedLayout(QStringLiteral("d_t9_show")), QStringLiteral("c_a"), QStringLiteral("x")),
                      c.stored ? QStringLiteral("900") : QStringLiteral("400"));
            EXPECT_EQ(w->dw_1->describe(QStringLiteral("c_a.x")), c.shown ? QStringLiteral("900") : QStringLiteral("400"));
            if (c.shown) {
                // A fresh editable row; the selection went with the old layout; the print layout stays.
                EXPECT_EQ(w->dw_1->rowCount(), 1);
                EXPECT_TRUE(w->dw_1->isItemNull(1, QStringLiteral("c_a")));
                EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.readonly")), QStringLiteral("no"));
                EXPECT_EQ(w->ii_i, 0);
                EXPECT_EQ(background(w->dw_1, QStringLiteral("c_b")), QStringLiteral("536870912/1"));
            } else {
                EXPECT_EQ(w->io_dwos, QStringList{QStringLiteral("c_b")});
            }
            EXPECT_EQ(w->dw_2->describe(QStringLiteral("DataWindow.Syntax")), printed);
        });
        EXPECT_EQ(responder.pending(), 0);
    }
}

namespace {
const QString kTypes = QStringLiteral(
    "datawindow(units=0 color=16777215 processing=0 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
    "table(column=(type=char(40) name=s dbname=\"s\" )\n"
    "column=(type=char(10) name=e dbname=\"e\" )\n"
    "column=(type=char(10) name=z dbname=\"z\" initial=\"kept\" )\n"
    "column=(type=decimal(2) name=n dbname=\"n\" )\n"
    "column=(type=long name=l dbname=\"l\" )\n"
    "column=(type=date name=d dbname=\"d\" )\n"
    "column=(type=datetime name=t dbname=\"t\" )\n"
    "column=(type=time name=h dbname=\"h\" )\n)\n"
    "column(name=s band=detail id=1 x=10 y=8 width=300 height=60 )\n"
    "column(name=e band=detail id=2 x=320 y=8 width=100 height=60 )\n"
    "column(name=z band=detail id=3 x=430 y=8 width=100 height=60 )\n"
    "column(name=n band=detail id=4 x=540 y=8 width=100 height=60 )\n"
    "column(name=l band=detail id=5 x=650 y=8 width=100 height=60 )\n"
    "column(name=d band=detail id=6 x=760 y=8 width=200 height=60 )\n"
    "column(name=t band=detail id=7 x=970 y=8 width=300 height=60 )\n"
    "column(name=h band=detail id=8 x=1280 y=8 width=100 height=60 )\n");
} // namespace

class InitialValuesDb : public SampleSheetDb {
protected:
    void SetUp() override
    {
        SampleSheetDb::SetUp();
        putLayout(QStringLiteral("d_t9_show"), kTypes);
        putLayout(QStringLiteral("d_t9_print"), kTypes);
        addSheetPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t9_show"), QStringLiteral("d_t9_print"));
    }
    void TearDown() override
    {
        readOnly(library(), false);
        SampleSheetDb::TearDown();
    }
    void fill(w_tdyzxz *w)
    {
        ui::DwControl *p = w->dw_1;
        p->setItem(1, QStringLiteral("s"), QStringLiteral("O'Brien ~t \"引\""));
        p->setItem(1, QStringLiteral("e"), QString());
        p->setItem(1, QStringLiteral("n"), Decimal::fromString(QStringLiteral("12.50")));
        p->setItem(1, QStringLiteral("l"), Decimal(42));
        p->setItem(1, QStringLiteral("d"), QDate(2026, 12, 28));
        p->setItem(1, QStringLiteral("t"), QDateTime(QDate(2026, 12, 28), QTime(13, 45, 10)));
        p->setItem(1, QStringLiteral("h"), QTime(9, 30));
    }
    static QString initial(const QString &syntax, const char *column)
    {
        const QString v = storedProperty(syntax, QLatin1String(column), QStringLiteral("initial"));
        return v == QLatin1String("?") ? QString() : v;   // none set
    }
};

TEST_F(InitialValuesDb, TheValuesOnThePageBecomeThePrintLayoutsInitialValues)
{
    openSheet(QStringLiteral("测试"), [&](w_tdyzxz *w) {
        fill(w);
        responder.answer(1, QStringLiteral("保存成功!")).answer(1, QStringLiteral("保存成功!"));
        w->cb_9->trigger(QStringLiteral("clicked"));
        w->cb_9->trigger(QStringLiteral("clicked"));   // a second press stores again
        EXPECT_EQ(responder.messages().front().title, gs_ts);
        EXPECT_EQ(storedLayout(QStringLiteral("d_t9_show")), kTypes);
        EXPECT_EQ(w->dw_2->rowCount(), 0);
    });
    const QString stored = storedLayout(QStringLiteral("d_t9_print"));
    struct Expect {
        const char *column;
        QString initial;
    };
    const Expect expected[] = {
        {"s", QStringLiteral("O'Brien ~t \"引\"")},
        {"e", QString()},
        {"z", QStringLiteral("kept")},   // null on the page: left as it was
        {"n", QStringLiteral("12.50")},
        {"l", QStringLiteral("42")},
        {"d", QStringLiteral("2026-12-28")},
        {"t", QStringLiteral("2026-12-28 13:45:10")},
    };
    for (const Expect &e : expected)
        EXPECT_EQ(initial(stored, e.column), e.initial) << e.column;
    // A type without a text form keeps what it had; the engine reads every value back as it stood.
    EXPECT_EQ(initial(stored, "h"), QString());
    dw::DataStore back;
    ASSERT_EQ(back.create(stored), 1);
    ASSERT_EQ(back.insertRow(0), 1);
    EXPECT_EQ(back.getItemString(1, QStringLiteral("s")), QStringLiteral("O'Brien ~t \"引\""));
    EXPECT_EQ(back.getItemNumber(1, QStringLiteral("n")), Decimal::fromString(QStringLiteral("12.50")));
    EXPECT_EQ(back.getItemNumber(1, QStringLiteral("l")), Decimal(42));
    EXPECT_EQ(back.getItemDate(1, QStringLiteral("d")), QDate(2026, 12, 28));
    EXPECT_EQ(back.getItemDateTime(1, QStringLiteral("t")), QDateTime(QDate(2026, 12, 28), QTime(13, 45, 10)));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(InitialValuesDb, NothingIsStoredWithoutValuesOrALayoutAndAFailureIsTold)
{
    struct Case {
        const char *name;
        bool values;
        const char *sjck;   // set after the page is shown; null leaves it
        bool writable;
        const char *message;   // "" none
    };
    const Case cases[] = {
        {"no value set", false, nullptr, true, ""},
        {"no page row", true, "(delete)", true, ""},
        {"an empty layout name", true, "", true, ""},
        {"a null layout name", true, "(null)", true, ""},
        {"a name with spaces", true, "  d_t9_print ", true, "保存成功!"},
        {"no such entry", true, "d_none", true, "保存失败!"},
        {"the library read-only", true, nullptr, false, "保存失败!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        putLayout(QStringLiteral("d_t9_print"), kTypes);
        responder.clear();
        openSheet(QStringLiteral("测试"), [&](w_tdyzxz *w) {
            if (c.values)
                fill(w);
            if (c.sjck) {
                const QString v = QString::fromUtf8(c.sjck);
                if (v == u"(delete)")
                    ASSERT_EQ(db().execute("delete from tb_gy_tdyz where fds_tdbm = '09'"), 0);
                else
                    ASSERT_EQ(db().execute("update tb_gy_tdyz set fds_sjck = ? where fds_tdbm = '09'",
                                           {v == u"(null)" ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v)}),
                              0);
                db().commit();
            }
            readOnly(library(), !c.writable);
            if (*c.message)
                responder.answer(1, QString::fromUtf8(c.message));
            w->cb_9->trigger(QStringLiteral("clicked"));
            readOnly(library(), false);
            EXPECT_EQ(responder.messages().size(), *c.message ? 1 : 0);
        });
        const bool stored = QString::fromUtf8(c.message) == u"保存成功!";
        EXPECT_EQ(initial(storedLayout(QStringLiteral("d_t9_print")), "l"), stored ? QStringLiteral("42") : QString()) << c.name;
        EXPECT_EQ(responder.pending(), 0);
        ASSERT_EQ(db().execute("delete from tb_gy_tdyz where fds_tdbm = '09'"), 0);
        db().commit();
        addSheetPage(QStringLiteral("第一页"), 1, QStringLiteral("d_t9_show"), QStringLiteral("d_t9_print"));
    }
}
