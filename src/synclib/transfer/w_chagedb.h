#pragma once
// "传输对象设置": the session's own database shown read-only above the central database's
// settings, which it saves into the file it is given.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_chagedb : public ui::wroot_response {
    Q_OBJECT
public:
    w_chagedb();

    QString is_ini;
    ui::SingleLineEdit *sle_db1 = nullptr, *sle_sev1 = nullptr, *sle_user1 = nullptr, *sle_pass1 = nullptr;
    ui::SingleLineEdit *sle_db2 = nullptr, *sle_sev2 = nullptr, *sle_user2 = nullptr, *sle_pass2 = nullptr;
    ui::CommandButton *cb_1 = nullptr, *cb_2 = nullptr;

    // The destination's settings typed and not yet saved.
    bool holdsTypedWork() const override;

private:
    void fill();
    void save();
    // Checks and writes the destination's settings; false, told, when one is missing.
    bool store();
    QStringList destination() const;
    QStringList m_loaded;
};

} // namespace vq
