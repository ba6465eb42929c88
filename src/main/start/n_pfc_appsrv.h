#pragma once
// The system's application service: the ancestor's start-up (INI file, sqlca, splash), extended
// in pfc_appinit by the session globals of the start, the hashing of plain stored passwords, and
// the super-user check, which opens the first-run set-up w_admsin when tb_gy_czyb has no "00000000".

#include "runtime/ui/pfc_appsrv.h"

namespace vq {

class n_pfc_appsrv : public ui::pfc_appsrv {
    Q_OBJECT
public:
    n_pfc_appsrv();

    // Seconds without input before the idle screen comes.
    static constexpr int IdleSeconds = 600;
};

// Operators whose stored password is still a plain value get its hashed form (at start-up, right
// after the schema is applied). Answers the rows changed, or -1 when the update failed.
int upgradeLegacyPasswords();

} // namespace vq
