#pragma once
// "建帐入库": the stock a warehouse already holds when its records start, entered as receipts of
// that warehouse (type "01"); the document sheet as it stands.

#include "stocklib/documents/w_rck_root.h"

namespace vq {

class w_rck_jzrk : public w_rck_root {
    Q_OBJECT
public:
    w_rck_jzrk();
};

} // namespace vq
