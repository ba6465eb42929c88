#include "finlib/w_cw_zbdy.h"

namespace vq {

// The room-meter page "房间仪表录入": which master meter each room reads its water, electricity and
// gas from. Its controls and their scripts come with the room links.
void w_cw_zbdy::buildRoomMeterPage()
{
}

} // namespace vq
