// The ties whose later table is one of this library's: stock documents under their warehouse, their
// lines under the part, parts under their category, and the money collected against a sales issue.
// A deactivated warehouse or part is still a parent. A document's approval posts it: refused while
// the document's warehouse or a line's part is gone (a stored database keeps such documents).

#include "fun/transactions/ties.h"

namespace vq {

namespace {

const QString kApprovalFailed = QStringLiteral("复核失败！");

RecordTie collections()
{
    // Nothing in this program writes the collections; the other side of the database does, against
    // documents of any type, while only a sales issue's delete reads them.
    RecordTie t = RecordTie::under(QStringLiteral("sales_issue_collection"), 1601, QStringLiteral("tb_kcgl_rckzd"),
                                   QStringLiteral("fds_rckdbm"), QStringLiteral("tb_cw_skjlb"), QStringLiteral("fds_djbm"),
                                   QStringLiteral("该单据已被删除，不能收款！"))
                      .guarding(QStringLiteral("该单据已经收款，不能删除！"))
                      .guardedWhere(QStringLiteral("fds_rcklx = '06'"), {{QStringLiteral("fds_rcklx"), QStringLiteral("06")}},
                                    {{QStringLiteral("fds_rcklx"), QStringLiteral("02")}});
    t.softDeleted = false;
    return t;
}

const bool declared = declareTies(
    QStringLiteral("stocklib"),
    {
        RecordTie::under(QStringLiteral("document_warehouse"), 1600, QStringLiteral("tb_zl_ckb"), QStringLiteral("fds_ckbm"),
                   QStringLiteral("tb_kcgl_rckzd"), QStringLiteral("fds_ckbm"), QStringLiteral("该仓库已被其他操作员删除（或修改），不能保存！"))
            .guarding(QStringLiteral("该仓库已经进行入出库操作，不能删除！"))
            .markedBy(1601, QStringLiteral("tb_kcgl_rckzd"), QStringLiteral("fds_rckdbm"), QString(), QStringLiteral("fdb_fhbz"),
                      kApprovalFailed),
        RecordTie::under(QStringLiteral("line_part"), 1600, QStringLiteral("tb_zl_wlml"), QStringLiteral("fds_wlbm"),
                   QStringLiteral("tb_kcgl_rckmx"), QStringLiteral("fds_wlbm"), QStringLiteral("该物料已被其他操作员删除（或修改），不能保存！"))
            .guarding(QStringLiteral("该物料已经进行了入出库操作，只能停用！"))
            .markedBy(1601, QStringLiteral("tb_kcgl_rckzd"), QStringLiteral("fds_rckdbm"), QStringLiteral("fds_rckdbm"),
                      QStringLiteral("fdb_fhbz"), kApprovalFailed),
        // Writers of the part's category: the part entry (registers/w_zl_wlmllr.cpp, its category
        // from the live list) and the catalogue's alias grid (registers/w_zl_wlmlwh_aliases.cpp,
        // which keeps it); the delete and the stop (registers/w_zl_wlmlwh.cpp:130,145) write flags only.
        // A category's delete marks its sub-categories with it; each is refused while a live part is in it.
        RecordTie::under(QStringLiteral("part_category"), 1601, QStringLiteral("tb_zl_pzflb"), QStringLiteral("fds_flbm"),
                   QStringLiteral("tb_zl_wlml"), QStringLiteral("fds_flbm"), QStringLiteral("该品种分类已被其他操作员删除（或修改），不能保存！"))
            .guarding(QStringLiteral("该数据物料目录已经使用，不能删除！"))
            .counting(QStringLiteral("fdb_scbs = 0"), {{QStringLiteral("fdb_scbs"), 0}}, {{{QStringLiteral("fdb_scbs"), 1}}}),
        collections(),
        // The supplier of a purchase or of a return to the supplier: both headers take it from the
        // live list or the new-supplier entry (documents/w_rck_cgrk.cpp, w_rck_thck.cpp); the
        // supplier's delete has no count of its own.
        RecordTie::under(QStringLiteral("document_supplier"), 1602, QStringLiteral("tb_zl_gysb"), QStringLiteral("fds_gysbm"),
                   QStringLiteral("tb_kcgl_rckzd"), QStringLiteral("fds_gysbm"), QStringLiteral("该供应商已被其他操作员删除（或修改），不能保存！")),
        // A part's other names: written by the catalogue's alias grid under the part it shows
        // (registers/w_zl_wlmlwh_aliases.cpp), kept by the part's delete and stop.
        RecordTie::under(QStringLiteral("part_alias"), 1602, QStringLiteral("tb_zl_wlml"), QStringLiteral("fds_wlbm"),
                   QStringLiteral("tb_zl_wlbmb"), QStringLiteral("fds_wlbm"), QStringLiteral("该物料已被其他操作员删除（或修改），不能保存！")),
        // A transfer's destination: no window of this program writes it (the documents arrive by the
        // transfer, with the ties off), and the warehouse's delete counts the source only; its
        // approval puts the stock there, so it is refused while the destination is gone.
        RecordTie::under(QStringLiteral("document_destination"), 1602, QStringLiteral("tb_zl_ckb"), QStringLiteral("fds_ckbm"),
                   QStringLiteral("tb_kcgl_rckzd"), QStringLiteral("fds_dbck"), QStringLiteral("该仓库已被其他操作员删除（或修改），不能保存！"))
            .markedBy(1602, QStringLiteral("tb_kcgl_rckzd"), QStringLiteral("fds_rckdbm"), QString(), QStringLiteral("fdb_fhbz"),
                      kApprovalFailed),
    });

// A code compares alike on both sides of every tie from here on, a trailing blank left out.
const bool trimmed = trimTiesFrom(QStringLiteral("stocklib"), 1603);
// Every dependant read by its trimmed code, as the statements that delete, count or join it compare it.
const bool dependantsIndexed = indexDependantsFrom(QStringLiteral("stocklib"), 1630);

// The deletes refused for the document's own state.
const bool untied = declareUntied({
        {QStringLiteral("该单已经复核不能删除！"),
         QStringLiteral("the document's own approval mark (fdb_fhbz): no tie (common/document_delete.cpp, documents/w_rck_root.cpp)")},
});

} // namespace

} // namespace vq

// Found by the sweep of the schema and of the counts before a delete, in this library's tables,
// and left untied: each names its writer, the rule, or what the column really holds.
namespace vq {

namespace {

const bool sweptNotHeldYet = declareUntied({
        {QStringLiteral("tb_kcgl_rckmx.fds_rckdbm"),
         QStringLiteral("the sheet writes a new document's lines before its header, in one save (documents/w_rck_root.cpp:522), "
                        "and the document's delete takes the lines first (common/document_delete.cpp:34)")},
        operatorStamp(QStringLiteral("tb_kcgl_rckzd.fds_czybm")),
        {QStringLiteral("tb_kcgl_rckzd.fds_djbm"),
         QStringLiteral("names a repair order of the repair side (tb_wx_wxdjb, read by queries/d_kcgl_llrckdcx.dw): no sheet's header "
                        "holds the column and nothing in this program writes or deletes either table (schema/160_tb_wx_wxdjb.sql)")},
        {QStringLiteral("tb_kcgl_rckzd.fds_khbm"),
         QStringLiteral("names no other record: the customer's name as typed (客户名称, char(30), documents/d_kcgl_rckzd_zlck.dw)")},
        {QStringLiteral("tb_kcgl_rckzd.fds_xmbm"),
         QStringLiteral("no writer in this program: no sheet's header holds the project; the issues for use that carry one arrive by "
                        "the transfer, and the picker's list only reads it (documents/d_kcgl_rckzd_llck.dw)")},
        {QStringLiteral("tb_wx_wxclb.fds_wlbm"),
         QStringLiteral("the repair side's list of a repair order's parts: nothing in this program writes it (schema/106_tb_wx_wxclb.sql); "
                        "the part search only reads it (common/w_rck_wlmlcz.cpp:120)")},
        {QStringLiteral("tb_wx_wxdjb.fds_clbm"),
         QStringLiteral("the repair side's repair orders: nothing in this program writes them (schema/160_tb_wx_wxdjb.sql)")},
        {QStringLiteral("tb_wx_wxdjb.fds_khbm"),
         QStringLiteral("the repair side's repair orders: nothing in this program writes them (schema/160_tb_wx_wxdjb.sql)")},
        // The inventory library's tables.
        {QStringLiteral("tb_kcgl_ckpc.fds_mxbm"),
         QStringLiteral("names the posted document or stock-taking line a lot came from (two tables by one column); written only by the "
                        "posting triggers as the line is posted (invlib schema 1330/1331, 1502/1503), and a posted document or sheet "
                        "is never deleted (该单已经复核不能删除！)")},
        operatorStamp(QStringLiteral("tb_kcgl_pdb.fds_czybm")),
        {QStringLiteral("tb_kcgl_pdmxb.fds_kcbm"),
         QStringLiteral("names the stock row a line was drawn from; the zero-stock clear deletes such rows whatever a stored sheet "
                        "names (invlib inquiries/w_kcgl_kcb.cpp:173), and the sheet's save writes lines drawn before it "
                        "(invlib stocktaking/w_kcgl_kcpd_save.cpp:119)")},
        {QStringLiteral("tb_kcgl_pdmxb.fds_pdbm"),
         QStringLiteral("the sheet's save writes a new sheet's lines before its header, in one save (invlib stocktaking/w_kcgl_kcpd_save.cpp:119), "
                        "and its delete takes the lines first (common/document_delete.cpp:34)")},
});

} // namespace

} // namespace vq
