#pragma once
// Copies of the installed CJK faces whose character map sends no code point of the Kangxi radicals
// or the CJK radicals supplement (U+2E80 to U+2FDF) to a glyph. The installed faces give those
// radicals the same glyphs as the ideographs they look like, and a PDF's text names each glyph by
// the lowest code point that reaches it: printed "金额" would be found and copied as "⾦额". A copy
// names each glyph by its ideograph; a radical in the text falls back to another face.
//
// A copy is made once from the installed font, into the user's cache folder, and made again when
// the installed file changes. It keeps every table of the face but its character map and its names:
// it is a modified version under the font's licence, so it carries a family name of its own and
// none of the font's reserved names.

#include <QByteArray>
#include <QString>

namespace vq::ui {

struct FontCopy {
    QString family;   // the copy's family, empty when no copy could be made
    QString file;
};

// The copy of the face of `family` (as the installed font names it, e.g. "Noto Sans CJK SC") in the
// font collection or font file `source`, named `copyFamily`; made unless the cache holds it.
FontCopy radicalFreeCopy(const QString &source, const QString &family, const QString &copyFamily);

// The face's bytes with the radicals' code points gone from its character map and its names
// replaced; empty when `font` (a collection or a single face) holds no face of `family`.
QByteArray withoutRadicals(const QByteArray &font, const QString &family, const QString &copyFamily);

// The first code point and the last of the range the copies leave out.
constexpr char32_t RadicalsFirst = 0x2E80;
constexpr char32_t RadicalsLast = 0x2FDF;

} // namespace vq::ui
