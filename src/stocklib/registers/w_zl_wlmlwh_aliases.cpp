// The catalogue's page "详情信息": the current part's form and its aliases. An alias is added or
// changed in the grid and written with 保存, which numbers every new row after the part's key.
#include "stocklib/registers/w_zl_wlmlwh.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/record_codes.h"
#include "main/kit/save_question.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Units.h"

namespace vq {

namespace {

// Sets the grid-only edit flag without counting as a change to write.
void setEditFlag(ui::DwControl *dw, int row, int on)
{
    dw::DataStore *ds = dw->dataStore();
    ds->setItem(row, QStringLiteral("bs"), on);
    ds->setItemStatus(row, QStringLiteral("bs"), dw::Buffer::Primary, dw::ItemStatus::NotModified);
}

bool written(dw::ItemStatus s)
{
    return s == dw::ItemStatus::NewModified || s == dw::ItemStatus::DataModified;
}

} // namespace

void w_zl_wlmlwh::aliasPage()
{
    dw_3 = new ui::DwControl(tabpage_2);
    dw_3->setObjectName(QStringLiteral("dw_3"));
    dw_3->setDataObject(QStringLiteral("d_zl_wlbm_sheet"));
    dw_3->setGeometry(ui::units::toPixels(40, 950, 1760, 440));
    dw_3->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_3->setTransObject(&sqlca());
    gb_1 = new ui::GroupBox(tabpage_2, QStringLiteral("gb_1"), QStringLiteral("别名"));
    gb_1->setPosition(10, 880, 2570, 530);
    gb_1->lower();
    const struct { uo_cmd_pic **button; const char *name; const char *caption; const char *picture; int x, y; bool on; } buttons[] = {
        {&pb_5, "pb_5", "新增(&A)", ".\\bmp\\cmd\\new.gif", 1900, 970, true},
        {&pb_7, "pb_7", "修改(&M)", ".\\bmp\\cmd\\export.gif", 2240, 970, true},
        {&pb_6, "pb_6", "删除(&C)", ".\\bmp\\cmd\\delete.gif", 1900, 1120, true},
        {&pb_8, "pb_8", "保存(&S)", ".\\bmp\\cmd\\save.gif", 2240, 1120, false},
        {&pb_9, "pb_9", "取消(&B)", ".\\bmp\\cmd\\cancel.gif", 2070, 1270, false},
    };
    for (const auto &b : buttons) {
        *b.button = new uo_cmd_pic(tabpage_2, QString::fromLatin1(b.name), QString::fromUtf8(b.caption), QString::fromLatin1(b.picture));
        (*b.button)->setUnitPosition(b.x, b.y);
        (*b.button)->setEnabled(b.on);
    }

    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { pageSelected(a.value(1).toInt()); });
    dw_3->on(QStringLiteral("enter"), [this] {
        dw_3->pressKey(Qt::Key_Tab);
        return 1;
    });
    dw_3->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_3->setRow(a.value(2).toInt());
    });
    dw_3->on(QStringLiteral("retrieveend"), [this] {
        if (dw_3->rowCount() > 0 && dw_3->getRow() < 1)
            dw_3->setRow(1);
        aliasButtons();
    });
    dw_3->on(QStringLiteral("editchanged"), [this] { pb_8->setEnabled(true); });
    dw_3->on(QStringLiteral("itemchanged"), [this] { pb_8->setEnabled(true); });
    // A refused write is told once the save's transaction has ended.
    dw_3->on(QStringLiteral("dberror"), [] { return 1; });
    pb_5->on(QStringLiteral("clicked"), [this] { addAlias(); });
    pb_7->on(QStringLiteral("clicked"), [this] { modifyAlias(); });
    pb_8->on(QStringLiteral("clicked"), [this] { saveAliases(); });
    pb_6->on(QStringLiteral("clicked"), [this] { deleteAlias(); });
    pb_9->on(QStringLiteral("clicked"), [this] { cancelAliases(); });
    typedWorkOptOut(pb_9, "取消 reads the part's aliases again, dropping what is not saved: the drop the operator asks for");
    // The aliases are all the sheet takes typing in: a Yes to the close's or a refresh's question
    // saves them as 保存 does.
    on(QStringLiteral("ue_action_save"), [this] {
        dw_3->acceptText();
        if (dw_3->dataStore()->modifiedCount() > 0)
            saveAliases();
        setSaveResult(dw_3->dataStore()->modifiedCount() > 0 ? 3 : 0);
    });
}

void w_zl_wlmlwh::pageSelected(int newindex)
{
    if (newindex == 1) {
        dw_1->show();
        ii_tab = 1;
        return;
    }
    if (newindex != 2)
        return;
    ii_tab = 2;
    tabpage_2->setUpdatesEnabled(false);
    dw_1->hide();
    if (is_bm.isEmpty()) {
        dw_2->reset();
        dw_2->insertRow(0);
        aliasButtons();
    } else {
        f_setwhere(dw_2, QStringLiteral("fds_wlbm = ?"), {is_bm});
    }
    tabpage_2->setUpdatesEnabled(true);
}

void w_zl_wlmlwh::aliasButtons()
{
    // Aliases are added and changed only for a current part.
    const bool part = !is_bm.isEmpty();
    const bool row = dw_3->getRow() > 0;
    pb_7->setEnabled(row && part);
    pb_6->setEnabled(row);
    pb_5->setEnabled(part);
    pb_8->setEnabled(false);
    pb_9->setEnabled(false);
}

void w_zl_wlmlwh::editing()
{
    dw_3->setFocus();
    dw_3->setColumn(QStringLiteral("fds_bmmc"));
    pb_5->setEnabled(false);
    pb_6->setEnabled(false);
    pb_7->setEnabled(false);
    pb_9->setEnabled(true);
}

void w_zl_wlmlwh::addAlias()
{
    if (is_bm.isEmpty())
        return;
    const int row = dw_3->insertRow(0);
    dw_3->scrollToRow(row);
    dw_3->setRow(row);
    // Flagged, the new row is one to write: a save without its name is refused.
    dw_3->dataStore()->setItem(row, QStringLiteral("bs"), 1);
    editing();
}

void w_zl_wlmlwh::modifyAlias()
{
    const int row = dw_3->getRow();
    if (is_bm.isEmpty() || row < 1)
        return;
    setEditFlag(dw_3, row, 1);
    editing();
}

void w_zl_wlmlwh::saveAliases()
{
    dw_3->acceptText();
    dw::DataStore *ds = dw_3->dataStore();
    // Every row to be written needs a name.
    QList<int> rows;
    for (int row = 1; row <= ds->rowCount(); ++row) {
        if (!written(ds->getItemStatus(row, 0)))
            continue;
        if (ds->getItemString(row, QStringLiteral("fds_bmmc")).trimmed().isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("请输入别名名称！"));
            dw_3->setRow(row);
            dw_3->setFocus();
            dw_3->setColumn(QStringLiteral("fds_bmmc"));
            return;
        }
        rows.append(row);
    }
    QList<int> numbered;
    for (int row : rows)
        if (ds->getItemString(row, QStringLiteral("fds_bmbm")).trimmed().isEmpty())
            numbered.append(row);
    const QString part = m_aliasesOf;
    CodesUsedUp usedUp;
    auto attempt = [&]() -> bool {
        if (!numbered.isEmpty()) {
            const QStringList codes =
                next_codes(sqlca(), prefixedSequence(QStringLiteral("tb_zl_wlbmb"), QStringLiteral("fds_bmbm"), part, 2, QString()),
                           int(numbered.size()), usedUp);
            if (codes.size() != numbered.size())
                return false;
            for (int k = 0; k < numbered.size(); ++k) {
                ds->setItem(numbered[k], QStringLiteral("fds_bmbm"), codes[k]);
                ds->setItem(numbered[k], QStringLiteral("fds_wlbm"), part);
            }
        }
        for (int row : rows)
            ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        return ds->update(true, false) == 1;
    };
    if (saveRetrying(sqlca(), attempt) != 0) {
        // The codes go back: the next save numbers afresh.
        for (int row : numbered)
            ds->setItem(row, QStringLiteral("fds_bmbm"), QVariant());
        ui::messageBox(gs_ts, QStringLiteral("保存失败！"));
        return;
    }
    for (int row = 1; row <= ds->rowCount(); ++row)
        ds->setItem(row, QStringLiteral("bs"), 0);
    ds->resetUpdate();
    aliasButtons();
}

void w_zl_wlmlwh::deleteAlias()
{
    const int row = dw_3->getRow();
    if (row < 1)
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("你确定要删除该行吗？"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
        return;
    dw::DataStore *ds = dw_3->dataStore();
    const QVariant before = ds->getItem(row, QStringLiteral("fdb_scbs"));
    const dw::ItemStatus status = ds->getItemStatus(row, QStringLiteral("fdb_scbs"));
    ds->setItem(row, QStringLiteral("fdb_scbs"), 1);
    if (saveRetrying(sqlca(), [&] { return ds->update(true, false) == 1; }) != 0) {
        // The flag goes back, so that no later save deletes the alias unasked.
        ds->setItem(row, QStringLiteral("fdb_scbs"), before);
        ds->setItemStatus(row, QStringLiteral("fdb_scbs"), dw::Buffer::Primary, status);
        ui::messageBox(gs_ts, QStringLiteral("删除失败！"));
        return;
    }
    ds->resetUpdate();
    dw_2->trigger(QStringLiteral("retrieveend"));
    aliasButtons();
}

bool w_zl_wlmlwh::aliasesLeft(bool cancellable)
{
    // Through the kit: where the command (the tree's change, the close) has asked already, its
    // answer holds and nothing is asked twice.
    TypedWork work;
    work.forms = {dw_3};
    work.question = QStringLiteral("数据已更改,是否保存?");
    work.buttons = cancellable ? ui::Buttons::YesNoCancel : ui::Buttons::YesNo;
    // Not saved: they stay, still their own part's.
    work.save = [this] {
        saveAliases();
        if (dw_3->dataStore()->modifiedCount() > 0)
            return false;
        dw_3->reset();
        return true;
    };
    work.drop = [this] { dw_3->reset(); };
    return typedWorkFirst(work);
}

void w_zl_wlmlwh::cancelAliases()
{
    // Cancelled: what was typed goes, and the part's aliases are read again.
    dw_3->reset();
    dw_2->trigger(QStringLiteral("retrieveend"));
    aliasButtons();
}

} // namespace vq
