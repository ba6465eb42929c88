// The ties whose later table is one of this library's: fee items under their categories, meters
// under their master meters, readings under their meters, receipt lines under the lease's payment
// events, and receivables, readings and receipts under their room and fee item.
//
// A refund copies the issued receipt's codes whatever became of them since
// (receipts/refund_post.cpp): its rows are exempt, or the column is untied.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

// Meters and receivables are deleted outright.
RecordTie outright(RecordTie t)
{
    t.softDeleted = false;
    return t;
}

const QString kRoomGone = QStringLiteral("房间已被其他操作员删除（或修改），不能保存！");
const QString kItemGone = QStringLiteral("收费项目已被其他操作员删除（或修改），不能保存！");
const QString kReceivableGone = QStringLiteral("该应收款已被其他操作员删除（或修改），不能保存！");

const bool declared = declareTies(
    QStringLiteral("finlib"),
    {
        RecordTie::under(QStringLiteral("item_category"), 1601, QStringLiteral("tb_zl_yjfyb"), QStringLiteral("fds_yjfybm"),
                   QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_yjfybm"), QStringLiteral("该费用类别已被其他操作员删除（或修改），不能保存！"))
            .guarding(QStringLiteral("该信息有相关子信息,不能删除!"))
            .counting(QStringLiteral("fdb_scbs = 0"), {{QStringLiteral("fdb_scbs"), 0}}, {{{QStringLiteral("fdb_scbs"), 1}}}),
        outright(RecordTie::under(QStringLiteral("sub_meter"), 1601, QStringLiteral("tb_cw_zbdyb"), QStringLiteral("fds_zbbm"),
                               QStringLiteral("tb_cw_zbdyb"), QStringLiteral("fds_sjbm"),
                               QStringLiteral("该上级表已被其他操作员删除（或修改），不能保存！"))
                  .guarding(QStringLiteral("有下级表,不能删除!"))),
        // A meter's readings name it within its project, as the meter window counts them.
        outright(RecordTie::under(QStringLiteral("meter_reading"), 1601, QStringLiteral("tb_cw_zbdyb"), QStringLiteral("fds_zbbm"),
                               QStringLiteral("tb_cw_zbdsb"), QStringLiteral("fds_zbbm"),
                               QStringLiteral("该仪表已被其他操作员删除（或修改），不能保存！"))
                  .keyedAlsoBy(QStringLiteral("fds_xmbm"), QStringLiteral("fds_xmbm"))
                  .guarding(QStringLiteral("该表有抄表数据,不能删除!"))),
        // A refund's negative line copies the event of the line it refunds; a receipt refunded to
        // nothing no longer keeps the event.
        RecordTie::under(QStringLiteral("receipt_event"), 1600, QStringLiteral("tb_cz_fksjb"), QStringLiteral("fds_zlmxbm"),
                   QStringLiteral("tb_cw_skmx"), QStringLiteral("fds_zlmxbm"), QStringLiteral("该事件已被删除，不能收款！"))
            .guarding(QStringLiteral("该事件已经收款不能删除！"))
            .paying(QStringLiteral("fdn_mxje"), {{QStringLiteral("fdn_mxje"), 825}}, {{{QStringLiteral("fdn_mxje"), 0}}})
            .exempting(QStringLiteral("new.fdn_mxje <= 0"), {{QStringLiteral("fdn_mxje"), -825}}),
        // The money written under a room and a fee item. The room's own delete is refused for
        // arrears, a sum over the owing view that no dependant row's count holds: left to its window.
        RecordTie::under(QStringLiteral("receivable_room"), 1614, QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"),
                         QStringLiteral("tb_cw_ysmxb"), QStringLiteral("fds_fcbm"), kRoomGone),
        RecordTie::under(QStringLiteral("receivable_item"), 1614, QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm"),
                         QStringLiteral("tb_cw_ysmxb"), QStringLiteral("fds_ejfybm"), kItemGone)
            .guarding(QStringLiteral("该收费项目已经有应收款存在，不能删除！")),
        RecordTie::under(QStringLiteral("reading_room"), 1614, QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"),
                         QStringLiteral("tb_cw_cbjlb"), QStringLiteral("fds_fcbm"), kRoomGone),
        RecordTie::under(QStringLiteral("reading_item"), 1614, QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm"),
                         QStringLiteral("tb_cw_cbjlb"), QStringLiteral("fds_ejfybm"), kItemGone),
        // A rent receivable is linked to the lease's payment event it falls in (charges/lease_event_link.cpp).
        RecordTie::under(QStringLiteral("receivable_event"), 1614, QStringLiteral("tb_cz_fksjb"), QStringLiteral("fds_zlmxbm"),
                         QStringLiteral("tb_cw_ysmxb"), QStringLiteral("fds_zlmxbm"), QStringLiteral("该事件已被其他操作员删除（或修改），不能保存！")),
        // A meter is read within its project, the tree's project when the meter is made.
        RecordTie::under(QStringLiteral("meter_project"), 1614, QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm"),
                         QStringLiteral("tb_cw_zbdyb"), QStringLiteral("fds_xmbm"), QStringLiteral("该项目已被删除，不能保存!")),
        // A refund is a new receipt (state 1) and new negative lines copied from the issued one,
        // whatever became of its room and fee items since (receipts/refund_post.cpp).
        RecordTie::under(QStringLiteral("receipt_room"), 1614, QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"),
                         QStringLiteral("tb_cw_skzd"), QStringLiteral("fds_fcbm"), kRoomGone)
            .exempting(QStringLiteral("new.fds_sjzt = '1'"), {{QStringLiteral("fds_sjzt"), QStringLiteral("1")}}),
        RecordTie::under(QStringLiteral("receipt_line_item"), 1614, QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm"),
                         QStringLiteral("tb_cw_skmx"), QStringLiteral("fds_ejfybm"), kItemGone)
            .guarding(QStringLiteral("该收费项目已经有收款存在，不能删除！"))
            .exempting(QStringLiteral("new.fdn_mxje <= 0"), {{QStringLiteral("fdn_mxje"), -40}}),
        // A receivable paid keeps it: the deposit page and the charge entry delete receivables, each
        // refusing with its own text, told apart by the item's category (a deposit's items are
        // 001003's, coded under it). A receipt line names no other table's row (tb_zl_ysdjb and
        // tb_zl_rzyfb share the column's name only); the refund's negative lines are exempt, and a
        // receipt refunded to nothing no longer keeps it.
        outright(RecordTie::under(QStringLiteral("receipt_line_deposit"), 1615, QStringLiteral("tb_cw_ysmxb"), QStringLiteral("fds_ysbm"),
                         QStringLiteral("tb_cw_skmx"), QStringLiteral("fds_ysbm"), kReceivableGone)
            .guarding(QStringLiteral("该项押金已经付款，不能删除"))
            .guardedWhere(QStringLiteral("substr(fds_ejfybm, 1, 6) = '001003'"), {{QStringLiteral("fds_ejfybm"), QStringLiteral("001003001")}},
                          {{QStringLiteral("fds_ejfybm"), QVariant()}})
            .paying(QStringLiteral("fdn_mxje"), {{QStringLiteral("fdn_mxje"), 500}}, {{{QStringLiteral("fdn_mxje"), 0}}})
            .exempting(QStringLiteral("new.fdn_mxje <= 0"), {{QStringLiteral("fdn_mxje"), -500}})),
        outright(RecordTie::under(QStringLiteral("receipt_line_charge"), 1615, QStringLiteral("tb_cw_ysmxb"), QStringLiteral("fds_ysbm"),
                         QStringLiteral("tb_cw_skmx"), QStringLiteral("fds_ysbm"), kReceivableGone)
            .guarding(QStringLiteral("该项费用已有交款记录，不能删除...!"))
            .guardedWhere(QStringLiteral("substr(fds_ejfybm, 1, 6) <> '001003'"), {{QStringLiteral("fds_ejfybm"), QStringLiteral("001001004")}},
                          {{QStringLiteral("fds_ejfybm"), QVariant()}})
            .paying(QStringLiteral("fdn_mxje"), {{QStringLiteral("fdn_mxje"), 120}}, {{{QStringLiteral("fdn_mxje"), 0}}})
            .exempting(QStringLiteral("new.fdn_mxje <= 0"), {{QStringLiteral("fdn_mxje"), -120}})),
        // A room's start readings and its fee rows, written by reclib's move-in and room fees under
        // live items and standards (reclib/movein/wf_cb.cpp, reclib/roomfees/fee_rows.cpp).
        RecordTie::under(QStringLiteral("start_reading_item"), 1615, QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm"),
                         QStringLiteral("tb_zl_cbdsb"), QStringLiteral("fds_ejfybm"), kItemGone),
        // The fee item's and the standard's deletes take the rooms' rows with them (fees/w_cw_sfxm.cpp).
        RecordTie::under(QStringLiteral("fee_row_item"), 1615, QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm"),
                         QStringLiteral("tb_zl_fcfyb"), QStringLiteral("fds_ejfybm"), kItemGone)
            .takenWithParent(),
        RecordTie::under(QStringLiteral("fee_row_standard"), 1615, QStringLiteral("tb_zl_fybzb"), QStringLiteral("fds_fybzbm"),
                         QStringLiteral("tb_zl_fcfyb"), QStringLiteral("fds_fybzbm"),
                         QStringLiteral("收费标准已被其他操作员删除（或修改），不能保存！"))
            .takenWithParent(),
    });

// A code compares alike on both sides of every tie from here on, a trailing blank left out.
const bool trimmed = trimTiesFrom(QStringLiteral("finlib"), 1616);
// Every dependant read by its trimmed code, as the statements that delete, count or join it compare it.
const bool dependantsIndexed = indexDependantsFrom(QStringLiteral("finlib"), 1630);

// The deletes refused for the record's own state or for a sum over several tables: the window's
// count under the parent's lock, in the delete's retried transaction, holds them.
const bool untied = declareUntied({
        {QStringLiteral("初始数据不能删除...!"),
         QStringLiteral("the record's own initial-data mark (fdb_csbs): no tie (fees/w_cw_sfxm.cpp)")},
        {QStringLiteral("你不能删除该初始数据"),
         QStringLiteral("the record's own initial-data mark (fdb_csbs): no tie (monthend/w_cw_bzwh.cpp)")},
        {QStringLiteral("该房间还有欠费存在，不能删除...!"),
         QStringLiteral("arrears are receivables less what paid them, summed over the owing view (v_cw_qkmxb), which no one "
                        "table's count holds; counted under the room's lock in the delete's retried transaction "
                        "(reclib/rooms/room_delete.cpp:19), while every receivable, reading and receipt written under the "
                        "room holds it (receivable_room, reading_room, receipt_room): of the two, one waits or fails")},
        {QStringLiteral("读取交款记录失败，不能删除...!"),
         QStringLiteral("a count that could not be read: no tie (charges/w_cs_fylr_entry.cpp)")},
});

} // namespace

} // namespace vq

// The columns the sweep of the schema finds naming another table's key, each with why it is not a tie.
namespace vq {

namespace {

const QString kAccount = QStringLiteral("names a payer account (tb_zl_khzhb), which no writer deletes or marks deleted: only made (fun/transactions/payer_account.cpp:23) and its balance set (desk/desk_income.cpp:82)");
const QString kPrepaid = QStringLiteral("a prepaid record is made by the receipt's own posting trigger from the line it "
                                         "records, copying its codes (schema/1001_v_cw_ysjlb_posting.sqlite.sql:17)");
const QString kRefundCopies = QStringLiteral("a refund copies the issued receipt's header whatever became of what it names "
                                             "(receipts/refund_post.cpp:108-116)");

Untied because(const char *column, const QString &reason)
{
    return {QString::fromLatin1(column), reason};
}

const bool swept = declareUntied({
        operatorStamp(QStringLiteral("tb_cw_cbjlb.fds_czybm")),
        because("tb_cw_cbjlb.fds_zhbm", kAccount),
        operatorStamp(QStringLiteral("tb_cw_jkb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_cw_sjglb.fds_czybm")),
        because("tb_cw_skmx.fds_sklsh",
                QStringLiteral("names the line's own receipt, written with it in one save (receipts/receipt_save.cpp, "
                               "receipts/refund_post.cpp:96-116); no writer deletes a receipt, a refund is a new one")),
        because("tb_cw_skzd.fds_bzbm", kRefundCopies),
        operatorStamp(QStringLiteral("tb_cw_skzd.fds_czybm")),
        because("tb_cw_skzd.fds_fjh",
                QStringLiteral("names no other record: the room number printed on the receipt, a text copy of the room's own")),
        because("tb_cw_skzd.fds_xmbm", kRefundCopies),
        because("tb_cw_skzd.fds_zhbm", kAccount),
        operatorStamp(QStringLiteral("tb_cw_srjlb.fds_czybm")),
        because("tb_cw_srjlb.fds_ejfybm",
                QStringLiteral("the desk's income row copies the fee item of a receivable it reads as still owed in the same "
                               "transaction (desk/desk_income.cpp:24,69); an item with receivables cannot be deleted "
                               "(receivable_item)")),
        because("tb_cw_srjlb.fds_fcbm",
                QStringLiteral("the desk's income row settles a receivable it reads as still owed in the same transaction "
                               "(desk/desk_income.cpp:24,69): a room that owes cannot be deleted, the arrears counted under "
                               "the room's lock (reclib/rooms/room_delete.cpp:19)")),
        because("tb_cw_srjlb.fds_skmxbm",
                QStringLiteral("names no other record in this program: its only writer leaves it empty (desk/desk_income.cpp:69)")),
        because("tb_cw_srjlb.fds_ysbm",
                QStringLiteral("names the receivable settled, read as still owed in the same transaction (desk/desk_income.cpp:24)")),
        because("tb_cw_srjlb.fds_zhbm", kAccount),
        operatorStamp(QStringLiteral("tb_cw_yjb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_cw_ysjlb.fds_czybm")),
        because("tb_cw_ysjlb.fds_ejfybm", kPrepaid),
        because("tb_cw_ysjlb.fds_fcbm", kPrepaid),
        because("tb_cw_ysjlb.fds_skmxbm", kPrepaid),
        because("tb_cw_ysjlb.fds_zhbm", kPrepaid),
        because("tb_cw_ysmxb.fds_cbbm",
                QStringLiteral("names the reading the receivable is made from, written from that reading in the same "
                               "transaction (charges/reading_effective.cpp:62); the other tables share the name only")),
        operatorStamp(QStringLiteral("tb_cw_ysmxb.fds_czybm")),
        because("tb_cw_ysmxb.fds_mxbm",
                QStringLiteral("names the prepaid record that settles the receivable, set by the database's own trigger from a "
                               "live record (schema/1005_tb_cw_ysmxb_prepaid_link.sqlite.sql:7); the other tables share the name only")),
        because("tb_cw_ysmxb.fds_zhbm", kAccount),
        because("tb_cw_ysmxb.fds_zlbm",
                QStringLiteral("names the lease of a deposit receivable, written by the move-in's deposit page under the "
                               "registration it keeps (reclib/movein/w_zl_rzgl_lease.cpp:431)")),
        operatorStamp(QStringLiteral("tb_cw_zbdsb.fds_czybm")),
        because("tb_cw_zbdsb.fds_xmbm", QStringLiteral("the second column of a reading's meter, held with it by meter_reading")),
        operatorStamp(QStringLiteral("tb_cw_zbdyb.fds_czybm")),
        because("tb_cw_zljmx.fds_sklsh",
                QStringLiteral("names the receipt it is written with in one save (receipts/receipt_save.cpp:384); no writer "
                               "deletes a receipt")),
        because("tb_cw_zljmx.fds_ysbm",
                QStringLiteral("names the receivable whose late fee the receipt collects, written with the receipt line paying "
                               "it (receipts/receipt_save.cpp:384)")),
        because("tb_gy_jktzd.fds_zdc",
                QStringLiteral("names no other record: the field's caption in the notice designer, a text")),
        operatorStamp(QStringLiteral("tb_zl_ejfyb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_fybzb.fds_czybm")),
        because("tb_zl_fybzb.fds_ejfybm",
                QStringLiteral("a fee item's delete leaves its standards as they are (fees/w_cw_sfxm.cpp:325-331), and its "
                               "editor writes them under the item on screen (fees/w_cw_sfxm.cpp:486,598, fees/w_gscustom.cpp:417)")),
        because("tb_zl_gszdb.fds_table",
                QStringLiteral("names no record: the table a formula variable's value is read from, a table's name")),
        because("tb_zl_gszdb.fds_zde",
                QStringLiteral("names no record of tb_gy_jktzd: a column's name, or the metered fee item, whose delete takes "
                               "the variable with it (fees/w_cw_sfxm.cpp:331)")),
        operatorStamp(QStringLiteral("tb_zl_qtsfxmb.fds_czybm")),
});

} // namespace

} // namespace vq
