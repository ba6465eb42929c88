#pragma once
// Painting of a DataWindow layout: one code path for the screen, the print preview, the printer
// and PDF. Coordinates are pixels at 96 dpi; a printer painter is scaled to its resolution first.
//
// Objects are drawn band by band in layout order (a later object lies above an earlier one).
// Every property may carry an expression after a tab ("0\tif(fdb_bs = 1, 255, 0)"): the
// expression is evaluated for the row the band shows, and the text before the tab is the
// value when it fails.

#include "DwEditStyle.h"
#include "DwPainterPlan.h"
#include "TextInk.h"
#include "TextLayouts.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/dw/Expression.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vq::ui {

// Presentation style, from the layout's processing property: 0 freeform, 1 grid, 2 tabular, 3 crosstab.
enum class DwStyle { Freeform, Grid, Tabular, Crosstab };
DwStyle dwStyle(const dw::DwLayout &layout);
inline bool isGridLike(DwStyle s) { return s == DwStyle::Grid || s == DwStyle::Crosstab; }

// A colour number (red + 256 green + 65536 blue). Numbers with the transparent flag (536870912)
// give an invalid colour; the system colours window background, window text and button face
// give their usual colours.
QColor dwColor(qint64 number);
QColor dwColor(const QString &number, const QColor &fallback);

// A font from the layout's properties: face, height (negative: points; positive: layout units),
// weight (400 normal, 700 bold), italic, underline and strike-through flags. The Chinese faces
// are mapped onto the installed CJK fonts (Application::installFonts).
QFont dwFont(const QString &face, int height, int weight, bool italic, bool underline, bool strike);

// What a paint shows besides the data.
struct DwPaintState {
    int currentRow = 0;
    const std::vector<char> *selected = nullptr;   // by row - 1
    bool focusIndicator = false;
    bool gridLines = false;
    int width = 0;                                  // pixels the bands span (selection, lines)
    // A form on screen: boxed fields that take no typing (read-only, protected, out of the tab
    // order) are painted greyed, so that the operator sees what can be typed into.
    bool greyLockedFields = false;
    bool readOnly = false;
    // The first row of the screen or page: a suppressed repeating value shows there all the same.
    int firstRow = 0;
    // A page's area, in the coordinates the bands' origins are given in: what a band paints is
    // clipped to it with the band's own clip, one clip where two nested would cost a paged device
    // both again around every text it clips.
    std::optional<QRect> page;
};

class DwPainter {
public:
    DwPainter();
    ~DwPainter();
    DwPainter(const DwPainter &) = delete;
    DwPainter &operator=(const DwPainter &) = delete;

    // The layout and rows to paint; neither is owned. The painter notices by itself when the
    // layout changes: it compares `revision` (a number that moves on with every change of the
    // layout) or, without one, a fingerprint of the layout's properties before each use.
    void setSource(const dw::DwLayout *layout, const dw::ExprContext *rows, std::function<quint64()> revision = {});
    // With a revision, which objects alone changed since a revision (their places in the layout's
    // objects), or nothing when more did: those objects are read again, not the whole layout.
    using ChangedObjects = std::function<std::optional<std::vector<int>>(quint64 revision)>;
    void setSource(const dw::DwLayout *layout, const dw::ExprContext *rows, std::function<quint64()> revision,
                   ChangedObjects changed);
    // The layout as the registry parsed it, of which the source is a copy, or null: an object of the
    // source equal to the parsed one in its place takes a copy of the item made of that once.
    void setShared(std::shared_ptr<const dw::DwLayout> parsed) { m_shared = std::move(parsed); }
    // How often the whole layout was read: a change of a few objects' looks or places must not.
    quint64 fullCompiles() const { return m_fullCompiles; }
    const dw::DwLayout *layout() const { return m_layout; }
    const dw::ExprContext *rows() const { return m_rows; }
    // Rows seen through another context (the print's page numbers); null restores the source.
    void setContext(const dw::ExprContext *context) { m_context = context; }
    const dw::ExprContext &context() const { return m_context ? *m_context : *m_rows; }

    // Re-reads the layout when it changed; answers true when it did.
    bool sync();

    int bandHeight(BandKind kind, int level, const BandRun *run = nullptr) const;
    // The widest extent of all objects, in pixels.
    int layoutWidth();

    // Paints one band instance with its top-left corner at `origin`.
    void paintBand(QPainter &p, const BandRun &run, QPoint origin, const DwPaintState &state);
    void paintBand(QPainter &p, BandKind kind, int level, int row, int height, QPoint origin, const DwPaintState &state);

    // The object under a point of a band instance (`local` relative to the band's top-left);
    // the topmost one, or null.
    const dw::DwObject *objectAt(BandKind kind, int level, int row, QPoint local);
    // An object's rectangle in pixels relative to its band, for `row`; empty when it is hidden.
    QRect objectRect(const dw::DwObject &object, int row);
    bool objectVisible(const dw::DwObject &object, int row);
    // The band an object lies in, from its band property.
    static void objectBand(const dw::DwObject &object, BandKind &kind, int &level);
    // A property of an object for a row, its expression evaluated.
    QString property(const dw::DwObject &object, QStringView key, int row, const QString &def = QString());
    // A button object set "enabled=0" (a command that does nothing now) is drawn and pressed as disabled.
    bool buttonEnabled(const dw::DwObject &object, int row);
    // The text a column or computed field shows for a row (display format, code table, drop-down).
    QString displayText(const dw::DwObject &object, int row);
    // The font an object is drawn with, for a row.
    QFont objectFont(const dw::DwObject &object, int row);
    // A column named in the DataWindow's "sparse" list (names separated by tabs, commas or blanks)
    // that shows on `row` what it showed on the row above, as does every column listed before it:
    // its text is not drawn, except on `firstRow`, the first row of the screen or page.
    bool repeatsAbove(const dw::DwObject &object, int row, int firstRow);
    // What DwLayout::columnObject(column) and columnIndex(object.name()) answer, looked up in what
    // was compiled instead of searched for: the control asks them for every column on a row change.
    const dw::DwObject *columnObject(int column);
    int namedColumn(const dw::DwObject &object);

    struct Item;
    struct Made;

private:
    const Item *itemOf(const dw::DwObject &object);
    QRect itemRect(const Item &item, int row);
    void compile();
    // The items made of m_shared's objects, made on first use.
    std::shared_ptr<const Made> sharedItems() const;
    struct Reading;
    std::unique_ptr<Item> compileItem(const dw::DwObject &object, Reading &reading) const;
    void paintItem(QPainter &p, const Item &it, int row, const DwPaintState *state = nullptr);
    QImage image(const QString &file);

    const dw::DwLayout *m_layout = nullptr;
    std::shared_ptr<const dw::DwLayout> m_shared;
    const dw::ExprContext *m_rows = nullptr;
    const dw::ExprContext *m_context = nullptr;
    size_t m_fingerprint = 0;
    std::function<quint64()> m_revision;
    ChangedObjects m_changed;
    quint64 m_fullCompiles = 0;
    std::vector<std::unique_ptr<Item>> m_items;                // layout order
    // What the items were read from: a copy of each object (in layout order) and the table
    // columns, or nothing once items changed one by one. The next full read takes over the item of
    // an object equal to the one in its place instead of reading it again, so that a layout
    // emptied and put in again (a chart shown anew) is not read object by object; the items of the
    // layout before are kept to that read, then dropped.
    struct ReadFrom {
        std::vector<dw::DwObject> objects;
        std::vector<dw::PropertyMap> columns;
        bool valid = false;
    };
    void keepItems();
    ReadFrom m_readFrom;
    std::vector<std::unique_ptr<Item>> m_spare;
    ReadFrom m_spareFrom;
    QHash<QString, std::vector<Item *>> m_byBand;              // band key -> items in layout order
    QHash<QString, QImage> m_images;
    QHash<QString, QFont> m_fonts;
    TextLayouts m_layouts;
    std::vector<const Item *> m_sparse;                        // in the list's order
    QHash<int, const dw::DwObject *> m_columnObjects;          // by id property, the first in layout order
    int m_width = -1;
};

} // namespace vq::ui
