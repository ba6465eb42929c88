#include "rights_fixture.h"

#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "runtime/ui/DwControl.h"


namespace vq::test {

void RightsDb::SetUp()
{
    UiDbTest::SetUp();
    // The departments the operators belong to, in the schema's own table.
    exec("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fdb_scbs, fds_ywdbm) values ('D0', '财务部', '', 0, '001')");
    exec("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fdb_scbs, fds_ywdbm) values ('D1', '客服部', '', 0, '001')");
    gs_czybm = SuperUserCode;
    gs_ywdbm = QStringLiteral("001");
}

void RightsDb::TearDown()
{
    UiDbTest::TearDown();
    gs_czybm.clear();
    gs_ywdbm.clear();
}

void RightsDb::exec(const QString &sql, const QVariantList &params)
{
    ASSERT_EQ(db().execute(sql, params), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
}

void RightsDb::addOperator(const QString &code, const QString &number, const QString &name, const QString &department, int scbs)
{
    exec("insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fds_bmbm, fds_ywdbm, fdb_scbs) values (?, ?, ?, ?, '001', ?)",
         {code, number, name, department, scbs});
}

void RightsDb::addProject(const QString &code, const QString &name, const QString &parent, const QString &number, int scbs)
{
    exec("insert into tb_zl_xmb (fds_xmbm, fds_xmmc, fds_sssj, fds_xmdm, fdb_scbs) values (?, ?, ?, ?, ?)", {code, name, parent, number, scbs});
}

void RightsDb::addRoom(const QString &room, const QString &project, int scbs)
{
    exec("insert into tb_zl_fczlb (fds_fcbm, fds_xmbm, fdb_scbs) values (?, ?, ?)", {room, project, scbs});
}

void RightsDb::grantProject(const QString &user, const QString &project)
{
    exec("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm, fds_bm, fds_ywdbm) values (?, ?, ?, '001')", {user, project, user + project});
}

QSet<QString> RightsDb::column(const QString &sql, const QVariantList &params)
{
    QSet<QString> out;
    auto c = reader().open(sql, params);
    while (c->fetch() == 0)
        out.insert(c->value(0).toString().trimmed());
    return out;
}

QSet<QString> RightsDb::catalogueModules(const QStringList &groups)
{
    QSet<QString> out;
    for (const QString &g : groups)
        out += column("select mk_id from cent_mk where group_id = ?", {g});
    return out;
}

QSet<QString> RightsDb::catalogueFunctions(const QStringList &groups)
{
    QSet<QString> out;
    for (const QString &g : groups)
        out += column("select gn_mk_id from cent_gn_mk where mk_id in (select mk_id from cent_mk where group_id = ?)", {g});
    return out;
}

void RightsDb::toggle(QWidget *w, const QString &dw, int row, const QString &column)
{
    ASSERT_TRUE(clickCheckBox(w, dw, row, column));
}

int RightsDb::rowOf(QWidget *w, const QString &dw, const QString &column, const QString &value)
{
    auto *d = control<ui::DwControl>(w, dw);
    for (int r = 1; d && r <= d->rowCount(); ++r)
        if (d->getItemString(r, column).trimmed() == value)
            return r;
    return 0;
}

QStringList RightsDb::ticks(QWidget *w, const QString &dw, const QString &column)
{
    QStringList out;
    auto *d = control<ui::DwControl>(w, dw);
    for (int r = 1; d && r <= d->rowCount(); ++r)
        out << d->getItemString(r, column);
    return out;
}

namespace {
void lines(ui::TreeView *tv, long h, int depth, QStringList &out)
{
    for (; h; h = tv->findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tv->getItem(h, item);
        out << QString(depth * 2, QLatin1Char(' ')) + item.label;
        lines(tv, tv->findItem(ui::TreeNavigation::ChildTreeItem, h), depth + 1, out);
    }
}
long find(ui::TreeView *tv, long h, const QVariant &data)
{
    for (; h; h = tv->findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tv->getItem(h, item);
        if (item.data == data)
            return h;
        if (const long below = find(tv, tv->findItem(ui::TreeNavigation::ChildTreeItem, h), data))
            return below;
    }
    return 0;
}
} // namespace

QStringList treeLines(ui::TreeView *tv)
{
    QStringList out;
    lines(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), 0, out);
    return out;
}

long treeItem(ui::TreeView *tv, const QVariant &data)
{
    return find(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), data);
}

} // namespace vq::test
