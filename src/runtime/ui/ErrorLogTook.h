#pragma once
// Whether the error log took the row it was given last: a log whose database cannot take it now
// keeps it in memory only, and a box must not tell the operator it was logged. The program's log
// sets it; without one every row counts as taken.

#include <functional>

namespace vq::ui {

void setErrorLogTook(std::function<bool()> took);

} // namespace vq::ui
