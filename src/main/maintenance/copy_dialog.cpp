#include "main/maintenance/copy_dialog.h"

#include "fun/forms/f_center.h"
#include "main/frame/window_help.h"
#include "main/kit/save_question.h"

namespace vq {

copy_dialog::copy_dialog(const QString &className, const CopyDialogTexts &t, int width) : ui::wroot_response(className)
{
    setTitle(t.title);
    typedWorkOptOut(this, "a file chosen and copied at once: nothing typed can be pending");
    setTag(t.tag);
    setSize(width, 760);
    setFont(QFont(QStringLiteral("宋体"), 9));
    auto *gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), t.box);
    gb_1->setPosition(60, 30, width - 120, 380);
    for (int i = 0, y = 120; i < 3; ++i, y += 90) {
        auto *st = new ui::StaticText(this, t.lineNames[i], t.lines[i]);
        st->setPosition(130, y, width - 240, 72);
    }
    status = new ui::StaticText(this, t.statusName, t.status);
    status->setPosition(130, 460, width - 240, 72);
    cb_ok = new ui::CommandButton(this, QStringLiteral("cb_ok"), t.okText);
    cb_ok->setPosition(width - 950, 590, 380, 100);
    cb_cancel = new ui::CommandButton(this, QStringLiteral("cb_cancel"), QStringLiteral("关闭(&C)"));
    cb_cancel->setPosition(width - 510, 590, 380, 100);
    cb_cancel->setCancelButton(true);
    status->raise();

    cb_cancel->on(QStringLiteral("clicked"), [this] { close(); });
    installHelpKey(this);
    on(QStringLiteral("open"), [this] {
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        f_center(this);
    });
    on(QStringLiteral("resize"), [this] { f_center(this); });
}

} // namespace vq
