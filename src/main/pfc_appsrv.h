#pragma once
// The application service ancestor: start-up from the INI file (work folder, title, connection of
// sqlca), then pfc_appinit for its descendant, then the launcher w_logo; the idle screen, the
// system error window and the clean-up at the end.
//
// Events: pfc_open (INI file name), pfc_appinit, pfc_close, pfc_idle, pfc_systemerror.
// The database keys are those of Transaction::loadSettings, in section "Database".

#include "runtime/ui/EventHost.h"

namespace vq {

class pfc_appsrv : public ui::EventHost {
public:
    pfc_appsrv();
    ~pfc_appsrv() override;

    QString hostWindowName() const override { return QStringLiteral("gnv_app"); }
    QString hostObjectName() const override { return QStringLiteral("pfc_appsrv"); }

    // Seconds without input before the idle screen comes.
    static constexpr int IdleSeconds = 600;
};

// Operators whose stored password is still a plain value get its hashed form (run at start-up,
// right after the schema is applied). Answers the rows changed, or -1 when the update failed.
int upgradeLegacyPasswords();

} // namespace vq
