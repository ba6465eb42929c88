#pragma once
// What several of the DwControl*.cpp files share; no part of the control's interface.

#include "runtime/dw/DwLayout.h"

#include <QPageLayout>
#include <QStringView>

namespace vq::ui::dwcontrol {

inline constexpr int PreviewGap = 16;   // pixels around and between preview pages

inline bool isKind(const dw::DwObject *o, const char16_t *kind)
{
    return o && o->kind == QStringView(kind);
}

// The default page of the preview when the layout names no paper: A4 with 10 mm margins.
inline QPageLayout previewBase()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

} // namespace vq::ui::dwcontrol
