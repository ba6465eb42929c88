#include "syslib/operators/uo_ddlb_picker.h"

#include "runtime/ui/Units.h"

namespace vq {

uo_ddlb_picker::uo_ddlb_picker(QWidget *parent, const QString &className, const QString &label,
                               const std::function<void(const QString &)> &onEditChanged)
    : ui::UserObject(parent, className)
{
    setObjectName(className);
    setFont(QFont(QStringLiteral("宋体"), 9));
    resize(ui::units::toPixelsX(946), ui::units::toPixelsY(152));
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), label);
    st_1->setPosition(14, 60, 274, 48);
    ddlb_1 = new ui::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->setPosition(293, 48, 571, 84);

    declare(QStringLiteral("ue_editchanged"));
    if (onEditChanged)
        on(QStringLiteral("ue_editchanged"), [onEditChanged](const QVariantList &a) { onEditChanged(a.value(0).toString()); });
    on(QStringLiteral("ue_finditem"), [this](const QVariantList &a) { return ue_finditem(a.value(0).toString()); });
    ddlb_1->on(QStringLiteral("selectionchanged"), [this] { picked(); });
}

} // namespace vq
