#include "finlib/w_cw_zbdy.h"

namespace vq {

// The master readings page "总表读数录入": the monthly readings of the master meters. Its controls
// and their scripts come with the readings.
void w_cw_zbdy::buildReadingsPage()
{
}

} // namespace vq
