#include "carelib/funds/w_jj_qcye.h"

#include "carelib/funds/fund_row_codes.h"

#include "fun/conditions/conditions.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"

#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QSet>

#include <utility>
#include <vector>

namespace vq {

namespace {

// What makes a row one of a kind: its building, or on an estate row the estate.
struct FundKey {
    bool building = false;
    QString code;
};

// Every row's key, read once (index 0 unused).
std::vector<FundKey> fundKeys(const dw::DataStore *ds)
{
    const int xm = ds->columnNumber(QStringLiteral("fds_xmbm")), dl = ds->columnNumber(QStringLiteral("fds_dlbm"));
    std::vector<FundKey> keys(size_t(ds->rowCount()) + 1);
    for (int r = 1; r <= ds->rowCount(); ++r) {
        FundKey &k = keys[size_t(r)];
        k.code = ds->getItemString(r, dl).trimmed();
        k.building = !k.code.isEmpty();
        if (!k.building)
            k.code = ds->getItemString(r, xm).trimmed();
    }
    return keys;
}

QStringList column(const QString &sql, const QVariantList &values)
{
    QStringList out;
    std::unique_ptr<Cursor> c = sqlca().open(sql, values);
    while (c && c->fetch() == 0)
        out << c->value(0).toString().trimmed();
    return out;
}

} // namespace

w_jj_qcye::w_jj_qcye() : ui::wroot_sheet(QStringLiteral("w_jj_qcye"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("维修资金期初余额录入"));
    setSize(2200, 1500);

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(20, 20, 2150, 1260);
    auto page = [this](ui::UserObject *&tab, const char *name, const char *text, uo_datawindow *&dw, const char *dwName) {
        tab = new ui::UserObject(tab_1, QString::fromLatin1(name));
        tab->setObjectName(QString::fromLatin1(name));
        tab->setText(QString::fromUtf8(text));
        tab_1->openTab(tab);
        dw = new uo_datawindow(tab, QString::fromLatin1(dwName));
        dw->setDataObject(QStringLiteral("d_jj_qcyelr"));
        dw->setPosition(20, 20, 2080, 1120);
    };
    page(tabpage_1, "tabpage_1", "公共维修资金", dw_1, "dw_1");
    page(tabpage_2, "tabpage_2", "本体维修资金", dw_2, "dw_2");
    tab_1->selectTab(1);
    idw = dw_1;
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) {
        idw = a.value(1).toInt() == 2 ? dw_2 : dw_1;
    });
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("保存(&S)"));
    cb_2->setPosition(1450, 1330, 320, 96);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("关闭(&C)"));
    cb_1->setPosition(1830, 1330, 320, 96);
    for (uo_datawindow *dw : {dw_1, dw_2}) {
        dw->replace(QStringLiteral("itemerror"), [] { return 1; });
        // Typing replaces the value entered.
        dw->on(QStringLiteral("itemfocuschanged"), [dw] {
            if (auto *edit = qobject_cast<QLineEdit *>(dw->editor()))
                edit->setSelection(0, 100);
            return 0;
        });
    }
    // 保存 stores the page in view; a Yes at the close stores every page holding typing.
    declareSave(this, {.store =
                           [this] {
                               for (ui::DwControl *page : {static_cast<ui::DwControl *>(dw_1), static_cast<ui::DwControl *>(dw_2)})
                                   if (page->hasPendingChanges() && !savePage(page))
                                       return false;
                               return true;
                           },
                       // The right that lets 收费设置 show its 维修资金 button.
                       .right = SaveRight::openerOperation("01")});
    cb_2->on(QStringLiteral("clicked"), [this] {
        if (saveRightHeld(this))
            savePage(idw);
    });
    cb_1->on(QStringLiteral("clicked"), [this] { close(); });
    on(QStringLiteral("open"), [this] { opened(); });
}

void w_jj_qcye::opened()
{
    dw_1->setTransObject(&sqlca());
    dw_2->setTransObject(&sqlca());
    // Rows shown and rows prepared from the same grants, read now.
    const BoundCondition granted = projectScope(QStringLiteral("fds_xmbm"), gs_czybm);
    f_setwhere(dw_2, QStringLiteral("fds_dlbm <> '' and ") + granted.sql, granted.values);
    // Both pages offer the same estates and buildings: the lists are read once.
    for (const char *c : {"fds_xmbm", "fds_dlbm"}) {
        dw::DataStore *read = nullptr, *shown = nullptr;
        if (dw_2->dataStore()->getChild(QString::fromLatin1(c), read) == 1
            && dw_1->dataStore()->getChild(QString::fromLatin1(c), shown) == 1)
            read->shareData(shown);
    }
    f_setwhere(dw_1, QStringLiteral("fds_dlbm = '' and ") + granted.sql, granted.values);
    QSet<QString> estates, buildings;
    const int xm = dw_1->dataStore()->columnNumber(QStringLiteral("fds_xmbm"));
    const int dl = dw_1->dataStore()->columnNumber(QStringLiteral("fds_dlbm"));
    const int czy = dw_1->dataStore()->columnNumber(QStringLiteral("fds_czybm"));
    const int ywd = dw_1->dataStore()->columnNumber(QStringLiteral("fds_ywdbm"));
    for (int r = 1; r <= dw_1->rowCount(); ++r)
        estates.insert(dw_1->dataStore()->getItemString(r, xm).trimmed());
    for (int r = 1; r <= dw_2->rowCount(); ++r)
        buildings.insert(dw_2->dataStore()->getItemString(r, dl).trimmed());
    const QVariant operatorCode = gs_czybm, pointCode = gs_ywdbm;
    auto prepare = [&](ui::DwControl *dw, const QString &estate, const QString &building) {
        const int r = dw->insertRow(0);
        dw->setItem(r, xm, QVariant(estate));
        dw->setItem(r, czy, operatorCode);
        dw->setItem(r, ywd, pointCode);
        dw->setItem(r, dl, QVariant(building));
    };
    const QStringList live = column(QStringLiteral("select fds_xmbm from tb_zl_xmb where fdb_scbs = 0 and ") + granted.sql
                                        + QStringLiteral(" order by fds_xmbm"),
                                    granted.values);
    dw_1->setRedraw(false);
    dw_2->setRedraw(false);
    for (const QString &estate : live)
        if (!estates.contains(estate))
            prepare(dw_1, estate, QString());
    // Every live building of those estates at once, rather than one read per estate; both reads go
    // in estate order, so the buildings come estate by estate as the estates do.
    const QSet<QString> liveSet(live.cbegin(), live.cend());
    QList<std::pair<QString, QString>> missing;
    {
        std::unique_ptr<Cursor> c = sqlca().open(QStringLiteral("select fds_xmbm, fds_dlbm from tb_zl_dlb where fdb_scbs = 0 and ")
                                                     + granted.sql + QStringLiteral(" order by fds_xmbm, fds_dlbm"),
                                                 granted.values);
        while (c && c->fetch() == 0) {
            QString estate = c->value(0).toString().trimmed(), building = c->value(1).toString().trimmed();
            if (liveSet.contains(estate) && !buildings.contains(building))
                missing.append({std::move(estate), std::move(building)});
        }
    }
    for (const auto &[estate, building] : missing)
        prepare(dw_2, estate, building);
    dw_1->setRedraw(true);
    dw_2->setRedraw(true);
    const int width = dw_1->describe(QStringLiteral("fds_xmbm.width")).toInt() + dw_1->describe(QStringLiteral("fds_dlbm.width")).toInt();
    dw_1->modify(QStringLiteral("fds_xmbm.width=%1 fds_dlbm.visible=0 fds_dlbm_t.visible=0 fds_xmbm_t.width=%1").arg(width));
}

bool w_jj_qcye::savePage(ui::DwControl *page)
{
    dw::DataStore *ds = page->dataStore();
    page->acceptText();
    // A building held by two rows of the page is refused before anything is written.
    const std::vector<FundKey> keys = fundKeys(ds);
    QHash<QString, int> holders;
    holders.reserve(ds->rowCount());
    for (int r = 1; r <= ds->rowCount(); ++r)
        if (keys[size_t(r)].building)
            ++holders[keys[size_t(r)].code];
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (!ds->isRowNew(r) && !ds->isRowModified(r))
            continue;
        const FundKey &key = keys[size_t(r)];
        if (!key.building || holders.value(key.code) < 2)
            continue;
        const QString name = sqlca()
                                 .selectValue(QStringLiteral("select fds_dlmc from tb_zl_dlb where fds_dlbm = ?"), {key.code})
                                 .toString()
                                 .trimmed();
        ui::messageBox(gs_ts, QStringLiteral("大楼“%1”已有期初余额行，不能重复录入！").arg(name.isEmpty() ? key.code : name));
        page->setFocus();
        page->scrollToRow(r);
        page->setRow(r);
        page->setColumn(QStringLiteral("fds_dlbm"));
        return false;
    }
    CodesUsedUp usedUp;
    bool taken = false;
    auto store = [&]() -> bool {
        // A row another workstation stored meanwhile for one of these estates or buildings.
        // Codes by the building held, and by the estate for estate rows.
        QHash<QString, QString> storedBuildings, storedEstates;
        {
            std::unique_ptr<Cursor> c = sqlca().open(QStringLiteral("select fds_bm, fds_xmbm, fds_dlbm from tb_zx_qcye"));
            if (!c)
                return false;
            storedBuildings.reserve(ds->rowCount());
            int rc = 0;
            while ((rc = c->fetch()) == 0) {
                const QString building = c->value(2).toString().trimmed();
                if (building.isEmpty())
                    storedEstates.insert(c->value(1).toString().trimmed(), c->value(0).toString().trimmed());
                else
                    storedBuildings.insert(building, c->value(0).toString().trimmed());
            }
            if (rc < 0)
                return false;
        }
        const int bm = ds->columnNumber(QStringLiteral("fds_bm"));
        for (int r = 1; r <= ds->rowCount(); ++r) {
            const bool isNew = ds->getItemStatus(r, 0) == dw::ItemStatus::NewModified;
            if (!isNew && !ds->isRowModified(r))
                continue;
            const FundKey &key = keys[size_t(r)];
            const QHash<QString, QString> &stored = key.building ? storedBuildings : storedEstates;
            const auto it = stored.constFind(key.code);
            if (it != stored.cend() && (isNew || *it != ds->getItemString(r, bm).trimmed())) {
                taken = true;
                return false;
            }
        }
        if (!fund_row_codes(ds, QStringLiteral("tb_zx_qcye"), usedUp))
            return false;
        return ds->update(true, false) == 1;
    };
    if (saveRetrying(sqlca(), store) != 0) {
        if (taken)
            ui::messageBox(gs_ts, QStringLiteral("期初余额已被其他操作员录入，请重新打开！"));
        else if (!usedUp.tell())
            ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
        return false;
    }
    ds->resetUpdate();
    ui::beep();
    return true;
}

VQ_REGISTER_WINDOW(w_jj_qcye);

} // namespace vq
