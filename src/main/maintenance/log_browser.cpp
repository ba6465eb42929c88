#include "main/maintenance/log_browser.h"

#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "fun/transactions/begin_trans.h"
#include "main/kit/control_right.h"
#include "main/kit/save_question.h"
#include "main/kit/save_right.h"
#include "main/kit/superuser.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwSaveAs.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Units.h"

namespace vq {

namespace {

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

// "column = ?" with its value, or "column is null" for a null value: the row as it stands.
QString matching(const QString &column, const QVariant &value, QVariantList &params)
{
    if (value.isNull() || !value.isValid())
        return column + QStringLiteral(" is null");
    params << value;
    return column + QStringLiteral(" = ?");
}

} // namespace

log_browser::log_browser(const LogBrowserSetup &setup) : ui::wroot_single(setup.className, ui::WindowType::Response), m_setup(setup)
{
    setTitle(setup.title);
    typedWorkOptOut(this, "a read-only list of the log whose deletes are stored at once: nothing typed can be pending");
    setTag(setup.tag);
    setSize(3035, 2000);
    setFixedSize(size());
    dw_master->setDataObject(setup.dataObject);
    dw_master->setGeometry(ui::units::toPixels(41, 40, 2903, 1696));

    const QFont font(QStringLiteral("宋体"), 9);
    auto button = [&](ui::CommandButton *&b, const char *name, const char *text, int x) {
        b = new ui::CommandButton(this, QString::fromLatin1(name), QString::fromUtf8(text));
        b->setPosition(x, 1776, 402, 84);
        b->setFont(font);
    };
    button(cb_5, "cb_5", "全部删除(&G)", 933);
    button(cb_4, "cb_4", "导出&Excel", 1335);
    button(cb_1, "cb_1", "删除(&D)", 1737);
    button(cb_3, "cb_3", "打印(&P)", 2139);
    button(cb_2, "cb_2", "退出(&X)", 2542);
    cb_2->setCancelButton(true);

    dw_master->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        headerClicked(a.value(3).toString());
        return 0;
    });
    dw_master->on(QStringLiteral("ue_key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_F1)
            trigger(QStringLiteral("ue_help"));
    });
    // Nothing after a retrieval, and no row is ever added to a log here.
    dw_master->replace(QStringLiteral("retrieveend"), [] {});
    dw_master->replace(QStringLiteral("ue_action_new"), [] {});

    cb_1->on(QStringLiteral("clicked"), [this] { deleteRow(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    cb_3->on(QStringLiteral("clicked"), [this] { printList(); });
    cb_4->on(QStringLiteral("clicked"), [this] { exportList(); });
    cb_5->on(QStringLiteral("clicked"), [this] { deleteAll(); });

    replace(QStringLiteral("open"), [this] {
        setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
        dw_master->setTransObject(&sqlca());
        dw_master->retrieve();
        if (gs_czybm != SuperUserCode)
            wf_power_set();
    });
}

void log_browser::wf_power_set()
{
    const std::pair<const char *, ui::CommandButton *> rights[] = {{"_08", cb_5}, {"_09", cb_4}, {"_10", cb_1}, {"_11", cb_3}};
    for (const auto &[code, b] : rights)
        bindRight(b, m_setup.module + QString::fromLatin1(code));
}

void log_browser::headerClicked(const QString &object)
{
    const auto column = m_setup.sortable.constFind(object);
    if (column != m_setup.sortable.constEnd()) {
        dw_master->setSort(*column + (ibl_sort ? QStringLiteral(" a") : QStringLiteral(" d")));
        ibl_sort = !ibl_sort;
    } else if (object == QLatin1String("t_1")) {
        dw_master->setSort(QString());
    }
    dw_master->sort();
}

void log_browser::deleteRow()
{
    const int row = dw_master->getRow();
    if (row < 1)
        return;
    if (ui::messageBox(gs_ts, m_setup.question, ui::Icon::Question, ui::Buttons::YesNo) != 1)
        return;
    // The buttons are the rights' face; each delete reads its own right when it runs.
    if (!rightHeldAtWrite(m_setup.module + QStringLiteral("_10")))
        return;
    dw::DataStore *ds = dw_master->dataStore();
    QVariantList params;
    // One after the other: the values go in the order of their places.
    QString where = matching(m_setup.timeColumn, ds->getItem(row, m_setup.timeColumn), params);
    where += QStringLiteral(" and ") + matching(m_setup.operatorColumn, ds->getItem(row, m_setup.operatorColumn), params);
    begin_trans();
    const bool ok = sqlca().execute(QStringLiteral("delete from ") + m_setup.table + QStringLiteral(" where ") + where, params) == 0;
    if (!ok) {
        rollback_trans();
        say(QStringLiteral("删除失败!"));
        return;
    }
    commit_trans();
    if (sqlca().SQLCode != 0) {
        rollback_trans();
        say(QStringLiteral("删除失败!"));
        return;
    }
    // The table has changed already: the list only lets the row go.
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    say(QStringLiteral("删除成功!"));
}

void log_browser::deleteAll()
{
    if (!rightHeldAtWrite(m_setup.module + QStringLiteral("_08")))
        return;
    begin_trans();
    if (sqlca().execute(QStringLiteral("delete from ") + m_setup.table) == 0)
        commit_trans();
    if (sqlca().SQLCode != 0) {
        rollback_trans();
        say(QStringLiteral("删除失败!"));
        return;
    }
    say(QStringLiteral("删除成功!"));
    dw_master->reset();
}

void log_browser::exportList()
{
    if (dw_master->getRow() < 1)
        return;
    cb_4->hide();
    ui::FileRequest r;
    r.title = QStringLiteral("另存为");
    r.filter = QStringLiteral("Excel Files (*.xlsx),*.xlsx");
    r.defaultExtension = QStringLiteral("xlsx");
    const bool saved = ui::dialogs().fileSave(r) == 1 && !r.path.isEmpty()
                       && dw::saveAs(*dw_master->dataStore(), r.path, dw::SaveAsType::XLSX, false) == 1;
    cb_4->show();
    if (saved)
        say(QStringLiteral("导出成功!"));
}

void log_browser::printList()
{
    if (dw_master->getRow() < 1)
        return;
    dw_master->print(true);
}

} // namespace vq
