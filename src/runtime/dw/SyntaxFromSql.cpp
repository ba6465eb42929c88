#include "runtime/dw/SyntaxFromSql.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Backend.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/LayoutSafety.h"

#include <QRegularExpression>
#include <algorithm>

namespace vq::dw {

namespace {

enum class Style { Grid, Tabular, Form };

std::optional<Style> styleOf(const QString &presentation, QString *error)
{
    static const QRegularExpression re(QStringLiteral("^\\s*style\\s*\\(\\s*type\\s*=\\s*\"?(\\w+)\"?\\s*\\)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(presentation);
    const QString type = m.hasMatch() ? m.captured(1).toLower() : QString();
    if (type == u"grid")
        return Style::Grid;
    if (type == u"tabular")
        return Style::Tabular;
    if (type == u"form" || type == u"freeform")
        return Style::Form;
    if (error)
        *error = QStringLiteral("未知的显示风格“%1”").arg(presentation);
    return std::nullopt;
}

// A column whose type the database does not declare (an expression on SQLite): by its first value.
ColumnType typeOfValue(const QVariant &v)
{
    ColumnType t;
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        t.type = ColType::Long;
        return t;
    case QMetaType::Double:
        t.type = ColType::Number;
        return t;
    case QMetaType::QByteArray:
        t.type = ColType::Blob;
        return t;
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        t.type = ColType::Number;
        return t;
    }
    t.type = ColType::Char;
    t.size = 255;
    return t;
}

int widthOf(const ColumnType &t)
{
    switch (t.type) {
    case ColType::Char: return std::clamp(t.size * 32, 200, 1200);
    case ColType::Date: return 360;
    case ColType::DateTime: return 600;
    case ColType::Time: return 300;
    default: return 330;
    }
}

bool isName(const QString &n)
{
    if (n.isEmpty() || !(n[0].isLetter() || n[0] == u'_'))
        return false;
    return std::all_of(n.begin(), n.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

struct Column {
    QString name;
    ColumnType type;
};

DwLayout layoutFor(const std::vector<Column> &cols, const QString &select, Style style)
{
    DwLayout l;
    l.datawindow.set(QStringLiteral("units"), QStringLiteral("0"));
    l.datawindow.set(QStringLiteral("color"), QStringLiteral("16777215"));
    // The painter's styles: 0 freeform, 1 grid, 2 tabular (3 is a crosstab).
    l.datawindow.set(QStringLiteral("processing"), style == Style::Grid ? QStringLiteral("1") : style == Style::Tabular ? QStringLiteral("2") : QStringLiteral("0"));
    l.summary.set(QStringLiteral("height"), QStringLiteral("0"));
    l.footer.set(QStringLiteral("height"), QStringLiteral("0"));
    const int rowHeight = 64;
    for (const Column &c : cols) {
        PropertyMap entry(Section::TableColumn);
        entry.set(QStringLiteral("type"), c.type.text());
        entry.set(QStringLiteral("updatewhereclause"), QStringLiteral("yes"));
        entry.set(QStringLiteral("name"), c.name);
        entry.set(QStringLiteral("dbname"), c.name);
        l.columns.push_back(std::move(entry));
    }
    l.table.set(QStringLiteral("retrieve"), select);

    auto object = [](const char *kind, const QString &name, const QString &band, int x, int y, int w, int h) {
        DwObject o;
        o.kind = QString::fromLatin1(kind);
        o.props.set(QStringLiteral("name"), name);
        o.props.set(QStringLiteral("band"), band);
        o.props.set(QStringLiteral("x"), QString::number(x));
        o.props.set(QStringLiteral("y"), QString::number(y));
        o.props.set(QStringLiteral("width"), QString::number(w));
        o.props.set(QStringLiteral("height"), QString::number(h));
        o.props.set(QStringLiteral("font.face"), QStringLiteral("宋体"));
        o.props.set(QStringLiteral("font.height"), QStringLiteral("-9"));
        o.props.set(QStringLiteral("font.weight"), QStringLiteral("400"));
        o.props.set(QStringLiteral("font.charset"), QStringLiteral("134"));
        return o;
    };
    int x = 9;
    int y = 8;
    int labelWidth = 0;
    if (style == Style::Form)
        for (const Column &c : cols)
            labelWidth = std::max(labelWidth, int(headingOf(c.name).size()) * 32 + 40);
    for (size_t i = 0; i < cols.size(); ++i) {
        const Column &c = cols[i];
        const int w = widthOf(c.type);
        DwObject label = object("text", c.name + QStringLiteral("_t"), style == Style::Form ? QStringLiteral("detail") : QStringLiteral("header"),
                                style == Style::Form ? 9 : x, style == Style::Form ? y : 8, style == Style::Form ? labelWidth : w, rowHeight);
        label.props.set(QStringLiteral("text"), headingOf(c.name) + (style == Style::Form ? QStringLiteral(":") : QString()));
        label.props.set(QStringLiteral("alignment"), style == Style::Form ? QStringLiteral("1") : QStringLiteral("2"));
        label.props.set(QStringLiteral("border"), QStringLiteral("0"));
        l.objects.push_back(std::move(label));

        DwObject col = object("column", c.name, QStringLiteral("detail"), style == Style::Form ? labelWidth + 27 : x,
                              style == Style::Form ? y : 4, w, rowHeight);
        col.props.set(QStringLiteral("id"), QString::number(i + 1));
        col.props.set(QStringLiteral("alignment"), c.type.isNumeric() ? QStringLiteral("1") : QStringLiteral("0"));
        col.props.set(QStringLiteral("border"), QStringLiteral("0"));
        col.props.set(QStringLiteral("tabsequence"), QString::number((i + 1) * 10));
        col.props.set(QStringLiteral("format"), QStringLiteral("[general]"));
        col.props.set(QStringLiteral("edit.autoselect"), QStringLiteral("yes"));
        if (c.type.type == ColType::Char)
            col.props.set(QStringLiteral("edit.limit"), QString::number(c.type.size));
        l.objects.push_back(std::move(col));
        x += w + 9;
        y += rowHeight + 12;
    }
    if (style == Style::Form) {
        l.header.set(QStringLiteral("height"), QStringLiteral("0"));
        l.detail.set(QStringLiteral("height"), QString::number(y + 8));
    } else {
        l.header.set(QStringLiteral("height"), QString::number(rowHeight + 16));
        l.detail.set(QStringLiteral("height"), QString::number(rowHeight + 8));
    }
    return l;
}

} // namespace

std::optional<ColumnType> columnTypeOfDecl(const QString &declType)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([a-z][a-z0-9 ]*?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"));
    const auto m = re.match(declType.toLower());
    if (!m.hasMatch())
        return std::nullopt;
    const QString base = m.captured(1);
    const bool sized = !m.captured(2).isEmpty();
    const int size = m.captured(2).toInt();
    ColumnType t;
    auto is = [&](std::initializer_list<const char *> names) {
        return std::any_of(names.begin(), names.end(), [&](const char *n) { return base == QLatin1String(n); });
    };
    if (is({"char", "varchar", "character", "character varying", "nchar", "nvarchar", "bpchar", "varchar2"})) {
        t.type = ColType::Char;
        t.size = sized ? size : 255;
    } else if (is({"text", "clob", "string", "ntext"})) {
        t.type = ColType::Char;
        t.size = 32766;
    } else if (is({"numeric", "decimal", "money"})) {
        if (!sized) {
            t.type = ColType::Number;
        } else {
            t.type = ColType::Decimal;
            t.size = m.captured(3).toInt();
        }
    } else if (is({"int", "integer", "smallint", "bigint", "tinyint", "int2", "int4", "int8", "boolean", "bool", "bit"})) {
        t.type = ColType::Long;
    } else if (is({"real", "float", "double", "double precision", "float4", "float8"})) {
        t.type = ColType::Number;
    } else if (is({"date"})) {
        t.type = ColType::Date;
    } else if (is({"time", "time without time zone"})) {
        t.type = ColType::Time;
    } else if (is({"datetime", "timestamp", "timestamptz", "timestamp without time zone", "timestamp with time zone", "smalldatetime"})) {
        t.type = ColType::DateTime;
    } else if (is({"blob", "bytea", "binary", "varbinary", "image"})) {
        t.type = ColType::Blob;
    } else {
        return std::nullopt;
    }
    return t;
}

QString headingOf(const QString &columnName)
{
    QStringList words = columnName.split(u'_', Qt::SkipEmptyParts);
    for (QString &w : words)
        w = w.left(1).toUpper() + w.mid(1).toLower();
    return words.join(u' ');
}

QString syntaxFromSql(Transaction &trans, const QString &select, const QString &presentation, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return QString();
    };
    QString why;
    const auto style = styleOf(presentation, &why);
    if (!style)
        return fail(why);
    if (!checkSelect(select, &why))
        return fail(why);
    if (!trans.restoreLink())
        return fail(notConnectedText());

    // SQLite describes a prepared statement without running it; PostgreSQL is asked for no rows.
    const bool prepared = trans.dbms() == Dbms::SQLite;
    const QString sql = prepared ? select : QStringLiteral("SELECT * FROM (%1) vq_described LIMIT 0").arg(select);
    std::vector<Column> cols;
    // The text is the caller's: it is described read-only, as it will be retrieved.
    const int described = runReadOnly(trans, [&] {
        auto cursor = trans.open(sql);
        if (trans.SQLCode == -1)
            return -1;
        std::vector<int> undeclared;
        for (int i = 0; i < cursor->columnCount(); ++i) {
            const ResultColumn rc = cursor->column(i);
            Column c;
            c.name = rc.name.toLower();
            if (!isName(c.name))
                c.name = QStringLiteral("compute_%1").arg(i + 1, 4, 10, QChar(u'0'));
            if (auto t = columnTypeOfDecl(rc.declType))
                c.type = *t;
            else
                undeclared.push_back(i);
            cols.push_back(std::move(c));
        }
        if (!undeclared.empty()) {
            // Only an expression has no declared type; its first value tells, or it stays text.
            const bool row = cursor->fetch() == 0;
            for (int i : undeclared)
                cols[size_t(i)].type = typeOfValue(row ? cursor->value(i) : QVariant());
        }
        return 0;
    });
    if (described != 0)
        return fail(trans.SQLErrText);
    for (size_t i = 0; i < cols.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (cols[i].name == cols[j].name)
                return fail(QStringLiteral("SELECT 给出的列名“%1”重复").arg(cols[i].name));
    if (error)
        error->clear();
    return printSyntax(layoutFor(cols, select, *style));
}

} // namespace vq::dw
