// Generation of a building's chart grid: sizing from the room register, the cells built on the
// colour store's layout, the headings, floors, units and rooms written into the cells' hidden
// texts, and the chart created once from the finished layout.

#include "rentlib/chart/w_xs_twzx.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Units.h"

#include <QFontMetrics>

namespace vq {

namespace {

const QString kRooms = QStringLiteral(" from v_tb_zl_fczlb where trim(fds_dlbm) = trim(?) and trim(fds_wylx) = trim(?) and fdb_scbs = 0 and fdn_zjzj > 0");

void cellFont(dw::PropertyMap &p, const char *family)
{
    p.set(QStringLiteral("font.face"), QStringLiteral("宋体"));
    p.set(QStringLiteral("font.height"), QStringLiteral("-9"));
    p.set(QStringLiteral("font.weight"), QStringLiteral("400"));
    p.set(QStringLiteral("font.family"), QString::fromLatin1(family));
    p.set(QStringLiteral("font.pitch"), QStringLiteral("2"));
    p.set(QStringLiteral("font.charset"), QStringLiteral("134"));
}

void place(dw::PropertyMap &p, int x, int y, int w, int h)
{
    p.set(QStringLiteral("band"), QStringLiteral("detail"));
    p.set(QStringLiteral("x"), QString::number(x));
    p.set(QStringLiteral("y"), QString::number(y));
    p.set(QStringLiteral("width"), QString::number(w));
    p.set(QStringLiteral("height"), QString::number(h));
}

// A whole number's decimal digits appended without a string of their own.
void appendNumber(QString &out, int n)
{
    char16_t digits[12];
    int i = 12;
    unsigned v = n < 0 ? 0u - unsigned(n) : unsigned(n);
    do {
        digits[--i] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (n < 0)
        digits[--i] = u'-';
    out.append(QStringView(digits + i, 12 - i));
}

QStringList column0(Transaction &t, const QString &sql, const QVariantList &args)
{
    QStringList out;
    auto c = t.open(sql, args);
    if (!c)
        return out;
    while (c->fetch() == 0) {
        const QVariant v = c->value(0);
        out << (v.isNull() ? QString() : v.toString().trimmed());
    }
    return out;
}

} // namespace

void w_xs_twzx::fitCells(dw::DwLayout &chart) const
{
    // A chart kept with lower cells (made before the cells took their font's two lines) is laid out
    // again on the taller rows: the grid's rows start at 50 and are all one cell high.
    const dw::DwObject *first = chart.findObject(u"col1T1");
    const int low = first ? first->props.number(u"height") : 0;
    if (low <= 0 || low >= ii_h)
        return;
    const QString bandKey = QStringLiteral("band"), yKey = QStringLiteral("y"), heightKey = QStringLiteral("height");
    for (dw::DwObject &o : chart.objects) {
        if (o.props.value(bandKey) != u"detail")
            continue;
        const int y = o.props.number(yKey);
        const int h = o.props.number(heightKey);
        if (y < 50 || (y - 50) % low != 0 || h % low != 0)
            continue;
        o.props.set(yKey, QString::number(50 + (y - 50) / low * ii_h));
        o.props.set(heightKey, QString::number(h / low * ii_h));
    }
    const int detail = chart.detail.number(heightKey);
    if (detail >= 50 + low + 20)
        chart.detail.set(heightKey, QString::number(50 + (detail - 70 - low) / low * ii_h + ii_h + 20));
}

int w_xs_twzx::cellHeight()
{
    // Two lines in the cells' font, laid out as the chart draws them, and the box's edge above and below.
    const QFontMetrics fm(ui::dwFont(QStringLiteral("宋体"), -9, 400, false, false, false));
    const QRect lines = fm.boundingRect(QRect(0, 0, 1000, 10000), Qt::AlignTop | Qt::TextWordWrap, QStringLiteral("■\n■"));
    return std::max(100, ui::units::fromPixelsY(lines.height() + 2));
}

std::optional<ChartGrid> w_xs_twzx::wf_syntax(const QString &as_dlbm)
{
    Transaction &t = sqlca();
    dw::DataStore positions;
    positions.setDataObject(QStringLiteral("d_xs_twzx_fjsl"));
    positions.setTransObject(&t);
    int widest = 0;
    int floorsTotal = 0;
    int types = 0;
    // The types and floor counts need the room's own columns alone: read from the room table, whose
    // rows the room view lists one for one, so that the building's index answers them by itself
    // (through the view's joins SQLite reads every room row for a distinct list).
    const QStringList wylx = column0(t, QStringLiteral("select distinct fds_wylx from tb_zl_fczlb where trim(fds_dlbm) = trim(?) and "
                                                       "fdb_scbs = 0 order by fds_wylx"),
                                     {as_dlbm});
    for (const QString &type : wylx) {
        if (type.isEmpty())
            continue;
        widest = std::max(widest, std::max(0, positions.retrieve({as_dlbm, type})));
        const int floors = t.selectValue(QStringLiteral("select count(distinct fds_fclc) from tb_zl_fczlb where trim(fds_dlbm) = trim(?) "
                                                        "and trim(fds_wylx) = trim(?) and fdb_scbs = 0"),
                                         {as_dlbm, type}).toInt();
        floorsTotal += floors <= 0 ? 1 : floors;
        ++types;
    }
    if (floorsTotal == 0)
        return std::nullopt;
    const int R = floorsTotal + 3 * types;
    int C = widest + 2;
    if (R * C >= 1000) {
        if (ui::messageBox(gs_ts, QStringLiteral("该楼房间过多，不能完全自动生成\r\n是否继续?!"), ui::Icon::Question,
                           ui::Buttons::YesNo) == 2)
            return std::nullopt;
        C = 1000 / R;
    }

    // The base: the colour store's layout, one column of its own and the two size texts.
    dw::DwLayout base = dw_2->dataStore()->layout();
    QString select = base.table.value(u"retrieve");
    const qsizetype from = select.indexOf(QLatin1String("FROM"));
    if (base.columns.size() != 1 || !base.findObject(u"curcol") || !base.findObject(u"currow") || from < 0) {
        ui::messageBox(gs_ts, QStringLiteral("生成失败...!"));
        return std::nullopt;
    }
    if (m_blank && m_blank->columns == C && m_blank->rows == R && m_blank->width == ii_w && m_blank->height == ii_h
        && m_blank->base == base)
        return m_blank->grid;
    const dw::DwLayout asRead = base;
    // Every cell is the same two objects but for place, name and id: the properties they share
    // are set once and copied.
    dw::PropertyMap declShape(dw::Section::TableColumn);
    declShape.set(QStringLiteral("type"), QStringLiteral("char(50)"));
    declShape.set(QStringLiteral("updatewhereclause"), QStringLiteral("yes"));
    declShape.set(QStringLiteral("name"), QString());
    declShape.set(QStringLiteral("dbname"), QString());
    dw::DwObject textShape{QStringLiteral("text")};
    place(textShape.props, 0, 0, ii_w, ii_h);
    textShape.props.set(QStringLiteral("alignment"), QStringLiteral("0"));
    textShape.props.set(QStringLiteral("text"), QString());
    textShape.props.set(QStringLiteral("border"), QStringLiteral("0"));
    textShape.props.set(QStringLiteral("color"), QStringLiteral("0"));
    textShape.props.set(QStringLiteral("name"), QString());
    textShape.props.set(QStringLiteral("visible"), QStringLiteral("1\t0"));
    textShape.props.set(QStringLiteral("resizeable"), QStringLiteral("0"));
    textShape.props.set(QStringLiteral("moveable"), QStringLiteral("0"));
    cellFont(textShape.props, "0");
    textShape.props.set(QStringLiteral("background.mode"), QStringLiteral("2"));
    textShape.props.set(QStringLiteral("background.color"), QStringLiteral("16777215"));
    dw::DwObject colShape{QStringLiteral("column")};
    place(colShape.props, 0, 0, ii_w, ii_h);
    colShape.props.set(QStringLiteral("id"), QString());
    colShape.props.set(QStringLiteral("alignment"), QStringLiteral("2"));
    colShape.props.set(QStringLiteral("tabsequence"), QStringLiteral("0"));
    colShape.props.set(QStringLiteral("border"), QStringLiteral("2"));
    colShape.props.set(QStringLiteral("color"), QStringLiteral("0"));
    colShape.props.set(QStringLiteral("format"), QStringLiteral("[general]"));
    colShape.props.set(QStringLiteral("name"), QString());
    colShape.props.set(QStringLiteral("resizeable"), QStringLiteral("0"));
    colShape.props.set(QStringLiteral("moveable"), QStringLiteral("0"));
    colShape.props.set(QStringLiteral("edit.limit"), QStringLiteral("50"));
    colShape.props.set(QStringLiteral("edit.case"), QStringLiteral("any"));
    colShape.props.set(QStringLiteral("edit.focusrectangle"), QStringLiteral("no"));
    colShape.props.set(QStringLiteral("edit.autoselect"), QStringLiteral("yes"));
    colShape.props.set(QStringLiteral("edit.autohscroll"), QStringLiteral("yes"));
    cellFont(colShape.props, "2");
    colShape.props.set(QStringLiteral("background.mode"), QStringLiteral("1"));
    colShape.props.set(QStringLiteral("background.color"), QStringLiteral("536870912"));
    const QString xKey = QStringLiteral("x"), yKey = QStringLiteral("y"), nameKey = QStringLiteral("name");
    const QString dbnameKey = QStringLiteral("dbname"), textKey = QStringLiteral("text"), idKey = QStringLiteral("id");
    const size_t firstCell = base.objects.size();
    base.columns.reserve(base.columns.size() + size_t(C) * size_t(R));
    base.objects.reserve(base.objects.size() + 2 * size_t(C) * size_t(R));
    QString items;
    items.reserve(qsizetype(C) * R * 20);
    // The rows' places are the same in every column; each name is written once, in place.
    std::vector<QString> yTexts;
    yTexts.reserve(size_t(std::max(R, 0)));
    for (int r = 1; r <= R; ++r)
        yTexts.push_back(QString::number((r - 1) * ii_h + 50));
    const int lastY = C >= 1 && R >= 1 ? (R - 1) * ii_h + 50 : -1;
    for (int c = 1; c <= C; ++c) {
        const QString x = QString::number((c - 1) * ii_w + 50);
        for (int r = 1; r <= R; ++r) {
            QString colName;
            colName.reserve(16);
            colName.append(u"col");
            appendNumber(colName, c);
            colName.append(u'T');
            appendNumber(colName, r);
            const QStringView place = QStringView(colName).mid(3);
            QString textText;
            textText.reserve(place.size() + 4);
            textText.append(u"Col").append(place).append(u':');
            QString textName;
            textName.reserve(place.size() + 5);
            textName.append(u"Col").append(place).append(u"_t");
            const int id = int(base.columns.size()) + 1;
            const QString &yText = yTexts[size_t(r - 1)];
            dw::PropertyMap decl = declShape;
            decl.set(nameKey, colName);
            decl.set(dbnameKey, colName);
            base.columns.push_back(std::move(decl));
            items.append(u", '' as ").append(colName);

            dw::DwObject text = textShape;
            text.props.set(xKey, x);
            text.props.set(yKey, yText);
            text.props.set(textKey, textText);
            text.props.set(nameKey, textName);
            base.objects.push_back(std::move(text));

            dw::DwObject col = colShape;
            col.props.set(xKey, x);
            col.props.set(yKey, yText);
            col.props.set(idKey, QString::number(id));
            col.props.set(nameKey, colName);
            base.objects.push_back(std::move(col));
        }
    }
    // Each cell reads as an empty text of its own name; the chart is never retrieved.
    select.insert(from, items + u' ');
    base.table.set(QStringLiteral("retrieve"), select);
    base.detail.set(QStringLiteral("height"), QString::number((lastY < 0 ? 0 : lastY) + ii_h + 20));
    base.findObject(u"curcol")->props.set(QStringLiteral("text"), QString::number(std::max(C, 0)));
    base.findObject(u"currow")->props.set(QStringLiteral("text"), QString::number(R));
    ChartGrid grid(std::move(base), firstCell, C, R);
    m_blank = BlankGrid{asRead, C, R, ii_w, ii_h, grid};
    return grid;
}

int w_xs_twzx::wf_create(ui::DwControl *adw_1, const QString &as_dlbm)
{
    std::optional<ChartGrid> made = buildChart(as_dlbm);
    if (!made)
        return -1;
    if (putLayout(adw_1, std::move(made->layout())) != 1) {
        ui::messageBox(gs_ts, QStringLiteral("生成失败...!"));
        return -1;
    }
    adw_1->setTransObject(&sqlca());
    adw_1->insertRow(0);
    return 1;
}

std::optional<ChartGrid> w_xs_twzx::buildChart(const QString &as_dlbm)
{
    if (as_dlbm.isEmpty())
        return std::nullopt;
    std::optional<ChartGrid> made = wf_syntax(as_dlbm);
    if (!made)
        return std::nullopt;
    ChartGrid &grid = *made;
    Transaction &t = sqlca();

    QVariantList building;
    t.selectInto(QStringLiteral("select fds_dlmc, fds_xmbm from tb_zl_dlb where trim(fds_dlbm) = trim(?) and fdb_scbs = 0"), {as_dlbm}, building);
    const QString dlmc = building.value(0).toString().trimmed();
    const QString xmmc = building.value(1).isNull()
                             ? QString()
                             : t.selectValue(QStringLiteral("select fds_xmmc from tb_zl_xmb where fds_xmbm = ?"),
                                             {building.value(1).toString().trimmed()}).toString().trimmed();

    grid.setWidth(1, 1, 2 * ii_w);
    grid.setText(3, 1, xmmc + QStringLiteral("  ") + dlmc);
    grid.setText(1, 1, QStringLiteral("大楼名称"));
    grid.setText(1, 2, QStringLiteral("单元"));
    grid.setWidth(1, 2, 2 * ii_w);
    grid.setText(1, 3, QStringLiteral("楼层"));
    grid.setText(2, 3, QStringLiteral("房号"));

    int row = 3;
    int widest = 0;
    int block = 0;
    // The blocks are those the sizing counted: types that are neither null nor empty.
    const QStringList types = column0(t, QStringLiteral("select distinct fds_wylx from tb_zl_fczlb where trim(fds_dlbm) = trim(?) and "
                                                        "fdb_scbs = 0 and fdn_zjzj > 0 order by fds_wylx"),
                                      {as_dlbm});
    for (const QString &type : types) {
        if (type.isEmpty())
            continue;
        int roomColumns = 0;
        ++block;
        if (block >= 2) {
            ++row;
            const QString name = t.selectValue(QStringLiteral("select fds_lxmc from tb_zl_wylxb where fds_lxbm = ? and fdb_scbs = 0"),
                                               {type}).toString().trimmed();
            grid.setText(1, row, QStringLiteral("物业类型：") + name);
            grid.setWidth(1, row, 4 * ii_w + 30);
            ++row;
            grid.setText(1, row, QStringLiteral("单元"));
            grid.setWidth(1, row, 2 * ii_w + 10);
            ++row;
            grid.setText(1, row, QStringLiteral("楼层"));
            grid.setText(2, row, QStringLiteral("房号"));
        }
        // Floors from the top down by their ten-character key; a null floor after an empty one.
        bool oneSeen = false;
        int floors = 0;
        if (auto c = t.open(QStringLiteral("select distinct fds_fclc, lc, case when fds_fclc is null then 1 else 0 end as nf") + kRooms
                                + QStringLiteral(" order by lc desc, nf, fds_fclc desc"),
                            {as_dlbm, type})) {
            while (c->fetch() == 0) {
                const QVariant v = c->value(0);
                QString floor = v.isNull() ? QString() : v.toString();
                if (floor.isEmpty() && !oneSeen)
                    floor = QStringLiteral("1");
                if (floor == QLatin1String("1"))
                    oneSeen = true;
                ++row;
                ++floors;
                grid.setText(1, row, floor);
                grid.setWidth(1, row, 2 * ii_w);
            }
        }
        // The block's rooms, read once for all its room columns.
        ChartBlock block;
        std::vector<ChartRoom> &blockRooms = block.rooms;
        if (auto c = t.open(QStringLiteral("select fds_fclc, fds_fcbm, fds_fjh, fds_fchm, fds_dyhm") + kRooms
                                + QStringLiteral(" order by fds_fcbm"),
                            {as_dlbm, type})) {
            const auto orNone = [](const QVariant &v) { return v.isNull() ? std::nullopt : std::optional<QString>(v.toString()); };
            while (c->fetch() == 0) {
                const QVariant floor = c->value(0);
                QString floorText = floor.isNull() ? QString() : floor.toString();
                if (floorText.isEmpty())
                    floorText = QStringLiteral("1");
                blockRooms.push_back({orNone(c->value(4)), orNone(c->value(3)), floorText, c->value(1).toString().trimmed(),
                                      c->value(2).toString().trimmed()});
            }
        }
        const int numberRow = row - floors;
        const int unitRow = numberRow - 1;
        for (size_t i = 0; i < blockRooms.size(); ++i)
            if (blockRooms[i].number)
                block.byNumber[*blockRooms[i].number].push_back(i);
        for (int r = numberRow + 1; r <= row; ++r)
            if (const QString floor = grid.text(1, r); !block.floorRow.contains(floor))
                block.floorRow.insert(floor, r);
        const int named = t.selectValue(QStringLiteral("select count(distinct fds_dyhm)") + kRooms + QStringLiteral(" and fds_dyhm <> ''"),
                                        {as_dlbm, type}).toInt();
        const QString numbersSql = QStringLiteral("select distinct fds_fchm, fh") + kRooms;
        if (named > 0) {
            int unitColumn = 3;
            int column = 2;
            int previous = 0;
            QVector<QVariant> units;
            if (auto c = t.open(QStringLiteral("select distinct fds_dyhm, dy") + kRooms + QStringLiteral(" order by dy, fds_dyhm"),
                                {as_dlbm, type}))
                while (c->fetch() == 0)
                    units << c->value(0);
            for (const QVariant &unitValue : units) {
                const QString unit = unitValue.isNull() ? QString() : unitValue.toString().trimmed();
                unitColumn += previous;
                int rooms = 0;
                QVector<QVariant> numbers;
                if (auto c = t.open(numbersSql + QStringLiteral(" and fds_dyhm = ? order by fh, fds_fchm"),
                                    {as_dlbm, type, unitValue}))
                    while (c->fetch() == 0)
                        numbers << c->value(0);
                for (const QVariant &number : numbers) {
                    ++rooms;
                    ++column;
                    ++roomColumns;
                    grid.setText(column, numberRow, number.isNull() ? QString() : number.toString().trimmed());
                    if (rooms == 1) {
                        if (unit.isEmpty())
                            grid.setTag(unitColumn, unitRow, QStringLiteral("1"));
                        else
                            grid.setText(unitColumn, unitRow, unit);
                    }
                    wf_insertfjh(grid, column, block, unitValue.isNull() ? QString() : unitValue.toString(), number);
                }
                if (!unit.isEmpty())
                    grid.setWidth(unitColumn, unitRow, rooms * ii_w);
                previous = rooms;
            }
        } else {
            int column = 2;
            QVector<QVariant> numbers;
            if (auto c = t.open(numbersSql + QStringLiteral(" and fds_dyhm = '' order by fh, fds_fchm"), {as_dlbm, type}))
                while (c->fetch() == 0)
                    numbers << c->value(0);
            for (const QVariant &number : numbers) {
                ++column;
                ++roomColumns;
                grid.setText(column, numberRow, number.isNull() ? QString() : number.toString().trimmed());
                grid.setTag(column, unitRow, QStringLiteral("1"));
                wf_insertfjh(grid, column, block, std::nullopt, number);
            }
        }
        widest = std::max(widest, roomColumns);
    }
    grid.setWidth(3, 1, widest * ii_w);
    return made;
}

int w_xs_twzx::wf_insertfjh(ChartGrid &grid, int ai_col, const ChartBlock &block, const std::optional<QString> &unit,
                            const QVariant &fchm)
{
    // As the database compares: a null number or unit matches no room.
    if (fchm.isNull() || (unit && unit->isNull()))
        return 1;
    const auto numbered = block.byNumber.constFind(fchm.toString());
    if (numbered == block.byNumber.cend())
        return 1;
    for (const size_t i : *numbered) {
        const ChartRoom &room = block.rooms[i];
        if (unit && (!room.unit || *room.unit != *unit))
            continue;
        if (const auto r = block.floorRow.constFind(room.floor); r != block.floorRow.cend())
            grid.setText(ai_col, *r, room.code + u'[' + room.fjh + u']');
    }
    return 1;
}

} // namespace vq
