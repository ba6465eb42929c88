#pragma once
// The save of a list whose new rows get their codes at save: one transaction draws the codes by the
// system's numbering rule (nextCode), the first for the first new row in list order and the next
// ones following it, and writes the list; a save refused because another workstation's came first
// runs again and draws afresh.

#include "fun/transactions/numbering.h"

namespace vq::ui {
class DwControl;
}

namespace vq {

// 0 when saved (the list's flags then reset), -1 when nothing was saved: the codes could not be
// drawn (the sequence's message told after the rollback) or the database refused; the list keeps its rows and statuses.
// `firstNumber` is the number of the first code under a prefix that has none yet. A caller that
// says a used-up sequence its own way passes `usedUp`: it is filled instead of told.
int save_numbered(ui::DwControl *dw, const QString &column, const CodeSequence &seq, int firstNumber = 1,
                  CodesUsedUp *usedUp = nullptr);

} // namespace vq
