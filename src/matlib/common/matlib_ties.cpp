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

// A line under its document: the document sheets write the header first and the lines after it in
// one save (catalogue/DocumentPage.cpp:497, returns_from_use/ReturnFromUsePage.cpp:402,
// stock_adjustment/StockAdjustmentPage.cpp:229), the postings' receipts the same way
// (receipts/receipt_posting.cpp:86,91); a document's delete takes its header and lines together.
RecordTie lineOf(const char *id, const char *header, const char *key, const char *lines, const char *column, const char *what)
{
    RecordTie t = RecordTie::under(QString::fromLatin1(id), 1602, QString::fromLatin1(header), QString::fromLatin1(key),
                                   QString::fromLatin1(lines), QString::fromLatin1(column),
                                   QStringLiteral("该%1已被其他操作员删除（或修改），不能保存！").arg(QString::fromUtf8(what)));
    t.softDeleted = false;
    return t;
}

const bool declared = declareTies(
    QStringLiteral("matlib"),
    {
        returnedLine(),
        lineOf("material_receipt_line", "tb_wl_rckzb", "fds_kcbm", "tb_wl_rckmxb", "fds_kcbm", "单据"),
        lineOf("material_requisition_line", "tb_wl_ltlzb", "fds_ltbm", "tb_wl_ltlmxb", "fds_ltbm", "单据"),
        lineOf("material_adjustment_line", "tb_wl_kctjzb", "fds_tzbm", "tb_wl_kctjmxb", "fds_tzbm", "调整单"),
    });

// A code compares alike on both sides of every tie from here on, a trailing blank left out.
const bool trimmed = trimTiesFrom(QStringLiteral("matlib"), 1603);
// Every dependant read by its trimmed code, as the statements that delete, count or join it compare it.
const bool dependantsIndexed = indexDependantsFrom(QStringLiteral("matlib"), 1630);

} // namespace

} // namespace vq

// Found by the sweep of the schema and of the counts before a delete, in this library's tables,
// and left untied: each names its writer, the rule, or what the column really holds.
namespace vq {

namespace {

const bool sweptNotHeldYet = declareUntied({
        operatorStamp(QStringLiteral("tb_wl_clsxb.fds_czybm")),
        {QStringLiteral("tb_wl_clsxb.fds_flbm"),
         QStringLiteral("names no other record: the material's class as typed (分类, edit limit 20, catalogue/d_wl_clsxb.dw)")},
        operatorStamp(QStringLiteral("tb_wl_gysb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_wl_kctjmxb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_wl_kctjzb.fds_czybm")),
        {QStringLiteral("tb_wl_kctjzb.fds_kcbm"),
         QStringLiteral("names the receipt the adjustment's save writes after the adjustment, in the same save "
                        "(stock_adjustment/StockAdjustmentPage.cpp:224,229,233)")},
        operatorStamp(QStringLiteral("tb_wl_ltlmxb.fds_czybm")),
        {QStringLiteral("tb_wl_ltlmxb.fds_llbm"),
         QStringLiteral("names the requisition (tb_wl_ltlzb, not tb_fw_fwllb) a return's line comes back from; held through the "
                        "line it returns to (return_requisition_line), whose guarded delete keeps the requisition, deleted with "
                        "its lines in one transaction (catalogue/DocumentPage.cpp:566-567)")},
        operatorStamp(QStringLiteral("tb_wl_ltlzb.fds_czybm")),
        {QStringLiteral("tb_wl_ltlzb.fds_fjh"),
         QStringLiteral("names no other record: the room number as typed (房间号, edit limit 20, requisitions/d_wl_ltlgl.dw)")},
        {QStringLiteral("tb_wl_ltlzb.fds_llbm"),
         QStringLiteral("names the requisition (tb_wl_ltlzb, not tb_fw_fwllb) a return comes back from; held through its lines "
                        "(return_requisition_line), whose guarded delete keeps the requisition")},
        operatorStamp(QStringLiteral("tb_wl_rckmxb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_wl_rckzb.fds_czybm")),
        {QStringLiteral("tb_wl_rckzb.fds_gysbm"),
         QStringLiteral("a return to the supplier copies the supplier of the receipt it returns from, deleted since or not "
                        "(receipts/ReturnPage.cpp:108)")},
});

} // namespace

} // namespace vq
