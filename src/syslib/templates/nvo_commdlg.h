#pragma once
// The font dialog over the dialog seam: the caller describes a font in the variables (its height
// as a character height in pixels at 96 dpi, negative, as font structures give it; its colour as
// red + 256 x green + 65536 x blue), calls fontdialog, and reads the choice back from them.

#include <QString>

namespace vq {

class nvo_commdlg {
public:
    long flags = 0;
    long hwndparent = 0;
    long rgbcolors = 0;
    int fonttype = 0;
    int sizemin = 0;
    int sizemax = 0;
    QString facename;
    long height = 0;
    long weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    // Scalable screen and printer fonts, effects, opened on the font given.
    static constexpr long kDefaultFlags = 131395;

    // True when the operator confirmed the dialog; a cancel clears the font description.
    bool fontdialog();
};

} // namespace vq
