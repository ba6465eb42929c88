// Adding objects and columns at the press point, the notice SELECT's column ids, deleting.
#include "finlib/w_jktzd.h"

namespace vq {

void w_jktzd::wireAdding() {}
QString w_jktzd::wf_add(const QString &, int, int) { return {}; }
QString w_jktzd::wf_add(int, int, const QString &) { return {}; }
QString w_jktzd::wf_changeid(const QString &as_syn, const QString &) { return as_syn; }
QString w_jktzd::wf_changeid() { return {}; }
void w_jktzd::ue_del() {}

} // namespace vq
