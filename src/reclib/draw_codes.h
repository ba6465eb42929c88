#pragma once
// Codes for the new rows of one save: the first by the system's numbering rule (nextCode), the
// rest following it. Called inside the save's transaction, as nextCode asks.

#include "fun/numbering.h"

#include <QStringList>

namespace vq {

// `count` successive codes of the sequence; empty when none can be handed out (nextCode's cases,
// or the last number outgrows the width, told with the sequence's message).
QStringList draw_codes(Transaction &trans, const CodeSequence &seq, int count);

} // namespace vq
