#pragma once
// The colour picker: red, green and blue, each 0 to 255, on a scroll bar and an edit that show the
// same number, and a rounded swatch of the colour. A colour value is red + 256 × green +
// 65536 × blue. The holder sets the start with uf_set_rgb, reads uf_get_rgb, and may answer
// "color_changed", triggered once after every change the operator makes (never by uf_set_rgb).
// Arrows step by 10 and the bar beside the thumb by 50, stopping at 0 and 255.

#include "runtime/ui/Controls.h"

#include <QScrollBar>

namespace vq {

class u_color_selection : public ui::UserObject {
public:
    explicit u_color_selection(QWidget *parent = nullptr);

    void uf_set_rgb(long al_rgb);
    long uf_get_rgb() const;

    short ii_r = 0;
    short ii_g = 0;
    short ii_b = 0;

    ui::StaticText *st_3;
    ui::StaticText *st_2;
    ui::StaticText *st_1;
    QScrollBar *hsb_green;
    QScrollBar *hsb_red;
    ui::SingleLineEdit *sle_blue;
    ui::SingleLineEdit *sle_green;
    ui::SingleLineEdit *sle_red;
    QScrollBar *hsb_blue;
    QWidget *rr_1;

    // The swatch's fill as a colour value (white until the first change).
    long swatchColor() const;

private:
    struct Row {
        short *component;
        ui::SingleLineEdit *edit;
        QScrollBar *bar;
    };
    void barAction(const Row &row, int action);
    void edited(const Row &row);
    void paintSwatch();
    long m_fill = 16777215;
};

} // namespace vq
