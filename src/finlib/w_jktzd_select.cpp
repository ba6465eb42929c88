// Selection by kind, the design marks, the object list and the arrange commands.
#include "finlib/w_jktzd.h"

namespace vq {

void w_jktzd::wireSelection() {}
void w_jktzd::ue_xz() {}
void w_jktzd::ue_qc() {}
void w_jktzd::wf_boder(ui::DwControl *, int) {}
void w_jktzd::wf_zd() {}
void w_jktzd::ue_dq() {}

} // namespace vq
