// The ties whose later table is one of this library's: the car-park records under their car park,
// an entry of the equipment dictionary of the car-park type; the rota's lines under their shift;
// every record of a piece of equipment under it; the departments, guards, duty posts and shifts the
// equipment and security records name.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

QString named(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

RecordTie carPark(const char *id, const char *table)
{
    return RecordTie::under(named(id), 1600, QStringLiteral("tb_sb_sbzdb"), QStringLiteral("fds_zdbm"), named(table), QStringLiteral("fds_zdbm"),
                            QStringLiteral("该停车场已被删除，不能保存！"))
        .ofKind(QStringLiteral("fds_zdlx = '3'"), {{QStringLiteral("fds_zdlx"), QStringLiteral("3")}})
        .guarding(QStringLiteral("该停车场已经投入使用，不允许删除！"));
}

RecordTie rotaShift()
{
    RecordTie t = RecordTie::under(QStringLiteral("rota_shift"), 1600, QStringLiteral("tb_ba_bcwhb"), QStringLiteral("fds_bcbm"),
                                   QStringLiteral("tb_ba_bapbb"), QStringLiteral("fds_bcbm"),
                                   QStringLiteral("该班次已被其他操作员删除（或修改），不能保存！"))
                      .guarding(QStringLiteral("该班次在排班表中已经被使用,不能删除!"));
    t.softDeleted = false;
    return t;
}

// The delete of a piece of equipment takes all its rows with it in one transaction, so its own
// delete is never refused; a row is written only under a piece still there.
RecordTie equipment(const char *id, const char *table)
{
    RecordTie t = RecordTie::under(named(id), 1601, QStringLiteral("tb_sb_sbdab"), QStringLiteral("fds_sbbm"), named(table),
                                   QStringLiteral("fds_sbbm"), QStringLiteral("该设备已被其他操作员删除（或修改），不能保存！"));
    t.softDeleted = false;
    t.taken = true;
    return t;
}

// A car park's entry carries whatever prefix its opener gave, no piece of equipment.
RecordTie equipmentEntry()
{
    return equipment("equipment_entry", "tb_sb_sbzdb")
        .exempting(QStringLiteral("new.fds_zdlx = '3'"), {{QStringLiteral("fds_zdlx"), QStringLiteral("3")}});
}

// The departments a record names are picked from the live ones; deleting a department does not
// ask for the records that name it.
RecordTie department(const char *id, const char *table)
{
    return RecordTie::under(named(id), 1601, QStringLiteral("tb_gy_bmb"), QStringLiteral("fds_bmbm"), named(table), QStringLiteral("fds_bmbm"),
                            QStringLiteral("该部门已被其他操作员删除（或修改），不能保存！"));
}

// A guard who left is marked so and keeps the records made of him; new ones name a guard on the staff.
RecordTie guard(const char *id, const char *table)
{
    return RecordTie::under(named(id), 1601, QStringLiteral("tb_bg_ygdab"), QStringLiteral("fds_ygbm"), named(table), QStringLiteral("fds_ygbm"),
                            QStringLiteral("该保安已被其他操作员删除（或修改），不能保存！"));
}

// A duty post is an entry of the data dictionary of type 040.
RecordTie post(const char *id, const char *table)
{
    return RecordTie::under(named(id), 1601, QStringLiteral("tb_gy_xtzdwh"), QStringLiteral("fds_zdbm"), named(table), QStringLiteral("fds_zdbm"),
                            QStringLiteral("该岗位已被其他操作员删除（或修改），不能保存！"))
        .ofKind(QStringLiteral("fds_bm = '040'"), {{QStringLiteral("fds_bm"), QStringLiteral("040")}});
}

// Only the rota's lines keep a shift from its delete; a patrol, handover or roster row names one
// still there when it is written.
RecordTie shift(const char *id, const char *table)
{
    RecordTie t = RecordTie::under(named(id), 1601, QStringLiteral("tb_ba_bcwhb"), QStringLiteral("fds_bcbm"), named(table),
                                   QStringLiteral("fds_bcbm"), QStringLiteral("该班次已被其他操作员删除（或修改），不能保存！"));
    t.softDeleted = false;
    return t;
}

const bool declared = declareTies(QStringLiteral("tasklib"),
                                  {carPark("car_entry_park", "tb_cl_crdjb"), carPark("car_space_park", "tb_cl_gdcwb"),
                                   carPark("car_card_park", "tb_cl_ykblb"), rotaShift(),
                                   equipment("equipment_parameter", "tb_sb_sbjscsb"), equipment("equipment_accessory", "tb_sb_sbfjb"),
                                   equipment("equipment_drawing", "tb_sb_sbtzb"), equipment("equipment_plan", "tb_sb_sbbyjhb"),
                                   equipment("equipment_maintenance", "tb_sb_sbbyjlb"), equipment("equipment_check", "tb_sb_sbbyjcb"),
                                   equipment("equipment_running", "tb_sb_sbyxsjb"), equipment("equipment_reading", "tb_sb_sbyxcsb"),
                                   equipment("equipment_fault", "tb_sb_sbgzsjb"), equipment("equipment_repair", "tb_sb_sbwxb"),
                                   equipment("equipment_patrol", "tb_sb_sbxcjlb"), equipmentEntry(),
                                   department("plan_department", "tb_sb_sbbyjhb"), department("check_department", "tb_sb_sbbyjcb"),
                                   department("guard_department", "tb_bg_ygdab"),
                                   guard("inspection_guard", "tb_ba_gzjcb"), guard("training_guard", "tb_ba_xlkhb"),
                                   post("shift_post", "tb_ba_bcwhb"), post("rota_post", "tb_ba_bapbb"),
                                   post("inspection_post", "tb_ba_gzjcb"), post("patrol_post", "tb_ba_baxlb"),
                                   post("handover_post", "tb_ba_jjbjlb"),
                                   shift("patrol_shift", "tb_ba_baxlb"), shift("handover_shift", "tb_ba_jjbjlb"),
                                   shift("roster_shift", "tb_ba_pbjgb")});

// Found by the sweep of the schema (a column carrying another table's key) and not tied: the
// operator stamps, the codes that name no other record, and the columns a writer by its rule
// fills with a code whose record may be gone.
const bool swept = declareUntied({
        operatorStamp(QStringLiteral("tb_ba_bapbb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_ba_baxlb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_ba_bcwhb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_ba_gzjcb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_ba_jjbjlb.fds_czybm")),
        {QStringLiteral("tb_ba_jjbjlb.fds_ygbm"),
         QStringLiteral("names no other record: the guard on duty kept by name (char(20), the guard file's fds_ygxm), as every security table keeps its guards")},
        operatorStamp(QStringLiteral("tb_ba_lfdjb.fds_czybm")),
        {QStringLiteral("tb_ba_lfdjb.fds_fcbm"),
         QStringLiteral("the visit's room is chosen among every room of the table, deleted ones included (ddw_fjh, reclib/movein/ddw_fjh.dw:13), as the register's rule has it: a visit is kept as it was entered")},
        {QStringLiteral("tb_ba_lfdjb.fds_khbm"),
         QStringLiteral("the person visited is picked from every customer (the customer picker opened with \"all\", security/w_gz_bawh_records.cpp:523) and names a customer file (tb_zl_khdab), kept as the visit was entered")},
        {QStringLiteral("tb_ba_lfdjb.fds_xmbm"),
         QStringLiteral("the visit's project follows its room, any room of the table (security/w_gz_bawh_records.cpp:513), deleted ones included")},
        operatorStamp(QStringLiteral("tb_ba_pbjgb.fds_czybm")),
        {QStringLiteral("tb_ba_pbjgb.fds_pbbm"),
         QStringLiteral("a roster row entered by hand carries the business point followed by \"001\", no rota line (security/w_gz_bawh_roster.cpp:37); the generated rows are replaced under the rota lines' lock and go with their rota")},
        {QStringLiteral("tb_ba_pbjgb.fds_zdbm"),
         QStringLiteral("the generator copies the post of the rota's first line onto every roster row (security/w_gz_bawh_rotas.cpp:400,450), a post perhaps deleted since the rota was saved: the dictionary's delete does not ask for the rotas")},
        operatorStamp(QStringLiteral("tb_ba_xlkhb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_ba_zaajb.fds_czybm")),
        {QStringLiteral("tb_ba_zaajb.fds_djbh"),
         QStringLiteral("names no other record: the case's register number, typed by the operator")},
        operatorStamp(QStringLiteral("tb_ba_zdsjjlb.fds_czybm")),
        {QStringLiteral("tb_ba_zdsjjlb.fds_djbh"),
         QStringLiteral("names no other record: the event's register number, typed by the operator")},
        operatorStamp(QStringLiteral("tb_bg_ygdab.fds_czybm")),
        operatorStamp(QStringLiteral("tb_sb_sbbyjcb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_sb_sbbyjhb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_sb_sbbyjlb.fds_czybm")),
        {QStringLiteral("tb_sb_sbbyjlb.fds_jhbm"),
         QStringLiteral("names a maintenance plan of the piece (tb_sb_sbbyjhb.fds_bybm), no row of tb_zx_fcdzx; a plan is deleted without regard to the records that carried it out, which keep its code (the rule of the record tables; equipment/w_gz_sbwh.cpp:790)")},
        operatorStamp(QStringLiteral("tb_sb_sbdab.fds_czybm")),
        {QStringLiteral("tb_sb_sbdab.fds_zcbm"),
         QStringLiteral("names no other record: the asset number typed into the equipment file (char(6), unique among the equipment of the business point, equipment/w_sb_sbdawh.cpp:19), no asset card's code")},
        operatorStamp(QStringLiteral("tb_sb_sbfjb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_sb_sbgzsjb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_sb_sbjscsb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_sb_sbtzb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_sb_sbwxb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_sb_sbxcjlb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_sb_sbyxcsb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_sb_sbyxsjb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_sb_sbzdb.fds_czybm")),
});

// A code compares alike on both sides of every tie from here on, a trailing blank left out.
const bool trimmed = trimTiesFrom(QStringLiteral("tasklib"), 1602);
// Every dependant read by its trimmed code, as the statements that delete, count or join it compare it.
const bool dependantsIndexed = indexDependantsFrom(QStringLiteral("tasklib"), 1630);

} // namespace

} // namespace vq
