#include "matlib/catalogue/w_wl_wlgl.h"

#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "main/kit/control_right.h"
#include "main/kit/m_work.h"
#include "main/kit/sheet_menu.h"
#include "main/kit/sheet_save_right.h"
#include "main/kit/sheet_tabs.h"
#include "main/kit/uo_datawindow.h"
#include "matlib/catalogue/MasterFilePage.h"
#include "matlib/receipts/ReceiptPage.h"
#include "matlib/receipts/ReturnPage.h"
#include "matlib/requisitions/RequisitionPage.h"
#include "matlib/returns_from_use/ReturnFromUsePage.h"
#include "matlib/stock_adjustment/StockAdjustmentPage.h"
#include "runtime/ui/Menu.h"

namespace vq {

w_wl_wlgl::w_wl_wlgl() : ui::wroot_sheet(QStringLiteral("w_wl_wlgl"))
{
    setTitle(QStringLiteral("物料管理"));
    setTag(QStringLiteral("物料管理"));
    setSize(3424, 2168);
    // The module chosen to open this sheet: choosing another one later leaves its rights alone.
    m_module = gs_mk_id;
    buildPages();
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(46, 1784, 3186, 80);
    sle_1->setDisplayOnly(true);
    sle_1->lower();

    m_receipts = std::make_unique<ReceiptPage>(this);
    m_returns = std::make_unique<ReturnPage>(this);
    m_requisitions = std::make_unique<RequisitionPage>(this);
    m_returnsFromUse = std::make_unique<ReturnFromUsePage>(this);
    m_adjustments = std::make_unique<StockAdjustmentPage>(this);
    m_suppliers = std::make_unique<MasterFilePage>(
        this, dw_da, dw_1,
        MasterFileRules{QStringLiteral("tb_wl_gysb"), QStringLiteral("fds_gysbm"), QStringLiteral("fds_gysbh"),
                        QStringLiteral("fds_gysmc"), 4, QStringLiteral("请输入供应商名称"), QStringLiteral("请输入供应商编号"),
                        QStringLiteral("供应商编号重复"), QStringLiteral("供应商编码已用完，不能再增加供应商！"),
                        QStringLiteral("fds_khyh"), false});
    m_materials = std::make_unique<MasterFilePage>(
        this, dw_cl, dw_2,
        MasterFileRules{QStringLiteral("tb_wl_clsxb"), QStringLiteral("fds_clbm"), QStringLiteral("fds_clbh"),
                        QStringLiteral("fds_clmc"), 5, QStringLiteral("请输入材料名称"), QStringLiteral("请输入材料编号"),
                        QStringLiteral("材料编号重复"), QStringLiteral("材料编码已用完，不能再增加材料！"), QString(),
                        true});

    for (const char *e : {"ue_action_new", "ue_action_save", "ue_action_del", "ue_action_refresh", "ue_action_query"})
        on(QString::fromLatin1(e), [this, e] {
            if (idw_tab)
                idw_tab->trigger(QString::fromLatin1(e));
        });
    on(QStringLiteral("ue_action_openedit"), [this] {
        if (!idw_tab)
            return;
        idw_tab->setReadOnly(false);
        idw_tab->trigger(QStringLiteral("ue_action_OpenEdit"));
    });
    on(QStringLiteral("ue_action_closeedit"), [this] {
        if (!idw_tab)
            return;
        idw_tab->setReadOnly(true);
        idw_tab->trigger(QStringLiteral("ue_action_CloseEdit"));
    });
    on(QStringLiteral("ue_move_first"), [this] { move(1); });
    on(QStringLiteral("ue_move_prior"), [this] { move(idw_list ? idw_list->getRow() - 1 : 0); });
    on(QStringLiteral("ue_move_next"), [this] { move(idw_list ? idw_list->getRow() + 1 : 0); });
    on(QStringLiteral("ue_move_last"), [this] { move(idw_list ? idw_list->rowCount() : 0); });

    on(QStringLiteral("open"), [this] {
        // The rights first: they would show again an item without a right of its own.
        if (gs_czybm != QLatin1String("00000000"))
            f_power_set(im_work, m_module);
        for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"}) {
            if (ui::MenuItem *i = item(n)) {
                i->setVisible(false);
                i->setToolbarItemVisible(false);
            }
        }
        switchPage(tab_1->selectedTab());
    });
}

w_wl_wlgl::~w_wl_wlgl() = default;

bool w_wl_wlgl::saveRightHeld() const
{
    return sheetSaveRightHeld(m_module);
}

void w_wl_wlgl::buildPages()
{
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(46, 132, 3296, 1812);
    openTabPages(tab_1, {{&tabpage_1, "tabpage_1", "入库登记", "CheckIn!"},
                         {&tabpage_2, "tabpage_2", "退货登记", "CheckOut!"},
                         {&tabpage_3, "tabpage_3", "领料登记", "Custom038!"},
                         {&tabpage_4, "tabpage_4", "退料登记", "Custom080!"},
                         {&tabpage_5, "tabpage_5", "供应商档案", "Custom026!"},
                         {&tabpage_6, "tabpage_6", "材料属性", "Custom073!"},
                         {&tabpage_7, "tabpage_7", "库存调整", "Custom004!"}});
    auto form = [](ui::UserObject *page, const char *name, const char *object, int x, int y, int w, int h) {
        auto *dw = new uo_datawindow(page, QString::fromLatin1(name));
        if (object)
            dw->setDataObject(QString::fromLatin1(object));
        dw->setGeometry(ui::units::toPixels(x, y, w, h));
        return dw;
    };
    auto list = [](ui::UserObject *page, const char *name, const char *object, int x, int y, int w, int h) {
        auto *dw = new ui::DwControl(page);
        dw->setObjectName(QString::fromLatin1(name));
        if (object)
            dw->setDataObject(QString::fromLatin1(object));
        dw->setGeometry(ui::units::toPixels(x, y, w, h));
        return dw;
    };
    auto button = [](ui::UserObject *page, const char *name, const char *text, int x, int y = 756, int w = 370, int h = 80) {
        auto *b = new ui::CommandButton(page, QString::fromLatin1(name), QString::fromUtf8(text));
        b->setPosition(x, y, w, h);
        b->setEnabled(false);
        return b;
    };
    dw_3 = list(tabpage_1, "dw_3", nullptr, 27, 32, 859, 1616);
    dw_rk = form(tabpage_1, "dw_rk", nullptr, 942, 40, 2286, 708);
    st_1 = new ui::StaticText(tabpage_1, QStringLiteral("st_1"), QStringLiteral("入库单明细"));
    st_1->setPosition(942, 772, 400, 56);
    cb_rk = button(tabpage_1, "cb_rk", "入库确定(&R)", 1449);
    bindNoRight(cb_rk, "the receipt's confirmation reads no right of its own: enabled by the document's state alone");
    cb_1 = button(tabpage_1, "cb_1", "新增(&N)", 2016);
    cb_2 = button(tabpage_1, "cb_2", "删除(&D)", 2418);
    cb_3 = button(tabpage_1, "cb_3", "选择材料(&K)", 2821);
    dw_rkmx = list(tabpage_1, "dw_rkmx", nullptr, 942, 844, 2286, 804);

    cb_ck = button(tabpage_2, "cb_ck", "退货确定(&R)", 1422, 556, 402, 84);
    st_2 = new ui::StaticText(tabpage_2, QStringLiteral("st_2"), QStringLiteral("退库明细单"));
    st_2->setPosition(937, 584, 400, 56);
    cb_6 = button(tabpage_2, "cb_6", "选择材料(&K)", 2793, 556, 402, 84);
    cb_5 = button(tabpage_2, "cb_5", "删除(&D)", 2386, 556, 402, 84);
    cb_4 = button(tabpage_2, "cb_4", "新增(&N)", 1979, 556, 402, 84);
    dw_ckmx = list(tabpage_2, "dw_ckmx", nullptr, 914, 644, 2281, 1000);
    dw_ck = form(tabpage_2, "dw_ck", nullptr, 942, 56, 2286, 492);
    dw_4 = list(tabpage_2, "dw_4", nullptr, 27, 32, 859, 1616);
    for (auto [a, b] : {std::pair<QWidget *, QWidget *>{cb_4, dw_ckmx}, {dw_ckmx, cb_6}, {cb_6, cb_5}, {cb_5, cb_ck}, {cb_ck, dw_4}})
        QWidget::setTabOrder(a, b);

    cb_ll = button(tabpage_3, "cb_ll", "领料确定(&R)", 1422, 556, 402, 84);
    dw_9 = list(tabpage_3, "dw_9", nullptr, 0, 0, 10, 10);
    dw_9->setVisible(false);
    cb_9 = button(tabpage_3, "cb_9", "删除(&D)", 2386, 556, 402, 84);
    cb_8 = button(tabpage_3, "cb_8", "新增(&N)", 1979, 556, 402, 84);
    cb_7 = button(tabpage_3, "cb_7", "选择材料(&K)", 2793, 556, 402, 84);
    st_3 = new ui::StaticText(tabpage_3, QStringLiteral("st_3"), QStringLiteral("领料明细单"));
    st_3->setPosition(937, 584, 400, 56);
    dw_llmx = list(tabpage_3, "dw_llmx", nullptr, 914, 644, 2281, 1000);
    dw_5 = list(tabpage_3, "dw_5", nullptr, 27, 32, 859, 1616);
    dw_ll = form(tabpage_3, "dw_ll", nullptr, 942, 16, 2286, 536);

    // The pages of the other documents bring their own layouts and events.
    dw_6 = list(tabpage_4, "dw_6", nullptr, 18, 32, 859, 1616);
    dw_7 = list(tabpage_4, "dw_7", nullptr, 914, 64, 2281, 508);
    dw_tl = form(tabpage_4, "dw_tl", nullptr, 910, 304, 2267, 264);
    st_4 = new ui::StaticText(tabpage_4, QStringLiteral("st_4"), QStringLiteral("退料明细单"));
    st_4->setPosition(923, 556, 402, 48);
    dw_tlmx = list(tabpage_4, "dw_tlmx", nullptr, 914, 648, 2277, 1000);
    dw_8 = list(tabpage_4, "dw_8", nullptr, 1893, 900, 795, 468);
    dw_8->setVisible(false);
    dw_10 = list(tabpage_4, "dw_10", nullptr, 1006, 912, 873, 488);
    dw_10->setVisible(false);
    for (auto [a, b] : {std::pair<QWidget *, QWidget *>{dw_7, dw_tl}, {dw_tl, dw_tlmx}, {dw_tlmx, dw_6}})
        QWidget::setTabOrder(a, b);
    dw_kc = form(tabpage_7, "dw_kc", nullptr, 1088, 44, 2094, 656);
    cb_12 = button(tabpage_7, "cb_12", "材料选择", 2789, 720, 402, 84);
    st_5 = new ui::StaticText(tabpage_7, QStringLiteral("st_5"), QStringLiteral("调整明细："));
    st_5->setPosition(1134, 724, 402, 48);
    cb_11 = button(tabpage_7, "cb_11", "删除(&D)", 2386, 720, 402, 84);
    cb_10 = button(tabpage_7, "cb_10", "新增(&N)", 1984, 720, 402, 84);
    dw_11 = list(tabpage_7, "dw_11", nullptr, 46, 28, 1038, 748);
    dw_tzmx = form(tabpage_7, "dw_tzmx", nullptr, 37, 808, 3182, 844);
    dw_12 = list(tabpage_7, "dw_12", nullptr, 1518, 32, 809, 432);
    dw_12->setWindowTitle(QStringLiteral("库存盘亏使用"));
    dw_12->setVisible(false);
    dw_13 = list(tabpage_7, "dw_13", nullptr, 2313, 32, 823, 432);
    dw_13->setWindowTitle(QStringLiteral("库存盘盈使用"));
    dw_13->setVisible(false);
    for (auto [a, b] : {std::pair<QWidget *, QWidget *>{cb_10, dw_tzmx}, {dw_tzmx, cb_12}, {cb_12, dw_11}, {dw_11, cb_11}})
        QWidget::setTabOrder(a, b);

    dw_da = form(tabpage_5, "dw_da", "d_wl_gyswh", 914, 192, 2281, 1332);
    dw_1 = list(tabpage_5, "dw_1", "d_wl_wlgl_grid", 18, 32, 859, 1616);
    dw_cl = form(tabpage_6, "dw_cl", "d_wl_clsxb", 919, 24, 2290, 1608);
    dw_2 = list(tabpage_6, "dw_2", "d_wl_clsxb_grid", 46, 32, 859, 1600);

    tab_1->selectTab(1);
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { switchPage(a.value(1).toInt()); });
}

void w_wl_wlgl::switchPage(int index)
{
    struct Target { ui::DwControl *tab; ui::DwControl *list; };
    const Target targets[] = {{dw_rk, dw_3}, {dw_ck, dw_4}, {dw_ll, dw_5}, {dw_tl, dw_6},
                              {dw_da, dw_1}, {dw_cl, dw_2}, {dw_kc, dw_11}};
    if (index < 1 || index > 7)
        return;
    // What is being typed on the page left stays there as typed.
    if (idw_tab)
        idw_tab->acceptText();
    idw_tab = targets[index - 1].tab;
    idw_list = targets[index - 1].list;
    idw_tab->trigger(QStringLiteral("ue_ztjc"));
}

void w_wl_wlgl::move(int row)
{
    if (!idw_list || row < 1 || row > idw_list->rowCount())
        return;
    idw_list->scrollToRow(row);
    idw_list->setRow(row);
}

ui::MenuItem *w_wl_wlgl::item(const char *name) const
{
    return m_items.find(im_work, name);
}

void w_wl_wlgl::enable(const char *name, bool on)
{
    // An item the operator holds no right to stays off, whatever the page asks.
    enableWithinRights(item(name), on, m_module);
}

void w_wl_wlgl::setModify(bool checked)
{
    setModifyChecked(im_work, checked);
}

void w_wl_wlgl::dropEditFlag()
{
    if (auto *menu = dynamic_cast<m_work *>(im_work))
        menu->beditable = false;
    if (ui::MenuItem *modify = item("m_operation_modify")) {
        modify->setChecked(false);
        modify->setToolbarItemDown(false);
    }
}

VQ_REGISTER_WINDOW(w_wl_wlgl);

} // namespace vq
