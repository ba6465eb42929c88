#pragma once
// The picture an image file's bytes hold, its format read from the bytes: what Qt's readers take
// (BMP, RLE, GIF, JPEG, PNG, ...) and Windows metafiles (WMF), which are drawn at the size their
// header records. Bytes that hold no readable picture give a null image.

#include <QByteArray>
#include <QImage>

namespace vq::ui {

QImage pictureFromBytes(const QByteArray &bytes);
// Whether the bytes begin as a Windows metafile does (placeable or plain header).
bool isMetafile(const QByteArray &bytes);

} // namespace vq::ui
