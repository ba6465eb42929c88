#include "reclib/projects/w_zl_xmwh.h"

#include "fun/transactions/f_getrownum.h"
#include "fun/rights/f_power_set.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "main/kit/save_question.h"
#include "main/kit/superuser.h"
#include "reclib/common/leave_changed.h"
#include "reclib/pickers/locate_scope.h"
#include "reclib/projects/str_zl_detail.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/common/window_provided.h"
#include "syslib/settings/gstru_cs.h"

#include <QLineEdit>
#include <QPointer>
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"

namespace vq {

namespace {

const QString kProjectForm = QStringLiteral("d_zl_xmwh");
const QString kBuildingForm = QStringLiteral("d_zl_dlwh");
const QString kFull = QStringLiteral("编码序号已超过3位，不能再生成新的编码！");

bool isEmpty(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

bool isNewStatus(dw::ItemStatus s)
{
    return s == dw::ItemStatus::New || s == dw::ItemStatus::NewModified;
}

void stop(const QString &text, const QString &title = gs_ts)
{
    ui::beep();
    ui::messageBox(title, text, ui::Icon::StopSign);
}

} // namespace

w_zl_xmwh::w_zl_xmwh() : ui::wroot_single(QStringLiteral("w_zl_xmwh"))
{
    setTitle(QStringLiteral("项目维护"));
    setTag(QStringLiteral("项目资料"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(3493, 2176);
    setFixedSize(size());

    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QString());
    st_1->setPosition(55, 148, 1024, 1788);
    st_1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("管理区搜索："));
    st_2->setPosition(119, 192, 343, 48);
    tv_1 = new uo_tree_jz(this, QStringLiteral("tv_1"));
    tv_1->setPosition(91, 252, 946, 1648);
    tv_1->il_xsfj = 2;
    st_2->raise();

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(1102, 160, 2313, 1776);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("管理区"));
    tabpage_1->setPictureName(QStringLiteral("Form!"));
    tabpage_2 = new ui::UserObject(tab_1, QStringLiteral("tabpage_2"));
    tabpage_2->setText(QStringLiteral("大楼资料"));
    tabpage_2->setPictureName(QStringLiteral("Graph!"));
    tab_1->openTab(tabpage_1);
    tab_1->openTab(tabpage_2);

    dw_master->setPosition(1152, 328, 2226, 1560);
    dw_master->setFrameShape(QFrame::NoFrame);
    dw_master->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_master->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_master->setDataObject(kBuildingForm);
    dw_master->raise();
    setTabOrder(tab_1, tv_1);

    tab_1->on(QStringLiteral("selectionchanging"), [this] { return leaveRecord(); });
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { pageChanged(a.value(1).toInt()); });
    tv_1->on(QStringLiteral("selectionchanging"), [this](const QVariantList &a) {
        const long from = a.value(0).toLongLong(), to = a.value(1).toLongLong();
        if (from == to || from == -1)
            return 0;
        // The save on the way refreshes the item left, not the one the tree already points at.
        m_leaving = from;
        const int refused = leaveRecord();
        m_leaving = 0;
        return refused;
    });
    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { itemChosen(a.value(1).toLongLong()); });

    replace(QStringLiteral("ue_action_new"), [this] { addRecord(); });
    // A project saved here is granted at once, so the grants are read again for each query.
    replace(QStringLiteral("ue_action_query"), [this] {
        keepToGrantedProjects(dw_master->istr_1, gs_czybm);
        return dw_master->trigger(QStringLiteral("ue_action_query"));
    });
    on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            close();
    });
    on(QStringLiteral("open"), [this] {
        if (gs_czybm != SuperUserCode)
            f_power_set(im_work);
        if (im_work) {
            for (const char *m : {"m_move_first", "m_move_prior", "m_move_next", "m_move_last"})
                if (ui::MenuItem *i = im_work->find(QString::fromLatin1(m)))
                    i->setToolbarItemVisible(false);
            for (const char *m : {"m_operation_addcopy", "m_operation_reselectrow"})
                if (ui::MenuItem *i = im_work->find(QString::fromLatin1(m))) {
                    i->setVisible(false);
                    i->setToolbarItemVisible(false);
                }
            if (ui::MenuItem *i = im_work->find(QStringLiteral("m_move")))
                i->setVisible(false);
        }
        dw_master->ib_allow_edit = true;
        pageChanged(1);
    });

    dw_master->replace(QStringLiteral("ue_action_new"), [this] { newRecord(); });
    dw_master->replace(QStringLiteral("ue_action_save"), [this] { save(); });
    dw_master->replace(QStringLiteral("ue_action_del"), [this] { remove(); });
    dw_master->replace(QStringLiteral("ue_action_refresh"), [this] { tv_1->trigger(QStringLiteral("ue_post_constructor")); });
    // Esc in the form closes once: the key goes no further up to the window's own Esc.
    dw_master->replace(QStringLiteral("ue_key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() != Qt::Key_Escape)
            return 0;
        close();
        return 1;
    });
    for (const char *e : {"clicked", "rbuttondown", "retrieverow", "sqlpreview", "losefocus", "ue_action_reselectrow"})
        dw_master->replace(QString::fromLatin1(e), [] { return 0; });
    dw_master->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return typed(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_master->on(QStringLiteral("itemerror"), [] { return 1; });
    // The save and the delete tell their own failures, once.
    dw_master->on(QStringLiteral("dberror"), [] { return 1; });
    dw_master->on(QStringLiteral("retrieveend"), [this] {
        if (dw_master->rowCount() == 0)
            dw_master->insertRow(0);
        if (dw_master->getRow() < 1)
            dw_master->setRow(1);
        lockStoredCode();
    });
    dw_master->on(QStringLiteral("ue_action_openedit"), [this] {
        ib_edit = true;
        // Editing opens every column; a stored record's code stays as it was given.
        lockStoredCode();
        dw_master->setFocus();
    });
    dw_master->on(QStringLiteral("ue_action_closeedit"), [this] { ib_edit = false; });
    dw_master->on(QStringLiteral("ue_action_newcopy"), [this] { dw_master->setFocus(); });
    dw_master->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        buttonClicked(a.value(0).toInt(), a.value(2).toString());
    });
}

void w_zl_xmwh::setMenuItem(const QString &name, bool enabled)
{
    if (!im_work)
        return;
    if (ui::MenuItem *i = im_work->find(name))
        i->setEnabled(enabled);
}

int w_zl_xmwh::count(const QString &sql, const QVariantList &args)
{
    return sqlca().selectValue(sql, args).toInt();
}

void w_zl_xmwh::lockStoredCode()
{
    const int row = dw_master->getRow();
    if (row < 1 || isNewStatus(dw_master->dataStore()->getItemStatus(row, 0)))
        return;
    const int page = shownPage();
    if (page == 1)
        dw_master->modify(QStringLiteral("fds_xmdm.Protect='1'"));
    else if (page == 2)
        dw_master->modify(QStringLiteral("fds_dldm.Protect='1'"));
}

void w_zl_xmwh::pageChanged(int newindex)
{
    il_jdlx = newindex;
    m_page = newindex;
    dw_master->setRedraw(false);
    QString code;
    QString column;
    // A form just put in place shows project names from a list read now, also on an empty row.
    const auto readProjects = [this](const QString &projectColumn) {
        dw::DataStore *projects = nullptr;
        if (dw_master->dataStore()->getChild(projectColumn, projects) == 1) {
            projects->setTransObject(&sqlca());
            projects->retrieve();
        }
    };
    if (newindex == 1) {
        if (dw_master->dataObject() != kProjectForm) {
            dw_master->setDataObject(kProjectForm);
            dw_master->setTransObject(&sqlca());
            readProjects(QStringLiteral("fds_sssj"));
        }
        code = is_xmtj;
        column = QStringLiteral("fds_xmbm");
    } else if (newindex == 2) {
        if (dw_master->dataObject() == kProjectForm) {
            dw_master->setDataObject(kBuildingForm);
            dw_master->setTransObject(&sqlca());
            readProjects(QStringLiteral("fds_xmbm"));
            dw::DataStore *structures = nullptr;
            if (dw_master->dataStore()->getChild(QStringLiteral("fds_dljg"), structures) == 1) {
                structures->setTransObject(&sqlca());
                if (structures->retrieve({QStringLiteral("002")}) < 1) {
                    structures->insertRow(1);
                    structures->setItem(1, QStringLiteral("fds_sjmc"), QStringLiteral(""));
                }
            }
        }
        code = is_dltj;
        column = QStringLiteral("fds_dlbm");
    }
    if (code.isEmpty()) {
        dw_master->reset();
        dw_master->setRow(dw_master->insertRow(0));
    } else {
        f_setwhere(dw_master, column + QStringLiteral(" = ?"), {code});
    }
    trigger(ib_edit ? QStringLiteral("ue_action_openedit") : QStringLiteral("ue_action_closeedit"));
    dw::DataStore *developers = nullptr;
    if (dw_master->dataStore()->getChild(QStringLiteral("fds_kfsbm"), developers) == 1) {
        developers->setTransObject(&sqlca());
        gf_setwhere(developers, QStringLiteral("fdb_scbs = 0"));
    }
    // A stored record may be edited and deleted again, on either page, after an add switched the
    // two items off; the building page has nothing to work on without a project.
    const int row = dw_master->getRow();
    const bool stored = row >= 1 && !isEmpty(dw_master->getItem(row, QStringLiteral("fds_xmbm")));
    if (newindex == 2 && !stored) {
        for (const char *m : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            setMenuItem(QString::fromLatin1(m), false);
    } else if (stored) {
        setMenuItem(QStringLiteral("m_operation_modify"), true);
        setMenuItem(QStringLiteral("m_operation_del"), true);
    }
    dw_master->ib_need_save = false;
    dw_master->setRedraw(true);
}

int w_zl_xmwh::leaveRecord()
{
    return leaveChangedForm(this, dw_master);
}

void w_zl_xmwh::itemChosen(long handle)
{
    if (handle < 1)
        return;
    ui::TreeViewItem item;
    tv_1->getItem(handle, item);
    if (item.data.toString() == u"根结点") {
        is_xmbm.clear();
        ib_gjd = true;
        il_jdlx = 0;
        if (dw_master->rowCount() == 0) {
            dw_master->setRedraw(false);
            dw_master->insertRow(0);
            dw_master->dataStore()->resetUpdate();
            dw_master->setRedraw(true);
        }
        return;
    }
    ib_gjd = false;
    const QString code = treeItemCode(item.data);
    is_xmbm = code.left(6);
    if (tv_1->arrowKeyHeld()) {
        tv_1->ib_select = true;
        return;
    }
    const QString kind = treeItemKind(item.data);
    int page = 0;
    if (kind == u"项目") {
        is_xmtj = code;
        page = 1;
    } else if (kind == u"大楼") {
        is_dltj = code;
        page = 2;
    } else {
        return;
    }
    il_jdlx = page;
    tab_1->setUpdatesEnabled(false);
    if (tab_1->selectedTab() == page)
        pageChanged(page);
    else
        tab_1->selectTab(page);
    tab_1->setUpdatesEnabled(true);
}

void w_zl_xmwh::addRecord()
{
    if (il_jdlx == 0)
        il_jdlx = shownPage();
    if (il_jdlx == 2 && is_xmbm.isEmpty()) {
        stop(QStringLiteral("在增加大楼前请先选择大楼所属的项目!"));
        return;
    }
    if (!wf_addable(int(il_jdlx), is_xmbm))
        return;
    // The new record replaces the form's: what the operator typed there is asked about first.
    if (!acceptTyping({dw_master}))
        return;
    TypedWork work;
    work.pending = [this] { return dw_master->ib_need_save; };
    work.saver = dw_master;
    if (typedWorkFirst(work))
        dw_master->trigger(QStringLiteral("ue_action_new"));
}

bool w_zl_xmwh::wf_addable(int ai_flag, const QString &as_id)
{
    dw::DataStore below;
    below.setTransObject(&sqlca());
    int rows = 0;
    if (ai_flag == 1) {
        below.setDataObject(QStringLiteral("ddw_dlb"));
        rows = gf_setwhere(&below, QStringLiteral("fds_xmbm = ? and fdb_scbs = 0"), {as_id});
    } else if (ai_flag == 2) {
        below.setDataObject(QStringLiteral("ddw_xmb"));
        rows = gf_setwhere(&below, QStringLiteral("fds_sssj = ?"), {as_id});
    } else {
        return false;
    }
    if (rows == 0)
        return true;
    if (ai_flag == 1)
        stop(QStringLiteral("不满足增加项目的条件!\n增加项目必须") + QStringLiteral("保证在指定项目下没有大楼信息!"));
    else
        stop(QStringLiteral("不满足增加大楼的条件!\n增加大楼必须") + QStringLiteral("保证在指定项目下没有下级项目信息!"));
    return false;
}

void w_zl_xmwh::newRecord()
{
    dw_master->trigger(QStringLiteral("ue_action_openedit"));
    dw_master->reset();
    const int row = dw_master->insertRow(0);
    dw_master->setRow(row);
    const bool building = shownPage() == 2;
    if (building) {
        const QVariant developer =
            sqlca().selectValue(QStringLiteral("select fds_kfsbm from tb_zl_xmb where trim(fds_xmbm) = trim(?)"), {is_xmbm});
        dw_master->setItem(row, QStringLiteral("fds_xmbm"), is_xmbm);
        dw_master->setItem(row, QStringLiteral("fds_kfsbm"), sqlca().SQLCode == 0 ? developer.toString() : QString());
    } else {
        dw_master->setItem(row, QStringLiteral("fds_sssj"), ib_gjd ? QStringLiteral("") : is_xmbm);
    }
    dw_master->setFocus();
    const QString code = building ? QStringLiteral("fds_dldm") : QStringLiteral("fds_xmdm");
    dw_master->modify(code + QStringLiteral(".Protect='0'"));
    dw_master->setColumn(code);
    setMenuItem(QStringLiteral("m_operation_modify"), false);
    setMenuItem(QStringLiteral("m_operation_del"), false);
    // The building page switches saving off while it has no project; the new record is saved.
    setMenuItem(QStringLiteral("m_operation_save"), true);
    // Only what the operator types makes the record changed: a blank one is left without asking.
    dw_master->ib_need_save = false;
}

int w_zl_xmwh::typed(int row, const QString &column, const QString &data)
{
    if (row < 1)
        return 0;
    dw_master->ib_need_save = true;
    struct Check { const char *column; const char *sql; const char *empty; const char *repeated; bool inProject; };
    static const Check checks[] = {
        {"fds_xmdm", "select count(*) from tb_zl_xmb where fdb_scbs = 0 and fds_xmdm = ?", "必须输入项目代码！", "不能输入重复的项目代码!", false},
        {"fds_xmmc", "select count(*) from tb_zl_xmb where fdb_scbs = 0 and fds_xmmc = ?", "必须输入项目名称！", "不能输入重复的项目名称!", false},
        {"fds_dldm", "select count(*) from tb_zl_dlb where fdb_scbs = 0 and fds_dldm = ? and trim(fds_xmbm) = trim(?)", "必须输入大楼代码！",
         "不能输入重复的大楼代码!", true},
        {"fds_dlmc", "select count(*) from tb_zl_dlb where fdb_scbs = 0 and fds_dlmc = ? and trim(fds_xmbm) = trim(?)", "必须输入大楼名称！",
         "不能输入重复的大楼名称!", true},
    };
    for (const Check &c : checks) {
        if (column.compare(QString::fromLatin1(c.column), Qt::CaseInsensitive) != 0)
            continue;
        QString refusal;
        if (data.isEmpty()) {
            refusal = QString::fromUtf8(c.empty);
        } else {
            QVariantList args{data};
            if (c.inProject)
                args << dw_master->getItemString(row, QStringLiteral("fds_xmbm"));
            if (count(QString::fromLatin1(c.sql), args) > 0)
                refusal = QString::fromUtf8(c.repeated);
        }
        if (refusal.isEmpty())
            return 0;
        ui::messageBox(gs_ts, refusal, ui::Icon::StopSign);
        if (auto *edit = qobject_cast<QLineEdit *>(dw_master->editor()))
            edit->setSelection(0, 100);
        return 1;
    }
    return 0;
}

bool w_zl_xmwh::wf_validation()
{
    const int row = dw_master->getRow();
    if (row < 1)
        return false;
    dw_master->acceptText();
    const bool isNew = isNewStatus(dw_master->dataStore()->getItemStatus(row, 0));
    const int page = shownPage();
    auto refuse = [this, row](const QString &column, const QString &text) {
        stop(text);
        dw_master->setFocus();
        dw_master->setRow(row);
        dw_master->setColumn(column);
        return false;
    };
    auto changed = [this, row](const QString &column) {
        return dw_master->getItemStatus(row, column) == dw::ItemStatus::DataModified;
    };
    if (page == 1) {
        if (isNew && count(QStringLiteral("select count(*) from tb_zl_xmb where fdb_scbs = 0 and fds_xmdm = ?"),
                           {dw_master->getItemString(row, QStringLiteral("fds_xmdm"))}) > 0)
            return refuse(QStringLiteral("fds_xmdm"), QStringLiteral("不能输入重复的项目代码!"));
        if (!changed(QStringLiteral("fds_xmmc")))
            return true;
        if (count(QStringLiteral("select count(*) from tb_zl_xmb where fdb_scbs = 0 and fds_xmmc = ?"),
                  {dw_master->getItemString(row, QStringLiteral("fds_xmmc"))}) > 0)
            return refuse(QStringLiteral("fds_xmmc"), QStringLiteral("不能输入重复的项目名称!"));
        return true;
    }
    if (page == 2) {
        const QString project = dw_master->getItemString(row, QStringLiteral("fds_xmbm"));
        if (isNew && count(QStringLiteral("select count(*) from tb_zl_dlb where fdb_scbs = 0 and trim(fds_xmbm) = trim(?) and fds_dldm = ?"),
                           {project, dw_master->getItemString(row, QStringLiteral("fds_dldm"))}) > 0)
            return refuse(QStringLiteral("fds_dldm"), QStringLiteral("不能输入重复的大楼代码!"));
        if (!changed(QStringLiteral("fds_dlmc")))
            return true;
        if (count(QStringLiteral("select count(*) from tb_zl_dlb where fdb_scbs = 0 and trim(fds_xmbm) = trim(?) and fds_dlmc = ?"),
                  {project, dw_master->getItemString(row, QStringLiteral("fds_dlmc"))}) > 0)
            return refuse(QStringLiteral("fds_dlmc"), QStringLiteral("不能输入重复的大楼名称!"));
    }
    return true;
}

QString w_zl_xmwh::wf_getlsh(int ai_flag, Transaction &trans, CodesUsedUp &usedUp)
{
    // A project code is the business point and three digits, a building code the project code and three.
    if (ai_flag == 1)
        return nextCode(trans, prefixedSequence(QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm"), gs_ywdbm, 3, kFull), usedUp);
    return nextCode(trans, prefixedSequence(QStringLiteral("tb_zl_dlb"), QStringLiteral("fds_dlbm"), is_xmbm, 3, kFull), usedUp);
}

void w_zl_xmwh::save()
{
    message().ReturnValue = 1;
    const int row = dw_master->getRow();
    if (row < 1 || dw_master->rowCount() == 0)
        return;
    const dw::ItemStatus status = dw_master->dataStore()->getItemStatus(row, 0);
    // A new row nobody typed into holds nothing to store: the save stores nothing and says nothing,
    // as a save with nothing new or changed does (the fill below would make it a row to insert).
    if (status == dw::ItemStatus::New) {
        message().ReturnValue = 0;
        return;
    }
    if (!wf_validation() || !dw_master->requiredFilled())
        return;
    const int page = shownPage();
    const bool project = page == 1;
    const QString table = project ? QStringLiteral("tb_zl_xmb") : QStringLiteral("tb_zl_dlb");
    const QString key = project ? QStringLiteral("fds_xmbm") : QStringLiteral("fds_dlbm");
    const bool fresh = isEmpty(dw_master->getItem(row, QStringLiteral("fds_ywdbm")));
    if (fresh) {
        dw_master->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        dw_master->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        dw_master->setItem(row, QStringLiteral("fdb_scbs"), 0);
    }
    Transaction &t = sqlca();
    bool vanished = false;
    bool developerGone = false;
    CodesUsedUp usedUp;
    QString code = dw_master->getItemString(row, key);
    const int saved = saveRetrying(t, [&] {
        if (fresh) {
            code = wf_getlsh(project ? 1 : 2, t, usedUp);
            if (code.isNull() || dw_master->setItem(row, key, code) != 1)
                return false;
        } else if (count(QStringLiteral("select count(*) from %1 where %2 = ? and fdb_scbs = 0").arg(table, key), {code}) == 0) {
            // Deleted meanwhile, here or at another workstation: an update would find no row.
            vanished = true;
            return false;
        }
        // The developer still there, held against its delete.
        if (const QString developer = dw_master->getItemString(row, QStringLiteral("fds_kfsbm")).trimmed(); !developer.isEmpty()) {
            const Parent p = holdParent(t, ParentRow{QStringLiteral("tb_zl_kfsb"), QStringLiteral("fds_kfsbm = ?"), {developer}});
            developerGone = p == Parent::Gone;
            if (p != Parent::Live)
                return false;
        }
        if (dw_master->update(true, false) != 1)
            return false;
        if (fresh && project)
            return t.execute(QStringLiteral("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values (?, ?, ?, ?)"),
                             {SuperUserCode + code, gs_czybm, gs_ywdbm, code})
                   == 0;
        return true;
    });
    if (saved != 0) {
        if (fresh) {
            dw_master->setItem(row, key, QVariant());
            dw_master->setItem(row, QStringLiteral("fds_ywdbm"), QVariant());
        }
        if (vanished)
            stop(project ? QStringLiteral("该项目已被删除，不能保存!") : QStringLiteral("该大楼已被删除，不能保存!"), sappname);
        else if (developerGone)
            stop(QStringLiteral("该开发商已被删除，不能保存!"), sappname);
        else if (!usedUp.tell()) {
            stop(QStringLiteral("保存失败!\n详细原因已记入系统出错日志。"), sappname);
        }
        return;
    }
    dw_master->dataStore()->resetUpdate();
    dw_master->ib_need_save = false;
    message().ReturnValue = 0;

    if (project && fresh && gs_czybm == SuperUserCode) {
        const int p = gs_sqxm.indexOf(QLatin1Char(')'));
        if (p > 0)
            gs_sqxm = gs_sqxm.left(p) + QStringLiteral(",'") + code + QStringLiteral("')");
    }
    ui::TreeViewItem item;
    if (project) {
        item = tv_1->projectItem(code, dw_master->getItemString(row, QStringLiteral("fds_xmmc")));
        dw::DataStore *parents = nullptr;
        if (dw_master->dataStore()->getChild(QStringLiteral("fds_sssj"), parents) == 1) {
            parents->setTransObject(&sqlca());
            parents->retrieve();
        }
    } else {
        item = uo_tree_jz::buildingItem(code, dw_master->getItemString(row, QStringLiteral("fds_dlmc")));
    }
    long h = m_leaving > 0 ? m_leaving : tv_1->findItem(ui::TreeNavigation::CurrentTreeItem);
    if (h < 1) {
        if (project && isNewStatus(status)) {
            const long added = tv_1->insertItemSort(tv_1->findItem(ui::TreeNavigation::RootTreeItem), item);
            tv_1->selectItem(added);
        }
        return;
    }
    if (isNewStatus(status)) {
        ui::TreeViewItem current;
        tv_1->getItem(h, current);
        if (!project && treeItemKind(current.data) == u"大楼")
            h = tv_1->findItem(ui::TreeNavigation::ParentTreeItem, h);
        if (project) {
            is_xmtj = code;
        } else {
            is_dltj = code;
        }
        const long added = tv_1->insertItemSort(h, item);
        tv_1->expandItem(h);
        // Saved on the way to another item: the operator's choice stands.
        if (m_leaving == 0)
            tv_1->selectItem(added);
        return;
    }
    tv_1->setItem(h, item);
    if (project) {
        // The project's buildings are read again once the tree's own event (the item chosen that
        // asked for this save) has finished with the items it holds.
        tv_1->afterEvent([sheet = QPointer<w_zl_xmwh>(this), h, code] {
            if (!sheet || !sheet->isOpen() || sheet->tv_1->childCount(h) < 0)
                return;
            sheet->tv_1->setRedraw(false);
            for (long child = sheet->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, h); child > 0;
                 child = sheet->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, h))
                sheet->tv_1->deleteItem(child);
            sheet->tv_1->getchilditem(h, code);
            sheet->tv_1->setRedraw(true);
        });
    }
}

void w_zl_xmwh::remove()
{
    if (il_jdlx == 0)
        return;
    const int row = dw_master->getRow();
    if (row < 1)
        return;
    const bool project = il_jdlx == 1;
    const QString key = project ? QStringLiteral("fds_xmbm") : QStringLiteral("fds_dlbm");
    const QString code = dw_master->getItemString(row, key);
    // A record never saved has no key: it is only dropped from the form.
    if (code.isEmpty()) {
        dw_master->trigger(QStringLiteral("ue_action_new"));
        return;
    }
    const long h = tv_1->findItem(ui::TreeNavigation::CurrentTreeItem);
    QString description;
    if (project) {
        ui::TreeViewItem item;
        const bool marked = h > 0 && tv_1->getItem(h, item) == 1 && treeItemCode(item.data) == code && item.children;
        const std::optional<long long> below =
            marked ? std::optional<long long>(1)
                   : usageCount(sqlca(), QStringLiteral("select count(*) from tb_zl_xmb where trim(fds_sssj) = trim(?) and fdb_scbs = 0"), {code});
        const std::optional<long long> buildings =
            below && *below == 0
                ? usageCount(sqlca(), QStringLiteral("select count(*) from tb_zl_dlb where trim(fds_xmbm) = trim(?) and fdb_scbs = 0"), {code})
                : below;
        // What cannot be counted is kept, as a project with something under it.
        if (!buildings) {
            stop(QStringLiteral("删除失败!\n详细原因已记入系统出错日志。"), sappname);
            return;
        }
        if (*buildings > 0) {
            stop(QStringLiteral("请先删除当前项目的下层项目或大楼信息!"), sappname);
            return;
        }
        description = QStringLiteral("项目“") + dw_master->getItemString(row, QStringLiteral("fds_xmmc"));
    } else {
        const std::optional<long long> rooms =
            usageCount(sqlca(), QStringLiteral("select count(*) from tb_zl_fczlb where trim(fds_dlbm) = trim(?) and fdb_scbs = 0"), {code});
        if (!rooms) {
            stop(QStringLiteral("删除失败!\n详细原因已记入系统出错日志。"), sappname);
            return;
        }
        if (*rooms != 0) {
            stop(QStringLiteral("请先删除当前大楼下的房产信息!"), sappname);
            return;
        }
        description = QStringLiteral("大楼“") + dw_master->getItemString(row, QStringLiteral("fds_dlmc"));
    }
    ui::beep();
    if (ui::messageBox(sappname, QStringLiteral("您确定要删除当前选中的") + description + QStringLiteral("”吗？"), ui::Icon::Question,
                       ui::Buttons::OKCancel, 2)
        != 1)
        return;
    Transaction &t = sqlca();
    dw::DataStore *s = dw_master->dataStore();
    const QVariant was = s->getItem(row, QStringLiteral("fdb_scbs"));
    const dw::ItemStatus wasStatus = s->getItemStatus(row, QStringLiteral("fdb_scbs"));
    dw_master->setItem(row, QStringLiteral("fdb_scbs"), 1);
    // What was saved under it during the question keeps it: the database counts again and refuses.
    if (saveRetrying(t, [&] { return dw_master->update(true, false) == 1; }) != 0) {
        // The record stays as it was shown: live and unchanged.
        s->setItem(row, QStringLiteral("fdb_scbs"), was);
        s->setItemStatus(row, QStringLiteral("fdb_scbs"), dw::Buffer::Primary, wasStatus);
        stop(QStringLiteral("删除失败!\n详细原因已记入系统出错日志。"), sappname);
        return;
    }
    dw_master->dataStore()->resetUpdate();
    dw_master->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
    dw_master->ib_need_save = false;
    if (h > 0) {
        ui::TreeViewItem item;
        if (tv_1->getItem(h, item) == 1 && treeItemCode(item.data) == code)
            tv_1->deleteItem(h);
    }
    // The item the tree moves to is shown; the form never stands empty.
    const long now = tv_1->findItem(ui::TreeNavigation::CurrentTreeItem);
    if (now > 0)
        itemChosen(now);
    if (dw_master->rowCount() == 0)
        dw_master->setRow(dw_master->insertRow(0));
}

void w_zl_xmwh::buttonClicked(int row, const QString &button)
{
    if (row < 1)
        return;
    const bool projectPage = shownPage() == 1;
    if (button != u"b_kfs") {
        const QString own = dw_master->getItemString(row, projectPage ? QStringLiteral("fds_xmbm") : QStringLiteral("fds_dlbm"));
        if (own.isEmpty()) {
            stop(QStringLiteral("在查看之前请先保存您的修改!"));
            return;
        }
    }
    if (is_xmbm.isEmpty())
        is_xmbm = dw_master->getItemString(row, QStringLiteral("fds_xmbm"));
    auto openDetail = [this](const QString &window, const QString &code) {
        if (!windowProvided(window))
            return false;
        ui::openWindow(window, QVariant::fromValue(str_zl_detail{code, ib_edit}), this);
        return true;
    };
    if (button == u"b_tdzl") {
        openDetail(QStringLiteral("w_tdzlwh"), dw_master->getItemString(row, QStringLiteral("fds_xmbm")));
    } else if (button == u"b_kfs") {
        if (!openDetail(QStringLiteral("w_zl_zlwh"), QString()))
            return;
        const QString chosen = message().StringParm;
        dw::DataStore *developers = nullptr;
        if (dw_master->dataStore()->getChild(QStringLiteral("fds_kfsbm"), developers) != 1)
            return;
        developers->setTransObject(&sqlca());
        developers->retrieve();
        if (chosen.isEmpty())
            return;
        dw_master->setItem(row, QStringLiteral("fds_kfsbm"), chosen);
        dw_master->ib_need_save = true;
    } else if (button == u"b_xmtz" || button == u"b_dltz") {
        const QString owner = button == u"b_xmtz" ? is_xmbm : dw_master->getItemString(row, QStringLiteral("fds_dlbm"));
        if (owner.isEmpty())
            return;
        if (!windowProvided(QStringLiteral("w_zl_drawgl")))
            return;
        gstru_cs parm;
        parm.s[1] = owner;
        parm.s[2] = button == u"b_xmtz" ? QStringLiteral("项目图纸") : QStringLiteral("大楼图纸");
        parm.s[3] = button == u"b_xmtz" ? QStringLiteral("项目名称") : QStringLiteral("大楼名称");
        ui::openWindow(QStringLiteral("w_zl_drawgl"), QVariant::fromValue(parm), this);
    } else if (button == u"b_qtxx") {
        openDetail(QStringLiteral("w_zl_qtxx"), dw_master->getItemString(row, QStringLiteral("fds_dlbm")));
    }
}

VQ_REGISTER_WINDOW(w_zl_xmwh);

} // namespace vq
