// DataStore: layout, rows, items and their statuses, sharing and drop-down children.

#include "runtime/dw/DataStoreImpl.h"
#include "runtime/dw/DropNotice.h"
#include "runtime/dw/PerLayout.h"
#include "runtime/core/Text.h"
#include "runtime/dw/DwCreate.h"
#include "runtime/dw/DwDescribe.h"
#include "runtime/dw/DwDescribeProps.h"
#include "runtime/dw/DwModify.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/dw/Format.h"
#include "runtime/core/DateTime.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

namespace vq::dw {

namespace {

bool isNullValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// A key "<style>.required" other than the criteria's: keys are kept in lower case, and the cheap
// look at the last letter comes first, as this runs for every entry of every column object.
bool isRequiredKey(const QString &key)
{
    return key.size() > 9 && key.back() == u'd' && key.endsWith(QLatin1String(".required")) && !key.startsWith(QLatin1String("criteria."));
}

// A flag's value as PropertyMap::flag reads it: yes, true (any case) or 1.
bool isYes(const QString &v)
{
    return v.compare(u"yes", Qt::CaseInsensitive) == 0 || v.compare(u"true", Qt::CaseInsensitive) == 0 || v == u"1";
}

} // namespace

// ---- values -----------------------------------------------------------------------------------

QVariant DataStore::convert(const QVariant &v, const ColumnType &type, bool *ok)
{
    if (ok)
        *ok = true;
    if (isNullValue(v))
        return QVariant();
    const int id = v.metaType().id();
    // A number already at the column's scale is stored as it is: no copy of it is made.
    if (id == qMetaTypeId<Decimal>() && type.isNumeric()) {
        const int scale = static_cast<const Decimal *>(v.constData())->scale();
        if ((type.type != ColType::Decimal || scale == type.size) && (type.type != ColType::Long || scale == 0))
            return v;
    }
    const bool isText = id == QMetaType::QString;
    if (isText && type.type != ColType::Char && v.toString().trimmed().isEmpty())
        return QVariant();
    auto bad = [&] {
        if (ok)
            *ok = false;
        return QVariant();
    };
    switch (type.type) {
    case ColType::Char:
        if (isText)
            return v;
        if (id == qMetaTypeId<Decimal>())
            return v.value<Decimal>().toString();
        if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            return formatValue(v, QString());
        return v.toString();
    case ColType::Decimal:
    case ColType::Number:
    case ColType::Long:
    case ColType::Real: {
        std::optional<Decimal> d;
        if (id == QMetaType::Bool)
            d = Decimal(v.toBool() ? 1 : 0);
        else if (isText)
            d = Decimal::parse(v.toString());
        else
            d = Decimal::fromVariant(v);
        if (!d)
            return bad();
        try {
            if (type.type == ColType::Decimal) {
                if (d->scale() != type.size)
                    d = d->rescaled(type.size);
            } else if (type.type == ColType::Long && d->scale() != 0) {
                d = d->rescaled(0);
            }
        } catch (const std::overflow_error &) {
            return bad();   // more digits than the column's scale leaves room for
        }
        return QVariant::fromValue(*d);
    }
    case ColType::Date:
        if (id == QMetaType::QDate)
            return v;
        if (id == QMetaType::QDateTime)
            return v.toDateTime().date();
        if (isText) {
            if (auto dt = parseDateTime(v.toString().trimmed()))
                return dt->date();
        }
        return bad();
    case ColType::DateTime:
        if (id == QMetaType::QDateTime)
            return v;
        if (id == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        if (isText) {
            if (auto dt = parseDateTime(v.toString().trimmed()))
                return *dt;
        }
        return bad();
    case ColType::Time:
        if (id == QMetaType::QTime)
            return v;
        if (id == QMetaType::QDateTime)
            return v.toDateTime().time();
        if (isText) {
            const QVariant t = parseTimeText(v.toString().trimmed());
            if (t.isValid())
                return t;
        }
        return bad();
    case ColType::Blob:
        if (id == QMetaType::QByteArray)
            return v;
        return v.toByteArray();
    }
    return bad();
}

int compareCells(const QVariant &a, const QVariant &b)
{
    const bool an = isNullValue(a), bn = isNullValue(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const int ta = a.metaType().id();
    if (ta == b.metaType().id()) {
        if (ta == QMetaType::QString) {
            const int c = static_cast<const QString *>(a.constData())->compare(*static_cast<const QString *>(b.constData()));
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (ta == qMetaTypeId<Decimal>()) {
            const auto c = *static_cast<const Decimal *>(a.constData()) <=> *static_cast<const Decimal *>(b.constData());
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (ta == QMetaType::QDate) {
            const QDate &x = *static_cast<const QDate *>(a.constData()), &y = *static_cast<const QDate *>(b.constData());
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        if (ta == QMetaType::QDateTime) {
            const QDateTime &x = *static_cast<const QDateTime *>(a.constData()), &y = *static_cast<const QDateTime *>(b.constData());
            return x < y ? -1 : (y < x ? 1 : 0);
        }
    }
    return compareValues(a, b);
}

// ---- layout -----------------------------------------------------------------------------------

bool DataStore::Impl::compile(DwLayout l, QString *error)
{
    std::vector<ColumnInfo> newCols;
    std::vector<ComputeInfo> newComputes;
    QHash<QString, int> names;
    // Many columns share a few types: each type text is parsed once.
    QHash<QString, ColumnType> types;
    const bool known = columnsRead && columnsRead->columns == l.columns;
    if (known) {
        newCols = columnsRead->cols;
        names = columnsRead->names;
    }
    for (size_t i = 0; !known && i < l.columns.size(); ++i) {
        ColumnInfo c;
        // One pass over the column's entries (keys are kept in lower case) rather than a search
        // for each key: a layout of many columns reads them all.
        QString typeText, dbname, values;
        const PropertyMap::Entry *initial = nullptr;
        for (const PropertyMap::Entry &e : l.columns[i]) {
            const QString &k = e.key;
            switch (k.size()) {
            case 3:
                if (k == QLatin1String("key"))
                    c.key = isYes(e.value);
                break;
            case 4:
                if (k == QLatin1String("name"))
                    c.name = e.value;
                else if (k == QLatin1String("type"))
                    typeText = e.value;
                break;
            case 6:
                if (k == QLatin1String("dbname"))
                    dbname = e.value;
                else if (k == QLatin1String("update"))
                    c.update = isYes(e.value);
                else if (k == QLatin1String("values"))
                    values = e.value;
                break;
            case 7:
                if (k == QLatin1String("initial"))
                    initial = &e;
                break;
            case 8:
                if (k == QLatin1String("identity"))
                    c.identity = isYes(e.value);
                break;
            case 17:
                if (k == QLatin1String("updatewhereclause"))
                    c.whereClause = isYes(e.value);
                break;
            default:
                break;
            }
        }
        auto type = types.constFind(typeText);
        if (type == types.cend())
            type = types.insert(typeText, ColumnType::parse(typeText).value_or(ColumnType()));
        c.type = *type;
        c.dbColumn = dbname.mid(dbname.lastIndexOf(u'.') + 1);
        if (initial)
            c.initial = DataStore::convert(initial->value, c.type);
        c.codeTable = parseCodeTable(values);
        names.insert(c.name.toLower(), int(i) + 1);
        newCols.push_back(std::move(c));
    }
    std::shared_ptr<const ColumnsRead> read = columnsRead;
    if (!known && !l.columns.empty())
        read = std::make_shared<const ColumnsRead>(ColumnsRead{l.columns, newCols, names});
    for (const DwObject &o : l.objects) {
        if (o.kind == u"column") {
            const int id = o.props.number(u"id");
            if (id < 1 || id > int(newCols.size()))
                continue;
            ColumnInfo &c = newCols[size_t(id - 1)];
            // One pass over the object's entries rather than a search for each key.
            c.format.clear();
            c.dddwName.clear();
            c.dddwData.clear();
            c.dddwDisplay.clear();
            for (const PropertyMap::Entry &e : o.props) {
                // Told apart by length first: most keys are none of these.
                const QString &k = e.key;
                switch (k.size()) {
                case 6:
                    if (k == QLatin1String("format"))
                        c.format = e.value;
                    else if (k == QLatin1String("values"))
                        c.codeTable = parseCodeTable(e.value);
                    break;
                case 9:
                    if (k == QLatin1String("dddw.name"))
                        c.dddwName = e.value;
                    break;
                case 15:
                    if (k == QLatin1String("dddw.datacolumn"))
                        c.dddwData = e.value;
                    break;
                case 18:
                    if (k == QLatin1String("dddw.displaycolumn"))
                        c.dddwDisplay = e.value;
                    break;
                default:
                    break;
                }
                if (!c.required && isRequiredKey(k) && e.value.compare(u"yes", Qt::CaseInsensitive) == 0)
                    c.required = true;
            }
        } else if (o.kind == u"compute") {
            ComputeInfo ci;
            ci.name = o.name();
            QString why;
            ci.expr = Expression::parse(o.props.value(u"expression"), &why);
            if (!ci.expr.isValid()) {
                if (error)
                    *error = QStringLiteral("compute %1: %2").arg(ci.name, why);
                return false;
            }
            ci.format = o.props.value(u"format");
            if (!ci.name.isEmpty() && !names.contains(ci.name.toLower()))
                names.insert(ci.name.toLower(), int(newCols.size() + newComputes.size()) + 1);
            newComputes.push_back(std::move(ci));
        }
    }
    layout = std::move(l);
    layoutReplaced();
    columnsRead = std::move(read);
    cols = std::move(newCols);
    provenSelect.clear();
    bound.reset();
    computes = std::move(newComputes);
    byName = std::move(names);
    valid = true;
    return true;
}

namespace {

PerLayout<DataStore::Impl::Compiled> &compiledLayouts()
{
    static PerLayout<DataStore::Impl::Compiled> table;
    return table;
}

} // namespace

bool DataStore::Impl::compileRegistered(DwLayout l, const std::shared_ptr<const DwLayout> &parsed, QString *error)
{
    const std::shared_ptr<const Compiled> made = compiledLayouts().find(parsed);
    if (!made) {
        if (!compile(std::move(l), error))
            return false;
        compiledLayouts().keep(parsed, std::make_shared<const Compiled>(Compiled{cols, computes, byName, columnsRead}));
        return true;
    }
    // As compile() leaves the store, from the copies.
    layout = std::move(l);
    layoutReplaced();
    columnsRead = made->columnsRead;
    cols = made->cols;
    provenSelect.clear();
    bound.reset();
    computes = made->computes;
    byName = made->byName;
    valid = true;
    return true;
}

DataStore::DataStore() : d(std::make_unique<Impl>(this)) {}

DataStore::DataStore(const QString &dataObject) : DataStore()
{
    setDataObject(dataObject);
}

DataStore::~DataStore()
{
    setDropNotice(this, nullptr);
    shareDataOff();
}

namespace {

// Few stores have a notice (those a control shows); stores read on other threads look it up too.
struct DropNotices {
    QMutex lock;
    QHash<const DataStore *, std::function<void()>> byStore;
    std::atomic<int> count{0};
};

DropNotices &dropNotices()
{
    static DropNotices n;
    return n;
}

} // namespace

void setDropNotice(const DataStore *store, std::function<void()> notice)
{
    DropNotices &n = dropNotices();
    const QMutexLocker locked(&n.lock);
    if (notice)
        n.byStore.insert(store, std::move(notice));
    else
        n.byStore.remove(store);
    n.count = int(n.byStore.size());
}

bool sameRows(const DataStore &a, const DataStore &b)
{
    return DataStore::Impl::sameRows(a, b);
}

void noticeDrop(const DataStore *store)
{
    DropNotices &n = dropNotices();
    if (n.count.load() == 0)
        return;
    std::function<void()> notice;
    {
        const QMutexLocker locked(&n.lock);
        notice = n.byStore.value(store);
    }
    // Called unlocked: the control's question runs a whole event loop.
    if (notice)
        notice();
}

int DataStore::setDataObject(const QString &name)
{
    // A name no library registered is the program's fault, not the data's: it must not pass as an empty store.
    if (!hasLayout(name))
        throw RegistryError(QStringLiteral("DataWindow object not found: %1").arg(name));
    QString why;
    auto l = findLayout(name, &why);
    if (!l)
        return d->fail(why);
    d->registered = l;
    const int rc = create(*l);
    d->registered.reset();
    if (rc != 1)
        return -1;
    d->dataObject = name;
    return 1;
}

QString DataStore::dataObject() const
{
    return d->dataObject;
}

int DataStore::create(const QString &syntax, QString *error)
{
    QString why;
    auto l = layoutFromText(syntax, &why);
    if (!l) {
        if (error)
            *error = why;
        return d->fail(why);
    }
    const int r = create(std::move(*l));
    if (r != 1 && error)
        *error = d->lastError;
    if (r == 1)
        d->outsideText = true;
    return r;
}

bool DataStore::Impl::storedRows(std::vector<Row> &out, QString *error) const
{
    out.clear();
    out.reserve(layout.data.size());
    for (size_t r = 0; r < layout.data.size(); ++r) {
        const DataRow &values = layout.data[r];
        Row row;
        row.v.resize(cols.size());
        for (size_t c = 0; c < cols.size() && c < values.size(); ++c) {
            if (!values[c])
                continue;
            bool ok = true;
            row.v[c] = DataStore::convert(*values[c], cols[c].type, &ok);
            if (!ok) {
                if (error)
                    *error = QStringLiteral("data row %1: '%2' is no value of column %3").arg(r + 1).arg(*values[c], cols[c].name);
                return false;
            }
        }
        out.push_back(std::move(row));
    }
    return true;
}

int DataStore::create(DwLayout layout)
{
    QString why;
    Impl fresh(this);
    fresh.columnsRead = d->columnsRead;
    const bool compiled = d->registered ? fresh.compileRegistered(std::move(layout), d->registered, &why)
                                        : fresh.compile(std::move(layout), &why);
    if (!compiled)
        return d->fail(why);
    std::vector<Row> stored;
    if (!fresh.storedRows(stored, &why))
        return d->fail(why);
    shareDataOff();
    d->outsideText = false;
    d->layout = std::move(fresh.layout);
    d->layoutReplaced();
    d->ownSelect = d->layout.table.value(u"retrieve");
    d->provenSelect.clear();
    d->cols = std::move(fresh.cols);
    d->columnsRead = std::move(fresh.columnsRead);
    d->computes = std::move(fresh.computes);
    d->byName = std::move(fresh.byName);
    d->valid = true;
    d->dataObject.clear();
    d->lastError.clear();
    d->buf = std::make_shared<Buffers>();
    d->rows(Buffer::Primary) = std::move(stored);
    d->children.clear();
    d->retrievedOnce = false;
    d->childrenReadOnInsert = false;
    d->retrieveArgs.clear();
    d->current = 0;
    d->filterText.clear();
    d->filterExpr = Expression();
    d->sortKeys.clear();
    d->sortText.clear();
    const QString sortSpec = d->layout.table.value(u"sort");
    if (!sortSpec.isEmpty())
        setSort(sortSpec);
    const QString filterSpec = d->layout.table.value(u"filter");
    if (!filterSpec.isEmpty())
        setFilter(filterSpec);
    return 1;
}

QString DataStore::describe(const QString &what) const
{
    return dw::describe(d->layout, what, this);
}

namespace {

// The layouts differ in nothing but the text of some objects: nothing the store compiled, nor any
// position or size, depends on those.
bool textsOnly(const DwLayout &a, const DwLayout &b)
{
    if (a.objects.size() != b.objects.size() || a.datawindow != b.datawindow || a.header != b.header || a.summary != b.summary
        || a.footer != b.footer || a.detail != b.detail || a.groups != b.groups || a.columns != b.columns || a.table != b.table
        || a.data != b.data || a.htmltable != b.htmltable)
        return false;
    for (size_t i = 0; i < a.objects.size(); ++i) {
        const DwObject &x = a.objects[i], &y = b.objects[i];
        if (x == y)
            continue;
        if (x.kind != y.kind)
            return false;
        PropertyMap px = x.props, py = y.props;
        px.remove(u"text");
        py.remove(u"text");
        if (px != py)
            return false;
    }
    return true;
}

// Only the read-only flag of the DataWindow changed: nothing compiled from the layout reads it.
bool readOnlyOnly(const DwLayout &a, const DwLayout &b)
{
    if (a.objects != b.objects || a.header != b.header || a.summary != b.summary || a.footer != b.footer || a.detail != b.detail
        || a.groups != b.groups || a.columns != b.columns || a.table != b.table || a.data != b.data || a.htmltable != b.htmltable)
        return false;
    PropertyMap x = a.datawindow, y = b.datawindow;
    x.remove(u"readonly");
    y.remove(u"readonly");
    return x == y;
}

} // namespace

namespace {

// "name.x=120" (x, y, width, height or h, the value a whole number, quoted or not) on a column,
// computed field or text: nothing compiled from the layout reads a position, so an editor that
// moves fields one by one changes it in place instead of copying and compiling the whole layout.
// `moved` is the object's place in the layout.
bool movedInPlace(DwLayout &layout, const QString &statement, int *moved)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\.(x|y|width|height|h)\s*=\s*('?)(-?\d{1,9})\3\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(statement);
    if (!m.hasMatch())
        return false;
    DwObject *o = layout.findObject(m.capturedView(1));
    if (!o || !(o->kind == u"column" || o->kind == u"compute" || o->kind == u"text"))
        return false;
    QString key = m.captured(2).toLower();
    if (key == u"h")
        key = QStringLiteral("height");
    const int number = m.capturedView(4).toInt();
    // A negative size goes the long way, which refuses it.
    if (number < 0 && key != u"x" && key != u"y")
        return false;
    const QString value = QString::number(number);
    if (o->props.value(key) != value)
        o->props.set(key, value);
    *moved = int(o - layout.objects.data());
    return true;
}

// How an object looks, which nothing the store compiled reads: only the painter and Describe do.
bool isLookKey(QStringView key)
{
    static const QStringList keys = {
        QStringLiteral("text"), QStringLiteral("visible"), QStringLiteral("color"), QStringLiteral("background.color"),
        QStringLiteral("background.mode"), QStringLiteral("font.face"), QStringLiteral("font.height"),
        QStringLiteral("font.weight"), QStringLiteral("font.italic"), QStringLiteral("font.underline"),
        QStringLiteral("font.strikethrough"), QStringLiteral("font.family"), QStringLiteral("font.pitch"),
        QStringLiteral("font.charset"), QStringLiteral("border"), QStringLiteral("alignment"),
        QStringLiteral("pen.color"), QStringLiteral("pen.style"), QStringLiteral("pen.width"),
        QStringLiteral("brush.color"), QStringLiteral("brush.hatch")};
    return keys.contains(key) && !props::isTableColumnKey(key);
}

} // namespace

bool DataStore::Impl::modifyLooks(const QString &statements, LayoutChange *change)
{
    const auto sets = objectAssignments(statements);
    if (!sets || sets->empty())
        return false;
    struct Target {
        int object;
        QString key;
    };
    std::vector<Target> targets;
    targets.reserve(sets->size());
    for (const ObjectAssignment &a : *sets) {
        const QString key = props::canonicalKey(a.property);
        const props::ObjectRef ref = props::resolve(layout, a.object);
        if (ref.object < 0 || !isLookKey(key))
            return false;
        targets.push_back({ref.object, key});
    }
    // What the statements change, kept so that a refused one leaves the layout as it was; the long
    // way then says what is wrong, as it always has.
    std::vector<std::pair<int, PropertyMap>> before;
    for (const Target &t : targets)
        if (std::none_of(before.begin(), before.end(), [&t](const auto &b) { return b.first == t.object; }))
            before.emplace_back(t.object, layout.objects[size_t(t.object)].props);
    for (size_t i = 0; i < sets->size(); ++i) {
        const ObjectAssignment &a = (*sets)[i];
        if (!setProperty(layout, a.object, a.property, a.value).isEmpty()) {
            for (auto &[object, props] : before)
                layout.objects[size_t(object)].props = std::move(props);
            return false;
        }
    }
    std::vector<int> changed;
    for (const auto &[object, props] : before)
        if (layout.objects[size_t(object)].props != props)
            changed.push_back(object);
    if (changed.empty())
        return true;
    objectsTouched(changed);
    // A computed field may read a property (describe): its memo is stale, the rows are not.
    buf->touch();
    if (change)
        *change = std::all_of(targets.begin(), targets.end(), [](const Target &t) { return t.key == u"text"; })
                      ? LayoutChange::Text : LayoutChange::Look;
    return true;
}

namespace {

// "DataWindow.ReadOnly=Yes" (or No) alone: forms switch it after every choice and save. Nothing the
// store or the painter compiled reads it (the paint asks for it), so it is set where it stands.
bool readOnlyAlone(const QString &statements)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*datawindow\.readonly\s*=\s*('?)(yes|no)\1\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(statements).hasMatch();
}

} // namespace

QString DataStore::modify(const QString &statements, LayoutChange *change)
{
    if (change)
        *change = LayoutChange::None;
    if (readOnlyAlone(statements)) {
        DwLayout head;
        head.datawindow = d->layout.datawindow;
        if (const QString error = dw::modify(head, statements); !error.isEmpty())
            return error;
        if (head.datawindow == d->layout.datawindow)
            return QString();
        d->layout.datawindow = std::move(head.datawindow);
        // No object changed: a painter keeps what it read of them. A computed field may read the
        // flag (describe): its memo is stale, the rows are not.
        d->objectsTouched({});
        d->buf->touch();
        if (change)
            *change = LayoutChange::Look;
        return QString();
    }
    if (int moved = -1; movedInPlace(d->layout, statements, &moved)) {
        d->objectsTouched({moved});
        if (change)
            *change = LayoutChange::Other;
        return QString();
    }
    if (d->modifyLooks(statements, change))
        return QString();
    DwLayout changed = d->layout;
    const QString error = dw::modify(changed, statements);
    if (!error.isEmpty())
        return error;
    // A window that sets the same value on every load (a text cleared again) changes nothing.
    if (changed == d->layout)
        return QString();
    if (textsOnly(d->layout, changed)) {
        d->layout = std::move(changed);
        d->layoutReplaced();
        if (change)
            *change = LayoutChange::Text;
        // A computed field may read a text (describe): its memo is stale, the rows are not.
        d->buf->touch();
        return QString();
    }
    if (change)
        *change = LayoutChange::Other;
    // A form turned read-only after its save keeps what it compiled.
    if (readOnlyOnly(d->layout, changed)) {
        d->layout = std::move(changed);
        d->layoutReplaced();
        d->touch();
        return QString();
    }
    // A SELECT proven with the same table and columns still holds.
    const bool sameTable = changed.table == d->layout.table;
    bool sameColumns = changed.columns.size() == d->layout.columns.size();
    for (size_t c = 0; sameColumns && c < changed.columns.size(); ++c)
        sameColumns = changed.columns[c].value(u"name").compare(d->layout.columns[c].value(u"name"), Qt::CaseInsensitive) == 0
                   && ColumnType::parse(changed.columns[c].value(u"type")).value_or(ColumnType()).text()
                          == ColumnType::parse(d->layout.columns[c].value(u"type")).value_or(ColumnType()).text();
    if (!sameColumns)
        return create(std::move(changed)) == 1 ? QString() : d->lastError;
    QString why;
    const QString proven = d->provenSelect;
    if (!d->compile(std::move(changed), &why))
        return why;
    if (sameTable)
        d->provenSelect = proven;
    // A drop-down that now names another object (or none) gets a new child when asked.
    for (auto it = d->children.begin(); it != d->children.end();) {
        const int c = columnNumber(it->first);
        const bool same = c >= 1 && c <= d->ncols()
                       && d->cols[size_t(c - 1)].dddwName.compare(it->second->dataObject(), Qt::CaseInsensitive) == 0;
        it = same ? std::next(it) : d->children.erase(it);
    }
    d->touch();
    return QString();
}

bool DataStore::isValid() const { return d->valid; }
const DwLayout &DataStore::layout() const { return d->layout; }
quint64 DataStore::layoutRevision() const { return d->layoutRevision; }
void DataStore::layoutTouched() { d->layoutReplaced(); }

namespace {

quint64 nextRevision()
{
    static std::atomic<quint64> next{0};
    return ++next;
}

} // namespace

void DataStore::Impl::layoutReplaced()
{
    layoutRevision = nextRevision();
    structureRevision = layoutRevision;
    touchedObjects.clear();
}

void DataStore::Impl::objectsTouched(const std::vector<int> &objects)
{
    layoutRevision = nextRevision();
    // A long run of changes is read again whole more cheaply than object by object.
    if (touchedObjects.size() + objects.size() > std::max<size_t>(64, layout.objects.size())) {
        structureRevision = layoutRevision;
        touchedObjects.clear();
        return;
    }
    for (int o : objects)
        touchedObjects.emplace_back(layoutRevision, o);
}

std::optional<std::vector<int>> DataStore::objectsChangedSince(quint64 revision) const
{
    if (revision < d->structureRevision)
        return std::nullopt;
    std::vector<int> out;
    for (const auto &[at, object] : d->touchedObjects)
        if (at > revision)
            out.push_back(object);
    return out;
}
QString DataStore::lastError() const { return d->lastError; }
int DataStore::refuse(const QString &why) { return d->fail(why); }
int DataStore::columnCount() const { return d->ncols(); }

int DataStore::columnNumber(const QString &name) const
{
    if (name.startsWith(u'#')) {
        bool ok = false;
        const int n = QStringView(name).mid(1).toInt(&ok);
        return ok && n >= 1 && n <= d->ncols() ? n : 0;
    }
    // Names are kept in lower case and mostly asked for so: found without making a lowered copy.
    if (const auto it = d->byName.constFind(name); it != d->byName.constEnd())
        return *it;
    return d->byName.value(name.toLower(), 0);
}

QString DataStore::columnName(int column) const
{
    if (column >= 1 && column <= d->ncols())
        return d->cols[size_t(column - 1)].name;
    const int k = column - d->ncols();
    if (k >= 1 && k <= int(d->computes.size()))
        return d->computes[size_t(k - 1)].name;
    return QString();
}

ColumnType DataStore::columnType(int column) const
{
    if (column >= 1 && column <= d->ncols())
        return d->cols[size_t(column - 1)].type;
    return ColumnType();
}

int DataStore::Impl::fail(const QString &why)
{
    lastError = why;
    return -1;
}

void DataStore::Impl::notifyRows() const
{
    const DataStore *primary = sharePrimary ? sharePrimary : q;
    if (primary->onRowsChanged)
        primary->onRowsChanged();
    const auto &shared = primary->d->secondaries;
    for (size_t i = 0; i < shared.size(); ++i)
        if (shared[i]->onRowsChanged)
            shared[i]->onRowsChanged();
}

void DataStore::Impl::syncCache() const
{
    if (cacheVersion != buf->version) {
        cache.clear();
        cacheVersion = buf->version;
    }
}

Row DataStore::Impl::newRow() const
{
    Row r;
    r.v = Cells(cols.size());
    for (size_t c = 0; c < cols.size(); ++c)
        r.v[c] = cols[c].initial;
    r.isNew = true;
    return r;
}

// ---- cells ------------------------------------------------------------------------------------

QVariant DataStore::Impl::cell(const Row &r, int column, const ExprContext &ctx, int row) const
{
    if (column >= 1 && column <= ncols())
        return r.v[size_t(column - 1)];
    const int k = column - ncols();
    if (k < 1 || k > int(computes.size()))
        return QVariant();
    const ComputeInfo &ci = computes[size_t(k - 1)];
    if (ci.busy)
        return QVariant();
    ci.busy = true;
    QVariant v = ci.expr.evaluate(ctx, row);
    ci.busy = false;
    return v;
}

QString DataStore::Impl::lookup(int column, const QVariant &v) const
{
    if (column < 1 || column > ncols())
        return v.toString();
    const ColumnInfo &c = cols[size_t(column - 1)];
    if (!c.dddwName.isEmpty()) {
        auto it = children.find(text::lowerKey(c.name));
        if (it != children.end() && !isNullValue(v)) {
            DataStore &child = *it->second;
            const int dataCol = child.columnNumber(c.dddwData);
            const int dispCol = child.columnNumber(c.dddwDisplay);
            if (dataCol > 0 && dispCol > 0) {
                const ColumnType t = child.columnType(dataCol);
                const QVariant key = DataStore::convert(v, t);
                if (const int r = child.d->firstPrimaryRow(dataCol, key); r > 0)
                    return child.getItemText(r, dispCol);
                // A list narrowed for the row being edited still names the values of the others.
                for (int r = 1; r <= child.filteredCount(); ++r)
                    if (compareCells(child.getItem(r, dataCol, Buffer::Filter), key) == 0)
                        return child.getItem(r, dispCol, Buffer::Filter).toString();
            }
        }
    }
    if (!c.codeTable.empty() && !isNullValue(v)) {
        const QString text = c.type.isNumeric() ? v.value<Decimal>().normalized().toString() : v.toString();
        for (const CodeEntry &cv : c.codeTable) {
            if (cv.code == text)
                return cv.display;
            if (c.type.isNumeric()) {
                const auto dv = Decimal::parse(cv.code);
                if (dv && *dv == v.value<Decimal>())
                    return cv.display;
            }
        }
    }
    return QString();
}

int DataStore::Impl::firstPrimaryRow(int column, const QVariant &key) const
{
    const std::vector<Row> &all = rows(Buffer::Primary);
    const bool textKey = column >= 1 && column <= ncols() && key.metaType().id() == QMetaType::QString && !isNullValue(key);
    Buffers::TextLookup &lookup = buf->lookup;
    if (textKey && (lookup.version != buf->version || lookup.column != column)) {
        lookup.rows.clear();
        lookup.rows.reserve(qsizetype(all.size()));
        lookup.texts = true;
        // From the last row up, so that of equal texts the first row's number is the one kept.
        for (size_t r = all.size(); r > 0 && lookup.texts; --r) {
            const QVariant &cell = all[r - 1].v[size_t(column - 1)];
            if (isNullValue(cell))
                continue;
            if (cell.metaType().id() != QMetaType::QString)
                lookup.texts = false;
            else
                lookup.rows.insert(*static_cast<const QString *>(cell.constData()), int(r));
        }
        if (!lookup.texts)
            lookup.rows.clear();
        lookup.version = buf->version;
        lookup.column = column;
    }
    // Texts compare equal only when they are the same text.
    if (textKey && lookup.texts)
        return lookup.rows.value(*static_cast<const QString *>(key.constData()), 0);
    for (int r = 1; r <= int(all.size()); ++r)
        if (compareCells(q->getItem(r, column), key) == 0)
            return r;
    return 0;
}

QString DataStore::Impl::display(const QVariant &v, int column, const ExprContext &ctx, int row) const
{
    if (column >= 1 && column <= ncols()) {
        const ColumnInfo &c = cols[size_t(column - 1)];
        if (!c.dddwName.isEmpty() || !c.codeTable.empty()) {
            const QString shown = lookup(column, v);
            if (!shown.isNull() || isNullValue(v))
                return shown.isNull() ? QString() : shown;
        }
        return formatValue(v, c.format);
    }
    const int k = column - ncols();
    if (k >= 1 && k <= int(computes.size()))
        return formatValue(v, computes[size_t(k - 1)].format);
    return formatValue(v, QString());
}

QVariant RowsContext::columnValue(int column, int row) const
{
    if (row < 1 || row > int(m_rows.size()))
        return QVariant();
    return m_d.cell(*m_rows[size_t(row - 1)], column, *this, row);
}

QString RowsContext::lookupDisplay(int column, int row) const
{
    return m_d.display(columnValue(column, row), column, *this, row);
}

// ---- ExprContext ------------------------------------------------------------------------------

int DataStore::columnIndex(const QString &name) const
{
    return columnNumber(name);
}

QVariant DataStore::columnValue(int column, int row) const
{
    if (!d->validRow(Buffer::Primary, row))
        return QVariant();
    return d->cell(d->rows(Buffer::Primary)[size_t(row - 1)], column, *this, row);
}

const QVariant *DataStore::cellRef(int column, int row) const
{
    if (!d->validRow(Buffer::Primary, row) || column < 1 || column > d->ncols())
        return nullptr;
    return &d->rows(Buffer::Primary)[size_t(row - 1)].v[size_t(column - 1)];
}

const QVariant *DataStore::rowCells(int row) const
{
    return d->validRow(Buffer::Primary, row) ? d->rows(Buffer::Primary)[size_t(row - 1)].v.data() : nullptr;
}

int DataStore::storedColumns() const
{
    return d->ncols();
}

int DataStore::currentRow() const
{
    return d->current;
}

QString DataStore::lookupDisplay(int column, int row) const
{
    return d->display(columnValue(column, row), column, *this, row);
}

ExprCache *DataStore::exprCache() const
{
    d->syncCache();
    return &d->cache;
}

bool DataStore::isRowNew(int row) const
{
    return d->validRow(Buffer::Primary, row) && d->rows(Buffer::Primary)[size_t(row - 1)].isNew;
}

bool DataStore::isRowModified(int row) const
{
    return d->validRow(Buffer::Primary, row) && d->rows(Buffer::Primary)[size_t(row - 1)].modified;
}

bool DataStore::isRowSelected(int row) const
{
    return rowSelected && d->validRow(Buffer::Primary, row) && rowSelected(row);
}

// ---- rows -------------------------------------------------------------------------------------

int DataStore::rowCount() const { return int(d->rows(Buffer::Primary).size()); }
int DataStore::filteredCount() const { return int(d->rows(Buffer::Filter).size()); }
int DataStore::deletedCount() const { return int(d->rows(Buffer::Delete).size()); }

int DataStore::modifiedCount() const
{
    int n = 0;
    for (Buffer b : {Buffer::Primary, Buffer::Filter})
        for (const Row &r : d->rows(b))
            n += r.modified ? 1 : 0;
    return n;
}

int DataStore::insertRow(int before)
{
    if (!d->valid)
        return -1;
    auto &rows = d->rows(Buffer::Primary);
    if (before < 0 || before > int(rows.size()))
        return -1;
    const int at = before == 0 ? int(rows.size()) : before - 1;
    rows.insert(rows.begin() + at, d->newRow());
    d->touch();
    // A form that starts with a new row, never retrieved, still offers its drop-down lists.
    if (d->trans && !d->retrievedOnce && !std::exchange(d->childrenReadOnInsert, true))
        d->retrieveChildren();
    return at + 1;
}

int DataStore::deleteRow(int row)
{
    if (row == 0)
        row = d->current;
    if (!d->validRow(Buffer::Primary, row))
        return -1;
    auto &rows = d->rows(Buffer::Primary);
    Row r = std::move(rows[size_t(row - 1)]);
    rows.erase(rows.begin() + (row - 1));
    // A row the database never saw is simply gone.
    if (!r.isNew)
        d->rows(Buffer::Delete).push_back(std::move(r));
    if (d->current > int(rows.size()))
        d->current = int(rows.size());
    d->touch();
    return 1;
}

int DataStore::getRow() const { return d->current; }

int DataStore::setRow(int row)
{
    if (!d->validRow(Buffer::Primary, row))
        return -1;
    d->current = row;
    return 1;
}

int DataStore::reset()
{
    noticeDrop(this);
    for (auto &b : d->buf->rows)
        b.clear();
    d->current = 0;
    d->touch();
    return 1;
}

int DataStore::resetUpdate()
{
    d->rows(Buffer::Delete).clear();
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        for (Row &r : d->rows(b)) {
            // A new row nobody filled in was not written: it stays new, not a row of the table.
            const bool untouched = r.isNew && !r.modified;
            r.clearFlags();
            r.isNew = untouched;
        }
    }
    d->touch();
    return 1;
}

namespace {

// Moves or copies rows [start, end] of one buffer before row `before` of another (0 appends).
int transferRows(DataStore::Impl &src, int start, int end, Buffer from, DataStore::Impl &dst, int before, Buffer to,
                 bool move)
{
    auto &srcRows = src.rows(from);
    if (start < 1 || end < start || end > int(srcRows.size()))
        return -1;
    auto &dstRows = dst.rows(to);
    if (before < 0 || before > int(dstRows.size()) + 1)
        return -1;
    if (&src == &dst && from == to && move && before >= start && before <= end + 1)
        return 1;   // onto itself: nothing moves
    const bool sameStore = src.buf == dst.buf;
    const int n = dst.ncols();
    std::vector<Row> batch;
    batch.reserve(size_t(end - start + 1));
    for (int i = start; i <= end; ++i) {
        Row &s = srcRows[size_t(i - 1)];
        Row r;
        if (sameStore && move) {
            r = std::move(s);   // the source range is erased below
        } else {
            // In another store the row is new and changed, its values converted to the target's columns.
            r.v.resize(size_t(n));
            for (int c = 0; c < n && c < src.ncols(); ++c)
                r.v[size_t(c)] = src.cols[size_t(c)].type.type == dst.cols[size_t(c)].type.type
                                     && src.cols[size_t(c)].type.size == dst.cols[size_t(c)].type.size
                                     ? s.v[size_t(c)]
                                     : DataStore::convert(s.v[size_t(c)], dst.cols[size_t(c)].type);
            r.isNew = true;
            r.modified = true;
            r.flagAll(size_t(n));
        }
        batch.push_back(std::move(r));
    }
    if (move) {
        srcRows.erase(srcRows.begin() + (start - 1), srcRows.begin() + end);
        if (&srcRows == &dstRows && before > end)
            before -= end - start + 1;
    }
    const int at = before == 0 ? int(dstRows.size()) : before - 1;
    dstRows.insert(dstRows.begin() + std::min(at, int(dstRows.size())), std::make_move_iterator(batch.begin()),
                   std::make_move_iterator(batch.end()));
    src.touch();
    dst.touch();
    return 1;
}

} // namespace

int DataStore::rowsCopy(int start, int end, Buffer from, DataStore *target, int before, Buffer to)
{
    if (!target)
        return -1;
    return transferRows(*d, start, end, from, *target->d, before, to, false);
}

int DataStore::rowsMove(int start, int end, Buffer from, DataStore *target, int before, Buffer to)
{
    if (!target)
        return -1;
    return transferRows(*d, start, end, from, *target->d, before, to, true);
}

int DataStore::rowsDiscard(int start, int end, Buffer buffer)
{
    auto &rows = d->rows(buffer);
    if (start < 1 || end < start || end > int(rows.size()))
        return -1;
    rows.erase(rows.begin() + (start - 1), rows.begin() + end);
    // The current row stays within the rows, as after a delete.
    if (buffer == Buffer::Primary && d->current > int(rows.size()))
        d->current = int(rows.size());
    d->touch();
    return 1;
}

// ---- status -----------------------------------------------------------------------------------

ItemStatus DataStore::getItemStatus(int row, int column, Buffer buffer) const
{
    if (!d->validRow(buffer, row) || column < 0 || column > d->ncols())
        return ItemStatus::NotModified;
    const Row &r = d->rows(buffer)[size_t(row - 1)];
    if (column == 0)
        return r.status();
    return r.changed(column - 1) ? ItemStatus::DataModified : ItemStatus::NotModified;
}

ItemStatus DataStore::getItemStatus(int row, const QString &column, Buffer buffer) const
{
    const int c = columnNumber(column);
    if (c < 1)
        return ItemStatus::NotModified;   // an unknown name is no column, not the row
    return getItemStatus(row, c, buffer);
}

int DataStore::setItemStatus(int row, int column, Buffer buffer, ItemStatus status)
{
    if (!d->validRow(buffer, row) || column < 0 || column > d->ncols())
        return -1;
    Row &r = d->rows(buffer)[size_t(row - 1)];
    const size_t n = size_t(d->ncols());
    if (column > 0) {
        if (status != ItemStatus::NotModified && status != ItemStatus::DataModified)
            return -1;
        auto &mod = r.flags(n);
        mod[size_t(column - 1)] = status == ItemStatus::DataModified;
        r.modified = std::any_of(mod.begin(), mod.end(), [](char m) { return m != 0; });
    } else {
        switch (status) {
        case ItemStatus::NotModified:
            // Counts as retrieved as it stands now.
            r.clearFlags();
            break;
        case ItemStatus::DataModified:
            // Counts as retrieved and then changed in every updatable column (its values as they
            // stand are its originals until they change).
            if (r.isNew)
                r.clearFlags();
            for (size_t c = 0; c < n; ++c)
                r.flags(n)[c] = d->cols[c].update;
            r.modified = true;
            break;
        case ItemStatus::New:
            r.clearFlags();
            r.isNew = true;
            break;
        case ItemStatus::NewModified:
            r.ch.reset();
            r.isNew = true;
            r.modified = true;
            r.flagAll(n);
            break;
        }
    }
    d->touch();
    return 1;
}

int DataStore::setItemStatus(int row, const QString &column, Buffer buffer, ItemStatus status)
{
    const int c = columnNumber(column);
    if (c < 1 && !column.isEmpty())
        return -1;
    return setItemStatus(row, c, buffer, status);
}

// ---- items ------------------------------------------------------------------------------------

QVariant DataStore::getItem(int row, int column, Buffer buffer, bool original) const
{
    if (!d->validRow(buffer, row))
        return QVariant();
    const Row &r = d->rows(buffer)[size_t(row - 1)];
    if (column >= 1 && column <= d->ncols())
        return original ? r.original(column - 1) : r.v[size_t(column - 1)];
    if (buffer != Buffer::Primary) {
        std::vector<const Row *> one{&r};
        RowsContext ctx(*d, one);
        return d->cell(r, column, ctx, 1);
    }
    return d->cell(r, column, *this, row);
}

QVariant DataStore::getItem(int row, const QString &column, Buffer buffer, bool original) const
{
    return getItem(row, columnNumber(column), buffer, original);
}

bool DataStore::isItemNull(int row, const QString &column, Buffer buffer) const
{
    return isNullValue(getItem(row, column, buffer));
}

bool DataStore::isItemNull(int row, int column, Buffer buffer) const
{
    return isNullValue(getItem(row, column, buffer));
}

QString DataStore::getItemString(int row, int column, Buffer buffer, bool original) const
{
    const QVariant v = getItem(row, column, buffer, original);
    if (isNullValue(v))
        return QString();
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    if (v.metaType().id() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toString();   // with the column's decimals: "11.50"
    return formatValue(v, QString());
}

int DataStore::findString(int column, const QString &text) const
{
    if (column < 1)
        return 0;
    const std::vector<Row> &rows = d->rows(Buffer::Primary);
    const bool stored = column <= d->ncols();
    const QMetaType textType = QMetaType::fromType<QString>();
    const size_t c = size_t(column - 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (stored) {
            // Cells live apart from their rows and texts apart from their cells: the cell some rows
            // ahead and its text a few rows ahead are asked for, so that the walk does not wait on memory.
            if (r + 16 < rows.size())
                __builtin_prefetch(&rows[r + 16].v[c]);
            if (r + 8 < rows.size()) {
                const QVariant::Private &near = rows[r + 8].v[c].data_ptr();
                if (near.type() == textType)
                    __builtin_prefetch(static_cast<const QString *>(near.storage())->constData());
            }
            const QVariant::Private &v = rows[r].v[c].data_ptr();
            if (v.type() == textType) {
                // Codes of one length mostly differ in their last character: it is looked at first.
                const QString &s = *static_cast<const QString *>(v.storage());
                if (s.size() == text.size() && (s.isEmpty() || s.back() == text.back()) && s == text)
                    return int(r) + 1;
                continue;
            }
        }
        if (getItemString(int(r) + 1, column) == text)
            return int(r) + 1;
    }
    return 0;
}

int DataStore::firstRowOf(int column, const QVariant &value) const
{
    return column >= 1 && column <= d->ncols() ? d->firstPrimaryRow(column, value) : 0;
}

QString DataStore::getItemString(int row, const QString &column, Buffer buffer, bool original) const
{
    return getItemString(row, columnNumber(column), buffer, original);
}

Decimal DataStore::getItemNumber(int row, int column, Buffer buffer, bool original) const
{
    return Decimal::fromVariant(getItem(row, column, buffer, original)).value_or(Decimal());
}

Decimal DataStore::getItemNumber(int row, const QString &column, Buffer buffer, bool original) const
{
    return getItemNumber(row, columnNumber(column), buffer, original);
}

QDate DataStore::getItemDate(int row, const QString &column, Buffer buffer, bool original) const
{
    const QVariant v = getItem(row, column, buffer, original);
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QDateTime DataStore::getItemDateTime(int row, const QString &column, Buffer buffer, bool original) const
{
    const QVariant v = getItem(row, column, buffer, original);
    return v.metaType().id() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

QTime DataStore::getItemTime(int row, const QString &column, Buffer buffer, bool original) const
{
    const QVariant v = getItem(row, column, buffer, original);
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
}

QString DataStore::getItemText(int row, int column) const
{
    if (!d->validRow(Buffer::Primary, row))
        return QString();
    return d->display(columnValue(column, row), column, *this, row);
}

QString DataStore::getItemText(int row, const QString &column) const
{
    return getItemText(row, columnNumber(column));
}

int DataStore::setItem(int row, int column, const QVariant &value)
{
    if (!d->validRow(Buffer::Primary, row) || column < 1 || column > d->ncols())
        return -1;
    bool ok = false;
    QVariant v = convert(value, d->cols[size_t(column - 1)].type, &ok);
    if (!ok)
        return -1;
    Row &r = d->rows(Buffer::Primary)[size_t(row - 1)];
    if (!r.isNew)
        r.keepOriginal(column - 1);
    r.flags(size_t(d->ncols()))[size_t(column - 1)] = 1;
    r.modified = true;
    r.v[size_t(column - 1)] = std::move(v);
    d->touch();
    return 1;
}

int DataStore::setItem(int row, const QString &column, const QVariant &value)
{
    return setItem(row, columnNumber(column), value);
}

// ---- sharing, children, editing ---------------------------------------------------------------

int DataStore::shareData(DataStore *secondary)
{
    if (!secondary || secondary == this || !d->valid || !secondary->d->valid)
        return -1;
    if (secondary->d->ncols() != d->ncols())
        return -1;
    for (int c = 0; c < d->ncols(); ++c)
        if (secondary->d->cols[size_t(c)].type.type != d->cols[size_t(c)].type.type)
            return -1;
    DataStore *primary = d->sharePrimary ? d->sharePrimary : this;
    secondary->shareDataOff();
    secondary->d->buf = primary->d->buf;
    secondary->d->sharePrimary = primary;
    primary->d->secondaries.push_back(secondary);
    if (secondary->onRowsChanged)
        secondary->onRowsChanged();
    return 1;
}

int DataStore::shareDataOff()
{
    if (d->sharePrimary) {
        auto &list = d->sharePrimary->d->secondaries;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        d->sharePrimary = nullptr;
        d->buf = std::make_shared<Buffers>();
        d->current = 0;
        if (onRowsChanged)
            onRowsChanged();
        return 1;
    }
    const std::vector<DataStore *> left = std::move(d->secondaries);
    d->secondaries.clear();
    for (DataStore *s : left) {
        s->d->sharePrimary = nullptr;
        s->d->buf = std::make_shared<Buffers>();
        s->d->current = 0;
        if (s->onRowsChanged)
            s->onRowsChanged();
    }
    return 1;
}

int DataStore::getChild(const QString &column, DataStore *&child)
{
    child = nullptr;
    const int c = columnNumber(column);
    if (c < 1 || c > d->ncols() || d->cols[size_t(c - 1)].dddwName.isEmpty())
        return -1;
    return d->childOf(size_t(c - 1), child);
}

int DataStore::Impl::childOf(size_t c, DataStore *&child)
{
    const ColumnInfo &info = cols[c];
    const QString key = text::lowerKey(info.name);
    auto it = children.find(key);
    if (it == children.end()) {
        // A layout from text names its drop-down as data: a name nobody registered is its fault, not the program's.
        if (outsideText && !hasLayout(info.dddwName))
            return fail(QStringLiteral("列“%1”的下拉数据窗口“%2”不存在").arg(info.name, info.dddwName));
        auto store = std::make_unique<DataStore>();
        if (store->setDataObject(info.dddwName) != 1)
            return fail(store->lastError());
        store->d->isChild = true;
        store->onRowsChanged = [this, name = info.name] {
            if (q->onChildRowsChanged)
                q->onChildRowsChanged(name);
        };
        it = children.emplace(key, std::move(store)).first;
    }
    child = it->second.get();
    return 1;
}

void DataStore::Impl::retrieveChildren()
{
    // Children that nobody filled yet are read with their own transaction, else the parent's.
    if (isChild)
        return;
    for (size_t c = 0; c < cols.size(); ++c) {
        if (cols[c].dddwName.isEmpty())
            continue;
        DataStore *child = nullptr;
        if (childOf(c, child) != 1)
            continue;
        Impl &cd = *child->d;
        if (cd.retrievedOnce || !cd.rows(Buffer::Primary).empty() || !cd.declared().empty())
            continue;
        if (!cd.trans)
            cd.trans = trans;
        child->retrieve();
    }
}

int DataStore::acceptText()
{
    return onAcceptText ? onAcceptText() : 1;
}

int DataStore::findRequired(Buffer buffer, int &row, int &column, QString &columnName, bool updateOnly) const
{
    const auto &rows = d->rows(buffer);
    if (row < 1)
        row = 1;
    for (int r = row; r <= int(rows.size()); ++r) {
        const Row &x = rows[size_t(r - 1)];
        if (updateOnly && !x.modified)
            continue;
        for (int c = (r == row ? column + 1 : 1); c <= d->ncols(); ++c) {
            if (c < 1 || !d->cols[size_t(c - 1)].required)
                continue;
            const QVariant &v = x.v[size_t(c - 1)];
            if (isNullValue(v) || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty())) {
                row = r;
                column = c;
                columnName = d->cols[size_t(c - 1)].name;
                return 1;
            }
        }
    }
    row = 0;
    return 1;
}

const DbError &DataStore::dbError() const
{
    return d->dbError;
}

void DataStore::Impl::setDbError(const DbError &e)
{
    dbError = e;
    lastError = e.text;
    if (q->onDbError)
        q->onDbError(e);
}

int DataStore::setTransObject(Transaction *trans)
{
    if (trans != d->trans)
        d->provenSelect.clear();
    d->trans = trans;
    return 1;
}

Transaction *DataStore::transObject() const
{
    return d->trans;
}

} // namespace vq::dw
