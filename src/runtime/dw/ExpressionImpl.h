#pragma once
// Inside of the expression engine, shared by the parser, the evaluator and the built-in functions.

#include "runtime/core/Decimal.h"
#include "runtime/dw/Expression.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vq::dw {

// Evaluation value: no heap traffic for numbers, unlike a QVariant holding a Decimal.
using Val = std::variant<std::monostate, bool, Decimal, QString, QDate, QTime, QDateTime>;

inline bool isNull(const Val &v) { return v.index() == 0; }
Val fromVariant(const QVariant &v);
QVariant toVariant(const Val &v);

enum class Op {
    Literal, Column, ColumnNo,
    Neg, Not,
    Add, Sub, Mul, Div, Pow,
    Eq, Ne, Lt, Le, Gt, Ge, In, NotIn, Like, NotLike,
    And, Or,
    Call,      // built-in function (fn) or registered global (name)
    Aggregate, // sum avg count max min first last cumulativesum
    Case,
};

enum class Fn {
    Global,
    If, IsNull, IsNumber, IsDate, String, Number, Dec, Integer, Long, Real, Date, DateTime, Time,
    Today, Now, RelativeDate, RelativeTime, DaysAfter, SecondsAfter, Year, Month, Day, Hour, Minute,
    Second, DayName, DayNumber, Left, Right, Mid, Pos, Len, Trim, LeftTrim, RightTrim, Upper, Lower,
    Fill, Space, Replace, Match, Abs, Round, Truncate, Ceiling, Int, Mod, Max, Min, Sign, Sqrt, Asc,
    Char, GetRow, CurrentRow, RowCount, Page, PageCount, Describe, LookupDisplay, Rgb, Bitmap,
    CrosstabSum, IsRowNew, IsRowModified, IsSelected,
};

enum class Agg { Sum, Avg, Count, Max, Min, First, Last, CumulativeSum };
enum class AggRange { All, Group, Page, Crosstab };

struct ExprNode {
    using Ptr = std::unique_ptr<const ExprNode>;
    Op op = Op::Literal;
    quint64 id = 0;              // unique over the process: memo key that no later node reuses
    int pos = 0;                 // 1-based position in the text, for messages
    int depth = 1;               // levels of the tree below and including this node
    Val literal;                 // Literal
    QString name;                // Column: as written; Call: function name in lower case
    int number = 0;              // ColumnNo: column; Aggregate: group level
    Fn fn = Fn::Global;
    Agg agg = Agg::Sum;
    AggRange range = AggRange::All;
    bool distinct = false;
    int distinctKeys = 0;        // Aggregate: keys given after "distinct" (the last args)
    std::vector<Ptr> args;       // operands, arguments; Aggregate: the argument then the distinct keys;
                                 // Case: the subject, then per branch its values and result, then else
    std::vector<int> whenCounts; // Case: number of values of each branch
    bool hasElse = false;
};

// Whether a built-in name is known, and its argument counts; nullptr for a global function.
struct Builtin {
    const char *name;
    Fn fn;
    int minArgs;
    int maxArgs;
};
const Builtin *findBuiltin(const QString &lowerName);
ExprFunction findFunction(const QString &lowerName);

struct ExprCache::Data {
    std::unordered_map<quint64, int> columns;
    struct Key {
        quint64 node;
        int first, last;
        bool operator==(const Key &o) const { return node == o.node && first == o.first && last == o.last; }
    };
    struct KeyHash {
        size_t operator()(const Key &k) const
        {
            return std::hash<quint64>()(k.node) ^ (size_t(k.first) * 0x9E3779B97F4A7C15ull) ^ (size_t(k.last) << 21);
        }
    };
    std::unordered_map<Key, Val, KeyHash> aggregates;
    std::unordered_map<Key, std::vector<Val>, KeyHash> running; // cumulativesum per row of the range
};

// One evaluation: the context, its memo and the first fault met.
struct Eval {
    const ExprContext &ctx;
    ExprCache::Data *cache;
    QString error;

    Val eval(const ExprNode &n, int row);
    // A literal operand by reference, anything else evaluated into `slot`: no copy of constant texts.
    const Val &operand(const ExprNode &n, int row, Val &slot)
    {
        if (n.op == Op::Literal)
            return n.literal;
        slot = eval(n, row);
        return slot;
    }
    // The cell of column `idx` at `row`: the context's own when it keeps one, else copied into `slot`.
    const QVariant &cell(int idx, int row, QVariant &slot) const
    {
        if (const QVariant *p = ctx.cellRef(idx, row))
            return *p;
        slot = ctx.columnValue(idx, row);
        return slot;
    }
    Val call(const ExprNode &n, int row);
    Val aggregate(const ExprNode &n, int row);
    Val fail(const QString &message);
    // compareVal that records a fault for values of kinds that do not compare.
    bool compare(const Val &a, const Val &b, int &result);
    int columnOf(const ExprNode &n);
};

QString valueKindName(const Val &v);
// Truth of a condition: a boolean, or a number other than zero; null is false.
bool truthy(const Val &v);
// Compares two non-null values of compatible kinds; false in *ok when they cannot be compared.
int compareVal(const Val &a, const Val &b, bool *ok);
QString generalText(const Val &v);

} // namespace vq::dw
