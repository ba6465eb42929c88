// Refusals without a word: in every form that refuses an unfit value silently, the operator opens the
// window from the main menu holding only its rights, types the value into the field and leaves it with
// Tab. No box opens; a refusing form keeps the text and the cursor in the field, a form that puts the
// value back shows the old one. The correction typed next is what the window's save stores, read
// through a second connection.
#include "rentlib/RefDataFixture.h"
#include "main/kit/WindowReach.h"
#include "reclib/TreeItems.h"

#include "finlib/desk/w_cw_skgl.h"
#include "reclib/movein/w_zl_rzgl.h"

#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/TreeView.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

enum class Answer {
    Refused,    // the text and the cursor stay
    PutBack,    // the old value shows again, the cursor moves on
    Silent,     // only the silence is stated
};

struct Field {
    const char *name;
    const char *menu;                 // the main menu item
    QStringList rights;
    QStringList data;                 // statements, one a line in each text
    const char *response;             // the response window the item opens; null: a sheet
    // The page and record made ready for typing, the windows it opens scripted; answers the control typed in.
    std::function<ui::DwControl *(ui::Window *, Responder &)> reach;
    int row;
    const char *column;
    const char *unfit;
    Answer answer;
    const char *correction;
    // The window's save of the field and the boxes it tells, split by "|"; no save: the field is
    // not stored from here.
    std::function<void(ui::Window *)> save;
    const char *savedTold;
    const char *storedSql;
    const char *stored;               // as stored: a date as "yyyy-MM-dd hh:mm:ss", a number at its scale
    // Where the menu item opens a page of choices first: the choice that opens the sheet.
    std::function<void(ui::Frame *, Responder &)> open = {};
    // A response window that `reach` opens, and the control typed in there; the save is its own.
    const char *inner = nullptr;
    std::function<ui::DwControl *(ui::Window *, Responder &)> innerReach = {};
};

// Chooses the tree's items one below the other, as the operator clicks them.
void chooseInTree(uo_tree_jz *tv, const QStringList &labels)
{
    EXPECT_TRUE(waitFor([tv] { return tv->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    long h = tv->findItem(ui::TreeNavigation::RootTreeItem);
    for (const QString &label : labels) {
        h = treeChild(*tv, h, label);
        EXPECT_GT(h, 0) << label.toStdString();
        chooseTreeItem(*tv, h);
        processEvents();
    }
}

std::function<void(ui::Window *)> button(const char *name)
{
    return [name](ui::Window *w) { EXPECT_TRUE(click(w, QString::fromLatin1(name))); };
}

const auto kSheetSave = menu("m_operation_save");

// An estate of the business point: 花园, building A座 with 1-101, where 王五 lives; the operator may see it.
const QString kEstate = QStringLiteral(
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')\n"
    "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')\n"
    "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', 0, '001')\n"
    "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)\n"
    "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdn_jzmj, fdb_scbs) "
    "values ('001001001001', '1-101', '001001', '001001001', '1', '1', '1', '001001', 88.5, 0)\n"
    "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_khxb, fdb_scbs) values ('KH00100001', '王五', '0', '女', 0)\n"
    "insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100001', 'KH00100001')\n"
    "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values ('001202401010001', "
    "'KH00100001', '001001001001', '0', 1, 1, 0)");

// ---- 保安管理

const QStringList kSecurityRights = {QStringLiteral("06_02_01"), QStringLiteral("06_02_02"), QStringLiteral("06_02_03"),
                                     QStringLiteral("06_02_05")};

const char *const kSecurityData =
    "insert into tb_bg_ygdab (fds_ygbm, fds_ygxm, fds_bmbm, fdb_scbs, fds_ywdbm, fdd_rgsrq) values ('00100001', '张三', "
    "'ccc00000', 0, '001', '2024-01-01 00:00:00')\n"
    "insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0)\n"
    "insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc, fdd_kssj, fdd_jssj) values ('00100001', '040901', '早班', "
    "'1900-01-01 08:00:00', '1900-01-01 16:00:00')\n"
    "insert into tb_ba_gzjcb (fds_jcbm, fds_ddmc, fds_jcr, fds_ygbm, fds_zdbm, fdd_jcrq, fds_ywdbm) values "
    "('0012024010101', '大门', '老王', '00100001', '040901', '2024-01-01 00:00:00', '001')\n"
    "insert into tb_ba_xlkhb (fds_khbm, fds_ygbm, fds_khnr, fdn_df, fds_ywdbm) values ('00100001001', '00100001', '擒拿', 80, '001')\n"
    "insert into tb_ba_lfdjb (fds_djbm, fds_lfrmc, fdd_lfrq, fds_ywdbm) values ('00120240101001', '访客', '2024-01-01 09:00:00', '001')\n"
    "insert into tb_ba_zaajb (fds_djbm, fds_djbh, fdd_djsj, fds_ywdbm) values ('001001', 'A1', '2024-01-01 00:00:00', '001')\n"
    "insert into tb_ba_zdsjjlb (fds_djbm, fds_djbh, fdd_djsj, fds_ywdbm) values ('001001', 'E1', '2024-01-01 00:00:00', '001')\n"
    "insert into tb_ba_jjbjlb (fds_jlbm, fds_zdbm, fds_bcbm, fds_bbqk, fdt_jjsj, fds_ywdbm) values ('00120240101001', '040901', "
    "'00100001', '平安', '2024-01-01 08:00:00', '001')\n"
    "insert into tb_ba_bapbb (fds_pbbm, fds_pbmc, fdd_qyrq, fdd_zzrq, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm, fdn_lhzq, fdn_lhts) "
    "values ('00100001', '老班', '2024-01-01 00:00:00', '2024-12-31 00:00:00', '040901', '00100001', '00100001', '001', 3, 1)\n"
    "insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fdd_dbrq, fds_zdbm, fds_bcbm, fds_zbry, fds_czybm, fds_ywdbm, fdd_kssj, fdd_jssj) "
    "values ('00120100615000001', '00120100601001', '2010-06-15 00:00:00', '040901', '00100001', '老王', '99999999', '001', "
    "'2010-06-15 08:00:00', '2010-06-15 16:00:00')\n"
    "insert into tb_ba_baxlb (fds_xlbm, fds_xh, fds_zdbm, fds_bcbm, fdd_dbsj, fds_zbry, fdd_xlsj, fds_xcxm, fds_ywdbm) values "
    "('L1', '001001', '040901', '00100001', '2024-01-01 08:00:00', '张三', '2024-01-01 09:00:00', '门窗', '001')";

void selectPage(ui::Window *w, int page)
{
    auto *tab = dynamic_cast<ui::Tab *>(control(w, QStringLiteral("tab_1")));
    ASSERT_TRUE(tab);
    tab->selectTab(page);
    processEvents();
}

// A page of the sheet chosen (0: the one shown) and its form open for editing.
std::function<ui::DwControl *(ui::Window *, Responder &)> pageOpen(int page, const char *form)
{
    return [=](ui::Window *w, Responder &) -> ui::DwControl * {
        if (page > 0)
            selectPage(w, page);
        auto *f = control<ui::DwControl>(w, QString::fromLatin1(form));
        EXPECT_TRUE(editing(w, f));
        return f;
    };
}

// A record shown from its page's list and open for editing: the page (and the radio button of the
// security sheet's guard page), the form, its list read when still empty, and a column to click.
// The visitors' list asks for a range of dates first; closed, it lists every visit.
std::function<ui::DwControl *(ui::Window *, Responder &)> listedRecord(int page, const char *radio, const char *form,
                                                                       const char *list, const char *listed, bool range = false)
{
    return [=](ui::Window *w, Responder &responder) -> ui::DwControl * {
        if (range)
            responder.onWindow(QStringLiteral("w_sjd"), [](ui::Window *d) { d->forceClose(); });
        selectPage(w, page);
        if (radio) {
            EXPECT_TRUE(click(w, QString::fromLatin1(radio)));
        }
        processEvents();
        auto *l = control<ui::DwControl>(w, QString::fromLatin1(list));
        if (l->rowCount() == 0) {
            EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        }
        processEvents();
        EXPECT_TRUE(clickRow(w, QString::fromLatin1(list), 1, QString::fromLatin1(listed)));
        auto *f = control<ui::DwControl>(w, QString::fromLatin1(form));
        EXPECT_TRUE(editing(w, f));
        return f;
    };
}

// A grid of the sheet's second page listed and open for editing.
std::function<ui::DwControl *(ui::Window *, Responder &)> securityGrid(const char *radio, const char *grid)
{
    return [=](ui::Window *w, Responder &) -> ui::DwControl * {
        selectPage(w, 2);
        EXPECT_TRUE(click(w, QString::fromLatin1(radio)));
        processEvents();
        auto *g = control<ui::DwControl>(w, QString::fromLatin1(grid));
        if (g->rowCount() == 0) {
            EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        }
        EXPECT_TRUE(editing(w, g));
        return g;
    };
}

// ---- 房产大中修

const QStringList kFundRights = {QStringLiteral("01_05_01"), QStringLiteral("01_05_02"), QStringLiteral("01_05_03"),
                                 QStringLiteral("01_05_05")};

const char *const kFundData =
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')\n"
    "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')\n"
    "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh, fdb_scbs, fds_ywdbm) values "
    "('001001001', '001001', '1', 'A座', '1', 0, '001')\n"
    "insert into tb_zx_qcye (fds_bm, fds_xmbm, fds_dlbm, fdn_qcje) values ('00100001', '001001', null, 100000)\n"
    "insert into tb_zx_fcdzx (fds_jhbm, fds_lx, fds_jhdh, fds_jhmc, fds_xmbm, fds_dlbm, fds_wxxm, fdd_jhrq, fdn_jhje, fds_czybm, "
    "fds_ywdbm) values ('001001', '1', 'P-1', '外墙', '001001', null, '屋面', '2024-05-01 00:00:00', 1000, '00000001', '001')\n"
    "insert into tb_zx_zcjl (fds_bm, fds_jhbm, fds_lx, fds_dlbm, fdd_syrq, fds_gcnr, fdn_zcje, fdn_bkje) values "
    "('00100001', '001001', '1', null, '2024-06-01 00:00:00', '防水', 300, 0)";


// ---- 固定资产

const QStringList kAssetRights = {QStringLiteral("06_12_01"), QStringLiteral("06_12_02"), QStringLiteral("06_12_03"),
                                  QStringLiteral("06_12_05")};

const char *const kAssetData =
    "insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('044001', '044', '房屋', 0), ('043001', '043', '购入', 0)\n"
    "insert into tb_zl_gdzcb (fds_zcbm, fds_zckh, fds_zcmc, fds_zclb, fds_zcbh, fdn_dj, fds_czybm, fds_ywdbm) values "
    "('00100001', 'K-1', '空调', '044001', 'BH001', 1250.50, '00000001', '001')\n"
    "insert into tb_zl_zcdxjl (fds_dxbm, fds_zcbm, fdd_dxrq, fds_zy, fdn_je, fds_ejfybm, fds_czybm, fds_ywdbm) values "
    "('0010000101', '00100001', '2024-03-01 00:00:00', '换压缩机', 80.00, '006001', '00000001', '001')\n"
    "insert into tb_zl_zczyjl (fds_zybm, fds_zcbm, fdd_zyrq, fds_cfdd) values ('0010000101', '00100001', '2024-03-01 00:00:00', '二楼')\n"
    "insert into tb_zl_zctyjlb (fds_tybm, fds_zcbm, fdd_tyrq, fds_tyyy) values ('0010000101', '00100001', '2024-03-01 00:00:00', '检修')\n"
    "insert into tb_zl_zcyjbd (fds_bdbm, fds_zcbm, fdd_bdrq, fds_bdfs, fdn_bdje, fdn_bdhje) values ('0010000101', '00100001', "
    "'2024-03-01 00:00:00', '评估', -50.00, 1200.50)\n"
    "insert into tb_zl_zcfssb (fds_sbbm, fds_zcbm, fds_sbmc, fdn_sl, fdn_je) values ('0010000101', '00100001', '遥控器', 1, 20.00)";


// ---- 租赁登记

const char *const kLeaseData =
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园小区', 0, '001')\n"
    "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs) values ('001001001', '001001', 'B1', '一号楼', 0)\n"
    "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_fchm, fdn_jzmj, fdn_tnmj, fdn_symj, fdn_mjdj, fdn_zjzj, "
    "fds_fczt, fdb_scbs) values ('001001001001', 'B1-101', '001001', '001001001', '101', 50, 40, 30, 16.5, 825, '0', 0)\n"
    "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm, fds_ywdbm) values ('00000009', '001001', '001')";

// A new lease: 新增 opens the form and the tenant panel.
std::function<ui::DwControl *(ui::Window *, Responder &)> newLease(const char *control)
{
    return [=](ui::Window *w, Responder &) {
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        processEvents();
        return ::vq::test::control<ui::DwControl>(w, QString::fromLatin1(control));
    };
}

std::function<ui::DwControl *(ui::Window *, Responder &)> shown(const char *control)
{
    return [=](ui::Window *w, Responder &) { return ::vq::test::control<ui::DwControl>(w, QString::fromLatin1(control)); };
}

// ---- 材料管理

const QStringList kMaterialsRights = {QStringLiteral("06_07_01"), QStringLiteral("06_07_02"), QStringLiteral("06_07_03"),
                                      QStringLiteral("06_07_05")};

const char *const kMaterialsData =
    "insert into tb_wl_clsxb (fds_clbm, fds_clbh, fds_clmc, fdb_scbs, fds_ywdbm, fdn_bzjj) values ('00100001', 'M01', '水泥', 0, '001', 1.25)\n"
    "insert into tb_wl_gysb (fds_gysbm, fds_gysbh, fds_gysmc, fdb_scbs, fds_ywdbm) values ('0010001', 'S01', '建材行', 0, '001')\n"
    // An open receipt of two bags.
    "insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_jhlb, fds_cgr, fdn_sl, fdn_je, fds_ywdbm, fdb_sx) "
    "values ('R00100001', 'R', 'RK-1', '2026-03-02 00:00:00', '0010001', '订单入库', '王五', 0, 0, '001', 0)\n"
    "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fdb_sx) values "
    "('R00100001001', 'R00100001', 'R', '00100001', '水泥', 2, 1.25, 2.5, '001', 0)\n"
    // Ten bags in stock, and an open requisition of one.
    "insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_jhlb, fdb_sx) values ('R00100002', 'R', "
    "'RK-2', '2026-03-01 00:00:00', '0010001', '订单入库', 1)\n"
    "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fdn_xcsl, fdb_sx) values "
    "('R00100002001', 'R00100002', 'R', '00100001', 'x', 10, 0, 10, 0, 1)\n"
    "insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_ltlx, fds_ywdbm, fdb_sx) values ('L00100001', 'L', 'LL-1', "
    "'2026-03-05 00:00:00', '服务', '001', 0)\n"
    "insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fdb_sx) values "
    "('L00100001001', 'L00100001', 'L', '00100001', 'x', 1, 1, 1, '001', 0)\n"
    // An open return to the supplier of one bag of the stocked receipt.
    "insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_cgr, fdn_sl, fdn_je, fds_ywdbm, fdb_sx) values "
    "('C00100001', 'C', 'TH-1', '2026-03-04 00:00:00', '0010001', '李四', 0, 0, '001', 0)\n"
    "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_rkbm, fds_ywdbm, fdb_sx) "
    "values ('C00100001001', 'C00100001', 'C', '00100001', '水泥', 1, 1, 0, 'R00100002', '001', 0)";

// A document page of the materials sheet listed, its first document chosen and open for editing.
std::function<ui::DwControl *(ui::Window *, Responder &)> materialsPage(int page, const char *list, const char *listed,
                                                                      const char *header, const char *typed)
{
    return [=](ui::Window *w, Responder &) -> ui::DwControl * {
        selectPage(w, page);
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        EXPECT_TRUE(clickRow(w, QString::fromLatin1(list), 1, QString::fromLatin1(listed)));
        EXPECT_TRUE(editing(w, control<ui::DwControl>(w, QString::fromLatin1(header))));
        return control<ui::DwControl>(w, QString::fromLatin1(typed));
    };
}

// A confirmed requisition LL-9 of two bags, to be returned against.
const char *const kReturnData =
    "insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_ltlx, fds_ywdbm, fdb_sx) values ('L00100009', 'L', 'LL-9', "
    "'2026-03-05 00:00:00', '服务', '001', 1)\n"
    "insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fdb_sx) values "
    "('L00100009001', 'L00100009', 'L', '00100001', '水泥', 2, 1, 2, '001', 1)";

// A new return slip: 增加记录 on the return page, then the requisition's number typed; a stored
// slip is read-only.
std::function<ui::DwControl *(ui::Window *, Responder &)> newReturn(const char *typed)
{
    return [=](ui::Window *w, Responder &) -> ui::DwControl * {
        selectPage(w, 4);
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_7"), 1, QStringLiteral("fds_ltdh"), QStringLiteral("LL-9")));
        return control<ui::DwControl>(w, QString::fromLatin1(typed));
    };
}

// A new stock adjustment on its page.
ui::DwControl *newAdjustment(ui::Window *w, Responder &)
{
    selectPage(w, 7);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    return control<ui::DwControl>(w, QStringLiteral("dw_kc"));
}

// ---- 物料管理: the registers open from their pictures on the entry page

QStringList stockRights()
{
    QStringList r;
    for (int n = 1; n <= 7; ++n)
        r << QStringLiteral("06_07_%1").arg(n, 2, 10, QLatin1Char('0'));
    return r;
}

std::function<void(ui::Frame *, Responder &)> stockPicture(const char *picture)
{
    return [=](ui::Frame *frame, Responder &responder) {
        responder.onWindow(QStringLiteral("w_wlgl_main"), [=](ui::Window *page) {
            QPointer<ui::Window> kept(page);
            auto *dw = page->findChild<ui::DwControl *>(QStringLiteral("dw_1"));
            ASSERT_TRUE(dw);
            clickInForm(dw, QString::fromLatin1(picture));
            if (kept)
                kept->close();
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_物料管理")));
    };
}

const char *const kStocktakingData =
    "delete from tb_kcgl_kcb\n"
    "insert into tb_zl_ckb (fds_ckbm, fds_ckbh, fds_ckmc, fdb_scbs, fds_ywdbm) values ('00101', 'K01', '总库', 0, '001')\n"
    "insert into tb_zl_pzflb (fds_flbm, fds_fldm, fds_zjm, fds_flmc, fdb_scbs, fds_fjbm, fds_ywdbm) values ('01', 'C01', '', '五金', 0, "
    "'001', '001')\n"
    "insert into tb_zl_wlml (fds_wlbm, fds_wlbh, fds_wlmc, fds_flbm, fds_ckdw, fdb_scbs, fdb_tybs, fds_ywdbm) values ('00000001', "
    "'1001', '螺丝', '01', '个', 0, 0, '001')\n"
    "insert into tb_kcgl_kcb (fds_kcbm, fds_ckbm, fds_wlbm, fdn_kcsl, fdn_cbdj, fdn_kcje, fds_hw) values ('0010100000001', '00101', "
    "'00000001', 5, 3, 15, '101')";

// The stock list of 总库 searched for 螺: the limits are stored as they are typed.
ui::DwControl *stockList(ui::Window *w, Responder &)
{
    auto *warehouses = w->findChild<ui::DropDownListBox *>(QStringLiteral("ddlb_1"));
    EXPECT_TRUE(warehouses);
    if (!warehouses)
        return nullptr;
    const int i = warehouses->findItem(QStringLiteral("总库"));
    EXPECT_GE(i, 1);
    warehouses->setCurrentIndex(i - 1);
    Q_EMIT warehouses->activated(i - 1);
    processEvents();
    EXPECT_TRUE(type(w, QStringLiteral("sle_1"), QStringLiteral("螺")));
    key(w, QStringLiteral("sle_1"), Qt::Key_Return);
    processEvents();
    return control<ui::DwControl>(w, QStringLiteral("dw_1"));
}

// Every part listed from the catalogue tree's root; 修改数据 opens the first part's entry.
ui::DwControl *partEntry(ui::Window *w, Responder &)
{
    auto *tv = dynamic_cast<ui::TreeView *>(control(w, QStringLiteral("tv_1")));
    EXPECT_TRUE(tv);
    if (!tv)
        return nullptr;
    EXPECT_TRUE(waitFor([tv] { return tv->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
    tv->selectItem(tv->findItem(ui::TreeNavigation::RootTreeItem));
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(tv->currentItem()).center());
    processEvents();
    EXPECT_TRUE(clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_wlmc")));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    return nullptr;
}

// A new opening-stock receipt with a line of 螺丝, its quantity typed.
ui::DwControl *openingStockLine(ui::Window *w, Responder &)
{
    EXPECT_TRUE(click(w, QStringLiteral("pb_6")));
    processEvents();
    auto *lines = control<ui::DwControl>(w, QStringLiteral("dw_2"));
    if (lines->rowCount() < 1)
        lines->insertRow(0);
    // The part as its search puts it in.
    lines->setItem(1, QStringLiteral("fds_wlbm"), QStringLiteral("00000001"));
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_rcsl"), QStringLiteral("2")));
    return lines;
}

// A new opening-stock receipt's header.
ui::DwControl *openingStockHeader(ui::Window *w, Responder &)
{
    EXPECT_TRUE(click(w, QStringLiteral("pb_6")));
    processEvents();
    return control<ui::DwControl>(w, QStringLiteral("dw_1"));
}

// A new stocktaking sheet of 总库, drawn and saved, its header or its lines typed in.
std::function<ui::DwControl *(ui::Window *, Responder &)> newStocktaking(const char *control)
{
    return [=](ui::Window *w, Responder &responder) -> ui::DwControl * {
        responder.onWindow(QStringLiteral("w_kcgl_ckxz"), [](ui::Window *chooser) {
            auto *list = chooser->findChild<ui::DropDownListBox *>(QStringLiteral("ddlb_1"));
            ASSERT_TRUE(list);
            const int i = list->findItem(QStringLiteral("总库"));
            ASSERT_GE(i, 1);
            list->setCurrentIndex(i - 1);
            Q_EMIT list->activated(i - 1);
            EXPECT_TRUE(click(chooser, QStringLiteral("pb_1")));
        });
        responder.answer(1, QStringLiteral("数据保存成功！"));
        EXPECT_TRUE(click(w, QStringLiteral("pb_6")));
        processEvents();
        return ::vq::test::control<ui::DwControl>(w, QString::fromLatin1(control));
    };
}

// ---- 收费项目设置

// The water fee's standard chosen on the standards page; 修改数据 opens its editor.
ui::DwControl *feeStandard(ui::Window *w, Responder &)
{
    selectPage(w, 2);
    const auto pick = [w](const char *list, const char *key, const char *value, const char *shown) {
        auto *dw = control<ui::DwControl>(w, QString::fromLatin1(list));
        const int row = dw->find(QStringLiteral("%1 = '%2'").arg(QLatin1String(key), QLatin1String(value)), 1, dw->rowCount());
        EXPECT_GT(row, 0) << value;
        EXPECT_TRUE(clickRow(w, QString::fromLatin1(list), row, QString::fromLatin1(shown)));
        processEvents();
    };
    pick("dw_3", "fds_ejfybm", "001002001", "fds_ejfymc");
    pick("dw_2", "fds_fybzbm", "00100200101", "fds_fybzmc");
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    return nullptr;
}

// ---- 财务收款

const char *const kDeskData =
    "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')\n"
    "update tb_gy_xtcsb set fds_sjdy = '1'\n"
    "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) values ('0012024010100001', "
    "'00100001', '001001001001', '202312', '001001004', 100, '2023-12-31')";

// 1-101 chosen in the desk's tree for 王五, its receivable current and open for editing.
ui::DwControl *deskReceivable(ui::Window *w, Responder &)
{
    auto *desk = dynamic_cast<w_cw_skgl *>(w);
    EXPECT_TRUE(desk);
    if (!desk)
        return nullptr;
    chooseInTree(desk->tv_1, {QStringLiteral("花园"), QStringLiteral("住宅"), QStringLiteral("A座"), QStringLiteral("1-101")});
    desk->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    desk->tabChanged(0, 1);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    return desk->dw_1;
}

// ---- 客户资料

// 王五 chosen on the move-out page of 1-101; 增加记录 opens the move-out.
ui::DwControl *moveOut(ui::Window *w, Responder &)
{
    auto *console = dynamic_cast<w_zl_rzgl *>(w);
    EXPECT_TRUE(console);
    if (!console)
        return nullptr;
    for (int i = 1; i <= console->tab_1->pageCount(); ++i)
        if (console->tab_1->page(i) == console->tabpage_5)
            selectPage(w, i);
    chooseInTree(console->tv_1, {QStringLiteral("花园"), QStringLiteral("住宅"), QStringLiteral("A座"), QStringLiteral("1-101")});
    EXPECT_TRUE(clickRow(w, QStringLiteral("dw_qc"), 1, QStringLiteral("tb_zl_khdab_fds_khmc")));
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    return nullptr;
}

// ---- 房产资料

// The window's tree items chosen one below the other, then 修改数据: the record stored there open
// for editing.
std::function<ui::DwControl *(ui::Window *, Responder &)> storedInTree(const QStringList &labels)
{
    return [=](ui::Window *w, Responder &) -> ui::DwControl * {
        auto *tv = dynamic_cast<uo_tree_jz *>(control(w, QStringLiteral("tv_1")));
        EXPECT_TRUE(tv);
        if (!tv)
            return nullptr;
        chooseInTree(tv, labels);
        auto *form = control<ui::DwControl>(w, QStringLiteral("dw_master"));
        EXPECT_TRUE(editing(w, form));
        return form;
    };
}

// ---- 管理区资料

const QStringList kProjectRights = {QStringLiteral("01_01_01"), QStringLiteral("01_01_02"), QStringLiteral("01_01_03"),
                                    QStringLiteral("01_01_04"), QStringLiteral("01_01_05")};

const char *const kLandData =
    "insert into tb_zl_cqzlb (fds_tdbm, fds_tdmc, fds_tdmj, fds_xmbm, fdb_scbs, fds_ywdbm, fds_czybm) values ('T01', '东地块', 500, "
    "'001001', 0, '001', '00000001')";

// The project 花园 open for editing; its form's button 土地资料... opens the land window.
ui::DwControl *projectLand(ui::Window *w, Responder &responder)
{
    ui::DwControl *form = storedInTree({QStringLiteral("花园")})(w, responder);
    if (!form)
        return nullptr;
    clickInForm(form, QStringLiteral("b_tdzl"));
    return nullptr;
}

// A new room of building A座, its type and number given.
ui::DwControl *roomForm(ui::Window *w, Responder &)
{
    auto *tv = dynamic_cast<uo_tree_jz *>(control(w, QStringLiteral("tv_1")));
    EXPECT_TRUE(tv);
    if (!tv)
        return nullptr;
    chooseInTree(tv, {QStringLiteral("花园"), QStringLiteral("住宅"), QStringLiteral("A座")});
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    auto *form = control<ui::DwControl>(w, QStringLiteral("dw_master"));
    form->setItem(1, QStringLiteral("fds_wylx"), QStringLiteral("001001"));
    EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_master"), 1, QStringLiteral("fds_fchm"), QStringLiteral("3")));
    return form;
}

// ---- 设备管理

const char *const kEquipmentData =
    "insert into tb_sb_sbdab (fds_sbbm, fds_zcbm, fds_sbbh, fds_sbmc, fds_gslb, fds_ywdbm, fds_czybm, fds_zysx) values ('001001', "
    "'001001', '001001', '水泵', '项目', '001', '00000009', '防潮')\n"
    "insert into tb_sb_sbfjb (fds_fjbm, fds_sbbm, fdn_xh, fds_fjmc) values ('00100101', '001001', 1, '电机')";

// The pump chosen in the register's tree.
void choosePump(ui::Window *w)
{
    auto *tv = dynamic_cast<ui::TreeView *>(control(w, QStringLiteral("tv_1")));
    ASSERT_TRUE(tv);
    const long found = treeItemOf(tv, QStringLiteral("001001"));
    ASSERT_GT(found, 0);
    tv->selectItem(found);
    processEvents();
}

// The file page's button opens the pump's accessories.
ui::DwControl *equipmentAccessories(ui::Window *w, Responder &)
{
    choosePump(w);
    EXPECT_EQ(control<ui::DwControl>(w, QStringLiteral("dw_sbzl"))->pressButton(QStringLiteral("b_zyfj"), 1), 1);
    return nullptr;
}

// On the repairs page 增加记录 opens a new repair of the pump.
ui::DwControl *equipmentRepair(ui::Window *w, Responder &)
{
    choosePump(w);
    selectPage(w, 4);
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    return nullptr;
}

// A water reading of 王五's with its receivable: multiplier 2, loss 5 %, 2.50 a unit.
const char *const kDeskReadingData =
    "update tb_zl_fybzb set fdn_shl = 0.05, fdb_sffs = 0, fdn_qfje = 2.5 where fds_fybzbm = '00100200101'\n"
    "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values ('001001001001001002001', "
    "'001001001001', '001002001', '00100200101', '00100001')\n"
    "insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_bb, fdn_shl, fdn_gtl, "
    "fdn_sjyl, fdn_dj, fdn_ysje, fdb_sxbs) values ('0012024010100001', '00100001', '001001001001', '001002001', '202401', "
    "100, 140, 2, 4, 3, 87, 2.5, 217.5, 1)\n"
    "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_cbbm) values "
    "('0012024010100002', '00100001', '001001001001', '202401', '001002001', 217.5, '2024-01-31', '0012024010100001')";

// The metered receivable clicked at the desk: its reading shows beside, open for editing.
ui::DwControl *deskReading(ui::Window *w, Responder &responder)
{
    ui::DwControl *receivables = deskReceivable(w, responder);
    if (!receivables)
        return nullptr;
    const int metered = receivables->find(QStringLiteral("fds_ysbm = '0012024010100002'"), 1, receivables->rowCount());
    EXPECT_GT(metered, 0);
    EXPECT_TRUE(clickRow(w, QStringLiteral("dw_1"), metered, QStringLiteral("fds_yf")));
    auto *reading = control<ui::DwControl>(w, QStringLiteral("dw_4"));
    EXPECT_FALSE(reading->readOnly());
    return reading;
}

// 1-101 chosen for 王五 on "其它费用收取"; 收款 opens the fee picker.
ui::DwControl *deskFeePicker(ui::Window *w, Responder &)
{
    auto *desk = dynamic_cast<w_cw_skgl *>(w);
    EXPECT_TRUE(desk);
    if (!desk)
        return nullptr;
    chooseInTree(desk->tv_1, {QStringLiteral("花园"), QStringLiteral("住宅"), QStringLiteral("A座"), QStringLiteral("1-101")});
    desk->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    selectPage(w, 2);
    EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
    return nullptr;
}

// 批量录入 on the room window: the range picker takes the operator's estate and opens the batch.
ui::DwControl *batchRooms(ui::Window *w, Responder &responder)
{
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *picker) {
        EXPECT_TRUE(click(picker, QStringLiteral("cb_1")));
        if (picker->isOpen()) {
            EXPECT_TRUE(click(picker, QStringLiteral("cb_2")));
        }
    });
    EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
    return nullptr;
}

// The renovation charges page's 收费项目 button opens the renovation fee items.
ui::DwControl *renovationFeeItems(ui::Window *w, Responder &)
{
    selectPage(w, 3);
    EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
    return nullptr;
}

// ---- 费用录入: the master meters' readings, opened from the reading page's 总表读数录入

const char *const kMeterData =
    "insert into tb_cw_zbdyb (fds_zbbm, fds_zbbh, fds_zbmc, fds_zblx, fdn_js, fds_sjbm, fds_xmbm, fdn_yblx, fdn_tjft, fdn_xjft) values "
    "('00100001', 'W1', '水总表', '058002', 1, '', '001001', 1, 1, 0)\n"
    "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202601')";

void masterReadings(ui::Frame *frame, Responder &)
{
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
    processEvents();
    ui::Window *entry = frame->activeSheet();
    ASSERT_TRUE(entry);
    EXPECT_TRUE(click(entry, QStringLiteral("cb_7")));
}

// The water meters chosen in the type list, open for editing.
ui::DwControl *waterReadings(ui::Window *w, Responder &)
{
    auto *types = dynamic_cast<ui::DropDownListBox *>(control(w, QStringLiteral("ddlb_3")));
    EXPECT_TRUE(types);
    if (!types)
        return nullptr;
    for (int i = 1; i <= types->count(); ++i)
        if (types->text(i).startsWith(QStringLiteral("水表"))) {
            types->setCurrentIndex(i - 1);
            Q_EMIT types->activated(i - 1);
        }
    processEvents();
    auto *readings = control<ui::DwControl>(w, QStringLiteral("dw_2"));
    EXPECT_TRUE(editing(w, readings));
    return readings;
}

// 1-101 billed 50 a month for property management from January.
const char *const kFeeEntryData =
    "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')\n"
    "update tb_zl_fybzb set fdb_sffs = 0, fdn_qfje = 50 where fds_fybzbm = '00100100401'\n"
    "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm, fdn_je) values ('001001001001001001004', "
    "'001001001001', '001001004', '00100100401', '00100001', 50)";

// The month's receivables generated over the estate on the receivables page.
ui::DwControl *generatedReceivables(ui::Window *w, Responder &responder)
{
    selectPage(w, 2);
    responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *picker) { EXPECT_TRUE(click(picker, QStringLiteral("cb_1"))); });
    EXPECT_TRUE(click(w, QStringLiteral("cb_11")));
    processEvents();
    auto *receivables = control<ui::DwControl>(w, QStringLiteral("dw_sk"));
    EXPECT_EQ(receivables->rowCount(), 1);
    return receivables;
}

// ---- 有偿服务

const QStringList kServiceRights = {QStringLiteral("06_08_01"), QStringLiteral("06_08_02"), QStringLiteral("06_08_03"),
                                    QStringLiteral("06_08_05")};

const char *const kServiceData =
    "insert into tb_fw_fwxmwhb (fds_xmbm, fds_xmbh, fds_xmmc, fds_xmlb, fds_jjbz, fds_czybm, fds_ywdbm) values "
    "('001001', 'S1', '换灯泡', '电工', '按次', '00000009', '001')\n"
    "insert into tb_fw_fwsqb (fds_sqbm, fds_jddh, fdd_jdrq, fds_jdr, fds_xmbm, fds_dlbm, fds_fcbm, fds_khbm, fds_czybm, fds_ywdbm, "
    "fdn_mk, fds_hfr, fds_hfxs) values ('0012024030101', 'J-1', '2024-03-01 00:00:00', '张三', '001001', '001001001', "
    "'001001001001', 'KH00100001', '00000009', '001', 0, '李四', '电话')\n"
    "insert into tb_fw_fwxmb (fds_xmbm, fds_sqbm, fds_xmbh, fds_xmmc, fdn_sl, fdn_je, fdb_tgwl, fds_ywdbm) values "
    "('001202403010101', '0012024030101', 'S1', '换灯泡', 1, 20, 0, '001')\n"
    "insert into tb_fw_fwpgb (fds_pgbm, fds_xmbm, fds_ygbh, fds_ygmc, fds_bz, fdd_pgsj) values ('0012024030100007', "
    "'001202403010101', 'G7', '刘', '水电班', '2024-03-01 00:00:00')\n"
    "insert into tb_fw_fwllb (fds_llbm, fds_sqbm, fds_lldh, fds_ltbm, fdn_sl, fdn_je, fds_czybm, fds_ywdbm, fdd_llrq) values "
    "('001202403010101', '0012024030101', 'L-1', 'L-1', 1, 10, '00000009', '001', '2024-03-01 00:00:00')";

// The request chosen in the list, one of its pages open for editing.
std::function<ui::DwControl *(ui::Window *, Responder &)> servicePage(int page, const char *form)
{
    return [=](ui::Window *w, Responder &responder) -> ui::DwControl * {
        EXPECT_TRUE(clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_jddh")));
        return pageOpen(page, form)(w, responder);
    };
}

// ---- 二次装修

const QStringList kRenovationRights = {QStringLiteral("06_10_01"), QStringLiteral("06_10_02"), QStringLiteral("06_10_03"),
                                       QStringLiteral("06_10_05")};

const char *const kRenovationData =
    "insert into tb_zx_zxdwb (fds_dwbm, fds_dwmc, fds_zzhm, fds_ywdbm) values ('001001', '好家装饰', 'LIC-1', '001')\n"
    "insert into tb_zx_zxsqb (fds_sqbm, fds_xmbm, fds_dlbm, fds_fcbm, fds_khbm, fds_dwbm, fds_zzhm, fds_zxfwnr, fdd_sqrq, "
    "fds_czybm, fds_ywdbm) values ('001000001', '001001', '001001001', '001001001001', 'KH00100001', '001001', 'LIC-1', '刷墙', "
    "'2024-03-01 00:00:00', '00000009', '001')\n"
    "insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values ('F01', '押金', '03', 0, 1000)\n"
    "insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje, fdd_sfrq, fds_ywdbm) values ('001000001', "
    "'001000001', '03', 'F01', 1000, '2024-03-02 00:00:00', '001')\n"
    "insert into tb_zx_zxbzb (fds_blbm, fds_sqbm, fds_zjmc, fds_cyrmc, fds_czybm, fds_ywdbm) values ('001000001', '001000001', "
    "'施工证', '张三', '00000009', '001')";


const Field kFields[] = {
    // ---- 系统参数
    {"SystemParameters", "m_系统参数", {QStringLiteral("05_01_08")},
     {"update tb_gy_xtcsb set fds_dybt = '新城物业', fdn_ckts = 3"},
     "w_xtcsb", shown("dw_1"), 1, "fdn_ckts", "三十",
     Answer::PutBack, "30", button("cb_3"), "保存成功!", "select fdn_ckts from tb_gy_xtcsb", "30"},

    // ---- 保安管理
    {"SecurityGuard", "m_保安管理", kSecurityRights, {kSecurityData}, nullptr,
     listedRecord(1, "rb_7", "dw_1", "dw_2", "fds_ygxm"), 1, "fdd_csrq", "2024-13-45", Answer::PutBack, "1990-05-06", kSheetSave,
     nullptr, "select fdd_csrq from tb_bg_ygdab where fds_ygbm = '00100001'", "1990-05-06 00:00:00"},
    {"SecurityInspection", "m_保安管理", kSecurityRights, {kSecurityData}, nullptr,
     listedRecord(1, "rb_8", "dw_jc", "dw_3", "fds_jcr"), 1, "fdd_jcrq", "2024-13-45", Answer::Refused, "2024-02-03", kSheetSave,
     nullptr, "select fdd_jcrq from tb_ba_gzjcb where fds_jcbm = '0012024010101'", "2024-02-03 00:00:00"},
    {"SecurityTraining", "m_保安管理", kSecurityRights, {kSecurityData}, nullptr,
     listedRecord(1, "rb_9", "dw_kh", "dw_4", "fds_khnr"), 1, "fdn_df", "abc", Answer::PutBack, "92.5", kSheetSave, nullptr,
     "select fdn_df from tb_ba_xlkhb where fds_khbm = '00100001001'", "92.50"},
    {"SecurityVisitor", "m_保安管理", kSecurityRights, {kSecurityData}, nullptr,
     listedRecord(4, nullptr, "dw_lf", "dw_7", "fds_lfrmc", true), 1, "fdd_lfrq", "2024-13-45 10:00", Answer::PutBack,
     "2024-02-03 10:30", kSheetSave, nullptr, "select fdd_lfrq from tb_ba_lfdjb where fds_djbm = '00120240101001'",
     "2024-02-03 10:30:00"},
    {"SecurityCase", "m_保安管理", kSecurityRights, {kSecurityData}, nullptr,
     listedRecord(6, nullptr, "dw_aj", "dw_8", "fds_djbh"), 1, "fdd_djsj", "2024-13-45", Answer::PutBack, "2024-02-03", kSheetSave,
     nullptr, "select fdd_djsj from tb_ba_zaajb where fds_djbm = '001001'", "2024-02-03 00:00:00"},
    {"SecurityEvent", "m_保安管理", kSecurityRights, {kSecurityData}, nullptr,
     listedRecord(7, nullptr, "dw_sj", "dw_10", "fds_djbh"), 1, "fdd_djsj", "2024-13-45", Answer::PutBack, "2024-02-03", kSheetSave,
     nullptr, "select fdd_djsj from tb_ba_zdsjjlb where fds_djbm = '001001'", "2024-02-03 00:00:00"},

    {"SecurityHandover", "m_保安管理", kSecurityRights, {kSecurityData}, nullptr,
     listedRecord(5, nullptr, "dw_jb", "dw_9", "fds_bbqk"), 1, "fdt_jjsj", "2024-13-45 10:00", Answer::PutBack,
     "2024-02-03 10:30", kSheetSave, nullptr, "select fdt_jjsj from tb_ba_jjbjlb where fds_jlbm = '00120240101001'",
     "2024-02-03 10:30:00"},
    {"SecurityPatrol", "m_保安管理", kSecurityRights, {kSecurityData}, nullptr,
     listedRecord(3, nullptr, "dw_xl", "dw_5", "fds_zdbm"), 1, "fdd_xlsj", "2024-13-45 10:00", Answer::Refused,
     "2024-02-03 10:30", kSheetSave, nullptr, "select fdd_xlsj from tb_ba_baxlb where fds_xh = '001001'", "2024-02-03 10:30:00"},
    {"SecurityRota", "m_保安管理", kSecurityRights, {kSecurityData}, nullptr,
     listedRecord(2, nullptr, "dw_pb", "dw_12", "fds_pbmc"), 1, "fdd_qyrq", "2024-13-45", Answer::Refused, "2024-02-01", kSheetSave, nullptr,
     "select fdd_qyrq from tb_ba_bapbb where fds_pbbm = '00100001'", "2024-02-01 00:00:00"},
    {"SecurityShifts", "m_保安管理", kSecurityRights, {kSecurityData}, nullptr, securityGrid("rb_2", "dw_bc"), 1, "fdd_kssj", "25:61",
     Answer::PutBack, "07:30", kSheetSave, nullptr, "select fdd_kssj from tb_ba_bcwhb where fds_bcbm = '00100001'",
     "1900-01-01 07:30:00"},
    {"SecurityRoster", "m_保安管理", kSecurityRights, {kSecurityData}, nullptr, securityGrid("rb_3", "dw_cx"), 1, "fdd_dbrq",
     "2010-13-45", Answer::PutBack, "2010-06-16", kSheetSave, nullptr,
     "select fdd_dbrq from tb_ba_pbjgb where fds_jlbm = '00120100615000001'", "2010-06-16 00:00:00"},

    // ---- 二次装修
    {"RenovationApplication", "m_二次装修", kRenovationRights, {kEstate, kRenovationData}, nullptr, pageOpen(1, "dw_2"), 1, "fdn_zxrs",
     "abc", Answer::Refused, "5", kSheetSave, nullptr, "select fdn_zxrs from tb_zx_zxsqb where fds_sqbm = '001000001'", "5"},
    {"RenovationApproval", "m_二次装修", kRenovationRights, {kEstate, kRenovationData}, nullptr, pageOpen(2, "dw_sp"), 1, "fdd_csrq",
     "2024-13-01", Answer::Refused, "2024-03-05", kSheetSave, nullptr,
     "select fdd_csrq from tb_zx_zxsqb where fds_sqbm = '001000001'", "2024-03-05 00:00:00"},
    {"RenovationCharges", "m_二次装修", kRenovationRights, {kEstate, kRenovationData}, nullptr, pageOpen(3, "dw_sf"), 1, "fdn_sfje",
     "abc", Answer::Refused, "88.5", kSheetSave, nullptr, "select fdn_sfje from tb_zx_zxsfb where fds_mxbm = '001000001'", "88.50"},
    {"RenovationPermits", "m_二次装修", kRenovationRights, {kEstate, kRenovationData}, nullptr, pageOpen(4, "dw_bz"), 1, "fdd_bzrq",
     "2024-13-45", Answer::PutBack, "2024-03-05", kSheetSave, nullptr,
     "select fdd_bzrq from tb_zx_zxbzb where fds_blbm = '001000001'", "2024-03-05 00:00:00"},
    {"RenovationRefunds", "m_二次装修", kRenovationRights, {kEstate, kRenovationData}, nullptr, pageOpen(7, "dw_tf"), 1, "fdn_kcje",
     "abc", Answer::Refused, "200.5", kSheetSave, nullptr, "select fdn_kcje from tb_zx_zxsfb where fds_mxbm = '001000001'",
     "200.50"},
    {"RenovationFeeItems", "m_二次装修", kRenovationRights, {kEstate, kRenovationData}, nullptr, renovationFeeItems, 1, "fdn_ysje",
     "abc", Answer::Refused, "1200", button("cb_1"), nullptr, "select fdn_ysje from tb_zl_qtsfxmb where fds_ejfybm = 'F01'",
     "1200.00", {}, "w_cw_qtsfxm", shown("dw_1")},
    {"RenovationAcceptance", "m_二次装修", kRenovationRights, {kEstate, kRenovationData}, nullptr, pageOpen(6, "dw_ys"), 1, "fdn_kcje",
     "abc", Answer::Refused, "1234.5", kSheetSave, nullptr, "select fdn_kcje from tb_zx_zxsqb where fds_sqbm = '001000001'",
     "1234.50"},
    // ---- 有偿服务
    {"ServiceRequest", "m_有偿服务", kServiceRights, {kEstate, kServiceData}, nullptr, servicePage(1, "dw_sq"), 1, "fdd_jdrq", "2024-13-45",
     Answer::Refused, "2024-03-05", kSheetSave, nullptr, "select fdd_jdrq from tb_fw_fwsqb where fds_sqbm = '0012024030101'",
     "2024-03-05 00:00:00"},
    {"ServiceItems", "m_有偿服务", kServiceRights, {kEstate, kServiceData}, nullptr, servicePage(1, "dw_2"), 1, "fdn_sl", "abc",
     Answer::Refused, "2", kSheetSave, nullptr, "select fdn_sl from tb_fw_fwxmb where fds_xmbm = '001202403010101'", "2.00"},
    {"ServiceDispatch", "m_有偿服务", kServiceRights, {kEstate, kServiceData}, nullptr, servicePage(2, "dw_pg"), 1, "fdd_pgsj", "2024-13-45",
     Answer::Refused, "2024-03-05", kSheetSave, nullptr, "select fdd_pgsj from tb_fw_fwpgb where fds_pgbm = '0012024030100007'",
     "2024-03-05 00:00:00"},
    {"ServiceMaterials", "m_有偿服务", kServiceRights, {kEstate, kServiceData}, nullptr, servicePage(3, "dw_ll"), 1, "fdd_llrq", "2024-13-45",
     Answer::Silent, "2024-03-05", kSheetSave, nullptr, "select fdd_llrq from tb_fw_fwllb where fds_llbm = '001202403010101'",
     "2024-03-05 00:00:00"},
    {"ServiceCompletion", "m_有偿服务", kServiceRights, {kEstate, kServiceData}, nullptr, servicePage(4, "dw_wg"), 1, "fdd_wcrq", "2024-13-45",
     Answer::Refused, "2024-03-05", kSheetSave, nullptr, "select fdd_wcrq from tb_fw_fwxmb where fds_xmbm = '001202403010101'",
     "2024-03-05 00:00:00"},
    {"ServiceFollowUp", "m_有偿服务", kServiceRights, {kEstate, kServiceData}, nullptr, servicePage(6, "dw_hf"), 1, "fdd_hfsj", "2024-13-45",
     Answer::Refused, "2024-03-09", kSheetSave, nullptr, "select fdd_hfsj from tb_fw_fwsqb where fds_sqbm = '0012024030101'",
     "2024-03-09 00:00:00"},
    // ---- 房产大中修
    {"FundPlan", "m_房产大中修", kFundRights, {kFundData}, nullptr, pageOpen(0, "dw_2"), 1, "fdd_jhrq", "2024-13-45", Answer::Refused,
     "2024-05-03", kSheetSave, nullptr, "select fdd_jhrq from tb_zx_fcdzx where fds_jhbm = '001001'", "2024-05-03 00:00:00"},
    {"FundExpenditure", "m_房产大中修", kFundRights, {kFundData}, nullptr, pageOpen(0, "dw_dj"), 1, "fdd_syrq", "2024-13-45",
     Answer::Refused, "2024-06-05", kSheetSave, nullptr, "select fdd_syrq from tb_zx_zcjl where fds_bm = '00100001'",
     "2024-06-05 00:00:00"},
    // ---- 固定资产
    {"AssetCard", "m_固定资产", kAssetRights, {kAssetData}, nullptr, pageOpen(1, "dw_2"), 1, "fdd_ysrq", "2024-13-45",
     Answer::Refused, "2024-02-03", kSheetSave, nullptr, "select fdd_ysrq from tb_zl_gdzcb where fds_zcbm = '00100001'",
     "2024-02-03 00:00:00"},
    {"AssetOverhaul", "m_固定资产", kAssetRights, {kAssetData}, nullptr, pageOpen(2, "dw_dx"), 1, "fdd_dxrq", "2024-13-45",
     Answer::Refused, "2024-02-03", kSheetSave, nullptr, "select fdd_dxrq from tb_zl_zcdxjl where fds_dxbm = '0010000101'",
     "2024-02-03 00:00:00"},
    {"AssetTransfer", "m_固定资产", kAssetRights, {kAssetData}, nullptr, pageOpen(3, "dw_zy"), 1, "fdd_zyrq", "2024-13-45",
     Answer::Refused, "2024-02-03", kSheetSave, nullptr, "select fdd_zyrq from tb_zl_zczyjl where fds_zybm = '0010000101'",
     "2024-02-03 00:00:00"},
    {"AssetSuspension", "m_固定资产", kAssetRights, {kAssetData}, nullptr, pageOpen(4, "dw_ty"), 1, "fdd_tyrq", "2024-13-45",
     Answer::Refused, "2024-02-03", kSheetSave, nullptr, "select fdd_tyrq from tb_zl_zctyjlb where fds_tybm = '0010000101'",
     "2024-02-03 00:00:00"},
    {"AssetValueChange", "m_固定资产", kAssetRights, {kAssetData}, nullptr, pageOpen(5, "dw_bd"), 1, "fdd_bdrq", "2024-13-45",
     Answer::Refused, "2024-02-03", kSheetSave, nullptr, "select fdd_bdrq from tb_zl_zcyjbd where fds_bdbm = '0010000101'",
     "2024-02-03 00:00:00"},
    {"AssetAttached", "m_固定资产", kAssetRights, {kAssetData}, nullptr, pageOpen(6, "dw_fs"), 1, "fdn_sl", "abc",
     Answer::Refused, "2", kSheetSave, nullptr, "select fdn_sl from tb_zl_zcfssb where fds_sbbm = '0010000101'", "2"},
    {"AssetSale", "m_固定资产", kAssetRights,
     {"insert into tb_zl_gdzcb (fds_zcbm, fds_zckh, fds_zcmc, fds_zclb, fds_zcbh, fdn_dj, fds_csfs, fds_grdw, fdn_csje, fds_czybm, "
      "fds_ywdbm) values ('00100001', 'K-1', '空调', '044001', 'BH001', 1250.50, '转让', '旧货行', 300, '00000001', '001')"},
     nullptr, pageOpen(7, "dw_cs"), 1, "fdd_csrq", "2024-13-45",
     Answer::Refused, "2024-02-03", kSheetSave, nullptr, "select fdd_csrq from tb_zl_gdzcb where fds_zcbm = '00100001'",
     "2024-02-03 00:00:00"},
    // ---- 租赁登记: a new lease, whose save needs the whole contract
    {"LeaseForm", "m_租赁登记", {QStringLiteral("09_02_01")}, {kLeaseData}, "w_cz_zldj", newLease("dw_1"), 1, "fdd_zzrq", "2024-13-45",
     Answer::Refused, "2024-12-31", nullptr, nullptr, nullptr, nullptr},
    {"LeaseTenant", "m_租赁登记", {QStringLiteral("09_02_01")}, {kLeaseData}, "w_cz_zldj", newLease("dw_2"), 1, "fdd_csrq", "2024-13-45",
     Answer::Refused, "1980-02-03", nullptr, nullptr, nullptr, nullptr},
    // ---- 材料管理
    {"MaterialsCatalogue", "m_材料管理", kMaterialsRights, {kMaterialsData}, nullptr,
     listedRecord(6, nullptr, "dw_cl", "dw_2", "fds_clmc"), 1, "fdn_bzjj", "abc", Answer::PutBack, "1.5", kSheetSave, nullptr,
     "select fdn_bzjj from tb_wl_clsxb where fds_clbm = '00100001'", "1.50"},
    {"MaterialsReceipt", "m_材料管理", kMaterialsRights, {kMaterialsData}, nullptr,
     materialsPage(1, "dw_3", "fds_rcdh", "dw_rk", "dw_rk"), 1, "fdd_rcrq", "2026-13-45", Answer::PutBack, "2026-03-04", kSheetSave,
     nullptr, "select fdd_rcrq from tb_wl_rckzb where fds_kcbm = 'R00100001'", "2026-03-04 00:00:00"},
    {"MaterialsReceiptLines", "m_材料管理", kMaterialsRights, {kMaterialsData}, nullptr,
     materialsPage(1, "dw_3", "fds_rcdh", "dw_rk", "dw_rkmx"), 1, "fdn_sl", "abc", Answer::Silent, "3", kSheetSave, nullptr,
     "select fdn_sl from tb_wl_rckmxb where fds_mxbm = 'R00100001001'", "3.00"},
    {"MaterialsSupplierReturn", "m_材料管理", kMaterialsRights, {kMaterialsData}, nullptr,
     materialsPage(2, "dw_4", "fds_rcdh", "dw_ck", "dw_ck"), 1, "fdd_rcrq", "2026-13-45", Answer::PutBack, "2026-03-05", kSheetSave,
     nullptr, "select fdd_rcrq from tb_wl_rckzb where fds_kcbm = 'C00100001'", "2026-03-05 00:00:00"},
    {"MaterialsSupplierReturnLines", "m_材料管理", kMaterialsRights, {kMaterialsData}, nullptr,
     materialsPage(2, "dw_4", "fds_rcdh", "dw_ck", "dw_ckmx"), 1, "fdn_sl", "abc", Answer::Refused, "2", kSheetSave, nullptr,
     "select fdn_sl from tb_wl_rckmxb where fds_mxbm = 'C00100001001'", "2.00"},
    {"MaterialsRequisition", "m_材料管理", kMaterialsRights, {kMaterialsData}, nullptr,
     materialsPage(3, "dw_5", "fds_ltdh", "dw_ll", "dw_ll"), 1, "fdd_ltrq", "2026-13-45", Answer::PutBack, "2026-03-06", kSheetSave,
     nullptr, "select fdd_ltrq from tb_wl_ltlzb where fds_ltbm = 'L00100001'", "2026-03-06 00:00:00"},
    {"MaterialsRequisitionLines", "m_材料管理", kMaterialsRights, {kMaterialsData}, nullptr,
     materialsPage(3, "dw_5", "fds_ltdh", "dw_ll", "dw_llmx"), 1, "fdn_sl", "abc", Answer::Refused, "3", kSheetSave, nullptr,
     "select fdn_sl from tb_wl_ltlmxb where fds_mxbm = 'L00100001001'", "3.00"},
    {"MaterialsReturnFromUse", "m_材料管理", kMaterialsRights, {kMaterialsData, kReturnData}, nullptr, newReturn("dw_tl"), 1,
     "fdd_ltrq", "2026-13-45", Answer::PutBack, "2026-03-07",
     [](ui::Window *w) {
         EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_tlmx"), 1, QStringLiteral("thsl"), QStringLiteral("1")));
         EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
     },
     nullptr, "select fdd_ltrq from tb_wl_ltlzb where fds_ltfl = 'T'", "2026-03-07 00:00:00"},
    {"MaterialsReturnFromUseLines", "m_材料管理", kMaterialsRights, {kMaterialsData, kReturnData}, nullptr, newReturn("dw_tlmx"), 1,
     "thsl", "abc", Answer::Refused, "1", kSheetSave, nullptr,
     "select fdn_sl from tb_wl_ltlmxb where fds_ltfl = 'T' and fds_tlmx = 'L00100009001'", "1.00"},
    {"MaterialsStockAdjustment", "m_材料管理", kMaterialsRights, {kMaterialsData}, nullptr, newAdjustment, 1, "fdd_tzrq", "2026-13-45",
     Answer::PutBack, "2026-03-09",
     [](ui::Window *w) {
         // Its number and a line: the picker takes the one material in stock by itself; then the sheet's save.
         EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_kc"), 1, QStringLiteral("fds_tzdh"), QStringLiteral("TZ-1")));
         EXPECT_TRUE(click(w, QStringLiteral("cb_10")));
         auto *lines = control<ui::DwControl>(w, QStringLiteral("dw_tzmx"));
         EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_tzmx"), lines->getRow(), QStringLiteral("fdn_tzsl"), QStringLiteral("1")));
         EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_tzmx"), lines->getRow(), QStringLiteral("fdn_dj"), QStringLiteral("1.25")));
         EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
     },
     nullptr, "select fdd_tzrq from tb_wl_kctjzb where fds_tzdh = 'TZ-1'", "2026-03-09 00:00:00"},
    // ---- 物料管理
    {"Stocktaking", "m_物料管理", stockRights(), {kStocktakingData}, nullptr, newStocktaking("dw_1"), 1, "fdd_pdrq", "2026-13-45",
     Answer::Refused, "2026-03-04", button("pb_1"), "数据保存成功！", "select fdd_pdrq from tb_kcgl_pdb", "2026-03-04 00:00:00",
     stockPicture("tmk_13")},
    {"StocktakingLines", "m_物料管理", stockRights(), {kStocktakingData}, nullptr, newStocktaking("dw_2"), 1, "fdn_scsl", "abc",
     Answer::Refused, "7", button("pb_1"), "数据保存成功！", "select fdn_scsl from tb_kcgl_pdmxb where fds_wlbm = '00000001'", "7.00",
     stockPicture("tmk_13")},
    // ---- 收费项目设置
    {"FeeStandard", "m_收费项目设置",
     {QStringLiteral("02_01_01"), QStringLiteral("02_01_03"), QStringLiteral("02_01_05"), QStringLiteral("02_01_08"),
      QStringLiteral("02_01_09")},
     {}, nullptr, feeStandard, 1, "fdn_qfje", "abc", Answer::PutBack, "0.55", button("cb_1"), nullptr,
     "select fdn_qfje from tb_zl_fybzb where fds_fybzbm = '00100200101'", "0.5500", {}, "w_cw_edit", shown("dw_1")},
    // ---- 财务收款: an amount receivable is stored as it is typed
    {"DeskReceivable", "m_财务收款",
     {QStringLiteral("02_07_01"), QStringLiteral("02_07_06"), QStringLiteral("02_07_08"), QStringLiteral("02_07_09"),
      QStringLiteral("02_07_10"), QStringLiteral("02_07_11"), QStringLiteral("02_07_12"), QStringLiteral("02_07_13"),
      QStringLiteral("02_07_14")},
     {kEstate, kDeskData}, nullptr, deskReceivable, 1, "fdn_ysje", "abc", Answer::Refused, "95", [](ui::Window *) {}, nullptr,
     "select fdn_ysje from tb_cw_ysmxb where fds_ysbm = '0012024010100001'", "95.00"},
    // ---- 客户资料
    {"MoveOut", "m_客户资料",
     {QStringLiteral("01_03_01"), QStringLiteral("01_03_03"), QStringLiteral("01_03_05"), QStringLiteral("01_03_16"),
      QStringLiteral("01_03_17"), QStringLiteral("01_03_18"), QStringLiteral("01_03_19"), QStringLiteral("01_03_20"),
      QStringLiteral("01_03_21"), QStringLiteral("01_03_22"), QStringLiteral("01_03_23")},
     {kEstate}, nullptr, moveOut, 1, "fdd_qcrq", "2026-13-45", Answer::PutBack, "2026-12-05",
     [](ui::Window *w) {
         // The reason is asked for before the move-out is stored.
         EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
         EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
     },
     nullptr, "select fdd_qcrq from tb_zl_rzdjb where fds_djbh = '001202401010001'", "2026-12-05 00:00:00", {}, "w_zl_khqc_lr", shown("dw_1")},
    // The final reading of 1-101's water meter, the month open.
    {"MoveOutReadings", "m_客户资料",
     {QStringLiteral("01_03_01"), QStringLiteral("01_03_03"), QStringLiteral("01_03_05"), QStringLiteral("01_03_16"),
      QStringLiteral("01_03_17"), QStringLiteral("01_03_18"), QStringLiteral("01_03_19"), QStringLiteral("01_03_20"),
      QStringLiteral("01_03_21"), QStringLiteral("01_03_22"), QStringLiteral("01_03_23")},
     {kEstate,
      "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202612')\n"
      "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values ('001001001001001002001', "
      "'001001001001', '001002001', '00100200101', '00100001')"},
     nullptr, moveOut, 1, "fdn_byds", "abc", Answer::Refused, "150",
     [](ui::Window *w) {
         EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
         EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
     },
     nullptr, "select fdn_byds from tb_cw_cbjlb where fds_fcbm = '001001001001'", "150.00", {}, "w_zl_khqc_lr", shown("dw_4")},
    // ---- 房产资料
    {"StoredRoomArea", "m_房产资料", {QStringLiteral("01_02_01"), QStringLiteral("01_02_02"), QStringLiteral("01_02_03"),
                                       QStringLiteral("01_02_05")},
     {kEstate}, nullptr, storedInTree({QStringLiteral("花园"), QStringLiteral("住宅"), QStringLiteral("A座"), QStringLiteral("1-101")}),
     1, "fdn_jzmj", "abc", Answer::Refused, "95.5", kSheetSave, nullptr,
     "select fdn_jzmj from tb_zl_fczlb where fds_fcbm = '001001001001'", "95.500"},
    // ---- 管理区资料
    {"ProjectArea", "m_管理区资料", kProjectRights, {kEstate}, nullptr, storedInTree({QStringLiteral("花园")}), 1, "fdn_zdmj", "abc",
     Answer::Refused, "1250.5", kSheetSave, nullptr, "select fdn_zdmj from tb_zl_xmb where fds_xmbm = '001001'", "1250.50"},
    {"LandArea", "m_管理区资料", kProjectRights, {kEstate, kLandData}, nullptr, projectLand, 1, "fds_tdmj", "abc", Answer::Refused,
     "1200.5", button("cb_3"), "保存成功!", "select fds_tdmj from tb_zl_cqzlb where fds_tdbm = 'T01'", "1200.500", {}, "w_tdzlwh",
     shown("dw_1")},
    {"RoomArea", "m_房产资料", {QStringLiteral("01_02_01"), QStringLiteral("01_02_02"), QStringLiteral("01_02_03"),
                                 QStringLiteral("01_02_05")},
     {kEstate}, nullptr, roomForm, 1, "fdn_jzmj", "abc", Answer::Refused, "95.5", kSheetSave, nullptr,
     "select fdn_jzmj from tb_zl_fczlb where fds_fchm = '3'", "95.500"},
    // ---- 设备管理
    {"EquipmentAccessories", "m_设备管理", {QStringLiteral("06_01_01"), QStringLiteral("06_01_03"), QStringLiteral("06_01_05")},
     {kEquipmentData}, nullptr, equipmentAccessories, 1, "fdn_xh", "abc", Answer::Refused, "2", button("cb_sav"), nullptr,
     "select fdn_xh from tb_sb_sbfjb where fds_fjbm = '00100101'", "2", {}, "w_sb_dawh", shown("dw_1")},
    {"EquipmentRepair", "m_设备管理", {QStringLiteral("06_01_01"), QStringLiteral("06_01_03"), QStringLiteral("06_01_05")},
     {kEquipmentData}, nullptr, equipmentRepair, 1, "fdd_wxrq", "2024-13-45", Answer::Refused, "2024-03-05",
     [](ui::Window *w) {
         for (const auto &[column, text] : {std::pair{"fds_wxbh", "W-1"}, {"fds_wxr", "张三"}, {"fds_wxnr", "换轴承"}}) {
             EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QString::fromLatin1(column), QString::fromUtf8(text)));
         }
         EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
     },
     "数据保存成功！", "select fdd_wxrq from tb_sb_sbwxb", "2024-03-05 00:00:00", {}, "w_sb_sbwh", shown("dw_1")},
    {"DeskReading", "m_财务收款",
     {QStringLiteral("02_07_01"), QStringLiteral("02_07_06"), QStringLiteral("02_07_08"), QStringLiteral("02_07_09"),
      QStringLiteral("02_07_10"), QStringLiteral("02_07_11"), QStringLiteral("02_07_12"), QStringLiteral("02_07_13"),
      QStringLiteral("02_07_14")},
     {kEstate, kDeskData, kDeskReadingData}, nullptr, deskReading, 1, "fdn_byds", "abc", Answer::Refused, "150",
     [](ui::Window *) {}, nullptr, "select fdn_byds from tb_cw_cbjlb where fds_cbbm = '0012024010100001'", "150.00"},
    // The fee picker hands its lines to the desk, which takes the money: nothing is stored from it.
    {"DeskFeePicker", "m_财务收款",
     {QStringLiteral("02_07_01"), QStringLiteral("02_07_06"), QStringLiteral("02_07_08"), QStringLiteral("02_07_09"),
      QStringLiteral("02_07_10"), QStringLiteral("02_07_11"), QStringLiteral("02_07_12"), QStringLiteral("02_07_13"),
      QStringLiteral("02_07_14")},
     {kEstate, kDeskData}, nullptr, deskFeePicker, 1, "fdn_fkje", "abc", Answer::Refused, "20", nullptr, nullptr, nullptr, nullptr, {},
     "w_cw_ysfy", shown("dw_1")},
    {"BatchRooms", "m_房产资料", {QStringLiteral("01_02_09")}, {kEstate}, nullptr, batchRooms, 1, "fdn_jzmj", "abc", Answer::Silent,
     "95.5", button("cb_3"), "您要保存所作的修改吗？", "select fdn_jzmj from tb_zl_fczlb where fds_fcbm = '001001001001'",
     "95.500", {}, "w_zl_fcwh_pllr", shown("dw_1")},
    {"MasterMeterReadings", "m_费用录入",
     {QStringLiteral("02_04_01"), QStringLiteral("02_04_02"), QStringLiteral("02_04_03"), QStringLiteral("02_04_05"),
      QStringLiteral("02_04_20")},
     {kEstate, kMeterData}, nullptr, waterReadings, 1, "fdn_byds", "abc", Answer::Refused, "12.5", kSheetSave, nullptr,
     "select fdn_byds from tb_cw_zbdsb where fds_zbbm = '00100001'", "12.50", masterReadings},
    {"StockList", "m_物料管理", stockRights(), {kStocktakingData}, nullptr, stockList, 1, "tb_kcgl_kcb_fdn_kcsx", "abc",
     Answer::Refused, "60", [](ui::Window *) {}, nullptr, "select fdn_kcsx from tb_kcgl_kcb where fds_kcbm = '0010100000001'", "60",
     stockPicture("tmk_14")},
    {"PartEntry", "m_物料管理", stockRights(), {kStocktakingData, "update tb_zl_wlml set fdn_lsdj = 2, fdn_wddj = 2"}, nullptr,
     partEntry, 1, "fdn_kcsx", "abc", Answer::Refused, "60", button("pb_1"), nullptr,
     "select fdn_kcsx from tb_zl_wlml where fds_wlbm = '00000001'", "60.0000", stockPicture("mk_4"), "w_zl_wlmllr", shown("dw_1")},
    {"OpeningStockHeader", "m_物料管理", stockRights(),
     {kStocktakingData, "insert into tb_zl_rsdab (fds_ygbm, fds_ygxm, fds_ygbh, fdb_scbs) values ('00000009', '李四', '009', 0)"},
     nullptr, openingStockHeader, 1, "fdd_rckrq", "2026-13-45", Answer::Refused, "2026-01-05",
     [](ui::Window *w) {
         // Its line, then 确定.
         auto *lines = control<ui::DwControl>(w, QStringLiteral("dw_2"));
         if (lines->rowCount() < 1)
             lines->insertRow(0);
         lines->setItem(1, QStringLiteral("fds_wlbm"), QStringLiteral("00000001"));
         EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_rcsl"), QStringLiteral("2")));
         EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_wljj"), QStringLiteral("3.5")));
         EXPECT_TRUE(click(w, QStringLiteral("pb_1")));
     },
     "数据保存成功！", "select fdd_rckrq from tb_kcgl_rckzd", "2026-01-05 00:00:00", stockPicture("tmk_5")},
    {"OpeningStockLine", "m_物料管理", stockRights(),
     {kStocktakingData, "insert into tb_zl_rsdab (fds_ygbm, fds_ygxm, fds_ygbh, fdb_scbs) values ('00000009', '李四', '009', 0)"},
     nullptr, openingStockLine, 1, "fdn_wljj", "abc", Answer::Refused, "3.5", button("pb_1"), "数据保存成功！",
     "select fdn_wljj from tb_kcgl_rckmx", "3.5000", stockPicture("tmk_5")},
    // ---- 费用录入
    {"FeeEntry", "m_费用录入", {QStringLiteral("02_04_12"), QStringLiteral("02_04_13"), QStringLiteral("02_04_14")},
     {kEstate, kFeeEntryData}, nullptr, generatedReceivables, 1, "fdn_ysje", "abc", Answer::Refused, "60", button("cb_3"),
     "你确定要保存数据吗？", "select fdn_ysje from tb_cw_ysmxb where fds_fcbm = '001001001001'", "60.00"},
};

class SilentRefusalDb : public RefDataDb, public testing::WithParamInterface<Field> {
protected:
    // What the second connection reads: a date or time as "yyyy-MM-dd hh:mm:ss", a number as stored.
    QString stored(const Field &f)
    {
        const QVariant v = reader().selectValue(QString::fromUtf8(f.storedSql));
        if (v.metaType() == QMetaType::fromType<QDateTime>())
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (v.metaType() == QMetaType::fromType<QDate>())
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return v.value<Decimal>().toString();
        QString text = v.toString().trimmed();
        if (text.size() >= 19 && text.at(10) == QLatin1Char('T'))
            text[10] = QLatin1Char(' ');
        return text.left(19);
    }

    void work(const Field &f, ui::Window *w)
    {
        if (!f.inner) {
            check(f, w, f.reach(w, responder));
            return;
        }
        bool reached = false;
        responder.onWindow(QString::fromLatin1(f.inner), [&](ui::Window *in) {
            reached = true;
            QPointer<ui::Window> kept(in);
            check(f, in, f.innerReach(in, responder));
            if (kept && kept->isOpen())
                kept->forceClose();
        });
        EXPECT_FALSE(f.reach(w, responder));
        processEvents();
        EXPECT_TRUE(reached) << f.inner << " did not open";
    }

    void check(const Field &f, ui::Window *w, ui::DwControl *dw)
    {
        ASSERT_TRUE(dw);
        const QString name = dw->objectName();
        const QString column = QString::fromLatin1(f.column);
        const QString before = cellText(w, name, f.row, column);
        const QVariant value = dw->dataStore()->getItem(f.row, column);
        const int boxes = int(responder.messages().size());

        ASSERT_TRUE(enterInCell(w, name, f.row, column, QString::fromUtf8(f.unfit)));
        EXPECT_EQ(int(responder.messages().size()), boxes) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dw->dataStore()->getItem(f.row, column), value) << "the unfit value was taken";
        if (f.answer == Answer::Refused) {
            EXPECT_EQ(cellText(w, name, f.row, column), QString::fromUtf8(f.unfit)) << "the text stays";
            EXPECT_EQ(dw->getRow(), f.row);
            EXPECT_EQ(dw->getColumnName(), column) << "the cursor stays";
            QWidget *focus = QApplication::focusWidget();
            EXPECT_TRUE(dw->editor() && focus && (focus == dw->editor() || dw->editor()->isAncestorOf(focus)));
        } else if (f.answer == Answer::PutBack) {
            EXPECT_EQ(cellText(w, name, f.row, column), before) << "the old value shows again";
        }

        ASSERT_TRUE(enterInCell(w, name, f.row, column, QString::fromUtf8(f.correction)));
        EXPECT_EQ(int(responder.messages().size()), boxes) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        if (!f.save)
            return;
        if (f.savedTold)
            for (const QString &told : QString::fromUtf8(f.savedTold).split(QLatin1Char('|')))
                responder.answer(1, told);
        f.save(w);
        processEvents();
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stored(f), QString::fromUtf8(f.stored));
    }
};

TEST_P(SilentRefusalDb, AnUnfitValueIsRefusedWithoutABoxAndTheCorrectionIsSaved)
{
    const Field &f = GetParam();
    for (const QString &text : f.data)
        for (const QString &sql : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            execute(sql);
    ui::Frame *frame = loginHolding(f.rights);
    ASSERT_TRUE(frame);
    if (f.response) {
        bool reached = false;
        responder.onWindow(QString::fromLatin1(f.response), [&](ui::Window *w) {
            reached = true;
            work(f, w);
            if (w->isOpen())
                w->forceClose();
        });
        ASSERT_TRUE(chooseMenu(frame, QString::fromUtf8(f.menu)));
        processEvents();
        EXPECT_TRUE(reached);
    } else {
        if (f.open) {
            f.open(frame, responder);
        } else {
            ASSERT_TRUE(chooseMenu(frame, QString::fromUtf8(f.menu)));
        }
        processEvents();
        QPointer<ui::Window> w = opened(frame);
        ASSERT_TRUE(w);
        work(f, w);
    }
    EXPECT_EQ(responder.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fields, SilentRefusalDb, testing::ValuesIn(kFields),
                         [](const testing::TestParamInfo<Field> &i) { return std::string(i.param.name); });

} // namespace
