// Saving the layout into its library entry, the unsaved-changes question, the overlay switch.
#include "finlib/w_jktzd.h"

namespace vq {

void w_jktzd::wireSaving() {}
void w_jktzd::ue_save() {}
void w_jktzd::ue_opentd() {}
void w_jktzd::ue_closetd() {}
void w_jktzd::ue_rechoose() {}
int w_jktzd::closeQuery() { return 0; }

} // namespace vq
