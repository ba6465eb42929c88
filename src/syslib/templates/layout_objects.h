#pragma once
// What the template page editors do alike to one object of a shown layout: its font through the
// font dialog, and the text of a row's value as the layout reads it back as an initial value.

#include <QString>

#include <optional>

class QWidget;

namespace vq::ui {
class DwControl;
}

namespace vq {

// Font heights: the layout's points (negative) and a character height in pixels at 96 dpi.
long toCharacterHeight(long layoutHeight);
long toLayoutHeight(long characterHeight);

// The font dialog on `object`'s face, size, weight, effects and text colour; OK writes all seven
// back. False, and nothing changed, for an object without a font or on Cancel.
bool chooseObjectFont(ui::DwControl *dw, const QString &object, QWidget *owner);

// `column`'s value on `row` as an initial value: numbers exact, dates "yyyy-mm-dd", date-times
// "yyyy-mm-dd hh:mm:ss", texts as they are. None for a null value or a type with no such text.
std::optional<QString> initialValueText(const ui::DwControl *dw, int row, const QString &column);

} // namespace vq
