#pragma once
// The system's application service: the ancestor's start-up plus the super-user check, which
// opens the first-run set-up w_admsin when the operators table has no super user "00000000".

#include "main/pfc_appsrv.h"

namespace vq {

class n_pfc_appsrv : public pfc_appsrv {
public:
    n_pfc_appsrv();
};

} // namespace vq
