-- The payer-account view once more, a customer's room listed by one of its ties: the live one if it
-- has one, so that a current payer needs no further look at the ties. An account is read with its
-- registrations in one pass (the rooms it is tied to, or none), where it was read by the ties and
-- then once more by itself for the accounts never tied; the rooms held by leases alone follow. The
-- ties of a customer and room are found in one index that also holds the kind, so fdb_lskh and
-- fds_rzlx read no tie's row. Same rows, columns and values as before.
create index tb_zl_rzdjb_kh_fc_tie on tb_zl_rzdjb (fds_khbm, fds_fcbm, fdb_scbs, fds_djbh, fds_rzlx);
create index tb_zl_zljlb_kh_fc_tie on tb_zl_zljlb (fds_khbm, fds_fcbm, fdb_scbs, fds_zlbm);
drop view v_zl_khzhb;
drop index tb_zl_rzdjb_kh_fc;
drop index tb_zl_zljlb_kh_fc;
create view v_zl_khzhb as
select u.fds_zhbm, u.fds_khbm, k.fds_khmc, u.fds_fcbm, k.fds_zjm, u.fdb_scbs,
       case when u.fds_fcbm is not null and (u.tie_scbs = 0
                 or exists (select 1 from tb_zl_rzdjb a where a.fds_khbm = u.fds_khbm and a.fds_fcbm = u.fds_fcbm and a.fdb_scbs = 0)
                 or exists (select 1 from tb_zl_zljlb b where b.fds_khbm = u.fds_khbm and b.fds_fcbm = u.fds_fcbm and b.fdb_scbs = 0))
            then 0 else 1 end as fdb_lskh,
       coalesce(
           (select min(x.kind) from (
                select a.fds_rzlx as kind from tb_zl_rzdjb a where a.fds_khbm = u.fds_khbm and a.fds_fcbm = u.fds_fcbm and a.fdb_scbs = 0
                union all
                select '1' from tb_zl_zljlb b where b.fds_khbm = u.fds_khbm and b.fds_fcbm = u.fds_fcbm and b.fdb_scbs = 0) x),
           (select min(x.kind) from (
                select a.fds_rzlx as kind from tb_zl_rzdjb a where a.fds_khbm = u.fds_khbm and a.fds_fcbm = u.fds_fcbm
                union all
                select '1' from tb_zl_zljlb b where b.fds_khbm = u.fds_khbm and b.fds_fcbm = u.fds_fcbm) x)) as fds_rzlx,
       k.fds_khxb, k.fds_lxdh
from (
    -- Each account with the rooms of its customer's registrations, one tie a room (the lowest
    -- deleted flag, then number); without a room when the customer holds no tie to a room at all.
    select z.fds_zhbm, z.fds_khbm, z.fdb_scbs, r.fds_fcbm as fds_fcbm, r.fdb_scbs as tie_scbs
    from tb_zl_khzhb z
    left join tb_zl_rzdjb r on r.fds_khbm = z.fds_khbm and r.fds_fcbm is not null
        and not exists (select 1 from tb_zl_rzdjb o where o.fds_khbm = r.fds_khbm and o.fds_fcbm = r.fds_fcbm
                        and (o.fdb_scbs < r.fdb_scbs or (o.fdb_scbs = r.fdb_scbs and o.fds_djbh < r.fds_djbh)))
    where r.fds_djbh is not null
       or not exists (select 1 from tb_zl_zljlb o where o.fds_khbm = z.fds_khbm and o.fds_fcbm is not null)
    union all
    -- The rooms the customer is tied to by leases alone, one lease a room.
    select z.fds_zhbm, z.fds_khbm, z.fdb_scbs, l.fds_fcbm, l.fdb_scbs
    from tb_zl_zljlb l
    join tb_zl_khzhb z on z.fds_khbm = l.fds_khbm
    where l.fds_fcbm is not null
      and not exists (select 1 from tb_zl_rzdjb o where o.fds_khbm = l.fds_khbm and o.fds_fcbm = l.fds_fcbm)
      and not exists (select 1 from tb_zl_zljlb o where o.fds_khbm = l.fds_khbm and o.fds_fcbm = l.fds_fcbm
                      and (o.fdb_scbs < l.fdb_scbs or (o.fdb_scbs = l.fdb_scbs and o.fds_zlbm < l.fds_zlbm)))
) u
left join tb_zl_khdab k on k.fds_khbm = u.fds_khbm
