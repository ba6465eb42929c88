#include "finlib/meters/w_cw_zbdy.h"

#include "finlib/meters/w_cw_zbdy_rooms.h"
#include "reclib/pickers/uo_tree_jz.h"

namespace vq {

// The room-meter page "房间仪表录入": which master meter each room reads its water, electricity and
// gas from (w_cw_zbdy_rooms).
void w_cw_zbdy::buildRoomMeterPage()
{
    auto *page = new w_cw_zbdy_rooms(this, tabpage_2);
    dw_3 = page->dw_3;
    cb_2 = page->cb_2;
    st_4 = page->st_4;
    dw_fw = page->dw_fw;
    tv_3 = page->tv_3;
}

} // namespace vq
