// The DataWindow control driven as an operator drives it: clicking cells, typing, Tab and Enter,
// drop-downs and check boxes, protected columns, header clicks, row focus, the designer's drags
// and the pictures of a grid and a form.
#include "support/PdfText.h"
#include "support/UiHarness.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Units.h"
#include "runtime/ui/Window.h"
#include "runtime/ui/pfc_dwsrv.h"

#include <QDir>

#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace vq;
using namespace vq::ui;

namespace {

const char *const gridText =
    "datawindow(units=0 processing=1 )\n"
    "header(height=64 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
    "column=(type=char(20) name=fds_mc dbname=\"t.fds_mc\" )\n"
    "column=(type=decimal(2) name=fdn_je dbname=\"t.fdn_je\" )\n"
    "column=(type=date name=fdd_rq dbname=\"t.fdd_rq\" )\n"
    "column=(type=char(10) name=fds_lx dbname=\"t.fds_lx\" )\n"
    "column=(type=long name=fdb_bs dbname=\"t.fdb_bs\" )\n"
    "retrieve=\"select fds_bm, fds_mc, fdn_je, fdd_rq, fds_lx, fdb_bs from t\" )\n"
    "text(name=fds_bm_t band=header x=10 y=4 width=300 height=56 text=\"编码\" font.face=\"宋体\" font.height=-9 )\n"
    "text(name=fds_mc_t band=header x=320 y=4 width=500 height=56 text=\"名称\" font.face=\"宋体\" font.height=-9 )\n"
    "text(name=fdn_je_t band=header x=830 y=4 width=300 height=56 text=\"金额\" font.face=\"宋体\" font.height=-9 )\n"
    "text(name=fdd_rq_t band=header x=1140 y=4 width=400 height=56 text=\"日期\" font.face=\"宋体\" font.height=-9 )\n"
    "text(name=fds_lx_t band=header x=1550 y=4 width=400 height=56 text=\"类型\" font.face=\"宋体\" font.height=-9 )\n"
    "text(name=fdb_bs_t band=header x=1960 y=4 width=300 height=56 text=\"有效\" font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fds_bm band=detail id=1 x=10 y=4 width=300 height=64 tabsequence=10 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fds_mc band=detail id=2 x=320 y=4 width=500 height=64 tabsequence=20 font.face=\"宋体\" font.height=-9 edit.limit=20 )\n"
    "column(name=fdn_je band=detail id=3 x=830 y=4 width=300 height=64 format=\"#,##0.00\" alignment=1 tabsequence=30 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fdd_rq band=detail id=4 x=1140 y=4 width=400 height=64 tabsequence=40 font.face=\"宋体\" font.height=-9 editmask.mask=\"yyyy-mm-dd\" )\n"
    "column(name=fds_lx band=detail id=5 x=1550 y=4 width=400 height=64 tabsequence=50 font.face=\"宋体\" font.height=-9 dddw.name=\"ddw_test_lx\" dddw.displaycolumn=fds_lxmc dddw.datacolumn=fds_lxbm )\n"
    "column(name=fdb_bs band=detail id=6 x=1960 y=4 width=300 height=64 tabsequence=60 font.face=\"宋体\" font.height=-9 checkbox.on=\"1\" checkbox.off=\"0\" checkbox.text=\"是\" )\n";

const char *const childText =
    "datawindow(units=0 processing=1 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) name=fds_lxbm dbname=\"t.fds_lxbm\" )\n"
    "column=(type=char(20) name=fds_lxmc dbname=\"t.fds_lxmc\" )\n"
    "retrieve=\"select fds_lxbm, fds_lxmc from t_lx\" )\n"
    "column(name=fds_lxmc band=detail id=2 x=0 y=0 width=400 height=64 )\n";

// A window holding one control, shown and active, as a sheet shows it, and the operator's hands.
struct DwDesk {
    void open()
    {
        dw::registerLayout(QStringLiteral("ddw_test_lx"), QString::fromUtf8(childText), Registration::Replace);
        window = std::make_unique<Window>(QStringLiteral("w_dwtest"));
        window->resize(900, 420);
        dw = new DwControl(window.get());
        dw->setObjectName(QStringLiteral("dw_1"));
        dw->setGeometry(0, 0, 900, 420);
    }
    void load(const char *syntax, int rows)
    {
        QString error;
        ASSERT_EQ(dw->create(QString::fromUtf8(syntax), &error), 1) << error.toStdString();
        dw::DataStore *s = dw->dataStore();
        for (int r = 1; r <= rows; ++r) {
            s->insertRow(0);
            s->setItem(r, "fds_bm", QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0')));
            s->setItem(r, "fds_mc", QStringLiteral("房间%1").arg(rows + 1 - r));
            s->setItem(r, "fdn_je", Decimal(r * 100));
            s->setItem(r, "fdd_rq", QDate(2024, 1, r % 28 + 1));
            s->setItem(r, "fds_lx", QStringLiteral("01"));
            s->setItem(r, "fdb_bs", Decimal(r % 2));
        }
        dw::DataStore *child = nullptr;
        if (s->getChild(QStringLiteral("fds_lx"), child) == 1) {
            const char *kinds[][2] = {{"01", "住宅"}, {"02", "商铺"}, {"03", "车位"}};
            for (auto &k : kinds) {
                const int r = child->insertRow(0);
                child->setItem(r, "fds_lxbm", QString::fromUtf8(k[0]));
                child->setItem(r, "fds_lxmc", QString::fromUtf8(k[1]));
            }
        }
        s->resetUpdate();
        show();
    }
    // A layout with one empty row, as a form or a designer's canvas starts.
    void loadOneRow(const char *syntax)
    {
        QString error;
        ASSERT_EQ(dw->create(QString::fromUtf8(syntax), &error), 1) << error.toStdString();
        dw->dataStore()->insertRow(0);
    }
    void show()
    {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        dw->setFocus(Qt::OtherFocusReason);
        vq::test::processEvents();
    }
    // Viewport pixels of the middle of an object on a row (header objects: row 0).
    QPoint at(const char *object, int row)
    {
        const dw::DwObject *o = dw->dataStore()->layout().findObject(QString::fromUtf8(object));
        EXPECT_NE(o, nullptr) << object;
        if (!o)
            return {};
        const QRect r = dw->painter().objectRect(*o, std::max(row, 1));
        const int header = units::toPixelsY(dw->dataStore()->layout().header.number(u"height"));
        const int detail = units::toPixelsY(dw->dataStore()->layout().detail.number(u"height"));
        const int top = row == 0 ? 0 : header + (row - 1) * detail - dw->verticalScrollBar()->value();
        return r.center() + QPoint(-dw->horizontalScrollBar()->value(), top);
    }
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
               Qt::MouseButtons held = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *v = dw->viewport();
        QMouseEvent e(type, QPointF(pos), QPointF(v->mapToGlobal(pos)), button, held, mods);
        QApplication::sendEvent(v, &e);
    }
    void click(QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, pos, button, button);
        mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
        vq::test::processEvents();
    }
    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        vq::test::processEvents();
    }
    // Types into the open editor of the current cell, then presses a key there.
    void typeInto(const QString &text, int then = 0)
    {
        ASSERT_NE(dw->editor(), nullptr);
        vq::test::type(window.get(), dw->getColumnName(), text);
        if (then)
            vq::test::key(window.get(), dw->getColumnName(), then);
        vq::test::processEvents();
    }
    // Writes what the window shows into the build folder's test output; answers the path.
    QString picture(const QString &name)
    {
        const QString path = vq::test::outputDir() + u'/' + name;
        return window->grab().save(path) ? path : QString();
    }

    std::unique_ptr<Window> window;
    DwControl *dw = nullptr;
    QStringList log;
};

// Both scroll bars' range and steps.
std::vector<int> bars(DwControl *c)
{
    std::vector<int> out;
    for (QScrollBar *b : {c->verticalScrollBar(), c->horizontalScrollBar()})
        out.insert(out.end(), {b->minimum(), b->maximum(), b->pageStep(), b->singleStep()});
    return out;
}

class DwControlTest : public vq::test::UiTest, public DwDesk {
protected:
    void SetUp() override { open(); }
    void TearDown() override
    {
        window.reset();
        UiTest::TearDown();
    }
};

} // namespace

TEST_F(DwControlTest, TypingAndTabFireItemchangedAndMoveToTheNextTabStop)
{
    load(gridText, 3);
    dw->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        log << QStringLiteral("%1 %2 %3").arg(a.value(0).toInt()).arg(a.value(1).toString(), a.value(2).toString());
        return 0;
    });
    click(at("fds_mc", 2));
    EXPECT_EQ(dw->getRow(), 2);
    EXPECT_EQ(dw->getColumnName(), "fds_mc");
    typeInto(QStringLiteral("Abc"), Qt::Key_Tab);
    EXPECT_EQ(log, QStringList{"2 fds_mc Abc"});
    EXPECT_EQ(dw->dataStore()->getItemString(2, "fds_mc"), "Abc");
    EXPECT_EQ(dw->getColumnName(), "fdn_je");
    EXPECT_EQ(dw->getRow(), 2);
    ASSERT_NE(dw->editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), dw->editor()) << "the keyboard follows to the next field";

    // An unchanged field is passed over without an itemchanged; typed numbers are read with the format.
    typeInto(QStringLiteral("1234.5"), Qt::Key_Tab);
    EXPECT_EQ(dw->dataStore()->getItemNumber(2, "fdn_je").toString(), "1234.50");
    vq::test::key(window.get(), dw->getColumnName(), Qt::Key_Tab);
    EXPECT_EQ(dw->getColumnName(), "fds_lx");
    EXPECT_EQ(log.size(), 2);

    // A date mask emptied by the operator leaves the date empty.
    vq::test::key(window.get(), dw->getColumnName(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(dw->getColumnName(), "fdd_rq");
    auto *date = qobject_cast<QLineEdit *>(dw->editor());
    ASSERT_NE(date, nullptr);
    date->clear();
    vq::test::key(window.get(), QStringLiteral("fdd_rq"), Qt::Key_Tab);
    EXPECT_TRUE(dw->dataStore()->isItemNull(2, "fdd_rq"));
    EXPECT_EQ(dw->getColumnName(), "fds_lx");
}

// Tab follows the tab order the layout has now: a field taken out of it by Modify is passed over,
// one given a place is reached there, and a read-only control has no stops at all.
TEST_F(DwControlTest, TabFollowsATabOrderChangedByModify)
{
    load(gridText, 2);
    click(at("fds_mc", 1));
    vq::test::key(window.get(), QStringLiteral("fds_mc"), Qt::Key_Tab);
    ASSERT_EQ(dw->getColumnName(), "fdn_je");

    EXPECT_EQ(dw->modify(QStringLiteral("fdn_je.tabsequence=0 fds_lx.tabsequence=25")), "");
    click(at("fds_mc", 1));
    vq::test::key(window.get(), QStringLiteral("fds_mc"), Qt::Key_Tab);
    EXPECT_EQ(dw->getColumnName(), "fds_lx");
    vq::test::key(window.get(), QStringLiteral("fds_lx"), Qt::Key_Tab);
    EXPECT_EQ(dw->getColumnName(), "fdd_rq");

    dw->setReadOnly(true);
    click(at("fds_bm", 2));
    EXPECT_EQ(dw->editor(), nullptr);
}

// An empty date cell is typed into from its first blank: on the click that opens it, and on a
// click into its open editor at the right of the blanks.
TEST_F(DwControlTest, AnEmptyDateCellTakesTypingAtItsFirstBlankWhereverItIsClicked)
{
    load(gridText, 2);
    dw->dataStore()->setItem(1, "fdd_rq", QVariant());
    dw->dataStore()->setItem(2, "fdd_rq", QVariant());
    click(at("fdd_rq", 1));
    ASSERT_EQ(dw->getColumnName(), "fdd_rq");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20240305"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(dw->dataStore()->getItem(1, "fdd_rq").toDate().toString(Qt::ISODate), "2024-03-05");

    click(at("fdd_rq", 2));
    QWidget *editor = dw->editor();
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 4, editor->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), editor);
    QTest::keyClicks(editor, QStringLiteral("20231130"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(dw->dataStore()->getItem(2, "fdd_rq").toDate().toString(Qt::ISODate), "2023-11-30");
}

// Every masked date, a cell's or an edit-mask control's: the click into the middle of a filled
// date that gives it the focus selects the date, so a whole date typed replaces it; a further
// click places the cursor, and a digit typed there replaces that digit alone.
TEST_F(DwControlTest, AFilledMaskedDateClickedIntoTakesAWholeDateTyped)
{
    enum class Field { EditMaskControl, CellNotCurrent, CellOpenWithTheFocusElsewhere, CellWithoutAutoselect };
    const struct {
        const char *name;
        Field field;
    } cases[] = {
        {"an edit-mask control", Field::EditMaskControl},
        {"a cell not yet current", Field::CellNotCurrent},
        {"a cell whose editor is open, the focus elsewhere", Field::CellOpenWithTheFocusElsewhere},
        {"a cell without autoselect", Field::CellWithoutAutoselect},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        load(gridText, 2);
        auto *elsewhere = new QLineEdit(window.get());
        elsewhere->setGeometry(0, 380, 200, 30);
        auto *mask = new EditMask(window.get(), QStringLiteral("em_1"), QStringLiteral("yyyy-mm-dd"));
        mask->setGeometry(220, 380, 200, 30);
        mask->setValue(QDate(2026, 12, 30));
        elsewhere->show();
        mask->show();
        if (c.field == Field::CellWithoutAutoselect)
            dw->modify(QStringLiteral("fdd_rq.Edit.AutoSelect=No"));
        const auto value = [&] {
            dw->acceptText();
            return c.field == Field::EditMaskControl ? mask->text()
                                                     : dw->dataStore()->getItem(1, "fdd_rq").toDate().toString(Qt::ISODate);
        };
        QLineEdit *field = mask;
        if (c.field == Field::EditMaskControl) {
            elsewhere->setFocus();
        } else {
            dw->dataStore()->setItem(1, "fdd_rq", QDate(2026, 12, 30));
            if (c.field == Field::CellOpenWithTheFocusElsewhere) {
                click(at("fdd_rq", 1));
                elsewhere->setFocus();
                vq::test::processEvents();
            }
        }
        // The first click, into the middle of the date.
        if (c.field == Field::EditMaskControl || c.field == Field::CellOpenWithTheFocusElsewhere) {
            if (c.field == Field::CellOpenWithTheFocusElsewhere)
                field = qobject_cast<QLineEdit *>(dw->editor());
            ASSERT_TRUE(field);
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 3, field->height() / 2));
        } else {
            click(at("fdd_rq", 1));
            field = qobject_cast<QLineEdit *>(dw->editor());
            ASSERT_TRUE(field);
        }
        vq::test::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->selectedText(), QStringLiteral("2026-12-30"));
        QTest::keyClicks(field, QStringLiteral("20250615"));
        EXPECT_EQ(field->text(), QStringLiteral("2025-06-15"));
        // A further click places the cursor: a 7 typed over the month's second digit.
        int x = 0;
        while (x < field->width() && field->cursorPositionAt(QPoint(x, field->height() / 2)) < 6)
            ++x;
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
        vq::test::processEvents();
        EXPECT_FALSE(field->hasSelectedText());
        QTest::keyClicks(field, QStringLiteral("7"));
        EXPECT_EQ(value(), QStringLiteral("2025-07-15"));
    }
}

TEST_F(DwControlTest, TabPastTheLastFieldGoesToTheNextRow)
{
    load(gridText, 2);
    click(at("fdb_bs", 1));
    ASSERT_EQ(dw->getColumnName(), "fdb_bs");
    vq::test::key(window.get(), QStringLiteral("fdb_bs"), Qt::Key_Tab);
    EXPECT_EQ(dw->getRow(), 2);
    EXPECT_EQ(dw->getColumnName(), "fds_bm");
    vq::test::key(window.get(), QStringLiteral("fds_bm"), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(dw->getRow(), 1);
    EXPECT_EQ(dw->getColumnName(), "fdb_bs");
}

struct AnswerCase {
    const char *name;
    int answer;
    const char *stored;     // the item afterwards
    const char *column;     // the current column afterwards
    const char *shown;      // what the editor of fds_mc shows (or the editor's column's text)
};

class DwControlAnswers : public DwControlTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DwControlAnswers, OfItemchangedDecideValueAndFocus)
{
    const AnswerCase &c = GetParam();
    load(gridText, 2);
    dw->on(QStringLiteral("itemchanged"), [&c] { return c.answer; });
    click(at("fds_mc", 1));
    typeInto(QStringLiteral("新名称"), Qt::Key_Tab);
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_mc").toStdString(), c.stored);
    EXPECT_EQ(dw->getColumnName().toStdString(), c.column);
    if (dw->getColumnName() == u"fds_mc") {
        EXPECT_EQ(dw->getText().toStdString(), c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(DwControl, DwControlAnswers, ::testing::Values(
    AnswerCase{"accept", 0, "新名称", "fdn_je", ""},
    AnswerCase{"reject_and_keep_focus", 1, "房间2", "fds_mc", "新名称"},
    AnswerCase{"reject_and_move_on", 2, "房间2", "fdn_je", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DwControlTest, AValueThatIsNoNumberIsRefusedInAMessageBoxUnderTheDataWindowTitle)
{
    load(gridText, 2);
    Application::instance().setDataWindowMessageTitle(QStringLiteral("物业管理"));
    responder.answer(1);
    int errors = 0;
    dw->on(QStringLiteral("itemerror"), [&errors] { ++errors; return 0; });
    click(at("fdn_je", 1));
    typeInto(QStringLiteral("12x"), Qt::Key_Tab);
    EXPECT_EQ(errors, 1);
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages()[0].title, "物业管理");
    EXPECT_TRUE(responder.messages()[0].text.contains("12x")) << responder.messages()[0].text.toStdString();
    EXPECT_EQ(dw->getColumnName(), "fdn_je");
    EXPECT_EQ(dw->dataStore()->getItemNumber(1, "fdn_je").toString(), "100.00");

    // itemerror answering 1 refuses silently.
    dw->replace(QStringLiteral("itemerror"), [] { return 1; });
    vq::test::key(window.get(), QStringLiteral("fdn_je"), Qt::Key_Tab);
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(dw->getColumnName(), "fdn_je");
}

TEST_F(DwControlTest, DropDownDataWindowSetsTheCodeAndShowsItsDisplayValue)
{
    load(gridText, 2);
    QStringList data;
    dw->on(QStringLiteral("itemchanged"), [&data](const QVariantList &a) { data << a.value(2).toString(); return 0; });
    click(at("fds_lx", 1));
    auto *combo = qobject_cast<QComboBox *>(dw->editor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "住宅");
    ASSERT_EQ(combo->count(), 3);
    // The operator steps down the list twice with the arrow key.
    vq::test::key(window.get(), QStringLiteral("fds_lx"), Qt::Key_Down);
    vq::test::processEvents();
    vq::test::key(window.get(), QStringLiteral("fds_lx"), Qt::Key_Down);
    vq::test::processEvents();
    EXPECT_EQ(data, (QStringList{"02", "03"}));
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_lx"), "03");
    EXPECT_EQ(dw->dataStore()->getItemText(1, "fds_lx"), "车位");
    EXPECT_EQ(dw->painter().displayText(*dw->dataStore()->layout().findObject(u"fds_lx"), 1), "车位");
}

// Chosen from the open list with the mouse, the value stays whatever is clicked next: another
// field of the row, a field typed into, the row below.
TEST_F(DwControlTest, AChoiceMadeWithTheMouseStaysWhenTheNextFieldIsClicked)
{
    load(gridText, 2);
    QStringList data;
    dw->on(QStringLiteral("itemchanged"), [&data](const QVariantList &a) { data << a.value(1).toString() + QLatin1Char('=') + a.value(2).toString(); return 0; });
    ASSERT_TRUE(vq::test::typeInCell(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fds_mc"), QStringLiteral("甲")));
    ASSERT_TRUE(vq::test::chooseInCell(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fds_lx"), QStringLiteral("商铺")));
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_lx"), "02");
    ASSERT_TRUE(vq::test::clickRow(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fds_bm")));
    ASSERT_TRUE(vq::test::chooseInCell(window.get(), QStringLiteral("dw_1"), 2, QStringLiteral("fds_lx"), QStringLiteral("车位")));
    ASSERT_TRUE(vq::test::typeInCell(window.get(), QStringLiteral("dw_1"), 2, QStringLiteral("fds_mc"), QStringLiteral("乙")));
    ASSERT_TRUE(vq::test::clickRow(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fds_bm")));
    EXPECT_EQ(data, (QStringList{"fds_mc=甲", "fds_lx=02", "fds_lx=03", "fds_mc=乙"}));
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_lx") + dw->dataStore()->getItemString(1, "fds_mc"), "02甲");
    EXPECT_EQ(dw->dataStore()->getItemString(2, "fds_lx") + dw->dataStore()->getItemString(2, "fds_mc"), "03乙");
}

// A drop-down's child read again or added to while its list stands open on the cell (a register
// opened from the form added an entry): the list the operator opens next, with the mouse or
// Alt+Down, holds the new entry, and it is chosen there.
TEST_F(DwControlTest, ADropDownOpenOnItsCellShowsWhatItsChildGainedMeanwhile)
{
    load(gridText, 2);
    click(at("fds_lx", 1));
    auto *combo = qobject_cast<QComboBox *>(dw->editor());
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->count(), 3);
    dw::DataStore *child = nullptr;
    ASSERT_EQ(dw->dataStore()->getChild(QStringLiteral("fds_lx"), child), 1);
    const int r = child->insertRow(0);
    child->setItem(r, "fds_lxbm", QStringLiteral("04"));
    child->setItem(r, "fds_lxmc", QStringLiteral("仓库"));
    vq::test::processEvents();
    combo = qobject_cast<QComboBox *>(dw->editor());
    ASSERT_TRUE(combo);
    EXPECT_EQ(QApplication::focusWidget(), combo);
    QPointer<QComboBox> alive(combo);
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(alive) << "gone at the key";
    vq::test::processEvents();
    ASSERT_TRUE(alive) << "gone after events";
    ASSERT_TRUE(combo->view()->isVisible());
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("住宅"), QStringLiteral("商铺"), QStringLiteral("车位"), QStringLiteral("仓库")}));
    combo->hidePopup();
    ASSERT_TRUE(vq::test::chooseInCell(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fds_lx"), QStringLiteral("仓库")));
    dw->acceptText();
    EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_lx")), QStringLiteral("04"));
}

TEST_F(DwControlTest, ADropDownWhoseNameIsSetEmptyTakesWhatIsTyped)
{
    load(gridText, 2);
    dw->modify(QStringLiteral("fds_lx.dddw.name=''"));
    click(at("fds_lx", 1));
    ASSERT_NE(qobject_cast<QLineEdit *>(dw->editor()), nullptr);
    ASSERT_TRUE(vq::test::type(window.get(), QStringLiteral("fds_lx"), QStringLiteral("09")));
    EXPECT_EQ(dw->acceptText(), 1);
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_lx"), "09");
    EXPECT_EQ(dw->painter().displayText(*dw->dataStore()->layout().findObject(u"fds_lx"), 1), "09");
}

TEST_F(DwControlTest, CheckBoxTicksOnTheFirstClickAndUnticksOnTheNext)
{
    load(gridText, 2);
    // The operator clicks the box of row 2 (off, 0) at the left of its cell: one click ticks it.
    const dw::DwObject *o = dw->dataStore()->layout().findObject(u"fdb_bs");
    ASSERT_NE(o, nullptr);
    const QPoint onBox = at("fdb_bs", 2) - QPoint(dw->painter().objectRect(*o, 2).width() / 2 - 6, 0);
    click(onBox);
    auto *box = qobject_cast<QCheckBox *>(dw->editor());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(dw->dataStore()->getItemNumber(2, "fdb_bs").toString(), "1");
    EXPECT_EQ(dw->dataStore()->getItemNumber(1, "fdb_bs").toString(), "1");
    // The next click on the open box unticks it.
    const QPoint tick(6, box->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(tick), QPointF(box->mapToGlobal(tick)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(tick), QPointF(box->mapToGlobal(tick)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
    vq::test::processEvents();
    EXPECT_EQ(dw->dataStore()->getItemNumber(2, "fdb_bs").toString(), "0");
}

TEST_F(DwControlTest, ProtectedColumnCannotBeEditedAndTabPassesItBy)
{
    load(gridText, 2);
    ASSERT_EQ(dw->modify(QStringLiteral("fds_mc.Protect='1'")), "");
    click(at("fds_mc", 1));
    EXPECT_NE(dw->getColumnName(), "fds_mc");
    ASSERT_NE(dw->editor(), nullptr);
    EXPECT_NE(dw->editor()->objectName(), "fds_mc");
    click(at("fds_bm", 1));
    ASSERT_EQ(dw->getColumnName(), "fds_bm");
    vq::test::key(window.get(), QStringLiteral("fds_bm"), Qt::Key_Tab);
    EXPECT_EQ(dw->getColumnName(), "fdn_je");

    // Protection by expression: only the rows where it is 1.
    ASSERT_EQ(dw->modify(QStringLiteral("fds_mc.Protect='0~tif(getrow() = 1, 1, 0)'")), "");
    click(at("fds_mc", 2));
    EXPECT_EQ(dw->getColumnName(), "fds_mc");
    EXPECT_NE(dw->editor(), nullptr);

    // A read-only DataWindow edits nothing.
    dw->setReadOnly(true);
    EXPECT_EQ(dw->editor(), nullptr);
    click(at("fds_bm", 1));
    EXPECT_EQ(dw->editor(), nullptr);
}

TEST_F(DwControlTest, HeaderClickSortsAscendingThenDescending)
{
    load(gridText, 4);   // fds_mc runs 房间4 .. 房间1
    dw->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() == 0)
            dw->sortByHeader(a.value(3).toString());
    });
    click(at("fds_mc_t", 0));
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_mc"), "房间1");
    EXPECT_EQ(dw->dataStore()->getItemString(4, "fds_mc"), "房间4");
    click(at("fds_mc_t", 0));
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_mc"), "房间4");
    EXPECT_EQ(dw->sortByHeader(QStringLiteral("fds_nothing_t")), -1);
}

TEST_F(DwControlTest, EnterMovesOnAsTabWhenTheEnterEventSendsTab)
{
    load(gridText, 2);
    dw->on(QStringLiteral("enter"), [this] {
        dw->pressKey(Qt::Key_Tab);
        return 1;
    });
    click(at("fds_bm", 1));
    typeInto(QStringLiteral("X1"), Qt::Key_Return);
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_bm"), "X1");
    EXPECT_EQ(dw->getColumnName(), "fds_mc");
    EXPECT_EQ(dw->getRow(), 1);

    // Without it, Enter takes the value and goes to the next row.
    dw->replace(QStringLiteral("enter"), [] { return 0; });
    typeInto(QStringLiteral("Y"), Qt::Key_Return);
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_mc"), "Y");
    EXPECT_EQ(dw->getRow(), 2);
}

TEST_F(DwControlTest, RowFocusEventsAndARefusedRowChange)
{
    load(gridText, 3);
    dw->on(QStringLiteral("rowfocuschanging"), [this](const QVariantList &a) {
        log << QStringLiteral("changing %1 %2").arg(a.value(0).toInt()).arg(a.value(1).toInt());
        return a.value(1).toInt() == 3 ? 1 : 0;
    });
    dw->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { log << QStringLiteral("changed %1").arg(a.value(0).toInt()); });
    dw->setRow(1);
    log.clear();
    click(at("fds_bm", 2));
    click(at("fds_bm", 3));
    EXPECT_EQ(log, (QStringList{"changing 1 2", "changed 2", "changing 2 3"}));
    EXPECT_EQ(dw->getRow(), 2);
    EXPECT_EQ(dw->getClickedRow(), 3);
    EXPECT_EQ(dw->getClickedColumn(), 1);
}

TEST_F(DwControlTest, ClickedOneKeepsTheFocusWhereItWas)
{
    load(gridText, 3);
    dw->setRow(1);
    dw->on(QStringLiteral("clicked"), [] { return 1; });
    click(at("fds_bm", 2));
    EXPECT_EQ(dw->getRow(), 1);
    EXPECT_EQ(dw->getClickedRow(), 2);
}

// A click on a cell of another row makes that cell current, row and column, whatever the grid's
// own clicked script does about the row; a row change refused (the question's Cancel) changes
// neither. What is typed before the click stays in its cell, what is typed after goes where clicked.
TEST_F(DwControlTest, AClickOnACellOfAnotherRowMakesThatCellCurrent)
{
    enum class Script { None, SetsRowAnswersOne, SetsRowAnswersZero, RowChangeRefused, AnswersOneAlone };
    const struct {
        const char *name;
        Script script;
        int row;
        const char *column, *row1Amount, *row2Name;
    } cases[] = {
        {"no script", Script::None, 2, "fds_mc", "7.00", "X"},
        {"the script sets the row and answers 1", Script::SetsRowAnswersOne, 2, "fds_mc", "7.00", "X"},
        {"the script sets the row and answers 0", Script::SetsRowAnswersZero, 2, "fds_mc", "7.00", "X"},
        {"the row change refused", Script::RowChangeRefused, 1, "fdn_je", "7.00", "房间2"},
        {"the script answers 1 and keeps the row", Script::AnswersOneAlone, 1, "fdn_je", "7.00", "房间2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        load(gridText, 3);
        bool refusing = false;
        switch (c.script) {
        case Script::None:
            break;
        case Script::SetsRowAnswersOne:
        case Script::SetsRowAnswersZero:
            dw->on(QStringLiteral("clicked"), [this, answer = c.script == Script::SetsRowAnswersOne ? 1 : 0](const QVariantList &a) {
                if (a.value(2).toInt() > 0)
                    dw->setRow(a.value(2).toInt());
                return answer;
            });
            break;
        case Script::RowChangeRefused:
            dw->on(QStringLiteral("rowfocuschanging"), [&refusing] { return refusing ? 1 : 0; });
            break;
        case Script::AnswersOneAlone:
            dw->on(QStringLiteral("clicked"), [&refusing] { return refusing ? 1 : 0; });
            break;
        }
        click(at("fdn_je", 1));
        ASSERT_EQ(dw->getColumnName(), QStringLiteral("fdn_je"));
        typeInto(QStringLiteral("7"));
        refusing = true;
        click(at("fds_mc", 2));
        EXPECT_EQ(dw->getRow(), c.row);
        EXPECT_EQ(dw->getColumnName(), QString::fromLatin1(c.column));
        if (c.row == 2)
            vq::test::typeKeys(QStringLiteral("X"));
        dw->acceptText();
        EXPECT_EQ(dw->getItemNumber(1, QStringLiteral("fdn_je")).toString(2), QString::fromLatin1(c.row1Amount));
        EXPECT_EQ(dw->getItemString(2, QStringLiteral("fds_mc")), QString::fromUtf8(c.row2Name));
        EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_mc")), QStringLiteral("房间3"));
    }
}

TEST_F(DwControlTest, EventsOfAPressComeInOrderWithThePointerInLayoutUnits)
{
    load(gridText, 3);
    dw->on(QStringLiteral("mousedown"), [this](const QVariantList &a) { log << QStringLiteral("down %1 %2").arg(a[1].toInt()).arg(a[2].toInt()); });
    dw->on(QStringLiteral("clicked"), [this](const QVariantList &a) { log << QStringLiteral("clicked %1 %2").arg(a[2].toInt()).arg(a[3].toString()); });
    dw->on(QStringLiteral("mouseup"), [this] { log << QStringLiteral("up"); });
    dw->on(QStringLiteral("rbuttondown"), [this](const QVariantList &a) { log << QStringLiteral("right %1").arg(a[3].toString()); });
    const QPoint p(40, 16 + 18 + 9);   // row 2 of fds_bm, in pixels
    click(p);
    click(QPoint(880, 16 + 9), Qt::RightButton);
    EXPECT_EQ(log, (QStringList{QStringLiteral("down %1 %2").arg(units::fromPixelsX(40)).arg(units::fromPixelsY(43)),
                                "clicked 2 fds_bm", "up", "right datawindow"}));
    EXPECT_EQ(dw->getObjectAtPointer(), "") << "nothing lies under the right click";
    click(p);
    EXPECT_EQ(dw->getObjectAtPointer(), "fds_bm\t2");
    EXPECT_EQ(dw->pointerX(), units::fromPixelsX(40));

    log.clear();
    dw->on(QStringLiteral("mousemove"), [this](const QVariantList &a) { log << QStringLiteral("move %1 %2").arg(a[1].toInt()).arg(a[2].toInt()); });
    dw->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) { log << QStringLiteral("double %1 %2").arg(a[2].toInt()).arg(a[3].toString()); });
    mouse(QEvent::MouseMove, QPoint(100, 16 + 4), Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonDblClick, p);
    EXPECT_EQ(log, (QStringList{QStringLiteral("move %1 %2").arg(units::fromPixelsX(100)).arg(units::fromPixelsY(20)), "double 2 fds_bm"}));
}

// The second click of a double click lands on the editor the first one opened: the control raises
// doubleclicked once for it, whether the editor keeps the click (a line) or passes it on (the space
// beside a check box).
TEST_F(DwControlTest, ADoubleClickOnTheOpenEditorRaisesDoubleclickedOnce)
{
    load(gridText, 2);
    dw->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) { log << QStringLiteral("double %1 %2").arg(a[2].toInt()).arg(a[3].toString()); });
    struct Case { const char *column; int fromRight; };
    for (const Case &c : {Case{"fds_mc", 0}, Case{"fdb_bs", 4}}) {
        SCOPED_TRACE(c.column);
        log.clear();
        const dw::DwObject *o = dw->dataStore()->layout().findObject(QString::fromLatin1(c.column));
        ASSERT_NE(o, nullptr);
        const QRect cell = dw->painter().objectRect(*o, 2);
        const int header = units::toPixelsY(dw->dataStore()->layout().header.number(u"height"));
        const int detail = units::toPixelsY(dw->dataStore()->layout().detail.number(u"height"));
        const QPoint p = (c.fromRight ? QPoint(cell.right() - c.fromRight, cell.center().y()) : cell.center()) + QPoint(0, header + detail);
        click(p);
        ASSERT_NE(dw->editor(), nullptr);
        QWidget *target = dw->viewport()->childAt(p);
        ASSERT_NE(target, nullptr);
        const QPointF local(target->mapFrom(dw->viewport(), p));
        QMouseEvent twice(QEvent::MouseButtonDblClick, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &twice);
        QMouseEvent up(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
        vq::test::processEvents();
        EXPECT_EQ(log, QStringList{QStringLiteral("double 2 ") + QString::fromLatin1(c.column)});
    }
}

TEST_F(DwControlTest, FocusComingAndGoingRaisesGetfocusAndLosefocusAndTakesTheEdit)
{
    load(gridText, 2);
    auto *other = new QLineEdit(window.get());
    other->setObjectName(QStringLiteral("sle_other"));
    other->setGeometry(0, 400, 100, 20);
    other->show();
    click(at("fds_mc", 1));
    typeInto(QStringLiteral("改过"));
    dw->on(QStringLiteral("getfocus"), [this] { log << QStringLiteral("getfocus"); });
    dw->on(QStringLiteral("losefocus"), [this] { log << QStringLiteral("losefocus"); });
    other->setFocus(Qt::MouseFocusReason);
    vq::test::processEvents();
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_mc"), "改过") << "leaving the control takes the pending edit";
    dw->setFocus(Qt::MouseFocusReason);
    vq::test::processEvents();
    EXPECT_EQ(log, (QStringList{"losefocus", "getfocus"}));
    EXPECT_EQ(QApplication::focusWidget(), dw->editor());
}

// A form sized to its control shows no scroll bars, also when the control was smaller while the
// form came in; a form a little larger than its control still scrolls.
TEST_F(DwControlTest, AFormThatFitsItsControlGetsNoScrollBars)
{
    struct Case { const char *name; int width, height; bool horizontal, vertical; };
    const Case cases[] = {
        {"just fits", 2185, 228, false, false},
        {"one row taller", 2185, 328, true, true},
        {"wider only", 2400, 228, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString form = QStringLiteral(
            "datawindow(units=0 processing=0 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\n"
            "detail(height=%2 )\ntable(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
            "retrieve=\"select fds_bm from t\" )\n"
            "column(name=fds_bm band=detail id=1 x=0 y=20 width=%1 height=76 tabsequence=10 border=5 )\n")
                                 .arg(c.width).arg(c.height);
        dw->setGeometry(0, 0, 100, 30);
        show();
        loadOneRow(form.toUtf8().constData());
        vq::test::processEvents();
        dw->setGeometry(units::toPixels(0, 0, 2185, 228));
        dw->setFrameShape(QFrame::NoFrame);
        vq::test::processEvents();
        EXPECT_EQ(dw->horizontalScrollBar()->isVisible(), c.horizontal);
        EXPECT_EQ(dw->verticalScrollBar()->isVisible(), c.vertical);
    }
}

TEST_F(DwControlTest, ArrowKeysOnAReadOnlyViewDoNotScrollIt)
{
    load(gridText, 50);
    dw->setReadOnly(true);
    dw->setRow(1);
    dw->horizontalScrollBar()->setValue(0);
    vq::test::key(window.get(), QStringLiteral("dw_1"), Qt::Key_Right);
    EXPECT_EQ(dw->horizontalScrollBar()->value(), 0);
    vq::test::key(window.get(), QStringLiteral("dw_1"), Qt::Key_Down);
    EXPECT_EQ(dw->getRow(), 2) << "Down moves to the next row";
}

TEST_F(DwControlTest, SelectedRows)
{
    load(gridText, 5);
    dw->selectRow(2, true);
    dw->selectRow(4, true);
    EXPECT_TRUE(dw->isSelected(2));
    EXPECT_FALSE(dw->isSelected(3));
    EXPECT_EQ(dw->getSelectedRow(0), 2);
    EXPECT_EQ(dw->getSelectedRow(2), 4);
    EXPECT_EQ(dw->getSelectedRow(4), 0);
    dw->selectRow(0, false);
    EXPECT_EQ(dw->getSelectedRow(0), 0);
    EXPECT_EQ(dw->selectRow(9, true), -1);
}

TEST_F(DwControlTest, IsSelectedInExpressionsReadsTheControlsSelection)
{
    load(gridText, 5);
    dw->selectRow(2, true);
    dw->selectRow(4, true);
    dw::DataStore *s = dw->dataStore();
    EXPECT_EQ(s->find("isSelected()", 1, 5), 2);
    EXPECT_EQ(s->find("isSelected()", 3, 5), 4);
    EXPECT_EQ(s->find("not isSelected() and getrow() > 1", 1, 5), 3);
    const dw::Expression selected = dw::Expression::parse(QStringLiteral("sum(if(isSelected(), 1, 0) for all)"));
    EXPECT_EQ(selected.evaluate(*s, 1).value<Decimal>(), Decimal(2));
    dw->selectRow(0, false);
    EXPECT_EQ(s->find("isSelected()", 1, 5), 0);
    EXPECT_EQ(selected.evaluate(*s, 1).value<Decimal>(), Decimal(0));
}

TEST_F(DwControlTest, ScrollingShowsOnlyTheRowsInView)
{
    load(gridText, 1000);
    EXPECT_EQ(dw->firstVisibleRow(), 1);
    dw->scrollToRow(800);
    EXPECT_LE(dw->firstVisibleRow(), 800);
    EXPECT_GE(dw->lastVisibleRow(), 800);
    EXPECT_LT(dw->lastVisibleRow() - dw->firstVisibleRow(), 30);
    int scrolled = 0;
    dw->on(QStringLiteral("scrollvertical"), [&scrolled](const QVariantList &a) { scrolled = a.value(0).toInt(); });
    dw->verticalScrollBar()->setValue(18 * 10);
    EXPECT_EQ(scrolled, units::fromPixelsY(180));
    EXPECT_EQ(dw->verticalScrollPos(), units::fromPixelsY(180));
    EXPECT_EQ(dw->firstVisibleRow(), 11);
}

// An editor scrolled out of sight keeps its cell, and the keyboard stays with the control.
TEST_F(DwControlTest, AnEditorScrolledOutOfSightKeepsItsCell)
{
    load(gridText, 100);
    dw->setRow(1);
    dw->setColumn(QStringLiteral("fds_mc"));
    vq::test::processEvents();
    ASSERT_NE(dw->editor(), nullptr);
    ASSERT_TRUE(dw->editor()->hasFocus());
    dw->scrollToRow(80);
    vq::test::processEvents();
    EXPECT_EQ(dw->getRow(), 1);
    EXPECT_EQ(dw->getColumnName(), QStringLiteral("fds_mc"));
    EXPECT_EQ(QApplication::focusWidget(), dw);
}

// A cell right or left of the columns in sight comes into sight when it becomes current, so that
// its editor is there to type in.
TEST_F(DwControlTest, ACurrentCellOutOfSightSidewaysIsScrolledIntoSight)
{
    load(gridText, 2);
    dw->resize(units::toPixelsX(900), dw->height());
    vq::test::processEvents();
    dw->setFocus();
    dw->setRow(1);
    struct Case { const char *column; bool scrolled; };
    // Right of the view, then back at the far left.
    const Case cases[] = {{"fds_bm", false}, {"fds_lx", true}, {"fds_bm", false}};
    for (const Case &c : cases) {
        dw->setColumn(QString::fromLatin1(c.column));
        vq::test::processEvents();
        QWidget *editor = dw->editor();
        ASSERT_NE(editor, nullptr) << c.column;
        EXPECT_TRUE(editor->isVisible()) << c.column;
        EXPECT_TRUE(dw->viewport()->rect().contains(editor->geometry())) << c.column;
        EXPECT_EQ(dw->horizontalScrollBar()->value() > units::toPixelsX(10), c.scrolled) << c.column;
    }
    typeInto(QStringLiteral("X"), Qt::Key_Tab);
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_bm"), "X");
}

// A form of two rows a page, as a notice is shown in print preview: fds_bm, fds_mc and fdn_je in the
// tab order, fdd_rq out of it.
const char *const previewForm =
    "datawindow(units=0 processing=0 print.paper.size=9 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=1600 )\n"
    "table(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
    "column=(type=char(20) name=fds_mc dbname=\"t.fds_mc\" )\n"
    "column=(type=decimal(2) name=fdn_je dbname=\"t.fdn_je\" )\n"
    "column=(type=date name=fdd_rq dbname=\"t.fdd_rq\" )\n"
    "column=(type=char(10) name=fds_lx dbname=\"t.fds_lx\" )\n"
    "column=(type=long name=fdb_bs dbname=\"t.fdb_bs\" )\n"
    "retrieve=\"select fds_bm, fds_mc, fdn_je, fdd_rq, fds_lx, fdb_bs from t\" )\n"
    "column(name=fds_bm band=detail id=1 x=100 y=100 width=600 height=80 tabsequence=10 font.face=\"宋体\" font.height=-10 )\n"
    "column(name=fds_mc band=detail id=2 x=100 y=400 width=1200 height=80 tabsequence=20 font.face=\"宋体\" font.height=-10 )\n"
    "column(name=fdn_je band=detail id=3 x=100 y=700 width=600 height=80 format=\"#,##0.00\" tabsequence=30 font.face=\"宋体\" font.height=-10 )\n"
    "column(name=fdd_rq band=detail id=4 x=100 y=1000 width=600 height=80 format=\"yyyy-mm-dd\" tabsequence=0 font.face=\"宋体\" font.height=-10 )\n";

// In print preview the operator types on the pages: a click puts the edit on the field clicked,
// Tab, Enter and leaving the control accept the text through itemchanged, Enter goes on to the
// next row's page; fields out of the tab order, protected ones and a read-only DataWindow refuse.
TEST_F(DwControlTest, InPrintPreviewAClickedFieldOnThePageIsEditedAsOnTheForm)
{
    load(previewForm, 3);
    ASSERT_EQ(dw->setPrintPreview(true), 1);
    ASSERT_EQ(dw->pageCount(), 2);
    dw->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        log << QStringLiteral("%1 %2 %3").arg(a.value(0).toInt()).arg(a.value(1).toString(), a.value(2).toString());
        return 0;
    });
    QStringList clicks;
    dw->on(QStringLiteral("clicked"), [&clicks](const QVariantList &a) { clicks << QStringLiteral("%1 %2").arg(a[2].toInt()).arg(a[3].toString()); });

    // The second notice of the first page, clicked and typed into, left with Tab.
    ASSERT_TRUE(vq::test::typeInCell(window.get(), QStringLiteral("dw_1"), 2, QStringLiteral("fds_mc"), QStringLiteral("新名称")));
    EXPECT_EQ(clicks.value(0), QStringLiteral("2 fds_mc"));
    vq::test::key(window.get(), QString(), Qt::Key_Tab);
    EXPECT_EQ(log, QStringList{"2 fds_mc 新名称"});
    EXPECT_EQ(dw->dataStore()->getItemString(2, "fds_mc"), "新名称");
    EXPECT_TRUE(dw->printPreview());
    EXPECT_EQ(dw->getColumnName(), "fdn_je");
    ASSERT_NE(dw->editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), dw->editor());
    EXPECT_EQ(dw->editor()->geometry(), dw->cellRect(2, QStringLiteral("fdn_je"))) << "the edit lies on its field of the page";
    EXPECT_EQ(vq::test::cellText(window.get(), QStringLiteral("dw_1"), 2, QStringLiteral("fds_mc")), "新名称");

    // Enter takes the number and goes on to the next row, on the next page.
    vq::test::type(window.get(), dw->editor()->objectName(), QStringLiteral("12.5"));
    vq::test::key(window.get(), QString(), Qt::Key_Return);
    EXPECT_EQ(dw->dataStore()->getItemNumber(2, "fdn_je").toString(), "12.50");
    EXPECT_EQ(dw->getRow(), 3);
    EXPECT_EQ(dw->previewPage(), 2);
    EXPECT_TRUE(dw->cellRect(1, QStringLiteral("fds_mc")).isEmpty()) << "the first page is no longer shown";
    ASSERT_NE(dw->editor(), nullptr);
    EXPECT_TRUE(dw->editor()->isVisible());
    EXPECT_EQ(dw->editor()->geometry(), dw->cellRect(3, QStringLiteral("fdn_je")));
    picture(QStringLiteral("dwcontrol_preview_edit.png"));

    // Leaving the control takes what was typed; so does leaving the preview.
    auto *other = new QLineEdit(window.get());
    other->setGeometry(0, 400, 100, 20);
    other->show();
    ASSERT_TRUE(vq::test::typeInCell(window.get(), QStringLiteral("dw_1"), 3, QStringLiteral("fds_bm"), QStringLiteral("B3")));
    other->setFocus(Qt::MouseFocusReason);
    vq::test::processEvents();
    EXPECT_EQ(dw->dataStore()->getItemString(3, "fds_bm"), "B3");
    ASSERT_TRUE(vq::test::typeInCell(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fds_bm"), QStringLiteral("B1")));
    EXPECT_EQ(dw->previewPage(), 1);
    EXPECT_EQ(dw->setPrintPreview(false), 1);
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_bm"), "B1");
    ASSERT_EQ(dw->setPrintPreview(true), 1);

    // At another zoom the click still finds its field and the edit covers it.
    ASSERT_EQ(dw->setPreviewZoom(50), 1);
    ASSERT_TRUE(vq::test::focusCell(window.get(), QStringLiteral("dw_1"), 2, QStringLiteral("fds_bm")));
    EXPECT_EQ(dw->editor()->geometry(), dw->cellRect(2, QStringLiteral("fds_bm")));
    ASSERT_EQ(dw->setPreviewZoom(100), 1);
    dw->scrollToRow(2);
    EXPECT_TRUE(dw->editor()->isVisible());
    EXPECT_EQ(dw->editor()->geometry(), dw->cellRect(2, QStringLiteral("fds_bm")));

    // Out of the tab order, protected, read-only: the click makes the row current and edits nothing there.
    ASSERT_TRUE(vq::test::clickRow(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fdd_rq")));
    EXPECT_NE(dw->getColumnName(), "fdd_rq");
    ASSERT_EQ(dw->modify(QStringLiteral("fdn_je.Protect='1'")), "");
    ASSERT_TRUE(vq::test::clickRow(window.get(), QStringLiteral("dw_1"), 1, QStringLiteral("fdn_je")));
    EXPECT_NE(dw->getColumnName(), "fdn_je");
    ASSERT_NE(dw->editor(), nullptr);
    EXPECT_NE(dw->editor()->objectName(), "fdn_je");
    dw->setReadOnly(true);
    EXPECT_EQ(dw->editor(), nullptr);
    ASSERT_TRUE(vq::test::clickRow(window.get(), QStringLiteral("dw_1"), 2, QStringLiteral("fds_mc")));
    EXPECT_EQ(dw->getRow(), 2);
    EXPECT_EQ(dw->editor(), nullptr);
    vq::test::key(window.get(), QStringLiteral("dw_1"), Qt::Key_X);
    EXPECT_EQ(dw->dataStore()->getItemString(2, "fds_mc"), "新名称");
    EXPECT_EQ(log.size(), 4);
}

TEST_F(DwControlTest, GridColumnIsWidenedByDraggingItsHeaderEdge)
{
    load(gridText, 3);
    const int before = dw->describe(QStringLiteral("fds_bm.Width")).toInt();
    const int nextX = dw->describe(QStringLiteral("fds_mc.X")).toInt();
    const int edge = units::toPixelsX(10 + 300);
    drag(QPoint(edge, 8), QPoint(edge + 35, 8));
    const int grown = units::fromPixelsX(35);
    EXPECT_EQ(dw->describe(QStringLiteral("fds_bm.Width")).toInt(), before + grown);
    EXPECT_EQ(dw->describe(QStringLiteral("fds_bm_t.Width")).toInt(), before + grown);
    EXPECT_EQ(dw->describe(QStringLiteral("fds_mc.X")).toInt(), nextX + grown);
    EXPECT_EQ(dw->describe(QStringLiteral("fds_mc_t.X")).toInt(), nextX + grown);
}

// ---- design mode ------------------------------------------------------------------------------

namespace {

const char *const canvasText =
    "datawindow(units=0 processing=0 readonly=yes )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=1200 )\n"
    "table(column=(type=char(20) name=fds_fcbm dbname=\"v.fds_fcbm\" )\nretrieve=\"select fds_fcbm from v\" )\n"
    "rectangle(name=r_1 band=detail x=0 y=0 width=0 height=0 visible=0 brush.hatch=7 )\n"
    "text(name=t_1 band=detail x=100 y=100 width=400 height=80 text=\"缴款通知单\" moveable=1 resizeable=1 border=2 )\n"
    "column(name=fds_fcbm band=detail id=1 x=100 y=300 width=400 height=80 moveable=1 resizeable=1 border=2 )\n"
    "line(name=l_1 band=detail x1=100 y1=500 x2=900 y2=500 moveable=1 resizeable=1 )\n"
    "text(name=t_fixed band=detail x=1000 y=100 width=300 height=80 text=\"固定\" )\n";

} // namespace

struct DragCase {
    const char *name;
    const char *object;
    QPoint grab;             // layout units
    QPoint by;               // pixels
    std::vector<std::pair<const char *, int>> expect;   // properties afterwards
};

class DwControlDesign : public DwControlTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DwControlDesign, MovesAndSizesObjectsWithTheMouseEvenWhenReadOnly)
{
    const DragCase &c = GetParam();
    loadOneRow(canvasText);
    show();
    drag(units::toPixels(c.grab), units::toPixels(c.grab) + c.by);
    for (const auto &[prop, value] : c.expect)
        EXPECT_EQ(dw->describe(QStringLiteral("%1.%2").arg(QString::fromUtf8(c.object), QString::fromUtf8(prop))).toInt(), value)
            << prop;
}

INSTANTIATE_TEST_SUITE_P(DwControl, DwControlDesign, ::testing::Values(
    DragCase{"move_text", "t_1", {200, 140}, {35, 20}, {{"x", 100 + 160}, {"y", 100 + 80}, {"width", 400}}},
    DragCase{"size_text_at_its_edge", "t_1", {498, 140}, {35, 10}, {{"x", 100}, {"width", 400 + 160}, {"height", 80 + 40}}},
    DragCase{"move_column", "fds_fcbm", {200, 340}, {-7, 5}, {{"x", 100 - 32}, {"y", 300 + 20}}},
    DragCase{"move_line_both_ends", "l_1", {500, 500}, {7, 25}, {{"x1", 132}, {"x2", 932}, {"y1", 600}, {"y2", 600}}},
    DragCase{"fixed_object_stays", "t_fixed", {1100, 140}, {35, 20}, {{"x", 1000}, {"y", 100}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DwControlTest, CanvasPressPointPlusScrollGivesLayoutCoordinates)
{
    loadOneRow(canvasText);
    window->resize(200, 120);
    dw->setGeometry(0, 0, 200, 120);
    show();
    int hpos = 0, vpos = 0;
    dw->on(QStringLiteral("scrollhorizontal"), [&hpos](const QVariantList &a) { hpos = a.value(0).toInt(); });
    dw->on(QStringLiteral("scrollvertical"), [&vpos](const QVariantList &a) { vpos = a.value(0).toInt(); });
    dw->horizontalScrollBar()->setValue(70);
    dw->verticalScrollBar()->setValue(100);
    ASSERT_EQ(dw->verticalScrollBar()->value(), 100) << dw->verticalScrollBar()->maximum();
    QPoint press;
    dw->on(QStringLiteral("mousedown"), [&press](const QVariantList &a) { press = QPoint(a[1].toInt(), a[2].toInt()); });
    click(QPoint(35, 20));
    EXPECT_EQ(hpos, 320);
    EXPECT_EQ(vpos, 400);
    EXPECT_EQ(press, QPoint(160, 80));
    EXPECT_EQ(press + QPoint(hpos, vpos), QPoint(480, 480));
    // The band object is moved by property access as the designer does it.
    EXPECT_EQ(dw->setObjectProperty(QStringLiteral("r_1"), QStringLiteral("x"), QString::number(press.x() + hpos)), 1);
    EXPECT_EQ(dw->describe(QStringLiteral("r_1.X")), "480");
}

// The bars read as a control freshly given the same rows, size and policies reads, whatever
// happened before: row changes, rows added and deleted, a resize, a policy changed.
TEST_F(DwControlTest, ScrollBarsMatchAFreshControlAfterEachChange)
{
    load(gridText, 3);
    auto expectFresh = [&](const char *step) {
        vq::test::processEvents();
        DwDesk fresh;
        fresh.open();
        fresh.window->resize(window->size());
        fresh.dw->setGeometry(dw->geometry());
        fresh.dw->setVerticalScrollBarPolicy(dw->verticalScrollBarPolicy());
        fresh.dw->setHorizontalScrollBarPolicy(dw->horizontalScrollBarPolicy());
        fresh.load(gridText, dw->rowCount());
        vq::test::processEvents();
        EXPECT_EQ(bars(dw), bars(fresh.dw)) << step;
        show();
    };
    expectFresh("loaded, fits");
    dw->setRow(2);
    expectFresh("row changed");
    for (int i = 0; i < 20; ++i)
        dw->insertRow(0);
    expectFresh("rows added");
    EXPECT_GT(dw->verticalScrollBar()->maximum(), 0);
    dw->setRow(5);
    dw->setRow(22);
    expectFresh("rows chosen");
    dw->setGeometry(0, 0, 400, 200);
    expectFresh("smaller");
    dw->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    expectFresh("policies");
    while (dw->rowCount() > 2)
        dw->deleteRow(dw->rowCount());
    expectFresh("rows deleted");
    dw->setGeometry(0, 0, 900, 420);
    expectFresh("larger again");
}

// Controls whose rows change in one pass settle once the event loop runs, each as if alone; one
// closed in the meantime is passed over.
TEST_F(DwControlTest, ControlsChangedTogetherSettleTogetherAndAClosedOneIsPassedOver)
{
    load(gridText, 3);
    auto closing = std::make_unique<DwDesk>();
    closing->open();
    closing->load(gridText, 3);
    DwDesk other;
    other.open();
    other.load(gridText, 3);
    for (DwDesk *desk : {static_cast<DwDesk *>(this), closing.get(), &other})
        for (int i = 0; i < 20; ++i)
            desk->dw->insertRow(0);
    closing.reset();
    vq::test::processEvents();
    DwDesk fresh;
    fresh.open();
    fresh.load(gridText, 23);
    vq::test::processEvents();
    EXPECT_GT(bars(fresh.dw)[1], 0) << "the fresh control scrolls";
    EXPECT_EQ(bars(dw), bars(fresh.dw));
    EXPECT_EQ(bars(other.dw), bars(fresh.dw));
}

// The press that drags an object gives the control the keyboard, as any press on it does.
TEST_F(DwControlTest, PressOnAMoveableObjectFocusesTheControl)
{
    loadOneRow(canvasText);
    auto *other = new QLineEdit(window.get());
    other->setGeometry(0, 380, 100, 24);
    show();
    other->setFocus(Qt::OtherFocusReason);
    vq::test::processEvents();
    ASSERT_TRUE(other->hasFocus());
    drag(at("t_1", 1), at("t_1", 1) + QPoint(7, 0));
    EXPECT_TRUE(dw->hasFocus());
    EXPECT_EQ(dw->describe(QStringLiteral("t_1.X")).toInt(), 100 + units::fromPixelsX(7));
}

// A designer moves its band object on every press: the click still names the object pressed.
TEST_F(DwControlTest, ClickNamesTheObjectAfterThePressChangedTheLayout)
{
    loadOneRow(canvasText);
    show();
    int presses = 0;
    dw->on(QStringLiteral("mousedown"), [this, &presses] {
        dw->setObjectProperty(QStringLiteral("r_1"), QStringLiteral("x"), QString::number(++presses));
        dw->modify(QStringLiteral("t_fixed.background.color = 255"));
    });
    QStringList clicked;
    dw->on(QStringLiteral("clicked"), [&clicked](const QVariantList &a) { clicked << a.value(3).toString(); });
    for (const char *o : {"t_1", "fds_fcbm", "t_fixed", "t_1"})
        click(at(o, 1));
    EXPECT_EQ(clicked, (QStringList{"t_1", "fds_fcbm", "t_fixed", "t_1"}));
}

TEST_F(DwControlTest, SetPositionBringsAnObjectToTheFront)
{
    loadOneRow(canvasText);
    show();
    ASSERT_EQ(dw->modify(QStringLiteral("t_fixed.X=100 t_fixed.Y=100")), "");
    dw->setPosition(QStringLiteral("t_1"), QString(), true);
    click(units::toPixels(QPoint(150, 120)));
    EXPECT_TRUE(dw->getObjectAtPointer().startsWith("t_1\t"));
    dw->setPosition(QStringLiteral("t_1"), QStringLiteral("detail"), false);
    EXPECT_TRUE(dw->getObjectAtPointer().startsWith("t_fixed\t"));
    EXPECT_EQ(dw->setPosition(QStringLiteral("t_1"), QStringLiteral("nowhere"), true), -1);
}

// ---- pictures ---------------------------------------------------------------------------------

TEST_F(DwControlTest, GridWithAHeaderBandAndThirtyRowsAsPicture)
{
    load(gridText, 30);
    window->resize(560, 16 + 30 * 18 + 4);
    dw->setGeometry(window->rect());
    dw->setRowFocusIndicator(true);
    dw->setRow(3);
    dw->selectRow(5, true);
    vq::test::processEvents();
    const QString file = picture(QStringLiteral("dwcontrol_grid.png"));
    ASSERT_FALSE(file.isEmpty());
    const QImage img(file);
    ASSERT_FALSE(img.isNull());
    // Text was drawn in every row: dark pixels in the code column of the last row.
    int dark = 0;
    for (int y = 16 + 29 * 18; y < 16 + 30 * 18; ++y)
        for (int x = 4; x < 60; ++x)
            dark += qGray(img.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 10);
}

namespace {

const char *const formText =
    "datawindow(units=0 processing=0 color=15793151 )\n"
    "header(height=100 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=760 )\n"
    "table(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
    "column=(type=char(20) name=fds_mc dbname=\"t.fds_mc\" )\n"
    "column=(type=decimal(2) name=fdn_je dbname=\"t.fdn_je\" )\n"
    "column=(type=date name=fdd_rq dbname=\"t.fdd_rq\" )\n"
    "column=(type=char(10) name=fds_lx dbname=\"t.fds_lx\" )\n"
    "column=(type=long name=fdb_bs dbname=\"t.fdb_bs\" )\n"
    "column=(type=char(2) values=\"男~t1/女~t2/\" name=fds_xb dbname=\"t.fds_xb\" )\n"
    "column=(type=char(100) name=fds_bz dbname=\"t.fds_bz\" )\n"
    "retrieve=\"select fds_bm, fds_mc, fdn_je, fdd_rq, fds_lx, fdb_bs, fds_xb, fds_bz from t\" )\n"
    "text(name=t_title band=header x=400 y=10 width=1200 height=80 text=\"房间资料维护\" alignment=2 font.face=\"黑体\" font.height=-14 font.weight=700 )\n"
    "line(name=l_1 band=header x1=0 y1=96 x2=2200 y2=96 pen.width=5 pen.color=8388608 )\n"
    "text(name=fds_bm_t band=detail x=20 y=20 width=300 height=64 text=\"房间编码：\" alignment=1 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fds_bm band=detail id=1 x=340 y=20 width=500 height=64 tabsequence=10 border=5 font.face=\"宋体\" font.height=-9 background.mode=0 background.color=16777215 )\n"
    "text(name=fds_mc_t band=detail x=20 y=110 width=300 height=64 text=\"房间名称：\" alignment=1 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fds_mc band=detail id=2 x=340 y=110 width=900 height=64 tabsequence=20 border=5 font.face=\"宋体\" font.height=-9 background.mode=0 background.color=16777215 )\n"
    "text(name=fdn_je_t band=detail x=20 y=200 width=300 height=64 text=\"建筑面积：\" alignment=1 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fdn_je band=detail id=3 x=340 y=200 width=500 height=64 format=\"#,##0.00\" alignment=1 tabsequence=30 border=5 font.face=\"宋体\" font.height=-9 background.mode=0 background.color=16777215 )\n"
    "text(name=fdd_rq_t band=detail x=20 y=290 width=300 height=64 text=\"入住日期：\" alignment=1 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fdd_rq band=detail id=4 x=340 y=290 width=500 height=64 tabsequence=40 border=5 font.face=\"宋体\" font.height=-9 editmask.mask=\"yyyy-mm-dd\" background.mode=0 background.color=16777215 )\n"
    "text(name=fds_lx_t band=detail x=20 y=380 width=300 height=64 text=\"物业类型：\" alignment=1 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fds_lx band=detail id=5 x=340 y=380 width=500 height=64 tabsequence=50 border=5 font.face=\"宋体\" font.height=-9 dddw.name=\"ddw_test_lx\" dddw.displaycolumn=fds_lxmc dddw.datacolumn=fds_lxbm background.mode=0 background.color=16777215 )\n"
    "column(name=fdb_bs band=detail id=6 x=340 y=470 width=500 height=64 tabsequence=60 font.face=\"宋体\" font.height=-9 checkbox.on=\"1\" checkbox.off=\"0\" checkbox.text=\"已入住\" )\n"
    "text(name=fds_xb_t band=detail x=20 y=560 width=300 height=64 text=\"业主性别：\" alignment=1 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fds_xb band=detail id=7 x=340 y=560 width=500 height=64 tabsequence=70 font.face=\"宋体\" font.height=-9 radiobuttons.columns=2 )\n"
    "text(name=fds_bz_t band=detail x=20 y=650 width=300 height=64 text=\"备注：\" alignment=1 font.face=\"宋体\" font.height=-9 )\n"
    "column(name=fds_bz band=detail id=8 x=340 y=650 width=1500 height=64 tabsequence=80 border=5 font.face=\"宋体\" font.height=-9 background.mode=0 background.color=16777215 )\n"
    "rectangle(name=r_frame band=detail x=1300 y=20 width=800 height=420 pen.color=8421504 brush.hatch=7 )\n"
    "text(name=t_note band=detail x=1320 y=40 width=760 height=380 text=\"说明：房间编码由楼栋、单元和房号组成，保存后不可修改。\" font.face=\"楷体\" font.height=-10 color=128 )\n";

} // namespace

TEST_F(DwControlTest, FreeformFormWithChineseLabelsAndEditStylesAsPicture)
{
    QString error;
    ASSERT_EQ(dw->create(QString::fromUtf8(formText), &error), 1) << error.toStdString();
    dw::DataStore *s = dw->dataStore();
    s->insertRow(0);
    s->setItem(1, "fds_bm", QStringLiteral("A01-0101"));
    s->setItem(1, "fds_mc", QStringLiteral("一号楼一单元101室"));
    s->setItem(1, "fdn_je", *Decimal::parse("128.56"));
    s->setItem(1, "fdd_rq", QDate(2024, 3, 1));
    s->setItem(1, "fds_lx", QStringLiteral("02"));
    s->setItem(1, "fdb_bs", Decimal(1));
    s->setItem(1, "fds_xb", QStringLiteral("2"));
    s->setItem(1, "fds_bz", QStringLiteral("朝南，带车位"));
    dw::DataStore *child = nullptr;
    ASSERT_EQ(s->getChild(QStringLiteral("fds_lx"), child), 1);
    for (auto k : {std::pair{"01", "住宅"}, std::pair{"02", "商铺"}}) {
        const int r = child->insertRow(0);
        child->setItem(r, "fds_lxbm", QString::fromUtf8(k.first));
        child->setItem(r, "fds_lxmc", QString::fromUtf8(k.second));
    }
    window->resize(500, 220);
    dw->setGeometry(window->rect());
    show();
    dw->setRow(1);
    click(at("fds_mc", 1));
    ASSERT_NE(dw->editor(), nullptr);
    vq::test::processEvents();
    EXPECT_EQ(dw->painter().displayText(*s->layout().findObject(u"fds_lx"), 1), "商铺");
    const QString file = picture(QStringLiteral("dwcontrol_form.png"));
    ASSERT_FALSE(file.isEmpty());
}

TEST_F(DwControlTest, FieldsThatTakeNoTypingLookGreyedOnAForm)
{
    QString error;
    ASSERT_EQ(dw->create(QString::fromUtf8(formText), &error), 1) << error.toStdString();
    dw->dataStore()->insertRow(0);
    window->resize(500, 220);
    dw->setGeometry(window->rect());
    show();
    // A blank spot inside the box of a field, right of any text.
    auto fill = [this](const char *column) {
        const dw::DwObject *o = dw->dataStore()->layout().findObject(QString::fromUtf8(column));
        const QPoint p = at(column, 1) + QPoint(dw->painter().objectRect(*o, 1).width() / 2 - 5, 0);
        return dw->viewport()->grab().toImage().pixelColor(p);
    };
    const QColor white(Qt::white);
    EXPECT_EQ(fill("fds_bz"), white);
    dw->modify(QStringLiteral("fds_bz.Protect='1'"));
    EXPECT_NE(fill("fds_bz"), white);
    EXPECT_EQ(fill("fds_mc"), white);
    dw->setReadOnly(true);
    EXPECT_NE(fill("fds_mc"), white);
    // Laid out in a designer, a read-only field shows the colour it is given.
    dw->modify(QStringLiteral("fds_mc.moveable='1' fds_mc.background.color=255"));
    EXPECT_EQ(fill("fds_mc"), QColor(Qt::red));
    dw->modify(QStringLiteral("fds_mc.moveable='0' fds_mc.background.color=16777215"));
    dw->setReadOnly(false);
    dw->modify(QStringLiteral("fds_bz.Protect='0'"));
    EXPECT_EQ(fill("fds_bz"), white);
    EXPECT_EQ(fill("fds_mc"), white);
    // A control whose fields are only looked at shows each in its own colour.
    dw->setGreyLockedFields(false);
    dw->setReadOnly(true);
    dw->modify(QStringLiteral("fds_bz.Protect='1' fds_mc.background.color=65535"));
    EXPECT_EQ(fill("fds_bz"), white);
    EXPECT_EQ(fill("fds_mc"), QColor(Qt::yellow));
}

// ---- the editors of the edit styles -----------------------------------------------------------

namespace {

const char *const editsText =
    "datawindow(units=0 processing=0 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=600 )\n"
    "table(column=(type=char(10) name=c_upper dbname=\"t.c_upper\" )\n"
    "column=(type=char(10) name=c_pass dbname=\"t.c_pass\" )\n"
    "column=(type=char(200) name=c_multi dbname=\"t.c_multi\" )\n"
    "column=(type=char(2) values=\"甲~t1/乙~t2/丙~t3/\" name=c_ddlb dbname=\"t.c_ddlb\" )\n"
    "column=(type=char(2) values=\"男~t1/女~t2/\" name=c_radio dbname=\"t.c_radio\" )\n"
    "column=(type=decimal(2) name=c_num dbname=\"t.c_num\" )\n"
    "retrieve=\"select c_upper, c_pass, c_multi, c_ddlb, c_radio, c_num from t\" )\n"
    "column(name=c_upper band=detail id=1 x=10 y=10 width=400 height=64 tabsequence=10 edit.case=upper edit.limit=5 )\n"
    "column(name=c_pass band=detail id=2 x=10 y=90 width=400 height=64 tabsequence=20 edit.password=yes )\n"
    "column(name=c_multi band=detail id=3 x=10 y=170 width=800 height=128 tabsequence=30 edit.autovscroll=yes )\n"
    "column(name=c_ddlb band=detail id=4 x=10 y=310 width=400 height=64 tabsequence=40 ddlb.limit=0 )\n"
    "column(name=c_radio band=detail id=5 x=10 y=390 width=600 height=64 tabsequence=50 radiobuttons.columns=2 )\n"
    "column(name=c_num band=detail id=6 x=10 y=470 width=400 height=64 tabsequence=60 editmask.mask=\"###,##0.00\" )\n";

} // namespace

struct EditorCase {
    const char *name;
    const char *column;
    const char *widget;                        // class of the editor
    std::function<bool(QWidget *)> check;
};

class DwControlEditors : public DwControlTest, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(DwControlEditors, MatchTheEditStyleOfTheColumn)
{
    const EditorCase &c = GetParam();
    loadOneRow(editsText);
    dw->dataStore()->setItem(1, "c_ddlb", QStringLiteral("2"));
    dw->dataStore()->setItem(1, "c_num", Decimal(1234));
    show();
    dw->setRow(1);
    ASSERT_EQ(dw->setColumn(QString::fromUtf8(c.column)), 1);
    QWidget *e = dw->editor();
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->metaObject()->className(), c.widget);
    EXPECT_TRUE(c.check(e));
}

INSTANTIATE_TEST_SUITE_P(DwControl, DwControlEditors, ::testing::Values(
    EditorCase{"limit", "c_upper", "QLineEdit", [](QWidget *w) { return static_cast<QLineEdit *>(w)->maxLength() == 5; }},
    EditorCase{"password", "c_pass", "QLineEdit",
               [](QWidget *w) { return static_cast<QLineEdit *>(w)->echoMode() == QLineEdit::Password; }},
    EditorCase{"several_lines", "c_multi", "QPlainTextEdit", [](QWidget *) { return true; }},
    EditorCase{"code_table_list", "c_ddlb", "QComboBox", [](QWidget *w) {
                   auto *c = static_cast<QComboBox *>(w);
                   return c->count() == 3 && c->currentText() == QStringLiteral("乙") && !c->isEditable();
               }},
    EditorCase{"radio_buttons", "c_radio", "QWidget",
               [](QWidget *w) { return w->findChildren<QAbstractButton *>().size() == 2; }},
    EditorCase{"number_mask", "c_num", "QLineEdit", [](QWidget *w) {
                   auto *e = static_cast<QLineEdit *>(w);
                   return e->text() == QStringLiteral("1,234.00") && e->inputMask().isEmpty();
               }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DwControlTest, SortedCodeTableListShowsItsTextsInPinyinOrder)
{
    const QString sorted = QString::fromUtf8(editsText)
                               .replace(QString::fromUtf8("甲~t1/乙~t2/丙~t3/"), QString::fromUtf8("张~t1/安~t2/北~t3/"))
                               .replace(QStringLiteral("ddlb.limit=0 "), QStringLiteral("ddlb.limit=0 ddlb.sorted=yes "));
    loadOneRow(sorted.toUtf8().constData());
    dw->dataStore()->setItem(1, "c_ddlb", QStringLiteral("3"));
    show();
    dw->setRow(1);
    ASSERT_EQ(dw->setColumn(QStringLiteral("c_ddlb")), 1);
    auto *combo = qobject_cast<QComboBox *>(dw->editor());
    ASSERT_NE(combo, nullptr);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("安"), QStringLiteral("北"), QStringLiteral("张")}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("北"));
}

TEST_F(DwControlTest, TypedTextFollowsTheCaseOfTheColumnAndRadioButtonsSetTheirCode)
{
    loadOneRow(editsText);
    show();
    dw->setRow(1);
    dw->setColumn(QStringLiteral("c_upper"));
    typeInto(QStringLiteral("ab1"), Qt::Key_Tab);
    EXPECT_EQ(dw->dataStore()->getItemString(1, "c_upper"), "AB1");

    dw->setColumn(QStringLiteral("c_radio"));
    QAbstractButton *second = dw->editor()->findChild<QAbstractButton *>(QStringLiteral("女"));
    ASSERT_NE(second, nullptr);
    second->click();
    vq::test::processEvents();
    EXPECT_EQ(dw->dataStore()->getItemString(1, "c_radio"), "2");
}

TEST_F(DwControlTest, KeyEventAnsweringOneTakesTheKey)
{
    load(gridText, 2);
    QList<int> keys;
    dw->on(QStringLiteral("key"), [&keys](const QVariantList &a) {
        keys << a.value(0).toInt();
        return a.value(0).toInt() == Qt::Key_Tab ? 1 : 0;
    });
    click(at("fds_bm", 1));
    vq::test::key(window.get(), QStringLiteral("fds_bm"), Qt::Key_Tab);
    EXPECT_EQ(dw->getColumnName(), "fds_bm");
    vq::test::key(window.get(), QStringLiteral("fds_bm"), Qt::Key_Down);
    EXPECT_EQ(dw->getRow(), 2);
    // A key the editor does not use reaches the event once.
    vq::test::key(window.get(), QStringLiteral("fds_bm"), Qt::Key_F5);
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Tab, Qt::Key_Down, Qt::Key_F5}));
}

TEST_F(DwControlTest, PrinterSetupGoesThroughTheDialogSeamAndPrintWritesTheOutputFile)
{
    load(gridText, 3);
    const QString chosen = vq::test::outputDir() + QStringLiteral("/dwcontrol_chosen.pdf");
    QFile::remove(chosen);
    responder.answerPrinter(1, chosen).answerPrinter(0);
    EXPECT_EQ(dw->printSetup(), 1);
    EXPECT_EQ(dw->printSetup(), -1);
    ASSERT_EQ(responder.calls().size(), 2);
    EXPECT_EQ(responder.calls()[0].kind, "printer");
    // The second dialog opens on the printer the first chose, and its cancel keeps it: the print goes there.
    EXPECT_EQ(responder.calls()[1].text, chosen);
    EXPECT_EQ(dw->print(), 1);
    EXPECT_TRUE(QFile::exists(chosen));

    const QString pdf = vq::test::outputDir() + QStringLiteral("/dwcontrol_print.pdf");
    QFile::remove(pdf);
    ASSERT_EQ(dw->modify(QStringLiteral("DataWindow.Print.Filename='%1'").arg(pdf)), "");
    EXPECT_EQ(dw->print(), 1);
    EXPECT_TRUE(QFile::exists(pdf));
}

// With the program's printer a PDF file, every print goes into a file of its own beside the chosen
// one: nothing printed earlier is replaced, and each file holds what its print showed.
TEST_F(DwControlTest, PrintsToTheChosenFileEachGoIntoAFileOfTheirOwn)
{
    load(gridText, 1);
    const QString dir = vq::test::outputDir() + QStringLiteral("/each_print");
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString chosen = dir + QStringLiteral("/prints.pdf");
    responder.answerPrinter(1, chosen);
    ASSERT_EQ(dw->printSetup(), 1);
    const QStringList names = {QStringLiteral("第一张"), QStringLiteral("第二张"), QStringLiteral("第三张")};
    for (const QString &name : names) {
        dw->dataStore()->setItem(1, "fds_mc", name);
        ASSERT_EQ(dw->print(), 1);
    }
    const QStringList files = {chosen, dir + QStringLiteral("/prints-2.pdf"), dir + QStringLiteral("/prints-3.pdf")};
    EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name), (QStringList{"prints-2.pdf", "prints-3.pdf", "prints.pdf"}));
    for (int i = 0; i < 3; ++i) {
        const QString text = vq::test::pdfText(files[i]);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(text.contains(names[j]), i == j) << files[i].toStdString() << ": " << text.toStdString();
    }
}

// ---- on the database ---------------------------------------------------------------------------

namespace {

const char *const tableText =
    "datawindow(units=0 processing=1 )\n"
    "header(height=64 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) update=yes updatewhereclause=yes key=yes name=fds_bm dbname=\"t_dwc.fds_bm\" )\n"
    "column=(type=char(20) update=yes updatewhereclause=yes name=fds_mc dbname=\"t_dwc.fds_mc\" )\n"
    "retrieve=\"SELECT fds_bm, fds_mc FROM t_dwc ORDER BY fds_bm\" update=\"t_dwc\" updatewhere=0 )\n"
    "text(name=fds_bm_t band=header x=10 y=4 width=300 height=56 text=\"编码\" )\n"
    "text(name=fds_mc_t band=header x=320 y=4 width=500 height=56 text=\"名称\" )\n"
    "column(name=fds_bm band=detail id=1 x=10 y=4 width=300 height=64 tabsequence=10 )\n"
    "column(name=fds_mc band=detail id=2 x=320 y=4 width=500 height=64 tabsequence=20 )\n";

} // namespace

class DwControlDb : public vq::test::UiDbTest, public DwDesk {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("CREATE TABLE t_dwc (fds_bm VARCHAR(10) PRIMARY KEY, fds_mc VARCHAR(20))")), 0)
            << db().SQLErrText.toStdString();
        for (const char *k : {"001", "002", "003"})
            db().execute(QStringLiteral("INSERT INTO t_dwc VALUES (?, ?)"), {QString::fromUtf8(k), QStringLiteral("房间%1").arg(QString::fromUtf8(k))});
        open();
        QString error;
        ASSERT_EQ(dw->create(QString::fromUtf8(tableText), &error), 1) << error.toStdString();
        dw->setTransObject(&db());
        for (const char *e : {"retrievestart", "retrieveend", "updatestart", "updateend"})
            dw->on(QString::fromUtf8(e), [this, e](const QVariantList &a) {
                QStringList parts{QString::fromUtf8(e)};
                for (const QVariant &v : a)
                    parts << v.toString();
                log << parts.join(u' ');
            });
        show();
    }
    void TearDown() override
    {
        window.reset();
        UiDbTest::TearDown();
    }
};

TEST_F(DwControlDb, RetrieveEditAndUpdateRaiseTheirEvents)
{
    EXPECT_EQ(dw->retrieve(), 3);
    EXPECT_EQ(dw->getRow(), 1);
    click(at("fds_mc", 2));
    typeInto(QStringLiteral("新名"), Qt::Key_Tab);
    EXPECT_EQ(dw->update(), 1);
    EXPECT_EQ(log, (QStringList{"retrievestart", "retrieveend 3", "updatestart", "updateend 0 1 0"}));
    EXPECT_EQ(db().selectValue(QStringLiteral("SELECT fds_mc FROM t_dwc WHERE fds_bm = '002'")).toString(), "新名");
}

TEST_F(DwControlDb, RetrieveRowAndSqlPreviewReachTheControlsScripts)
{
    dw->on(QStringLiteral("retrieverow"), [this](const QVariantList &a) {
        log << QStringLiteral("retrieverow %1 %2").arg(a[0].toInt()).arg(dw->dataStore()->getItemString(a[0].toInt(), "fds_bm"));
        return a[0].toInt() == 2 ? 1 : 0;   // enough rows
    });
    int answer = 0;
    dw->on(QStringLiteral("sqlpreview"), [&](const QVariantList &a) {
        log << QStringLiteral("sqlpreview %1 %2 %3 %4").arg(a[0].toInt()).arg(a[1].toInt()).arg(a[3].toInt()).arg(a[4].toInt());
        EXPECT_TRUE(a[2].toString().contains(QStringLiteral("t_dwc"))) << a[2].toString().toStdString();
        return answer;
    });
    EXPECT_EQ(dw->retrieve(), 2);
    dw->dataStore()->setItem(1, "fds_mc", QStringLiteral("新名"));
    answer = 2;   // the script sends nothing itself, and nothing goes out
    EXPECT_EQ(dw->update(), 1);
    const int retrieve = int(dw::SqlRequest::Retrieve), select = int(dw::SqlKind::Select);
    const int update = int(dw::SqlRequest::Update), set = int(dw::SqlKind::Update);
    EXPECT_EQ(log, (QStringList{"retrievestart", QStringLiteral("sqlpreview %1 %2 0 0").arg(retrieve).arg(select),
                                "retrieverow 1 001", "retrieverow 2 002", "retrieveend 2", "updatestart",
                                QStringLiteral("sqlpreview %1 %2 0 1").arg(update).arg(set), "updateend 0 0 0"}));
    EXPECT_EQ(db().selectValue(QStringLiteral("SELECT fds_mc FROM t_dwc WHERE fds_bm = '001'")).toString(), "房间001");
}

TEST_F(DwControlDb, ReselectRowShowsWhatAnotherConnectionSaved)
{
    ASSERT_EQ(dw->retrieve(), 3);
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("UPDATE t_dwc SET fds_mc = ? WHERE fds_bm = '002'"), {QStringLiteral("他处改名")}), 0);
    EXPECT_EQ(dw->reselectRow(2), 1);
    EXPECT_EQ(dw->dataStore()->getItemString(2, "fds_mc"), "他处改名");
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_mc"), "房间001");
    EXPECT_EQ(dw->dataStore()->getItemStatus(2, 0), dw::ItemStatus::NotModified);
}

TEST_F(DwControlDb, UnhandledDatabaseErrorIsShownUnderTheDataWindowTitle)
{
    Application::instance().setDataWindowMessageTitle(QStringLiteral("系统提示"));
    ASSERT_EQ(dw->retrieve(), 3);
    const int r = dw->insertRow(0);
    dw->dataStore()->setItem(r, "fds_bm", QStringLiteral("001"));   // the key is taken
    responder.answer(1);
    EXPECT_EQ(dw->update(), -1);
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages()[0].title, "系统提示");
    EXPECT_FALSE(responder.messages()[0].text.isEmpty());

    // A script that handles the error answers 1, and no box appears.
    QString seen;
    dw->on(QStringLiteral("dberror"), [&seen](const QVariantList &a) {
        seen = a.value(1).toString();
        return 1;
    });
    EXPECT_EQ(dw->update(), -1);
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_FALSE(seen.isEmpty());
    db().rollback();
}

namespace {

const char *const crosstabText =
    "datawindow(units=0 processing=3 crosstab.columns=\"fds_fy\" crosstab.rows=\"fds_xm\" "
    "crosstab.values=\"sum(fdn_je for crosstab)\" crosstab.sourcenames=\"fds_xm, fds_fy, fdn_je\" )\n"
    "header(height=140 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(20) name=fds_xm dbname=\"t_ct.fds_xm\" )\n"
    "column=(type=char(20) name=fds_fy dbname=\"t_ct.fds_fy\" )\n"
    "column=(type=decimal(2) name=fdn_je dbname=\"t_ct.fdn_je\" )\n"
    "retrieve=\"SELECT fds_xm, fds_fy, fdn_je FROM t_ct\" )\n"
    "text(name=t_fy band=header x=420 y=4 width=400 height=60 text=\"@fds_fy\" alignment=2 )\n"
    "text(name=fds_xm_t band=header x=10 y=70 width=400 height=60 text=\"项目\" )\n"
    "text(name=fdn_je_t band=header x=420 y=70 width=400 height=60 text=\"应收\" )\n"
    "text(name=c_total_t band=header x=830 y=70 width=400 height=60 text=\"合计\" )\n"
    "column(name=fds_xm band=detail id=1 x=10 y=4 width=400 height=64 )\n"
    "column(name=fdn_je band=detail id=3 x=420 y=4 width=400 height=64 format=\"0.00\" )\n"
    "compute(name=c_total band=detail x=830 y=4 width=400 height=64 expression=\"crosstabsum(1)\" format=\"0.00\" )\n";

} // namespace

TEST_F(DwControlDb, CrosstabShowsThePivotOfItsRetrievedRows)
{
    ASSERT_EQ(db().execute(QStringLiteral("CREATE TABLE t_ct (fds_xm VARCHAR(20), fds_fy VARCHAR(20), fdn_je NUMERIC(12, 2))")), 0);
    const char *rows[][3] = {{"花园", "水费", "10.00"}, {"花园", "电费", "20.50"}, {"锦城", "水费", "5.00"}};
    for (auto &r : rows)
        db().execute(QStringLiteral("INSERT INTO t_ct VALUES (?, ?, ?)"),
                     {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QVariant::fromValue(*Decimal::parse(r[2]))});
    QString error;
    ASSERT_EQ(dw->create(QString::fromUtf8(crosstabText), &error), 1) << error.toStdString();
    dw->setTransObject(&db());
    EXPECT_EQ(dw->retrieve(), 2);
    dw::DataStore *pivot = dw->dataStore();
    EXPECT_EQ(pivot->getItemString(1, "fds_xm"), "花园");
    EXPECT_EQ(pivot->getItemNumber(1, "fdn_je").toString(2), "10.00");     // 水费 sorts before 电费
    EXPECT_EQ(pivot->getItemNumber(1, "fdn_je_1").toString(2), "20.50");
    const dw::DwObject *total = pivot->layout().findObject(u"c_total");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(dw->painter().displayText(*total, 1), "30.50");
    EXPECT_EQ(dw->painter().displayText(*total, 2), "5.00");
    EXPECT_TRUE(isGridLike(dwStyle(pivot->layout())));
    // Retrieving again reads the source once more and pivots it anew.
    db().execute(QStringLiteral("INSERT INTO t_ct VALUES (?, ?, ?)"), {QStringLiteral("锦城"), QStringLiteral("电费"), QVariant::fromValue(Decimal(1))});
    EXPECT_EQ(dw->retrieve(), 2);
    EXPECT_EQ(dw->dataStore()->getItemNumber(2, "fdn_je_1").toString(2), "1.00");
    EXPECT_TRUE(picture(QStringLiteral("dwcontrol_crosstab.png")).size() > 0);
}

// ---- rows changed underneath, button objects, validation -----------------------------------------

namespace {

// Counts the paints a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct StoreChange {
    const char *name;
    // The control's store, the store of the control sharing its rows, a store to copy rows from.
    std::function<void(dw::DataStore &store, dw::DataStore &sharer, dw::DataStore &other)> change;
};

class DwControlRepaints : public DwControlTest, public ::testing::WithParamInterface<StoreChange> {};

} // namespace

TEST_P(DwControlRepaints, WhenTheStoreChangesItsRows)
{
    load(gridText, 3);
    // A second control sharing the rows, and a store of the same columns to copy from.
    auto *shown = new DwControl(window.get());
    shown->setGeometry(0, 200, 900, 200);
    ASSERT_EQ(shown->create(QString::fromUtf8(gridText)), 1);
    ASSERT_EQ(dw->dataStore()->shareData(shown->dataStore()), 1);
    shown->show();
    dw::DataStore other;
    ASSERT_EQ(other.create(QString::fromUtf8(gridText)), 1);
    other.insertRow(0);
    other.setItem(1, "fds_mc", QStringLiteral("复制来的"));
    vq::test::processEvents();

    // No editor: its caret would repaint the control by itself.
    dw->setReadOnly(true);
    shown->setReadOnly(true);
    vq::test::processEvents();
    PaintCounter mine, theirs;
    dw->viewport()->installEventFilter(&mine);
    shown->viewport()->installEventFilter(&theirs);
    vq::test::processEvents();
    ASSERT_EQ(mine.paints, 0) << "nothing changed, nothing painted";
    GetParam().change(*dw->dataStore(), *shown->dataStore(), other);
    vq::test::processEvents();
    EXPECT_GE(mine.paints, 1);
    EXPECT_GE(theirs.paints, 1) << "the control sharing the rows repaints too";
}

INSTANTIATE_TEST_SUITE_P(DwControl, DwControlRepaints, ::testing::Values(
    StoreChange{"setItem", [](dw::DataStore &s, dw::DataStore &, dw::DataStore &) { s.setItem(2, "fds_mc", QStringLiteral("改名")); }},
    StoreChange{"setItemStatus", [](dw::DataStore &s, dw::DataStore &, dw::DataStore &) {
        s.setItemStatus(1, 0, dw::Buffer::Primary, dw::ItemStatus::New);
    }},
    StoreChange{"insertRow", [](dw::DataStore &s, dw::DataStore &, dw::DataStore &) { s.insertRow(0); }},
    StoreChange{"deleteRow", [](dw::DataStore &s, dw::DataStore &, dw::DataStore &) { s.deleteRow(3); }},
    StoreChange{"rowsCopy", [](dw::DataStore &s, dw::DataStore &, dw::DataStore &o) {
        o.rowsCopy(1, 1, dw::Buffer::Primary, &s, 1, dw::Buffer::Primary);
    }},
    StoreChange{"filter", [](dw::DataStore &s, dw::DataStore &, dw::DataStore &) {
        s.setFilter(QStringLiteral("fdb_bs = 1"));
        s.filter();
    }},
    StoreChange{"sort", [](dw::DataStore &s, dw::DataStore &, dw::DataStore &) {
        s.setSort(QStringLiteral("fds_mc A"));
        s.sort();
    }},
    StoreChange{"throughTheSharingStore", [](dw::DataStore &, dw::DataStore &sharer, dw::DataStore &) {
        sharer.setItem(1, "fds_mc", QStringLiteral("另一处改的"));
    }}),
    [](const auto &info) { return std::string(info.param.name); });

struct ModifyReach {
    const char *name;
    const char *statements;
    bool paints;        // the control is painted again
    bool editorMoves;   // the editor of the current cell leaves its place (or goes)
    bool relayout;      // the control lays itself out again
    bool recompiles;    // the painter reads the whole layout again
    const char *reads;  // a property the painter must read as Describe does afterwards
};

class DwControlModifies : public DwControlTest, public ::testing::WithParamInterface<ModifyReach> {};

TEST_P(DwControlModifies, PaintAndLayOutAsFarAsTheChangeReaches)
{
    load(gridText, 2);
    click(at("fds_mc", 1));
    ASSERT_NE(dw->editor(), nullptr);
    const QWidget *editor = dw->editor();
    const QRect place = editor->geometry();
    const dw::DwObject *header = dw->dataStore()->layout().findObject(u"fds_mc_t");
    ASSERT_NE(header, nullptr);
    const QString before = dw->painter().property(*header, u"text", 0);
    PaintCounter paints;
    dw->viewport()->installEventFilter(&paints);
    vq::test::processEvents();
    paints.paints = 0;
    const quint64 relayouts = dw->relayouts();
    const quint64 compiles = dw->painter().fullCompiles();
    ASSERT_EQ(dw->modify(QString::fromUtf8(GetParam().statements)), "");
    vq::test::processEvents();
    EXPECT_EQ(paints.paints > 0, GetParam().paints);
    EXPECT_EQ(dw->editor() != editor || dw->editor()->geometry() != place, GetParam().editorMoves);
    EXPECT_EQ(dw->relayouts() != relayouts, GetParam().relayout);
    EXPECT_EQ(dw->painter().fullCompiles() != compiles, GetParam().recompiles);
    // The painter reads the layout as it is now.
    header = dw->dataStore()->layout().findObject(u"fds_mc_t");
    EXPECT_EQ(dw->painter().property(*header, u"text", 0), dw->describe(QStringLiteral("fds_mc_t.Text")));
    const QString reads = QString::fromUtf8(GetParam().reads);
    const qsizetype dot = reads.indexOf(u'.');
    const dw::DwObject *read = dw->dataStore()->layout().findObject(reads.left(dot));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(dw->painter().property(*read, reads.mid(dot + 1), 1), dw->describe(reads)) << qPrintable(reads);
    if (QString::fromUtf8(GetParam().name) == u"sameText") {
        EXPECT_EQ(dw->painter().property(*header, u"text", 0), before);
    }
}

INSTANTIATE_TEST_SUITE_P(DwControl, DwControlModifies, ::testing::Values(
    ModifyReach{"sameText", "fds_mc_t.Text='名称'", false, false, false, false, "fds_mc_t.text"},
    ModifyReach{"newText", "fds_mc_t.Text='房间名称'", true, false, false, false, "fds_mc_t.text"},
    ModifyReach{"textAndPlace", "fds_mc_t.Text='房间名称' fds_mc.X=1000", true, true, true, true, "fds_mc.x"},
    ModifyReach{"place", "fds_mc.X=1000", true, true, true, false, "fds_mc.x"},
    ModifyReach{"protect", "fds_mc.Protect='1'", true, true, true, true, "fds_mc.protect"},
    ModifyReach{"colours", "fds_mc_t.Color=255 fds_bm.Background.Color=65535", true, false, false, false, "fds_bm.background.color"},
    ModifyReach{"font", "fds_bm.Font.Weight=700 fds_mc_t.Font.Italic=1", true, false, false, false, "fds_bm.font.weight"},
    ModifyReach{"hideAnother", "fdn_je.Visible=0", true, false, false, false, "fdn_je.visible"},
    ModifyReach{"visibleByExpression", "fdn_je.Visible='1~tif(getrow() = 1, 0, 1)'", true, false, false, false, "fds_mc_t.text"},
    ModifyReach{"hideTheEditorsColumn", "fds_mc.Visible=0", true, true, false, false, "fds_mc.visible"},
    ModifyReach{"readOnly", "DataWindow.ReadOnly=Yes", true, true, false, false, "fds_mc.x"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DwControlTest, AChangeOfLooksIsPaintedPerRowAndARefusedOneChangesNothing)
{
    load(gridText, 2);
    const dw::DwObject *amount = dw->dataStore()->layout().findObject(u"fdn_je");
    ASSERT_NE(amount, nullptr);
    ASSERT_TRUE(dw->painter().objectVisible(*amount, 1));
    ASSERT_EQ(dw->modify(QStringLiteral("fdn_je.Visible='1~tif(getrow() = 1, 0, 1)' fdn_je.Color=255")), "");
    EXPECT_FALSE(dw->painter().objectVisible(*amount, 1));
    EXPECT_TRUE(dw->painter().objectVisible(*amount, 2));
    EXPECT_EQ(dw->painter().property(*amount, u"color", 1), QStringLiteral("255"));

    // The second statement is refused: the first one is undone with it.
    const QString error = dw->modify(QStringLiteral("fdn_je.Color=65280 fdn_je.Font.Height=abc"));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(dw->describe(QStringLiteral("fdn_je.Color")), QStringLiteral("255"));
    EXPECT_EQ(dw->painter().property(*amount, u"color", 1), QStringLiteral("255"));
    EXPECT_FALSE(dw->painter().objectVisible(*amount, 1));
}

TEST_F(DwControlTest, AControlRepaintsWhenItStartsAndStopsSharingAnotherStoresRows)
{
    load(gridText, 3);
    auto *shown = new DwControl(window.get());
    shown->setGeometry(0, 200, 900, 200);
    ASSERT_EQ(shown->create(QString::fromUtf8(gridText)), 1);
    shown->setReadOnly(true);
    shown->show();
    vq::test::processEvents();
    PaintCounter paints;
    shown->viewport()->installEventFilter(&paints);
    ASSERT_EQ(dw->dataStore()->shareData(shown->dataStore()), 1);
    vq::test::processEvents();
    EXPECT_GE(paints.paints, 1);
    EXPECT_EQ(shown->rowCount(), 3);
    paints.paints = 0;
    dw->dataStore()->shareDataOff();
    vq::test::processEvents();
    EXPECT_GE(paints.paints, 1);
    EXPECT_EQ(shown->rowCount(), 0);
}

TEST_F(DwControlTest, AnEditorShowsAValueSetUnderneathIt)
{
    load(gridText, 2);
    click(at("fds_mc", 1));
    ASSERT_EQ(dw->getColumnName(), "fds_mc");
    dw->setItem(1, "fds_mc", QStringLiteral("脚本写的"));
    vq::test::processEvents();
    EXPECT_EQ(dw->getText(), "脚本写的");
    EXPECT_EQ(dw->getItemStatus(1, QString()), dw::ItemStatus::DataModified);
    EXPECT_EQ(dw->getItemStatus(1, QStringLiteral("fds_mc")), dw::ItemStatus::DataModified);
    EXPECT_EQ(dw->setItemStatus(1, QString(), dw::Buffer::Primary, dw::ItemStatus::NotModified), 1);
    EXPECT_EQ(dw->modifiedCount(), 0);
}

TEST_F(DwControlTest, GeometryInLayoutUnits)
{
    dw->setPosition(64, 40, 640, 400);
    EXPECT_EQ(dw->geometry(), units::toPixels(64, 40, 640, 400));
    dw->setUnitPosition(128, 80);
    EXPECT_EQ(dw->pos(), QPoint(units::toPixelsX(128), units::toPixelsY(80)));
}

namespace {

const char *const bandTable =
    "table(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
    "column=(type=char(20) name=fds_mc dbname=\"t.fds_mc\" )\n"
    "column=(type=decimal(2) name=fdn_je dbname=\"t.fdn_je\" )\n"
    "column=(type=date name=fdd_rq dbname=\"t.fdd_rq\" )\n"
    "column=(type=char(10) name=fds_lx dbname=\"t.fds_lx\" )\n"
    "column=(type=long name=fdb_bs dbname=\"t.fdb_bs\" )\n"
    "retrieve=\"select fds_bm, fds_mc, fdn_je, fdd_rq, fds_lx, fdb_bs from t\" )\n";

// A form whose header and summary hold fields, each painted in its own colour: red in the
// header, green on the rows, blue in the summary.
const QString bandedForm = QStringLiteral(
    "datawindow(units=0 processing=0 print.paper.size=9 )\n"
    "header(height=400 )\nsummary(height=300 )\nfooter(height=0 )\ndetail(height=120 )\n") + QString::fromUtf8(bandTable)
    + QStringLiteral(
    "column(name=fds_bm band=header id=1 x=1000 y=150 width=600 height=80 tabsequence=10 background.mode=0 background.color=255 )\n"
    "column(name=fds_mc band=detail id=2 x=100 y=20 width=600 height=80 tabsequence=20 background.mode=0 background.color=65280 )\n"
    "column(name=fdn_je band=summary id=3 x=1200 y=150 width=600 height=80 tabsequence=30 background.mode=0 background.color=16711680 )\n");

// A grid: captions in the header, the green field on the rows.
const QString bandedGrid = QStringLiteral(
    "datawindow(units=0 processing=1 )\n"
    "header(height=200 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=120 )\n") + QString::fromUtf8(bandTable)
    + QStringLiteral(
    "text(name=fds_bm_t band=header x=10 y=100 width=300 height=80 text=\"编码\" )\n"
    "text(name=fds_mc_t band=header x=320 y=100 width=600 height=80 text=\"名称\" )\n"
    "column(name=fds_bm band=detail id=1 x=10 y=20 width=300 height=80 tabsequence=10 )\n"
    "column(name=fds_mc band=detail id=2 x=320 y=20 width=600 height=80 tabsequence=20 background.mode=0 background.color=65280 )\n");

} // namespace

// The editor of a field opens over the field as painted, in whatever band it lies: on the
// screen and on the preview's page.
TEST_F(DwControlTest, TheEditorOpensOverTheFieldAsPaintedInEveryBand)
{
    const struct {
        const QString *layout;
        bool preview;
        int row;
        const char *column;
        QRgb painted;
    } cases[] = {
        {&bandedForm, false, 2, "fds_bm", qRgb(255, 0, 0)},
        {&bandedForm, false, 2, "fds_mc", qRgb(0, 255, 0)},
        {&bandedForm, false, 1, "fdn_je", qRgb(0, 0, 255)},
        {&bandedForm, true, 2, "fds_bm", qRgb(255, 0, 0)},
        {&bandedForm, true, 1, "fdn_je", qRgb(0, 0, 255)},
        {&bandedGrid, false, 2, "fds_mc", qRgb(0, 255, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 row %2%3").arg(QString::fromUtf8(c.column)).arg(c.row).arg(c.preview ? " preview" : "").toStdString());
        const QByteArray syntax = c.layout->toUtf8();
        load(syntax.constData(), 3);
        ASSERT_EQ(dw->setPrintPreview(c.preview), 1);
        dw->setRow(c.row);
        dw->setColumn(QString::fromUtf8(c.column));
        dw->setFocus(Qt::OtherFocusReason);
        vq::test::processEvents();
        QWidget *editor = dw->editor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible());
        const QRect at = editor->geometry();
        EXPECT_EQ(at, dw->cellRect(c.row, QString::fromUtf8(c.column)));
        // What lies under the editor (the control painted without it) is the field itself.
        QImage shown(dw->viewport()->size(), QImage::Format_RGB32);
        dw->viewport()->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        for (const QPoint p : {at.center(), at.topLeft() + QPoint(3, 3), at.bottomRight() - QPoint(3, 3)})
            EXPECT_EQ(shown.pixel(p), c.painted) << p.x() << "," << p.y();
        ASSERT_EQ(dw->setPrintPreview(false), 1);
    }
}

namespace {

QString withButtons()
{
    return QString::fromUtf8(gridText)
        + QStringLiteral("button(name=b_gs band=detail x=2270 y=4 width=120 height=64 text=\"…\" action=0 )\n"
                         "button(name=b_add band=header x=2270 y=0 width=200 height=60 text=\"增加\" "
                         "filename=\"Insert!\" action=appendrow )\n");
}

} // namespace

TEST_F(DwControlTest, AButtonObjectRaisesButtonclickingAndButtonclickedWithItsName)
{
    load(gridText, 3);
    ASSERT_EQ(dw->create(withButtons()), 1);
    for (int r = 1; r <= 3; ++r)
        dw->dataStore()->insertRow(0);
    dw->on(QStringLiteral("buttonclicking"), [this](const QVariantList &a) {
        log << QStringLiteral("clicking %1 %2").arg(a.value(0).toInt()).arg(a.value(1).toString());
        return 0;
    });
    dw->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        log << QStringLiteral("clicked %1 %2 %3").arg(a.value(0).toInt()).arg(a.value(1).toInt()).arg(a.value(2).toString());
    });
    vq::test::processEvents();
    click(at("b_gs", 2));
    EXPECT_EQ(log, (QStringList{"clicking 2 b_gs", "clicked 2 0 b_gs"}));

    // The header's button appends a row; its answer is the new row.
    log.clear();
    click(at("b_add", 0));
    EXPECT_EQ(dw->rowCount(), 4);
    EXPECT_EQ(log, (QStringList{"clicking 0 b_add", "clicked 0 4 b_add"}));

    // A buttonclicking script that takes the button away: the press still does what it was.
    log.clear();
    dw->replace(QStringLiteral("buttonclicking"), [this](const QVariantList &) {
        EXPECT_EQ(dw->modify(QStringLiteral("destroy b_add")), QString());
        return 0;
    });
    EXPECT_EQ(dw->pressButton(QStringLiteral("b_add"), 0), 1);
    EXPECT_EQ(dw->rowCount(), 5);
    EXPECT_EQ(log, (QStringList{"clicked 0 5 b_add"}));
    ASSERT_EQ(dw->create(withButtons()), 1);
    for (int r = 1; r <= 4; ++r)
        dw->dataStore()->insertRow(0);
    vq::test::processEvents();

    // buttonclicking answering 1 stops the action and buttonclicked.
    log.clear();
    dw->replace(QStringLiteral("buttonclicking"), [] { return 1; });
    click(at("b_add", 0));
    EXPECT_EQ(dw->rowCount(), 4);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(DwControlTest, DescribeAndModifyReachAButtonsVisibleAndText)
{
    load(gridText, 1);
    ASSERT_EQ(dw->create(withButtons()), 1);
    dw->dataStore()->insertRow(0);
    vq::test::processEvents();
    EXPECT_EQ(dw->describe(QStringLiteral("b_gs.Type")), "button");
    EXPECT_EQ(dw->describe(QStringLiteral("b_gs.Text")), "…");
    EXPECT_EQ(dw->describe(QStringLiteral("b_gs.Visible")), "1");
    EXPECT_EQ(dw->modify(QStringLiteral("b_gs.Text='公式' b_gs.Visible=0")), "");
    EXPECT_EQ(dw->describe(QStringLiteral("b_gs.Text")), "公式");
    EXPECT_EQ(dw->describe(QStringLiteral("b_gs.Visible")), "0");
    int clicks = 0;
    dw->on(QStringLiteral("buttonclicked"), [&clicks] { ++clicks; });
    click(at("b_gs", 1));
    EXPECT_EQ(clicks, 0) << "a hidden button is not there to press";
    // The syntax keeps the button whole.
    auto again = dw::parseSyntax(dw->describe(QStringLiteral("DataWindow.Syntax")));
    ASSERT_TRUE(again);
    ASSERT_NE(again->findObject(u"b_add"), nullptr);
    EXPECT_EQ(again->findObject(u"b_add")->props.value(u"filename"), "Insert!");
}

namespace {

struct ValidationCase {
    const char *name;
    const char *message;     // validationmsg as the layout writes it
    int itemerror;           // the script's answer; -1: no script
    const char *shown;       // the message box, "" when none
    const char *column;      // the current column afterwards
    const char *stored;      // fdn_je of row 1 afterwards
};

class DwControlValidation : public DwControlTest, public ::testing::WithParamInterface<ValidationCase> {};

} // namespace

TEST_P(DwControlValidation, RefusesAValueThatBreaksTheRule)
{
    const ValidationCase &c = GetParam();
    QString text = QString::fromUtf8(gridText);
    text.replace(QStringLiteral("name=fdn_je dbname=\"t.fdn_je\""),
                 QStringLiteral("name=fdn_je dbname=\"t.fdn_je\" validation=\"Number(GetText( )) >= 0\" validationmsg=\"%1\"")
                     .arg(QString::fromUtf8(c.message).replace(u'"', QStringLiteral("~\""))));
    load(gridText, 1);
    ASSERT_EQ(dw->create(text), 1);
    dw->dataStore()->insertRow(0);
    dw->dataStore()->setItem(1, "fdn_je", Decimal(100));
    show();
    QStringList errors;
    if (c.itemerror >= 0)
        dw->on(QStringLiteral("itemerror"), [&errors, &c](const QVariantList &a) {
            errors << a.value(2).toString();
            return c.itemerror;
        });
    if (*c.shown)
        responder.answer(1);
    click(at("fdn_je", 1));
    typeInto(QStringLiteral("-5"), Qt::Key_Tab);
    if (c.itemerror >= 0) {
        EXPECT_EQ(errors, QStringList{"-5"}) << "itemerror gets the typed text";
    }
    if (*c.shown) {
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages()[0].text.toStdString(), c.shown);
    } else {
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    EXPECT_EQ(dw->getColumnName().toStdString(), c.column);
    EXPECT_EQ(dw->dataStore()->getItemNumber(1, "fdn_je").toString().toStdString(), c.stored);

    // A value the rule allows goes in.
    if (dw->getColumnName() == u"fdn_je") {
        typeInto(QStringLiteral("7"), Qt::Key_Tab);
        EXPECT_EQ(dw->dataStore()->getItemNumber(1, "fdn_je").toString(), "7.00");
    }
}

INSTANTIATE_TEST_SUITE_P(DwControl, DwControlValidation, ::testing::Values(
    ValidationCase{"messageAsExpression", "'金额不能是负数！'", -1, "金额不能是负数！", "fdn_je", "100.00"},
    ValidationCase{"messageAsPlainText", "金额不能是负数！", -1, "金额不能是负数！", "fdn_je", "100.00"},
    ValidationCase{"noMessageOfItsOwn", "", -1, "“-5”不是“金额”的有效值。", "fdn_je", "100.00"},
    ValidationCase{"itemerrorOneRefusesSilently", "'金额不能是负数！'", 1, "", "fdn_je", "100.00"},
    ValidationCase{"itemerrorTwoTakesTheValue", "'金额不能是负数！'", 2, "", "fdd_rq", "-5.00"},
    ValidationCase{"itemerrorThreePutsTheValueBack", "'金额不能是负数！'", 3, "", "fdd_rq", "100.00"}),
    [](const auto &info) { return std::string(info.param.name); });

// A real box takes the keyboard while it stands and, closed, hands it back to the widget that was
// taking it when the box opened: the button clicked to leave the field. The test's box does the same.
TEST_F(DwControlTest, AValueRefusedWhenAButtonIsClickedIsCorrectedInItsFieldAndTheCorrectionKept)
{
    load(gridText, 1);
    dw->setGeometry(0, 0, 900, 360);
    auto *save = new QPushButton(QStringLiteral("保存"), window.get());
    save->setGeometry(10, 370, 100, 30);
    save->show();
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&] {
        if (dw->acceptText() == 1)
            ++saves;
    });
    show();
    click(at("fdn_je", 1));
    ASSERT_NE(dw->editor(), nullptr);
    vq::test::type(window.get(), QStringLiteral("fdn_je"), QStringLiteral("abc"));
    Window *w = window.get();
    auto box = [w, save] {
        const QPointer<QWidget> taking = QApplication::focusWidget();
        QDialog standing;
        standing.setWindowModality(Qt::ApplicationModal);
        auto *ok = new QPushButton(QStringLiteral("确定"), &standing);
        standing.show();
        standing.activateWindow();
        QApplication::setActiveWindow(&standing);
        ok->setFocus(Qt::ActiveWindowFocusReason);
        vq::test::processEvents();
        // The button is let go while the box stands: the box keeps the release from it.
        QTest::mouseRelease(save, Qt::LeftButton);
        vq::test::processEvents();
        standing.hide();
        // The window is active again only once the box is gone.
        QTimer::singleShot(0, w, [w, taking] {
            QApplication::setActiveWindow(w);
            if (taking)
                taking->setFocus(Qt::ActiveWindowFocusReason);
        });
    };
    responder.answer(1, QStringLiteral("“abc”不是“金额”的有效值。"), box);
    QTest::mousePress(save, Qt::LeftButton);
    vq::test::processEvents();
    ASSERT_EQ(responder.messageTexts(), QStringList{QStringLiteral("“abc”不是“金额”的有效值。")});
    EXPECT_EQ(saves, 0);
    ASSERT_NE(dw->editor(), nullptr);
    QWidget *f = QApplication::focusWidget();
    EXPECT_TRUE(f && (f == dw->editor() || dw->editor()->isAncestorOf(f))) << "the keyboard is back in the field";
    auto *line = qobject_cast<QLineEdit *>(f);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "abc") << "the field holds the text to correct";

    // The correction typed where the keyboard is, then the button.
    QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f, QStringLiteral("0.55"));
    QTest::mouseClick(save, Qt::LeftButton);
    vq::test::processEvents();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(dw->dataStore()->getItemNumber(1, "fdn_je").toString(), "0.55");
    EXPECT_EQ(save->text(), "保存") << "nothing typed went onto the button";
}

namespace {

enum class Way { Keys, Paste, InputMethod };

struct RefusedInputCase {
    const char *name;
    const char *column;
    const char *typed;       // keys into the focused editor, pasted, or committed by an input method
    Way way;
    bool heard;              // a beep for typing refused
    const char *told;        // the message box, empty for none
    const char *stored;      // the value after Tab, as stored ("" for none)
    const char *before = ""; // what the field holds already; the typing goes after it
};

class DwControlRefusedInput : public DwControlTest, public ::testing::WithParamInterface<RefusedInputCase> {};

} // namespace

// What a field cannot take is refused where it is typed, and never without a sound or a word: typing
// past the length beeps (an input method's word too: what fits goes in), a paste cut to the length
// is told, a letter in a masked number is answered by name when the field is left and its text
// stays there to correct.
TEST_P(DwControlRefusedInput, IsHeardOrTold)
{
    const RefusedInputCase &c = GetParam();
    QString text = QString::fromUtf8(gridText);
    text.replace(QStringLiteral("format=\"#,##0.00\" alignment=1 tabsequence=30"),
                 QStringLiteral("format=\"########0.00\" editmask.mask=\"########0.00\" alignment=1 tabsequence=30"));
    ASSERT_EQ(dw->create(text), 1);
    dw->dataStore()->insertRow(0);
    if (*c.before)
        dw->dataStore()->setItem(1, QString::fromUtf8(c.column), QString::fromUtf8(c.before));
    show();
    if (*c.told)
        responder.answer(1, QString::fromUtf8(c.told));
    click(at(c.column, 1));
    QWidget *f = QApplication::focusWidget();
    ASSERT_TRUE(f && dw->editor() && (f == dw->editor() || dw->editor()->isAncestorOf(f)));
    if (*c.before)
        QTest::keyClick(f, Qt::Key_End);
    switch (c.way) {
    case Way::Paste:
        QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.typed));
        QApplication::sendEvent(f, &commit);
        break;
    }
    case Way::Keys:
        QTest::keyClicks(f, QString::fromUtf8(c.typed));
        break;
    }
    vq::test::processEvents();
    // Keys are heard one by one; an input method's word once.
    if (c.way == Way::InputMethod)
        EXPECT_EQ(responder.beeps(), c.heard ? 1 : 0);
    else
        EXPECT_EQ(responder.beeps() > 0, c.heard);
    QTest::keyClick(f, Qt::Key_Tab);
    vq::test::processEvents();
    EXPECT_EQ(responder.pending(), 0) << "the message looked for was not shown";
    EXPECT_EQ(responder.messages().size(), *c.told ? 1 : 0);
    const QVariant v = dw->dataStore()->getItem(1, QString::fromUtf8(c.column));
    const bool number = v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QDate;
    EXPECT_EQ(v.isNull() ? QString() : number ? dw->dataStore()->getItemNumber(1, QString::fromUtf8(c.column)).toString() : v.toString(),
              QString::fromUtf8(c.stored));
    if (*c.told && c.way != Way::Paste) {
        EXPECT_EQ(dw->getColumnName(), QString::fromUtf8(c.column)) << "the field keeps the keyboard";
        auto *line = qobject_cast<QLineEdit *>(dw->editor());
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text(), QString::fromUtf8(c.typed)) << "the text to correct stays";
    }
}

INSTANTIATE_TEST_SUITE_P(DwControl, DwControlRefusedInput, ::testing::Values(
    RefusedInputCase{"keysPastTheLimit", "fds_mc", "Haidian District Zhongguancun", Way::Keys, true, "", "Haidian District Zho"},
    RefusedInputCase{"keysWithinTheLimit", "fds_mc", "Haidian", Way::Keys, false, "", "Haidian"},
    RefusedInputCase{"pastePastTheLimit", "fds_mc", "Haidian District Zhongguancun", Way::Paste, false,
                     "“名称”最多能录入20个字，多出的部分未能录入。", "Haidian District Zho"},
    RefusedInputCase{"pasteWithinTheLimit", "fds_mc", "Haidian", Way::Paste, false, "", "Haidian"},
    RefusedInputCase{"oneCharacterCommittedIntoAFullField", "fds_mc", "阳", Way::InputMethod, true, "", "Haidian District Zho",
                     "Haidian District Zho"},
    RefusedInputCase{"aWordCommittedWithTwoPlacesLeft", "fds_mc", "阳光花园", Way::InputMethod, true, "", "Haidian District Z阳光",
                     "Haidian District Z"},
    RefusedInputCase{"aWordCommittedWithinTheLimit", "fds_mc", "阳光花园", Way::InputMethod, false, "", "阳光花园"},
    RefusedInputCase{"letterInAMaskedNumber", "fdn_je", "x1", Way::Keys, false, "“x1”不是“金额”的有效值。", ""},
    RefusedInputCase{"digitsInAMaskedNumber", "fdn_je", "12.5", Way::Keys, false, "", "12.50"},
    RefusedInputCase{"aDateTypedWithItsDashes", "fdd_rq", "2026-12-30", Way::Keys, false, "", "2026-12-30"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DwControlTest, DropDownDataWindowListsTheChildsColumnsAsAGridAtThePercentWidth)
{
    dw::registerLayout(QStringLiteral("ddw_test_lx_grid"), QString::fromUtf8(
        "datawindow(units=0 processing=1 )\nheader(height=64 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
        "table(column=(type=char(10) name=fds_lxbm dbname=\"t.fds_lxbm\" )\n"
        "column=(type=char(20) name=fds_lxmc dbname=\"t.fds_lxmc\" )\n"
        "retrieve=\"select fds_lxbm, fds_lxmc from t_lx\" )\n"
        "text(name=fds_lxmc_t band=header x=0 y=0 width=400 height=60 text=\"类型名称\" )\n"
        "text(name=fds_lxbm_t band=header x=410 y=0 width=200 height=60 text=\"编码\" )\n"
        "column(name=fds_lxmc band=detail id=2 x=0 y=0 width=400 height=64 )\n"
        "column(name=fds_lxbm band=detail id=1 x=410 y=0 width=200 height=64 )\n"));
    QString text = QString::fromUtf8(gridText);
    text.replace(QStringLiteral("dddw.name=\"ddw_test_lx\""), QStringLiteral("dddw.name=\"ddw_test_lx_grid\" dddw.percentwidth=150"));
    ASSERT_EQ(dw->create(text), 1);
    dw::DataStore *s = dw->dataStore();
    s->insertRow(0);
    s->setItem(1, "fds_lx", QStringLiteral("02"));
    dw::DataStore *child = nullptr;
    ASSERT_EQ(s->getChild(QStringLiteral("fds_lx"), child), 1);
    const char *kinds[][2] = {{"01", "住宅"}, {"02", "商铺"}};
    for (auto &k : kinds) {
        const int r = child->insertRow(0);
        child->setItem(r, "fds_lxbm", QString::fromUtf8(k[0]));
        child->setItem(r, "fds_lxmc", QString::fromUtf8(k[1]));
    }
    show();
    click(at("fds_lx", 1));
    auto *combo = qobject_cast<QComboBox *>(dw->editor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "商铺") << "the closed field shows the display column";
    auto *grid = qobject_cast<QTableView *>(combo->view());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "类型名称");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "编码");
    EXPECT_FALSE(grid->horizontalHeader()->isHidden());
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "01");
    EXPECT_EQ(grid->columnWidth(1), units::toPixelsX(200));
    combo->showPopup();
    EXPECT_EQ(grid->minimumWidth(), combo->width() * 150 / 100);
    combo->hidePopup();

    // Choosing the first line stores its code.
    combo->setCurrentIndex(0);
    Q_EMIT combo->activated(0);
    vq::test::processEvents();
    EXPECT_EQ(s->getItemString(1, "fds_lx"), "01");
}

TEST_F(DwControlTest, DropDownListOfAChildWithoutHeaderShowsNoColumnNames)
{
    ASSERT_EQ(dw->create(QString::fromUtf8(gridText)), 1);
    dw::DataStore *s = dw->dataStore();
    s->insertRow(0);
    dw::DataStore *child = nullptr;
    ASSERT_EQ(s->getChild(QStringLiteral("fds_lx"), child), 1);
    child->setItem(child->insertRow(0), "fds_lxmc", QStringLiteral("住宅"));
    show();
    click(at("fds_lx", 1));
    auto *combo = qobject_cast<QComboBox *>(dw->editor());
    ASSERT_NE(combo, nullptr);
    auto *grid = qobject_cast<QTableView *>(combo->view());
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->horizontalHeader()->isHidden());
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "");
}

namespace {

class DwControlReportMenu : public DwControlTest {
protected:
    void SetUp() override
    {
        DwControlTest::SetUp();
        load(gridText, 3);
        dw->setReadOnly(true);
        srv = new pfc_dwsrv(dw);
        // As a report grid hands its right-button presses to its service.
        dw->on(QStringLiteral("rbuttondown"), [this](const QVariantList &a) {
            const int x = a.value(0).toInt(), y = a.value(1).toInt();
            const long row = a.value(2).toInt();
            const QString dwo = a.value(3).toString();
            srv->pfc_rbuttondown_suppress(dw, x, y, row, dwo);
            srv->pfc_rbuttondown_popupmenu(dw, x, y, row, dwo);
            srv->pfc_rbuttondown_preview(dw, x, y, row, dwo);
        });
    }
    void rightClick() { click(at("fds_mc", 2), Qt::RightButton); }
    QStringList column(const char *name)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->getItemString(r, QString::fromUtf8(name));
        return out;
    }
    pfc_dwsrv *srv = nullptr;
};

} // namespace

TEST_F(DwControlReportMenu, SortsByAColumnChosenByItsHeader)
{
    responder.answerPopup(QStringLiteral("m_sort_fds_mc"));
    rightClick();
    EXPECT_EQ(column("fds_mc"), (QStringList{"房间1", "房间2", "房间3"}));
    responder.answerPopup(QStringLiteral("m_sort_fds_mc"));
    rightClick();
    EXPECT_EQ(column("fds_mc"), (QStringList{"房间3", "房间2", "房间1"})) << "the same column again turns the order";
}

TEST_F(DwControlReportMenu, OffersPreviewWhenTheOptionIsOnAndLeavesItAgain)
{
    srv->of_setpreview(true);
    EXPECT_FALSE(dw->printPreview()) << "the option alone does not switch the grid into preview";
    responder.answerPopup(QStringLiteral("m_preview"));
    rightClick();
    EXPECT_TRUE(dw->printPreview());
    responder.answerPopup(QStringLiteral("m_closepreview"));
    click(QPoint(100, 100), Qt::RightButton);
    EXPECT_FALSE(dw->printPreview());
}

TEST_F(DwControlReportMenu, FilterAndPrintOpenTheRuntimesDialogs)
{
    QStringList opened;
    responder.answerPopup(QStringLiteral("m_filter"));
    responder.onWindow(QStringLiteral("wroot_dw_query"), [&opened](Window *dlg) {
        opened << dlg->className();
        vq::test::click(dlg, QStringLiteral("cb_cancel"));
    });
    rightClick();
    responder.answerPopup(QStringLiteral("m_print"));
    responder.onWindow(QStringLiteral("w_dw_print_options"), [&opened](Window *dlg) {
        opened << dlg->className();
        vq::test::click(dlg, QStringLiteral("cb_cancel"));
    });
    rightClick();
    EXPECT_EQ(opened, (QStringList{"wroot_dw_query", "w_dw_print_options"}));
    EXPECT_EQ(dw->rowCount(), 3);
}

TEST_F(DwControlReportMenu, SavesTheRowsAsTheChosenFile)
{
    const QString path = vq::test::outputDir() + QStringLiteral("/dwsrv_saveas.csv");
    QFile::remove(path);
    responder.answerPopup(QStringLiteral("m_saveas"));
    responder.answerFile(path);
    rightClick();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("名称"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("房间3")));
}

TEST_F(DwControlReportMenu, ShowsNoMenuWhileSuppressed)
{
    srv->of_setsuppress(true);
    rightClick();
    EXPECT_TRUE(responder.calls().isEmpty());
}

namespace {

const char *const pairText =
    "datawindow(units=0 processing=1 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
    "column=(type=char(20) name=fds_mc dbname=\"t.fds_mc\" )\n"
    "retrieve=\"select fds_bm, fds_mc from t\" )\n"
    "column(name=fds_bm band=detail id=1 x=10 y=4 width=300 height=64 tabsequence=10 )\n"
    "column(name=fds_mc band=detail id=2 x=320 y=4 width=500 height=64 tabsequence=20 )\n";

} // namespace

// After a refused save (which leaves message().ReturnValue at 1) the control's own questions are
// answered by their handlers, not by that leftover: typing reaches the field and values are checked afresh.
struct RefusalCase {
    const char *name;
    int refusal;             // what itemchanged answers to "bad"
    bool clickOther;         // fds_mc is clicked after the refusal
    const char *column;      // the current column then
    const char *shown;       // and its text
    const char *seen;        // the values itemchanged was asked about, till "good" is taken
};

class DwControlRefusals : public DwControlTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DwControlRefusals, ARefusedValueStaysTillAnotherIsTyped)
{
    const RefusalCase &c = GetParam();
    loadOneRow(pairText);
    show();
    QStringList seen;
    dw->on(QStringLiteral("itemchanged"), [&](const QVariantList &a) {
        seen << a.value(2).toString();
        return a.value(2).toString() == u"bad" ? c.refusal : 0;
    });
    dw->on(QStringLiteral("key"), [] {});   // a script that answers nothing
    message().ReturnValue = 1;
    ASSERT_TRUE(vq::test::typeInCell(window.get(), "dw_1", 1, "fds_bm", "bad"));
    EXPECT_EQ(dw->getText(), "bad");
    EXPECT_EQ(dw->acceptText(), c.refusal == 1 ? -1 : 1);
    EXPECT_EQ(message().ReturnValue, 1) << "kept for whoever asked for the save";
    if (c.clickOther)
        vq::test::clickRow(window.get(), "dw_1", 1, "fds_mc");
    EXPECT_EQ(dw->getColumnName().toStdString(), c.column);
    EXPECT_EQ(vq::test::cellText(window.get(), "dw_1", 1, c.column).toStdString(), c.shown);
    EXPECT_EQ(QApplication::focusWidget(), dw->editor());

    ASSERT_TRUE(vq::test::typeInCell(window.get(), "dw_1", 1, "fds_bm", "good"));
    EXPECT_EQ(dw->getText(), "good");
    vq::test::key(window.get(), QString(), Qt::Key_Tab);
    EXPECT_EQ(dw->dataStore()->getItemString(1, "fds_bm"), "good");
    EXPECT_EQ(dw->getColumnName(), "fds_mc");
    EXPECT_EQ(seen.join(u' ').toStdString(), c.seen);
    message().ReturnValue = QVariant();
}

INSTANTIATE_TEST_SUITE_P(DwControl, DwControlRefusals, ::testing::Values(
    RefusalCase{"retyped_and_accepted", 1, false, "fds_bm", "bad", "bad good"},
    RefusalCase{"another_column_clicked", 1, true, "fds_bm", "bad", "bad bad good"},
    RefusalCase{"rejected_without_keeping", 2, true, "fds_mc", "", "bad good"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DwControlShared, ControlsOfOneLayoutEachPaintTheirOwnChanges)
{
    // What the controls of one registered layout make of it to paint is made once; a Modify on one
    // shows on that one alone, neither on a control made before nor on one made after it.
    dw::registerLayout(QStringLiteral("d_shared_paint"),
                       QStringLiteral("datawindow(units=0 processing=0 color=16777215 )\nheader(height=0 )\nsummary(height=0 )\n"
                                      "footer(height=0 )\ndetail(height=120 )\n"
                                      "table(column=(type=decimal(2) name=je dbname=\"t.je\" initial=\"7\" ) )\n"
                                      "text(name=t_1 band=detail text=\"AAAA\" x=10 y=10 width=400 height=60 color=0 )\n"
                                      "column(name=je band=detail id=1 x=450 y=10 width=400 height=60 format=\"0.00\" "
                                      "color=\"0\tif(je > 5, 255, 0)\" )\n"),
                       Registration::Replace);
    Window window(QStringLiteral("w_dwshared"));
    window.resize(900, 600);
    const auto control = [&window](int top) {
        auto *c = new DwControl(&window);
        c->setGeometry(0, top, 900, 150);
        EXPECT_EQ(c->setDataObject(QStringLiteral("d_shared_paint")), 1);
        return c;
    };
    DwControl *modified = control(0), *before = control(150);
    EXPECT_EQ(modified->dataStore()->modify(QStringLiteral("t_1.text='BBBB' je.color='0\tif(je > 5, 65280, 0)' je.format='0.0'")), "");
    DwControl *after = control(300);
    // The same layout read from its text, sharing nothing: what the unmodified ones must show.
    auto *own = new DwControl(&window);
    own->setGeometry(0, 450, 900, 150);
    ASSERT_EQ(own->create(dw::layoutText(QStringLiteral("d_shared_paint"))), 1);
    window.show();
    vq::test::processEvents();
    std::vector<QImage> shown;
    for (DwControl *c : {modified, before, after, own}) {
        EXPECT_EQ(c->insertRow(0), 1);
        vq::test::processEvents();
        shown.push_back(c->viewport()->grab().toImage());
    }
    EXPECT_EQ(shown[1], shown[3]);
    EXPECT_EQ(shown[2], shown[3]);
    EXPECT_NE(shown[0], shown[3]);
    EXPECT_EQ(modified->dataStore()->describe(QStringLiteral("t_1.text")), "BBBB");
    EXPECT_EQ(after->dataStore()->describe(QStringLiteral("t_1.text")), "AAAA");
}
