// Typed work is never thrown away unasked: every command that re-reads, resets or replaces what the
// operator typed (数据刷新, another record, a new record, a page or tree change, the close) asks first,
// over a window opened from the main menu by an operator holding only its rights. Each place is
// driven with text still in the focused field: a refused text stops the command unasked, Cancel
// keeps the typing, Yes stores it (read through a second connection), No drops it.
#include "rentlib/RefDataFixture.h"
#include "main/kit/WindowReach.h"

#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/TreeItems.h"
#include "reclib/reference/w_zl_bmwh.h"
#include "reclib/projects/w_zl_xmwh.h"
#include "reclib/roomfees/w_zl_fcfywh.h"
#include "reclib/rooms/w_zl_fcwh.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/TreeView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTreeWidgetItemIterator>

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
    // A response window the command opens once it goes on, and the button that leaves it unchanged:
    // "class:button".
    const char *opens = nullptr;
    const char *sheet = nullptr;        // the window `reach` opened, where the typing is; null: the menu's
    bool reachOpens = false;            // `reach` reads the list through the command, which opens `opens`
    // What the window shows once the command went on (after Yes and after No); null: nothing more.
    std::function<void(ui::Window *)> wentOn = {};
    bool reachAgain = false;            // the command leaves the record: `reach` before each answer
    bool refusalOnly = false;           // only the refused text is tried (the command asks nothing)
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

#define VQ_SECURITY_DATA \
    "insert into tb_bg_ygdab (fds_ygbm, fds_ygxm, fds_bmbm, fdb_scbs, fds_ywdbm) values ('00100001', '张三', 'ccc00000', 0, '001')\n" \
    "insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0)\n" \
    "insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc, fdd_kssj, fdd_jssj) values ('00100001', '040901', '早班', " \
    "'1900-01-01 08:00:00', '1900-01-01 16:00:00')\n" \
    "insert into tb_ba_gzjcb (fds_jcbm, fds_ddmc, fds_jcr, fds_ygbm, fds_zdbm, fdd_jcrq, fds_ywdbm) values " \
    "('0012024010101', '大门', '老王', '00100001', '040901', '2024-01-01 00:00:00', '001')\n" \
    "insert into tb_ba_bapbb (fds_pbbm, fds_pbmc, fdd_qyrq, fdd_zzrq, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm, fdn_lhzq, fdn_lhts) " \
    "values ('00100001', '老班', '2024-01-01 00:00:00', '2024-12-31 00:00:00', '040901', '00100001', '00100001', '001', 3, 1)"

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

#define VQ_RENOVATION_DATA                                                                                               \
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')\n" \
    "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')\n"       \
    "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', 0, '001')\n" \
    "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fdb_scbs) values "                \
    "('001001001001', '1-101', '001001', '001001001', '1', '1', '1', 0)\n"                                                          \
    "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00100001', '王五', '0', 0)\n"                      \
    "insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100001', 'KH00100001')\n"                                              \
    "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "                          \
    "('001202401010001', 'KH00100001', '001001001001', '0', 1, 1, 0)\n"                                                             \
    "insert into tb_zx_zxdwb (fds_dwbm, fds_dwmc, fds_zzhm, fds_ywdbm) values ('001001', '好家装饰', 'LIC-1', '001')\n"             \
    "insert into tb_zx_zxsqb (fds_sqbm, fds_xmbm, fds_dlbm, fds_fcbm, fds_khbm, fds_dwbm, fds_zzhm, fds_zxfwnr, fdd_sqrq, "         \
    "fds_czybm, fds_ywdbm) values ('001000001', '001001', '001001001', '001001001001', 'KH00100001', '001001', 'LIC-1', '刷墙', "     \
    "'2024-03-01 00:00:00', '00000009', '001')\n"

const QStringList kRenovationRights = {QStringLiteral("06_10_01"), QStringLiteral("06_10_02"), QStringLiteral("06_10_03"),
                                       QStringLiteral("06_10_05")};

// A page of a tabbed sheet whose list has its first record chosen, its form open for editing.
std::function<ui::DwControl *(ui::Window *)> sheetPage(int page, const char *dw)
{
    return [page, dw](ui::Window *w) -> ui::DwControl * {
        selectPage(w, page);
        ui::DwControl *form = control<ui::DwControl>(w, QString::fromLatin1(dw));
        EXPECT_TRUE(form && form->rowCount() > 0);
        if (!form)
            return nullptr;
        EXPECT_TRUE(editing(w, form));
        return form;
    };
}

// 用户权限: the operators 王五 and 赵六, the ticks of group 03 ("T" ticked) typed for 王五.
const char *const kRightsData =
    "insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fds_bmbm, fds_ywdbm, fdb_scbs, fdb_gzz) values "
    "('00000003', 'A01', '王五', '', '001', 0, 0)\n"
    "insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fds_bmbm, fds_ywdbm, fdb_scbs, fdb_gzz) values "
    "('00000004', 'A02', '赵六', '', '001', 0, 0)";
const char *const kRightsStored = "select max(user_power) from mk_power where user_id = '00000003' and group_id = '03'";

int rowHolding(ui::DwControl *dw, const char *column, const char *value)
{
    for (int r = 1; dw && r <= dw->rowCount(); ++r)
        if (dw->getItemString(r, QString::fromLatin1(column)).trimmed() == QString::fromLatin1(value))
            return r;
    ADD_FAILURE() << "no row with " << column << " " << value;
    return 0;
}

// A mouse click on another row's cell, which the sheet may refuse; true once that row is current.
bool clickAnotherRow(ui::DwControl *dw, int row, const char *column)
{
    dw->scrollToRow(row);
    processEvents();
    const QPoint at = dw->cellRect(row, QString::fromLatin1(column)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), dw->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(dw->viewport(), &e);
    }
    processEvents();
    return dw->getRow() == row;
}

bool chooseOperator(ui::Window *w, const char *code)
{
    auto *list = control<ui::DwControl>(w, QStringLiteral("dw_1"));
    return clickAnotherRow(list, rowHolding(list, "fds_czybm", code), "fds_czyxm");
}

ui::DwControl *rightsOfWangWu(ui::Window *w)
{
    auto *list = control<ui::DwControl>(w, QStringLiteral("dw_1"));
    if (list->getRow() != rowHolding(list, "fds_czybm", "00000003")) {
        EXPECT_TRUE(chooseOperator(w, "00000003"));
    }
    return control<ui::DwControl>(w, QStringLiteral("dw_2"));
}

// The group's box ticked ("T") or cleared by a click on it, as the administrator does.
void tickGroup(ui::Window *w, ui::DwControl *ticks, int, const char *, const char *value)
{
    const int row = rowHolding(ticks, "group_id", "03");
    if (ticks->getItemString(row, QStringLiteral("cbx")) != QString::fromLatin1(value)) {
        EXPECT_TRUE(clickCheckBox(w, ticks->objectName(), row, QStringLiteral("cbx")));
    }
}

QString groupTick(ui::Window *, ui::DwControl *ticks, int, const char *)
{
    return ticks->getItemString(rowHolding(ticks, "group_id", "03"), QStringLiteral("cbx"));
}

// 有偿服务: 王五's request 0012024030101 for 1-101 with one work item, chosen in the list.
#define VQ_SERVICE_DATA                                                                                                  \
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')\n" \
    "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')\n"       \
    "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', 0, '001')\n" \
    "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fdb_scbs) values "                \
    "('001001001001', '1-101', '001001', '001001001', '1', '1', '1', 0)\n"                                                          \
    "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00100001', '王五', '0', 0)\n"                      \
    "insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100001', 'KH00100001')\n"                                              \
    "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "                          \
    "('001202401010001', 'KH00100001', '001001001001', '0', 1, 1, 0)\n"                                                             \
    "insert into tb_fw_fwxmwhb (fds_xmbm, fds_xmbh, fds_xmmc, fds_xmlb, fds_jjbz, fds_czybm, fds_ywdbm) values "                     \
    "('001001', 'S1', '换灯泡', '电工', '按次', '00000009', '001')\n"                                                               \
    "insert into tb_fw_fwsqb (fds_sqbm, fds_jddh, fdd_jdrq, fds_jdr, fds_xmbm, fds_dlbm, fds_fcbm, fds_khbm, fds_czybm, "           \
    "fds_ywdbm, fdn_mk) values ('0012024030101', 'J-1', '2024-03-01 00:00:00', '张三', '001001', '001001001', '001001001001', "       \
    "'KH00100001', '00000009', '001', 0)\n"                                                                                          \
    "insert into tb_fw_fwxmb (fds_xmbm, fds_sqbm, fds_xmbh, fds_xmmc, fdn_sl, fdn_je, fdb_tgwl, fds_ywdbm) values "                  \
    "('001202403010101', '0012024030101', 'S1', '换灯泡', 1, 20, 0, '001')\n"

const QStringList kServiceRights = {QStringLiteral("06_08_01"), QStringLiteral("06_08_02"), QStringLiteral("06_08_03"),
                                    QStringLiteral("06_08_05")};

// 固定资产: the assets 空调 (K1) and 电梯 (K2), a record of 空调 on each page.
#define VQ_ASSET_DATA                                                                                                    \
    "insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('044001', '044', '房屋', 0)\n"                       \
    "insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('043001', '043', '购入', 0)\n"                       \
    "insert into tb_zl_gdzcb (fds_zcbm, fds_zckh, fds_zcmc, fds_zclb, fds_zcbh, fdn_dj, fds_czybm, fds_ywdbm) values "           \
    "('00100001', 'K1', '空调', '044001', 'BH001', 1250.50, '00000001', '001')\n"                                               \
    "insert into tb_zl_gdzcb (fds_zcbm, fds_zckh, fds_zcmc, fds_zclb, fds_zcbh, fdn_dj, fds_czybm, fds_ywdbm) values "           \
    "('00100002', 'K2', '电梯', '044001', 'BH002', 1250.50, '00000001', '001')\n"                                               \
    "insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values ('006001', '大修费', '06', 0, 0)\n" \
    "insert into tb_zl_zcdxjl (fds_dxbm, fds_zcbm, fdd_dxrq, fds_zy, fdn_je, fds_ejfybm, fds_czybm, fds_ywdbm) values "         \
    "('0010000101', '00100001', '2024-03-01 00:00:00', '换件', 10, '006001', '00000001', '001')\n"                            \
    "insert into tb_zl_zczyjl (fds_zybm, fds_zcbm, fds_czybm, fds_ywdbm, fds_cfdd, fdd_zyrq) values "                           \
    "('0010000101', '00100001', '00000001', '001', '二楼', '2024-01-05 00:00:00')\n"                                            \
    "insert into tb_zl_zctyjlb (fds_tybm, fds_zcbm, fds_czybm, fds_ywdbm, fds_tyyy, fdd_tyrq) values "                          \
    "('0010000101', '00100001', '00000001', '001', '检修', '2024-01-05 00:00:00')\n"                                            \
    "insert into tb_zl_zcyjbd (fds_bdbm, fds_zcbm, fds_czybm, fds_ywdbm, fds_bdfs, fdn_bdje, fdn_bdhje, fdd_bdrq) values "      \
    "('0010000101', '00100001', '00000001', '001', '评估', 10.00, 1000.00, '2024-01-05 00:00:00')\n"                           \
    "insert into tb_zl_zcfssb (fds_sbbm, fds_zcbm, fds_czybm, fds_ywdbm, fds_sbmc, fdn_sl, fdn_je) values "                     \
    "('0010000101', '00100001', '00000001', '001', '遥控器', 1, 20.00)\n"

const QStringList kAssetRights = {QStringLiteral("06_12_01"), QStringLiteral("06_12_02"), QStringLiteral("06_12_03"),
                                  QStringLiteral("06_12_05")};

// 收费设置: room 1-101 of 花园's A座, its property fee on the standard 00100100401.
#define VQ_FEE_SETTINGS_DATA \
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')\n" \
    "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', 0, '001')\n" \
    "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)\n" \
    "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdn_jzmj, fdb_scbs) " \
    "values ('001001001001', '1-101', '001001', '001001001', '1', '1', '1', '001001', 120, 0)\n" \
    "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')\n" \
    "insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_scbs) values " \
    "('00100100402', '001001004', '物业费固定', 0, 85.5, 0)\n" \
    "insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fdb_sffs, fdn_qfje, fdb_scbs) values " \
    "('00100100404', '001001004', '物业费优惠', 0, 70, 0)\n" \
    "update tb_zl_fybzb set fdb_sffs = 0, fdn_qfje = 180 where fds_fybzbm = '00100100401'\n" \
    "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values " \
    "('001001001001001001004', '001001001001', '001001004', '00100100401', 180, '')"

const QStringList kFeeSettingsRights = {QStringLiteral("01_04_01"), QStringLiteral("01_04_02"), QStringLiteral("01_04_03"),
                                        QStringLiteral("01_04_05")};

ui::DwControl *feesOfRoom(ui::Window *w)
{
    auto *sheet = dynamic_cast<w_zl_fcfywh *>(w);
    EXPECT_TRUE(sheet);
    if (!sheet)
        return nullptr;
    EXPECT_TRUE(waitFor([sheet] { return sheet->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    const long project = clickTreeChild(sheet->tv_1, sheet->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
    const long type = clickTreeChild(sheet->tv_1, project, QStringLiteral("住宅"));
    clickTreeChild(sheet->tv_1, clickTreeChild(sheet->tv_1, type, QStringLiteral("A座")), QStringLiteral("1-101"));
    EXPECT_EQ(sheet->dw_1->rowCount(), 1);
    EXPECT_TRUE(editing(w, sheet->dw_1));
    return sheet->dw_1;
}

// A drop-down's value chosen, as its list sets it; the value the row holds.
void chosen(ui::Window *, ui::DwControl *dw, int row, const char *column, const char *value)
{
    dw->setRow(row);
    setField(dw, QString::fromLatin1(column), QString::fromLatin1(value));
}

QString held(ui::Window *, ui::DwControl *dw, int row, const char *column)
{
    return dw->getItemString(row, QString::fromLatin1(column)).trimmed();
}

// 收据查询: 王五's receipt 2024-0000088 for 1-101.
const char *const kReceiptData =
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')\n"
    "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', 0, '001')\n"
    "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fdb_scbs) values "
    "('001001001001', '1-101', '001001', '001001001', '1', '1', '1', 0)\n"
    "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')\n"
    "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00100001', '王五', '0', 0)\n"
    "insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100001', 'KH00100001')\n"
    "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, fdn_fkje, fdn_ssje, fds_bzbm, fdn_ybje, fds_yf, "
    "fds_jsfs, fdd_sfrq, fds_sjzt, fds_czybm, fds_ywdbm, fds_xmbm) values ('001202401150001', '2024-0000088', '00100001', "
    "'001001001001', '王五', '1-101', 100, 100, '001', 100, '202401', '020002', '2024-01-15 00:00:00', '0', '00000009', '001', '001001')";

// 房间仪表录入 (from 收费设置's button): 1-101 linked to the water sub-meter W2, 1-102 beside it.
#define VQ_METER_DATA                                                                                                    \
    "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) values "     \
    "('001001001002', '1-102', '001001', '001001001', '1', '1', '2', '001001', 0)\n"                                                \
    "update tb_zl_fczlb set fds_qtys1 = '00100002', fds_qtys2 = '', fds_qtys3 = '' where fds_fcbm = '001001001001'\n"               \
    "insert into tb_cw_zbdyb (fds_zbbm, fds_zbbh, fds_zbmc, fds_zblx, fdn_js, fds_sjbm, fds_xmbm, fdn_yblx, fdn_tjft, fdn_xjft) "    \
    "values ('00100001', 'W1', '水总表', '058002', 1, '', '001001', 1, 1, 0)\n"                                                     \
    "insert into tb_cw_zbdyb (fds_zbbm, fds_zbbh, fds_zbmc, fds_zblx, fdn_js, fds_sjbm, fds_xmbm, fdn_yblx, fdn_tjft, fdn_xjft) "    \
    "values ('00100002', 'W2', '水分表', '058002', 2, '00100001', '001001', 1, 1, 0)\n"                                             \
    "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202601')\n"

// The room chosen with the mouse in the tree, its project and building opened on the way.
void chooseMeterRoom(ui::Window *w, const char *number)
{
    auto *tv = dynamic_cast<uo_tree_jz *>(control(w, QStringLiteral("tv_3")));
    const long project = clickTreeChild(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
    clickTreeChild(tv, clickTreeChild(tv, clickTreeChild(tv, project, QStringLiteral("住宅")), QStringLiteral("A座")),
                   QString::fromLatin1(number));
}

// 1-101's links on the room-meter page of the window 收费设置's button opens, open for editing.
ui::DwControl *metersOfRoom(ui::Window *settings)
{
    EXPECT_TRUE(click(settings, QStringLiteral("cb_1")));
    processEvents();
    ui::Window *w = ui::findOpenWindow(QStringLiteral("w_cw_zbdy"));
    EXPECT_TRUE(w);
    if (!w)
        return nullptr;
    selectPage(w, 2);
    auto *tv = dynamic_cast<uo_tree_jz *>(control(w, QStringLiteral("tv_3")));
    EXPECT_TRUE(waitFor([tv] { return tv->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    chooseMeterRoom(w, "1-101");
    auto *form = control<ui::DwControl>(w, QStringLiteral("dw_3"));
    EXPECT_EQ(form->rowCount(), 1);
    EXPECT_TRUE(editing(w, form));
    return form;
}

const char *const kRoomMeterStored = "select fds_qtys1 from tb_zl_fczlb where fds_fcbm = '001001001001'";

// 管理区资料: the project 甲区 of the region 东区, the operator's.
const char *const kProjectData =
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_ssqy, fds_sssj, fdb_scbs, fds_ywdbm) values "
    "('001001', 'A', '甲区', '东区', '', 0, '001')\n"
    "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')";

ui::DwControl *projectJiaqu(ui::Window *w)
{
    auto *sheet = dynamic_cast<w_zl_xmwh *>(w);
    EXPECT_TRUE(sheet);
    if (!sheet)
        return nullptr;
    EXPECT_TRUE(waitFor([sheet] { return sheet->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    clickTreeChild(sheet->tv_1, sheet->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("甲区"));
    // The form browses until 修改数据, though it is not read-only.
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    return control<ui::DwControl>(w, QStringLiteral("dw_master"));
}

// A record of the security sheet: its page (and kind, for the guard page), the list read and its row
// 1 chosen, the form open for editing.
std::function<ui::DwControl *(ui::Window *)> securityRecord(int page, const char *kind, const char *list, const char *form,
                                                           const char *listColumn = nullptr)
{
    return [=](ui::Window *w) -> ui::DwControl * {
        selectPage(w, page);
        if (kind) {
            EXPECT_TRUE(click(w, QString::fromLatin1(kind)));
            processEvents();
        }
        listed(w, list);
        ui::DwControl *rows = securityControl(w, list);
        EXPECT_GT(rows->rowCount(), 0);
        if (rows->getRow() != 1) {
            EXPECT_TRUE(clickRow(w, QString::fromLatin1(list), 1,
                                 listColumn ? QString::fromLatin1(listColumn) : rows->dataStore()->describe(QStringLiteral("#1.name"))));
        }
        ui::DwControl *record = securityControl(w, form);
        EXPECT_TRUE(editing(w, record));
        return record;
    };
}

#define VQ_SECURITY_RECORDS_DATA \
    "insert into tb_ba_lfdjb (fds_djbm, fdd_lfrq, fds_lfrmc, fds_bz, fds_ywdbm, fds_czybm) values " \
    "('00120240101001', '2024-01-01 09:00:00', '张客', '送货', '001', '99999999')\n" \
    "insert into tb_ba_jjbjlb (fds_jlbm, fds_zdbm, fds_bcbm, fds_bbqk, fdt_jjsj, fds_jbr, fds_bz, fds_ywdbm, fds_czybm) values " \
    "('00120240101001', '040901', '00100001', '平安', '2024-01-01 16:00:00', '老王', '无事', '001', '99999999')\n" \
    "insert into tb_ba_zaajb (fds_djbm, fds_djbh, fdd_djsj, fds_djr, fdd_basj, fds_bz, fds_ywdbm, fds_czybm) values " \
    "('001001', 'A1', '2024-01-01 09:00:00', '老王', '2024-01-01 08:00:00', '失窃', '001', '99999999')\n" \
    "insert into tb_ba_zdsjjlb (fds_djbm, fds_djbh, fdd_djsj, fds_djr, fdd_fssj, fds_fsdd, fds_ywdbm, fds_czybm) values " \
    "('001001', 'E1', '2024-01-01 09:00:00', '老王', '2024-01-01 08:00:00', '东门', '001', '99999999')\n" \
    "insert into tb_ba_xlkhb (fds_khbm, fds_ygbm, fds_khnr, fdn_df, fds_pdjg, fds_ywdbm, fds_czybm) values " \
    "('00120240101', '00100001', '跑步', 90, '良', '001', '99999999')\n" \
    "insert into tb_bg_ygdab (fds_ygbm, fds_ygxm, fds_bmbm, fdb_scbs, fds_ywdbm) values ('00100003', '李四', 'ccc00000', 0, '001')\n" \
    "insert into tb_bg_ygdab (fds_ygbm, fds_ygxm, fds_bmbm, fdb_scbs, fds_ywdbm) values ('00100004', '王五', 'ccc00000', 0, '001')\n" \
    "insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc) values ('00100002', '040901', '晚班')\n" \
    "insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc) values ('00100003', '040901', '中班')\n" \
    "update tb_bg_ygdab set fdd_rgsrq = '2020-01-01 00:00:00' where fds_ygbm = '00100001'\n" \
    "insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('041001', '041', '项目1', 0)\n" \
    "insert into tb_ba_baxlb (fds_xlbm, fds_xh, fds_zdbm, fds_bcbm, fds_zbry, fdd_dbsj, fdd_xlsj, fds_xcxm, fds_xcqk, fds_ywdbm, " \
    "fds_czybm) values ('0012010060101', '001001', '040901', '00100001', '张三', '2010-06-01 00:00:00', '2010-06-01 09:30:00', " \
    "'项目1', '正常', '001', '99999999')"

const char *const kPatrolStored = "select max(fds_bcbm) from tb_ba_baxlb where fds_xh = '001001'";

// 材料管理's requisitions: LL-1 drawing 2 of 水泥 from a confirmed receipt of 10.
const char *const kRequisitionData =
    "insert into tb_wl_clsxb (fds_clbm, fds_clbh, fds_clmc, fdb_scbs, fds_ywdbm, fdn_bzjj) values ('00100001', 'M01', '水泥', 0, '001', 1.25)\n"
    "insert into tb_wl_gysb (fds_gysbm, fds_gysbh, fds_gysmc, fdb_scbs, fds_ywdbm) values ('0010001', 'S01', '建材行', 0, '001')\n"
    "insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_jhlb, fdb_sx) values "
    "('R00100001', 'R', 'R00100001', '2026-03-01 00:00:00', '0010001', '订单入库', 1)\n"
    "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fdn_xcsl, fdb_sx) values "
    "('R00100001001', 'R00100001', 'R', '00100001', 'x', 10, 0, 10, 0, 1)\n"
    "insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_ltlx, fds_ywdbm, fdb_sx) values "
    "('L00100001', 'L', 'LL-1', '2026-03-05 00:00:00', '服务', '001', 0)\n"
    "insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fdb_sx) values "
    "('L00100001001', 'L00100001', 'L', '00100001', 'x', 2, 1, 1, '001', 0)";

ui::DwControl *requisitionLl1(ui::Window *w)
{
    selectPage(w, 3);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    processEvents();
    auto *list = control<ui::DwControl>(w, QStringLiteral("dw_5"));
    EXPECT_EQ(list->rowCount(), 1);
    auto *header = control<ui::DwControl>(w, QStringLiteral("dw_ll"));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    return header;
}

// The tree item with the label clicked with the mouse, as the operator clicks it (nothing chosen first).
void clickTreeItem(ui::TreeView *tv, const QString &label)
{
    QTreeWidgetItem *item = nullptr;
    for (QTreeWidgetItemIterator i(tv); *i && !item; ++i)
        if ((*i)->text(0) == label)
            item = *i;
    ASSERT_TRUE(item) << label.toStdString();
    tv->scrollToItem(item);
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(item).center());
    processEvents();
}

// How often each item's data stands in the tree.
QMap<QString, int> treeData(ui::TreeView *tv)
{
    QMap<QString, int> seen;
    for (long h = tv->findItem(ui::TreeNavigation::RootTreeItem); h > 0;) {
        ui::TreeViewItem it;
        tv->getItem(h, it);
        ++seen[it.data.toString()];
        long next = tv->findItem(ui::TreeNavigation::ChildTreeItem, h);
        for (long up = h; next <= 0 && up > 0; up = tv->findItem(ui::TreeNavigation::ParentTreeItem, up))
            next = tv->findItem(ui::TreeNavigation::NextTreeItem, up);
        h = next;
    }
    return seen;
}

QString currentData(ui::TreeView *tv)
{
    ui::TreeViewItem it;
    tv->getItem(tv->findItem(ui::TreeNavigation::CurrentTreeItem), it);
    return it.data.toString();
}

// 机构部门维护: 财务部 and 工程部 under the root.
const char *const kDepartmentData =
    "insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fds_fzr, fdb_scbs, fdb_csbs, fds_ywdbm) values "
    "('001A0001', '财务部', '01', '', '老王', 0, 0, '001')\n"
    "insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fds_fzr, fdb_scbs, fdb_csbs, fds_ywdbm) values "
    "('001A0002', '工程部', '02', '', '老张', 0, 0, '001')";
const QStringList kDepartmentRights = {QStringLiteral("04_03_01"), QStringLiteral("04_03_02"), QStringLiteral("04_03_03"),
                                       QStringLiteral("04_03_05")};

ui::DwControl *financeDepartment(ui::Window *w)
{
    auto *sheet = dynamic_cast<w_zl_bmwh *>(w);
    EXPECT_TRUE(sheet);
    if (!sheet)
        return nullptr;
    sheet->tv_1->selectItem(treeItemOf(sheet->tv_1, QStringLiteral("001A0001")));
    processEvents();
    EXPECT_TRUE(editing(w, sheet->dw_master));
    return sheet->dw_master;
}

// After the move the tree's current item and the form are both 工程部, and each department stands once.
void onEngineering(ui::Window *w)
{
    auto *sheet = dynamic_cast<w_zl_bmwh *>(w);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(currentData(sheet->tv_1), QStringLiteral("001A0002"));
    EXPECT_EQ(sheet->dw_master->getItemString(1, QStringLiteral("fds_bmbm")).trimmed(), QStringLiteral("001A0002"));
    const QMap<QString, int> seen = treeData(sheet->tv_1);
    EXPECT_EQ(seen.value(QStringLiteral("001A0001")), 1);
    EXPECT_EQ(seen.value(QStringLiteral("001A0002")), 1);
}

// 管理区资料: 乙区 beside 甲区.
const char *const kTwoProjectsData =
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_ssqy, fds_sssj, fdb_scbs, fds_ywdbm) values "
    "('001001', 'A', '甲区', '东区', '', 0, '001')\n"
    "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')\n"
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_ssqy, fds_sssj, fdb_scbs, fds_ywdbm) values "
    "('001002', 'B', '乙区', '西区', '', 0, '001')\n"
    "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001002', '00000009', '001', '001002')";
const QStringList kProjectRights = {QStringLiteral("01_01_01"), QStringLiteral("01_01_02"), QStringLiteral("01_01_03"),
                                    QStringLiteral("01_01_05")};

// The form on 乙区, and each project once in the tree.
void onYiqu(ui::Window *w)
{
    auto *sheet = dynamic_cast<w_zl_xmwh *>(w);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->dw_master->getItemString(1, QStringLiteral("fds_xmmc")).trimmed(), QStringLiteral("乙区"));
    QStringList labels;
    for (long h = sheet->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, sheet->tv_1->findItem(ui::TreeNavigation::RootTreeItem)); h > 0;
         h = sheet->tv_1->findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem it;
        sheet->tv_1->getItem(h, it);
        labels << it.label;
    }
    EXPECT_EQ(labels.join(u'|'), QStringLiteral("甲区|乙区"));
}

// 房产资料: room 1-101 of 花园's A座 chosen in the tree and open for editing, 1-102 beside it.
#define VQ_ROOMS_DATA VQ_FEE_SETTINGS_DATA "\n" \
    "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdn_jzmj, fdb_scbs) " \
    "values ('001001001002', '1-102', '001001', '001001001', '1', '1', '2', '001001', 90, 0)"
const QStringList kRoomRights = {QStringLiteral("01_02_01"), QStringLiteral("01_02_02"), QStringLiteral("01_02_03"),
                                 QStringLiteral("01_02_05")};

void chooseRoom(ui::Window *w, const char *room)
{
    auto *sheet = dynamic_cast<w_zl_fcwh *>(w);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(waitFor([sheet] { return sheet->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    const long project = clickTreeChild(sheet->tv_1, sheet->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
    clickTreeChild(sheet->tv_1, clickTreeChild(sheet->tv_1, clickTreeChild(sheet->tv_1, project, QStringLiteral("住宅")), QStringLiteral("A座")),
                   QString::fromUtf8(room));
}

ui::DwControl *roomOneOhOne(ui::Window *w)
{
    chooseRoom(w, "1-101");
    auto *sheet = dynamic_cast<w_zl_fcwh *>(w);
    if (!sheet)
        return nullptr;
    EXPECT_TRUE(editing(w, sheet->dw_master));
    return sheet->dw_master;
}

const Place kPlaces[] = {
    {"SecurityRotaRefresh", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA, securityRota, 1, "fds_pbmc", "新班", "夜班", "fdd_qyrq",
     "2024-13-45", nullptr, kRefresh, false, "数据已更改,是否保存", ui::Buttons::YesNoCancel, kRotaStored, "老班"},
    {"SecurityRotaClose", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA, securityRota, 1, "fds_pbmc", "新班", "夜班", "fdd_qyrq",
     "2024-13-45", nullptr, kClose, true, "有数据未存盘, 是否存盘 ?", ui::Buttons::YesNoCancel, kRotaStored, "老班"},
    {"SecurityInspectionRefresh", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA,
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
    {"SecurityInspectionNew", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA,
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
    {"SecurityShiftsRefresh", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA,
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
    {"RenovationChargesRefresh", "m_二次装修", kRenovationRights,
     VQ_RENOVATION_DATA
     "insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values ('F01', '押金', '03', 0, 1000)\n"
     "insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje, fdd_sfrq, fds_jbr, fds_ywdbm) values "
     "('001000040', '001000001', '03', 'F01', 5, '2024-03-02 00:00:00', '老王', '001')",
     sheetPage(3, "dw_sf"), 1, "fds_jbr", "小李", "小赵", "fdd_sfrq", "2024-13-45", nullptr, kRefresh, false,
     "数据已更改,是否保存?", ui::Buttons::YesNoCancel, "select fds_jbr from tb_zx_zxsfb where fds_mxbm = '001000040'", "老王"},
    {"RenovationPermitsRefresh", "m_二次装修", kRenovationRights,
     VQ_RENOVATION_DATA
     "insert into tb_zx_zxbzb (fds_blbm, fds_sqbm, fds_zjmc, fds_cyrmc, fds_czybm, fds_ywdbm) values "
     "('001000001', '001000001', '出入证', '张三', '00000001', '001')",
     sheetPage(4, "dw_bz"), 1, "fds_cyrmc", "小李", "小赵", nullptr, nullptr, nullptr, kRefresh, false,
     "数据已更改,是否保存?", ui::Buttons::YesNoCancel, "select fds_cyrmc from tb_zx_zxbzb where fds_blbm = '001000001'", "张三"},
    {"RightsAnotherOperator", "m_用户权限", {QStringLiteral("05_02")}, kRightsData, rightsOfWangWu, 1, "cbx", "T", "F", nullptr,
     nullptr, nullptr,
     // To 赵六 and, once there, back to 王五, whose ticks are then read again.
     [](ui::Window *w) {
         if (chooseOperator(w, "00000004"))
             chooseOperator(w, "00000003");
     },
     false, "数据已更改,是否存盘?", ui::Buttons::YesNoCancel, kRightsStored, "", nullptr, tickGroup, groupTick},
    {"RightsDetail", "m_用户权限", {QStringLiteral("05_02")}, kRightsData, rightsOfWangWu, 1, "cbx", "T", "F", nullptr, nullptr,
     nullptr, [](ui::Window *w) { EXPECT_TRUE(click(w, QStringLiteral("cb_detail"))); }, false, "数据已更改,是否存盘?",
     ui::Buttons::YesNoCancel, kRightsStored, "", nullptr, tickGroup, groupTick, nullptr, "w_cent_mk:cb_cancel"},
    {"RightsClose", "m_用户权限", {QStringLiteral("05_02")}, kRightsData, rightsOfWangWu, 1, "cbx", "T", "F", nullptr, nullptr,
     nullptr, kClose, true, "有数据未存盘, 是否存盘 ?", ui::Buttons::YesNoCancel, kRightsStored, "", nullptr, tickGroup,
     groupTick},
    {"RightsBack", "m_用户权限", {QStringLiteral("05_02")}, kRightsData, rightsOfWangWu, 1, "cbx", "T", "F", nullptr, nullptr,
     nullptr, [](ui::Window *w) { EXPECT_TRUE(click(w, QStringLiteral("cb_back"))); }, true, "有数据未存盘, 是否存盘 ?",
     ui::Buttons::YesNoCancel, kRightsStored, "", nullptr, tickGroup, groupTick},
    {"ServiceMaterialsRefresh", "m_有偿服务", kServiceRights,
     VQ_SERVICE_DATA
     "insert into tb_fw_fwllb (fds_llbm, fds_sqbm, fds_lldh, fds_ltbm, fdn_sl, fdn_je, fds_llr, fds_czybm, fds_ywdbm) values "
     "('001202403010101', '0012024030101', 'L-0', 'L-0', 1, 10, '老王', '00000001', '001')",
     sheetPage(3, "dw_ll"), 1, "fds_llr", "小李", "小赵", "fdd_llrq", "2024-13-45", nullptr, kRefresh, false,
     "数据已更改,是否存盘?", ui::Buttons::YesNoCancel, "select fds_llr from tb_fw_fwllb where fds_llbm = '001202403010101'", "老王"},
    {"ServiceSettlementRefresh", "m_有偿服务", kServiceRights,
     VQ_SERVICE_DATA
     "insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values ('F01', '上门费', '04', 0, 10)\n"
     "insert into tb_fw_fyjsb (fds_jsbm, fds_sqbm, fds_xmbm, fds_ejfybm, fdn_ysje, fds_yhyy, fds_ywdbm) values "
     "('00100001', '0012024030101', '1', 'F01', 10, '老客', '001')",
     sheetPage(5, "dw_js"), 1, "fds_yhyy", "新客", "熟客", "fdn_yhje", "abc", "“abc”不是“优惠金额”的有效值。", kRefresh, false,
     "数据已更改,是否存盘?", ui::Buttons::YesNoCancel, "select fds_yhyy from tb_fw_fyjsb where fds_jsbm = '00100001'", "老客"},
    {"ServiceDispatchRefresh", "m_有偿服务", kServiceRights,
     VQ_SERVICE_DATA
     "insert into tb_fw_fwpgb (fds_pgbm, fds_xmbm, fds_ygmc, fds_bz) values ('0012024030100009', '001202403010101', '刘', '早去')",
     sheetPage(2, "dw_pg"), 1, "fds_bz", "晚去", "午去", "fdd_pgsj", "2024-13-45", nullptr, kRefresh, false,
     "数据已更改,是否存盘?", ui::Buttons::YesNoCancel, "select fds_bz from tb_fw_fwpgb where fds_pgbm = '0012024030100009'", "早去"},
    {"AssetCardRefresh", "m_固定资产", kAssetRights, VQ_ASSET_DATA, sheetPage(1, "dw_2"), 1, "fds_zcmc", "冷机", "风机", nullptr,
     nullptr, nullptr, kRefresh, false, "数据已更改,是否保存?", ui::Buttons::YesNoCancel,
     "select fds_zcmc from tb_zl_gdzcb where fds_zcbm = '00100001'", "空调"},
    {"AssetOverhaulsRefresh", "m_固定资产", kAssetRights, VQ_ASSET_DATA, sheetPage(2, "dw_dx"), 1, "fds_zy", "换泵", "换阀",
     "fdd_dxrq", "2024-13-45", nullptr, kRefresh, false, "数据已更改,是否保存?", ui::Buttons::YesNoCancel,
     "select fds_zy from tb_zl_zcdxjl where fds_dxbm = '0010000101'", "换件"},
    {"AssetTransfersRefresh", "m_固定资产", kAssetRights, VQ_ASSET_DATA, sheetPage(3, "dw_zy"), 1, "fds_cfdd", "三楼", "四楼",
     "fdd_zyrq", "2024-13-45", nullptr, kRefresh, false, "数据已更改,是否保存?", ui::Buttons::YesNoCancel,
     "select fds_cfdd from tb_zl_zczyjl where fds_zybm = '0010000101'", "二楼"},
    {"AssetStopsRefresh", "m_固定资产", kAssetRights, VQ_ASSET_DATA, sheetPage(4, "dw_ty"), 1, "fds_tyyy", "停电", "漏水",
     "fdd_tyrq", "2024-13-45", nullptr, kRefresh, false, "数据已更改,是否保存?", ui::Buttons::YesNoCancel,
     "select fds_tyyy from tb_zl_zctyjlb where fds_tybm = '0010000101'", "检修"},
    {"AssetValueChangesRefresh", "m_固定资产", kAssetRights, VQ_ASSET_DATA, sheetPage(5, "dw_bd"), 1, "fds_bdfs", "重估", "折价",
     "fdd_bdrq", "2024-13-45", nullptr, kRefresh, false, "数据已更改,是否保存?", ui::Buttons::YesNoCancel,
     "select fds_bdfs from tb_zl_zcyjbd where fds_bdbm = '0010000101'", "评估"},
    {"AssetFittingsRefresh", "m_固定资产", kAssetRights, VQ_ASSET_DATA, sheetPage(6, "dw_fs"), 1, "fds_sbmc", "电池", "底座",
     "fdn_sl", "abc", nullptr, kRefresh, false, "数据已更改,是否保存?", ui::Buttons::YesNoCancel,
     "select fds_sbmc from tb_zl_zcfssb where fds_sbbm = '0010000101'", "遥控器"},
    {"FeeSettingsRefresh", "m_收费设置", kFeeSettingsRights, VQ_FEE_SETTINGS_DATA, feesOfRoom, 1, "fds_fybzbm", "00100100402",
     "00100100404", nullptr, nullptr, nullptr, kRefresh, false, "数据已更改,是否保存?", ui::Buttons::YesNo,
     "select fds_fybzbm from tb_zl_fcfyb where fds_fcbm = '001001001001'", "00100100401", nullptr, chosen, held},
    {"FeeSettingsBackToPageOne", "m_收费设置", kFeeSettingsRights, VQ_FEE_SETTINGS_DATA, feesOfRoom, 1, "fds_fybzbm", "00100100402",
     "00100100404", nullptr, nullptr, nullptr,
     [](ui::Window *w) {
         selectPage(w, 2);
         selectPage(w, 1);
     },
     false, "数据已更改,是否保存?", ui::Buttons::YesNo, "select fds_fybzbm from tb_zl_fcfyb where fds_fcbm = '001001001001'",
     "00100100401", nullptr, chosen, held},
    {"ReceiptQueryRefresh", "m_收据查询", {QStringLiteral("02_09_01")}, kReceiptData,
     [](ui::Window *w) -> ui::DwControl * {
         auto *list = control<ui::DwControl>(w, QStringLiteral("dw_5"));
         // The list is read by 数据刷新.
         EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
         processEvents();
         EXPECT_EQ(list->rowCount(), 1);
         return list;
     },
     1, "fds_sjh", "2024-0000188", "2024-0000288", "fdd_sfrq", "2024-13-45", "“2024-13-45”不是“收款日期”的有效值。", kRefresh,
     false, "数据已更改,是否存盘?", ui::Buttons::YesNoCancel, "select fds_sjh from tb_cw_skzd where fds_sklsh = '001202401150001'", "2024-0000088"},
    {"RoomMetersAnotherRoom", "m_收费设置", kFeeSettingsRights, VQ_FEE_SETTINGS_DATA "\n" VQ_METER_DATA, metersOfRoom, 1, "fds_qtys1",
     "00100001", "00100002", nullptr, nullptr, nullptr,
     // To 1-102 and, once there, back to 1-101, whose links are then read again.
     [](ui::Window *w) {
         auto *list = control<ui::DwControl>(w, QStringLiteral("dw_fw"));
         chooseMeterRoom(w, "1-102");
         if (list->rowCount() == 1 && list->getItemString(1, QStringLiteral("fds_fcbm")).trimmed() == QLatin1String("001001001002"))
             chooseMeterRoom(w, "1-101");
     },
     false, "数据已更改，是否保存?", ui::Buttons::YesNoCancel, kRoomMeterStored, "00100002", nullptr, chosen, held, nullptr,
     nullptr, "w_cw_zbdy"},
    {"RoomMetersBatchEntry", "m_收费设置", kFeeSettingsRights, VQ_FEE_SETTINGS_DATA "\n" VQ_METER_DATA, metersOfRoom, 1, "fds_qtys1",
     "00100001", "00100002", nullptr, nullptr, nullptr, [](ui::Window *w) { EXPECT_TRUE(click(w, QStringLiteral("cb_2"))); },
     false, "数据已更改，是否保存?", ui::Buttons::YesNoCancel, kRoomMeterStored, "00100002", nullptr, chosen, held, nullptr,
     "w_zl_lrfw:cb_2", "w_cw_zbdy"},
    {"ProjectsNew", "m_管理区资料",
     {QStringLiteral("01_01_01"), QStringLiteral("01_01_02"), QStringLiteral("01_01_03"), QStringLiteral("01_01_05")}, kProjectData,
     projectJiaqu, 1, "fds_ssqy", "西区", "南区", "fdn_zdmj", "abc", nullptr, kNew, false, "数据已更改,是否存盘?",
     ui::Buttons::YesNoCancel, "select fds_ssqy from tb_zl_xmb where fds_xmbm = '001001'", "东区"},
    {"SecurityVisitorsRefresh", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA "\n" VQ_SECURITY_RECORDS_DATA,
     securityRecord(4, nullptr, "dw_7", "dw_lf", "fds_lfrmc"), 1, "fds_bz", "取件", "修理", nullptr, nullptr, nullptr, kRefresh, false,
     "数据已更改,是否保存", ui::Buttons::YesNoCancel, "select fds_bz from tb_ba_lfdjb where fds_djbm = '00120240101001'", "送货", nullptr, {}, {}, nullptr,
     // Its 数据刷新 asks for a range of days; 取消 reads them all.
     "w_sjd:cb_2", nullptr, true},
    {"SecurityHandoversRefresh", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA "\n" VQ_SECURITY_RECORDS_DATA,
     securityRecord(5, nullptr, "dw_9", "dw_jb"), 1, "fds_bz", "有事", "多事", nullptr, nullptr, nullptr, kRefresh, false,
     "数据已更改,是否保存", ui::Buttons::YesNoCancel, "select fds_bz from tb_ba_jjbjlb where fds_jlbm = '00120240101001'", "无事"},
    {"SecurityCasesRefresh", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA "\n" VQ_SECURITY_RECORDS_DATA,
     securityRecord(6, nullptr, "dw_8", "dw_aj"), 1, "fds_bz", "斗殴", "走失", nullptr, nullptr, nullptr, kRefresh, false,
     "数据已更改,是否保存", ui::Buttons::YesNoCancel, "select fds_bz from tb_ba_zaajb where fds_djbm = '001001'", "失窃"},
    {"SecurityEventsRefresh", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA "\n" VQ_SECURITY_RECORDS_DATA,
     securityRecord(7, nullptr, "dw_10", "dw_sj"), 1, "fds_fsdd", "西门", "南门", nullptr, nullptr, nullptr, kRefresh, false,
     "数据已更改,是否保存", ui::Buttons::YesNoCancel, "select fds_fsdd from tb_ba_zdsjjlb where fds_djbm = '001001'", "东门"},
    {"SecurityGuardsRefresh", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA "\n" VQ_SECURITY_RECORDS_DATA,
     securityRecord(1, "rb_7", "dw_2", "dw_1"), 1, "fds_xzz", "北路", "南路", nullptr, nullptr, nullptr, kRefresh, false,
     "数据已更改,是否保存", ui::Buttons::YesNoCancel, "select fds_xzz from tb_bg_ygdab where fds_ygbm = '00100001'", ""},
    {"SecurityTrainingRefresh", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA "\n" VQ_SECURITY_RECORDS_DATA,
     securityRecord(1, "rb_9", "dw_4", "dw_kh"), 1, "fds_pdjg", "优", "差", nullptr, nullptr, nullptr, kRefresh, false,
     "数据已更改,是否保存", ui::Buttons::YesNoCancel, "select fds_pdjg from tb_ba_xlkhb where fds_khbm = '00120240101'", "良"},
    {"SecurityPatrolRefresh", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA "\n" VQ_SECURITY_RECORDS_DATA,
     securityRecord(3, nullptr, "dw_5", "dw_xl"), 1, "fds_bcbm", "晚班", "中班", nullptr, nullptr, nullptr, kRefresh, false,
     "数据已更改,是否保存", ui::Buttons::YesNoCancel, kPatrolStored, "00100001", nullptr, {}, {}, "00100002"},
    {"SecurityPatrolClose", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA "\n" VQ_SECURITY_RECORDS_DATA,
     securityRecord(3, nullptr, "dw_5", "dw_xl"), 1, "fds_bcbm", "晚班", "中班", nullptr, nullptr, nullptr, kClose, true,
     "有数据未存盘, 是否存盘 ?", ui::Buttons::YesNoCancel, kPatrolStored, "00100001", nullptr, {}, {}, "00100002"},
    {"SecurityPatrolLinesRefresh", "m_保安管理", kSecurityRights, VQ_SECURITY_DATA "\n" VQ_SECURITY_RECORDS_DATA,
     securityRecord(3, nullptr, "dw_5", "dw_xm"), 1, "fds_xcqk", "积水", "漏水", nullptr, nullptr, nullptr, kRefresh, false,
     "数据已更改,是否保存", ui::Buttons::YesNoCancel, "select fds_xcqk from tb_ba_baxlb where fds_xlbm = '0012010060101'", "正常"},
    {"MaterialsRequisitionRefresh", "m_材料管理",
     {QStringLiteral("06_07_01"), QStringLiteral("06_07_02"), QStringLiteral("06_07_03"), QStringLiteral("06_07_05")},
     kRequisitionData, requisitionLl1, 1, "fds_bz", "改", "换", nullptr, nullptr, nullptr, kRefresh, false, "数据已更改,是否保存?",
     ui::Buttons::YesNoCancel, "select coalesce(fds_bz, '') from tb_wl_ltlzb where fds_ltbm = 'L00100001'", ""},
    {"SecurityRosterRefresh", "m_保安管理", kSecurityRights,
     VQ_SECURITY_DATA "\n"
     "insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fdd_dbrq, fds_zdbm, fds_bcbm, fds_zbry, fds_czybm, fds_ywdbm) values "
     "('00120240101000001', '00100001', '2024-01-01 00:00:00', '040901', '00100001', '张三', '99999999', '001')\n"
     "update tb_ba_pbjgb set fdd_kssj = '2024-01-01 08:00:00', fdd_jssj = '2024-01-01 16:00:00'",
     [](ui::Window *w) -> ui::DwControl * {
         selectPage(w, 2);
         EXPECT_TRUE(click(w, QStringLiteral("rb_3")));
         ui::DwControl *grid = securityControl(w, "dw_cx");
         listed(w, "dw_cx");
         EXPECT_TRUE(editing(w, grid));
         return grid;
     },
     1, "fds_zbry", "李四", "王五", nullptr, nullptr, nullptr, kRefresh, false, "数据已更改,是否保存",
     ui::Buttons::YesNoCancel, "select fds_zbry from tb_ba_pbjgb where fds_jlbm = '00120240101000001'", "张三"},
    // Yes runs the posts' save and the department's: only the one that stores tells.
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
     "select fds_fzr from tb_gy_bmb where fds_bmbm = '001A0001'", "老王", "保存成功"},
    // The save on the way builds the tree again: once the click has finished, with 工程部 found again.
    {"DepartmentsTreeByMouse", "m_机构部门维护", kDepartmentRights, kDepartmentData, financeDepartment, 1, "fds_fzr", "小李", "小赵",
     nullptr, nullptr, nullptr,
     [](ui::Window *w) { clickTreeItem(dynamic_cast<w_zl_bmwh *>(w)->tv_1, QStringLiteral("工程部")); }, false,
     "数据已经改变要保存吗?是/否?", ui::Buttons::YesNo, "select fds_fzr from tb_gy_bmb where fds_bmbm = '001A0001'", "老王",
     "保存成功", {}, {}, nullptr, nullptr, nullptr, false, onEngineering, true},
    {"DepartmentsTreeByArrowKey", "m_机构部门维护", kDepartmentRights, kDepartmentData, financeDepartment, 1, "fds_fzr", "小李", "小赵",
     nullptr, nullptr, nullptr,
     [](ui::Window *w) {
         auto *tv = dynamic_cast<w_zl_bmwh *>(w)->tv_1;
         tv->setFocus();
         QTest::keyClick(tv, Qt::Key_Down);
         processEvents();
     },
     false, "数据已经改变要保存吗?是/否?", ui::Buttons::YesNo, "select fds_fzr from tb_gy_bmb where fds_bmbm = '001A0001'", "老王",
     "保存成功", {}, {}, nullptr, nullptr, nullptr, false, onEngineering, true},
    // A script's selection (the selectItem a window or a picker calls) goes the same way.
    {"DepartmentsTreeByScript", "m_机构部门维护", kDepartmentRights, kDepartmentData, financeDepartment, 1, "fds_fzr", "小李", "小赵",
     nullptr, nullptr, nullptr,
     [](ui::Window *w) {
         auto *tv = dynamic_cast<w_zl_bmwh *>(w)->tv_1;
         tv->selectItem(treeItemOf(tv, QStringLiteral("001A0002")));
         processEvents();
     },
     false, "数据已经改变要保存吗?是/否?", ui::Buttons::YesNo, "select fds_fzr from tb_gy_bmb where fds_bmbm = '001A0001'", "老王",
     "保存成功", {}, {}, nullptr, nullptr, nullptr, false, onEngineering, true},
    {"RoomsTree", "m_房产资料", kRoomRights, VQ_ROOMS_DATA, roomOneOhOne, 1, "fds_dyhm", "2", "3", "fdn_jzmj", "abc", nullptr,
     // To 1-102 and, once there, back to 1-101, read again.
     [](ui::Window *w) {
         auto *sheet = dynamic_cast<w_zl_fcwh *>(w);
         clickTreeItem(sheet->tv_1, QStringLiteral("1-102"));
         if (sheet->dw_master->getItemString(1, QStringLiteral("fds_fcbm")).trimmed() == QLatin1String("001001001002"))
             clickTreeItem(sheet->tv_1, QStringLiteral("1-101"));
     },
     false, "有数据未存盘, 是否存盘 ?", ui::Buttons::YesNo, "select fds_dyhm from tb_zl_fczlb where fds_fcbm = '001001001001'", "1",
     nullptr, {}, {}, nullptr, nullptr, nullptr, false, {}, false, true},
    {"RoomsNew", "m_房产资料", kRoomRights, VQ_ROOMS_DATA, roomOneOhOne, 1, "fds_dyhm", "2", "3", "fdn_jzmj", "abc", nullptr, kNew,
     false, "有数据未存盘, 是否存盘 ?", ui::Buttons::YesNo, "select fds_dyhm from tb_zl_fczlb where fds_fcbm = '001001001001'", "1",
     nullptr, {}, {}, nullptr, nullptr, nullptr, false, {}, false, true},
    {"ServiceRequestNew", "m_有偿服务", kServiceRights, VQ_SERVICE_DATA, sheetPage(1, "dw_sq"), 1, "fds_jdr", "李四", "赵六", "fdd_jdrq",
     "2024-13-45", nullptr, kNew, false, "数据已更改,是否保存", ui::Buttons::YesNoCancel,
     "select fds_jdr from tb_fw_fwsqb where fds_sqbm = '0012024030101'", "张三", nullptr, {}, {}, nullptr, nullptr, nullptr, false, {},
     true},
    {"ServiceRequestRefresh", "m_有偿服务", kServiceRights, VQ_SERVICE_DATA, sheetPage(1, "dw_sq"), 1, "fds_jdr", "李四", "赵六",
     "fdd_jdrq", "2024-13-45", nullptr, kRefresh, false, "数据已更改,是否存盘?", ui::Buttons::YesNoCancel,
     "select fds_jdr from tb_fw_fwsqb where fds_sqbm = '0012024030101'", "张三", nullptr, {}, {}, nullptr, nullptr, nullptr, false, {},
     false, true},
    // The item refreshed after the save is 甲区, left; the form goes on to 乙区.
    {"ProjectsTreeByMouse", "m_管理区资料", kProjectRights, kTwoProjectsData, projectJiaqu, 1, "fds_ssqy", "区1", "区2", "fdn_zdmj",
     "abc", nullptr, [](ui::Window *w) { clickTreeItem(dynamic_cast<w_zl_xmwh *>(w)->tv_1, QStringLiteral("乙区")); }, false,
     "有数据未存盘, 是否存盘 ?", ui::Buttons::YesNo, "select fds_ssqy from tb_zl_xmb where fds_xmbm = '001001'", "东区", nullptr, {}, {},
     nullptr, nullptr, nullptr, false, onYiqu, true},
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
    // The response window the command opens, left without a change.
    void leaveOpened(const Place &p)
    {
        if (!p.opens)
            return;
        const QStringList opens = QString::fromLatin1(p.opens).split(QLatin1Char(':'));
        responder.onWindow(opens.value(0), [button = opens.value(1)](ui::Window *m) { EXPECT_TRUE(click(m, button)); });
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
    if (p.reachOpens)
        leaveOpened(p);
    ui::DwControl *form = p.reach(w);
    ASSERT_TRUE(form);
    if (p.sheet)
        w = ui::findOpenWindow(QString::fromLatin1(p.sheet));
    ASSERT_TRUE(w);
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
    if (p.refusalOnly)
        return;
    const auto reachAgain = [&] {
        if (p.reachAgain)
            form = p.reach(w);
        ASSERT_TRUE(form);
    };

    // Cancel keeps the typing and the window as they are.
    if (p.buttons == ui::Buttons::YesNoCancel) {
        reachAgain();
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
    reachAgain();
    editing(w, form);
    enter(p, w, form, p.typed);
    responder.answer(1, QString::fromUtf8(p.question));
    if (p.savedTold)
        for (const QString &told : QString::fromUtf8(p.savedTold).split(QLatin1Char('|')))
            responder.answer(1, told);
    leaveOpened(p);
    p.command(w);
    processEvents();
    EXPECT_EQ(asked(p, seen), QString::fromUtf8(p.question));
    const QString storedTyped = QString::fromUtf8(p.storedTyped ? p.storedTyped : p.typed);
    EXPECT_EQ(stored(p), storedTyped);
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(bool(w), !p.closes);
    if (w && p.wentOn)
        p.wentOn(w);
    if (p.closes && !w) {
        ASSERT_TRUE(chooseMenu(frame, QString::fromUtf8(p.menu)));
        processEvents();
        w = opened(frame);
        ASSERT_TRUE(w);
        form = p.reach(w);
        ASSERT_TRUE(form);
        if (p.sheet)
            w = ui::findOpenWindow(QString::fromLatin1(p.sheet));
        ASSERT_TRUE(w);
    }
    if (!w)
        return;

    // No drops the typing and the command goes on; nothing is stored.
    reachAgain();
    editing(w, form);
    enter(p, w, form, p.typed2);
    responder.answer(2, QString::fromUtf8(p.question));
    leaveOpened(p);
    p.command(w);
    processEvents();
    EXPECT_EQ(asked(p, seen), QString::fromUtf8(p.question));
    EXPECT_EQ(stored(p), storedTyped);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(bool(w), !p.closes);
    if (w && !p.closes) {
        EXPECT_NE(shows(p, w, form), QString::fromUtf8(p.typed2));
        if (p.wentOn)
            p.wentOn(w);
    }
}

// A dialog opened from its sheet, typed into, and closed three times: Cancel keeps it, Yes stores and
// closes, and (opened again) No closes with nothing stored.
struct DialogClose {
    const char *name;
    const char *menu;
    QStringList rights;
    const char *data;
    std::function<void(ui::Window *, Responder &)> open;  // from the sheet
    const char *dialog;
    const char *column;                      // of the dialog's dw_1, row 1
    const char *typed;
    const char *typed2;
    const char *savedTold;                   // the box the dialog's save tells; null: none
    std::function<void(ui::Window *)> close;
    const char *storedSql;
    const char *before;
};

const char *const kOtherFeeData = VQ_SERVICE_DATA
    "insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje, fds_ywdbm) values "
    "('Q00100001', '上门费', '04', 0, 10, '001')";

const QStringList kOtherFeeRights = kServiceRights + QStringList{QStringLiteral("06_08_10")};
const QStringList kFacilityRights = {QStringLiteral("01_02_01"), QStringLiteral("01_02_02"), QStringLiteral("01_02_03"),
                                     QStringLiteral("01_02_10")};

void otherFeesOfService(ui::Window *w, Responder &)
{
    selectPage(w, 5);
    EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
}

const char *const kFacilityData = VQ_FEE_SETTINGS_DATA "\n"
    "insert into tb_zl_fsssb (fds_fsbm, fds_fcbm, fds_ssmc, fdn_ssmj, fdb_scbs) values "
    "('0010010010011', '001001001001', '车库', 12.5, 0)";

// 房产资料's room 1-101 open for editing, then its 附属设施 button.
void facilitiesOfRoom(ui::Window *w, Responder &)
{
    auto *sheet = dynamic_cast<w_zl_fcwh *>(w);
    ASSERT_TRUE(sheet);
    if (!sheet->dw_master->ib_allow_edit) {
        chooseRoom(w, "1-101");
        EXPECT_TRUE(editing(w, sheet->dw_master));
    }
    EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
}

const QStringList kFeeItemRights = {QStringLiteral("02_01_01"), QStringLiteral("02_01_03"), QStringLiteral("02_01_05"),
                                    QStringLiteral("02_01_08"), QStringLiteral("02_01_09")};

// Whichever category row 1 shows, renamed.
const char *const kRenamedCategory = "select max(fds_yjfymc) from tb_zl_yjfyb where fds_yjfymc in ('物业服务费用', '杂项费用')";

// 收费项目设置's 修改数据 opens the first item's editor; its category button opens 费用类别维护.
void categoriesOfItem(ui::Window *w, Responder &responder)
{
    responder.onWindow(QStringLiteral("w_cw_edit"), [](ui::Window *editor) {
        control<ui::DwControl>(editor, QStringLiteral("dw_1"))->pressButton(QStringLiteral("b_yjfy"), 1);
        processEvents();
        editor->forceClose();
    });
    EXPECT_TRUE(clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ejfymc")));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
}

const std::function<void(ui::Window *)> kByFrame = [](ui::Window *d) { closeByFrame(d); };
std::function<void(ui::Window *)> byButton(const char *button)
{
    return [button](ui::Window *d) { EXPECT_TRUE(click(d, QString::fromLatin1(button))); };
}
const std::function<void(ui::Window *)> kByEscape = [](ui::Window *d) { key(d, QStringLiteral("dw_1"), Qt::Key_Escape); };

const DialogClose kDialogCloses[] = {
    {"OtherFeesByButton", "m_有偿服务", kOtherFeeRights, kOtherFeeData, otherFeesOfService, "w_cw_qtsfxm", "fds_ejfymc", "上门服务费",
     "出诊费", nullptr, byButton("cb_2"), "select fds_ejfymc from tb_zl_qtsfxmb where fds_ejfybm = 'Q00100001'", "上门费"},
    {"OtherFeesByCloseBox", "m_有偿服务", kOtherFeeRights, kOtherFeeData, otherFeesOfService, "w_cw_qtsfxm", "fds_ejfymc", "上门服务费",
     "出诊费", nullptr, kByFrame, "select fds_ejfymc from tb_zl_qtsfxmb where fds_ejfybm = 'Q00100001'", "上门费"},
    {"FacilitiesByButton", "m_房产资料", kFacilityRights, kFacilityData, facilitiesOfRoom, "w_zl_fsss", "fds_ssmc", "车位", "花园", nullptr, byButton("cb_1"),
     "select fds_ssmc from tb_zl_fsssb where fds_fsbm = '0010010010011'", "车库"},
    {"FacilitiesByCloseBox", "m_房产资料", kFacilityRights, kFacilityData, facilitiesOfRoom, "w_zl_fsss", "fds_ssmc", "车位", "花园", nullptr, kByFrame,
     "select fds_ssmc from tb_zl_fsssb where fds_fsbm = '0010010010011'", "车库"},
    {"FacilitiesByEscape", "m_房产资料", kFacilityRights, kFacilityData, facilitiesOfRoom, "w_zl_fsss", "fds_ssmc", "车位", "花园", nullptr, kByEscape,
     "select fds_ssmc from tb_zl_fsssb where fds_fsbm = '0010010010011'", "车库"},
    {"FeeCategoriesByButton", "m_收费项目设置", kFeeItemRights, "", categoriesOfItem, "w_xs_yjfywh", "fds_yjfymc", "物业服务费用",
     "杂项费用", nullptr, byButton("cb_2"), kRenamedCategory, ""},
    {"FeeCategoriesByCloseBox", "m_收费项目设置", kFeeItemRights, "", categoriesOfItem, "w_xs_yjfywh", "fds_yjfymc", "物业服务费用",
     "杂项费用", nullptr, kByFrame, kRenamedCategory, ""},
};

class DialogCloseDb : public RefDataDb, public testing::WithParamInterface<DialogClose> {
protected:
    QString stored() { return reader().selectValue(QString::fromUtf8(GetParam().storedSql)).toString().trimmed(); }
};

TEST_P(DialogCloseDb, TheCloseAsksOverTypedRows)
{
    const DialogClose &p = GetParam();
    const QString question = QStringLiteral("有数据未存盘, 是否存盘 ?");
    for (const QString &sql : QString::fromUtf8(p.data).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        execute(sql);
    ui::Frame *frame = loginHolding(p.rights);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QString::fromUtf8(p.menu)));
    processEvents();
    QPointer<ui::Window> sheet = opened(frame);
    ASSERT_TRUE(sheet);

    bool ran = false;
    responder.onWindow(QString::fromLatin1(p.dialog), [&](ui::Window *d) {
        ran = true;
        QPointer<ui::Window> dialog(d);
        ASSERT_TRUE(typeInCell(d, QStringLiteral("dw_1"), 1, QString::fromLatin1(p.column), QString::fromUtf8(p.typed)));
        responder.answer(3, question);
        p.close(d);
        processEvents();
        ASSERT_TRUE(ui::isValid(dialog)) << "Cancel closed the dialog";
        EXPECT_EQ(cellText(d, QStringLiteral("dw_1"), 1, QString::fromLatin1(p.column)), QString::fromUtf8(p.typed));
        responder.answer(1, question);
        if (p.savedTold)
            responder.answer(1, QString::fromUtf8(p.savedTold));
        p.close(d);
        processEvents();
        EXPECT_FALSE(ui::isValid(dialog)) << "Yes kept the dialog";
        if (dialog)
            dialog->forceClose();
    });
    p.open(sheet, responder);
    processEvents();
    ASSERT_TRUE(ran);
    EXPECT_EQ(stored(), QString::fromUtf8(p.typed));

    ran = false;
    responder.onWindow(QString::fromLatin1(p.dialog), [&](ui::Window *d) {
        ran = true;
        QPointer<ui::Window> dialog(d);
        ASSERT_TRUE(typeInCell(d, QStringLiteral("dw_1"), 1, QString::fromLatin1(p.column), QString::fromUtf8(p.typed2)));
        responder.answer(2, question);
        p.close(d);
        processEvents();
        EXPECT_FALSE(ui::isValid(dialog)) << "No kept the dialog";
        if (dialog)
            dialog->forceClose();
    });
    p.open(sheet, responder);
    processEvents();
    ASSERT_TRUE(ran);
    EXPECT_EQ(stored(), QString::fromUtf8(p.typed));
    int asked = 0;
    for (const DialogCall &box : responder.messages())
        asked += box.text == question;
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogCloseDb, testing::ValuesIn(kDialogCloses),
                         [](const testing::TestParamInfo<DialogClose> &i) { return std::string(i.param.name); });

using TreeMoveDb = RefDataDb;

// A Yes whose save fails keeps the item left, in the tree and in the form, with what was typed.
TEST_F(TreeMoveDb, AYesWhoseSaveFailsKeepsTheItemLeft)
{
    for (const QString &sql : QString::fromUtf8(kTwoProjectsData).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        execute(sql);
    ui::Frame *frame = loginHolding(kProjectRights);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_管理区资料")));
    processEvents();
    auto *w = dynamic_cast<w_zl_xmwh *>(opened(frame));
    ASSERT_TRUE(w);
    ui::DwControl *form = projectJiaqu(w);
    ASSERT_TRUE(form);
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_ssqy"), QStringLiteral("区1")));
    blockWrites(QStringLiteral("tb_zl_xmb"), QStringLiteral("update"));
    responder.answer(1, QStringLiteral("有数据未存盘, 是否存盘 ?"));
    responder.answer(1, QStringLiteral("保存失败!\n详细原因已记入系统出错日志。"));
    responder.answer(1, QStringLiteral("存盘不成功，请检查。"));
    clickTreeItem(w->tv_1, QStringLiteral("乙区"));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    ui::TreeViewItem current;
    w->tv_1->getItem(w->tv_1->findItem(ui::TreeNavigation::CurrentTreeItem), current);
    EXPECT_EQ(current.label, QStringLiteral("甲区"));
    EXPECT_EQ(form->getItemString(1, QStringLiteral("fds_xmmc")).trimmed(), QStringLiteral("甲区"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_ssqy")), QStringLiteral("区1"));
    blockWrites(QStringLiteral("tb_zl_xmb"), QStringLiteral("update"), false);
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_ssqy from tb_zl_xmb where fds_xmbm = '001001'")).toString().trimmed(),
              QStringLiteral("东区"));
}

INSTANTIATE_TEST_SUITE_P(Places, TypedWorkDb, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<Place> &i) { return std::string(i.param.name); });

} // namespace
