// The project grants of one operator ("项目授权"): the project tree twice, the granted projects on
// the left, the others on the right. Granting a project grants its parent and its direct
// sub-projects with it; withdrawing one takes its direct sub-projects, and the parent when no
// sub-project of it is left. Every button writes at once. Opened with the operator's code.
#include "fun/transactions/begin_trans.h"
#include "fun/transactions/f_getrownum.h"
#include "fun/transactions/numbering.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/operators/rights_grants.h"

namespace vq {

namespace {

// The module under which project grants are kept.
const QString GrantsModule = QStringLiteral("05_02");

// -1 when the count cannot be read: a grant is then neither added nor withdrawn on it.
long countOf(const QString &sql, const QVariantList &params)
{
    return long(usageCount(sqlca(), sql, params).value_or(-1));
}

struct Project {
    QString code;
    QString name;
};

// The live sub-projects of a project ("" : the top level), in the order of their numbers.
QList<Project> subProjects(const QString &parent)
{
    QList<Project> out;
    auto c = sqlca().open(QStringLiteral("select fds_xmbm, fds_xmmc from tb_zl_xmb where trim(fds_sssj) = trim(?) and fdb_scbs = 0 "
                                         "order by fds_xmdm"),
                          {parent});
    while (c->fetch() == 0)
        out.append({c->value(0).toString(), c->value(1).toString()});
    return out;
}

} // namespace

class w_xmsq : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_xmsq() : ui::wroot_sheet(QStringLiteral("w_xmsq"), ui::WindowType::Response)
    {
        setMenuClassName(QString());
        setTitle(QStringLiteral("项目授权"));
        setSize(2441, 1592);
        setFixedSize(size());
        setFont(QFont(QStringLiteral("宋体"), 9));
        auto *gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
        gb_1->setPosition(23, 16, 2327, 148);
        auto *st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("操作员名称："));
        st_1->setPosition(59, 64, 352, 56);
        sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
        sle_1->setPosition(421, 52, 699, 84);
        sle_1->setDisplayOnly(true);
        auto *st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("部门："));
        st_2->setPosition(1166, 72, 233, 48);
        st_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sle_2 = new ui::SingleLineEdit(this, QStringLiteral("sle_2"));
        sle_2->setPosition(1390, 60, 882, 84);
        sle_2->setDisplayOnly(true);
        auto *st_3 = new ui::StaticText(this, QStringLiteral("st_3"), QStringLiteral("已授权项目"));
        st_3->setPosition(27, 204, 914, 60);
        st_3->setFrameShape(QFrame::Box);
        tv_2 = tree("tv_2", 27);
        auto *st_4 = new ui::StaticText(this, QStringLiteral("st_4"), QStringLiteral("未授权项目"));
        st_4->setPosition(1431, 204, 914, 60);
        st_4->setFrameShape(QFrame::Box);
        tv_1 = tree("tv_1", 1431);
        auto button = [this](const char *name, const QString &text, int y) {
            auto *b = new ui::CommandButton(this, QString::fromLatin1(name), text);
            b->setPosition(987, y, 402, 84);
            return b;
        };
        cb_7 = button("cb_7", QStringLiteral("增加(&N)"), 404);
        cb_6 = button("cb_6", QStringLiteral("删除(&D)"), 504);
        auto *cb_3 = button("cb_3", QStringLiteral("全选(&A)"), 732);
        auto *cb_4 = button("cb_4", QStringLiteral("全清(&K)"), 832);
        auto *cb_5 = button("cb_5", QStringLiteral("关闭(&C)"), 1168);
        cb_7->setEnabled(false);
        cb_6->setEnabled(false);

        cb_7->on(QStringLiteral("clicked"), [this] {
            wf_single(tv_1, 1);
            refresh();
        });
        cb_6->on(QStringLiteral("clicked"), [this] {
            wf_single(tv_2, 0);
            refresh();
        });
        cb_3->on(QStringLiteral("clicked"), [this] { grantAll(); });
        cb_4->on(QStringLiteral("clicked"), [this] { withdrawAll(); });
        cb_5->on(QStringLiteral("clicked"), [this] { close(); });
        tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) {
            cb_7->setEnabled(a.value(1).toLongLong() != m_root.value(tv_1));
            cb_6->setEnabled(false);
        });
        tv_2->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) {
            cb_7->setEnabled(false);
            cb_6->setEnabled(a.value(1).toLongLong() != m_root.value(tv_2));
        });

        on(QStringLiteral("open"), [this] {
            setIcon(QStringLiteral("bmp\\vq2.ico"));
            is_czy = message().StringParm;
            QVariantList row;
            QString department;
            if (sqlca().selectInto(QStringLiteral("select fds_czyxm, fds_bmbm from tb_gy_czyb where fds_czybm = ?"), {is_czy}, row) == 0) {
                sle_1->setText(row.value(0).toString());
                department = row.value(1).toString();
            }
            if (sqlca().selectInto(QStringLiteral("select fds_bmmc from tb_gy_bmb where fds_bmbm = ?"), {department}, row) == 0)
                sle_2->setText(row.value(0).toString());
            refresh();
        });
    }

    QString is_czy;
    ui::TreeView *tv_1;   // not granted
    ui::TreeView *tv_2;   // granted

    // Rebuilds the tree of kind `ai_bz` (1 granted, 0 not) from the root (handle 0), or below an item.
    void wf_create(ui::TreeView *tv, long al_handle, const QString &as_xmbm, int ai_bz)
    {
        int level;
        if (al_handle == 0) {
            QString site = sqlca().selectValue(QStringLiteral("select fds_ywdmc from tb_gy_xtcsb")).toString();
            if (site.trimmed().isEmpty())
                site = QStringLiteral("项目结构");
            tv->setRedraw(false);
            if (const long old = tv->findItem(ui::TreeNavigation::RootTreeItem))
                tv->deleteItem(old);
            ui::TreeViewItem root;
            root.label = site;
            root.data = site;
            root.pictureIndex = 1;
            root.selectedPictureIndex = 5;
            al_handle = tv->insertItemFirst(0, root);
            m_root[tv] = al_handle;
            level = 2;
        } else {
            ui::TreeViewItem parent;
            tv->getItem(al_handle, parent);
            level = parent.level + 1;
        }
        for (const Project &p : subProjects(as_xmbm)) {
            if (wf_jcsj(p.code, ai_bz) <= 0)
                continue;
            ui::TreeViewItem item;
            item.label = p.name;
            item.data = p.code;
            item.pictureIndex = level;
            item.selectedPictureIndex = 5;
            wf_create(tv, tv->insertItemSort(al_handle, item), p.code, ai_bz);
        }
        if (level == 2) {
            tv->expandAll(m_root.value(tv));
            tv->setRedraw(true);
        }
    }

    // 1 when the project belongs in the tree of kind `ai_bz`: a project without sub-projects by its
    // own grant, one with sub-projects by the grants below it.
    int wf_jcsj(const QString &as_xmbm, int ai_bz)
    {
        const QList<Project> subs = subProjects(as_xmbm);
        if (subs.isEmpty()) {
            const long n = grants(as_xmbm);
            return (ai_bz == 1 ? n >= 1 : n == 0) ? 1 : 0;
        }
        for (const Project &s : subs) {
            const long n = grants(s.code);
            if (ai_bz == 1 ? n >= 1 : n == 0)
                return 1;
            if (wf_jcsj(s.code, ai_bz) == 1)
                return 1;
        }
        return 0;
    }

    // Grants (1) or withdraws (other) the project selected in `tv`.
    void wf_single(ui::TreeView *tv, int ai_bz)
    {
        const long h = tv->findItem(ui::TreeNavigation::CurrentTreeItem);
        if (h == 0 || h == m_root.value(tv) || !mayWrite())
            return;
        ui::TreeViewItem item;
        tv->getItem(h, item);
        const QString p = item.data.toString();
        // Retried, so that a project deleted meanwhile refuses the grant once, in its own words.
        const int rc = saveRetrying(sqlca(), [&] {
            const QString parent =
                sqlca().selectValue(QStringLiteral("select fds_sssj from tb_zl_xmb where trim(fds_xmbm) = trim(?)"), {p}).toString();
            if (sqlca().SQLCode == -1)
                return false;
            if (ai_bz == 1) {
                const long own = grants(p);
                if (own != 0)
                    return own > 0;
                if (!insertGrant(p) || (!parent.isEmpty() && !ensureGrant(parent)))
                    return false;
                for (const Project &s : subProjects(p))
                    if (!ensureGrant(s.code))
                        return false;
                return true;
            }
            if (!subProjects(p).isEmpty())
                return sqlca().execute(QStringLiteral("delete from tb_gy_xmsqb where fds_czybm = ? and fds_xmbm in "
                                                      "(select fds_xmbm from tb_zl_xmb where trim(fds_sssj) = trim(?))"),
                                       {is_czy, p}) == 0
                       && deleteGrant(p);
            if (!deleteGrant(p))
                return false;
            // The parent goes only when no grant under it is counted, unread included.
            if (parent.isEmpty())
                return true;
            const long left = countOf(QStringLiteral("select count(*) from tb_gy_xmsqb where fds_czybm = ? and fds_xmbm in "
                                                     "(select fds_xmbm from tb_zl_xmb where trim(fds_sssj) = trim(?) and fdb_scbs = 0)"),
                                      {is_czy, parent});
            return left >= 0 && (left > 0 || deleteGrant(parent));
        });
        if (rc != 0)
            ui::messageBox(gs_ts, ai_bz == 1 ? QStringLiteral("添加失败...!") : QStringLiteral("删除失败...!"), ui::Icon::Exclamation);
    }

private:
    ui::TreeView *tree(const char *name, int x)
    {
        auto *tv = new ui::TreeView(this, QString::fromLatin1(name));
        tv->setPosition(x, 264, 914, 1164);
        for (const char *picture : {"UserObject5!", "HOW!", "DataPipeline!", "DataWindow!", "Asterisk!"})
            tv->addPicture(QString::fromLatin1(picture));
        tv->setRootIsDecorated(true);
        tv->setMouseTracking(true);
        return tv;
    }

    void refresh()
    {
        wf_create(tv_1, 0, QString(), 0);
        wf_create(tv_2, 0, QString(), 1);
    }

    long grants(const QString &project)
    {
        return countOf(QStringLiteral("select count(*) from tb_gy_xmsqb where trim(fds_xmbm) = trim(?) and fds_czybm = ?"), {project, is_czy});
    }

    // The project granted unless it is already; false when the count or the insert failed.
    bool ensureGrant(const QString &project)
    {
        const long n = grants(project);
        return n > 0 || (n == 0 && insertGrant(project));
    }

    bool insertGrant(const QString &project)
    {
        return sqlca().execute(QStringLiteral("insert into tb_gy_xmsqb (fds_czybm, fds_ywdbm, fds_bm, fds_xmbm) values (?, ?, ?, ?)"),
                               {is_czy, gs_ywdbm, is_czy + project, project}) == 0;
    }

    bool deleteGrant(const QString &project)
    {
        return sqlca().execute(QStringLiteral("delete from tb_gy_xmsqb where fds_czybm = ? and trim(fds_xmbm) = trim(?)"), {is_czy, project}) == 0;
    }

    // Grants are kept by those who hold the rights module; the super user always may.
    bool mayWrite()
    {
        if (gs_czybm == SuperUserCode || rights::holdsModule(gs_czybm, GrantsModule))
            return true;
        ui::messageBox(gs_ts, QStringLiteral("您没有项目授权的权限!"), ui::Icon::Exclamation);
        return false;
    }

    void grantAll()
    {
        if (!mayWrite())
            return;
        const int rc = saveRetrying(sqlca(), [&] {
            QStringList missing;
            {
                auto c = sqlca().open(QStringLiteral("select fds_xmbm from tb_zl_xmb where fdb_scbs = 0 and fds_xmbm not in "
                                                     "(select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?)"),
                                      {is_czy});
                while (c->fetch() == 0)
                    missing << c->value(0).toString();
            }
            for (const QString &p : std::as_const(missing))
                if (!insertGrant(p))
                    return false;
            return true;
        });
        if (rc != 0) {
            ui::messageBox(gs_ts, QStringLiteral("添加失败...!"), ui::Icon::Exclamation);
            return;
        }
        refresh();
    }

    void withdrawAll()
    {
        if (!mayWrite())
            return;
        if (saveRetrying(sqlca(), [&] { return sqlca().execute(QStringLiteral("delete from tb_gy_xmsqb where fds_czybm = ?"), {is_czy}) == 0; })
            != 0) {
            ui::messageBox(gs_ts, QStringLiteral("清除失败...!"), ui::Icon::Exclamation);
            return;
        }
        refresh();
    }

    ui::SingleLineEdit *sle_1;
    ui::SingleLineEdit *sle_2;
    ui::CommandButton *cb_7;
    ui::CommandButton *cb_6;
    QHash<ui::TreeView *, long> m_root;
};

VQ_REGISTER_WINDOW(w_xmsq);

} // namespace vq

#include "w_xmsq.moc"
