#pragma once
// "辅料出库": auxiliary material issued from a warehouse (type "13"); the document sheet as it
// stands, its number and date captioned for an issue. Reached by name.

#include "stocklib/documents/w_rck_root.h"

namespace vq {

class w_kcgl_flck : public w_rck_root {
    Q_OBJECT
public:
    w_kcgl_flck();
};

} // namespace vq
