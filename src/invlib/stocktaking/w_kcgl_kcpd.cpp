#include "invlib/stocktaking/w_kcgl_kcpd.h"

#include "carelib/common/care_checks.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "main/kit/control_right.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "stocklib/common/document_leave.h"
#include "stocklib/common/f_setdw.h"
#include "syslib/settings/uo_cmd_help.h"

namespace vq {

namespace {

const int kKeyWidth = 2;

ui::StaticText *text(QWidget *parent, const char *name, const QString &caption, int x, int w)
{
    auto *t = new ui::StaticText(parent, QString::fromLatin1(name), caption);
    t->setPosition(x, 1430, w, 64);
    return t;
}

uo_cmd_pic *button(QWidget *parent, const char *name, const QString &caption, const char *picture, int x, int y,
                   const char *right = "")
{
    auto *b = new uo_cmd_pic(parent, QString::fromLatin1(name), caption, QString::fromLatin1(picture));
    b->setPosition(x, y, 300, 110);
    b->setTag(QString::fromLatin1(right));
    return b;
}

// The day's sequence of the highest "last two characters" in use under `prefix`, plus one, written
// with at least two digits: the hundredth is "100", and after it the sequence gives "100" again.
QString nextByLastTwo(const QString &sql, const QString &prefix)
{
    long long highest = 0;
    auto c = sqlca().open(sql, {prefix + QLatin1Char('%')});
    while (c && c->fetch() == 0) {
        const QString code = c->value(0).toString().trimmed();
        bool ok = false;
        const long long tail = code.right(2).toLongLong(&ok);
        if (ok && tail > highest)
            highest = tail;
    }
    return prefix + zeroPadded(QString::number(highest + 1), kKeyWidth);
}

} // namespace

w_kcgl_kcpd::w_kcgl_kcpd() : ui::wroot_sheet(QStringLiteral("w_kcgl_kcpd"))
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("库存盘点"));
    setSize(3300, 1760);
    setFont(QFont(QStringLiteral("宋体"), 9));

    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_kcgl_pdb"));
    dw_1->setPosition(30, 30, 3200, 220);
    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_kcgl_pdmxb"));
    dw_2->setPosition(30, 270, 3200, 1130);
    constructButtons();
    constructHeader();
    constructLines();

    on(QStringLiteral("open"), [this] { f_setdw(dw_1, QStringLiteral("000109")); });
    // Every way to a new count (新增, the menu's 增加记录 and its key) leaves the one shown first.
    replace(QStringLiteral("ue_action_new"), [this] {
        if (wf_need_save())
            ue_action_new();
    });
    on(QStringLiteral("ue_action_save"), [this] { ue_action_save(); });
    on(QStringLiteral("ue_action_del"), [this] { ue_action_del(); });
    on(QStringLiteral("ue_action_openedit"), [this] { ue_action_openedit(); });
    on(QStringLiteral("ue_action_print"), [this] { ue_action_print(); });
    // Closed by the frame or 退出: unsaved changes are offered for saving once, and a save that
    // fails keeps the sheet open.
    replace(QStringLiteral("closequery"), [this] { return wf_need_save() ? 0 : 1; });
}

void w_kcgl_kcpd::constructButtons()
{
    pb_1 = button(this, "pb_1", QStringLiteral("保存(&S)"), ".\\bmp\\cmd\\save.gif", 30, 1560, "06_07_02");
    pb_2 = button(this, "pb_2", QStringLiteral("打开(&O)"), ".\\bmp\\cmd\\open.gif", 350, 1560, "06_07_01");
    pb_3 = button(this, "pb_3", QStringLiteral("删除(&D)"), ".\\bmp\\cmd\\delete.gif", 670, 1560, "06_07_05");
    pb_4 = new uo_cmd_help(this, QStringLiteral("pb_4"));
    pb_4->setPosition(2270, 1560, 300, 110);
    pb_5 = button(this, "pb_5", QStringLiteral("退出(&E)"), ".\\bmp\\cmd\\exit.gif", 2590, 1560);
    pb_6 = button(this, "pb_6", QStringLiteral("新增(&N)"), ".\\bmp\\cmd\\new.gif", 990, 1560, "06_07_03");
    pb_7 = button(this, "pb_7", QStringLiteral("打印(&P)"), ".\\bmp\\cmd\\print.gif", 1310, 1560, "06_07_06");
    pb_8 = button(this, "pb_8", QStringLiteral("复核(&F)"), ".\\bmp\\cmd\\check.gif", 1630, 1560);
    bindNoRight(pb_8, "the review carries no tag: its right check lets every operator of the sheet through");
    st_1 = text(this, "st_1", QStringLiteral("数量合计："), 1060, 260);
    st_2 = text(this, "st_2", QString(), 1330, 300);
    st_5 = text(this, "st_5", QStringLiteral("盈亏合计："), 1700, 260);
    st_3 = text(this, "st_3", QString(), 1970, 400);
    for (ui::StaticText *t : {st_2, st_3}) {
        t->setFrameShape(QFrame::Box);
        t->setAlignment(Qt::AlignCenter);
        t->setAutoFillBackground(true);
        t->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 0);"));
    }
    pb_9 = button(this, "pb_9", QStringLiteral("清除零库存"), "", 30, 1410);
    pb_10 = button(this, "pb_10", QStringLiteral("导出(&E)"), ".\\bmp\\cmd\\export.gif", 350, 1410);
    pb_11 = button(this, "pb_11", QStringLiteral("筛选(&F)"), ".\\bmp\\cmd\\choose.gif", 670, 1410);

    // A refused right stops at the button itself: its script never runs (uo_cmd_pic).
    pb_1->on(QStringLiteral("clicked"), [this] {
        if (pb_1->ib_czyqx)
            trigger(QStringLiteral("ue_action_save"));
    });
    pb_2->on(QStringLiteral("clicked"), [this] {
        if (pb_2->ib_czyqx && wf_need_save())
            trigger(QStringLiteral("ue_action_openedit"));
    });
    pb_3->on(QStringLiteral("clicked"), [this] {
        if (pb_3->ib_czyqx)
            trigger(QStringLiteral("ue_action_del"));
    });
    pb_5->on(QStringLiteral("clicked"), [this] { close(); });
    pb_6->on(QStringLiteral("clicked"), [this] {
        if (pb_6->ib_czyqx)
            trigger(QStringLiteral("ue_action_new"));
    });
    pb_7->on(QStringLiteral("clicked"), [this] {
        if (pb_7->ib_czyqx)
            trigger(QStringLiteral("ue_action_print"));
    });
    pb_8->on(QStringLiteral("clicked"), [this] {
        if (pb_8->ib_czyqx)
            review();
    });
    pb_9->on(QStringLiteral("clicked"), [this] { clearZeroStock(); });
    pb_10->on(QStringLiteral("clicked"), [this] { trigger(QStringLiteral("ue_export")); });
    pb_11->on(QStringLiteral("clicked"), [this] { filterLines(); });
}

CodeSequence w_kcgl_kcpd::sheetKeys()
{
    return prefixedSequence(QStringLiteral("tb_kcgl_pdb"), QStringLiteral("fds_pdbm"),
                            gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd")), kKeyWidth,
                            QStringLiteral("盘点单编码已用完，不能再生成盘点表！"));
}

QString w_kcgl_kcpd::wf_getbh()
{
    // Every business point and warehouse shares the day's numbers.
    return nextByLastTwo(QStringLiteral("select fds_pdbh from tb_kcgl_pdb where fds_pdbh like ?"),
                         f_getsysdate().toString(QStringLiteral("yyyyMMdd")));
}

QString w_kcgl_kcpd::wf_getbm()
{
    CodesUsedUp usedUp;
    return nextCode(sqlca(), sheetKeys(), usedUp);
}

bool w_kcgl_kcpd::wf_check_root()
{
    const int row = dw_1->getRow() > 0 ? dw_1->getRow() : 1;
    dw::DataStore *h = dw_1->dataStore();
    auto refuse = [&](const QString &message, const QString &column) {
        ui::messageBox(gs_ts, message);
        if (!column.isEmpty()) {
            dw_1->setFocus();
            dw_1->setColumn(column);
        }
        return false;
    };
    const QString number = h->getItemString(row, QStringLiteral("fds_pdbh")).trimmed();
    if (number.isEmpty())
        return refuse(QStringLiteral("盘点单编号不能为空，请输入！"), QStringLiteral("fds_pdbh"));
    const std::optional<long long> same =
        care::countOf(QStringLiteral("select count(*) from tb_kcgl_pdb where rtrim(fds_pdbh) = ? and fds_pdbm <> ?"),
              {number, h->getItemString(row, QStringLiteral("fds_pdbm")).trimmed()});
    // A count that cannot be read refuses the save rather than let a duplicate through.
    if (!same)
        return refuse(QStringLiteral("保存失败！"), QString());
    if (*same > 0)
        return refuse(QStringLiteral("盘点单号输入重复，请检查！"), QString());
    if (h->getItemString(row, QStringLiteral("fds_ckbm")).trimmed().isEmpty())
        return refuse(QStringLiteral("仓库不能为空，请选择！"), QStringLiteral("fds_ckbm"));
    const QVariant date = h->getItem(row, QStringLiteral("fdd_pdrq"));
    if (date.isNull())
        return refuse(QStringLiteral("盘点日期不能为空，请输入！"), QStringLiteral("fdd_pdrq"));
    if (!date.toDateTime().date().isValid())
        return refuse(QStringLiteral("盘点日期输入非法，请检查！"), QStringLiteral("fdd_pdrq"));
    return true;
}

bool w_kcgl_kcpd::wf_need_save()
{
    return leaveDocument(dw_1, dw_2, ib_need_save, pb_1->ib_czyqx, [this] { pb_1->click(); });
}

void w_kcgl_kcpd::ue_action_new()
{
    message().StringParm = QString();
    ui::openWindow(QStringLiteral("w_kcgl_ckxz"), QVariant(), this);
    const QString warehouse = message().StringParm.trimmed();
    if (warehouse.isEmpty())
        return;
    const std::optional<long long> stock = care::countOf(QStringLiteral("select count(*) from tb_kcgl_kcb where trim(fds_ckbm) = trim(?)"), {warehouse});
    if (!stock || *stock < 1) {
        ui::messageBox(gs_ts, QStringLiteral("该库房没有库存数据，不能生成盘点表！"));
        return;
    }
    const std::optional<long long> open =
        care::countOf(QStringLiteral("select count(*) from tb_kcgl_pdb where trim(fds_ckbm) = trim(?) and coalesce(fdb_fhbz, 0) = 0"), {warehouse});
    if (!open || *open > 0) {
        ui::messageBox(gs_ts, QStringLiteral("该仓库有未复核盘点表，不能重新生成！"));
        return;
    }
    // The key shown until the save draws it again in its transaction; a used-up day stops here.
    CodesUsedUp usedUp;
    QString key = nextCode(sqlca(), sheetKeys(), usedUp);
    if (usedUp.tell())
        return;
    // A read that failed starts the day at "01"; the save draws the key again anyway.
    if (key.isEmpty())
        key = sheetKeys().prefix + zeroPadded(QStringLiteral("1"), kKeyWidth);

    dw_1->setRedraw(false);
    dw_1->reset();
    const int row = dw_1->insertRow(0);
    dw_2->reset();
    if (!ue_new(warehouse, key)) {
        // Part of a warehouse is no count of it: nothing is saved.
        dw_1->reset();
        dw_1->insertRow(0);
        dw_1->setReadOnly(true);
        dw_1->setRedraw(true);
        ue_sethj();
        ib_need_save = false;
        ui::messageBox(gs_ts, QStringLiteral("生成盘点表失败！"));
        return;
    }
    dw_1->setReadOnly(false);
    dw_2->setReadOnly(false);
    dw::DataStore *h = dw_1->dataStore();
    h->setItem(row, QStringLiteral("fds_pdbm"), key);
    h->setItem(row, QStringLiteral("fds_pdbh"), wf_getbh());
    h->setItem(row, QStringLiteral("fdd_pdrq"), QDateTime(f_getsysdate().date(), QTime(0, 0)));
    h->setItem(row, QStringLiteral("fds_ckbm"), warehouse);
    h->setItem(row, QStringLiteral("fds_pdr"), gs_czyxm);
    h->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
    h->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_1->setRedraw(true);
    ue_sethj();

    ib_need_save = true;
    trigger(QStringLiteral("ue_action_save"));
    dw_1->setFocus();
}

bool w_kcgl_kcpd::ue_new(const QString &as_fds_ckbm, const QString &as_fds_pdbm)
{
    dw::DataStore *l = dw_2->dataStore();
    dw_2->setRedraw(false);
    // Stock and catalogue in one read; a part missing from the catalogue leaves its columns empty.
    auto c = sqlca().open(QStringLiteral("select k.fds_kcbm, k.fds_wlbm, k.fdn_kcsl, k.fdn_cbdj, k.fdn_kcje, k.fds_hw, "
                                         "w.fds_wlbh, w.fds_wlmc, w.fds_wlgg, w.fds_ckdw, w.fds_cdbm, w.fds_cx "
                                         "from tb_kcgl_kcb k left join tb_zl_wlml w on trim(w.fds_wlbm) = trim(k.fds_wlbm) "
                                         "where k.fds_ckbm = ? order by k.fds_kcbm"),
                          {as_fds_ckbm});
    // Columns by number: a warehouse may hold tens of thousands of stock rows.
    struct Put {
        int column;
        int value;   // the cursor's column, or -1 for the values given below
    };
    auto col = [&](const char *name) { return l->columnNumber(QString::fromLatin1(name)); };
    const Put fromStock[] = {
        {col("fds_wlbm"), 1}, {col("fds_wlbh"), 6}, {col("fds_wlmc"), 7}, {col("fds_wlgg"), 8}, {col("fds_wldw"), 9},
        {col("fds_cdbm"), 10}, {col("fds_cx"), 11}, {col("fds_hw"), 5}, {col("fds_kcbm"), 0}, {col("fdn_cbdj"), 3},
        {col("fdn_zcsl"), 2}, {col("fdn_scsl"), 2}, {col("fdn_kcje"), 4},
    };
    const int mxbm = col("fds_mxbm"), pdbm = col("fds_pdbm"), ywdbm = col("fds_ywdbm");
    long long ll_xh = 0;
    int rc = c ? c->fetch() : -1;
    for (; rc == 0; rc = c->fetch()) {
        const int row = l->insertRow(0);
        l->setItem(row, mxbm, as_fds_pdbm + zeroPadded(QString::number(ll_xh + 1), 5));
        l->setItem(row, pdbm, as_fds_pdbm);
        for (const Put &p : fromStock)
            l->setItem(row, p.column, c->value(p.value));
        l->setItem(row, ywdbm, gs_ywdbm);
        ++ll_xh;
    }
    if (rc != 100) {
        dw_2->reset();
        dw_2->setRedraw(true);
        return false;
    }
    if (l->rowCount() > 0) {
        dw_2->setRow(l->rowCount());
        dw_2->scrollToRow(l->rowCount());
    }
    dw_2->setRedraw(true);
    return true;
}

VQ_REGISTER_WINDOW(w_kcgl_kcpd);

} // namespace vq
