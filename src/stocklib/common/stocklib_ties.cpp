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
    });

// The deletes refused for the document's own state.
const bool untied = declareUntied({
        {QStringLiteral("该单已经复核不能删除！"),
         QStringLiteral("the document's own approval mark (fdb_fhbz): no tie (common/document_delete.cpp, documents/w_rck_root.cpp)")},
});

} // namespace

} // namespace vq

// Not held yet: found by the sweep of the schema and of the counts before a delete, in this
// library's tables; kept apart from the declarations above until their writers are listed.
namespace vq {

namespace {

const bool sweptNotHeldYet = declareUntied({
        {QStringLiteral("tb_kcgl_rckmx.fds_rckdbm"),
         QStringLiteral("not held yet: names a row of tb_kcgl_rckzd by its key; the writers of tb_kcgl_rckmx are not all listed yet")},
        operatorStamp(QStringLiteral("tb_kcgl_rckzd.fds_czybm")),
        {QStringLiteral("tb_kcgl_rckzd.fds_djbm"),
         QStringLiteral("not held yet: names a row of tb_ba_lfdjb, tb_ba_zaajb, tb_ba_zdsjjlb, tb_cl_crdjb, tb_wx_wxdjb, tb_zl_jgjlb by its key; the writers of tb_kcgl_rckzd are not all listed yet")},
        {QStringLiteral("tb_kcgl_rckzd.fds_gysbm"),
         QStringLiteral("not held yet: names a row of tb_wl_gysb, tb_zl_gysb by its key; the writers of tb_kcgl_rckzd are not all listed yet")},
        {QStringLiteral("tb_kcgl_rckzd.fds_khbm"),
         QStringLiteral("not held yet: names a row of tb_ba_xlkhb, tb_zl_khdab, tb_zl_khzhb, tb_zl_khzlb by its key; the writers of tb_kcgl_rckzd are not all listed yet")},
        {QStringLiteral("tb_kcgl_rckzd.fds_xmbm"),
         QStringLiteral("not held yet: names a row of tb_cw_yjb, tb_fw_fwxmb, tb_fw_fwxmwhb, tb_zl_xmb, tb_zx_qcye by its key; the writers of tb_kcgl_rckzd are not all listed yet")},
        {QStringLiteral("tb_wx_wxclb.fds_wlbm"),
         QStringLiteral("not held yet: names a row of tb_zl_wlml by its key; the writers of tb_wx_wxclb are not all listed yet")},
        {QStringLiteral("tb_wx_wxdjb.fds_clbm"),
         QStringLiteral("not held yet: names a row of tb_wl_clsxb, tb_zl_cldab by its key; the writers of tb_wx_wxdjb are not all listed yet")},
        {QStringLiteral("tb_wx_wxdjb.fds_khbm"),
         QStringLiteral("not held yet: names a row of tb_ba_xlkhb, tb_zl_khdab, tb_zl_khzhb, tb_zl_khzlb by its key; the writers of tb_wx_wxdjb are not all listed yet")},
        {QStringLiteral("tb_zl_wlbmb.fds_wlbm"),
         QStringLiteral("not held yet: names a row of tb_zl_wlml by its key; the writers of tb_zl_wlbmb are not all listed yet")},
        // The inventory library's tables.
        {QStringLiteral("tb_kcgl_ckpc.fds_mxbm"),
         QStringLiteral("not held yet: names a row of tb_cw_ysjlb, tb_kcgl_pdmxb, tb_kcgl_rckmx, tb_wl_kctjmxb, tb_wl_ltlmxb, tb_wl_rckmxb, tb_zx_zxsfb by its key; the writers of tb_kcgl_ckpc are not all listed yet")},
        {QStringLiteral("tb_kcgl_kcb.fds_ckbm"),
         QStringLiteral("not held yet: names a row of tb_zl_ckb by its key; the writers of tb_kcgl_kcb are not all listed yet")},
        {QStringLiteral("tb_kcgl_kcb.fds_wlbm"),
         QStringLiteral("not held yet: names a row of tb_zl_wlml by its key; the writers of tb_kcgl_kcb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_kcgl_pdb.fds_czybm")),
        {QStringLiteral("tb_kcgl_pdmxb.fds_kcbm"),
         QStringLiteral("not held yet: names a row of tb_kcgl_kcb, tb_wl_rckzb by its key; the writers of tb_kcgl_pdmxb are not all listed yet")},
        {QStringLiteral("tb_kcgl_pdmxb.fds_pdbm"),
         QStringLiteral("not held yet: names a row of tb_kcgl_pdb by its key; the writers of tb_kcgl_pdmxb are not all listed yet")},
        {QStringLiteral("tb_kcgl_pdmxb.fds_wlbm"),
         QStringLiteral("not held yet: names a row of tb_zl_wlml by its key; the writers of tb_kcgl_pdmxb are not all listed yet")},
});

} // namespace

} // namespace vq
