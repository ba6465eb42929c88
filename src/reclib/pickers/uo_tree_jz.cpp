#include "reclib/pickers/uo_tree_jz.h"

#include "fun/conditions/conditions.h"
#include "fun/globals.h"
#include "reclib/pickers/m_fczl.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QTimer>

namespace vq {

namespace {

const QString kRoot = QStringLiteral("根结点");

// The codes of gs_sqxm, so that statements bind them.
QSet<QString> grantedCodes()
{
    const QStringList codes = sqxmCodes(gs_sqxm);
    return QSet<QString>(codes.begin(), codes.end());
}

class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The live projects, read in one statement: a tree of a few hundred projects opens without a
// query per project.
struct uo_tree_jz::Project {
    QString code, name;
    bool below = false;     // a live sub-project or building
    bool granted = false;   // granted in tb_gy_xmsqb
};
struct uo_tree_jz::Projects {
    QVector<Project> top;
    QHash<QString, QVector<Project>> children;
    // Sub-projects in the order read, with the project above each.
    QVector<QPair<Project, QString>> below;

    Projects()
    {
        // What each project holds and the operator's grants are read once for all the projects, each
        // code trimmed, not once a project.
        auto c = sqlca().open(
            QStringLiteral("select p.fds_xmbm, p.fds_xmmc, p.fds_sssj, "
                           "case when trim(p.fds_xmbm) in (select trim(c.fds_sssj) from tb_zl_xmb c where c.fdb_scbs = 0) "
                           "or trim(p.fds_xmbm) in (select trim(d.fds_xmbm) from tb_zl_dlb d where d.fdb_scbs = 0) then 1 else 0 end, "
                           "case when trim(p.fds_xmbm) in (select trim(g.fds_xmbm) from tb_gy_xmsqb g where g.fds_czybm = ?) "
                           "then 1 else 0 end "
                           "from tb_zl_xmb p where p.fdb_scbs = 0 order by p.fds_xmdm, p.fds_xmbm"),
            {gs_czybm});
        while (c->fetch() == 0) {
            Project p{c->value(0).toString().trimmed(), c->value(1).toString().trimmed(), c->value(3).toInt() != 0,
                      c->value(4).toInt() != 0};
            const QVariant parent = c->value(2);
            // A null parent is neither the top level nor anybody's child.
            if (parent.isNull())
                continue;
            const QString above = parent.toString().trimmed();
            if (above.isEmpty()) {
                top.append(p);
            } else {
                children[above].append(p);
                below.append({p, above});
            }
        }
    }
};

QString treeItemKind(const QVariant &data)
{
    return data.toString().left(2);
}

QString treeItemCode(const QVariant &data)
{
    return data.toString().mid(3);
}

uo_tree_jz::RoomChoice uo_tree_jz::roomChosen(long handle, QString &room)
{
    ui::TreeViewItem item;
    if (handle < 1 || getItem(handle, item) != 1 || treeItemKind(item.data) != u"房间")
        return RoomChoice::NotARoom;
    room = treeItemCode(item.data);
    if (!m_arrowHeld)
        return RoomChoice::Chosen;
    ib_select = true;
    return RoomChoice::Moving;
}

uo_tree_jz::uo_tree_jz(QWidget *parent, const QString &name) : ui::TreeView(parent, name), ids_jb(std::make_unique<dw::DataStore>())
{
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setMouseTracking(true);
    for (const char *p : {"bmp\\Horse.ico", "bmp\\Letters.ico", "bmp\\House.ico", "Custom035!", "Application5!",
                          "bmp\\Fldropen.ico", "DataWindow1!", "Library!"})
        addPicture(QString::fromLatin1(p));
    ids_jb->setDataObject(QStringLiteral("d_zl_tree"));
    ids_jb->setTransObject(&sqlca());
    declare(QStringLiteral("ue_post_constructor"));
    declare(QStringLiteral("ue_keyup"));
    on(QStringLiteral("ue_post_constructor"), [this] { ue_post_constructor(); });
    on(QStringLiteral("clicked"), [this](const QVariantList &a) { clicked(long(a.value(0).toLongLong())); });
    on(QStringLiteral("rightclicked"), [this](const QVariantList &a) { rightclicked(long(a.value(0).toLongLong())); });
    // Expanding an item that shows the mark loads what a click would.
    on(QStringLiteral("itempopulate"), [this](const QVariantList &a) { clicked(long(a.value(0).toLongLong())); });
    on(QStringLiteral("key"), [this](const QVariantList &a) {
        const int key = a.value(0).toInt();
        m_arrowHeld = key == Qt::Key_Up || key == Qt::Key_Down;
    });
    on(QStringLiteral("keyup"), [this](const QVariantList &a) {
        m_arrowHeld = false;
        return trigger(QStringLiteral("ue_keyup"), a);
    });
    on(QStringLiteral("ue_keyup"), [this] {
        if (!ib_select)
            return;
        ib_select = false;
        const long current = findItem(ui::TreeNavigation::CurrentTreeItem);
        if (current > 0)
            trigger(QStringLiteral("selectionchanged"), {1, qlonglong(current)});
    });
    QTimer::singleShot(0, this, [this] { trigger(QStringLiteral("ue_post_constructor")); });
}

uo_tree_jz::~uo_tree_jz() = default;

void uo_tree_jz::record(const QString &kind, long handle, const QString &code, const QString &project)
{
    const int row = ids_jb->insertRow(0);
    ids_jb->setItem(row, 1, kind);
    ids_jb->setItem(row, 2, qlonglong(handle));
    ids_jb->setItem(row, 3, code);
    if (!project.isNull())
        ids_jb->setItem(row, 4, project);
}

long uo_tree_jz::itemOf(const QString &kind, const QString &code, const QString &project) const
{
    const int rows = ids_jb->rowCount();
    for (int row = 1; row <= rows; ++row) {
        if (ids_jb->getItemString(row, 1) != kind || ids_jb->getItemString(row, 3) != code)
            continue;
        if (kind == u"wy" && ids_jb->getItemString(row, 4) != project)
            continue;
        return long(ids_jb->getItemNumber(row, 2).toLongLong());
    }
    return 0;
}

bool uo_tree_jz::wf_xjjc(const QString &as_xmbm) const
{
    Transaction &t = sqlca();
    if (t.selectValue(QStringLiteral("select count(*) from tb_zl_xmb where trim(fds_sssj) = trim(?) and fdb_scbs = 0"), {as_xmbm}).toLongLong() > 0)
        return true;
    return t.selectValue(QStringLiteral("select count(*) from tb_zl_dlb where trim(fds_xmbm) = trim(?) and fdb_scbs = 0"), {as_xmbm}).toLongLong() > 0;
}

ui::TreeViewItem uo_tree_jz::projectItem(const QString &code, const QString &name) const
{
    return projectItem(code, name, wf_xjjc(code));
}

ui::TreeViewItem uo_tree_jz::projectItem(const QString &code, const QString &name, bool below)
{
    ui::TreeViewItem item;
    item.label = name;
    item.data = QStringLiteral("项目-") + code;
    item.pictureIndex = item.selectedPictureIndex = 1;
    item.children = below;
    return item;
}

ui::TreeViewItem uo_tree_jz::buildingItem(const QString &code, const QString &name)
{
    ui::TreeViewItem item;
    item.label = name;
    item.data = QStringLiteral("大楼-") + code;
    item.pictureIndex = item.selectedPictureIndex = 2;
    return item;
}

ui::TreeViewItem uo_tree_jz::typeItem(const QString &code, const QString &name)
{
    ui::TreeViewItem item;
    item.label = name;
    item.data = QStringLiteral("物业-") + code;
    item.pictureIndex = 8;
    item.selectedPictureIndex = 7;
    item.children = true;
    return item;
}

ui::TreeViewItem uo_tree_jz::roomItem(const QString &code, const QString &number)
{
    ui::TreeViewItem item;
    item.label = number;
    item.data = QStringLiteral("房间-") + code;
    item.pictureIndex = item.selectedPictureIndex = 3;
    return item;
}

void uo_tree_jz::ue_post_constructor()
{
    ids_jb->reset();
    for (long h = findItem(ui::TreeNavigation::RootTreeItem); h > 0; h = findItem(ui::TreeNavigation::RootTreeItem))
        deleteItem(h);
    WaitPointer wait;
    setRedraw(false);
    const Projects all;
    if (is_gjdbt.isEmpty())
        is_gjdbt = gs_ywdmc;
    ui::TreeViewItem root;
    root.label = is_gjdbt;
    root.data = kRoot;
    root.pictureIndex = root.selectedPictureIndex = 3;
    const long rootHandle = insertItemLast(0, root);

    const QSet<QString> granted = grantedCodes();
    QSet<QString> seen;
    QVector<Project> top;
    for (const Project &p : all.top)
        if (granted.contains(p.code))
            top.append(p);
    // A granted sub-project whose project above is not granted stands at the top, so that it can
    // be reached without showing the project above it.
    for (const auto &[p, above] : all.below)
        if (granted.contains(p.code) && !granted.contains(above))
            top.append(p);
    insertProjects(this, rootHandle, top, all, seen);
    expandItem(rootHandle);
    setRedraw(true);
}

void uo_tree_jz::getchilditem(long fjd, const QString &fbz, ui::TreeView *tv)
{
    WaitPointer wait;
    const Projects all;
    QSet<QString> seen{fbz.trimmed()};
    QVector<Project> below;
    for (const Project &p : all.children.value(fbz.trimmed()))
        if (p.granted)
            below.append(p);
    insertProjects(tv ? tv : this, fjd, below, all, seen);
}

void uo_tree_jz::insertProjects(ui::TreeView *tv, long handle, const QVector<Project> &level, const Projects &all,
                                QSet<QString> &seen)
{
    QVector<Project> shown;
    QVector<ui::TreeViewItem> items;
    for (const Project &p : level) {
        if (seen.contains(p.code))
            continue;
        seen.insert(p.code);
        shown.append(p);
        items.append(projectItem(p.code, p.name, p.below));
    }
    const QVector<long> handles = tv->insertItemsLast(handle, items);
    for (int i = 0; i < handles.size(); ++i)
        record(QStringLiteral("xm"), handles[i], shown[i].code);
    for (int i = 0; i < handles.size(); ++i) {
        QVector<Project> below;
        for (const Project &p : all.children.value(shown[i].code))
            if (p.granted)
                below.append(p);
        insertProjects(tv, handles[i], below, all, seen);
    }
}

void uo_tree_jz::wf_addwy(long al_handle, const QString &as_sjbm)
{
    setRedraw(false);
    auto c = sqlca().open(QStringLiteral("select f.fds_wylx, t.fds_lxmc from (select distinct fds_wylx from tb_zl_fczlb "
                                         "where trim(fds_xmbm) = trim(?) and fdb_scbs = 0 and fds_wylx is not null) f "
                                         "left join tb_zl_wylxb t on t.fds_lxbm = f.fds_wylx order by f.fds_wylx"),
                          {as_sjbm});
    while (c->fetch() == 0) {
        const QString code = c->value(0).toString().trimmed();
        const long h = insertItemLast(al_handle, typeItem(code, c->value(1).toString().trimmed()));
        record(QStringLiteral("wy"), h, code, as_sjbm);
    }
    setRedraw(true);
}

void uo_tree_jz::wf_adddl(long al_handle, const QString &as_sjbm, const QString &as_wylx, int ai_bz)
{
    QString sql = QStringLiteral("select d.fds_dlbm, d.fds_dlmc from tb_zl_dlb d where d.fds_xmbm = ? and d.fdb_scbs = 0");
    QVariantList args{as_sjbm};
    if (ai_bz == 1) {
        sql += QStringLiteral(" and not exists (select 1 from tb_zl_fczlb f where f.fds_dlbm = d.fds_dlbm "
                              "and f.fds_xmbm = ? and f.fdb_scbs = 0)");
        args << as_sjbm;
    } else if (ai_bz == 0) {
        sql += QStringLiteral(" and exists (select 1 from tb_zl_fczlb f where f.fds_dlbm = d.fds_dlbm "
                              "and f.fds_xmbm = ? and f.fdb_scbs = 0 and trim(f.fds_wylx) = trim(?))");
        args << as_sjbm << as_wylx;
    }
    sql += QStringLiteral(" order by d.fds_dldm");
    setRedraw(false);
    auto c = sqlca().open(sql, args);
    while (c->fetch() == 0) {
        const QString code = c->value(0).toString().trimmed();
        ui::TreeViewItem item = buildingItem(code, c->value(1).toString().trimmed());
        item.children = ai_bz == 0;
        const long h = insertItemLast(al_handle, item);
        record(QStringLiteral("dl"), h, code);
    }
    setRedraw(true);
}

void uo_tree_jz::wf_addfj(long al_handle, const QString &as_sjbm, const QString &as_wylx)
{
    setRedraw(false);
    QVector<ui::TreeViewItem> items;
    QStringList codes;
    {
        auto c = sqlca().open(QStringLiteral("select fds_fjh, fds_fcbm from v_tb_zl_fczlb where fds_dlbm = ? and fds_wylx = ? "
                                             "and fdb_scbs = 0 order by dy, lc, fh"),
                              {as_sjbm, as_wylx});
        while (c->fetch() == 0) {
            codes << c->value(1).toString().trimmed();
            items.append(roomItem(codes.last(), c->value(0).toString().trimmed()));
        }
    }
    // A building of thousands of rooms goes in as one level.
    const QVector<long> handles = insertItemsLast(al_handle, items);
    for (int i = 0; i < handles.size(); ++i)
        record(QStringLiteral("fj"), handles[i], codes[i]);
    setRedraw(true);
}

void uo_tree_jz::clicked(long handle)
{
    ui::TreeViewItem item;
    if (handle < 1 || getItem(handle, item) != 1 || childCount(handle) > 0)
        return;
    const QString kind = treeItemKind(item.data);
    const QString code = treeItemCode(item.data);
    if (il_xsfj == 2) {
        wf_adddl(handle, code, QString(), 2);
        return;
    }
    if (il_xsfj != 3)
        return;
    if (kind == u"项目") {
        wf_adddl(handle, code, QString(), 1);
        wf_addwy(handle, code);
        return;
    }
    if (kind != u"物业" && kind != u"大楼")
        return;
    ui::TreeViewItem above;
    getItem(findItem(ui::TreeNavigation::ParentTreeItem, handle), above);
    if (kind == u"物业")
        wf_adddl(handle, treeItemCode(above.data), code, 0);
    else
        wf_addfj(handle, code, treeItemCode(above.data));
}

std::unique_ptr<m_fczl> uo_tree_jz::roomMenu(const QString &room) const
{
    auto menu = std::make_unique<m_fczl>();
    QHash<QString, qlonglong> counts;
    {
        auto c = sqlca().open(QStringLiteral("select fds_rzlx, count(*) from tb_zl_rzdjb where trim(fds_fcbm) = trim(?) and fdb_scbs = 0 "
                                             "group by fds_rzlx"),
                              {room});
        while (c->fetch() == 0)
            counts[c->value(0).toString().trimmed()] = c->value(1).toLongLong();
    }
    if (counts.value(QStringLiteral("0")) == 0)
        menu->m_yzzl->setEnabled(false);
    if (counts.value(QStringLiteral("1")) == 0)
        menu->m_zlzl->setEnabled(false);
    if (counts.value(QStringLiteral("2")) == 0)
        menu->m_zhzl->setEnabled(false);
    return menu;
}

void uo_tree_jz::rightclicked(long handle)
{
    ui::TreeViewItem item;
    if (handle < 1 || getItem(handle, item) != 1 || childCount(handle) > 0 || treeItemKind(item.data) != u"房间")
        return;
    const QString room = treeItemCode(item.data);
    const std::unique_ptr<m_fczl> menu = roomMenu(room);
    message().StringParm = QString();
    const QPoint at = mapFromGlobal(QCursor::pos()) + QPoint(0, ui::units::toPixelsY(280));
    menu->popup(mapToGlobal(at), menu->m_a);
    const QString kind = message().StringParm;
    if (kind.isEmpty())
        return;
    gstru_cs cs;
    cs.s[1] = room;
    cs.s[2] = kind;
    ui::openWindow(QStringLiteral("w_zl_fjzz"), QVariant::fromValue(cs), ui::windowOf(this));
}

} // namespace vq
