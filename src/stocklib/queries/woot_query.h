#pragma once
// The ancestor of the stock query sheets: one result grid and the buttons to search, print, export,
// filter and close. A descendant gives dw_1 its layout, is_bbmc its report code and the sheet its
// title in its constructor, adds its criteria, and overrides wf_setwhere (build the condition and
// retrieve) and wf_getbz (the criteria caption printed under the title). Nothing here retrieves
// the grid; it only reads the database.

#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <memory>

namespace vq {

namespace ui {
class pfc_dwsrv;
class pfc_sort;
} // namespace ui

class uo_cmd_help;
class uo_cmd_pic;

class woot_query : public ui::wroot_sheet {
    Q_OBJECT
public:
    explicit woot_query(const QString &className);
    ~woot_query() override;

    uo_cmd_pic *pb_2;    // 打印
    uo_cmd_pic *pb_5;    // 退出
    uo_cmd_help *pb_4;   // 帮助, hidden
    uo_cmd_pic *pb_1;    // 查询
    ui::DwControl *dw_1;
    uo_cmd_pic *pb_6;    // 导出
    uo_cmd_pic *pb_3;    // 筛选

    QString is_bbmc;
    ui::pfc_dwsrv *inv_dw = nullptr;
    std::unique_ptr<ui::pfc_sort> ipfc_sort;

    virtual int wf_setwhere() { return 0; }
    virtual QString wf_getbz() { return QString(); }

private:
    void loadDictionaries();
    int gridClicked(int xpos, int ypos, int row, const QString &dwo);
};

} // namespace vq
