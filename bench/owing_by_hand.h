#pragma once
// The owing of each receivable written by hand over the base tables, for the plain sides of the
// benches whose windows and reports read the owing view. Two forms of the same rules:
// - kOwingByHand, for reports over many receivables: a statement's first common tables, "paid"
//   (the receipt lines of receipts not voided, reductions and transfers, by receivable) and
//   "owing" (each receivable with fds_ysbm, fds_fcbm, fds_zhbm, fds_ejfybm, fds_yf, fdn_ysje and
//   its paid amount). The statement goes on after them with ", ... select ...".
// - kPaidByHand, for a few receivables read by their keys: the paid amount of the receivable
//   `y` (tb_cw_ysmxb) as one expression, each sum looked up by the receivable's code; its parts
//   kReturnedByHand and kBookedByHand for a reader that takes the refund test once and chooses.
// Paid is those sums and what it takes up from prepayment, or the whole of a deposit every payment
// of which was refunded (kReturnedByHand).

namespace vq::bench {

// A deposit of `y` paid and every payment of it refunded (a refund matched within its receipt's
// business point).
#define VQ_RETURNED_BY_HAND                                                                                          \
    "substr(y.fds_ejfybm, 1, 6) = '001003'"                                                                         \
    " and exists (select 1 from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh"                        \
    "             where m.fds_ysbm = y.fds_ysbm and m.fdn_mxje > 0 and coalesce(z.fds_sjzt, '0') = '0')"            \
    " and not exists (select 1 from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh"                    \
    "                 where m.fds_ysbm = y.fds_ysbm and m.fdn_mxje > 0 and coalesce(z.fds_sjzt, '0') = '0'"         \
    "                   and not exists (select 1 from tb_cw_skzd b where b.fds_sjh = z.fds_sjh and b.fds_sjzt = '1'" \
    "                                   and coalesce(b.fds_ywdbm, z.fds_ywdbm, '') = coalesce(z.fds_ywdbm, b.fds_ywdbm, '')))"

// What `y` has left to pay once its receipt lines of receipts not voided and its reductions and
// transfers are counted.
#define VQ_LEFT_BY_HAND                                                                                                    \
    "(coalesce(y.fdn_ysje, 0)"                                                                                             \
    " - coalesce((select sum(m.fdn_mxje) from tb_cw_skmx m left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh"            \
    "             where m.fds_ysbm = y.fds_ysbm and coalesce(z.fds_sjzt, '0') <> '2'), 0)"                                 \
    " - coalesce((select sum(r.fdn_srje) from tb_cw_srjlb r where r.fds_ysbm = y.fds_ysbm and r.fds_srlx in ('减免', '帐户结转')), 0))"

// What `y` takes up from prepayment now: the live prepaid months of its room, account and item from
// its month through the month its first link names (before any refund moved it) that no receivable
// raised before it (entry time, then code) names too, never more than it has left to pay.
#define VQ_PREPAID_BY_HAND                                                                                     \
    "case when coalesce(y.fds_mxbm, '') = '' and coalesce(y.fds_yjmxbm, '') = '' then 0"                       \
    " else coalesce((select case when " VQ_LEFT_BY_HAND " <= 0 then 0"                                         \
    "                            when coalesce(sum(o.fdn_ysje), 0) < " VQ_LEFT_BY_HAND " then coalesce(sum(o.fdn_ysje), 0)" \
    "                            else " VQ_LEFT_BY_HAND " end"                                                  \
    "                from tb_cw_ysjlb l join tb_cw_ysjlb o"                                                      \
    "                  on o.fds_fcbm = l.fds_fcbm and o.fds_zhbm = l.fds_zhbm and o.fds_ejfybm = l.fds_ejfybm"    \
    "                where l.fds_mxbm = coalesce(nullif(trim(y.fds_yjmxbm), ''), y.fds_mxbm) and o.fdb_scbs = 0"  \
    "                  and l.fds_fcbm = y.fds_fcbm and l.fds_zhbm = y.fds_zhbm and l.fds_ejfybm = y.fds_ejfybm"    \
    "                  and o.fds_yjyf >= trim(y.fds_yf) and o.fds_yjyf <= l.fds_yjyf"                              \
    "                  and not exists (select 1 from tb_cw_ysmxb w join tb_cw_ysjlb k"                             \
    "                                    on k.fds_mxbm = coalesce(nullif(trim(w.fds_yjmxbm), ''), w.fds_mxbm)"     \
    "                                   and k.fds_fcbm = w.fds_fcbm and k.fds_zhbm = w.fds_zhbm and k.fds_ejfybm = w.fds_ejfybm" \
    "                                  where w.fds_fcbm = y.fds_fcbm and w.fds_zhbm = y.fds_zhbm and w.fds_ejfybm = y.fds_ejfybm" \
    "                                    and trim(w.fds_yf) <= o.fds_yjyf and k.fds_yjyf >= o.fds_yjyf"           \
    "                                    and (w.fdd_srsj < y.fdd_srsj or (w.fdd_srsj is null and y.fdd_srsj is not null)" \
    "                                         or (((w.fdd_srsj is null and y.fdd_srsj is null) or w.fdd_srsj = y.fdd_srsj)" \
    "                                             and w.fds_ysbm < y.fds_ysbm)))), 0) end"

inline const char kReturnedByHand[] = VQ_RETURNED_BY_HAND;

inline const char kOwingByHand[] =
    "with paid as ("
    " select fds_ysbm, sum(je) as je from ("
    "  select m.fds_ysbm, m.fdn_mxje as je from tb_cw_skmx m left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh"
    "  where coalesce(z.fds_sjzt, '0') <> '2'"
    "  union all"
    "  select r.fds_ysbm, r.fdn_srje from tb_cw_srjlb r where r.fds_srlx in ('减免', '帐户结转'))"
    " group by fds_ysbm),"
    " owing as ("
    " select y.fds_ysbm, y.fds_fcbm, y.fds_zhbm, y.fds_ejfybm, y.fds_yf, y.fdn_ysje,"
    "  case when " VQ_RETURNED_BY_HAND
    "       then coalesce(y.fdn_ysje, 0)"
    "       else coalesce(p.je, 0) + " VQ_PREPAID_BY_HAND
    "  end as paid"
    " from tb_cw_ysmxb y left join paid p on p.fds_ysbm = y.fds_ysbm)";

// What `y` has been paid when it is not a deposit refunded in full: its receipt lines of receipts
// not voided, its reductions and transfers, and its prepaid months.
#define VQ_BOOKED_BY_HAND                                                                                          \
    "coalesce((select sum(m.fdn_mxje) from tb_cw_skmx m left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh"         \
    "          where m.fds_ysbm = y.fds_ysbm and coalesce(z.fds_sjzt, '0') <> '2'), 0)"                              \
    " + coalesce((select sum(r.fdn_srje) from tb_cw_srjlb r where r.fds_ysbm = y.fds_ysbm and r.fds_srlx in ('减免', '帐户结转')), 0)" \
    " + " VQ_PREPAID_BY_HAND

inline const char kBookedByHand[] = VQ_BOOKED_BY_HAND;

// What `y` takes up from prepayment now (for the money a room still holds paid ahead).
inline const char kPrepaidByHand[] = VQ_PREPAID_BY_HAND;

inline const char kPaidByHand[] = "case when " VQ_RETURNED_BY_HAND " then coalesce(y.fdn_ysje, 0) else " VQ_BOOKED_BY_HAND " end";

#undef VQ_RETURNED_BY_HAND
#undef VQ_PREPAID_BY_HAND
#undef VQ_LEFT_BY_HAND
#undef VQ_BOOKED_BY_HAND

} // namespace vq::bench
