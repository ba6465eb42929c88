#pragma once
// The room-status chart "图文咨询": one building of an authorised project as a grid of its lettable
// rooms, a block of floors per property type, a column per room number grouped by unit. Each room
// cell carries a square in its state's colour; the legend gives each state's share and the total.
// A building's grid is generated from the room register on its first showing and kept in the
// drawings table as layout text, so later showings load it and only refill the cells; "重绘(&H)"
// throws the kept layout away and generates it anew. The state colours live in the hidden colour
// store dw_2, which is also the base every generated grid is built on, and in the template library
// file, where a colour change writes them.

#include "runtime/dw/DwLayout.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <QHash>
#include <array>
#include <future>
#include <optional>

namespace vq {

// A chart grid being built in the layout model: cells found by column and row, their hidden text
// objects' texts and tags and their columns' widths set as plain values.
class ChartGrid {
public:
    // A layout whose cells were added in order from object `firstCell` on, column by column, each
    // cell its text and then its column: their places are known, only the objects before are read.
    ChartGrid(dw::DwLayout layout, size_t firstCell, int columns, int rows);
    dw::DwLayout &layout() { return m_layout; }
    // Nothing happens for a cell the grid does not have.
    void setText(int col, int row, const QString &text);
    void setTag(int col, int row, const QString &tag);
    void setWidth(int col, int row, int width);
    QString text(int col, int row) const;

private:
    // The cells among the objects before `upTo`, found by their names.
    void indexNames(size_t upTo);
    // The text object "colCtR_t" (`text` true) or the column "colCtR" of a cell, by its place.
    dw::DwObject *object(int col, int row, bool text);
    static quint64 key(int col, int row) { return (quint64(quint32(col)) << 32) | quint32(row); }
    dw::DwLayout m_layout;
    QHash<quint64, int> m_texts;     // cell place -> index in objects, names taken without regard to case
    QHash<quint64, int> m_columns;
};

// A static text of the legend: its colours as colour numbers (red + 256 * green + 65536 * blue),
// and a double-click raised as "doubleclicked".
class ChartLegendText : public ui::StaticText {
public:
    ChartLegendText(QWidget *parent, const QString &name, const QString &text = QString());
    long backColor() const { return m_back; }
    void setBackColor(long color);
    void setTextColor(long color);

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    long m_back = -1;
};

class w_xs_twzx : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_xs_twzx();

    // What a room cell shows under its square.
    enum class Content { None, Rent, GrossArea, InnerArea, Layout, UnitPrice };

    // Sizes the grid of the building and builds it on the colour store's layout: nothing when no room
    // can be counted, the operator declines a large grid or the base cannot take the grid.
    std::optional<ChartGrid> wf_syntax(const QString &as_dlbm);
    // Generates the building's chart into the control: 1, or -1 when none was made (the control
    // then holds no layout).
    int wf_create(ui::DwControl *adw_1, const QString &as_dlbm);
    // The same chart in the model, not yet put into a control.
    std::optional<ChartGrid> buildChart(const QString &as_dlbm);
    // A room of the block being generated, as read once for all its room columns.
    struct ChartRoom {
        std::optional<QString> unit;     // none: null
        std::optional<QString> number;
        QString floor;                   // as its heading shows it: a null or empty floor is "1"
        QString code;
        QString fjh;
    };
    // A block's rooms (in code order) by their room numbers, and the row of each floor heading
    // (the first of equal ones): read once for all the block's room columns.
    struct ChartBlock {
        std::vector<ChartRoom> rooms;
        QHash<QString, std::vector<size_t>> byNumber;
        QHash<QString, int> floorRow;
    };
    // Places the rooms of one room column from the block's rooms; `unit` null: rooms of any unit.
    int wf_insertfjh(ChartGrid &grid, int ai_col, const ChartBlock &block, const std::optional<QString> &unit, const QVariant &fchm);

    // Marks, colours and counts the room cells of the chart shown and writes the legend.
    void ue_qz();
    // Rewrites every cell from the chosen content and the current states (no hiding, no counts).
    void ue_setvalue();
    // Changes the colour of the legend box in ist_1.
    void ue_ztcl();
    // The viewers and drawings of the selected cell, by the value in message().StringParm.
    void ue_ck();
    void ue_tz();

    // The code a list's text names: the text after its last blank, trimmed.
    static QString listCode(const QString &text);

    ui::DropDownListBox *ddlb_3;
    ui::DropDownListBox *ddlb_2;
    ui::CommandButton *cb_3;
    ui::StaticText *st_7, *st_12, *st_8, *st_9;
    ChartLegendText *st_kz, *st_dj, *st_ld, *st_yz;
    ui::StaticText *st_total;
    ui::DwControl *dw_1;
    ui::DwControl *dw_2;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::RadioButton *rb_7, *rb_6, *rb_3, *rb_4, *rb_8, *rb_9;
    ui::CommandButton *cb_5, *cb_6;

    QString is_col;
    int ii_m = 0;
    int ii_w = 220;
    // At least 100, and as high as the cell font's two lines (the square and what is shown under it)
    // need inside the cell's box.
    int ii_h = cellHeight();
    std::array<ChartLegendText *, 4> ist{};
    ChartLegendText *ist_1 = nullptr;
    ui::StaticText *ist_2 = nullptr;
    Content ii_content = Content::None;
    bool ib_xz = false;
    QString is_pbl;

    // The height of a room cell in the layout's units.
    static int cellHeight();
    // A kept chart whose cells are lower than cellHeight() laid out on rows of that height.
    void fitCells(dw::DwLayout &chart) const;

private:
    void open();
    void postOpen();
    void chooseProject();
    void chooseBuilding(int index);
    void redraw();
    void keyDown(int key);
    void setPrinting(bool on);
    // Puts a layout built in the model into the control: 1, or -1 with the engine's refusal.
    static int putLayout(ui::DwControl *dw, dw::DwLayout layout, QString *error = nullptr);
    void printSetup();
    void emptyChart();
    // Selects the object under the pointer; the room code of a room cell, else null.
    QString selectAtPointer();
    // The room code of a cell's text ("" before its "["), null for a cell that holds no room.
    QString roomOf(const QString &cell) const;
    void rightClick();
    void leaseCheck(const QString &code);
    void drawings(const QString &v, const QString &code);
    // `source` (the chart's text, composed meanwhile) is waited for at the insert. No events are
    // handled before the chart is kept, so a second choice cannot come in between.
    bool storeChart(const QString &dlbm, const std::shared_future<QByteArray> &source);
    // The state index 1..4 of a room's state text, 0 for none of the four.
    static int stateIndex(const QVariant &state);
    // Fills the cells: `count` also hides the unassigned cells, counts and writes the legend.
    void fill(bool count);
    // Fills the cells of a layout in the model, `row` holding what its cells show so far; with
    // `count` the counts by state come back (the fifth their sum).
    std::array<int, 5> fillLayout(dw::DwLayout &layout, bool count, dw::DataRow row);
    void showShares(const std::array<int, 5> &zi);
    // The stored layouts read so far, by building: the text as stored and what it parsed to. A
    // building chosen again whose stored text is unchanged skips decoding and parsing it again.
    QHash<QString, std::pair<QByteArray, dw::DwLayout>> m_loaded;
    // The building whose stored layout was read last: a layout read next shares with it what the
    // two have alike, so that putting one in where the other was compares at once.
    QString m_lastLoaded;
    // The grid generated last, before anything was written into its cells, with what it was built
    // from. The next building of the same size on the same base starts from a copy: its cells share
    // their properties until written, so building it and putting it where the other was cost little.
    struct BlankGrid {
        dw::DwLayout base;
        int columns = 0;
        int rows = 0;
        int width = 0;
        int height = 0;
        ChartGrid grid;
    };
    std::optional<BlankGrid> m_blank;
    // The room cells' columns as the last fill left them, by the properties each was filled from
    // and the state colour it took (empty: none). A cell filled from the same properties with the
    // same colour takes the same result rather than a changed copy of its own: a building of the
    // grid's size filled after another shares every cell in the same state with it.
    struct FilledFrom {
        const void *entries = nullptr;
        QString color;
        bool operator==(const FilledFrom &o) const { return entries == o.entries && color == o.color; }
    };
    friend size_t qHash(const FilledFrom &k, size_t seed) { return qHashMulti(seed, k.entries, k.color); }
    struct Filled {
        dw::PropertyMap from;   // kept, so that its address stays its own
        dw::PropertyMap props;
    };
    QHash<FilledFrom, Filled> m_filled;
};

// The wait window shown while a building's chart is loaded or generated.
class w_wait : public ui::Window {
    Q_OBJECT
public:
    w_wait();
    ui::StaticText *st_1;
    ui::Picture *p_3;
    ChartLegendText *st_2;
};

} // namespace vq
