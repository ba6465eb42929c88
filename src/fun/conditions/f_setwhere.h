#pragma once
// A condition added to the SELECT of a DataWindow's rows for one retrieval, then the SELECT put back.
// Keywords are found in a lower-case copy; the text spliced is the original, literals and their
// case kept. An existing condition is parenthesised with the new one, `where (own) and (new)`, so a
// top-level OR in either cannot widen the other.

#include <QString>
#include <QVariantList>

namespace vq::dw {
class DataStore;
}
namespace vq::ui {
class DwControl;
}

namespace vq {

// Splices after the statement's own condition and before GROUP BY (or ORDER BY); sub-selects
// written "(select" are masked. The rows retrieved, or -1.
int f_setwhere(dw::DataStore *adw_1, const QString &as_where);
// Its own rules: the new condition goes first, and an ORDER BY part of the condition is merged
// into the statement's ORDER BY. The rows retrieved, or -1.
int gf_setwhere(dw::DataStore *as_dw, const QString &as_where);

// The same on a DataWindow control: its retrieve events run as for any retrieve.
int f_setwhere(ui::DwControl *adw_1, const QString &as_where);
int gf_setwhere(ui::DwControl *as_dw, const QString &as_where);
int f_setwhere(ui::DwControl *adw_1, const QString &as_where, const QVariantList &values);
int gf_setwhere(ui::DwControl *as_dw, const QString &as_where, const QVariantList &values);
// Retrieves the drop-down DataWindow of column `arg_col` over sqlca; nothing when it has none.
void f_dddwretrieve(ui::DwControl *arg_dw, const QString &arg_col);

// The same with the values bound: each "?" outside quotes in the condition takes the next value as a
// bound parameter of the retrieval. Use these in new code.
int f_setwhere(dw::DataStore *adw_1, const QString &as_where, const QVariantList &values);
int gf_setwhere(dw::DataStore *as_dw, const QString &as_where, const QVariantList &values);

// The statements the two functions retrieve with, for a statement and a non-empty condition.
QString f_setwhere_sql(const QString &select, const QString &where);
QString gf_setwhere_sql(const QString &select, const QString &where);
// The condition with its "?" replaced by literals (for showing a statement); a null text when the counts differ.
QString bindCondition(const QString &where, const QVariantList &values);
// Lower case for a keyword search, ASCII only, so that positions hold in the original text.
QString searchCopy(const QString &s);
// The same with quoted literals and every name that is not a clause keyword (select, from, where,
// group, order, by) blanked, so that a plain search finds only the keywords themselves: not the
// "order" of fds_orderno, nor a "where" inside a literal.
QString keywordCopy(const QString &s);

} // namespace vq
