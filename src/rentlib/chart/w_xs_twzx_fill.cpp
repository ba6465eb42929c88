// The chart's fill: each room's state counted into the legend's shares, and what its cell shows
// under the square (rent, areas, layout or unit price) read for a building's rooms in one pass.

#include "rentlib/chart/w_xs_twzx.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/dw/NoCase.h"
#include "runtime/ui/Window.h"

#include <algorithm>

namespace vq {

namespace {

const QString kSquare = QStringLiteral("■");

} // namespace

int w_xs_twzx::stateIndex(const QVariant &state)
{
    if (state.isNull())
        return 0;
    const QString s = state.toString();
    if (s.size() != 1 || s[0] < u'0' || s[0] > u'3')
        return 0;
    return s[0].unicode() - u'0' + 1;
}

void w_xs_twzx::ue_qz()
{
    fill(true);
}

void w_xs_twzx::ue_setvalue()
{
    fill(false);
}

namespace {

struct ContentQuery {
    // The room's code, then the value, for the codes bound to the marks at the end: for a value
    // the rooms' own rows do not hold.
    QString sql;
    // Else the value's column, read beside the state in one pass over the rooms' rows; `live`:
    // shown for a live row only.
    QString column;
    bool live = false;
    int scale = -1;   // the column's scale for amounts; -1: text as read
    bool whole = false;
};

ContentQuery contentQuery(w_xs_twzx::Content c)
{
    // A room's code is its row's key: its rent is the sum of the one row's amount.
    switch (c) {
    case w_xs_twzx::Content::None:
        return {};
    case w_xs_twzx::Content::Rent:
        return {QString(), QStringLiteral("fdn_zjzj"), false, 2};
    case w_xs_twzx::Content::GrossArea:
        return {QString(), QStringLiteral("fdn_jzmj"), true, 3};
    case w_xs_twzx::Content::InnerArea:
        return {QString(), QStringLiteral("fdn_tnmj"), true, 3};
    case w_xs_twzx::Content::Layout:
        return {QStringLiteral("select fds_fcbm, fds_hxmc from v_tb_zl_fczlb where fdb_scbs = 0 and fds_fcbm in (%1)"), QString()};
    case w_xs_twzx::Content::UnitPrice:
        return {QString(), QStringLiteral("fdn_mjdj"), false, 2, true};
    }
    return {};
}

// Runs `sql` for the codes bound a few hundred at a time to its "%1" and hands each row to `take`
// with its room code (the first column): one read for a building's rooms instead of one per room.
template <class Take>
void forRooms(Transaction &t, const QString &sql, const QStringList &codes, Take &&take)
{
    constexpr qsizetype Chunk = 400;
    for (qsizetype from = 0; from < codes.size(); from += Chunk) {
        const qsizetype n = std::min(Chunk, codes.size() - from);
        QString marks(n * 2 - 1, u',');
        for (qsizetype i = 0; i < n; ++i)
            marks[i * 2] = u'?';
        QVariantList args;
        args.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            args << codes[from + i];
        auto c = t.open(sql.arg(marks), args);
        if (!c)
            continue;
        while (c->fetch() == 0)
            take(c->value(0).toString().trimmed(), *c);
    }
}

// What the fill reads of a room: its state and what its cell shows under the square.
struct RoomRead {
    QVariant state;
    QVariant value;
};

QString contentText(const QVariant &v, const ContentQuery &q)
{
    if (v.isNull())
        return QString();
    if (q.scale < 0)
        return v.toString().trimmed();
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    if (!d)
        return QString();
    if (q.whole)
        return d->truncate(0).toString(0);
    return d->toString(q.scale);
}

} // namespace

void w_xs_twzx::fill(bool count)
{
    dw::DataStore *store = dw_1->dataStore();
    const int n = store->layout().columns.size();
    if (n == 0)
        return;
    if (count)
        dw_1->setVisible(false);
    dw_1->setRedraw(false);
    // The cells' shown values are the layout's one row: kept across the new layout, set in one go.
    dw::DataRow row(static_cast<size_t>(n));
    if (store->rowCount() >= 1)
        for (int i = 1; i <= n; ++i)
            if (const QVariant v = store->getItem(1, i); !v.isNull())
                row[size_t(i - 1)] = v.toString();
    dw::DwLayout layout = store->layout();
    const std::array<int, 5> zi = fillLayout(layout, count, std::move(row));
    putLayout(dw_1, std::move(layout));
    dw_1->setTransObject(&sqlca());
    dw_1->setRow(1);
    dw_1->setRedraw(true);
    if (!count)
        return;
    dw_1->setVisible(true);
    showShares(zi);
}

std::array<int, 5> w_xs_twzx::fillLayout(dw::DwLayout &layout, bool count, dw::DataRow row)
{
    const int n = int(layout.columns.size());
    Transaction &t = sqlca();
    // The state as the marks count it: only a room with a rent counts in a fill that counts.
    const QString state = count ? QStringLiteral("case when fdn_zjzj > 0 then fds_fczt end") : QStringLiteral("fds_fczt");
    const ContentQuery content = ib_xz ? contentQuery(ii_content) : ContentQuery{};
    std::array<int, 5> zi{};
    std::vector<std::pair<int, QString>> values;
    // Objects by name without regard to case (the last of equal names), keyed by views of the
    // names held here: no lowered copy of each.
    std::vector<QString> names;
    names.reserve(layout.objects.size());
    dw::NoCaseIndex byName(layout.objects.size());
    // Objects whose name another one has too: only these need their name looked up again.
    std::vector<char> shared(layout.objects.size());
    for (int i = 0; i < int(layout.objects.size()); ++i) {
        names.push_back(layout.objects[size_t(i)].name());
        const auto [at, fresh] = byName.tryEmplace(QStringView(names.back()), i);
        if (!fresh) {
            shared[size_t(*at)] = shared[size_t(i)] = 1;
            *at = i;
        }
    }
    const auto find = [&](QStringView name) -> int { return byName.value(name); };
    struct RoomCell {
        int column;
        dw::DwObject *object;
        QString code;
    };
    std::vector<RoomCell> rooms;
    rooms.reserve(size_t(n));
    // The room cells' columns, by the index their name finds.
    std::vector<char> toFront(layout.objects.size());
    bool anyToFront = false;
    QStringList codes;
    codes.reserve(n);
    QString textName;
    for (int i = 1; i <= n; ++i) {
        const QString name = layout.columnName(i);
        const int at = find(name);
        dw::DwObject *column = at < 0 ? nullptr : &layout.objects[size_t(at)];
        if (column && column->kind != u"column")
            column = nullptr;
        textName.resize(0);
        textName.append(name).append(u"_t");
        const int dataAt = find(textName);
        const dw::DwObject *data = dataAt < 0 ? nullptr : &layout.objects[size_t(dataAt)];
        if (column && count)
            column->props.set(QStringLiteral("tabsequence"), QStringLiteral("0"));
        if (!column || !data)
            continue;
        const QString text = data->props.value(u"text");
        if (text.trimmed().compare(name + u':', Qt::CaseInsensitive) == 0) {
            if (count && data->props.value(u"tag") != QLatin1String("1"))
                column->props.set(QStringLiteral("visible"), QStringLiteral("0"));
            continue;
        }
        const qsizetype q = text.indexOf(u'[');
        if (q < 0) {
            values.emplace_back(i, text);
            continue;
        }
        rooms.push_back({i, column, text.left(q).trimmed()});
        codes << rooms.back().code;
        toFront[size_t(at)] = 1;
        anyToFront = true;
    }
    QHash<QString, RoomRead> read;
    read.reserve(codes.size());
    if (!content.column.isEmpty()) {
        // The value beside the state, from the same rows.
        const QString sql = QStringLiteral("select fds_fcbm, %1, %2, fdb_scbs from tb_zl_fczlb where fds_fcbm in (%3)")
                                .arg(state, content.column, QStringLiteral("%1"));
        forRooms(t, sql, codes, [&](const QString &code, Cursor &c) {
            RoomRead &r = read[code];
            r.state = c.value(1);
            if (!content.live || c.value(3).toInt() == 0)
                r.value = c.value(2);
        });
    } else {
        forRooms(t, QStringLiteral("select fds_fcbm, %1 from tb_zl_fczlb where fds_fcbm in (%2)").arg(state, QStringLiteral("%1")), codes,
                 [&](const QString &code, Cursor &c) { read[code].state = c.value(1); });
        if (!content.sql.isEmpty())
            forRooms(t, content.sql, codes, [&](const QString &code, Cursor &c) { read[code].value = c.value(1); });
    }
    const bool shown = !content.sql.isEmpty() || !content.column.isEmpty();
    std::array<QString, 4> colors;
    for (size_t k = 0; k < colors.size(); ++k)
        colors[k] = QString::number(ist[k]->backColor());
    QHash<FilledFrom, Filled> filled;
    filled.reserve(qsizetype(rooms.size()));
    for (const RoomCell &room : rooms) {
        dw::DwObject *column = room.object;
        const auto r = read.constFind(room.code);
        const int k = r == read.cend() ? 0 : stateIndex(r->state);
        const FilledFrom from{column->props.sharedEntries(), k == 0 ? QString() : colors[size_t(k - 1)]};
        if (const auto known = filled.constFind(from); known != filled.cend()) {
            column->props = known->props;
        } else if (const auto before = m_filled.constFind(from); before != m_filled.cend()) {
            column->props = before->props;
            filled.insert(from, *before);
        } else {
            const dw::PropertyMap source = column->props;
            // Opaque, as the engine writes it, so that the white and the selection's yellow show.
            column->props.set(QStringLiteral("background.mode"), QStringLiteral("0"));
            column->props.set(QStringLiteral("background.color"), QStringLiteral("16777215"));
            if (k != 0)
                column->props.set(QStringLiteral("color"), from.color);
            filled.insert(from, {source, column->props});
        }
        QString value;
        if (shown && r != read.cend())
            value = contentText(r->value, content);
        if (k == 0)
            continue;
        ++zi[size_t(k - 1)];
        values.emplace_back(room.column, value.isEmpty() ? QStringLiteral("\r\n") + kSquare : kSquare + QStringLiteral("\r\n") + value);
    }
    m_filled = std::move(filled);
    // Room cells are drawn over the widened headings beside them: moved behind the rest, each part
    // in its order.
    if (anyToFront) {
        std::vector<dw::DwObject> objects;
        objects.reserve(layout.objects.size());
        std::vector<size_t> front;
        for (size_t i = 0; i < layout.objects.size(); ++i) {
            const size_t named = shared[i] ? size_t(find(names[i])) : i;
            if (layout.objects[i].kind == u"column" && toFront[named])
                front.push_back(i);
            else
                objects.push_back(std::move(layout.objects[i]));
        }
        for (const size_t i : front)
            objects.push_back(std::move(layout.objects[i]));
        layout.objects = std::move(objects);
    }
    for (const auto &[i, v] : values)
        row[size_t(i - 1)] = v;
    layout.data.assign(1, std::move(row));
    zi[4] = zi[0] + zi[1] + zi[2] + zi[3];
    return zi;
}

void w_xs_twzx::showShares(const std::array<int, 5> &zi)
{
    for (size_t k = 0; k < 4; ++k) {
        const Decimal share = zi[4] == 0 ? Decimal() : (Decimal(zi[k]) / Decimal(zi[4]) * Decimal(100)).round(2);
        QString text = share.toString();
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        ist[k]->setText(text + u'%');
    }
    st_total->setText(QStringLiteral("共%1套").arg(zi[4]));
}

void w_xs_twzx::ue_ztcl()
{
    if (!ist_1)
        return;
    message().DoubleParm = -1;
    ui::openWindow(QStringLiteral("w_xs_ztcolors"), QVariant(), this);
    const long answer = long(message().DoubleParm);
    if (answer == -1)
        return;
    ist_1->setBackColor(answer);
    // Every room cell takes its own state's present colour.
    const int n = dw_1->dataStore()->layout().columns.size();
    dw_1->setRedraw(false);
    Transaction &t = sqlca();
    for (int i = 1; i <= n; ++i) {
        const QString name = dw_1->describe(QStringLiteral("#%1.name").arg(i));
        const QString text = dw_1->describe(name + QStringLiteral("_t.text"));
        const qsizetype q = text.indexOf(u'[');
        if (q < 0)
            continue;
        const int k = stateIndex(t.selectValue(QStringLiteral("select fds_fczt from tb_zl_fczlb where fds_fcbm = ?"),
                                               {text.left(q).trimmed()}));
        if (k > 0)
            dw_1->setObjectProperty(name, QStringLiteral("color"), QString::number(ist[size_t(k - 1)]->backColor()));
    }
    dw_1->setRedraw(true);
    for (ChartLegendText *box : ist)
        dw_2->setObjectProperty(box->objectName(), QStringLiteral("background.color"), QString::number(box->backColor()));
    dw::libraryImport(is_pbl, QStringLiteral("d_root_pic"), dw_2->describe(QStringLiteral("DataWindow.Syntax")), QString());
}

} // namespace vq
