#pragma once
// One expression language for computed fields, filters, finds, sort keys, property expressions
// and Evaluate. Values are QVariants: null (invalid), vq::Decimal for every number, QString, bool,
// QDate, QTime, QDateTime. Arithmetic is Decimal throughout; text functions count cp936 bytes.

#include "runtime/core/Registry.h"

#include <QString>
#include <QStringView>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace vq::dw {

struct ExprNode;
struct ExprPlan;

// Memo of one context: resolved column indices and aggregate results, so that "sum(x for all)"
// evaluated for each of many rows walks the rows once. The context owns it and must clear() it
// whenever its columns, row values, row order or grouping change.
class ExprCache {
public:
    ExprCache();
    ~ExprCache();
    ExprCache(const ExprCache &) = delete;
    ExprCache &operator=(const ExprCache &) = delete;
    void clear();

    struct Data;
    Data &data() const { return *d; }

private:
    std::unique_ptr<Data> d;
};

// What an expression may ask of the rows it is evaluated against. Rows are 1-based.
class ExprContext {
public:
    virtual ~ExprContext() = default;
    // Index (1-based) of a column or computed field by name, without regard to case; 0 if none.
    virtual int columnIndex(const QString &name) const = 0;
    virtual QVariant columnValue(int column, int row) const = 0;   // column by index
    // The value of a column at `row` as the context keeps it, for reading without a copy; nullptr
    // when it has none stored (computed fields, rows out of range): then columnValue() is asked.
    virtual const QVariant *cellRef(int column, int row) const { return nullptr; }
    // The stored values of `row` side by side, column c at [c - 1] for c up to storedColumns();
    // nullptr when the context keeps them otherwise (or the row is out of range): a walk over
    // many rows then finds each row once rather than each cell.
    virtual const QVariant *rowCells(int row) const { return nullptr; }
    virtual int storedColumns() const { return 0; }
    virtual int rowCount() const = 0;
    virtual int currentRow() const { return 0; }
    // Rows [first, last] of the group of level `level` (1-based) that holds `row`; false if no such group.
    virtual bool groupRange(int level, int row, int &first, int &last) const { return false; }
    // Rows of the page that holds `row` (for "for page"); default: all rows.
    virtual bool pageRange(int row, int &first, int &last) const { first = 1; last = rowCount(); return rowCount() > 0; }
    virtual int page(int row) const { return 1; }
    virtual int pageCount() const { return 1; }
    virtual QString describe(const QString &what) const { return QStringLiteral("!"); }
    virtual QString lookupDisplay(int column, int row) const { return columnValue(column, row).toString(); }
    // Value n (1-based) of the crosstab's value columns on `row`; null until crosstabs exist.
    virtual QVariant crosstabSum(int n, int row) const { return {}; }
    // The context's memo, or nullptr to recompute everything on every evaluation.
    virtual ExprCache *exprCache() const { return nullptr; }
    // What isRowNew(), isRowModified() and isSelected() answer for a row; rows without a status are neither.
    virtual bool isRowNew(int row) const { return false; }
    virtual bool isRowModified(int row) const { return false; }
    virtual bool isRowSelected(int row) const { return false; }
};

// A context without rows, for constant expressions.
class EmptyContext : public ExprContext {
public:
    int columnIndex(const QString &) const override { return 0; }
    QVariant columnValue(int, int) const override { return {}; }
    int rowCount() const override { return 0; }
};

// Deepest nesting an expression may have (parentheses, calls, signs, or a chain of operators):
// evaluation recurses once per level, so a deeper text is refused rather than run out of stack.
constexpr int MaxExprDepth = 400;
// Longest text an expression may build (fill, space, concatenation), in characters.
constexpr int MaxExprText = 1 << 20;

class Expression {
public:
    Expression();
    ~Expression();
    Expression(const Expression &);
    Expression &operator=(const Expression &);
    Expression(Expression &&) noexcept;
    Expression &operator=(Expression &&) noexcept;

    // Parses `text`; on failure returns an invalid expression and sets *error to a message with the position.
    // Column names are resolved at evaluation time through the context.
    static Expression parse(const QString &text, QString *error = nullptr);
    // The text as a string literal of the language: quotes and tildes escaped with a tilde, so a
    // value put into a condition cannot end its literal.
    static QString literal(const QString &value);
    bool isValid() const;
    QString text() const;

    // Evaluates at `row`. A run-time fault (unknown column or function, bad argument) gives a null value
    // and sets *error when given; it never throws.
    QVariant evaluate(const ExprContext &ctx, int row, QString *error = nullptr) const;
    // True when the result is a true boolean (filters and finds).
    bool test(const ExprContext &ctx, int row) const;
    // test() for each of rows [first, last], in order: element i is row first + i. Names are
    // resolved once for all of them.
    std::vector<char> testRows(const ExprContext &ctx, int first, int last) const;

    // Names of columns the expression reads (for dependency checks and dddw lookups).
    QStringList referencedNames() const;
    // Functions it calls that neither the language nor a registration knows, as written in lower case.
    QStringList unknownFunctions() const;
    // The kind of value it gives, as far as the text shows without rows: "number", "string",
    // "date", "datetime", "time" or "boolean"; empty when it cannot tell. `nameKind` answers the
    // same for a name the expression reads.
    QString resultKind(const std::function<QString(const QString &)> &nameKind) const;
    bool hasAggregate() const;

private:
    std::shared_ptr<const ExprNode> m_root;
    std::shared_ptr<const ExprPlan> m_plan;   // comparisons of columns with constants, and/or/not of them
    QString m_text;
};

// Global functions callable from expressions by name (f_getsysdate, f_xxzdx, ...), without regard to case.
// A name registered twice is a RegistryError naming both places, unless a test replaces it.
using ExprFunction = std::function<QVariant(const QVariantList &args)>;
void registerFunction(const QString &name, ExprFunction fn, Registration how = Registration::Refuse,
                      std::source_location where = std::source_location::current());
bool hasFunction(const QString &name);

// The text LIKE pattern of expressions: "%" any run of characters, "_" one character (a Chinese
// character is one), everything else itself, exactly as "=" compares texts.
bool likeMatch(QStringView text, QStringView pattern);

// Comparison used by sorts, filters and Find: nulls first, numbers by value, texts by code point
// (exactly: no blanks trimmed, no case folded), dates and times chronologically (a date counts as
// its midnight). Values of different kinds order by kind: null < bool < number < date/time < time
// of day < text. <0, 0, >0.
int compareValues(const QVariant &a, const QVariant &b);

} // namespace vq::dw
