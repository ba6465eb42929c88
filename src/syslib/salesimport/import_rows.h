#pragma once
// What the conversions share: the type rule by which a source column is copied into a new row,
// and the code pairs looked up by old code and kind.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vq::dw {
class DataStore;
}

namespace vq::salesimport {

// How a column is copied, by the base type name the source reports.
enum class Copy { Text, Number, DateTime, Nothing };
Copy copyOf(const QString &baseType);

// A column of the column list, with its places in the source and the target.
struct Column {
    QString name;
    Copy copy = Copy::Nothing;
    int source = 0;
    int target = 0;
};
std::vector<Column> columnPlan(const QStringList &names, const QStringList &types, const dw::DataStore &source,
                               const dw::DataStore &target);

// Converts a text value of a column in place; false drops the new row (the record is skipped).
using TextConversion = std::function<bool(const Column &column, QString &value, int targetRow)>;

// Appends one target row for the source row and copies the columns by the type rule, text through
// `convert`; a null stays null. The new row, or 0 when `convert` dropped it, or -1 when a value does
// not fit its target column (a text longer than the column's code-page-936 bytes, a number that is
// no number): the row is not added and `refused` names the row and the column, so that both
// backends stop the import alike.
int copyRow(const dw::DataStore &source, int row, dw::DataStore &target, const std::vector<Column> &plan,
            const TextConversion &convert, QString *refused = nullptr);

// The code pairs of a list (d_xtzdwh: fds_sjmc, fds_zjm, fds_bz; d_interface_xmdzb: fds_xmbm,
// fds_curbm, fds_lx): the first row of an old code and kind, kept as rows are appended.
class PairIndex {
public:
    PairIndex(dw::DataStore &pairs, const char *oldColumn, const char *newColumn, const char *kindColumn);
    // The first row of the pair, 0 when none.
    int find(const QString &oldCode, const QString &kind) const;
    // The new code of the pair; null when none.
    QString newCode(const QString &oldCode, const QString &kind) const;
    // Appends a pair.
    int add(const QString &oldCode, const QString &newCode, const QString &kind);
    // Rows the run added and has not saved.
    bool isNew(int row) const;

private:
    dw::DataStore &m_pairs;
    QString m_old, m_new, m_kind;
    QHash<QString, int> m_first;
};

// The operator and business point a new row is stamped with, by the columns' numbers looked up once.
class Stamp {
public:
    explicit Stamp(const dw::DataStore &target);
    void operator()(dw::DataStore &target, int row) const;

private:
    int m_czybm, m_ywdbm;
};

// The last `n` characters (the whole text when it is shorter).
inline QString lastChars(const QString &s, int n)
{
    return s.size() <= n ? s : s.right(n);
}

} // namespace vq::salesimport
