#include "runtime/dw/DwModify.h"
#include "runtime/dw/DwDescribeProps.h"
#include "runtime/dw/Expression.h"
#include "runtime/dw/LayoutSafety.h"

#include <vector>

namespace vq::dw {

namespace {

bool same(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isName(QStringView n)
{
    if (n.isEmpty() || !(n[0].isLetter() || n[0] == u'_'))
        return false;
    for (QChar c : n)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'))
            return false;
    return true;
}

// "<default>\t<expression>": the expression part must parse.
QString checkExpressionValue(const QString &value, QStringView what, QString *defaultPart)
{
    const qsizetype tab = value.indexOf(u'\t');
    *defaultPart = tab < 0 ? value : value.left(tab);
    if (tab < 0)
        return QString();
    QString error;
    if (!Expression::parse(value.mid(tab + 1), &error).isValid())
        return QStringLiteral("invalid expression for %1: %2").arg(what, error);
    return QString();
}

QString checkSlotValue(const props::Slot &slot, const QString &value, QStringView path)
{
    const QString v = value.trimmed().toLower();
    switch (slot.check) {
    case props::Slot::Free:
        return QString();
    case props::Slot::Number:
        return props::isWholeNumber(v) ? QString() : QStringLiteral("'%1' is no whole number for DataWindow.%2").arg(value, path);
    case props::Slot::YesNo:
        return v == u"yes" || v == u"no" ? QString() : QStringLiteral("DataWindow.%1 takes yes or no, not '%2'").arg(path, value);
    case props::Slot::Orientation:
    case props::Slot::RangeInclude:
        return props::isWholeNumber(v) && v.toInt() >= 0 && v.toInt() <= 2
            ? QString() : QStringLiteral("DataWindow.%1 takes 0, 1 or 2, not '%2'").arg(path, value);
    case props::Slot::Select: {
        QString why;
        return checkSelect(value, &why) ? QString() : why;
    }
    }
    return QString();
}

QString assignDataWindow(DwLayout &l, QStringView path, const QString &value)
{
    const QString p = path.trimmed().toString().toLower();
    if (p == u"syntax" || p == u"objects" || p == u"column.count")
        return QStringLiteral("DataWindow.%1 cannot be changed").arg(path);
    const auto slot = props::dataWindowSlot(l, p);
    if (!slot)
        return QStringLiteral("unknown property DataWindow.%1").arg(path);
    const QString error = checkSlotValue(*slot, value, path);
    if (!error.isEmpty())
        return error;
    const bool yesNo = slot->check == props::Slot::YesNo;
    props::mapOf(l, *slot)->set(slot->key, yesNo ? value.trimmed().toLower() : value);
    return QString();
}

QString rename(DwLayout &l, DwObject &o, const QString &value)
{
    const QString name = value.trimmed();
    if (o.kind == u"column")
        return QStringLiteral("the name of column %1 cannot be changed").arg(o.name());
    if (!isName(name))
        return QStringLiteral("'%1' is no object name").arg(value);
    const DwObject *other = l.findObject(name);
    if (other && other != &o)
        return QStringLiteral("an object named %1 already exists").arg(name);
    if (l.columnIndex(name) > 0)
        return QStringLiteral("%1 is the name of a column").arg(name);
    o.props.set(QStringLiteral("name"), name);
    return QString();
}

// A computed field's expression may read only what the layout holds (columns, other computed
// fields) and call only what the language knows, and never come back to the field itself.
QString checkComputeReferences(const DwLayout &l, const QString &self, const Expression &e)
{
    if (const QStringList unknown = e.unknownFunctions(); !unknown.isEmpty())
        return QStringLiteral("unknown function %1").arg(unknown.first());
    QStringList pending = e.referencedNames();
    for (const QString &n : pending)
        if (l.columnIndex(n) == 0 && !(l.findObject(n) && l.findObject(n)->kind == u"compute"))
            return QStringLiteral("unknown name %1").arg(n);
    // Through the other computed fields it reads, in any depth.
    QStringList seen;
    while (!pending.isEmpty()) {
        const QString n = pending.takeFirst();
        if (same(n, self))
            return QStringLiteral("the expression refers back to %1").arg(self);
        if (seen.contains(n, Qt::CaseInsensitive))
            continue;
        seen << n;
        const DwObject *c = l.findObject(n);
        if (!c || c->kind != u"compute")
            continue;
        const Expression inner = Expression::parse(c->props.value(u"expression"));
        if (inner.isValid())
            pending += inner.referencedNames();
    }
    return QString();
}

QString assignObject(DwLayout &l, QStringView name, QStringView property, const QString &value)
{
    const props::ObjectRef ref = props::resolve(l, name);
    if (!ref.found())
        return QStringLiteral("unknown object %1").arg(name);
    const QString key = props::canonicalKey(property);
    const QString kind = props::kindOf(l, ref);
    DwObject *o = ref.object >= 0 ? &l.objects[size_t(ref.object)] : nullptr;
    const QString what = name.toString() + u'.' + property.toString();

    if (key == u"type" || key == u"coltype" || key == u"id")
        return QStringLiteral("%1 cannot be changed").arg(what);
    if (key == u"name") {
        if (!o)
            return QStringLiteral("the name of column %1 cannot be changed").arg(name);
        return rename(l, *o, value);
    }
    if (!props::hasProperty(kind, key) && !(o && o->props.contains(key)))
        return QStringLiteral("unknown property %1").arg(what);

    QString plain;
    QString error = checkExpressionValue(value, what, &plain);
    if (!error.isEmpty())
        return error;
    if (key == u"expression") {
        const Expression e = Expression::parse(value, &error);
        if (!e.isValid())
            return QStringLiteral("invalid expression for %1: %2").arg(what, error);
        if (o && o->kind == u"compute") {
            error = checkComputeReferences(l, o->name(), e);
            if (!error.isEmpty())
                return QStringLiteral("%1: %2").arg(what, error);
        }
    } else if (props::isNumberKey(key)) {
        if (!props::isWholeNumber(plain))
            return QStringLiteral("'%1' is no whole number for %2").arg(plain, what);
        if ((key == u"width" || key == u"height") && plain.trimmed().toLongLong() < 0)
            return QStringLiteral("%1 cannot be below 0").arg(what);
    } else if (key == u"band") {
        if (!props::isBand(l, value))
            return QStringLiteral("unknown band %1").arg(value);
    }

    if (ref.column > 0 && props::isTableColumnKey(key)) {
        l.columns[size_t(ref.column - 1)].set(key, value);
        return QString();
    }
    if (!o)
        return QStringLiteral("column %1 is not shown: %2 cannot be set").arg(name, property);
    o->props.set(key, props::isNumberKey(key) && !value.contains(u'\t') ? value.trimmed() : value);
    return QString();
}

QString assign(DwLayout &l, QStringView path, const QString &value)
{
    const qsizetype dot = path.indexOf(u'.');
    if (dot <= 0 || dot + 1 >= path.size())
        return QStringLiteral("%1 names no property").arg(path);
    if (same(path.left(dot), u"datawindow"))
        return assignDataWindow(l, path.mid(dot + 1), value);
    return assignObject(l, path.left(dot), path.mid(dot + 1), value);
}

// The properties of a new object that must make sense in this layout.
QString checkNewObject(const DwLayout &l, const DwObject &o)
{
    const QString name = o.name();
    if (name.isEmpty())
        return QStringLiteral("a new %1 needs a name").arg(o.kind);
    if (!isName(name))
        return QStringLiteral("'%1' is no object name").arg(name);
    if (l.findObject(name))
        return QStringLiteral("an object named %1 already exists").arg(name);
    if (o.kind != u"column" && l.columnIndex(name) > 0)
        return QStringLiteral("%1 is the name of a column").arg(name);
    if (o.props.contains(u"band") && !props::isBand(l, o.props.value(u"band")))
        return QStringLiteral("unknown band %1").arg(o.props.value(u"band"));
    for (const PropertyMap::Entry &e : o.props) {
        QString plain;
        QString error = checkExpressionValue(e.value, name + u'.' + e.key, &plain);
        if (!error.isEmpty())
            return error;
        if (o.kind == u"compute" && e.key == u"expression" && !Expression::parse(e.value, &error).isValid())
            return QStringLiteral("invalid expression for %1: %2").arg(name, error);
    }
    return QString();
}

// One parsed statement.
struct Statement {
    enum Kind { Assign, Create, Destroy } kind = Assign;
    qsizetype at = 0;       // offset in the text, for the error's place
    QString path;           // Assign: the path; Destroy: the object
    QString value;          // Assign: the value; Create: "kind(...)"
};

class StatementParser {
public:
    explicit StatementParser(QStringView text) : s(text) {}

    // False with *error (and *errorAt) when the text is not a run of statements.
    bool run(std::vector<Statement> &out, QString *error, qsizetype *errorAt);

private:
    void skipSpace()
    {
        while (i < s.size() && s[i].isSpace())
            ++i;
    }
    QStringView word()
    {
        const qsizetype start = i;
        while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_' || s[i] == u'#' || s[i] == u'$' || s[i] == u'.'))
            ++i;
        return s.mid(start, i - start);
    }
    bool fail(qsizetype at, const QString &what)
    {
        m_error = what;
        m_errorAt = at;
        return false;
    }
    bool value(QString &out);
    bool objectText(QString &out);

    QStringView s;
    qsizetype i = 0;
    QString m_error;
    qsizetype m_errorAt = 0;
};

bool StatementParser::value(QString &out)
{
    out.clear();
    if (i >= s.size() || s[i].isSpace())
        return fail(i, QStringLiteral("value expected"));
    const QChar q = s[i];
    if (q != u'\'' && q != u'"') {
        const qsizetype start = i;
        while (i < s.size() && !s[i].isSpace())
            ++i;
        out = s.mid(start, i - start).toString();
        return true;
    }
    const qsizetype open = i++;
    for (; i < s.size() && s[i] != q; ++i) {
        if (s[i] != u'~' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const QChar n = s[++i];
        switch (n.unicode()) {
        case 't': case 'T': out += u'\t'; break;
        case 'n': case 'N': out += u'\n'; break;
        case 'r': case 'R': out += u'\r'; break;
        case '~': case '\'': case '"': case '(': case ')': out += n; break;
        default: out += u'~'; out += n; break;
        }
    }
    if (i >= s.size())
        return fail(open, QStringLiteral("unterminated quoted value"));
    ++i;
    if (i < s.size() && !s[i].isSpace())
        return fail(i, QStringLiteral("blank expected after the value"));
    return true;
}

// kind(...) up to its closing parenthesis; quoted values may hold parentheses.
bool StatementParser::objectText(QString &out)
{
    const qsizetype start = i;
    const QStringView kind = word();
    if (!isObjectKind(kind))
        return fail(start, QStringLiteral("unknown object kind '%1'").arg(kind));
    skipSpace();
    if (i >= s.size() || s[i] != u'(')
        return fail(i, QStringLiteral("'(' expected"));
    int depth = 0;
    bool quoted = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (quoted) {
            if (c == u'~')
                ++i;
            else if (c == u'"')
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth == 0) {
            ++i;
            out = kind.toString() + s.mid(start + kind.size(), i - start - kind.size()).trimmed().toString();
            return true;
        }
    }
    return fail(start, QStringLiteral("')' expected"));
}

bool StatementParser::run(std::vector<Statement> &out, QString *error, qsizetype *errorAt)
{
    auto failed = [&] {
        *error = m_error;
        *errorAt = m_errorAt;
        return false;
    };
    for (;;) {
        skipSpace();
        if (i >= s.size())
            return true;
        Statement st;
        st.at = i;
        const QStringView head = word();
        if (head.isEmpty()) {
            fail(i, QStringLiteral("property name expected"));
            return failed();
        }
        if (same(head, u"create")) {
            skipSpace();
            st.kind = Statement::Create;
            if (!objectText(st.value))
                return failed();
        } else if (same(head, u"destroy")) {
            skipSpace();
            st.kind = Statement::Destroy;
            const qsizetype at = i;
            QStringView name = word();
            if (same(name, u"column")) {
                skipSpace();
                name = word();
            }
            if (name.isEmpty()) {
                fail(at, QStringLiteral("object name expected"));
                return failed();
            }
            st.path = name.toString();
        } else {
            st.path = head.toString();
            skipSpace();
            if (i >= s.size() || s[i] != u'=') {
                fail(i, QStringLiteral("'=' expected"));
                return failed();
            }
            ++i;
            skipSpace();
            if (!value(st.value))
                return failed();
        }
        out.push_back(std::move(st));
    }
}

QString place(QStringView text, qsizetype at)
{
    int line = 1;
    int column = 1;
    for (qsizetype k = 0; k < at && k < text.size(); ++k) {
        if (text[k] == u'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return QStringLiteral("Line %1 Column %2: ").arg(line).arg(column);
}

// A new object from its text: parsed as the syntax text reads it, against this layout's columns.
QString createObject(DwLayout &l, const QString &objectText)
{
    QString prefix;
    if (!l.columns.empty()) {
        // Column objects are checked against the table: stand-ins for its entries, on the same line.
        prefix = QStringLiteral("table(");
        for (size_t c = 0; c < l.columns.size(); ++c)
            prefix += QStringLiteral("column=(type=long name=c%1 dbname=\"c\" ) ").arg(c + 1);
        prefix += QStringLiteral(") ");
    }
    QString error;
    auto parsed = parseSyntax(prefix + objectText, &error);
    if (!parsed || parsed->objects.size() != 1) {
        // "line L, column C: what": the object's own column, without the stand-ins.
        const qsizetype colon = error.indexOf(QStringLiteral(": "));
        return colon >= 0 ? error.mid(colon + 2) : QStringLiteral("incorrect object definition");
    }
    DwObject o = std::move(parsed->objects.front());
    error = checkNewObject(l, o);
    if (!error.isEmpty())
        return error;
    l.objects.push_back(std::move(o));
    return QString();
}

QString destroyObject(DwLayout &l, const QString &name)
{
    for (auto it = l.objects.begin(); it != l.objects.end(); ++it) {
        if (same(it->name(), name)) {
            l.objects.erase(it);
            return QString();
        }
    }
    return QStringLiteral("unknown object %1").arg(name);
}

QString apply(DwLayout &l, const Statement &st)
{
    switch (st.kind) {
    case Statement::Assign: return assign(l, st.path, st.value);
    case Statement::Create: return createObject(l, st.value);
    case Statement::Destroy: return destroyObject(l, st.path);
    }
    return QString();
}

} // namespace

QString modify(DwLayout &layout, QStringView text)
{
    std::vector<Statement> statements;
    QString error;
    qsizetype at = 0;
    if (!StatementParser(text).run(statements, &error, &at))
        return place(text, at) + error;
    if (statements.size() == 1) {
        // One statement checks everything before it writes: no copy needed.
        error = apply(layout, statements.front());
        return error.isEmpty() ? QString() : place(text, statements.front().at) + error;
    }
    DwLayout work = layout;
    for (const Statement &st : statements) {
        error = apply(work, st);
        if (!error.isEmpty())
            return place(text, st.at) + error;
    }
    layout = std::move(work);
    return QString();
}

QString setProperty(DwLayout &layout, QStringView object, QStringView property, const QString &value)
{
    if (same(object, u"datawindow"))
        return assignDataWindow(layout, property, value);
    return assignObject(layout, object, property, value);
}

std::optional<std::vector<ObjectAssignment>> objectAssignments(QStringView text)
{
    std::vector<Statement> statements;
    QString error;
    qsizetype at = 0;
    if (!StatementParser(text).run(statements, &error, &at))
        return std::nullopt;
    std::vector<ObjectAssignment> out;
    out.reserve(statements.size());
    for (const Statement &st : statements) {
        const qsizetype dot = st.path.indexOf(u'.');
        if (st.kind != Statement::Assign || dot <= 0 || dot + 1 >= st.path.size() || same(QStringView(st.path).left(dot), u"datawindow"))
            return std::nullopt;
        out.push_back({st.path.left(dot), st.path.mid(dot + 1), st.value});
    }
    return out;
}

} // namespace vq::dw
