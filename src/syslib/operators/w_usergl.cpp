#include "syslib/operators/w_usergl.h"

#include "fun/globals.h"
#include "main/kit/m_work.h"
#include "main/kit/save_question.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "syslib/operators/rights_grants.h"

#include <QVariantMap>

namespace vq {

namespace {

ui::CommandButton *button(QWidget *parent, const char *name, const QString &text, int x)
{
    auto *b = new ui::CommandButton(parent, QString::fromLatin1(name), text);
    b->setPosition(x, 1328, 338, 88);
    b->setFont(QFont(QStringLiteral("宋体"), 9));
    return b;
}

} // namespace

w_usergl::w_usergl() : ui::wroot_mdi(QStringLiteral("w_usergl"))
{
    setTitle(QStringLiteral("用户权限"));
    setSize(2958, 1664);

    // The lists and the row of buttons below them.
    setClientSize(2930, 1460);
    QWidget *panel = client();
    dw_1 = new ui::DwControl(panel);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(41, 144, 1559, 1132);
    dw_1->setDataObject(QStringLiteral("d_czyb"));
    dw_1->setReadOnly(true);
    dw_2 = new ui::DwControl(panel);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setPosition(1641, 144, 1225, 1136);
    dw_2->setDataObject(QStringLiteral("d_cent_group"));
    auto *cb_1 = button(panel, "cb_1", QStringLiteral("全选"), 1179);
    auto *cb_3 = button(panel, "cb_3", QStringLiteral("复位"), 1522);
    auto *cb_2 = button(panel, "cb_2", QStringLiteral("确定"), 1865);
    auto *cb_detail = button(panel, "cb_detail", QStringLiteral("详细资料"), 2208);
    auto *cb_back = button(panel, "cb_back", QStringLiteral("返回"), 2551);
    // The project grants of the operator on the current row, under this window's module.
    auto *cb_xmsq = button(panel, "cb_xmsq", QStringLiteral("项目授权"), 836);

    dw_1->on(QStringLiteral("rowfocuschanging"), [this] { return ticksAsked() ? 0 : 1; });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this] { ue_retrieve(); });
    dw_2->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        m_chosen.insert(a.value(0).toInt());
        ib_need_save = true;
        return 0;
    });
    dw_2->on(QStringLiteral("doubleclicked"), [cb_detail] { cb_detail->post(QStringLiteral("clicked")); });
    cb_1->on(QStringLiteral("clicked"), [this] { setAllTicks(QStringLiteral("T")); });
    cb_3->on(QStringLiteral("clicked"), [this] { setAllTicks(QStringLiteral("F")); });
    cb_2->on(QStringLiteral("clicked"), [this] { save(); });
    // The close's Yes saves the ticks as "确定" does.
    on(QStringLiteral("ue_action_save"), [this] { save(); });
    cb_detail->on(QStringLiteral("clicked"), [this] { detail(); });
    cb_back->on(QStringLiteral("clicked"), [this] { close(); });
    cb_xmsq->on(QStringLiteral("clicked"), [this] { projects(); });

    on(QStringLiteral("open"), [this] {
        hideRecordItems();
        dw_1->setTransObject(&sqlca());
        dw_2->setTransObject(&sqlca());
        // The first row becomes current, and its row-focus change reads the ticks.
        dw_1->retrieve();
    });
}

void w_usergl::hideRecordItems()
{
    ui::Menu *m = menu();
    if (!m)
        return;
    for (const char *name : {"m_operation_modify", "m_operation_save", "m_operation_add", "m_operation_addcopy",
                             "m_operation_del", "m_operation_reselectrow", "m_operation_query", "m_operation_print",
                             "m_move_first", "m_move_prior", "m_move_next", "m_move_last"})
        if (ui::MenuItem *i = m->find(QString::fromLatin1(name)))
            i->setToolbarItemVisible(false);
    for (const char *name : {"m_operation_modify", "m_operation_save", "m_operation_add", "m_operation_addcopy",
                             "m_operation_del", "m_operation_reselectrow", "m_operation_query", "m_operation_print",
                             "m_move", "m_sp1", "m_rept"})
        if (ui::MenuItem *i = m->find(QString::fromLatin1(name)))
            i->setVisible(false);
}

void w_usergl::ue_retrieve()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    is_user_id = dw_1->getItemString(row, QStringLiteral("fds_czybm"));
    dw_2->retrieve();
    for (int r = 1; r <= dw_2->rowCount(); ++r) {
        const QString group = dw_2->getItemString(r, QStringLiteral("group_id")).trimmed();
        dw_2->setItem(r, QStringLiteral("cbx"), rights::groupRows(is_user_id, group) > 0 ? QStringLiteral("T") : QStringLiteral("F"));
    }
    // What is shown is what is stored: a later "确定" writes only the groups ticked from here on.
    m_chosen.clear();
    ib_need_save = false;
}

bool w_usergl::holdsTypedWork() const
{
    return ib_need_save;
}

bool w_usergl::ticksAsked()
{
    // The ticks are what dw_2 holds; its rows are set by the window itself, so only the flag counts.
    if (!acceptTyping({dw_2}))
        return false;
    TypedWork work;
    work.pending = [this] { return ib_need_save; };
    work.save = [this] {
        save();
        return !ib_need_save;
    };
    return typedWorkFirst(work);
}

void w_usergl::setAllTicks(const QString &tick)
{
    dw_2->acceptText();
    for (int r = 1; r <= dw_2->rowCount(); ++r) {
        dw_2->setItem(r, QStringLiteral("cbx"), tick);
        m_chosen.insert(r);
    }
    ib_need_save = true;
}

void w_usergl::detail()
{
    is_current_row = dw_2->getRow();
    if (is_current_row < 1)
        return;
    is_group_id = dw_2->getItemString(is_current_row, QStringLiteral("group_id"));
    const QVariant modules = sqlca().selectValue(QStringLiteral("select count(mk_id) from cent_mk where group_id = ?"), {is_group_id});
    if (modules.toLongLong() <= 0)
        return;
    // The ticks are read again when the module window closes.
    if (!ticksAsked())
        return;
    QVariantMap parm;
    parm.insert(QStringLiteral("group_id"), is_group_id);
    parm.insert(QStringLiteral("user_id"), is_user_id);
    parm.insert(QStringLiteral("group_name"), dw_2->getItemString(is_current_row, QStringLiteral("group_name")));
    ui::openWindow(QStringLiteral("w_cent_mk"), parm, this);
    ue_retrieve();
}

void w_usergl::save()
{
    dw_2->acceptText();
    if (!ib_need_save)
        return;
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    const QString user = dw_1->getItemString(row, QStringLiteral("fds_czybm"));
    struct Group { QString id; bool ticked; };
    // Only the groups the administrator set: a group left as read keeps what the module window made of it.
    QList<Group> groups;
    for (int r : std::as_const(m_chosen))
        groups.append({dw_2->getItemString(r, QStringLiteral("group_id")),
                       dw_2->getItemString(r, QStringLiteral("cbx")) == QLatin1String("T")});
    const bool saved = rights::saveInOneTransaction([&] {
        for (const Group &g : groups) {
            QStringList modules;
            auto c = sqlca().open(QStringLiteral("select mk_id from cent_mk where group_id = ?"), {g.id});
            int rc;
            while ((rc = c->fetch()) == 0)
                modules << c->value(0).toString();
            c.reset();
            if (rc < 0)
                return false;
            for (const QString &mk : modules)
                if (!(g.ticked ? rights::grantModuleInFull(user, mk, g.id) : rights::revokeModule(user, mk)))
                    return false;
        }
        return true;
    });
    if (saved) {
        m_chosen.clear();
        ib_need_save = false;
    }
}

void w_usergl::projects()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    ui::openWindow(QStringLiteral("w_xmsq"), dw_1->getItemString(row, QStringLiteral("fds_czybm")), this);
}

VQ_REGISTER_WINDOW(w_usergl);

} // namespace vq
