#pragma once
// The model of a DataWindow layout, shared by the syntax parser and printer, the DataStore,
// Describe/Modify, the painter and the designer. Every section and object is a property map whose
// keys are the property names of the syntax text: a new property is read, kept and written back
// without new code.
//
// Syntax text, sections in this fixed order:
//   datawindow(...) header(...) summary(...) footer(...) detail(...) group(...)*
//   table(column=(type=.. name=<n> dbname="<t.c>" )* retrieve="<SELECT>" arguments=(("a", string)) update="t" ...)
//   data(("v1", "v2", null) ...)   rows the layout holds itself, one list per row, values by column
//   column(name=<n> ...) compute(...) text(...) line(...) rectangle(...) bitmap(...) button(...)
//                                                                                  (objects, layout order)
//   a button: text, filename (its picture) and action (0 or none: only the button events; else a
//   word the control carries out: retrieve, update, insertrow, appendrow, deleterow, print, preview)
//   htmltable(...)
// Property names are read without regard to case; values are quoted "..." (with ~" ~~ ~( ~) ~t ~r ~n
// escapes; plain parentheses are accepted too), bare words such as char(30), or lists ("a", "b").

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <memory>
#include <vector>

namespace vq::dw {

// Which kind of property list a map is: decides the canonical key order and the quoting.
enum class Section { DataWindow, Band, Group, Table, TableColumn, Object, HtmlTable };

// Properties in canonical order (keys lower case), so that equal layouts print equal texts.
class PropertyMap {
public:
    struct Entry {
        QString key;      // lower case
        QString value;    // decoded text; for a list the canonical list text
        bool list = false;
        bool quoted = false;   // written quoted whatever the value (derived from section and key)
        int rank = 0;          // canonical position (derived from section and key)
    };

    explicit PropertyMap(Section section = Section::Object) : m_section(section) {}

    Section section() const { return m_section; }
    bool isEmpty() const { return entries().empty(); }
    int size() const { return int(entries().size()); }
    const Entry &at(int i) const { return entries()[size_t(i)]; }
    auto begin() const { return entries().begin(); }
    auto end() const { return entries().end(); }

    // Key without regard to case. value() gives `def` when the key is absent.
    bool contains(QStringView key) const { return find(key) != nullptr; }
    QString value(QStringView key, const QString &def = QString()) const;
    const Entry *find(QStringView key) const;
    // A "yes"/"no" style flag: yes, true, 1 (any case) are true.
    bool flag(QStringView key, bool def = false) const;
    int number(QStringView key, int def = 0) const;

    void set(const QString &key, const QString &value);
    void setList(const QString &key, const QString &listText);   // listText as listText() gives it
    bool remove(QStringView key);

    bool operator==(const PropertyMap &o) const;
    bool operator!=(const PropertyMap &o) const { return !(*this == o); }
    // Equal to `other`: from now on shares its entries (so the two compare equal at once) and
    // answers true.
    bool shareIfEqual(const PropertyMap &other);
    // What the map's entries are shared as: two maps giving the same address hold the same
    // entries (the address stays the map's while a copy of it is kept).
    const void *sharedEntries() const { return m_entries.get(); }

    // For the parser: appends without ordering; finish() orders once and keeps the last of duplicates.
    void append(QStringView key, QString value, bool list);
    void finish();

private:
    const std::vector<Entry> &entries() const;
    std::vector<Entry> &writable();
    void insert(Entry e);
    Section m_section;
    // Shared between copies until one of them changes: a layout copied whole (a kept chart filled
    // again) costs a count per object, and maps still shared compare equal at once.
    std::shared_ptr<std::vector<Entry>> m_entries;
};

// Canonical text of a list value: items are strings (quoted) or nested lists.
// ("a", "b") for a flat list; (("a", string), ("b", number)) for pairs.
QString listText(const QStringList &items);
// Items of a list value; nested lists come back as their canonical text.
QStringList listItems(const QString &listText);

// One object of the layout: column, compute, text, line, rectangle, bitmap or button.
struct DwObject {
    QString kind;                       // lower case
    PropertyMap props{Section::Object};

    QString name() const { return props.value(u"name"); }
    bool operator==(const DwObject &o) const { return kind == o.kind && props == o.props; }
};

enum class ColType { Char, Decimal, Number, Long, Real, Date, DateTime, Time, Blob };

// A table column's type as the type property writes it: char(30), decimal(2), number, long, datetime...
struct ColumnType {
    ColType type = ColType::Char;
    int size = 0;   // char length or decimal scale
    static std::optional<ColumnType> parse(QStringView text);
    QString text() const;
    bool isNumeric() const { return type == ColType::Decimal || type == ColType::Number || type == ColType::Long || type == ColType::Real; }
};

struct RetrieveArgument {
    QString name;
    QString type;   // string, number, date, datetime, time, decimal, long, ...
};

// One stored row of a layout: the text of each column's value (as convert() reads it), or none for null.
using DataRow = std::vector<std::optional<QString>>;

struct DwLayout {
    PropertyMap datawindow{Section::DataWindow};
    PropertyMap header{Section::Band};
    PropertyMap summary{Section::Band};
    PropertyMap footer{Section::Band};
    PropertyMap detail{Section::Band};
    std::vector<PropertyMap> groups;     // Section::Group, in text order
    std::vector<PropertyMap> columns;    // Section::TableColumn, column 1 first
    PropertyMap table{Section::Table};   // retrieve, arguments, update, updatewhere, updatekeyinplace, sort, filter
    std::vector<DataRow> data;           // rows present as soon as a store is made from the layout
    std::vector<DwObject> objects;       // in layout order
    PropertyMap htmltable{Section::HtmlTable};

    DwLayout();

    // 1-based number of the table column, without regard to case; 0 when there is none.
    int columnIndex(QStringView name) const;
    QString columnName(int column) const;
    std::optional<ColumnType> columnType(int column) const;
    const DwObject *findObject(QStringView name) const;
    DwObject *findObject(QStringView name);
    // The column object showing table column `column`, or nullptr.
    const DwObject *columnObject(int column) const;
    std::vector<RetrieveArgument> arguments() const;
    void setArguments(const std::vector<RetrieveArgument> &args);
    // Group of a level (1-based), or nullptr.
    const PropertyMap *group(int level) const;

    bool operator==(const DwLayout &o) const;
    bool operator!=(const DwLayout &o) const { return !(*this == o); }
    // Each object and table column equal to the one in its place in `other` shares its
    // properties: layouts of one shape (two buildings' charts) then compare at once where
    // they agree, as the painter does whenever one replaces the other.
    void shareEqualParts(const DwLayout &other);
};

// Parses a syntax text. On failure returns nothing and sets *error to "line L, column C: <what>".
std::optional<DwLayout> parseSyntax(QStringView text, QString *error = nullptr);
// Canonical text: print(parse(t)) is deterministic, and two layouts print equal exactly when they are equal.
QString printSyntax(const DwLayout &layout);

// A code table "display\tcode/display\tcode/" (drop-down lists, radio buttons, edit masks) as pairs.
// A slash inside a display text is not escaped by the layouts.
struct CodeEntry {
    QString display;
    QString code;
};
std::vector<CodeEntry> parseCodeTable(const QString &values);

// The object kinds the syntax knows, in no particular order.
bool isObjectKind(QStringView kind);

} // namespace vq::dw
