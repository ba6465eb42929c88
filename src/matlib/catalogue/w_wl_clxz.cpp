#include "matlib/catalogue/w_wl_clxz.h"

#include "fun/conditions/conditions.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

const QString kNothing = QStringLiteral("ggg");

} // namespace

w_wl_clxz::w_wl_clxz() : ui::wroot_sheet(QStringLiteral("w_wl_clxz"), ui::WindowType::Response)
{
    setTitle(QStringLiteral("材料选择"));
    setSize(2560, 1500);
    setMenuClassName(QString());
    st_3 = new ui::StaticText(this, QStringLiteral("st_3"), QStringLiteral("过滤条件："));
    st_3->setPosition(37, 40, 280, 60);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("查询(&Q)"));
    cb_3->setPosition(1500, 28, 300, 84);
    cb_3->setDefaultButton(true);
    ddlb_1 = new ui::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->setPosition(320, 32, 400, 84);
    ddlb_1->setItems({QStringLiteral("材料编号"), QStringLiteral("材料名称"), QStringLiteral("助记码")});
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(740, 32, 720, 76);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(37, 140, 2480, 1160);
    struct Page { ui::UserObject **page; const char *name; const char *text; };
    const Page pages[] = {{&tabpage_1, "tabpage_1", "入库--材料选择"},
                          {&tabpage_2, "tabpage_2", "退库--材料选择"},
                          {&tabpage_3, "tabpage_3", "领料--材料选择"},
                          {&tabpage_4, "tabpage_4", "退料--材料选择"},
                          {&tabpage_5, "tabpage_5", "库存调整--材料选择"}};
    for (const Page &p : pages) {
        auto *page = new ui::UserObject(tab_1, QString::fromLatin1(p.name));
        page->setObjectName(QString::fromLatin1(p.name));
        page->setText(QString::fromUtf8(p.text));
        tab_1->openTab(page);
        tab_1->setPageVisible(page, false);
        *p.page = page;
    }
    dw_rk = new ui::DwControl(tabpage_1);
    dw_rk->setObjectName(QStringLiteral("dw_rk"));
    dw_rk->setDataObject(QStringLiteral("d_wl_clsxb_grid"));
    dw_rk->setGeometry(ui::units::toPixels(9, 12, 2440, 1020));
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消(&C)"));
    cb_2->setPosition(2200, 1330, 300, 84);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&Y)"));
    cb_1->setPosition(1860, 1330, 300, 84);

    for (ui::DwControl *list : {dw_rk}) {
        list->on(QStringLiteral("rowfocuschanged"), [list](const QVariantList &a) {
            if (a.value(0).toInt() != 0)
                list->setRow(a.value(0).toInt());
        });
        list->on(QStringLiteral("retrieveend"), [this, list] {
            // A single row to pick is picked once the retrieval has ended.
            if (list->rowCount() == 1)
                cb_1->post(QStringLiteral("clicked"));
            return 0;
        });
        list->on(QStringLiteral("doubleclicked"), [this, list](const QVariantList &a) {
            const int row = a.value(2).toInt();
            if (row != 0) {
                list->setRow(row);
                cb_1->trigger(QStringLiteral("clicked"));
            }
            return 0;
        });
        list->on(QStringLiteral("getfocus"), [this] { okIsDefault(true); });
    }
    sle_1->on(QStringLiteral("getfocus"), [this] { okIsDefault(false); });
    cb_3->on(QStringLiteral("clicked"), [this] { query(); });
    cb_1->on(QStringLiteral("clicked"), [this] { pick(); });
    cb_2->on(QStringLiteral("clicked"), [this] { cancel(); });
    on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            cancel();
        return 0;
    });
    on(QStringLiteral("resize"), [this] { f_center(this); });
    // The close box: nothing picked.
    on(QStringLiteral("close"), [this] {
        if (!ib_close) {
            message().StringParm = kNothing;
            message().PowerObjectParm = QVariant();
        }
    });
    on(QStringLiteral("open"), [this] { opened(); });
}

void w_wl_clxz::opened()
{
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        is_cs = message().PowerObjectParm.value<gstru_cs>();
    const QString mode = is_cs.s.value(1);
    // The pages whose lists stand; the others come with the stock view and the requisitions.
    struct Mode { const char *name; ui::UserObject *page; ui::DwControl *list; };
    const Mode modes[] = {{"rk", tabpage_1, dw_rk}};
    for (const Mode &m : modes) {
        if (mode == QLatin1String(m.name)) {
            tab_1->setPageVisible(m.page, true);
            idw_tab = m.list;
        }
    }
    if (!idw_tab) {
        ui::messageBox(gs_ts, QStringLiteral("参数调用错误！"));
        cancel();
        return;
    }
    tab_1->selectTab(tab_1->pageCount() > 0 ? 1 : 0);
    idw_tab->setTransObject(&sqlca());
    // The opener narrows by a column of a fixed list; its text is a value, never SQL.
    const QString column = is_cs.s.value(2);
    const QString text = is_cs.values.value(0).toString().trimmed();
    if ((column == QLatin1String("fds_clbh") || column == QLatin1String("fds_clmc")) && !text.isEmpty()) {
        const BoundCondition c = containsLiteral(column, text);
        f_setwhere(idw_tab, c.sql, c.values);
    } else {
        idw_tab->retrieve();
    }
    idw_tab->setReadOnly(true);
    ddlb_1->selectItem(1);
    idw_tab->setFocus();
    okIsDefault(true);
}

void w_wl_clxz::okIsDefault(bool ok)
{
    // Enter in a list picks; Enter in the filter box runs the query.
    cb_1->setDefaultButton(ok);
    cb_3->setDefaultButton(!ok);
}

void w_wl_clxz::query()
{
    if (!idw_tab)
        return;
    const QString chosen = ddlb_1->text();
    const QString column = chosen == QStringLiteral("材料编号")   ? QStringLiteral("fds_clbh")
                           : chosen == QStringLiteral("材料名称") ? QStringLiteral("fds_clmc")
                                                                  : QStringLiteral("fds_zjm");
    const QString text = sle_1->text().trimmed();
    if (text.isEmpty()) {
        idw_tab->retrieve();
    } else {
        const BoundCondition c = containsLiteral(column, text);
        f_setwhere(idw_tab, c.sql, c.values);
    }
    sle_1->setFocus();
    okIsDefault(false);
}

void w_wl_clxz::pick()
{
    if (!idw_tab || idw_tab->rowCount() == 0 || idw_tab->getRow() < 1)
        return;
    dw::DataStore *ds = idw_tab->dataStore();
    const int row = idw_tab->getRow();
    auto text = [&](const char *column) {
        const QVariant v = ds->getItem(row, QString::fromLatin1(column));
        return v.isNull() ? QString() : v.toString();
    };
    auto number = [&](const char *column) { return ds->getItem(row, QString::fromLatin1(column)).toDouble(); };
    gstru_cs result;
    result.s[1] = text("fds_clbm");
    result.s[2] = text("fds_clmc");
    result.s[3] = text("fds_gg");
    result.s[4] = text("fds_xh");
    result.s[5] = text("fds_dw");
    result.d[1] = number("fdn_bzjj");
    result.d[2] = number("fdn_bzllj");
    ib_close = true;
    closeWithReturn(QVariant::fromValue(result));
}

void w_wl_clxz::cancel()
{
    ib_close = false;
    closeWithReturn(kNothing);
}

VQ_REGISTER_WINDOW(w_wl_clxz);

} // namespace vq
