#pragma once
// What the drawing editors share: the choice of a picture file, a stored drawing's picture replaced
// at once, and the save of a drawing's row with its picture. Each tells its own failures.

#include "fun/transactions/numbering.h"

#include <QString>

namespace vq::ui {
class DwControl;
}

namespace vq {

// The file dialog of the picture types; the chosen path, or a null text when cancelled.
QString choosePictureFile();

// The picture of drawing `code` in `table` replaced by the file's bytes, whole or not at all; true
// once committed.
bool storePicture(const QString &table, const QString &code, const QString &path);

// Saves row 1 of `dw`: a stored drawing's fields alone, or a new drawing's row, its code drawn from
// `seq`, and the file's bytes, in one transaction, so that a failure stores neither. True once
// committed; nothing is asked while the transaction is open.
bool saveDrawing(ui::DwControl *dw, const QString &table, const CodeSequence &seq, const QString &path);

} // namespace vq
