// The shifts page: each duty post's shifts with their times, kept in one grid. A shift that a
// rota line uses cannot be deleted, told again inside the delete's transaction.
#include "tasklib/security/w_gz_bawh.h"
#include "tasklib/security/w_gz_bawh_shared.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

namespace vq {

using namespace bawh;

void w_gz_bawh::shiftForm()
{
    GridPage &g = describe(m_shifts, dw_bc, "tb_ba_bcwhb", "fds_bcbm", 5);
    g.prefix = [] { return gs_ywdbm; };
    g.checks = [this](int row) {
        dw::DataStore *ds = dw_bc->dataStore();
        const auto noTime = [ds, row](const char *column) {
            const QDateTime t = ds->getItemDateTime(row, QString::fromLatin1(column));
            return !t.isValid() || t.time().toString(QStringLiteral("hh:mm")) == QLatin1String("00:00");
        };
        const QString post = ds->getItemString(row, QStringLiteral("fds_zdbm"));
        const QString name = ds->getItemString(row, QStringLiteral("fds_bcmc"));
        if (post.isEmpty())
            return stopAt(dw_bc, row, QStringLiteral("请选择岗位"), QStringLiteral("fds_zdbm"));
        if (name.isEmpty())
            return stopAt(dw_bc, row, QStringLiteral("请输入班次名称"), QStringLiteral("fds_bcmc"));
        for (int j = row + 1; j <= ds->rowCount(); ++j) {
            if (ds->getItemString(j, QStringLiteral("fds_zdbm")) == post && ds->getItemString(j, QStringLiteral("fds_bcmc")) == name)
                return stopAt(dw_bc, row, QStringLiteral("第%1行与第%2行岗位和班次重复!").arg(row).arg(j), QString());
        }
        if (noTime("fdd_kssj"))
            return stopAt(dw_bc, row, QStringLiteral("请输入开始时间"), QStringLiteral("fdd_kssj"));
        if (noTime("fdd_jssj"))
            return stopAt(dw_bc, row, QStringLiteral("请输入结束时间"), QStringLiteral("fdd_jssj"));
        return true;
    };
    // A rota line another workstation saves meanwhile keeps its shift.
    g.inUse = [](const QString &code) -> int {
        const QVariant n = sqlca().selectValue(QStringLiteral("select count(*) from tb_ba_bapbb where trim(fds_bcbm) = trim(?)"), {code});
        if (sqlca().SQLCode != 0)
            return -1;
        return whole(n) > 0 ? 1 : 0;
    };
    g.inUseText = QStringLiteral("该班次在排班表中已经被使用,不能删除!");
    g.saved = [this] { dw_bc->trigger(QStringLiteral("ue_clicked")); };
    gridHandlers(g);

    dw_bc->declare(QStringLiteral("ue_clicked"));
    dw_bc->on(QStringLiteral("ue_clicked"), [this] { shiftPosts(); });
    dw_bc->on(QStringLiteral("ue_ztjc"), [this] { wf_kz(idw_tab, QStringLiteral("fds_bcbm")); });
    dw_bc->on(QStringLiteral("ue_action_new"), [this] {
        const int row = dw_bc->insertRow(0);
        dw_bc->scrollToRow(row);
        dw_bc->setRow(row);
        dw_bc->setReadOnly(false);
        // The posts first: the cell's editor opens on the list as it stands.
        dw_bc->trigger(QStringLiteral("ue_clicked"));
        dw_bc->setFocus();
        dw_bc->setColumn(QStringLiteral("fds_zdbm"));
    });
    dw_bc->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_bc->setRow(a.value(2).toInt());
        return 0;
    });
    dw_bc->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        if (a.value(2).toString().compare(QLatin1String("b_fds_zdbm"), Qt::CaseInsensitive) != 0)
            return 0;
        if (a.value(0).toInt() > 0)
            dw_bc->setRow(a.value(0).toInt());
        openDictionary(dw_bc, QStringLiteral("040"), QStringLiteral("fds_zdbm"), false);
        dw_bc->trigger(QStringLiteral("ue_clicked"));
        return 0;
    });
}

void w_gz_bawh::shiftPosts()
{
    // The posts read only while the form is read-only; a line being edited chooses live ones.
    dw::DataStore *child = nullptr;
    if (dw_bc->dataStore()->getChild(QStringLiteral("fds_zdbm"), child) != 1 || !child)
        return;
    child->setTransObject(&sqlca());
    gf_setwhere(child, dw_bc->readOnly() ? QStringLiteral("fds_bm = '040'") : QStringLiteral("fds_bm = '040' and fdb_scbs = 0"));
}

} // namespace vq
