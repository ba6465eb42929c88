#pragma once
// Safety of layouts. A layout's SELECT comes from the shipped layouts or from a library file an
// operator chose, so it is checked before a layout is built from text: one SELECT statement, no
// statement separator, nothing that changes data. Values that callers build into Modify texts
// from operator input go through modifyValue(), so a quote in them cannot end the value.

#include <QString>
#include <QStringView>
#include <functional>

namespace vq {
class Transaction;
}

namespace vq::dw {

// The value as one quoted Modify value: 'it~'s' for it's; ~ and both quote characters escaped.
// Line breaks and tabs stay as they are.
QString modifyValue(QStringView value);

// True when `sql` is a single SELECT (or WITH ... SELECT) that changes nothing. Words inside
// string literals, quoted names and comments do not count. On refusal *error says why.
bool checkSelect(QStringView sql, QString *error = nullptr);

// Runs `retrieve`, which opens and reads a layout's SELECT on `trans`, with the connection read-only
// for that time, so that nothing the SELECT calls can write. Work of the open transaction stays as
// it was, and the connection writes again afterwards. The result of `retrieve`, or -1 (with the
// transaction's status) when the connection cannot be made read-only.
int runReadOnly(Transaction &trans, const std::function<int()> &retrieve);

} // namespace vq::dw
