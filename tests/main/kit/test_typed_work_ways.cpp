// Typed work against the ways a command is reached besides a click on a row, an item or a command:
// a list's row moved by the keyboard, the program's exit and 重新登录 over two windows, another
// sheet opened from the module bar or the main menu, the desk's grid. Each
// over windows opened from the main menu by an operator holding only their rights; what a save
// stored is read through a second connection.
#include "rentlib/RefDataFixture.h"
#include "main/kit/WindowReach.h"

#include "reclib/TreeItems.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/roomfees/w_zl_fcfywh.h"
#include "reclib/rooms/w_zl_fcwh.h"
#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/ui/Controls.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

// 固定资产: the assets 空调 (K1) and 电梯 (K2) in the list, 空调 on the card.
const char *const kAssetData =
    "insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('044001', '044', '房屋', 0)\n"
    "insert into tb_zl_gdzcb (fds_zcbm, fds_zckh, fds_zcmc, fds_zclb, fds_zcbh, fdn_dj, fds_czybm, fds_ywdbm) values "
    "('00100001', 'K1', '空调', '044001', 'BH001', 1250.50, '00000001', '001')\n"
    "insert into tb_zl_gdzcb (fds_zcbm, fds_zckh, fds_zcmc, fds_zclb, fds_zcbh, fdn_dj, fds_czybm, fds_ywdbm) values "
    "('00100002', 'K2', '电梯', '044001', 'BH002', 1250.50, '00000001', '001')";
const QStringList kAssetRights = {QStringLiteral("06_12_01"), QStringLiteral("06_12_02"), QStringLiteral("06_12_03"),
                                  QStringLiteral("06_12_05")};
const char *const kAssetStored = "select fds_zcmc from tb_zl_gdzcb where fds_zcbm = '00100001'";

// 有偿服务: 王五's request for 1-101 of 花园's A座, received by 张三; the room where another sheet has it.
#define VQ_PLACE_DATA \
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')\n" \
    "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')\n" \
    "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', 0, '001')\n"
#define VQ_SERVICE_DATA \
    "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00100001', '王五', '0', 0)\n" \
    "insert into tb_fw_fwxmwhb (fds_xmbm, fds_xmbh, fds_xmmc, fds_xmlb, fds_jjbz, fds_czybm, fds_ywdbm) values " \
    "('001001', 'S1', '换灯泡', '电工', '按次', '00000009', '001')\n" \
    "insert into tb_fw_fwsqb (fds_sqbm, fds_jddh, fdd_jdrq, fds_jdr, fds_xmbm, fds_dlbm, fds_fcbm, fds_khbm, fds_czybm, " \
    "fds_ywdbm, fdn_mk) values ('0012024030101', 'J-1', '2024-03-01 00:00:00', '张三', '001001', '001001001', '001001001001', " \
    "'KH00100001', '00000009', '001', 0)"
const char *const kServiceData = VQ_PLACE_DATA
    "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fdb_scbs) values "
    "('001001001001', '1-101', '001001', '001001001', '1', '1', '1', 0)\n" VQ_SERVICE_DATA;
// Its one work item: without it the request's save is refused.
const char *const kServiceItem =
    "insert into tb_fw_fwxmb (fds_xmbm, fds_sqbm, fds_xmbh, fds_xmmc, fdn_sl, fdn_je, fdb_tgwl, fds_ywdbm) values "
    "('001202403010101', '0012024030101', 'S1', '换灯泡', 1, 20, 0, '001')";
const QStringList kServiceRights = {QStringLiteral("06_08_01"), QStringLiteral("06_08_02"), QStringLiteral("06_08_03"),
                                    QStringLiteral("06_08_05")};
const char *const kServiceStored = "select fds_jdr from tb_fw_fwsqb where fds_sqbm = '0012024030101'";

const QString kAssetQuestion = QStringLiteral("数据已更改,是否保存?");
const QString kCloseQuestion = QStringLiteral("有数据未存盘, 是否存盘 ?");

void selectPage(ui::Window *w, int page)
{
    auto *tab = dynamic_cast<ui::Tab *>(control(w, QStringLiteral("tab_1")));
    ASSERT_TRUE(tab);
    tab->selectTab(page);
    processEvents();
}

// The card of the asset the list shows, open for editing, 冷机 typed over its name and left in the field.
bool typedOnAssetCard(ui::Window *w)
{
    selectPage(w, 1);
    auto *card = control<ui::DwControl>(w, QStringLiteral("dw_2"));
    return card && editing(w, card) && typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_zcmc"), QStringLiteral("冷机"));
}

// The request's form, 李四 typed over who received it and left in the field.
bool typedOnServiceRequest(ui::Window *w)
{
    selectPage(w, 1);
    auto *form = control<ui::DwControl>(w, QStringLiteral("dw_sq"));
    return form && form->rowCount() > 0 && editing(w, form)
           && typeInCell(w, QStringLiteral("dw_sq"), 1, QStringLiteral("fds_jdr"), QStringLiteral("李四"));
}

class WaysDb : public RefDataDb {
protected:
    void seed(const char *data)
    {
        for (const QString &sql : QString::fromUtf8(data).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            execute(sql);
    }
    QPointer<ui::Window> openFromMenu(ui::Frame *frame, const char *item)
    {
        EXPECT_TRUE(chooseMenu(frame, QString::fromUtf8(item)));
        processEvents();
        return opened(frame);
    }
    QString stored(const char *sql) { return reader().selectValue(QString::fromUtf8(sql)).toString().trimmed(); }
    int boxesSince(qsizetype from, const QString &text) const
    {
        int n = 0;
        for (qsizetype i = from; i < responder.messages().size(); ++i)
            n += responder.messages().at(i).text == text;
        return n;
    }
};

// ---- the list's row moved by the keyboard

struct Keyed {
    const char *name;
    int key;
    Qt::KeyboardModifiers mods;
};

const Keyed kKeys[] = {
    {"Down", Qt::Key_Down, Qt::NoModifier},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier},
    {"CtrlEnd", Qt::Key_End, Qt::ControlModifier},
    {"Enter", Qt::Key_Return, Qt::NoModifier},
};

class KeyedRowDb : public WaysDb, public testing::WithParamInterface<Keyed> {};

// The keyboard reaches the list from the card (Tab, as the operator moves there) and moves its row:
// the other asset would be loaded over the typing.
TEST_P(KeyedRowDb, AnotherAssetByTheKeyboardAsksOnceAndDoesAsAnswered)
{
    seed(kAssetData);
    ui::Frame *frame = loginHolding(kAssetRights);
    ASSERT_TRUE(frame);
    QPointer<ui::Window> w = openFromMenu(frame, "m_固定资产");
    ASSERT_TRUE(w);
    auto *list = control<ui::DwControl>(w, QStringLiteral("dw_1"));
    ASSERT_TRUE(list && list->rowCount() == 2);
    const auto press = [&] {
        list->setFocus(Qt::TabFocusReason);
        processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(GetParam().key), GetParam().mods);
        processEvents();
    };
    const auto card = [&] { return list->getRow() == 1 ? cellText(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_zcmc")) : QString(); };

    for (const int answer : {3, 2, 1}) {
        SCOPED_TRACE(answer);
        if (list->getRow() != 1) {
            ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_zcmc")));
        }
        ASSERT_TRUE(typedOnAssetCard(w));
        const qsizetype from = responder.messages().size();
        responder.answer(answer, kAssetQuestion);
        press();
        EXPECT_EQ(boxesSince(from, kAssetQuestion), 1);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(list->getRow(), answer == 3 ? 1 : 2);
        EXPECT_EQ(stored(kAssetStored), answer == 1 ? QStringLiteral("冷机") : QStringLiteral("空调"));
        if (answer == 3) {
            EXPECT_EQ(card(), QStringLiteral("冷机"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyedRowDb, testing::ValuesIn(kKeys), [](const testing::TestParamInfo<Keyed> &i) { return std::string(i.param.name); });

// ---- the program's exit over two sheets holding typing

struct Exit {
    const char *name;
    int first;       // the answer on 固定资产, asked first
    int second;      // on 有偿服务; 0: not asked
    bool ends;
    const char *refused = nullptr;  // the request's save refuses (it has no work item), with this box
    bool relogin = false;           // 重新登录 instead, which closes every window first
};

const Exit kExits[] = {
    {"CancelOnTheFirstKeepsBothAndAsksNoMore", 3, 0, false},
    {"YesOnTheFirstCancelOnTheSecondKeepsTheSecond", 1, 3, false},
    {"NoOnTheFirstCancelOnTheSecond", 2, 3, false},
    {"YesOnBothStoresBothAndEnds", 1, 1, true},
    {"NoOnBothEndsStoringNothing", 2, 2, true},
    {"AYesWhoseSaveIsRefusedStopsTheExit", 1, 1, false, "请添加申请项目"},
    {"ReloginCancelOnTheFirstKeepsBothAndAsksNoMore", 3, 0, false, nullptr, true},
    {"ReloginYesOnTheFirstCancelOnTheSecondKeepsTheSecond", 1, 3, false, nullptr, true},
};

class ExitOverTwoSheetsDb : public WaysDb, public testing::WithParamInterface<Exit> {};

// 重新登录 that stops leaves the operator in (no w_relogin is scripted: its opening fails the test).
TEST_P(ExitOverTwoSheetsDb, EachSheetIsAskedInTurnAndACancelStopsTheExitThere)
{
    const Exit &c = GetParam();
    seed(kAssetData);
    seed(kServiceData);
    if (!c.refused)
        seed(kServiceItem);
    ui::Frame *frame = loginHolding(kAssetRights + kServiceRights);
    ASSERT_TRUE(frame);
    QPointer<ui::Window> assets = openFromMenu(frame, "m_固定资产");
    ASSERT_TRUE(assets && typedOnAssetCard(assets));
    QPointer<ui::Window> service = openFromMenu(frame, "m_有偿服务");
    ASSERT_TRUE(service && service != assets && typedOnServiceRequest(service));
    QPointer<ui::Frame> program(frame);

    const QString operatorBefore = gs_czybm;
    const qsizetype from = responder.messages().size();
    if (!c.relogin)
        responder.answer(1, QStringLiteral("结束"));
    responder.answer(c.first, kCloseQuestion);
    if (c.second)
        responder.answer(c.second, kCloseQuestion);
    if (c.refused)
        responder.answer(1, QString::fromUtf8(c.refused));
    if (c.relogin) {
        EXPECT_TRUE(chooseMenu(program, QStringLiteral("m_l")));
        processEvents();
        EXPECT_EQ(gs_czybm, operatorBefore);
    } else {
        closeByFrame(program);
    }

    EXPECT_EQ(boxesSince(from, kCloseQuestion), c.second ? 2 : 1);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(bool(program && program->isOpen()), !c.ends);
    EXPECT_EQ(stored(kAssetStored), c.first == 1 ? QStringLiteral("冷机") : QStringLiteral("空调"));
    EXPECT_EQ(stored(kServiceStored), c.second == 1 && !c.refused ? QStringLiteral("李四") : QStringLiteral("张三"));
    // A sheet kept open keeps its typing; the first stays only where its own answer kept it.
    EXPECT_EQ(bool(assets), c.first == 3);
    if (assets) {
        EXPECT_EQ(cellText(assets, QStringLiteral("dw_2"), 1, QStringLiteral("fds_zcmc")), QStringLiteral("冷机"));
    }
    EXPECT_EQ(bool(service), !c.ends);
    if (service) {
        EXPECT_EQ(cellText(service, QStringLiteral("dw_sq"), 1, QStringLiteral("fds_jdr")), QStringLiteral("李四"));
    }
    // The exit goes on record only when the program ends.
    EXPECT_EQ(loginLog().filter(QStringLiteral("退出系统")).size(), c.ends ? 1 : 0) << loginLog().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitOverTwoSheetsDb, testing::ValuesIn(kExits),
                         [](const testing::TestParamInfo<Exit> &i) { return std::string(i.param.name); });

// 房产资料, a window of the frame's kind: room 1-101 of 花园's A座, its unit number 1.
#define VQ_ROOM_DATA VQ_PLACE_DATA \
    "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)\n" \
    "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdn_jzmj, fdb_scbs) " \
    "values ('001001001001', '1-101', '001001', '001001001', '1', '1', '1', '001001', 120, 0)\n"
const char *const kRoomData = VQ_ROOM_DATA;
const QStringList kRoomRights = {QStringLiteral("01_02_01"), QStringLiteral("01_02_02"), QStringLiteral("01_02_03"),
                                 QStringLiteral("01_02_05")};

// The room chosen in the tree, open for editing, "abc" left in its area.
bool refusedOnRoom(ui::Window *w)
{
    auto *sheet = dynamic_cast<w_zl_fcwh *>(w);
    if (!sheet || !waitFor([sheet] { return sheet->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }))
        return false;
    const long project = clickTreeChild(sheet->tv_1, sheet->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
    clickTreeChild(sheet->tv_1, clickTreeChild(sheet->tv_1, clickTreeChild(sheet->tv_1, project, QStringLiteral("住宅")), QStringLiteral("A座")),
                   QStringLiteral("1-101"));
    return editing(w, sheet->dw_master) && typeInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_jzmj"), QStringLiteral("abc"));
}

// The sheets are closed first, then the windows of the frame's kind: a refused text in one of those
// stops the exit there, unasked, with what the sheet's Yes stored kept and no exit on record.
TEST_F(WaysDb, ARefusedTextInAWindowOfTheFramesKindStopsTheExitAfterTheSheets)
{
    seed(kAssetData);
    seed(kRoomData);
    ui::Frame *frame = loginHolding(kAssetRights + kRoomRights);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_房产资料")));
    processEvents();
    QPointer<ui::Window> rooms = ui::findOpenWindow(QStringLiteral("w_zl_fcwh"));
    ASSERT_TRUE(rooms && refusedOnRoom(rooms));
    QPointer<ui::Window> assets = openFromMenu(frame, "m_固定资产");
    ASSERT_TRUE(assets && typedOnAssetCard(assets));
    QPointer<ui::Frame> program(frame);

    const qsizetype from = responder.messages().size();
    responder.answer(1, QStringLiteral("结束"));
    responder.answer(1, kCloseQuestion);
    closeByFrame(program);

    EXPECT_EQ(boxesSince(from, kCloseQuestion), 1) << responder.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(program && program->isOpen());
    EXPECT_FALSE(assets);
    EXPECT_EQ(stored(kAssetStored), QStringLiteral("冷机"));
    ASSERT_TRUE(rooms && rooms->isOpen());
    EXPECT_EQ(cellText(rooms, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_jzmj")), QStringLiteral("abc"));
    EXPECT_EQ(Decimal::fromString(stored("select fdn_jzmj from tb_zl_fczlb where fds_fcbm = '001001001001'")), Decimal(120));
    EXPECT_EQ(loginLog().filter(QStringLiteral("退出系统")).size(), 0);
}

// 重新登录 closes the windows of the frame's kind too, or the next operator would work in them with
// this one's rights: a refused text there keeps the operator, unasked.
TEST_F(WaysDb, ARefusedTextInAWindowOfTheFramesKindKeepsTheOperatorAtRelogin)
{
    seed(kRoomData);
    ui::Frame *frame = loginHolding(kRoomRights);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_房产资料")));
    processEvents();
    QPointer<ui::Window> rooms = ui::findOpenWindow(QStringLiteral("w_zl_fcwh"));
    ASSERT_TRUE(rooms && refusedOnRoom(rooms));
    const QString operatorBefore = gs_czybm;
    const QStringList logBefore = loginLog();
    const qsizetype from = responder.messages().size();
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_l")));
    processEvents();
    EXPECT_EQ(responder.messages().size(), from) << responder.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(gs_czybm, operatorBefore);
    ASSERT_TRUE(rooms && rooms->isOpen());
    EXPECT_EQ(cellText(rooms, QStringLiteral("dw_master"), 1, QStringLiteral("fdn_jzmj")), QStringLiteral("abc"));
    EXPECT_EQ(loginLog(), logBefore);
}

// ---- another sheet opened over a sheet's typing

// A sheet holding typing: where it is reached, what is typed and how it shows, where it is stored.
struct TypedSheet {
    const char *menu;
    QStringList rights;
    const char *data;
    std::function<bool(ui::Window *)> type;
    std::function<QString(ui::Window *)> shows;
    const char *storedSql;
    const char *before;
    const char *typed;
    const char *service;   // what 有偿服务 needs beside
};

const TypedSheet kAssetCard = {"m_固定资产", kAssetRights, kAssetData, typedOnAssetCard,
                               [](ui::Window *w) { return cellText(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_zcmc")); },
                               kAssetStored, "空调", "冷机", kServiceData};

// 收费设置: room 1-101's property fee on the standard 00100100401, 00100100402 chosen in its stead.
const char *const kFeeData = VQ_ROOM_DATA
    "insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_scbs) values "
    "('00100100402', '001001004', '物业费固定', 0, 85.5, 0)\n"
    "update tb_zl_fybzb set fdb_sffs = 0, fdn_qfje = 180 where fds_fybzbm = '00100100401'\n"
    "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values "
    "('001001001001001001004', '001001001001', '001001004', '00100100401', 180, '')";

bool typedOnRoomFees(ui::Window *w)
{
    auto *sheet = dynamic_cast<w_zl_fcfywh *>(w);
    if (!sheet || !waitFor([sheet] { return sheet->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }))
        return false;
    const long project = clickTreeChild(sheet->tv_1, sheet->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
    clickTreeChild(sheet->tv_1, clickTreeChild(sheet->tv_1, clickTreeChild(sheet->tv_1, project, QStringLiteral("住宅")), QStringLiteral("A座")),
                   QStringLiteral("1-101"));
    if (sheet->dw_1->rowCount() != 1 || !editing(w, sheet->dw_1))
        return false;
    // The standard is chosen in its drop-down list, as the list sets it.
    sheet->dw_1->setRow(1);
    setField(sheet->dw_1, QStringLiteral("fds_fybzbm"), QStringLiteral("00100100402"));
    return true;
}

const TypedSheet kRoomFees = {"m_收费设置",
                              {QStringLiteral("01_04_01"), QStringLiteral("01_04_02"), QStringLiteral("01_04_03"), QStringLiteral("01_04_05")},
                              kFeeData,
                              typedOnRoomFees,
                              [](ui::Window *w) {
                                  return control<ui::DwControl>(w, QStringLiteral("dw_1"))->getItemString(1, QStringLiteral("fds_fybzbm")).trimmed();
                              },
                              "select fds_fybzbm from tb_zl_fcfyb where fds_fcbm = '001001001001'",
                              "00100100401",
                              "00100100402",
                              VQ_SERVICE_DATA};

struct Opening {
    const char *name;
    const TypedSheet *sheet;
    std::function<void(ui::Frame *)> open;   // 有偿服务, opened from the frame
};

// The module bar's row of a module, clicked.
void moduleBar(ui::Frame *frame, const char *module)
{
    auto *bar = dynamic_cast<ui::DwControl *>(frame->moduleBar());
    ASSERT_TRUE(bar);
    for (int r = 1; r <= bar->rowCount(); ++r)
        if (bar->getItemString(r, QStringLiteral("mk_id")).trimmed() == QLatin1String(module)) {
            EXPECT_TRUE(clickRow(frame, bar->objectName(), r, QStringLiteral("mk_name")));
            processEvents();
            return;
        }
    ADD_FAILURE() << "no module " << module << " on the bar";
}

const std::function<void(ui::Frame *)> kByModuleBar = [](ui::Frame *f) { moduleBar(f, "06_08"); };
const std::function<void(ui::Frame *)> kByMainMenu = [](ui::Frame *f) {
    EXPECT_TRUE(chooseMenu(f, QStringLiteral("m_有偿服务")));
    processEvents();
};

const Opening kOpenings[] = {
    {"AssetCardModuleBar", &kAssetCard, kByModuleBar},
    {"AssetCardMainMenu", &kAssetCard, kByMainMenu},
    {"RoomFeesModuleBar", &kRoomFees, kByModuleBar},
    {"RoomFeesMainMenu", &kRoomFees, kByMainMenu},
};

class OpeningOverTypingDb : public WaysDb, public testing::WithParamInterface<Opening> {};

// Nothing is dropped: no question, the typing still on the sheet, and its save stores it.
TEST_P(OpeningOverTypingDb, AnotherSheetOpensUnaskedAndTheTypingWaitsForItsSave)
{
    const TypedSheet &t = *GetParam().sheet;
    seed(t.data);
    seed(t.service);
    ui::Frame *frame = loginHolding(t.rights + kServiceRights);
    ASSERT_TRUE(frame);
    QPointer<ui::Window> typed = openFromMenu(frame, t.menu);
    ASSERT_TRUE(typed && t.type(typed));
    const qsizetype from = responder.messages().size();
    GetParam().open(frame);
    EXPECT_EQ(responder.messages().size(), from) << responder.messageTexts().join(u'\n').toStdString();
    ASSERT_TRUE(ui::findOpenWindow(QStringLiteral("w_gz_ycfw")));
    ASSERT_TRUE(typed);
    EXPECT_EQ(t.shows(typed), QString::fromUtf8(t.typed));
    EXPECT_EQ(stored(t.storedSql), QString::fromUtf8(t.before));
    frame->activateSheet(typed);
    processEvents();
    EXPECT_TRUE(chooseMenu(typed, QStringLiteral("m_operation_save")));
    processEvents();
    EXPECT_EQ(stored(t.storedSql), QString::fromUtf8(t.typed));
    EXPECT_EQ(responder.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, OpeningOverTypingDb, testing::ValuesIn(kOpenings),
                         [](const testing::TestParamInfo<Opening> &i) { return std::string(i.param.name); });


} // namespace

#include "finlib/DeskFixture.h"

namespace {

// ---- the desk's typed amounts: kept while nothing drops them

struct DeskWay {
    const char *name;
    std::function<void(w_cw_skgl *, ui::Frame *)> go;
    bool moves;   // to the grid's other row
};

// In the receivables grid, whose rows are one payment: the amount typed stays on its row.
std::function<void(w_cw_skgl *, ui::Frame *)> deskKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return [=](w_cw_skgl *w, ui::Frame *) {
        w->dw_1->setFocus(Qt::TabFocusReason);
        processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
        processEvents();
    };
}

const DeskWay kDeskWays[] = {
    {"DownInTheGrid", deskKey(Qt::Key_Down), true},
    {"CtrlEndInTheGrid", deskKey(Qt::Key_End, Qt::ControlModifier), true},
    {"MainMenuOpensAnotherSheet", [](w_cw_skgl *, ui::Frame *f) { kByMainMenu(f); }, false},
    {"ModuleBarOpensAnotherSheet", [](w_cw_skgl *, ui::Frame *f) { kByModuleBar(f); }, false},
};

class DeskTypingDb : public DeskDb, public testing::WithParamInterface<DeskWay> {};

TEST_P(DeskTypingDb, TheTypedAmountStaysOnItsRowUnasked)
{
    QPointer<w_cw_skgl> w = openAtRoom(kAll + kServiceRights);
    ASSERT_TRUE(w);
    const QString fee = QStringLiteral("0012024010100001");
    amount(w, fee, QStringLiteral("40"));
    const qsizetype from = responder.messages().size();
    ASSERT_EQ(w->dw_1->getRow(), 1);
    GetParam().go(w, frame);
    if (GetParam().moves) {
        EXPECT_EQ(w->dw_1->getRow(), 2);
    }
    EXPECT_EQ(responder.messages().size(), from) << responder.messageTexts().join(u'\n').toStdString();
    ASSERT_TRUE(w);
    const int r = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), fee);
    ASSERT_GT(r, 0);
    EXPECT_EQ(w->dw_1->getItemNumber(r, QStringLiteral("bcfkje")), Decimal(40));
}

INSTANTIATE_TEST_SUITE_P(Ways, DeskTypingDb, testing::ValuesIn(kDeskWays),
                         [](const testing::TestParamInfo<DeskWay> &i) { return std::string(i.param.name); });

} // namespace
