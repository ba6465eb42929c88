#include "rentlib/common/w_center.h"

namespace vq {

VQ_REGISTER_WINDOW(w_center);

} // namespace vq
