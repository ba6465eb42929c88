#pragma once
// A general parameter record passed between windows in one object: windows, DataWindow controls,
// texts and decimals. The object members refer to objects their windows own.

#include "runtime/core/Decimal.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <QMetaType>
#include <QPointer>
#include <QString>

namespace vq {

struct gstru_parm {
    QPointer<ui::Window> win1;
    QPointer<ui::Window> win2;
    QPointer<ui::Window> win3;
    QPointer<ui::DwControl> dw1;
    QPointer<ui::DwControl> dw2;
    QPointer<ui::DwControl> dw3;
    QPointer<ui::DwControl> dw4;
    QString s1;
    QString s2;
    QString s3;
    QString s4;
    QPointer<ui::Window> win4;
    Decimal d1;
    Decimal d2;
    QString s5;
};

} // namespace vq

Q_DECLARE_METATYPE(vq::gstru_parm)
