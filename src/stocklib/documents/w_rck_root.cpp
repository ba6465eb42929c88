// The stock document sheet as a whole: its controls and buttons within the operator's rights, the
// document's codes, the checks before a save, and new, open, print, save and delete. The lines are in
// w_rck_root_lines.cpp, approval and the header's single writes in w_rck_root_approval.cpp.
#include "stocklib/documents/w_rck_root.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "main/kit/control_right.h"
#include "main/kit/superuser.h"
#include "rentlib/common/f_zdwh.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/ui/Menu.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Format.h"
#include "runtime/ui/Window.h"
#include "runtime/ui/Dialogs.h"
#include "stocklib/common/document_delete.h"
#include "stocklib/common/document_leave.h"
#include "stocklib/common/uo_cmd_edit.h"
#include "stocklib/registers/wroot_detail.h"
#include "syslib/settings/gstru_cs.h"
#include "syslib/settings/uo_cmd_help.h"

namespace vq {

namespace {

const QString kNotProvided = QStringLiteral("该功能暂未提供！");
const int kCodeWidth = 4;

ui::StaticText *text(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h)
{
    auto *t = new ui::StaticText(parent, QString::fromLatin1(name), caption);
    t->setPosition(x, y, w, h);
    return t;
}

uo_cmd_pic *button(QWidget *parent, const char *name, const QString &caption, const char *picture, int x)
{
    auto *b = new uo_cmd_pic(parent, QString::fromLatin1(name), caption, QString::fromLatin1(picture));
    b->setPosition(x, 1560, 300, 110);
    return b;
}

} // namespace

w_rck_root::w_rck_root(const QString &className, const QString &rcklx, const QString &title, const QString &header,
                       LinePrices prices)
    : ui::wroot_sheet(className), is_fds_rcklx(rcklx), m_prices(prices)
{
    // The stock module's documents open from 物料管理; one opened by name counts as the stock module's.
    m_module = gs_mk_id.isEmpty() ? QStringLiteral("06_07") : gs_mk_id;
    setTitle(title);
    setSize(3300, 1760);
    setFont(QFont(QStringLiteral("宋体"), 9));
    construct(header, prices);
}

void w_rck_root::construct(const QString &header, LinePrices prices)
{
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(header);
    dw_1->setPosition(30, 150, 3200, 220);
    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_kcgl_rckmx_jzrk"));
    dw_2->setPosition(30, 380, 3200, 1000);
    pb_1 = button(this, "pb_1", QStringLiteral("保存(&S)"), ".\\bmp\\cmd\\save.gif", 30);
    pb_2 = button(this, "pb_2", QStringLiteral("打开(&O)"), ".\\bmp\\cmd\\open.gif", 350);
    pb_3 = button(this, "pb_3", QStringLiteral("删除(&D)"), ".\\bmp\\cmd\\delete.gif", 670);
    pb_4 = new uo_cmd_help(this, QStringLiteral("pb_4"));
    pb_4->setPosition(2270, 1560, 300, 110);
    pb_5 = button(this, "pb_5", QStringLiteral("退出(&E)"), ".\\bmp\\cmd\\exit.gif", 2590);
    pb_6 = button(this, "pb_6", QStringLiteral("新增(&N)"), ".\\bmp\\cmd\\new.gif", 990);
    pb_7 = button(this, "pb_7", QStringLiteral("打印(&P)"), ".\\bmp\\cmd\\print.gif", 1310);
    pb_8 = button(this, "pb_8", QStringLiteral("复核(&F)"), ".\\bmp\\cmd\\check.gif", 1630);
    pb_9 = new uo_cmd_edit(this, QStringLiteral("pb_9"));
    pb_9->setPosition(1950, 1560, 300, 110);
    st_1 = text(this, "st_1", QStringLiteral("品种合计："), 60, 1410, 260, 60);
    st_2 = text(this, "st_2", QString(), 320, 1410, 300, 60);
    st_5 = text(this, "st_5", QStringLiteral("金额合计："), 1460, 1410, 260, 60);
    st_3 = text(this, "st_3", QString(), 1720, 1410, 400, 60);
    st_4 = text(this, "st_4", QStringLiteral("数量合计："), 700, 1410, 260, 60);
    st_6 = text(this, "st_6", QString(), 960, 1410, 400, 60);
    st_7 = text(this, "st_7", QString(), 30, 1390, 2200, 100);
    st_7->setFrameShape(QFrame::Box);
    st_8 = text(this, "st_8", QStringLiteral("领料出库单"), 30, 20, 3200, 110);
    st_8->setAlignment(Qt::AlignCenter);
    st_8->setFont(QFont(QStringLiteral("楷体_GB2312"), 18));
    st_9 = text(this, "st_9", QStringLiteral("制单人："), 2300, 1410, 220, 60);
    st_10 = text(this, "st_10", QString(), 2520, 1410, 600, 60);
    st_11 = text(this, "st_11", QString(), 2260, 1390, 970, 100);
    st_11->setFrameShape(QFrame::Box);
    st_7->lower();
    st_11->lower();

    // The header: read-only and empty until New or Open; the warehouses the operator may use.
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    dw::DataStore *warehouses = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_ckbm"), warehouses) == 1 && warehouses) {
        warehouses->setTransObject(&sqlca());
        // gs_sqck is the program's own list of the warehouses in use, never typed input.
        gf_setwhere(warehouses, QStringLiteral("fdb_scbs = 0 and fds_ckbm ") + gs_sqck);
    }
    const int headerRow = dw_1->insertRow(0);
    if (warehouses && warehouses->rowCount() > 0)
        dw_1->setItem(headerRow, QStringLiteral("fds_ckbm"), warehouses->getItemString(1, QStringLiteral("fds_ckbm")));
    else if (warehouses)
        warehouses->insertRow(0);

    // The lines; the type's direction, which a missing type leaves a receipt.
    dw_2->setTransObject(&sqlca());
    const QVariant direction = sqlca().selectValue(QStringLiteral("select fdb_rckbs from tb_kcgl_rcklx where fds_lxbm = ?"), {is_fds_rcklx});
    if (sqlca().SQLCode == 0 && !direction.isNull())
        ii_rcbz = Decimal::fromVariant(direction).value_or(Decimal(0)).toLongLong() == 0 ? 0 : 1;

    const QVariant typeName = sqlca().selectValue(QStringLiteral("select fds_lxmc from tb_kcgl_rcklx where fds_lxbm = ?"), {is_fds_rcklx});
    st_8->setText((sqlca().SQLCode == 0 ? typeName.toString().trimmed() : QString()) + QStringLiteral("单"));

    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        ib_need_save = true;
        if (a.value(2).toString() != QLatin1String("000000"))
            return 0;
        f_zdwh(dw_1, a.value(1).toString());
        return 1;
    });
    dw_1->on(QStringLiteral("retrieveend"), [this] { retrieveEnd(); });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
    dw_1->on(QStringLiteral("enter"), [this] {
        dw_1->pressKey(Qt::Key_Tab);
        return 1;
    });
    constructLines(prices);
    // A refused write is told once the save's transaction has ended.
    dw_1->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    dw_2->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });

    pb_1->on(QStringLiteral("clicked"), [this] { trigger(QStringLiteral("ue_action_save")); });
    pb_2->on(QStringLiteral("clicked"), [this] { trigger(QStringLiteral("ue_action_openedit")); });
    pb_3->on(QStringLiteral("clicked"), [this] { trigger(QStringLiteral("ue_action_del")); });
    pb_5->on(QStringLiteral("clicked"), [this] { close(); });
    pb_6->on(QStringLiteral("clicked"), [this] { trigger(QStringLiteral("ue_action_new")); });
    pb_7->on(QStringLiteral("clicked"), [this] {
        const int row = dw_1->getRow();
        if (row > 0 && dw_1->dataStore()->getItemNumber(row, QStringLiteral("fdb_szbz")) == Decimal(1)) {
            ui::messageBox(gs_ts, QStringLiteral("该单据已经锁定，请先解锁再打印出库单！"));
            return;
        }
        trigger(QStringLiteral("ue_action_print"));
    });
    pb_8->on(QStringLiteral("clicked"), [this] { ue_approve(); });
    // The chosen line command acts on the lines here, not through the window's events.
    pb_9->replace(QStringLiteral("clicked"), [this] { editClicked(); });
    pb_9->on(QStringLiteral("ue_setmenu"), [this] {
        std::unique_ptr<ui::Menu> menu = lineMenu();
        if (menu)
            menu->popup(QCursor::pos(), menu->item(QStringLiteral("m_a1")));
    });

    on(QStringLiteral("open"), [this] { enableButtons(); });
    replace(QStringLiteral("ue_postopen"), [this] { ue_postopen(); });
    // Every way to a new document (新增, the menu's 增加记录 and its key) leaves the one shown first;
    // the document types fill their own fields of the new one through ue_newdocument.
    declare(QStringLiteral("ue_newdocument"));
    on(QStringLiteral("ue_action_new"), [this] {
        if (!wf_need_save())
            return;
        ue_action_new();
        trigger(QStringLiteral("ue_newdocument"));
    });
    on(QStringLiteral("ue_action_openedit"), [this] { ue_action_openedit(); });
    on(QStringLiteral("ue_action_print"), [this] { ue_action_print(); });
    on(QStringLiteral("ue_action_save"), [this] { ue_action_save(); });
    on(QStringLiteral("ue_action_del"), [this] { ue_action_del(); });
    replace(QStringLiteral("closequery"), [this] { return closeQuery(); });
}

bool w_rck_root::holdsRight(const char *tag) const
{
    return gs_czybm == SuperUserCode || f_power_cb(rightOf(tag));
}

QString w_rck_root::rightOf(const char *tag) const
{
    return m_module + QLatin1Char('_') + QLatin1String(tag);
}

void w_rck_root::enableButtons()
{
    // The sheet menu within the rights of the sheet's own module, then the buttons as their items.
    if (im_work && gs_czybm != SuperUserCode)
        f_power_set(im_work, m_module);
    const std::pair<QWidget *, const char *> buttons[] = {{pb_6, "03"}, {pb_2, "01"}, {pb_1, "02"}, {pb_3, "05"}, {pb_7, "06"}};
    for (const auto &[button, tag] : buttons)
        bindRight(button, rightOf(tag), RightFace::Enabled);
    // Approval moves stock: it takes the save right (checked again where it writes).
    bindRight(pb_8, rightOf("02"), RightFace::Enabled);
}

CodeSequence w_rck_root::documentKeys()
{
    return prefixedSequence(QStringLiteral("tb_kcgl_rckzd"), QStringLiteral("fds_rckdbm"),
                            gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd")), kCodeWidth,
                            QStringLiteral("本日的单据编码已用完！"));
}

CodeSequence w_rck_root::documentNumbers(const QString &rcklx)
{
    // A type without a row numbers as a receipt; an empty direction as an issue.
    QString letter = QStringLiteral("R");
    const QVariant flag = sqlca().selectValue(QStringLiteral("select fdb_rckbs from tb_kcgl_rcklx where fds_lxbm = ?"), {rcklx});
    if (sqlca().SQLCode == 0 && (flag.isNull() || Decimal::fromVariant(flag).value_or(Decimal(1)) != Decimal(0)))
        letter = QStringLiteral("C");
    return prefixedSequence(QStringLiteral("tb_kcgl_rckzd"), QStringLiteral("fds_rckdbh"),
                            letter + f_getsysdate().toString(QStringLiteral("yyyyMMdd")), kCodeWidth,
                            QStringLiteral("本日的单据编号已用完！"));
}

CodeSequence w_rck_root::lineCodes(const QString &key)
{
    return prefixedSequence(QStringLiteral("tb_kcgl_rckmx"), QStringLiteral("fds_mxbm"), key, kCodeWidth,
                            QStringLiteral("该单的明细编码已用完！"));
}

QString w_rck_root::wf_getrckdbm()
{
    CodesUsedUp usedUp;
    return nextCode(sqlca(), documentKeys(), usedUp);
}

QString w_rck_root::wf_getrckdbh(const QString &as_rcklx)
{
    CodesUsedUp usedUp;
    return nextCode(sqlca(), documentNumbers(as_rcklx), usedUp);
}

bool w_rck_root::wf_save_check()
{
    return true;
}

void w_rck_root::loadSuppliers()
{
    dw::DataStore *suppliers = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_gysbm"), suppliers) != 1 || !suppliers)
        return;
    suppliers->setTransObject(&sqlca());
    gf_setwhere(suppliers, QStringLiteral("fdb_scbs = 0 "));
    // First, also when no supplier could be read.
    const int row = suppliers->insertRow(suppliers->rowCount() > 0 ? 1 : 0);
    suppliers->setItem(row, QStringLiteral("fds_gysbm"), QStringLiteral("00000"));
    suppliers->setItem(row, QStringLiteral("fds_gysmc"), QStringLiteral("新增") + dw_1->describe(QStringLiteral("fds_gysbm_t.Text")));
}

void w_rck_root::takeOnlySupplier()
{
    dw::DataStore *h = dw_1->dataStore();
    dw::DataStore *list = nullptr;
    if (h->getChild(QStringLiteral("fds_gysbm"), list) != 1 || !list)
        return;
    list->setTransObject(&sqlca());
    // The entry and one supplier: that supplier.
    if (list->rowCount() == 2)
        h->setItem(1, QStringLiteral("fds_gysbm"), list->getItemString(2, QStringLiteral("fds_gysbm")));
}

QString w_rck_root::label(const QString &column) const
{
    return dw_1->describe(column + QStringLiteral("_t.Text"));
}

std::optional<long long> w_rck_root::count(const QString &sql, const QVariantList &params) const
{
    const QVariant n = sqlca().selectValue(sql, params);
    if (sqlca().SQLCode != 0)
        return std::nullopt;
    return Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong();
}

bool w_rck_root::wf_check_root()
{
    const int row = dw_1->getRow();
    dw::DataStore *h = dw_1->dataStore();
    auto refuse = [&](const QString &message, ui::DwControl *dw, const QString &column) {
        ui::messageBox(gs_ts, message);
        if (dw) {
            dw->setFocus();
            dw->setColumn(column);
        }
        return false;
    };
    const QString number = h->getItemString(row, QStringLiteral("fds_rckdbh")).trimmed();
    if (number.isEmpty())
        return refuse(label(QStringLiteral("fds_rckdbh")) + QStringLiteral("不能为空，请输入！"), dw_1, QStringLiteral("fds_rckdbh"));
    const std::optional<long long> same = count(
        QStringLiteral("select count(*) from tb_kcgl_rckzd where rtrim(fds_rckdbh) = ? and fds_rckdbm <> ?"),
        {number, h->getItemString(row, QStringLiteral("fds_rckdbm")).trimmed()});
    // A count that cannot be read refuses the save instead of letting a duplicate through.
    if (!same)
        return refuse(QStringLiteral("保存失败！"), nullptr, QString());
    if (*same > 0)
        return refuse(label(QStringLiteral("fds_rckdbh")) + QStringLiteral("输入重复，请检查！"), nullptr, QString());
    if (h->getItemString(row, QStringLiteral("fds_ckbm")).trimmed().isEmpty())
        return refuse(QStringLiteral("仓库不能为空，请选择！"), dw_1, QStringLiteral("fds_ckbm"));
    const QVariant date = h->getItem(row, QStringLiteral("fdd_rckrq"));
    if (date.isNull())
        return refuse(label(QStringLiteral("fdd_rckrq")) + QStringLiteral("不能为空，请输入！"), dw_1, QStringLiteral("fdd_rckrq"));
    if (!date.toDateTime().date().isValid())
        return refuse(label(QStringLiteral("fdd_rckrq")) + QStringLiteral("输入非法，请检查！"), dw_1, QStringLiteral("fdd_rckrq"));

    dw::DataStore *l = dw_2->dataStore();
    auto untouched = [&](int r) { return l->getItemStatus(r, 0) == dw::ItemStatus::New; };
    if (dw_2->rowCount() == 0 || (dw_2->rowCount() == 1 && untouched(1)))
        return refuse(QStringLiteral("请输入单据明细！"), dw_2, QStringLiteral("fds_cz"));
    dw_2->setRedraw(false);
    bool failed = false;
    for (int r = dw_2->rowCount(); r >= 1; --r) {
        if (untouched(r)) {
            dw_2->deleteRow(r);
            continue;
        }
        QString column;
        QString message;
        if (l->getItemString(r, QStringLiteral("fds_wlbm")).trimmed().isEmpty()) {
            column = QStringLiteral("fds_cz");
            message = QStringLiteral("第%1行没有选择物料，请选择！").arg(r);
        } else if (l->getItem(r, QStringLiteral("fdn_rcsl")).isNull() || l->getItemNumber(r, QStringLiteral("fdn_rcsl")) == Decimal(0)) {
            column = QStringLiteral("fdn_rcsl");
            message = QStringLiteral("第%1行请输入数量").arg(r);
        }
        if (message.isEmpty())
            continue;
        ui::messageBox(gs_ts, message);
        dw_2->scrollToRow(r);
        dw_2->setFocus();
        dw_2->setRow(r);
        dw_2->setColumn(column);
        failed = true;
        break;
    }
    dw_2->setRedraw(true);
    return !failed;
}

bool w_rck_root::wf_need_save()
{
    return leaveDocument(dw_1, dw_2, ib_need_save, holdsRight("02"), [this] { pb_1->click(); });
}

void w_rck_root::ue_sethj()
{
    if (dw_2->rowCount() == 0) {
        st_2->setText(QString());
        st_6->setText(QString());
        st_3->setText(QString());
        return;
    }
    dw::DataStore *l = dw_2->dataStore();
    st_2->setText(QString::number(l->getItemNumber(1, QStringLiteral("hs")).toLongLong()));
    st_6->setText(dw::formatValue(l->getItem(1, QStringLiteral("sl")), QStringLiteral("###,###0.00")));
    st_3->setText(dw::formatValue(l->getItem(1, QStringLiteral("hjje")), QStringLiteral("###,###0.00")));
}

void w_rck_root::ue_action_new()
{
    dw_1->setRedraw(false);
    dw_2->setRedraw(false);
    dw_1->reset();
    const int row = dw_1->insertRow(0);
    dw_1->setReadOnly(false);
    dw_2->setReadOnly(false);
    dw::DataStore *h = dw_1->dataStore();
    h->setItem(row, QStringLiteral("fds_rckdbh"), wf_getrckdbh(is_fds_rcklx));
    h->setItem(row, QStringLiteral("fds_rcklx"), is_fds_rcklx);
    h->setItem(row, QStringLiteral("fdb_rcbz"), ii_rcbz);
    h->setItem(row, QStringLiteral("fdd_rckrq"), QDateTime(f_getsysdate().date(), QTime(0, 0)));
    h->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    h->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    h->setItem(row, QStringLiteral("fdb_fhbz"), 0);
    h->setItem(row, QStringLiteral("fdb_szbz"), 0);
    dw::DataStore *warehouses = nullptr;
    if (h->getChild(QStringLiteral("fds_ckbm"), warehouses) == 1 && warehouses && warehouses->rowCount() == 1)
        h->setItem(row, QStringLiteral("fds_ckbm"), warehouses->getItemString(1, QStringLiteral("fds_ckbm")));
    dw_2->reset();
    dw_2->insertRow(0);
    dw_1->setRedraw(true);
    dw_2->setRedraw(true);
    dw_1->setFocus();
    dw_1->setColumn(1);
    st_10->setText(gs_czyxm);
}

void w_rck_root::ue_action_openedit()
{
    if (!wf_need_save())
        return;
    // The document picker answers with the chosen key, empty when cancelled.
    if (!ui::isWindowRegistered(QStringLiteral("w_rck_rckdxz"))) {
        ui::messageBox(gs_ts, kNotProvided);
        return;
    }
    ui::openWindow(QStringLiteral("w_rck_rckdxz"), is_fds_rcklx, this);
    const QString key = message().StringParm;
    if (key.isEmpty())
        return;
    if (f_setwhere(dw_1, QStringLiteral("fds_rckdbm = ?"), {key}) >= 1)
        ue_sethj();
}

void w_rck_root::retrieveEnd()
{
    const int row = dw_1->getRow() > 0 ? dw_1->getRow() : (dw_1->rowCount() > 0 ? 1 : 0);
    if (row < 1) {
        dw_1->insertRow(0);
        dw_2->reset();
        return;
    }
    dw::DataStore *h = dw_1->dataStore();
    const QVariant maker = sqlca().selectValue(QStringLiteral("select fds_ygxm from tb_zl_rsdab where fds_ygbm = ?"),
                                               {h->getItemString(row, QStringLiteral("fds_czybm"))});
    st_10->setText(sqlca().SQLCode == 0 ? maker.toString().trimmed() : QString());
    f_setwhere(dw_2, QStringLiteral("m.fds_rckdbm = ?"), {h->getItemString(row, QStringLiteral("fds_rckdbm"))});
    const bool approved = h->getItemNumber(row, QStringLiteral("fdb_fhbz")) == Decimal(1);
    dw_1->setReadOnly(approved);
    dw_2->setReadOnly(approved);
}

void w_rck_root::ue_action_print()
{
    const int row = dw_1->getRow();
    const QString key = row > 0 ? dw_1->dataStore()->getItemString(row, QStringLiteral("fds_rckdbm")).trimmed() : QString();
    const std::optional<long long> stored =
        key.isEmpty() ? std::optional<long long>(0) : count(QStringLiteral("select count(*) from tb_kcgl_rckzd where fds_rckdbm = ?"), {key});
    if (!stored || *stored < 1) {
        ui::messageBox(gs_ts, QStringLiteral("请先输入数据保存后再打印！"));
        return;
    }
    // The document form prints from what is stored, in a sheet of its own.
    gstru_cs parm;
    parm.s[1] = is_fds_rcklx;
    parm.s[2] = key;
    ui::openSheet(QStringLiteral("w_rck_rckddy"), QVariant::fromValue(parm));
}

void w_rck_root::ue_postopen()
{
    fillDictionaries(dw_1, false);
}

int w_rck_root::closeQuery()
{
    return wf_need_save() ? 0 : 1;
}

bool w_rck_root::writeDocument(QString &refusal)
{
    dw::DataStore *h = dw_1->dataStore();
    dw::DataStore *l = dw_2->dataStore();
    const int row = dw_1->getRow();
    QString key = h->getItemString(row, QStringLiteral("fds_rckdbm")).trimmed();
    const std::optional<long long> stored =
        key.isEmpty() ? std::optional<long long>(0) : count(QStringLiteral("select count(*) from tb_kcgl_rckzd where fds_rckdbm = ?"), {key});
    if (!stored)
        return false;
    if (*stored > 0) {
        const std::optional<long long> approved =
            count(QStringLiteral("select count(*) from tb_kcgl_rckzd where fds_rckdbm = ? and fdb_fhbz = 1"), {key});
        if (!approved)
            return false;
        if (*approved > 0) {
            refusal = QStringLiteral("该单已经复核不能修改！");
            return false;
        }
    }
    // A number another workstation took since the check.
    const std::optional<long long> same = count(
        QStringLiteral("select count(*) from tb_kcgl_rckzd where rtrim(fds_rckdbh) = ? and fds_rckdbm <> ?"),
        {h->getItemString(row, QStringLiteral("fds_rckdbh")).trimmed(), key});
    if (!same)
        return false;
    if (*same > 0) {
        refusal = label(QStringLiteral("fds_rckdbh")) + QStringLiteral("输入重复，请检查！");
        return false;
    }
    h->setItem(row, QStringLiteral("fdd_srsj"), get_datetime());

    CodesUsedUp usedUp;
    long long next = 1;
    if (*stored == 0) {
        key = nextCode(sqlca(), documentKeys(), usedUp);
        if (key.isEmpty())
            return false;
        h->setItem(row, QStringLiteral("fds_rckdbm"), key);
    } else {
        const QString first = nextCode(sqlca(), lineCodes(key), usedUp);
        if (first.isEmpty())
            return false;
        next = first.right(kCodeWidth).toLongLong();
    }
    for (int r = 1; r <= l->rowCount(); ++r) {
        const dw::ItemStatus status = l->getItemStatus(r, 0);
        const bool isNewLine = status == dw::ItemStatus::New || status == dw::ItemStatus::NewModified;
        if (*stored > 0 && !isNewLine)
            continue;
        // Past the four digits nothing is stored.
        if (next > 9999)
            return false;
        l->setItem(r, QStringLiteral("fds_mxbm"), key + zeroPadded(QString::number(next++), kCodeWidth));
        l->setItem(r, QStringLiteral("fds_rckdbm"), key);
    }
    // Both keep their flags until the commit, so that a run again writes everything again.
    return l->update(true, false) == 1 && h->update(true, false) == 1;
}

void w_rck_root::ue_action_save()
{
    if (dw_1->acceptText() != 1 || dw_2->acceptText() != 1)
        return;
    message().ReturnValue = 0;
    if (!ib_need_save)
        return;
    // Refused before the form is checked, and again where it is written.
    if (!holdsRight("02")) {
        message().ReturnValue = 1;
        ui::messageBox(gs_ts, kNoRight);
        return;
    }
    if (!wf_check_root() || !wf_save_check()) {
        message().ReturnValue = 1;
        return;
    }
    dw::DataStore *h = dw_1->dataStore();
    const int row = dw_1->getRow();
    const QString keyBefore = h->getItemString(row, QStringLiteral("fds_rckdbm"));
    QString refusal;
    m_saving = true;
    const int rc = saveRetrying(sqlca(), [&] {
        refusal.clear();
        // The right read again where the document is written, whatever fired the command.
        if (!holdsRight("02")) {
            refusal = kNoRight;
            return false;
        }
        h->setItem(row, QStringLiteral("fds_rckdbm"), keyBefore);
        return writeDocument(refusal);
    });
    m_saving = false;
    if (rc != 0) {
        // The key of a document not stored goes back; its lines are numbered again next time.
        h->setItem(row, QStringLiteral("fds_rckdbm"), keyBefore);
        message().ReturnValue = 1;
        ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("保存失败！") : refusal);
        return;
    }
    dw_2->dataStore()->resetUpdate();
    h->resetUpdate();
    ib_need_save = false;
    ui::messageBox(gs_ts, QStringLiteral("数据保存成功！"));
}

void w_rck_root::ue_action_del()
{
    const int row = dw_1->getRow();
    dw::DataStore *h = dw_1->dataStore();
    if (row < 1 || h->getItemString(row, QStringLiteral("fds_czybm")).trimmed().isEmpty())
        return;
    if (h->getItemNumber(row, QStringLiteral("fdb_fhbz")) == Decimal(1)) {
        ui::messageBox(gs_ts, QStringLiteral("该单已经复核不能删除！"));
        return;
    }
    const QString key = h->getItemString(row, QStringLiteral("fds_rckdbm")).trimmed();
    // A sales issue paid for stays.
    auto paid = [&]() -> std::optional<long long> {
        if (is_fds_rcklx != QLatin1String("06"))
            return 0;
        return count(QStringLiteral("select count(*) from tb_cw_skjlb where trim(fds_djbm) = trim(?)"), {key});
    };
    const std::optional<long long> paidBefore = paid();
    if (!paidBefore) {
        ui::messageBox(gs_ts, QStringLiteral("删除失败！"));
        return;
    }
    if (*paidBefore > 0) {
        ui::messageBox(gs_ts, QStringLiteral("该单据已经收款，不能删除！"));
        return;
    }
    if (!holdsRight("05")) {
        ui::messageBox(gs_ts, kNoRight);
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("你确实要删除该单吗？"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
        return;
    if (!key.isEmpty()) {
        const bool gone = deleteStoredDocument({QStringLiteral("tb_kcgl_rckzd"), QStringLiteral("tb_kcgl_rckmx"), QStringLiteral("fds_rckdbm"), key},
                                               [&]() -> std::optional<QString> {
                                                   // Taken away while the question stood.
                                                   if (!holdsRight("05"))
                                                       return kNoRight;
                                                   const std::optional<long long> paidNow = paid();
                                                   if (!paidNow)
                                                       return std::nullopt;
                                                   return *paidNow > 0 ? QStringLiteral("该单据已经收款，不能删除！") : QString();
                                               });
        if (!gone)
            return;
    }
    st_2->setText(QString());
    st_6->setText(QString());
    st_3->setText(QString());
    dw_1->setReadOnly(true);
    dw_2->setReadOnly(true);
    dw_1->setRedraw(false);
    dw_2->setRedraw(false);
    dw_1->reset();
    dw_1->insertRow(0);
    dw_2->reset();
    ib_need_save = false;
    dw_1->setRedraw(true);
    dw_2->setRedraw(true);
}

} // namespace vq
