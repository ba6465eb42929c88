// Typed work is never thrown away unasked: every command that re-reads, resets or replaces what the
// operator typed (数据刷新, another record, a new record, a page or tree change, the close) asks first,
// over a window opened from the main menu by an operator holding only its rights. Each place is
// driven with text still in the focused field: a refused text stops the command unasked, Cancel
// keeps the typing, Yes stores it (read through a second connection), No drops it.
#include "rentlib/RefDataFixture.h"
#include "main/kit/WindowReach.h"

#include "fun/globals.h"
#include "reclib/reference/w_zl_bmwh.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/TreeView.h"

#include <QApplication>
#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

// One place: the window, the record typed over, and the command that would drop the typing.
struct Place {
    const char *name;
    const char *menu;                 // the main menu item
    QStringList rights;
    const char *data;                 // statements, one a line
    // The page and record made ready for typing; answers the form typed in.
    std::function<ui::DwControl *(ui::Window *)> reach;
    int row;
    const char *column;               // typed into
    const char *typed;
    const char *typed2;               // typed before No
    const char *refusedColumn;        // where a refused text is left; null: the form takes none
    const char *refused;
    const char *refusalTold;          // the refusal's box; null: silent
    std::function<void(ui::Window *)> command;
    bool closes;                      // the command closes the window
    const char *question;
    ui::Buttons buttons;
    const char *storedSql;            // the typed column as stored
    const char *before;               // as stored before
    const char *savedTold = nullptr;  // the boxes a save tells when it has stored, split by "|"
    // How the operator puts the value in, and what the form then shows; null: typed into the cell, its text.
    std::function<void(ui::Window *, ui::DwControl *, int row, const char *column, const char *value)> enter = {};
    std::function<QString(ui::Window *, ui::DwControl *, int row, const char *column)> shows = {};
    const char *storedTyped = nullptr;  // as stored once Yes saved; null: `typed`
};

const std::function<void(ui::Window *)> kRefresh = menu("m_operation_refrash");
const std::function<void(ui::Window *)> kNew = menu("m_operation_add");
const std::function<void(ui::Window *)> kClose = [](ui::Window *w) { EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_f"))); };

void selectPage(ui::Window *w, int page)
{
    auto *tab = dynamic_cast<ui::Tab *>(control(w, QStringLiteral("tab_1")));
    ASSERT_TRUE(tab);
    tab->selectTab(page);
    processEvents();
}

const char *const kSecurityData =
    "insert into tb_bg_ygdab (fds_ygbm, fds_ygxm, fds_bmbm, fdb_scbs, fds_ywdbm) values ('00100001', '张三', 'ccc00000', 0, '001')\n"
    "insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0)\n"
    "insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc, fdd_kssj, fdd_jssj) values ('00100001', '040901', '早班', "
    "'1900-01-01 08:00:00', '1900-01-01 16:00:00')\n"
    "insert into tb_ba_gzjcb (fds_jcbm, fds_ddmc, fds_jcr, fds_ygbm, fds_zdbm, fdd_jcrq, fds_ywdbm) values "
    "('0012024010101', '大门', '老王', '00100001', '040901', '2024-01-01 00:00:00', '001')\n"
    "insert into tb_ba_bapbb (fds_pbbm, fds_pbmc, fdd_qyrq, fdd_zzrq, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm, fdn_lhzq, fdn_lhts) "
    "values ('00100001', '老班', '2024-01-01 00:00:00', '2024-12-31 00:00:00', '040901', '00100001', '00100001', '001', 3, 1)";

const QStringList kSecurityRights = {QStringLiteral("06_02_01"), QStringLiteral("06_02_02"), QStringLiteral("06_02_03"),
                                     QStringLiteral("06_02_05")};

ui::DwControl *securityControl(ui::Window *w, const char *name)
{
    return control<ui::DwControl>(w, QString::fromLatin1(name));
}

// A list the sheet reads on 数据刷新, read when it is still empty.
void listed(ui::Window *w, const char *list)
{
    if (securityControl(w, list)->rowCount() == 0) {
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    }
    processEvents();
}

// The rota page with the stored rota chosen and open for editing.
ui::DwControl *securityRota(ui::Window *w)
{
    selectPage(w, 2);
    listed(w, "dw_12");
    EXPECT_TRUE(clickRow(w, QStringLiteral("dw_12"), 1, QStringLiteral("fds_pbmc")));
    ui::DwControl *header = securityControl(w, "dw_pb");
    EXPECT_TRUE(editing(w, header));
    return header;
}

const char *const kRotaStored = "select fds_pbmc from tb_ba_bapbb where fds_pbbm = '00100001'";

const Place kPlaces[] = {
    {"SecurityRotaRefresh", "m_保安管理", kSecurityRights, kSecurityData, securityRota, 1, "fds_pbmc", "新班", "夜班", "fdd_qyrq",
     "2024-13-45", nullptr, kRefresh, false, "数据已更改,是否保存", ui::Buttons::YesNoCancel, kRotaStored, "老班"},
    {"SecurityRotaClose", "m_保安管理", kSecurityRights, kSecurityData, securityRota, 1, "fds_pbmc", "新班", "夜班", "fdd_qyrq",
     "2024-13-45", nullptr, kClose, true, "有数据未存盘, 是否存盘 ?", ui::Buttons::YesNoCancel, kRotaStored, "老班"},
    {"SecurityInspectionRefresh", "m_保安管理", kSecurityRights, kSecurityData,
     [](ui::Window *w) -> ui::DwControl * {
         EXPECT_TRUE(click(w, QStringLiteral("rb_8")));
         processEvents();
         ui::DwControl *form = securityControl(w, "dw_jc");
         listed(w, "dw_3");
         EXPECT_TRUE(clickRow(w, QStringLiteral("dw_3"), 1, QStringLiteral("fds_jcr")));
         EXPECT_TRUE(editing(w, form));
         return form;
     },
     1, "fds_jcr", "小李", "小赵", "fdd_jcrq", "2024-13-45", nullptr, kRefresh, false, "数据已更改,是否保存",
     ui::Buttons::YesNoCancel, "select fds_jcr from tb_ba_gzjcb where fds_jcbm = '0012024010101'", "老王"},
    {"SecurityInspectionNew", "m_保安管理", kSecurityRights, kSecurityData,
     [](ui::Window *w) -> ui::DwControl * {
         EXPECT_TRUE(click(w, QStringLiteral("rb_8")));
         processEvents();
         ui::DwControl *form = securityControl(w, "dw_jc");
         listed(w, "dw_3");
         EXPECT_TRUE(clickRow(w, QStringLiteral("dw_3"), 1, QStringLiteral("fds_jcr")));
         EXPECT_TRUE(editing(w, form));
         return form;
     },
     1, "fds_jcr", "小李", "小赵", "fdd_jcrq", "2024-13-45", nullptr, kNew, false, "数据已更改,是否保存",
     ui::Buttons::YesNoCancel, "select fds_jcr from tb_ba_gzjcb where fds_jcbm = '0012024010101'", "老王"},
    {"SecurityShiftsRefresh", "m_保安管理", kSecurityRights, kSecurityData,
     [](ui::Window *w) -> ui::DwControl * {
         selectPage(w, 2);
         EXPECT_TRUE(click(w, QStringLiteral("rb_2")));
         ui::DwControl *grid = securityControl(w, "dw_bc");
         listed(w, "dw_bc");
         EXPECT_TRUE(editing(w, grid));
         return grid;
     },
     1, "fds_bcmc", "白班", "夜班", nullptr, nullptr, nullptr, kRefresh, false, "数据已更改,是否保存",
     ui::Buttons::YesNoCancel, "select fds_bcmc from tb_ba_bcwhb where fds_bcbm = '00100001'", "早班"},
    {"DepartmentsNew", "m_机构部门维护",
     {QStringLiteral("04_03_01"), QStringLiteral("04_03_02"), QStringLiteral("04_03_03"), QStringLiteral("04_03_05")},
     "insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fds_fzr, fdb_scbs, fdb_csbs, fds_ywdbm) values "
     "('001A0001', '财务部', '01', '', '老王', 0, 0, '001')",
     [](ui::Window *w) -> ui::DwControl * {
         auto *sheet = dynamic_cast<w_zl_bmwh *>(w);
         EXPECT_TRUE(sheet);
         if (!sheet)
             return nullptr;
         sheet->tv_1->selectItem(treeItemOf(sheet->tv_1, QStringLiteral("001A0001")));
         processEvents();
         EXPECT_TRUE(editing(w, sheet->dw_master));
         return sheet->dw_master;
     },
     1, "fds_fzr", "小李", "小赵", nullptr, nullptr, nullptr, kNew, false, "数据已经改变要保存吗?是/否?", ui::Buttons::YesNo,
     "select fds_fzr from tb_gy_bmb where fds_bmbm = '001A0001'", "老王", "保存成功|保存成功"},
};

class TypedWorkDb : public RefDataDb, public testing::WithParamInterface<Place> {
protected:
    static void enter(const Place &p, ui::Window *w, ui::DwControl *form, const char *value)
    {
        if (p.enter)
            p.enter(w, form, p.row, p.column, value);
        else
            EXPECT_TRUE(typeInCell(w, form->objectName(), p.row, QString::fromLatin1(p.column), QString::fromUtf8(value)));
    }
    static QString shows(const Place &p, ui::Window *w, ui::DwControl *form)
    {
        return p.shows ? p.shows(w, form, p.row, p.column) : cellText(w, form->objectName(), p.row, QString::fromLatin1(p.column));
    }
    QString stored(const Place &p) { return reader().selectValue(QString::fromUtf8(p.storedSql)).toString().trimmed(); }
    // The question asked since the last look, with its buttons; empty when none.
    QString asked(const Place &p, std::size_t &seen)
    {
        QString found;
        const QVector<DialogCall> boxes = responder.messages();
        for (std::size_t i = seen; i < std::size_t(boxes.size()); ++i)
            if (boxes[qsizetype(i)].text == QString::fromUtf8(p.question)) {
                found = boxes[qsizetype(i)].text;
                EXPECT_EQ(int(boxes[qsizetype(i)].buttons), int(p.buttons));
            }
        seen = std::size_t(boxes.size());
        return found;
    }
};

TEST_P(TypedWorkDb, TheCommandAsksFirstAndDoesAsAnswered)
{
    const Place &p = GetParam();
    for (const QString &sql : QString::fromUtf8(p.data).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        execute(sql);
    ui::Frame *frame = loginHolding(p.rights);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QString::fromUtf8(p.menu)));
    processEvents();
    processEvents();
    QPointer<ui::Window> w = opened(frame);
    ASSERT_TRUE(w);
    ui::DwControl *form = p.reach(w);
    ASSERT_TRUE(form);
    const QString dw = form->objectName();
    std::size_t seen = 0;
    asked(p, seen);

    // A refused text still in its field: the command stops unasked, the text kept in the field.
    if (p.refusedColumn) {
        ASSERT_TRUE(typeInCell(w, dw, p.row, QString::fromLatin1(p.refusedColumn), QString::fromUtf8(p.refused)));
        if (p.refusalTold)
            responder.answer(1, QString::fromUtf8(p.refusalTold));
        p.command(w);
        processEvents();
        ASSERT_TRUE(w);
        EXPECT_TRUE(asked(p, seen).isEmpty()) << "asked over a refused text";
        EXPECT_EQ(cellText(w, dw, p.row, QString::fromLatin1(p.refusedColumn)), QString::fromUtf8(p.refused));
        QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(form->editor() && focus && (focus == form->editor() || form->editor()->isAncestorOf(focus)));
        EXPECT_EQ(responder.pending(), 0);
        // Put right, as the operator would: Escape takes the field back to its value.
        form->cancelEdit();
        processEvents();
    }

    // Cancel keeps the typing and the window as they are.
    if (p.buttons == ui::Buttons::YesNoCancel) {
        editing(w, form);
        enter(p, w, form, p.typed);
        responder.answer(3, QString::fromUtf8(p.question));
        p.command(w);
        processEvents();
        ASSERT_TRUE(w) << "Cancel closed the window";
        EXPECT_EQ(asked(p, seen), QString::fromUtf8(p.question));
        EXPECT_EQ(shows(p, w, form), QString::fromUtf8(p.typed));
        EXPECT_EQ(stored(p), QString::fromUtf8(p.before));
        EXPECT_EQ(responder.pending(), 0);
    }

    // Yes stores what was typed, then the command goes on.
    editing(w, form);
    enter(p, w, form, p.typed);
    responder.answer(1, QString::fromUtf8(p.question));
    if (p.savedTold)
        for (const QString &told : QString::fromUtf8(p.savedTold).split(QLatin1Char('|')))
            responder.answer(1, told);
    p.command(w);
    processEvents();
    EXPECT_EQ(asked(p, seen), QString::fromUtf8(p.question));
    const QString storedTyped = QString::fromUtf8(p.storedTyped ? p.storedTyped : p.typed);
    EXPECT_EQ(stored(p), storedTyped);
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(bool(w), !p.closes);
    if (p.closes && !w) {
        ASSERT_TRUE(chooseMenu(frame, QString::fromUtf8(p.menu)));
        processEvents();
        w = opened(frame);
        ASSERT_TRUE(w);
        form = p.reach(w);
        ASSERT_TRUE(form);
    }
    if (!w)
        return;

    // No drops the typing and the command goes on; nothing is stored.
    editing(w, form);
    enter(p, w, form, p.typed2);
    responder.answer(2, QString::fromUtf8(p.question));
    p.command(w);
    processEvents();
    EXPECT_EQ(asked(p, seen), QString::fromUtf8(p.question));
    EXPECT_EQ(stored(p), storedTyped);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(bool(w), !p.closes);
    if (w && !p.closes) {
        EXPECT_NE(shows(p, w, form), QString::fromUtf8(p.typed2));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, TypedWorkDb, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<Place> &i) { return std::string(i.param.name); });

} // namespace
