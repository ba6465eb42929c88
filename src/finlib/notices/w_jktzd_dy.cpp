#include "finlib/notices/w_jktzd_dy.h"

#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/WorkProgress.h"
#include "runtime/ui/w_dw_print_options.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace vq {

namespace {

// The sheet-menu items this window has no use for.
const char *const kHidden[] = {"m_operation_add", "m_operation_del", "m_operation_save", "m_operation_modify",
                               "m_operation_reselectrow", "m_operation_addcopy", "m_operation_refrash", "m_rept"};

} // namespace

w_jktzd_dy::w_jktzd_dy() : w_gy_print(QStringLiteral("w_jktzd_dy"), QStringLiteral("04"))
{
    setTitle(QStringLiteral("缴款通知单"));
    setMenuClassName(QStringLiteral("m_work"));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSize(3630, 2372);

    // The frame: menu bar, toolbar and the client area, on which the inherited controls stand at
    // their design places whatever the window's size.
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    m_bar = new QMenuBar(this);
    m_bar->setObjectName(QStringLiteral("menubar"));
    frame->setMenuBar(m_bar);
    m_tools = new QToolBar(this);
    m_tools->setObjectName(QStringLiteral("toolbar"));
    m_tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
    frame->addWidget(m_tools);
    mdi_1 = new QMdiArea(this);
    mdi_1->setObjectName(QStringLiteral("mdi_1"));
    mdi_1->setBackground(palette().window());
    frame->addWidget(mdi_1, 1);
    for (QWidget *c : std::initializer_list<QWidget *>{cb_3, cb_1, dw_2, st_2, cb_2, dw_1, ddlb_1})
        c->setParent(mdi_1->viewport());
    dw_1->setPosition(41, 108, 3515, 2048);
    dw_2->setPosition(283, 368, 2674, 1008);
    for (QWidget *c : std::initializer_list<QWidget *>{ddlb_1, cb_3, cb_2, st_2})
        c->hide();
    dw_1->show();

    // The pages are loaded in open, once the library file is known to be there.
    ddlb_1->replace(QStringLiteral("constructor"), [] {});
    on(QStringLiteral("open"), [this] { opening(); });
    on(QStringLiteral("ue_postopen"), [this] { trigger(QStringLiteral("ue_action_query")); });
    on(QStringLiteral("ue_action_query"), [this] { askQuery(); });
    on(QStringLiteral("ue_action_print"), [this] { print(); });
    on(QStringLiteral("ue_move_first"), [this] { moveTo(1); });
    on(QStringLiteral("ue_move_prior"), [this] { moveTo(dw_1->getRow() - 1); });
    on(QStringLiteral("ue_move_next"), [this] { moveTo(dw_1->getRow() + 1); });
    on(QStringLiteral("ue_move_last"), [this] { moveTo(dw_1->rowCount()); });
    on(QStringLiteral("ue_sj"), [this] {
        if (windowProvided(QStringLiteral("w_jktzd")))
            ui::openWindow(QStringLiteral("w_jktzd"));
    });
    declare(QStringLiteral("ue_dysz"));
    on(QStringLiteral("ue_dysz"), [this] {
        ui::stru_cw_sksj parm{dw_1, QStringLiteral("报表"), QString()};
        ui::openWindow(QStringLiteral("w_dw_print_options"), QVariant::fromValue(parm), this);
    });
    // While the notices are read or printed the window takes no other command and stays open.
    on(QStringLiteral("closequery"), [this] { return ui::WorkProgress::busy(this) ? 1 : 0; });
    for (ui::DwControl *dw : {dw_1, dw_2})
        dw->on(QStringLiteral("retrieverow"), [this](const QVariantList &a) {
            if (m_progress)
                m_progress->step(a.value(0).toInt(), m_total);
            return 0;
        });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        spread(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
        return 0;
    });
}

void w_jktzd_dy::beforeOpen()
{
    w_gy_print::beforeOpen();
    if (!menu())
        return;
    menu()->fillMenuBar(m_bar);
    menu()->fillToolBar(m_tools);
}

void w_jktzd_dy::opening()
{
    is_pbl = gs_workpath + gs_tdfile;
    if (!QFileInfo::exists(QString(is_pbl).replace(u'\\', u'/'))) {
        ui::messageBox(gs_ts, QStringLiteral("文件") + is_pbl + QStringLiteral("不存在,不能设置‘缴款通知单’"));
        close();
        return;
    }
    wf_create();
    if (dw_1->rowCount() == 0)
        dw_1->insertRow(0);
    if (ui::Menu *m = menu()) {
        for (const char *name : kHidden)
            if (ui::MenuItem *i = m->find(QString::fromLatin1(name))) {
                i->setVisible(false);
                i->setToolbarItemVisible(false);
            }
        if (ui::MenuItem *sj = m->find(QStringLiteral("m_sj")))
            sj->setVisible(true);
    }
    dw_1->setReadOnly(false);
    dw_1->setPrintPreview(true);
    f_center(this);
    // The print ancestor's open replaces the sheet's, which would post this.
    post(QStringLiteral("ue_postopen"));
}

void w_jktzd_dy::askQuery()
{
    if (ui::WorkProgress::busy(this))
        return;
    message().StringParm.clear();
    message().PowerObjectParm = QVariant();
    ui::openWindow(QStringLiteral("w_jktzd_query"), {}, this);
    if (!message().PowerObjectParm.canConvert<str_notice_query>())
        return;
    m_query = message().PowerObjectParm.value<str_notice_query>();
    const BoundCondition c = noticeCondition(m_query);
    const BoundCondition counted = noticeCondition(m_query, false);
    m_total = sqlca().selectValue(QStringLiteral("select count(*) from v_cw_jkqd where ") + counted.sql, counted.values).toInt();
    ui::WorkProgress progress(this);
    m_progress = &progress;
    dw_2->dataStore()->shareDataOff();
    wf_setwhere(dw_1, c.sql, c.values);
    const QVariant dylx = sqlca().selectValue(QStringLiteral("select fdb_dylx from tb_gy_tdmc where fds_tdbm = ?"), {is_bbmc});
    // No row or a failed read is full print; a null kind is overlay print, as any kind but 0.
    const bool full = sqlca().SQLCode != 0 || (!dylx.isNull() && dylx.toInt() == 0);
    if (full)
        dw_1->dataStore()->shareData(dw_2->dataStore());
    else
        wf_setwhere(dw_2, c.sql, c.values);
    m_progress = nullptr;
    dw_1->setReadOnly(false);
}

void w_jktzd_dy::print()
{
    if (ui::WorkProgress::busy(this))
        return;
    ui::stru_cw_sksj parm{dw_2, QStringLiteral("报表"), QString()};
    message().DoubleParm = 0;
    ui::openWindow(QStringLiteral("w_dw_print_options"), QVariant::fromValue(parm), this);
    if (message().DoubleParm != 1)
        return;
    ui::WorkProgress progress(this);
    ui::PrintProgress pages([&progress](int done, int total) { progress.step(done, total); });
    dw_2->print();
}

void w_jktzd_dy::spread(int row, const QString &column, const QString &text)
{
    if (row < 1)
        return;
    const QString kind = column.left(2).toLower();
    if (kind != u"sm" && kind != u"mj")
        return;
    const QVariant value = kind == u"mj" ? QVariant::fromValue(Decimal::fromString(text)) : QVariant(text);
    const bool printHasIt = dw_2->dataStore()->columnNumber(column) > 0;
    for (int r = 1; r <= dw_1->rowCount(); ++r) {
        dw_1->setItem(r, column, value);
        // A row or column the print layout lacks is passed over.
        if (printHasIt && r <= dw_2->rowCount())
            dw_2->setItem(r, column, value);
    }
}

void w_jktzd_dy::moveTo(int row)
{
    if (ui::WorkProgress::busy(this) || row < 1 || row > dw_1->rowCount())
        return;
    dw_1->setRow(row);
    dw_1->scrollToRow(row);
}

int w_jktzd_dy::wf_setvalue(ui::DwControl *as_dw)
{
    if (!as_dw)
        return 1;
    const int n = as_dw->describe(QStringLiteral("Datawindow.column.Count")).toInt();
    for (int i = 1; i <= n; ++i) {
        const QString name = as_dw->describe(QStringLiteral("#%1.Name").arg(i));
        if (as_dw->describe(name + QStringLiteral(".tag")) != u"1")
            continue;
        const QString initial = as_dw->describe(name + QStringLiteral(".Initial"));
        const QVariant value = name.left(2).toLower() == u"mj" ? QVariant::fromValue(Decimal::fromString(initial)) : QVariant(initial);
        for (int r = 1; r <= dw_1->rowCount(); ++r)
            dw_1->setItem(r, name, value);
    }
    return 1;
}

VQ_REGISTER_WINDOW(w_jktzd_dy);

} // namespace vq
