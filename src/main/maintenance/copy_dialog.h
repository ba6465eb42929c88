#pragma once
// What the backup and restore dialogs share: a group box of three lines that read as one
// sentence, a status line below it and the two buttons, the window centred, with its icon and
// the help key.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

struct CopyDialogTexts {
    QString title, tag, box;
    QString lineNames[3], lines[3];
    QString statusName, status;
    QString okText;
};

class copy_dialog : public ui::wroot_response {
    Q_OBJECT
public:
    copy_dialog(const QString &className, const CopyDialogTexts &t, int width);

    ui::StaticText *status = nullptr;
    ui::CommandButton *cb_ok = nullptr, *cb_cancel = nullptr;
};

} // namespace vq
