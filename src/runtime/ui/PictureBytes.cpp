#include "PictureBytes.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace vq::ui {

namespace {

// A metafile may declare any extent; the drawing is held to this many pixels a side so that a
// damaged or hostile header cannot ask for gigabytes.
constexpr double MaxSide = 4096;

quint16 word(const QByteArray &b, int at)
{
    return quint16(uchar(b[at])) | quint16(uchar(b[at + 1])) << 8;
}

// The library draws text with fonts of its own choosing, by PostScript name, and fails a metafile
// when it finds none: every name is given one outline font the program's packages install.
wmfMapping *fontMap()
{
    static const QByteArray file = [] {
        for (const char *f : {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
            if (QFileInfo::exists(QString::fromLatin1(f)))
                return QByteArray(f);
        return QByteArray();
    }();
    static const char *const names[] = {"Times-Roman",      "Times-Italic",      "Times-Bold",      "Times-BoldItalic",
                                        "Helvetica",        "Helvetica-Oblique", "Helvetica-Bold",  "Helvetica-BoldOblique",
                                        "Courier",          "Courier-Oblique",   "Courier-Bold",    "Courier-BoldOblique",
                                        "Symbol",           "ZapfDingbats"};
    static wmfMapping map[std::size(names) + 1] = {};
    if (file.isEmpty())
        return nullptr;
    for (size_t i = 0; i < std::size(names); ++i) {
        map[i].name = const_cast<char *>(names[i]);
        map[i].mapping = const_cast<char *>(file.constData());
    }
    return map;
}

// Draws the metafile through the WMF library's GD layer into PNG bytes, then reads those.
QImage drawMetafile(const QByteArray &bytes)
{
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    options.font.ps = fontMap();
    wmfAPI *api = nullptr;
    unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (options.font.ps)
        flags |= WMF_OPT_FONTMAP;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    QImage image;
    QByteArray data = bytes;   // the library reads from a buffer it does not change
    wmf_gd_t *gd = WMF_GD_GetData(api);
    wmfD_Rect bbox{};
    unsigned int width = 0, height = 0;
    if ((gd->flags & WMF_GD_SUPPORTS_PNG) && wmf_mem_open(api, reinterpret_cast<unsigned char *>(data.data()), long(data.size())) == wmf_E_None) {
        if (wmf_scan(api, 0, &bbox) == wmf_E_None && wmf_display_size(api, &width, &height, 96, 96) == wmf_E_None && width > 0
            && height > 0) {
            // A placeable file draws its whole frame, which starts at the device's origin; a plain
            // one has no frame and draws what it covers.
            unsigned int points = 0, pointsHigh = 0;
            if (bytes.startsWith(QByteArrayLiteral("\xD7\xCD\xC6\x9A"))
                && wmf_display_size(api, &points, &pointsHigh, 72, 72) == wmf_E_None && points > 0 && pointsHigh > 0)
                bbox = {{0, 0}, {float(points), float(pointsHigh)}};
            const double shrink = std::min(1.0, MaxSide / std::max(width, height));
            gd->type = wmf_gd_png;
            gd->bbox = bbox;
            gd->width = std::max(1u, unsigned(std::lround(width * shrink)));
            gd->height = std::max(1u, unsigned(std::lround(height * shrink)));
            char *png = nullptr;
            size_t length = 0;
            FILE *out = open_memstream(&png, &length);
            if (out) {
                gd->file = out;
                gd->flags = (gd->flags & ~WMF_GD_OUTPUT_MEMORY) | WMF_GD_OUTPUT_FILE;
                const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
                // The PNG is written as the drawing ends, when the library lets go of it.
                wmf_mem_close(api);
                wmf_api_destroy(api);
                api = nullptr;
                std::fclose(out);
                if (played)
                    image.loadFromData(reinterpret_cast<const uchar *>(png), int(length), "PNG");
                std::free(png);
                return image;
            }
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return image;
}

} // namespace

bool isMetafile(const QByteArray &bytes)
{
    if (bytes.size() < 18)
        return false;
    // The placeable header's key, 0x9AC6CDD7 little-endian.
    if (bytes.startsWith(QByteArrayLiteral("\xD7\xCD\xC6\x9A")))
        return true;
    // A plain header: in memory (1) or on disk (2), nine words long, version 1.0 or 3.0.
    const quint16 type = word(bytes, 0), size = word(bytes, 2), version = word(bytes, 4);
    return (type == 1 || type == 2) && size == 9 && (version == 0x0100 || version == 0x0300);
}

QImage pictureFromBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    if (isMetafile(bytes))
        return drawMetafile(bytes);
    QImage image;
    image.loadFromData(bytes);
    return image;
}

} // namespace vq::ui
