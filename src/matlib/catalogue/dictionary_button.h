#pragma once
// The "…" buttons inside the module's forms: a button named "b_" and a column, whose tag holds the
// dictionary category of that column, opens the dictionary editor on the form's current row.

#include <QString>

namespace vq::ui {
class DwControl;
class Window;
}

namespace vq {

// Does nothing on row 0 or for a button not so named.
void openDictionaryButton(ui::Window *owner, ui::DwControl *form, int row, const QString &button);

} // namespace vq
