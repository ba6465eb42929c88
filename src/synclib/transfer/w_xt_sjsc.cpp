#include "synclib/transfer/w_xt_sjsc.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "synclib/transfer/sjsc_settings.h"
#include "synclib/transfer/table_copy.h"
#include "synclib/transfer/transfer_log.h"

#include <QCoreApplication>

namespace vq {

namespace {

const QString kTitle = QStringLiteral("物业数据传输处理");
const QString kInfo = QStringLiteral("提示信息");
const QString kOperators = QStringLiteral("tb_gy_czyb");

// A control of a group box placed at the window's own position.
template <class C> C *inBox(ui::GroupBox *box, const char *name, const QString &text, int x, int y, int w, int h, int bx, int by)
{
    auto *c = new C(box, QString::fromLatin1(name), text);
    c->setPosition(x - bx, y - by, w, h);
    return c;
}

void yieldOnce()
{
    QCoreApplication::processEvents();
}

} // namespace

w_xt_sjsc::w_xt_sjsc() : ui::Window(QStringLiteral("w_xt_sjsc"), ui::WindowType::Main)
{
    setTitle(kTitle);
    setSize(1998, 1208);
    setFont(QFont(QStringLiteral("宋体"), 9));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    p_1 = new ui::Picture(this, QStringLiteral("p_1"));
    p_1->setPosition(745, 528, 489, 140);
    p_1->setOriginalSize(true);
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("数据下载[&D]"));
    cb_4->setPosition(1065, 904, 384, 88);
    gb_2 = new ui::GroupBox(this, QStringLiteral("gb_2"), QStringLiteral("上传内容："));
    gb_2->setPosition(905, 64, 960, 392);
    rb_23 = inBox<ui::RadioButton>(gb_2, "rb_23", QStringLiteral("财务数据"), 1477, 308, 338, 60, 905, 64);
    rb_22 = inBox<ui::RadioButton>(gb_2, "rb_22", QStringLiteral("房产资料"), 1481, 168, 338, 60, 905, 64);
    rb_21 = inBox<ui::RadioButton>(gb_2, "rb_21", QStringLiteral("基础数据"), 1051, 308, 325, 60, 905, 64);
    rb_20 = inBox<ui::RadioButton>(gb_2, "rb_20", QStringLiteral("全部"), 1051, 168, 247, 60, 905, 64);
    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("上传方式："));
    gb_1->setPosition(114, 64, 635, 392);
    rb_12 = inBox<ui::RadioButton>(gb_1, "rb_12", QStringLiteral("增量上传"), 270, 308, 302, 60, 114, 64);
    rb_11 = inBox<ui::RadioButton>(gb_1, "rb_11", QStringLiteral("全部上传"), 270, 168, 302, 60, 114, 64);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("关闭[&C]"));
    cb_3->setPosition(1458, 904, 384, 88);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("注意：数据传输前请关闭本业务点及总部所有终端！"));
    st_1->setPosition(270, 772, 1440, 48);
    st_1->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("设置传输对象"));
    cb_2->setPosition(279, 904, 384, 88);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("数据上传[&U]"));
    cb_1->setPosition(672, 904, 384, 88);
    for (ui::RadioButton *rb : {rb_11, rb_12, rb_20, rb_21, rb_22, rb_23})
        rb->setFocusPolicy(Qt::NoFocus);
    rb_11->setChecked(true);
    rb_20->setChecked(true);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_4);
    setTabOrder(cb_4, cb_3);
    p_1->setVisible(false);
    p_1->setPictureName(QStringLiteral("bmp\\synclib.gif"));

    on(QStringLiteral("open"), [this] { opened(); });
    on(QStringLiteral("closequery"), [this] {
        if (m_running)
            return 1;
        if (i_dst)
            i_dst->disconnect();
        i_dst.reset();
        return 0;
    });
    cb_1->on(QStringLiteral("clicked"), [this] { upload(); });
    cb_2->on(QStringLiteral("clicked"), [this] { settings(); });
    cb_3->on(QStringLiteral("clicked"), [this] { close(); });
    cb_4->on(QStringLiteral("clicked"), [this] { download(); });
}

w_xt_sjsc::~w_xt_sjsc() = default;

void w_xt_sjsc::opened()
{
    f_center(this);
    is_ini = sjscIniPath(gs_workpath);
    setTitle(sappname + QStringLiteral("-") + kTitle);
    i_dst = std::make_unique<Transaction>();
}

int w_xt_sjsc::wf_connect()
{
    if (!i_dst)
        i_dst = std::make_unique<Transaction>();
    if (i_dst->isConnected())
        return 1;
    i_dst->settings = destinationSettings(is_ini);
    i_dst->setSettingsSource(is_ini, QStringLiteral("dest"));
    Transaction &site = sqlca();
    if (sameDatabase(i_dst->settings, is_ini, site.settings, site.resolvedDatabase())) {
        ui::messageBox(gs_ts, QStringLiteral("目的服务器不能与上传服务器相同，请检查传输对象设置！"));
        return -1;
    }
    // The central database is used as it stands: its schema is its own installation's.
    if (i_dst->connect(false) != 0) {
        ui::messageBox(QStringLiteral("数据库连接失败2"), QStringLiteral("请检查并设置正确的数据传输对象！") + i_dst->SQLErrText);
        return -1;
    }
    const QVariant code = site.selectValue(QStringLiteral("select fds_ywdbm from tb_gy_xtcsb"));
    if (site.SQLCode == 0)
        is_ywdbm = code.toString().trimmed();
    return 1;
}

void w_xt_sjsc::settings()
{
    ui::openWindow(QStringLiteral("w_chagedb"), is_ini, this);
    if (i_dst)
        i_dst->disconnect();
    wf_connect();
    const long n = i_dst && i_dst->isConnected() ? transfer_log::siteCount(*i_dst, is_ywdbm) : 0;
    if (n <= 0) {
        rb_11->setChecked(true);
        rb_12->setChecked(false);
        rb_12->setEnabled(false);
    }
}

void w_xt_sjsc::setRunning(bool on)
{
    m_running = on;
    for (ui::CommandButton *b : {cb_1, cb_2, cb_3, cb_4})
        b->setEnabled(!on);
    p_1->setVisible(on);
}

void w_xt_sjsc::download()
{
    if (wf_connect() == -1)
        return;
    dw::DataStore ds(QStringLiteral("d_pk2"));
    ds.setTransObject(&sqlca());
    gf_setwhere(&ds, QStringLiteral("fdn_lx = 0"));
    if (ds.rowCount() < 1)
        return;
    QString y;
    {
        ui::WaitCursor wait;
        setRunning(true);
        yieldOnce();
        for (int row = 1; row <= ds.rowCount(); ++row) {
            yieldOnce();
            const QString t = ds.getItemString(row, QStringLiteral("fds_table")).trimmed();
            std::optional<QString> only;
            if (t == kOperators) {
                const QVariant v = i_dst->selectValue(QStringLiteral("select fds_ywdbm from tb_gy_xtcsb"));
                if (i_dst->SQLCode == 0 && !v.isNull())
                    y = v.toString().trimmed();
                only = y;
            }
            const QString failed = downloadTable(*i_dst, sqlca(), t, only);
            if (!failed.isEmpty())
                ui::messageBox(gs_ts, failed);
        }
        setRunning(false);
    }
    ui::messageBox(kInfo, QStringLiteral("数据下载成功!"));
}

void w_xt_sjsc::upload()
{
    if (wf_connect() == -1)
        return;
    const bool incremental = rb_12->isChecked();
    if (incremental && transfer_log::siteCount(*i_dst, is_ywdbm) == 0) {
        ui::messageBox(gs_ts, QStringLiteral("初次上传不能使用增量上传!"));
        return;
    }
    dw::DataStore ds(QStringLiteral("d_pk2"));
    ds.setTransObject(&sqlca());
    const int k = rb_21->isChecked() ? 1 : rb_22->isChecked() ? 2 : rb_23->isChecked() ? 3 : 0;
    if (const QString refused = transfer_log::orderRefusal(*i_dst, k); !refused.isEmpty()) {
        ui::messageBox(kInfo, refused);
        return;
    }
    gf_setwhere(&ds, k == 0 ? QStringLiteral("fdn_lx > 0 and fdn_lx <> 4") : QStringLiteral("fdn_lx = ") + QString::number(k));
    if (ds.rowCount() < 1)
        return;
    QString failedTable, failed;
    {
        ui::WaitCursor wait;
        setRunning(true);
        yieldOnce();
        // Rows changed while this upload runs are sent again by the next incremental one.
        const QDateTime began = sqlca().serverNow();
        transfer_log::Start start;
        if (incremental) {
            start = transfer_log::incrementalStart(*i_dst, is_ywdbm, k);
            if (start.since)
                idt_last = *start.since;
        }
        for (int row = 1; row <= ds.rowCount() && failed.isEmpty(); ++row) {
            yieldOnce();
            UploadTable u;
            u.table = ds.getItemString(row, QStringLiteral("fds_table")).trimmed();
            u.key = ds.getItemString(row, QStringLiteral("fds_pk")).trimmed();
            u.ywdbm = is_ywdbm;
            u.incremental = start.rows != 0;
            u.since = start.since;
            if (!u.incremental && u.table == QLatin1String("tb_zl_khzhb") && ds.getItemNumber(row, QStringLiteral("fdn_lx")) == Decimal(3))
                continue;
            failed = uploadTable(sqlca(), *i_dst, u);
            if (!failed.isEmpty())
                failedTable = u.table;
        }
        if (failed.isEmpty())
            transfer_log::record(*i_dst, is_ywdbm, k, began);
        setRunning(false);
    }
    if (!failed.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("上传失败! 2\r\n表名：") + failedTable + QStringLiteral("\r\n错误提示：") + failed);
        return;
    }
    rb_12->setEnabled(true);
    ui::messageBox(kInfo, QStringLiteral("数据上传完成!"));
}

VQ_REGISTER_WINDOW(w_xt_sjsc);

} // namespace vq
