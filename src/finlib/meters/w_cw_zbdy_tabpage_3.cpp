#include "finlib/meters/w_cw_zbdy.h"

#include "finlib/charges/uo_fsyf.h"
#include "finlib/meters/w_cw_zbdy_readings.h"
#include "main/kit/uo_datawindow.h"
#include "syslib/operators/uo_xmxz.h"

namespace vq {

// The master readings page "总表读数录入": the monthly readings of the master meters
// (w_cw_zbdy_readings); cb_3 "读虚拟总表" works on it.
void w_cw_zbdy::buildReadingsPage()
{
    auto *page = new w_cw_zbdy_readings(this, tabpage_3, dw_1, cb_3, ii_dex);
    st_3 = page->st_3;
    ddlb_3 = page->ddlb_3;
    tv_2 = page->tv_2;
    uo_3 = page->uo_3;
    uo_2 = page->uo_2;
    dw_2 = page->dw_2;
}

} // namespace vq
