#include "syslib/templates/nvo_commdlg.h"

#include "syslib/templates/bitor.h"
#include "runtime/ui/Dialogs.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <cmath>

namespace vq {

bool nvo_commdlg::fontdialog()
{
    if (flags == 0)
        flags = bitor_({131072, 3, 256, 64});
    QFont font(facename);
    // A character height in pixels at 96 dpi is three quarters of it in points.
    if (height != 0)
        font.setPointSizeF(std::abs(height) * 72.0 / 96.0);
    font.setWeight(QFont::Weight(std::clamp(int(weight == 0 ? 400 : weight), 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeout);
    QColor color(int(rgbcolors & 0xff), int((rgbcolors >> 8) & 0xff), int((rgbcolors >> 16) & 0xff));
    if (ui::dialogs().chooseFont(font, color) == 1) {
        facename = font.family();
        height = -std::lround(font.pointSizeF() * 96.0 / 72.0);
        weight = font.weight();
        italic = font.italic();
        underline = font.underline();
        strikeout = font.strikeOut();
        rgbcolors = color.red() + 256L * color.green() + 65536L * color.blue();
        return true;
    }
    fonttype = 0;
    facename.clear();
    height = 0;
    weight = 0;
    italic = underline = strikeout = false;
    return false;
}

} // namespace vq
