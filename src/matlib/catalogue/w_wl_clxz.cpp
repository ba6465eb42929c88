#include "matlib/catalogue/w_wl_clxz.h"

#include "main/kit/save_question.h"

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
    declarePicker(this, "the materials chosen are handed back to the opener");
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
    auto list = [](ui::UserObject *page, const char *name, const char *object, int y, int height) {
        auto *dw = new ui::DwControl(page);
        dw->setObjectName(QString::fromLatin1(name));
        dw->setDataObject(QString::fromLatin1(object));
        dw->setGeometry(ui::units::toPixels(9, y, 2440, height));
        return dw;
    };
    dw_rk = list(tabpage_1, "dw_rk", "d_wl_clsxb_grid", 12, 1020);
    // The receipts of the material chosen above, from the opener's supplier, below it.
    dw_1 = list(tabpage_2, "dw_1", "d_wl_ckcx", 532, 500);
    dw_ck = list(tabpage_2, "dw_ck", "d_wl_kcb", 12, 508);
    dw_ll = list(tabpage_3, "dw_ll", "d_wl_kcb", 12, 1020);
    dw_tl = list(tabpage_4, "dw_tl", "d_wl_ltldj_grid", 12, 1020);
    dw_kc = list(tabpage_5, "dw_kc", "d_wl_kcb", 12, 1020);
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消(&C)"));
    cb_2->setPosition(2200, 1330, 300, 84);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&Y)"));
    cb_1->setPosition(1860, 1330, 300, 84);

    for (ui::DwControl *list : {dw_rk, dw_ck, dw_ll, dw_tl, dw_kc}) {
        list->on(QStringLiteral("rowfocuschanged"), [this, list](const QVariantList &a) {
            const int row = a.value(0).toInt();
            if (row == 0)
                return;
            list->setRow(row);
            if (list == dw_ck)
                receiptsOf(row);
        });
        list->on(QStringLiteral("retrieveend"), [this, list] {
            retrieved(list);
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
    // The lower list only moves its current row.
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        if (a.value(0).toInt() != 0)
            dw_1->setRow(a.value(0).toInt());
    });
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
    struct Mode { const char *name; ui::UserObject *page; ui::DwControl *list; };
    const Mode modes[] = {{"rk", tabpage_1, dw_rk}, {"ck", tabpage_2, dw_ck}, {"ll", tabpage_3, dw_ll},
                          {"tl", tabpage_4, dw_tl}, {"kc", tabpage_5, dw_kc}};
    for (const Mode &m : modes) {
        if (mode == QLatin1String(m.name)) {
            // The page of the mode comes first, the only one shown.
            if (tab_1->indexOf(m.page) > 0) {
                tab_1->removeTab(tab_1->indexOf(m.page));
                tab_1->openTab(m.page, 1);
            }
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
    // The requisitions' openers narrow nothing.
    const bool listed = !requisitions() && (column == QLatin1String("fds_clbh") || column == QLatin1String("fds_clmc"));
    if (listed && !text.isEmpty()) {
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
    // The requisitions are told by their number.
    const QString column = requisitions()                        ? QStringLiteral("fds_ltdh")
                           : chosen == QStringLiteral("材料编号")   ? QStringLiteral("fds_clbh")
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

void w_wl_clxz::retrieved(ui::DwControl *list)
{
    // The stock lists of the return and the requisition offer only what is in stock; the
    // requisitions only the confirmed ones.
    if (list == dw_ck || list == dw_ll) {
        if (list->rowCount() == 0)
            return;
        list->setFilter(QStringLiteral("kcsl > 0"));
        list->filter();
        if (list->rowCount() == 0)
            return;
        if (list == dw_ck)
            receiptsOf(1);
    } else if (list == dw_tl) {
        list->setFilter(QStringLiteral("fdb_sx = 1"));
        list->filter();
    }
    // A single row to pick is picked once the retrieval has ended.
    if (list->rowCount() == 1)
        cb_1->post(QStringLiteral("clicked"));
}

QString w_wl_clxz::supplier() const
{
    return is_cs.s.value(3).trimmed();
}

void w_wl_clxz::receiptsOf(int row)
{
    // Without a supplier no receipt line is offered: none can be told to be the return's.
    if (supplier().isEmpty()) {
        dw_1->reset();
        return;
    }
    f_setwhere(dw_1,
               QStringLiteral("tb_wl_rckmxb.fds_clbh = ? and tb_wl_rckzb.fds_jhlb = '订单入库' and tb_wl_rckzb.fds_gysbm = ?"),
               {dw_ck->dataStore()->getItemString(row, QStringLiteral("fds_clbm")), supplier()});
}

void w_wl_clxz::pick()
{
    if (!idw_tab || idw_tab->rowCount() == 0 || idw_tab->getRow() < 1)
        return;
    const int row = idw_tab->getRow();
    // A return to a supplier names the receipt it goes back against.
    const bool fromReceipt = idw_tab == dw_ck && !supplier().isEmpty();
    if (fromReceipt && (dw_1->rowCount() == 0 || dw_1->getRow() < 1))
        return;
    auto text = [](ui::DwControl *dw, int r, const char *column) {
        const QVariant v = dw->dataStore()->getItem(r, QString::fromLatin1(column));
        return v.isNull() ? QString() : v.toString();
    };
    auto number = [](ui::DwControl *dw, int r, const char *column) {
        return dw->dataStore()->getItem(r, QString::fromLatin1(column)).toDouble();
    };
    gstru_cs result;
    if (requisitions()) {
        result.s[1] = text(idw_tab, row, "fds_ltdh");
    } else {
        const char *columns[] = {"fds_clbm", "fds_clmc", "fds_gg", "fds_xh", "fds_dw"};
        for (int i = 0; i < 5; ++i)
            result.s[i + 1] = text(idw_tab, row, columns[i]);
        result.d[1] = number(idw_tab, row, "fdn_bzjj");
        result.d[2] = number(idw_tab, row, idw_tab == dw_kc ? "kcsl" : "fdn_bzllj");
        if (fromReceipt) {
            const int receipt = dw_1->getRow();
            result.d[1] = number(dw_1, receipt, "tb_wl_rckmxb_fdn_dj");
            result.s[6] = text(dw_1, receipt, "fds_kcbm");
            result.s[7] = text(dw_1, receipt, "fds_gysbm");
        }
    }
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
