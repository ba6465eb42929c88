#pragma once
// The controls the SMS windows place alike: a label with its edit on one row, and the picture
// command button.

#include "runtime/ui/Controls.h"

namespace vq {

class uo_cmd_pic;

// st_<n> with `label` at the left (right-aligned to the edit), sle_<n> at `editX`, both on row `y`.
void labelledEdit(QWidget *parent, ui::StaticText *&st, ui::SingleLineEdit *&sle, const char *n, const char *label, int y,
                  int labelX, int editX, int editWidth);
// A picture command button `name` with its caption and designed picture.
uo_cmd_pic *pictureButton(QWidget *parent, const char *name, const char *caption, const char *picture, int x, int y,
                          int width = 340, int height = 96);

} // namespace vq
