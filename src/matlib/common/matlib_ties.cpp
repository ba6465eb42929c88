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

// Not held yet: found by the sweep of the schema and of the counts before a delete, in this
// library's tables; kept apart from the declarations above until their writers are listed.
namespace vq {

namespace {

const bool sweptNotHeldYet = declareUntied({
        operatorStamp(QStringLiteral("tb_wl_clsxb.fds_czybm")),
        {QStringLiteral("tb_wl_clsxb.fds_flbm"),
         QStringLiteral("not held yet: names a row of tb_zl_pzflb by its key; the writers of tb_wl_clsxb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_wl_gysb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_wl_kctjmxb.fds_czybm")),
        {QStringLiteral("tb_wl_kctjmxb.fds_tzbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbtzb, tb_wl_kctjzb, tb_zl_tzglb by its key; the writers of tb_wl_kctjmxb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_wl_kctjzb.fds_czybm")),
        {QStringLiteral("tb_wl_kctjzb.fds_kcbm"),
         QStringLiteral("not held yet: names a row of tb_kcgl_kcb, tb_wl_rckzb by its key; the writers of tb_wl_kctjzb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_wl_ltlmxb.fds_czybm")),
        {QStringLiteral("tb_wl_ltlmxb.fds_llbm"),
         QStringLiteral("not held yet: names a row of tb_fw_fwllb by its key; the writers of tb_wl_ltlmxb are not all listed yet")},
        {QStringLiteral("tb_wl_ltlmxb.fds_ltbm"),
         QStringLiteral("not held yet: names a row of tb_wl_ltlzb by its key; the writers of tb_wl_ltlmxb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_wl_ltlzb.fds_czybm")),
        {QStringLiteral("tb_wl_ltlzb.fds_fjh"),
         QStringLiteral("not held yet: names a row of fjzl by its key; the writers of tb_wl_ltlzb are not all listed yet")},
        {QStringLiteral("tb_wl_ltlzb.fds_llbm"),
         QStringLiteral("not held yet: names a row of tb_fw_fwllb by its key; the writers of tb_wl_ltlzb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_wl_rckmxb.fds_czybm")),
        {QStringLiteral("tb_wl_rckmxb.fds_kcbm"),
         QStringLiteral("not held yet: names a row of tb_kcgl_kcb, tb_wl_rckzb by its key; the writers of tb_wl_rckmxb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_wl_rckzb.fds_czybm")),
        {QStringLiteral("tb_wl_rckzb.fds_gysbm"),
         QStringLiteral("not held yet: names a row of tb_wl_gysb, tb_zl_gysb by its key; the writers of tb_wl_rckzb are not all listed yet")},
});

} // namespace

} // namespace vq
