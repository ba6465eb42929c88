#pragma once
// Stock pictures: names ending in "!" ("Save!", "Print!", "Custom072!", "VCRFirst!") stand for
// built-in images. Those the menus use are icons of the desktop's icon theme chosen by what their
// items do; the others are drawn tiles, one distinct tile per name. Any other name is a file under
// the work folder.

#include <QIcon>
#include <QImage>
#include <QString>

namespace vq::ui {

inline constexpr const char *iconThemeName = "Adwaita";

bool isStockPicture(const QString &name);
// The theme icon's name for a stock picture; empty where the picture is a drawn tile.
QString stockThemeIconName(const QString &name);
// The theme's icon for a stock picture; null where it has a drawn tile or the theme lacks the icon.
QIcon stockThemeIcon(const QString &name);
// The theme icon where there is one, else the drawn tile.
QImage stockImage(const QString &name, int size = 24);
QImage stockTile(const QString &name, int size = 24);
// A stock picture, or the file (relative names under the work folder); a null icon when neither exists.
QIcon pictureIcon(const QString &name);

} // namespace vq::ui
