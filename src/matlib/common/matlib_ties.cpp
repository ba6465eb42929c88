// The ties whose later table is one of this library's: a return from use under the requisition line
// it brings material back from. Its only writer is the return's save
// (returns_from_use/ReturnFromUsePage.cpp), which names lines of a requisition it holds; the
// requisition's own lines name none.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

RecordTie returnedLine()
{
    RecordTie t = RecordTie::under(QStringLiteral("return_requisition_line"), 1601, QStringLiteral("tb_wl_ltlmxb"),
                                   QStringLiteral("fds_mxbm"), QStringLiteral("tb_wl_ltlmxb"), QStringLiteral("fds_tlmx"),
                                   QStringLiteral("该领料记录已被其他操作员删除（或修改），不能保存！"))
                      .ofKind(QStringLiteral("fds_ltfl = 'L'"), {{QStringLiteral("fds_ltfl"), QStringLiteral("L")}})
                      .guarding(QStringLiteral("该单有退料记录,不能删除!"))
                      .counting(QStringLiteral("fds_ltfl = 'T'"), {{QStringLiteral("fds_ltfl"), QStringLiteral("T")}},
                                {{{QStringLiteral("fds_ltfl"), QStringLiteral("L")}}});
    t.softDeleted = false;
    return t;
}

const bool declared = declareTies(QStringLiteral("matlib"), {returnedLine()});

} // namespace

} // namespace vq
