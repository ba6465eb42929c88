// The move-in console's dialogs closed over typed rows, opened from the console as the operator
// reaches them (a stored registration by 修改数据, the start readings by 入住抄表): the close button
// and the close box ask; Cancel keeps the dialog and the typing, No
// closes with nothing stored, Yes stores (read through a second connection) and closes. A close the
// dialog's own successful save starts asks nothing.
#include "reclib/ConsoleFixture.h"

#include "reclib/movein/w_zl_rzgl_dj.h"
#include "support/DeclaredSaves.h"

#include <QPointer>
#include <functional>
#include <vector>

using namespace vq;
using namespace vq::test;

namespace {

const QString kQuestion = QStringLiteral("有数据未存盘, 是否存盘 ?");

struct ConsoleAccess : ConsoleDb {
    using ConsoleDb::page;
    using ConsoleDb::room;
};

struct ConsoleDialog {
    const char *name;
    const char *dialog;
    std::function<void(w_zl_rzgl *)> open;
    std::function<void(ui::Window *, const QString &)> type;  // left in the field
    const char *column;                                      // typed into, on dw_1's current row
    bool byButton;                                           // cb_2, else the close box
    const char *typed;
    const char *typed2;
    const char *shown2;                                       // typed2 as the field shows it, accepted
    const char *storedCount;                                  // %1: the typed text
};

// 1-101 chosen afresh, as each visit of the operator's begins.
void roomChosen(w_zl_rzgl *w)
{
    ConsoleAccess::room(w, QStringLiteral("1-102"));
    ConsoleAccess::room(w, QStringLiteral("1-101"));
}

void storedRegistration(w_zl_rzgl *w)
{
    roomChosen(w);
    // Editing left on by the visit before is switched off first, as the operator sees the item ticked.
    ui::MenuItem *modify = w->im_work->find(QStringLiteral("m_operation_modify"));
    ASSERT_TRUE(modify);
    if (modify->checked()) {
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    }
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
}

void startReadings(w_zl_rzgl *w)
{
    roomChosen(w);
    EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
}

// The registration's 接待人.
void registration(ui::Window *d, const QString &text)
{
    EXPECT_TRUE(typeInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_jdr"), text));
}

// A new reading of the water meter.
void reading(ui::Window *d, const QString &text)
{
    ASSERT_TRUE(click(d, QStringLiteral("cb_4")));
    auto *grid = control<ui::DwControl>(d, QStringLiteral("dw_1"));
    const int row = grid->rowCount();
    ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), row, QStringLiteral("fds_ejfybm"), QStringLiteral("水")));
    EXPECT_TRUE(typeInCell(d, QStringLiteral("dw_1"), row, QStringLiteral("fdn_csds"), text));
}

const char *const kNoLease = "update tb_zl_zljlb set fdb_scbs = 1";
const char *const kOwnerRegistered = "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdd_rzrq, fdb_zhbs, fdb_hzbs, fdb_scbs) "
                                     "values ('001202612010001', 'KH00100001', '001001001001', '0', '2026-12-01', 1, 1, 0)";
// "count|sum" of the room's live start readings.
const char *const kReadings =
    "select count(*) || '|' || coalesce(sum(fdn_csds), 0) from tb_zl_cbdsb where fds_fcbm = '001001001001' and fdb_scbs = 0";

const char *const kRegistered = "select count(*) from tb_zl_rzdjb where fds_fcbm = '001001001001' and fds_jdr = '%1'";
const char *const kRead = "select count(*) from tb_zl_cbdsb where fds_fcbm = '001001001001' and fdn_csds = %1";

const ConsoleDialog kDialogs[] = {
    {"RegistrationByButton", "w_zl_rzgl_dj", storedRegistration, registration, "fds_jdr", true, "李雷", "韩梅", "韩梅", kRegistered},
    {"RegistrationByCloseBox", "w_zl_rzgl_dj", storedRegistration, registration, "fds_jdr", false, "李雷", "韩梅", "韩梅", kRegistered},
    {"StartReadingsByButton", "w_zl_rzgl_cb", startReadings, reading, "fdn_csds", true, "12.5", "7", "7.00", kRead},
    {"StartReadingsByCloseBox", "w_zl_rzgl_cb", startReadings, reading, "fdn_csds", false, "12.5", "7", "7.00", kRead},
};

class ConsoleDialogCloseDb : public ConsoleDb, public testing::WithParamInterface<ConsoleDialog> {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        // The room is free of leases, its owner registered.
        execute("update tb_zl_zljlb set fdb_scbs = 1");
        execute(kOwnerRegistered);
    }
    QString count(const char *text) { return value(QString::fromUtf8(GetParam().storedCount).arg(QString::fromUtf8(text))); }
    // Opens the dialog from the console and runs `script` inside it; whatever is left open is closed.
    void inDialog(w_zl_rzgl *w, const std::function<void(QPointer<ui::Window> &)> &script)
    {
        const ConsoleDialog &p = GetParam();
        bool ran = false;
        responder.onWindow(QString::fromLatin1(p.dialog), [&](ui::Window *d) {
            ran = true;
            QPointer<ui::Window> dialog(d);
            script(dialog);
            if (dialog && dialog->isOpen())
                dialog->forceClose();
        });
        p.open(w);
        processEvents();
        EXPECT_TRUE(ran);
    }
    static void closeIt(const ConsoleDialog &p, ui::Window *d)
    {
        if (p.byButton)
            EXPECT_TRUE(click(d, QStringLiteral("cb_2")));
        else
            closeByFrame(d);
        processEvents();
    }
};

TEST_P(ConsoleDialogCloseDb, TheCloseAsksOverTypedRows)
{
    const ConsoleDialog &p = GetParam();
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);

    inDialog(w, [&](QPointer<ui::Window> &d) {
        p.type(d, QString::fromUtf8(p.typed2));
        responder.answer(3, kQuestion);
        closeIt(p, d);
        ASSERT_TRUE(ui::isValid(d)) << "Cancel closed the dialog";
        auto *grid = control<ui::DwControl>(d, QStringLiteral("dw_1"));
        EXPECT_EQ(cellText(d, QStringLiteral("dw_1"), grid->getRow(), QString::fromLatin1(p.column)), QString::fromUtf8(p.shown2));
        responder.answer(2, kQuestion);
        closeIt(p, d);
        EXPECT_FALSE(ui::isValid(d)) << "No kept the dialog";
    });
    EXPECT_EQ(count(p.typed2), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);

    inDialog(w, [&](QPointer<ui::Window> &d) {
        p.type(d, QString::fromUtf8(p.typed));
        responder.answer(1, kQuestion);
        closeIt(p, d);
        EXPECT_FALSE(ui::isValid(d)) << "Yes kept the dialog: " << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    });
    EXPECT_EQ(count(p.typed), QStringLiteral("1"));
    EXPECT_EQ(count(p.typed2), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), (QStringList{kQuestion, kQuestion, kQuestion}));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ConsoleDialogCloseDb, testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<ConsoleDialog> &i) { return std::string(i.param.name); });

// A new registration's own save closes the dialog and asks nothing.
TEST_F(ConsoleDb, ARegistrationClosedByItsOwnSaveAsksNothing)
{
    execute("update tb_zl_zljlb set fdb_scbs = 1");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    bool ran = false;
    responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), [&](ui::Window *d) {
        ran = true;
        QPointer<ui::Window> dialog(d);
        setField(static_cast<w_zl_rzgl_dj *>(d)->idw_kh(), QStringLiteral("fds_khmc"), QStringLiteral("张三"));
        registration(d, QStringLiteral("李雷"));
        EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
        processEvents();
        EXPECT_FALSE(ui::isValid(dialog)) << "the save kept the dialog";
        if (dialog && dialog->isOpen())
            dialog->forceClose();
    });
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_TRUE(ran);
    EXPECT_EQ(responder.messageTexts(), QStringList());
    EXPECT_EQ(value("select count(*) from tb_zl_rzdjb where fds_fcbm = '001001001001' and fds_jdr = '李雷'"), QStringLiteral("1"));
}

// A new registration opened by the console's 增加记录 is closed over its typing: the first close is
// answered Cancel, or Yes with a save that fails (no customer name); the second close asks again,
// since the command that opened the dialog is no part of the dialog's own closes.
struct SecondClose {
    const char *name;
    bool byButton;
    int firstAnswer;
    QStringList firstTexts;  // the boxes the first close shows
};

const SecondClose kSecondCloses[] = {
    {"CancelByButton", true, 3, {kQuestion}},
    {"CancelByCloseBox", false, 3, {kQuestion}},
    {"FailedYesByButton", true, 1, {kQuestion, QStringLiteral("请输入客户名称")}},
};

class ConsoleSecondCloseDb : public ConsoleDb, public testing::WithParamInterface<SecondClose> {};

TEST_P(ConsoleSecondCloseDb, ANewRegistrationFromTheMenuAsksAtEachClose)
{
    const SecondClose &p = GetParam();
    execute("update tb_zl_zljlb set fdb_scbs = 1");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    const auto closeIt = [&](ui::Window *d) {
        if (p.byButton)
            EXPECT_TRUE(click(d, QStringLiteral("cb_2")));
        else
            closeByFrame(d);
        processEvents();
    };
    bool ran = false;
    responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), [&](ui::Window *d) {
        ran = true;
        QPointer<ui::Window> dialog(d);
        registration(d, QStringLiteral("李雷"));
        responder.answer(p.firstAnswer, kQuestion);
        for (const QString &refusal : p.firstTexts.mid(1))
            responder.answer(1, refusal);
        closeIt(d);
        ASSERT_TRUE(ui::isValid(dialog)) << "the first close closed the dialog";
        EXPECT_EQ(cellText(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_jdr")), QStringLiteral("李雷"));
        EXPECT_EQ(responder.messageTexts(), p.firstTexts);
        responder.answer(3, kQuestion);
        closeIt(d);
        ASSERT_TRUE(ui::isValid(dialog)) << "the second close went through unasked";
        EXPECT_EQ(cellText(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_jdr")), QStringLiteral("李雷"));
        responder.answer(2, kQuestion);
        closeIt(d);
        EXPECT_FALSE(ui::isValid(dialog)) << "No kept the dialog";
        if (dialog && dialog->isOpen())
            dialog->forceClose();
    });
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_TRUE(ran);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), (p.firstTexts + QStringList{kQuestion, kQuestion}));
    EXPECT_EQ(value("select count(*) from tb_zl_rzdjb where fds_jdr = '李雷'"), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ConsoleSecondCloseDb, testing::ValuesIn(kSecondCloses),
                         [](const testing::TestParamInfo<SecondClose> &i) { return std::string(i.param.name); });

} // namespace

namespace {

// The room free of leases and its owner registered; the operator holds only the right the save reads.
class ConsoleDialogSaveDb : public ConsoleDb {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        execute("update tb_zl_zljlb set fdb_scbs = 1");
        execute(kOwnerRegistered);
    }
};

// The stored registration by 修改数据: written under that right.
TEST_F(ConsoleDialogSaveDb, DeclaredSave_w_zl_rzgl_dj)
{
    w_zl_rzgl *w = openConsole({QStringLiteral("01_03_01")});
    ASSERT_TRUE(w);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_rzgl_dj"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), inside);
                               storedRegistration(w);
                           },
                       .type = [](ui::Window *d) { registration(d, QStringLiteral("李雷")); },
                       .stored =
                           [this] {
                               return value("select count(*) || '|' || coalesce(max(fds_jdr), '') from tb_zl_rzdjb "
                                            "where fds_fcbm = '001001001001' and fdb_scbs = 0");
                           },
                       .before = QStringLiteral("1|"),
                       .after = QStringLiteral("1|李雷"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("01_03_01")});
}

// The start readings by the registration page's 入住抄表, which carries no right: written under 修改数据.
TEST_F(ConsoleDialogSaveDb, DeclaredSave_w_zl_rzgl_cb)
{
    w_zl_rzgl *w = openConsole({QStringLiteral("01_03_01")});
    ASSERT_TRUE(w);
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_rzgl_cb"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_zl_rzgl_cb"), inside);
                               startReadings(w);
                           },
                       .type = [](ui::Window *d) { reading(d, QStringLiteral("12.25")); },
                       .stored = [this] { return value(kReadings); },
                       .before = QStringLiteral("0|0"),
                       .after = QStringLiteral("1|12.25"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("01_03_01")});
}

// Each dialog's own save button reads its right at the write: taken away from another workstation
// while the dialog stands, the click is refused and stores nothing; granted again, it stores.
struct OwnSave {
    const char *name;
    const char *dialog;
    QStringList rights;  // all the operator holds
    const char *right;   // the one the save reads
    std::vector<const char *> data;
    std::function<void(w_zl_rzgl *)> open;
    std::function<void(ui::Window *)> type;
    const char *stored;
    const char *before;
    const char *after;
    const char *closeButton;  // left open by its save: closed by it, asking nothing
    const char *saveButton = "cb_1";
};

void registrationPage(w_zl_rzgl *w)
{
    ConsoleAccess::page(w, w->tabpage_1);
    ConsoleAccess::room(w, QStringLiteral("1-101"));
}

const OwnSave kOwnSaves[] = {
    {"NewRegistration", "w_zl_rzgl_dj", {QStringLiteral("01_03_03")}, "01_03_03", {kNoLease},
     [](w_zl_rzgl *w) {
         registrationPage(w);
         EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
     },
     [](ui::Window *d) {
         setField(static_cast<w_zl_rzgl_dj *>(d)->idw_kh(), QStringLiteral("fds_khmc"), QStringLiteral("张三"));
         registration(d, QStringLiteral("李雷"));
     },
     "select count(*) || '|' || coalesce(max(k.fds_khmc), '') from tb_zl_rzdjb r join tb_zl_khdab k on k.fds_khbm = r.fds_khbm "
     "where r.fds_fcbm = '001001001001' and r.fds_jdr = '李雷'",
     "0|", "1|张三", nullptr},
    {"ExistingRegistration", "w_zl_rzgl_dj", {QStringLiteral("01_03_01")}, "01_03_01", {kNoLease, kOwnerRegistered}, storedRegistration,
     [](ui::Window *d) { registration(d, QStringLiteral("李雷")); },
     "select count(*) || '|' || coalesce(max(fds_jdr), '') from tb_zl_rzdjb where fds_fcbm = '001001001001'", "1|", "1|李雷",
     nullptr},
    {"StartReadingsOfTheRegistration", "w_zl_rzgl_cb", {QStringLiteral("01_03_01")}, "01_03_01", {kNoLease, kOwnerRegistered},
     [](w_zl_rzgl *w) {
         registrationPage(w);
         EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
     },
     [](ui::Window *d) { reading(d, QStringLiteral("12.25")); }, kReadings, "0|0", "1|12.25", "cb_2"},
    // The lease page's 抄表 has its own right, and the save reads that one.
    {"StartReadingsOfTheLease", "w_zl_rzgl_cb", {QStringLiteral("01_03_16"), QStringLiteral("01_03_18")}, "01_03_18",
     {"insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdd_rzrq, fdb_zhbs, fdb_hzbs, fdb_scbs, fds_zlbm) "
      "values ('001202612010001', 'KH00100001', '001001001001', '1', '2026-12-01', 1, 1, 0, '001202612010001')"},
     [](w_zl_rzgl *w) {
         ConsoleAccess::page(w, w->tabpage_3);
         ConsoleAccess::room(w, QStringLiteral("1-101"));
         EXPECT_TRUE(click(w, QStringLiteral("cb_7")));
     },
     [](ui::Window *d) { reading(d, QStringLiteral("12.25")); }, kReadings, "0|0", "1|12.25", "cb_2"},
    {"Inspection", "w_rz_yf", {QStringLiteral("01_03_01")}, "01_03_01",
     {kNoLease, kOwnerRegistered, "insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('059001', '059', '门窗', 0, 0)"},
     [](w_zl_rzgl *w) {
         registrationPage(w);
         EXPECT_TRUE(click(w, QStringLiteral("cb_yzys")));
     },
     [](ui::Window *d) {
         ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
         ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ysxm"), QStringLiteral("门窗")));
     },
     "select count(*) || '|' || coalesce(max(fds_ysxm), '') from tb_zl_rzyfb where fds_fcbm = '001202612010001'", "0|", "1|门窗",
     "cb_4", "cb_3"},
    // 确定 of the move-out page's 增加记录.
    {"MoveOut", "w_zl_khqc_lr", {QStringLiteral("01_03_03"), QStringLiteral("01_03_23")}, "01_03_03",
     {kNoLease, "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdd_rzrq, fdb_zhbs, fdb_hzbs, fdb_scbs) "
      "values ('001202612010001', 'KH00100001', '001001001001', '1', '2026-12-01', 1, 1, 0)"},
     [](w_zl_rzgl *w) {
         ConsoleAccess::page(w, w->tabpage_5);
         ConsoleAccess::room(w, QStringLiteral("1-101"));
         EXPECT_TRUE(clickRow(w, QStringLiteral("dw_qc"), 1, QStringLiteral("tb_zl_khdab_fds_khmc")));
         processEvents();
         EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
     },
     [](ui::Window *d) {
         ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
     },
     "select count(*) || '|' || coalesce(max(fds_qcyy), '') from tb_zl_rzdjb where fds_fcbm = '001001001001' and fdb_scbs = 1",
     "0|", "1|退租", nullptr},
};

class ConsoleOwnSaveDb : public ConsoleDb, public testing::WithParamInterface<OwnSave> {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        for (const char *sql : GetParam().data)
            execute(sql);
    }
    void changeRight(const char *sql)
    {
        auto other = secondConnection();
        ASSERT_EQ(other->execute(QString::fromLatin1(sql), {QString::fromLatin1(GetParam().right), QString::fromLatin1(GetParam().right).left(5)}), 0)
            << other->SQLErrText.toStdString();
        other->commit();
    }
};

TEST_P(ConsoleOwnSaveDb, TheSaveButtonReadsItsRightAtTheWrite)
{
    const OwnSave &p = GetParam();
    w_zl_rzgl *w = openConsole(p.rights);
    ASSERT_TRUE(w);
    const QString refused = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    bool ran = false;
    responder.onWindow(QString::fromLatin1(p.dialog), [&](ui::Window *d) {
        ran = true;
        QPointer<ui::Window> dialog(d);
        p.type(d);
        changeRight("delete from user_power where user_id = '00000009' and gn_mk_id = ? and mk_id = ?");
        responder.answer(1, refused);
        EXPECT_TRUE(click(d, QString::fromLatin1(p.saveButton)));
        processEvents();
        ASSERT_TRUE(ui::isValid(dialog)) << "the refused save closed the dialog";
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(value(QString::fromUtf8(p.stored)), QString::fromUtf8(p.before));
        changeRight("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000009', ?, ?)");
        EXPECT_TRUE(click(d, QString::fromLatin1(p.saveButton)));
        processEvents();
        EXPECT_EQ(value(QString::fromUtf8(p.stored)), QString::fromUtf8(p.after)) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        if (p.closeButton) {
            ASSERT_TRUE(ui::isValid(dialog));
            EXPECT_TRUE(click(d, QString::fromLatin1(p.closeButton)));
            processEvents();
        }
        EXPECT_FALSE(ui::isValid(dialog)) << "the dialog stayed open";
        if (dialog && dialog->isOpen())
            dialog->forceClose();
    });
    p.open(w);
    processEvents();
    EXPECT_TRUE(ran);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts().filter(QStringLiteral("存盘")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ConsoleOwnSaveDb, testing::ValuesIn(kOwnSaves),
                         [](const testing::TestParamInfo<OwnSave> &i) { return std::string(i.param.name); });

} // namespace
