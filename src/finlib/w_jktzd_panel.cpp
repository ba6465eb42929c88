// The font, size and style lists, the band height, preview and print, the attribute panel.
#include "finlib/w_jktzd.h"

namespace vq {

void w_jktzd::wirePanel() {}
void w_jktzd::ue_dyyl() {}
void w_jktzd::ue_dy() {}

} // namespace vq
