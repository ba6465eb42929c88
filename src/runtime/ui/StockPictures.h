#pragma once
// Stock pictures: names ending in "!" ("Save!", "Print!", "Custom072!", "VCRFirst!") stand for
// built-in images, one distinct image per name. Any other name is a file under the work folder.

#include <QIcon>
#include <QImage>
#include <QString>

namespace vq::ui {

bool isStockPicture(const QString &name);
QImage stockImage(const QString &name, int size = 24);
// A stock picture, or the file (relative names under the work folder); a null icon when neither exists.
QIcon pictureIcon(const QString &name);

} // namespace vq::ui
