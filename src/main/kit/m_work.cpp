#include "main/kit/m_work.h"

#include "main/kit/control_right.h"
#include "runtime/ui/CommandGate.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"

namespace vq {

namespace {

QPointer<m_work> &lastCreated()
{
    static QPointer<m_work> menu;
    return menu;
}

struct ItemSpec {
    const char *name;
    QString text;
    QKeySequence key;
    const char *tag;
    QString microHelp;
    const char *picture;
    QString toolbarText;
    const char *event;      // triggered on the owning window; null: the item has its own click
};

// Triggers the event on the window that carries the menu; its answer changes nothing. The item's
// click has left the focused field and taken the form's text (a refusal stops it, unasked; the save
// takes it itself), so what is saved or printed holds what was typed; a form the event then reads
// again or empties while it holds typing asks (the sheet's own question, else the rule's), once.
void dispatch(ui::MenuItem *item, const QString &event)
{
    if (ui::Window *w = item->parentWindow())
        w->trigger(event);
}

// The operations that write (modify, save, add, add-copy, delete) read their right at the click,
// inside the item's command once it has left the focused field, under the module the menu's rights
// were set for: a right taken away since the open refuses, told once.
bool writes(const ui::MenuItem *item)
{
    const QString tag = item->tag().trimmed();
    return tag == u"01" || tag == u"02" || tag == u"03" || tag == u"04" || tag == u"05";
}

bool rightAtClick(ui::MenuItem *item)
{
    ui::Window *w = item->parentWindow();
    return w && menuItemRightHeld(item, w);
}

ui::MenuItem *add(ui::MenuItem *parent, const ItemSpec &e)
{
    ui::MenuItem *i = parent->addItem(QString::fromLatin1(e.name), e.text);
    i->setShortcut(e.key);
    i->setTag(QString::fromLatin1(e.tag));
    i->setMicroHelp(e.microHelp);
    i->setToolbarPicture(QString::fromLatin1(e.picture));
    i->setToolbarText(e.toolbarText);
    if (e.event)
        i->on(QStringLiteral("clicked"), [i, event = QString::fromLatin1(e.event)] {
            if (!writes(i) || rightAtClick(i))
                dispatch(i, event);
        });
    return i;
}

QKeySequence ctrl(Qt::Key k) { return QKeySequence(Qt::CTRL | k); }

} // namespace

m_work *m_work::last() { return lastCreated(); }

m_work::m_work() : m_root(QStringLiteral("m_work"))
{
    lastCreated() = this;

    m_0 = addItem(QStringLiteral("m_0"), QStringLiteral("&O.操作"));
    const ItemSpec operations[] = {
        {"m_operation_add", QStringLiteral("增加记录\tCtrl+A"), ctrl(Qt::Key_A), "03", QStringLiteral("输入新记录"),
         "SelectScript!", QStringLiteral("增加"), "ue_action_new"},
        {"m_operation_modify", QStringLiteral("修改数据\tCtrl+E"), ctrl(Qt::Key_E), "01",
         QStringLiteral("打开/关闭数据修改状态"), "Custom072!", QStringLiteral("修改"), nullptr},
        {"m_operation_del", QStringLiteral("删除记录\tCtrl+D"), ctrl(Qt::Key_D), "05", QStringLiteral("删除当前记录"),
         "Clear!", QStringLiteral("删除"), "ue_action_del"},
        {"m_operation_save", QStringLiteral("数据存盘\tCtrl+S"), ctrl(Qt::Key_S), "02", QStringLiteral("存入当前数据"),
         "Save!", QStringLiteral("存盘"), "ue_action_save"},
        {"m_operation_refrash", QStringLiteral("数据刷新\tCtrl+F"), ctrl(Qt::Key_F), "", QStringLiteral("刷新窗口数据"),
         "Retrieve!", QStringLiteral("刷新"), "ue_action_refresh"},
        {"m_operation_addcopy", QStringLiteral("拷加记录\tCtrl+9"), ctrl(Qt::Key_9), "04",
         QStringLiteral("拷贝当前行记录到一新增加的记录"), "Copy!", QStringLiteral("拷加"), "ue_action_newcopy"},
        {"m_operation_reselectrow", QStringLiteral("重取记录\tCtrl+R"), ctrl(Qt::Key_R), "",
         QStringLiteral("从库中重新检索出当前记录"), "CreateRuntime5!", QStringLiteral("重取"), "ue_action_reselectrow"},
    };
    for (const ItemSpec &e : operations)
        add(m_0, e);
    m_0->addSeparator(QStringLiteral("m_sp1"));
    add(m_0, {"m_operation_query", QStringLiteral("定位查询\tCtrl+Q"), ctrl(Qt::Key_Q), "", QStringLiteral("简单查询检索"),
              "Find!", QStringLiteral("模糊查询"), "ue_action_query"});
    add(m_0, {"m_operation_print", QStringLiteral("数据打印\tCtrl+P"), ctrl(Qt::Key_P), "06",
              QStringLiteral("打印当前活动窗口的数据"), "Print!", QStringLiteral("数据打印"), "ue_action_print"});

    // The key names of the moves are caption text only: those keys stay with the focused control.
    ui::MenuItem *m_move = m_0->addItem(QStringLiteral("m_move"), QStringLiteral("&M.移动"));
    const ItemSpec moves[] = {
        {"m_move_first", QStringLiteral("记录首      Ctrl+Home"), {}, "", QStringLiteral("移动到记录首"), "VCRFirst!",
         QStringLiteral("移动到记录首"), "ue_move_first"},
        {"m_move_prior", QStringLiteral("上一记录  UpArrow"), {}, "", QStringLiteral("移动到上一记录"), "VCRPrior!",
         QStringLiteral("上一记录"), "ue_move_prior"},
        {"m_move_next", QStringLiteral("下一记录  DownArrow"), {}, "", QStringLiteral("移动到下一记录"), "VCRNext!",
         QStringLiteral("下一记录"), "ue_move_next"},
        {"m_move_last", QStringLiteral("记录尾      Ctrl+End"), {}, "", QStringLiteral("移动到记录尾"), "VCRLast!",
         QStringLiteral("移动到记录尾"), "ue_move_last"},
    };
    for (const ItemSpec &e : moves)
        add(m_move, e);

    ui::MenuItem *m_f = add(m_0, {"m_f", QStringLiteral("&F.返回\tCtrl+F4"), ctrl(Qt::Key_F4), "",
                                  QStringLiteral("返回上级菜单"), "Exit!", QStringLiteral("返回"), nullptr});
    m_f->setToolbarOrder(100);
    // The normal close: the sheet's closequery may refuse.
    m_f->on(QStringLiteral("clicked"), [m_f] {
        if (ui::Window *w = m_f->parentWindow())
            w->close();
    });
    m_0->addSeparator(QStringLiteral("m_operation_4"))->setVisible(false);
    add(m_0, {"m_operation_rept", QStringLiteral("&T.统计报表"), {}, "", {}, "", {}, "ue_action_rept"})->setVisible(false);
    ui::MenuItem *m_lsjl = add(m_0, {"m_lsjl", QStringLiteral("历史记录"), {}, "", {}, "Custom070!",
                                     QStringLiteral("历史记录"), "ue_lsjl"});
    m_lsjl->setVisible(false);
    m_lsjl->setToolbarItemVisible(false);

    // A sheet's save accepts the form's text itself and tells its refusal in the sheet's words.
    m_0->item(QStringLiteral("m_operation_save"))->setProperty(ui::kAcceptsItsOwnText, true);

    // The flag flips before the sheet's handler runs, whatever the handler does; the check mark
    // and the button follow the flag once the handler is done.
    ui::MenuItem *modify = m_0->item(QStringLiteral("m_operation_modify"));
    modify->on(QStringLiteral("clicked"), [this, modify] {
        // Only going into edit mode is the operation; leaving it is always open.
        if (!beditable && !rightAtClick(modify))
            return;
        beditable = !beditable;
        dispatch(modify, beditable ? QStringLiteral("ue_action_OpenEdit") : QStringLiteral("ue_action_CloseEdit"));
        modify->setChecked(beditable);
        modify->setToolbarItemDown(beditable);
    });

    m_rept = add(this, {"m_rept", QStringLiteral("&T.统计报表"), {}, "07", {}, "", {}, "ue_action_rept"});
    m_sj = add(this, {"m_sj", QStringLiteral("设计缴款单"), {}, "", {}, "", {}, "ue_sj"});
    m_sj->setVisible(false);

    // System help: the base menu's click (no action of its own), then the window's help; a sheet
    // with none of its own shows the program's at the entry its tag (or title) names, so that the
    // button never does nothing.
    ui::MenuItem *help = m_help->item(QStringLiteral("m_help_sys"));
    help->on(QStringLiteral("clicked"), [help] {
        ui::Window *w = help->parentWindow();
        if (w && !w->hasScript(QStringLiteral("ue_help")))
            ui::showHelp(QStringLiteral("help\\zomahelp.hlp"), w->tag().isEmpty() ? w->title() : w->tag());
        else
            dispatch(help, QStringLiteral("ue_help"));
    });
}

static const bool m_work_registered = ui::registerMenu(QStringLiteral("m_work"), [] { return new m_work; });

} // namespace vq
