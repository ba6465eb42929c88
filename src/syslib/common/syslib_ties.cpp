// This library's deletes refused for the record's own state: no tie to declare.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

const bool untied = declareUntied({
    {QStringLiteral("不能删除正在使用系统的操作员！"), QStringLiteral("the operator of the session itself: no tie (operators/w_czywh.cpp)")},
});

} // namespace

} // namespace vq
