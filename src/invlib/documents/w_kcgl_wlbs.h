#pragma once
// "报损处理": stock lost or damaged written off as an issue of its warehouse (type "12"); the document
// sheet as it stands, its number and date captioned for a write-off, without a help button.

#include "stocklib/documents/w_rck_root.h"

namespace vq {

class w_kcgl_wlbs : public w_rck_root {
    Q_OBJECT
public:
    w_kcgl_wlbs();
};

} // namespace vq
