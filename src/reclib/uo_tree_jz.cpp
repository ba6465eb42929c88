#include "reclib/uo_tree_jz.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QTimer>

namespace vq {

namespace {

const QString kRoot = QStringLiteral("根结点");

// The codes of gs_sqxm (" in ('a','b')"), so that statements bind them.
QStringList grantedCodes()
{
    QStringList codes;
    const QString &s = gs_sqxm;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('\''))
            continue;
        QString code;
        for (++i; i < s.size(); ++i) {
            if (s[i] == QLatin1Char('\'')) {
                if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
                    code += QLatin1Char('\'');
                    ++i;
                    continue;
                }
                break;
            }
            code += s[i];
        }
        codes << code;
    }
    return codes;
}

} // namespace

QString treeItemKind(const QVariant &data)
{
    return data.toString().left(2);
}

QString treeItemCode(const QVariant &data)
{
    return data.toString().mid(3);
}

uo_tree_jz::uo_tree_jz(QWidget *parent, const QString &name) : ui::TreeView(parent, name), ids_jb(std::make_unique<dw::DataStore>())
{
    for (const char *p : {"bmp\\Horse.ico", "bmp\\Letters.ico", "bmp\\House.ico", "Custom035!", "Application5!",
                          "bmp\\Fldropen.ico", "DataWindow1!", "Library!"})
        addPicture(QString::fromLatin1(p));
    ids_jb->setDataObject(QStringLiteral("d_zl_tree"));
    declare(QStringLiteral("ue_post_constructor"));
    declare(QStringLiteral("ue_keyup"));
    on(QStringLiteral("ue_post_constructor"), [this] { rebuild(); });
    on(QStringLiteral("clicked"), [this](const QVariantList &a) { loadChildren(a.value(0).toLongLong()); });
    // Expanding an item that shows the mark loads what a click would.
    on(QStringLiteral("itempopulate"), [this](const QVariantList &a) { loadChildren(a.value(0).toLongLong()); });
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

void uo_tree_jz::record(const QString &kind, long handle, const QString &code)
{
    const int row = ids_jb->insertRow(0);
    ids_jb->setItem(row, QStringLiteral("lx"), kind);
    ids_jb->setItem(row, QStringLiteral("xm"), qlonglong(handle));
    ids_jb->setItem(row, QStringLiteral("zi"), code);
}

ui::TreeViewItem uo_tree_jz::projectItem(const QString &code, const QString &name) const
{
    Transaction &t = sqlca();
    const QVariant below = t.selectValue(
        QStringLiteral("select count(*) from tb_zl_xmb where fds_sssj = ? and fdb_scbs = 0"), {code});
    const QVariant buildings = t.selectValue(
        QStringLiteral("select count(*) from tb_zl_dlb where fds_xmbm = ? and fdb_scbs = 0"), {code});
    ui::TreeViewItem item;
    item.label = name;
    item.data = QStringLiteral("项目-") + code;
    item.pictureIndex = item.selectedPictureIndex = 1;
    item.children = below.toLongLong() > 0 || buildings.toLongLong() > 0;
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

void uo_tree_jz::rebuild()
{
    ids_jb->reset();
    setRedraw(false);
    for (long h = findItem(ui::TreeNavigation::RootTreeItem); h > 0; h = findItem(ui::TreeNavigation::RootTreeItem))
        deleteItem(h);
    ui::TreeViewItem root;
    root.label = is_gjdbt.isEmpty() ? gs_ywdmc : is_gjdbt;
    root.data = kRoot;
    root.pictureIndex = root.selectedPictureIndex = 3;
    const long rootHandle = insertItemLast(0, root);

    const QStringList granted = grantedCodes();
    QVector<QPair<QString, QString>> top;
    {
        auto c = sqlca().open(QStringLiteral(
            "select p.fds_xmbm, p.fds_xmmc, (select count(*) from tb_zl_xmb c where c.fds_sssj = p.fds_xmbm and c.fdb_scbs = 0) "
            "from tb_zl_xmb p where p.fdb_scbs = 0 and p.fds_sssj = '' order by p.fds_xmbm"));
        while (c->fetch() == 0)
            if (granted.contains(c->value(0).toString()) || c->value(2).toLongLong() > 0)
                top.append({c->value(0).toString(), c->value(1).toString()});
    }
    for (const auto &[code, name] : top) {
        const long h = insertItemLast(rootHandle, projectItem(code, name));
        record(QStringLiteral("xm"), h, code);
        getchilditem(h, code);
    }
    expandItem(rootHandle);
    setRedraw(true);
}

void uo_tree_jz::getchilditem(long handle, const QString &code)
{
    QVector<QPair<QString, QString>> below;
    {
        auto c = sqlca().open(QStringLiteral("select fds_xmbm, fds_xmmc from tb_zl_xmb where fds_sssj = ? and fdb_scbs = 0 "
                                             "and fds_xmbm in (select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?) order by fds_xmbm"),
                              {code, gs_czybm});
        while (c->fetch() == 0)
            below.append({c->value(0).toString(), c->value(1).toString()});
    }
    for (const auto &[sub, name] : below) {
        const long h = insertItemLast(handle, projectItem(sub, name));
        record(QStringLiteral("xm"), h, sub);
        getchilditem(h, sub);
    }
}

ui::TreeViewItem uo_tree_jz::typeItem(const QString &code, const QString &name)
{
    ui::TreeViewItem item;
    item.label = name;
    item.data = QStringLiteral("物业-") + code;
    item.pictureIndex = item.selectedPictureIndex = 4;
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

void uo_tree_jz::insertRows(long handle, const QString &kind, const QString &sql, const QVariantList &args)
{
    QVector<QPair<QString, QString>> rows;
    {
        auto c = sqlca().open(sql, args);
        while (c->fetch() == 0)
            rows.append({c->value(0).toString().trimmed(), c->value(1).toString().trimmed()});
    }
    for (const auto &[code, label] : rows) {
        ui::TreeViewItem item = kind == u"wy" ? typeItem(code, label) : kind == u"fj" ? roomItem(code, label) : buildingItem(code, label);
        // Under a type every building holds rooms of that type; beside the types none holds any.
        if (kind == u"dlwy")
            item.children = true;
        const long h = insertItemLast(handle, item);
        record(kind.left(2), h, code);
    }
}

void uo_tree_jz::loadChildren(long handle)
{
    ui::TreeViewItem item;
    if (handle < 1 || getItem(handle, item) != 1 || childCount(handle) > 0)
        return;
    const QString kind = treeItemKind(item.data);
    const QString code = treeItemCode(item.data);
    if (il_xsfj == 2) {
        if (kind == u"项目")
            insertRows(handle, QStringLiteral("dl"),
                       QStringLiteral("select fds_dlbm, fds_dlmc from tb_zl_dlb where fds_xmbm = ? and fdb_scbs = 0 order by fds_dldm"),
                       {code});
        return;
    }
    if (il_xsfj != 3)
        return;
    ui::TreeViewItem above;
    getItem(findItem(ui::TreeNavigation::ParentTreeItem, handle), above);
    if (kind == u"项目") {
        insertRows(handle, QStringLiteral("dl"),
                   QStringLiteral("select d.fds_dlbm, d.fds_dlmc from tb_zl_dlb d where d.fds_xmbm = ? and d.fdb_scbs = 0 "
                                  "and not exists (select 1 from tb_zl_fczlb f where f.fds_dlbm = d.fds_dlbm and f.fdb_scbs = 0) "
                                  "order by d.fds_dldm"),
                   {code});
        insertRows(handle, QStringLiteral("wy"),
                   QStringLiteral("select t.fds_lxbm, t.fds_lxmc from tb_zl_wylxb t where exists (select 1 from tb_zl_fczlb f "
                                  "where f.fds_xmbm = ? and f.fdb_scbs = 0 and f.fds_wylx = t.fds_lxbm) order by t.fds_lxbm"),
                   {code});
    } else if (kind == u"物业" && treeItemKind(above.data) == u"项目") {
        insertRows(handle, QStringLiteral("dlwy"),
                   QStringLiteral("select d.fds_dlbm, d.fds_dlmc from tb_zl_dlb d where d.fds_xmbm = ? and d.fdb_scbs = 0 "
                                  "and exists (select 1 from tb_zl_fczlb f where f.fds_dlbm = d.fds_dlbm and f.fdb_scbs = 0 "
                                  "and f.fds_wylx = ?) order by d.fds_dldm"),
                   {treeItemCode(above.data), code});
    } else if (kind == u"大楼" && treeItemKind(above.data) == u"物业") {
        insertRows(handle, QStringLiteral("fj"),
                   QStringLiteral("select fds_fcbm, fds_fjh from v_tb_zl_fczlb where fds_dlbm = ? and fds_wylx = ? and fdb_scbs = 0 "
                                  "order by dy, lc, fh"),
                   {code, treeItemCode(above.data)});
    }
}

} // namespace vq
