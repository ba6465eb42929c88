// Adding objects and columns at the press point, the notice SELECT's column ids, deleting.
//
// Where the data source changes (a column enters or leaves it) the layout is edited as a model
// (its table entries, the SELECT's items and the column controls) and the canvas rebuilt once
// from the edited text; everything else is one Modify on the canvas. What the operator typed
// (captions) reaches the layout through the object API only, never inside a statement.
#include "finlib/designer/w_jktzd.h"

#include "finlib/designer/m_jktzd.h"
#include "fun/globals.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwModify.h"
#include "runtime/dw/DwSql.h"
#include "runtime/dw/SyntaxFromSql.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Units.h"
#include "syslib/settings/gstru_cs.h"

#include <QFontMetrics>

#include <algorithm>
#include <optional>
#include <vector>

namespace vq {

namespace {

struct Attr {
    QString key;
    QString value;
    bool quoted;
};
using Attrs = std::vector<Attr>;

Attr q(const char *key, const QString &value)
{
    return {QLatin1String(key), value, true};
}
Attr b(const char *key, const QString &value)
{
    return {QLatin1String(key), value, false};
}
// "k1=v1 k2=v2 ...": settings written bare.
void run(Attrs &to, const char *settings)
{
    for (const QString &s : QString::fromLatin1(settings).split(u' ', Qt::SkipEmptyParts))
        to.push_back({s.section(u'=', 0, 0), s.section(u'=', 1), false});
}
void append(Attrs &to, const Attrs &more)
{
    to.insert(to.end(), more.begin(), more.end());
}
QString num(qint64 n)
{
    return QString::number(n);
}

// A creation statement of generated values only: numbers, fixed words and checked names.
QString statement(const char *head, const Attrs &attrs)
{
    QString s = QLatin1String(head);
    for (const Attr &a : attrs)
        s += u' ' + a.key + u'=' + (a.quoted ? QLatin1Char('"') + a.value + QLatin1Char('"') : a.value);
    return s + QStringLiteral(" )");
}

// 宋体 9 points, normal weight, Chinese character set.
Attrs songti(int family)
{
    return {q("font.face", QStringLiteral("宋体")), q("font.height", QStringLiteral("-9")), q("font.weight", QStringLiteral("400")),
            q("font.family", num(family)), q("font.pitch", QStringLiteral("2")), q("font.charset", QStringLiteral("134"))};
}

// A field name as a column and select item can bear it.
bool isFieldName(const QString &name)
{
    return !name.contains(u'.') && dw::isSqlName(name);
}

enum class ColumnKind { Character, Numeric, Date };

ColumnKind kindOfType(const QString &type)
{
    const QString t = type.section(u'(', 0, 0).trimmed().toLower();
    for (const char *n : {"numeric", "decimal", "integer", "double", "int", "number", "long", "real"})
        if (t == QLatin1String(n))
            return ColumnKind::Numeric;
    if (t == u"date" || t == u"datetime" || t == u"timestamp")
        return ColumnKind::Date;
    return ColumnKind::Character;
}

// The control of a character (or date) column already in the data source; the tag goes in afterwards.
QString characterColumn(const QString &name, int id, int x, int y, bool date)
{
    Attrs a = {b("name", name), b("band", QStringLiteral("detail")), b("id", num(id)), q("alignment", QStringLiteral("0")),
               b("tabsequence", QStringLiteral("32766")), q("border", QStringLiteral("2")), b("moveable", QStringLiteral("1")),
               b("resizeable", QStringLiteral("1")), q("color", QStringLiteral("0")), q("x", num(x)), q("y", num(y)),
               q("height", QStringLiteral("60")), q("width", QStringLiteral("686")),
               q("format", date ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("[general]"))};
    run(a, "edit.limit=50 edit.case=any edit.focusrectangle=no edit.autoselect=yes edit.autohscroll=yes");
    append(a, songti(2));
    append(a, {q("background.mode", QStringLiteral("2")), q("background.color", QStringLiteral("16777215"))});
    return statement("Create column(", a);
}

// The numeric column control: for a numeric field in the data source, and (with "[general]")
// for every column that enters it; a date keeps its day format either way.
QString numericColumn(const char *head, const QString &name, int id, int x, int y, const QString &format, const QString &tab)
{
    Attrs a = {b("name", name)};
    run(a, "moveable=1 resizeable=1 band=detail");
    append(a, {b("id", num(id)), q("x", num(x)), q("y", num(y)), q("height", QStringLiteral("76")), q("width", QStringLiteral("302")),
               q("color", QStringLiteral("0")), q("border", QStringLiteral("2")), q("alignment", QStringLiteral("1")), q("format", format)});
    run(a, "edit.focusrectangle=no edit.autohscroll=yes edit.autoselect=yes edit.autovscroll=no edit.case=any "
           "edit.codetable=no edit.displayonly=no edit.hscrollbar=no edit.imemode=0 edit.limit=0 edit.password=no "
           "edit.vscrollbar=no edit.validatecode=no edit.nilisnull=no edit.required=no criteria.required=no "
           "criteria.override_edit=no crosstab.repeat=no");
    append(a, {q("background.mode", QStringLiteral("2")), q("background.color", QStringLiteral("16777215"))});
    const Attrs font = songti(2);
    // Charset, face, family, height, pitch, weight: the order the numeric column is written in.
    for (int i : {5, 0, 3, 1, 4, 2})
        a.push_back(font[size_t(i)]);
    a.push_back(b("tabsequence", tab));
    return statement(head, a);
}

// Whole-name search: "sm1" is not found in "sm10" nor in "v_cw_jkqd.xsm1".
bool containsName(const QString &text, const QString &name)
{
    auto inName = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; };
    for (qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + name.size();
        if ((at == 0 || !inName(text[at - 1])) && (end == text.size() || !inName(text[end])))
            return true;
    }
    return false;
}

dw::DwObject *columnControl(dw::DwLayout &l, const QString &name)
{
    dw::DwObject *o = l.findObject(name);
    return o && o->kind == u"column" ? o : nullptr;
}

ui::MenuItem *deleteItem(m_jktzd *menu)
{
    return menu ? menu->find(QStringLiteral("m_del")) : nullptr;
}

// The column of a field that enters the data source: its table entry, its SELECT item before
// the outer FROM and its control, the canvas rebuilt from the edited layout with a new sample row.
// The name, or "4" (no SELECT), "3" (no outer FROM), "1" (the layout refused, told).
QString addToSource(w_jktzd &w, const QString &name, const QString &type, const QString &tag, const QString &tab, bool blank,
                    int x, int y)
{
    ui::DwControl *dw_1 = w.dw_1;
    dw::DwLayout work = dw_1->dataStore()->layout();
    const QString select = work.table.value(u"retrieve");
    if (select.trimmed().isEmpty())
        return QStringLiteral("4");
    if (!dw::selectList(select))
        return QStringLiteral("3");

    auto fail = [&w](const QString &error, const QString &text) {
        ui::messageBox(gs_ts, error);
        w.sle_1->setText(text);
        return QStringLiteral("1");
    };
    std::optional<dw::ColumnType> ct = dw::ColumnType::parse(type);
    if (!ct)
        ct = dw::columnTypeOfDecl(type);
    if (!ct || (blank && ct->type != dw::ColType::Char))
        return fail(QStringLiteral("字段类型不正确: ") + type, dw_1->describe(QStringLiteral("datawindow.syntax")));

    dw::PropertyMap entry(dw::Section::TableColumn);
    entry.set(QStringLiteral("type"), ct->text());
    entry.set(QStringLiteral("updatewhereclause"), QStringLiteral("yes"));
    entry.set(QStringLiteral("name"), name);
    entry.set(QStringLiteral("dbname"), QStringLiteral("v_cw_jkqd.") + name);
    work.columns.push_back(entry);
    // A blank field is an empty text of its length under its name, the same on both servers.
    const QString item = blank ? QStringLiteral("CAST('' AS VARCHAR(%1)) AS %2").arg(ct->size).arg(name)
                               : QStringLiteral("v_cw_jkqd.") + name;
    work.table.set(QStringLiteral("retrieve"), *dw::appendSelectItem(select, item));

    const int id = int(work.columns.size());
    const QString format = kindOfType(type) == ColumnKind::Date ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("[general]");
    QString error = dw::modify(work, numericColumn("create column(", name, id, x, y, format, tab));
    if (error.isEmpty() && !tag.isEmpty())
        error = dw::setProperty(work, name, u"tag", tag);
    const QString text = dw::printSyntax(work);
    if (error.isEmpty())
        dw_1->create(text, &error);
    if (!error.isEmpty())
        return fail(error, text);

    w.is_sel.append(name);
    dw_1->setTransObject(&sqlca());
    dw_1->insertRow(0);
    dw_1->show();
    w.trigger(QStringLiteral("ue_title"));
    if (blank)
        dw_1->setItem(1, name, tag.mid(2));
    return name;
}

// A new text is made 219 by 56, the size its default content took in the faces the layouts were
// drawn for; ours draw wider and taller, so it grows until that content shows whole, never less.
void fitNewText(ui::DwControl *canvas, const QString &name, const QString &content)
{
    const QFontMetrics fm(ui::dwFont(QStringLiteral("宋体"), -9, 400, false, false, false));
    const int frame = 2 * 2 + 2;   // the lowered border's two lines each side, and the text's inset
    const int width = std::max(219, ui::units::fromPixelsX(fm.horizontalAdvance(content) + frame));
    const int height = std::max(56, ui::units::fromPixelsY(fm.height() + 2 * 2));
    if (width > 219)
        canvas->setObjectProperty(name, QStringLiteral("width"), QString::number(width));
    if (height > 56)
        canvas->setObjectProperty(name, QStringLiteral("height"), QString::number(height));
}

} // namespace

void w_jktzd::wireAdding()
{
    declare(QStringLiteral("ue_del"));
    on(QStringLiteral("ue_del"), [this] { ue_del(); });
}

QString w_jktzd::wf_add(const QString &as_lx, int ai_x, int ai_y)
{
    const QString kind = as_lx.toLower();
    const qint64 x = ai_x;
    const qint64 y = ai_y;
    if (kind == u"column") {
        gstru_cs parm;
        parm.dw[1] = dw_1;
        parm.s[1] = QStringLiteral("1");
        if (!windowProvided(QStringLiteral("w_jktzd_xz")))
            return {};
        message().StringParm.clear();
        ui::openWindow(QStringLiteral("w_jktzd_xz"), QVariant::fromValue(parm), this);
        const QString field = message().StringParm;
        if (field.isEmpty())
            return {};
        const QString added = wf_add(ai_x, ai_y, field);
        bool number = false;
        const double code = added.toDouble(&number);
        if (added.isEmpty() || (number && code > 0)) {
            ui::messageBox(gs_ts, QStringLiteral("增加失败!"));
            return {};
        }
        is_dwo.append(added);
        return added;
    }

    QString prefix;
    if (kind == u"compute")
        prefix = QStringLiteral("compute_");
    else if (kind == u"h_line" || kind == u"s_line" || kind == u"x_line")
        prefix = QStringLiteral("l_");
    else if (kind == u"text")
        prefix = QStringLiteral("t_");
    else if (kind == u"rectangle")
        prefix = QStringLiteral("r_");
    else
        return {};
    const QString name = wf_getnum(prefix);
    const QString n = name.mid(prefix.size());

    // The default content (表达式n, textn) goes in through the object API after the object stands.
    QString create;
    QString property;
    QString content;
    if (kind == u"compute") {
        Attrs a = {b("name", name)};
        run(a, "moveable=1 resizeable=1 band=detail");
        const Attrs font = songti(0);
        // Charset, face, family, height, pitch, weight.
        for (int i : {5, 0, 3, 1, 4, 2})
            a.push_back(font[size_t(i)]);
        append(a, {q("background.mode", QStringLiteral("2")), q("background.color", QStringLiteral("16777215")),
                   q("color", QStringLiteral("0")), q("x", num(x)), q("y", num(y)), q("height", QStringLiteral("72")),
                   q("width", QStringLiteral("402")), q("format", QStringLiteral("[GENERAL]")),
                   q("expression", QStringLiteral("''")), q("alignment", QStringLiteral("0")), q("border", QStringLiteral("2")),
                   b("crosstab.repeat", QStringLiteral("no"))});
        create = statement("Create compute(", a);
        property = QStringLiteral("expression");
        content = u'\'' + QStringLiteral("表达式") + n + u'\'';
    } else if (kind == u"text") {
        Attrs a = {b("band", QStringLiteral("detail")), q("alignment", QStringLiteral("2")), q("border", QStringLiteral("2")),
                   q("color", QStringLiteral("0")), q("x", num(x)), q("y", num(y)), q("height", QStringLiteral("56")),
                   q("width", QStringLiteral("219")), b("name", name), b("resizeable", QStringLiteral("1")),
                   b("moveable", QStringLiteral("1"))};
        const Attrs font = songti(0);
        // Face, height, weight, family, pitch, charset.
        append(a, font);
        append(a, {q("background.mode", QStringLiteral("1")), q("background.color", QStringLiteral("536870912"))});
        create = statement("Create text(", a);
        property = QStringLiteral("text");
        content = QStringLiteral("text") + n;
    } else if (prefix == u"l_") {
        const qint64 x2 = kind == u"s_line" ? x : x + 800;
        const qint64 y2 = kind == u"h_line" ? y : kind == u"s_line" ? y + 600 : y + 1200;
        Attrs a = {b("band", QStringLiteral("detail")), q("x1", num(x)), q("y1", num(y)), q("x2", num(x2)), q("y2", num(y2)),
                   b("name", name), b("resizeable", QStringLiteral("1")), b("moveable", QStringLiteral("1")),
                   q("pen.style", QStringLiteral("0")), q("pen.width", QStringLiteral("5")), q("pen.color", QStringLiteral("255")),
                   q("background.mode", QStringLiteral("1")), q("background.color", QStringLiteral("0"))};
        create = statement("Create line(", a);
    } else {
        Attrs a = {b("band", QStringLiteral("detail")), q("x", num(x)), q("y", num(y)), q("height", QStringLiteral("512")),
                   q("width", QStringLiteral("2135")), b("name", name), b("resizeable", QStringLiteral("1")),
                   b("moveable", QStringLiteral("1")), q("brush.hatch", QStringLiteral("7")),
                   q("brush.color", QStringLiteral("553648127")), q("pen.style", QStringLiteral("0")),
                   q("pen.width", QStringLiteral("5")), q("pen.color", QStringLiteral("255")),
                   q("background.mode", QStringLiteral("1")), q("background.color", QStringLiteral("553648127"))};
        create = statement("Create rectangle(", a);
    }
    const QString answer = dw_1->modify(create);
    if (!answer.isEmpty()) {
        ui::messageBox(gs_ts, answer);
        return {};
    }
    if (!property.isEmpty())
        dw_1->setObjectProperty(name, property, content);
    if (kind == u"text")
        fitNewText(dw_1, name, content);
    is_dwo.append(name);
    return name;
}

QString w_jktzd::wf_add(int ai_x, int ai_y, const QString &as_zd)
{
    QString text = as_zd;
    bool inSource = false;
    if (text.endsWith(u'!')) {
        text.chop(1);
        inSource = true;
    }
    QChar sep = u'|';
    QString tab = QStringLiteral("0");
    bool blank = false;
    if (!text.contains(u'|')) {
        if (!text.contains(u'?'))
            return QStringLiteral("5");
        sep = u'?';
        tab = QStringLiteral("20");
        blank = true;
    }
    const qsizetype first = text.indexOf(sep);
    const QString name = text.left(first).trimmed();
    const QString rest = text.mid(first + 1);
    const qsizetype second = rest.indexOf(sep);
    const QString type = (second >= 0 ? rest.left(second) : rest).trimmed();
    const QString tag = second >= 0 ? QStringLiteral("&N") + rest.mid(second + 1) : QString();
    if (!isFieldName(name))
        return QStringLiteral("5");

    // A field whose column the layout already has never gets a second entry.
    const dw::DwLayout &layout = dw_1->dataStore()->layout();
    if (!inSource && layout.columnIndex(name) == 0)
        return addToSource(*this, name, type, tag, tab, blank, ai_x, ai_y);

    int id = 1;
    for (; id <= dw_1->describe(QStringLiteral("datawindow.Column.Count")).toInt(); ++id)
        if (dw_1->describe(u'#' + QString::number(id) + QStringLiteral(".Name")).compare(name, Qt::CaseInsensitive) == 0)
            break;
    const ColumnKind kind = kindOfType(type);
    const QString create = kind == ColumnKind::Numeric
                               ? numericColumn("Create column(", name, id, ai_x, ai_y, QStringLiteral("##########0.00"), tab)
                               : characterColumn(name, id, ai_x, ai_y, kind == ColumnKind::Date);
    const QString answer = dw_1->modify(create);
    if (!answer.isEmpty()) {
        ui::messageBox(QStringLiteral("s"), answer);
        return QStringLiteral("55");
    }
    if (!tag.isEmpty())
        dw_1->setObjectProperty(name, QStringLiteral("tag"), tag);
    return name;
}

QString w_jktzd::wf_changeid(const QString &as_syn, const QString &)
{
    if (as_syn.isEmpty())
        return {};
    std::optional<dw::DwLayout> l = dw::parseSyntax(as_syn);
    if (!l)
        return as_syn;
    for (int n = 1; n <= is_sel.size(); ++n)
        if (dw::DwObject *o = columnControl(*l, is_sel[n - 1]))
            o->props.set(QStringLiteral("id"), QString::number(n));
    return dw::printSyntax(*l);
}

QString w_jktzd::wf_changeid()
{
    const QString select = dw_1->dataStore()->getSQLSelect();
    std::optional<dw::DwLayout> l = dw::parseSyntax(dw_1->describe(QStringLiteral("Datawindow.syntax")));
    if (!l)
        return {};
    for (int n = 1; n <= dw_1->describe(QStringLiteral("Datawindow.Column.Count")).toInt(); ++n) {
        const QString name = dw_1->describe(u'#' + QString::number(n) + QStringLiteral(".Name"));
        if (!containsName(select, name))
            continue;
        if (dw::DwObject *o = columnControl(*l, name))
            o->props.set(QStringLiteral("id"), QString::number(n));
    }
    return dw::printSyntax(*l);
}

void w_jktzd::ue_del()
{
    ui::MenuItem *item = deleteItem(im_menu);
    if (item)
        item->setEnabled(false);
    dw_1->setRedraw(false);

    const QStringList names = is_dwo;
    dw::DwLayout work = dw_1->dataStore()->layout();
    int deletedColumns = 0;
    for (const QString &name : names) {
        if (name == u"ljqk")
            continue;
        const QString type = dw_1->describe(name + QStringLiteral(".type"));
        const bool pen = type == u"rectangle" || type == u"line";
        if (dw_1->describe(name + (pen ? QStringLiteral(".pen.color") : QStringLiteral(".backGround.color"))) != u"255")
            continue;
        const int column = type == u"column" ? work.columnIndex(name) : 0;
        if (column > 0 && work.columns.size() < 2) {
            ui::messageBox(gs_ts, QStringLiteral("至少要保留一个字段!"));
            continue;
        }
        const auto it = std::find_if(work.objects.begin(), work.objects.end(),
                                     [&](const dw::DwObject &o) { return o.name().compare(name, Qt::CaseInsensitive) == 0; });
        if (it == work.objects.end())
            continue;
        work.objects.erase(it);
        if (column == 0)
            continue;
        // The column leaves the data source: its entry, its select item whole, and the ids after it.
        ++deletedColumns;
        wf_delxz(name, is_sel);
        work.columns.erase(work.columns.begin() + (column - 1));
        if (auto select = dw::removeSelectItem(work.table.value(u"retrieve"), column))
            work.table.set(QStringLiteral("retrieve"), *select);
        for (dw::DwObject &o : work.objects) {
            const int id = o.kind == u"column" ? o.props.number(u"id") : 0;
            if (id > column)
                o.props.set(QStringLiteral("id"), QString::number(id - 1));
        }
    }
    QString text = dw::printSyntax(work);
    if (deletedColumns > 0)
        text = wf_changeid(text, QString());
    QString error;
    dw_1->create(text, &error);
    if (!error.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("删除失败!"));
        sle_1->setText(text);
    }
    dw_1->setTransObject(&sqlca());
    dw_1->insertRow(0);
    dw_1->show();
    dw_1->setObjectProperty(QStringLiteral("datawindow"), QStringLiteral("readonly"), QStringLiteral("yes"));
    wf_zd();
    trigger(QStringLiteral("ue_title"));

    dw_1->setRedraw(true);
    if (item)
        item->setEnabled(true);
}

} // namespace vq
