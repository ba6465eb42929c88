// The canvas's events: press, click, pointer moves, release, scrolling, keys, the right button.
#include "finlib/w_jktzd.h"

namespace vq {

void w_jktzd::wireCanvas() {}
bool w_jktzd::ue_color(const QString &, bool) { return true; }
void w_jktzd::ue_r1() {}

} // namespace vq
