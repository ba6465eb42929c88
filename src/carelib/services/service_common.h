#pragma once
// What the paid-service sheet and the service item catalogue share: the message boxes and the small row
// tests (the save outcome is the sheet kit's).

#include "carelib/common/care_checks.h"
#include "main/kit/save_question.h"

#include <QString>

namespace vq::dw {
class DataStore;
}
namespace vq::ui {
class DwControl;
}

namespace vq::service {

void say(const QString &text);
// Yes 1, No 2.
int confirm(const QString &question);

bool isNewRow(dw::DataStore *ds, int row);
// A date not entered: the carelib sheets' one check.
using care::noDate;
// The row scrolled into sight and made current, when it is not already.
void showRow(ui::DwControl *dw, int row);
// The drop-down child of a column, bound to sqlca; null when the column has none.
dw::DataStore *childOf(ui::DwControl *dw, const char *column);

// A quantity typed below 0 is plainly wrong: told ("数量不能小于零！") and true, for the cell to refuse it.
bool negativeQuantity(const QString &typed);

// A count read on sqlca; -1 when the read fails.
long long countOf(const QString &sql, const QString &value);

} // namespace vq::service

#include "fun/transactions/numbering.h"

namespace vq::service {

// The codes of several new rows of one save: the first reads the highest in use, the rest follow.
class CodeRun {
public:
    explicit CodeRun(CodeSequence seq) : m_seq(std::move(seq)) {}
    // Null when the sequence is used up (in `usedUp`) or the read failed.
    QString next(CodesUsedUp &usedUp);

private:
    CodeSequence m_seq;
    long long m_last = -1;
};

} // namespace vq::service
