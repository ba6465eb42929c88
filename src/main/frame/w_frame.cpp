#include "main/frame/w_frame.h"

#include "main/frame/m_frame_groups.h"

#include "fun/globals.h"
#include "main/start/halt.h"
#include "main/start/login_window.h"
#include "main/start/vqhome.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Units.h"

#include <functional>

namespace vq {

namespace {

bool isDropDown(const ui::MenuItem *item)
{
    return !item->items().isEmpty();
}

// The super user: every item without sub-items visible, each tagged one captioned from cent_mk and
// allowed (what the last operator's rights refused is not left to him).
void showAll(ui::MenuItem *item, const QHash<QString, QString> &names)
{
    for (ui::MenuItem *child : item->items()) {
        if (isDropDown(child)) {
            showAll(child, names);
            continue;
        }
        child->setVisible(true);
        if (!child->tag().trimmed().isEmpty())
            child->setRightAllowed(true);
        const auto name = names.constFind(child->tag().trimmed());
        if (name != names.constEnd() && !child->property(ownCaptionProperty).toBool())
            child->setText(*name);
    }
}

// Another operator: a tagged item shown exactly when held, captioned from its module, and holding
// the runtime's right by the same answer, so that a hidden item takes neither key nor click (the
// module bar runs the handler itself); untagged ones keep their state and their keys.
void showHeld(ui::MenuItem *item, const QHash<QString, QString> &held)
{
    for (ui::MenuItem *child : item->items()) {
        if (isDropDown(child)) {
            showHeld(child, held);
            continue;
        }
        const QString tag = child->tag().trimmed();
        if (tag.isEmpty())
            continue;
        const auto name = held.constFind(tag);
        child->setVisible(name != held.constEnd());
        child->setRightAllowed(name != held.constEnd());
        if (name != held.constEnd() && !child->property(ownCaptionProperty).toBool())
            child->setText(*name);
    }
}

} // namespace

w_frame::w_frame() : ui::Frame(QStringLiteral("w_frame"))
{
    declare(QStringLiteral("ue_power"));
    declare(QStringLiteral("ue_closeall"));
    on(QStringLiteral("ue_power"), [this] {
        wf_power();
        wf_mk();
    });
    on(QStringLiteral("ue_closeall"), [this] { wf_closeall(); });
    // The sheet menus' "返回" (Ctrl+F4) closes the active sheet through its own closequery.
    on(QStringLiteral("ue_closesheet"), [this] {
        if (ui::Window *sheet = activeSheet())
            sheet->close();
    });

    on(QStringLiteral("open"), [this] {
        // One copy of the program per work folder.
        if (!lockSingleInstance(gs_workpath)) {
            ui::messageBox(sappname, sappname + QStringLiteral("正在运行, 不允许多次启动."), ui::Icon::StopSign);
            halt();
            return;
        }
        // An installation without a business point gets one before the frame shows; without it the program ends.
        const auto readBusinessPoint = [] {
            QVariantList point;
            if (sqlca().selectInto(QStringLiteral("select fds_ywdbm, fds_ywdmc from tb_gy_xtcsb"), {}, point) != 0)
                return false;
            gs_ywdbm = point.value(0).toString();
            gs_ywdmc = point.value(1).toString();
            return !gs_ywdbm.trimmed().isEmpty();
        };
        if (!readBusinessPoint()) {
            hide();
            ui::openWindow(QStringLiteral("w_xtcsb"));
            if (!readBusinessPoint()) {
                halt();
                return;
            }
        }
        setTitle(sappname);
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        setMenu(ui::createMenu(QStringLiteral("m_frame")));
        rememberCreatedMenu();
        createModuleBar();
        setSize(4400, 2800);
        setWindowState(Qt::WindowMaximized);
        mainwindow = this;
    });
    on(QStringLiteral("closequery"), [this] {
        if (gs_czybm.isEmpty())
            return 0;
        if (ui::messageBox(sappname, QStringLiteral("结束 ") + sappname + QStringLiteral("?"), ui::Icon::Question,
                           ui::Buttons::YesNo) != 1)
            return 1;
        // The sheets are asked before the exit goes on record: one kept open keeps the operator in.
        if (!closeSheetsForExit())
            return 1;
        Transaction &t = sqlca();
        dw::DataStore log(QStringLiteral("d_tb_czy_usesys_log"));
        log.setTransObject(&t);
        const int row = log.insertRow(0);
        setLoginLogRow(log, row, gs_czybm, gs_czyxm, QString(), workstationNow(), QStringLiteral("退出系统"));
        if (log.update() == 1)
            t.commit();
        else
            t.rollback();
        m_exitConfirmed = true;
        return 0;
    });
    on(QStringLiteral("close"), [this] {
        if (mainwindow == this)
            mainwindow = nullptr;
        if (m_exitConfirmed) {
            halt();
        } else if (ui::Window *logo = findOpenWindow(QStringLiteral("w_logo")); logo && !halted() && !logo->isVisible()) {
            logo->show();   // the frame goes without ending the program: back to the launcher
        }
    });
}

void w_frame::rememberCreatedMenu()
{
    m_createdMenu.clear();
    const std::function<void(ui::MenuItem *)> walk = [&](ui::MenuItem *item) {
        for (ui::MenuItem *child : item->items()) {
            m_createdMenu.append({child, child->visible(), child->text()});
            walk(child);
        }
    };
    if (ui::Menu *m = menu())
        walk(m);
}

void w_frame::restoreCreatedMenu()
{
    for (const CreatedItem &c : std::as_const(m_createdMenu)) {
        if (!c.item)
            continue;
        c.item->setVisible(c.visible);
        c.item->setText(c.text);
    }
}

void w_frame::wf_power()
{
    ui::Menu *m = menu();
    if (!m)
        return;
    restoreCreatedMenu();
    Transaction &t = sqlca();
    const QList<ui::MenuItem *> entries = m->items();
    // The base menu's system, window and help drop-downs stand first and are left alone.
    constexpr int firstGroup = 3;
    if (gs_czybm == SuperUserCode) {
        QHash<QString, QString> names;
        auto c = t.open(QStringLiteral("select mk_id, mk_name from cent_mk"));
        while (c->fetch() == 0)
            names.insert(c->value(0).toString().trimmed(), c->value(1).toString());
        // An entry of the bar is a drop-down, also a group whose modules have not come yet.
        for (int i = firstGroup; i < entries.size(); ++i) {
            entries[i]->setVisible(true);
            entries[i]->setRightAllowed(true);
        }
        showAll(m, names);
        return;
    }
    QSet<QString> groups;
    auto g = t.open(QStringLiteral("select distinct group_id from mk_power where user_id = ?"), {gs_czybm});
    while (g->fetch() == 0)
        groups.insert(g->value(0).toString().trimmed());
    QHash<QString, QString> held;
    auto c = t.open(QStringLiteral("select cent_mk.mk_id, cent_mk.mk_name from mk_power join cent_mk on cent_mk.mk_id = mk_power.mk_id "
                                   "where mk_power.user_id = ?"),
                    {gs_czybm});
    while (c->fetch() == 0)
        held.insert(c->value(0).toString().trimmed(), c->value(1).toString());
    for (int i = firstGroup; i < entries.size(); ++i) {
        ui::MenuItem *group = entries[i];
        if (!group->tag().trimmed().isEmpty()) {
            group->setVisible(groups.contains(group->tag().trimmed()));
            group->setRightAllowed(group->visible());
        }
        showHeld(group, held);
    }
}

void w_frame::createModuleBar()
{
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_frame_mk"));
    dw_1->setReadOnly(true);
    dw_1->setFixedWidth(ui::units::toPixelsX(640));
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &args) {
        const int row = args.value(2).toInt();
        if (row < 1 || row > dw_1->rowCount())
            return;
        dw::DataStore *s = dw_1->dataStore();
        runModule(int(s->getItemNumber(row, QStringLiteral("group_menu_num")).toLongLong()),
                  int(s->getItemNumber(row, QStringLiteral("mk_menu_num")).toLongLong()));
    });
    setModuleBar(dw_1);
}

void w_frame::wf_mk()
{
    if (!dw_1)
        return;
    dw_1->setTransObject(&sqlca());
    dw_1->retrieve({gs_czybm});
}

void w_frame::runModule(int groupMenuNum, int mkMenuNum)
{
    // The item's own handler, whatever its visible or enabled state.
    ui::Menu *m = menu();
    if (!m || groupMenuNum < 1 || groupMenuNum > m->items().size())
        return;
    const QList<ui::MenuItem *> &items = m->items().at(groupMenuNum - 1)->items();
    if (mkMenuNum < 1 || mkMenuNum > items.size())
        return;
    items.at(mkMenuNum - 1)->click();
}

void w_frame::wf_closeall()
{
    closeAllSheets();
}

VQ_REGISTER_WINDOW(w_frame);

} // namespace vq
