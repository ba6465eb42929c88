// The shared DataWindow controls as the working windows place them: Enter moves on as Tab, the
// record-operation hooks answer by name without regard to case, and the controls retrieve
// through sqlca without being bound by their holder.
#include "main/kit/uo_datawindow.h"
#include "main/kit/uo_dw_ins.h"
#include "support/UiHarness.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <memory>

using namespace vq;
using namespace vq::ui;

namespace {

const char *const roomText =
    "datawindow(units=0 processing=1 )\n"
    "header(height=64 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) update=yes key=yes name=fds_fh dbname=\"t_uo_room.fds_fh\" )\n"
    "column=(type=char(20) update=yes name=fds_mc dbname=\"t_uo_room.fds_mc\" )\n"
    "column=(type=char(10) update=yes name=fds_lx dbname=\"t_uo_room.fds_lx\" )\n"
    "retrieve=\"select fds_fh, fds_mc, fds_lx from t_uo_room order by fds_fh\" update=\"t_uo_room\" updatewhere=0 )\n"
    "text(name=fds_fh_t band=header x=10 y=4 width=300 height=56 text=\"房号\" font.face=\"宋体\" font.height=-9 )\n"
    "text(name=fds_mc_t band=header x=320 y=4 width=500 height=56 text=\"名称\" font.face=\"宋体\" font.height=-9 )\n"
    "text(name=fds_lx_t band=header x=830 y=4 width=300 height=56 text=\"类型\" font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fds_fh band=detail id=1 x=10 y=4 width=300 height=64 tabsequence=10 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fds_mc band=detail id=2 x=320 y=4 width=500 height=64 tabsequence=20 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fds_lx band=detail id=3 x=830 y=4 width=300 height=64 tabsequence=30 font.face=\"宋体\" font.height=-9 )\n";

// A working window holding two placed controls and a button after them.
struct Holder {
    std::unique_ptr<Window> window;
    uo_datawindow *dw_1 = nullptr;
    uo_datawindow *dw_2 = nullptr;
    QStringList log;

    void open()
    {
        window = std::make_unique<Window>(QStringLiteral("w_uo_holder"));
        window->resize(900, 600);
        dw_1 = new uo_datawindow(window.get(), QStringLiteral("dw_1"));
        dw_1->setGeometry(0, 0, 900, 280);
        dw_2 = new uo_datawindow(window.get(), QStringLiteral("dw_2"));
        dw_2->setGeometry(0, 290, 900, 280);
        new CommandButton(window.get(), QStringLiteral("cb_ok"), QStringLiteral("确定"));
        for (uo_datawindow *dw : {dw_1, dw_2}) {
            QString error;
            ASSERT_EQ(dw->create(QString::fromUtf8(roomText), &error), 1) << error.toStdString();
            for (int r = 1; r <= 2; ++r) {
                dw->insertRow(0);
                dw->dataStore()->setItem(r, "fds_fh", QStringLiteral("10%1").arg(r));
            }
        }
        window->show();
        QApplication::setActiveWindow(window.get());
        vq::test::processEvents();
    }
    void focusCell(uo_datawindow *dw, int row, const char *column)
    {
        dw->setFocus(Qt::OtherFocusReason);
        dw->setRow(row);
        dw->setColumn(QString::fromUtf8(column));
        vq::test::processEvents();
    }
};

class UoDatawindow : public vq::test::UiTest, public Holder {
protected:
    void SetUp() override { open(); }
    void TearDown() override
    {
        window.reset();
        vq::test::UiTest::TearDown();
    }
};

TEST_F(UoDatawindow, EnterAcceptsTheValueAndMovesToTheNextFieldOfTheSameRow)
{
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        log << QStringLiteral("itemchanged %1").arg(a.value(2).toString());
        return 0;
    });
    // A holder's chained uo_enter runs once the Tab has been handled to its end.
    dw_1->on(QStringLiteral("uo_enter"), [this] {
        log << QStringLiteral("uo_enter at %1").arg(dw_1->getColumnName());
        return 1;
    });
    focusCell(dw_1, 1, "fds_mc");
    ASSERT_TRUE(dw_1->editor());
    vq::test::type(window.get(), QStringLiteral("fds_mc"), QStringLiteral("一号房"));
    vq::test::key(window.get(), QStringLiteral("fds_mc"), Qt::Key_Return);
    vq::test::processEvents();
    EXPECT_EQ(dw_1->dataStore()->getItemString(1, "fds_mc"), "一号房");
    EXPECT_EQ(dw_1->getRow(), 1);
    EXPECT_EQ(dw_1->getColumnName(), "fds_lx");
    EXPECT_EQ(log, (QStringList{QStringLiteral("itemchanged 一号房"), QStringLiteral("uo_enter at fds_lx")}));
}

// Enter goes where Tab goes, from the middle of a row, from its last field and on a read-only
// control; each key is pressed on a fresh window.
TEST_F(UoDatawindow, EnterGoesWhereTabGoes)
{
    struct Case { const char *name; const char *column; bool readOnly; };
    const Case cases[] = {
        {"middle field", "fds_fh", false},
        {"last field of the row", "fds_lx", false},
        {"read-only control", "fds_mc", true},
    };
    struct Where {
        int row;
        QString column;
        QString focus;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto press = [&c](int key) {
            Holder h;
            h.open();
            h.dw_1->setReadOnly(c.readOnly);
            h.focusCell(h.dw_1, 1, c.column);
            vq::test::key(h.window.get(), QString(), key);
            vq::test::processEvents();
            QWidget *f = QApplication::focusWidget();
            return Where{h.dw_1->getRow(), h.dw_1->getColumnName(), f ? f->objectName() : QString()};
        };
        const Where byTab = press(Qt::Key_Tab);
        const Where byEnter = press(Qt::Key_Return);
        EXPECT_EQ(byEnter.row, byTab.row);
        EXPECT_EQ(byEnter.column, byTab.column);
        EXPECT_EQ(byEnter.focus, byTab.focus);
    }
}

TEST_F(UoDatawindow, HooksAnswerByNameWithoutRegardToCaseAndOnlyWhereScripted)
{
    for (const QString &hook : uo_datawindow::hooks())
        dw_1->on(hook, [this, hook] { log << hook; });
    struct Case { const char *triggered; const char *runs; };
    const Case cases[] = {
        {"ue_action_New", "ue_action_new"},           {"ue_Action_Save", "ue_action_save"},
        {"ue_Action_OpenEdit", "ue_action_openedit"}, {"ue_Action_CloseEdit", "ue_action_closeedit"},
        {"ue_action_CloseEdiT", "ue_action_closeedit"}, {"ue_action_del", "ue_action_del"},
        {"ue_action_refresh", "ue_action_refresh"},   {"ue_action_query", "ue_action_query"},
        {"UE_ZTJC", "ue_ztjc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.triggered);
        log.clear();
        dw_1->trigger(QString::fromLatin1(c.triggered));
        EXPECT_EQ(log, QStringList{QString::fromLatin1(c.runs)});
        // The control without scripts declares the same hooks and does nothing.
        EXPECT_TRUE(dw_2->hasEvent(QString::fromLatin1(c.triggered)));
        EXPECT_FALSE(dw_2->trigger(QString::fromLatin1(c.triggered)).isValid());
    }
    EXPECT_TRUE(responder.calls().isEmpty());
}

TEST_F(UoDatawindow, TheEquipmentControlStartsWithItsStateAndTheSameBehaviour)
{
    uo_dw_ins dw(window.get(), QStringLiteral("dw_ins"));
    EXPECT_EQ(dw.is_rw, "N");
    EXPECT_EQ(dw.ii_edit, 0);
    EXPECT_EQ(dw.ii_save, 1);
    for (const QString &hook : uo_datawindow::hooks())
        EXPECT_TRUE(dw.hasEvent(hook)) << hook.toStdString();
    EXPECT_TRUE(dw.hasEvent(QStringLiteral("uo_enter")));
}

// Rooms in the database, retrieved by controls no holder bound.
class UoDatawindowDb : public vq::test::UiDbTest {
protected:
    void SetUp() override
    {
        vq::test::UiDbTest::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("create table t_uo_room (fds_fh varchar(10) primary key, "
                                              "fds_mc varchar(20), fds_lx varchar(10))")),
                  0);
        for (const char *fh : {"101", "102", "103"})
            ASSERT_EQ(db().execute(QStringLiteral("insert into t_uo_room (fds_fh, fds_mc) values (?, ?)"),
                                   {QString::fromLatin1(fh), QStringLiteral("房间")}),
                      0);
    }
};

// A placed control that extends the constructor: its own code runs after the binding.
struct dw_rooms : uo_datawindow {
    int retrieved = 0;
    explicit dw_rooms(QWidget *parent) : uo_datawindow(parent, QStringLiteral("dw_rooms"))
    {
        create(QString::fromUtf8(roomText));
        retrieved = retrieve();
    }
};

TEST_F(UoDatawindowDb, ControlsRetrieveAndSaveThroughSqlcaWithoutBeingBound)
{
    Window w(QStringLiteral("w_uo_holder"));
    dw_rooms rooms(&w);
    EXPECT_EQ(rooms.retrieved, 3);

    uo_dw_ins ins(&w, QStringLiteral("dw_1"));
    ASSERT_EQ(ins.create(QString::fromUtf8(roomText)), 1);
    ASSERT_EQ(ins.retrieve(), 3);
    ins.dataStore()->setItem(2, "fds_mc", QStringLiteral("二号房"));
    ASSERT_EQ(ins.update(), 1);
    ASSERT_EQ(db().commit(), 0);
    EXPECT_EQ(db().selectValue(QStringLiteral("select fds_mc from t_uo_room where fds_fh = '102'")).toString(), "二号房");
}

} // namespace
