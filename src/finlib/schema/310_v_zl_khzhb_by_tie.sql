-- The payer-account view again, without grouping all ties first: a condition on the room (or the
-- account) now reaches the indexes of the registrations and leases, so one room's payers are read
-- without scanning every tie. Same columns and meaning: one row per account and room tied by a
-- registration or a lease (a registration's tie before a lease's); fdb_lskh 0 while a tie is live;
-- fds_rzlx the kind of the live ties, else of any ("1" for a lease); an account never tied to a
-- room once, without a room, as former.
create index tb_zl_rzdjb_kh_fc on tb_zl_rzdjb (fds_khbm, fds_fcbm, fdb_scbs);
create index tb_zl_zljlb_kh_fc on tb_zl_zljlb (fds_khbm, fds_fcbm, fdb_scbs);
drop view v_zl_khzhb;
create view v_zl_khzhb as
select z.fds_zhbm, z.fds_khbm, k.fds_khmc, u.fds_fcbm, k.fds_zjm, z.fdb_scbs,
       case when u.fds_fcbm is not null and (
                 exists (select 1 from tb_zl_rzdjb a where a.fds_khbm = u.fds_khbm and a.fds_fcbm = u.fds_fcbm and a.fdb_scbs = 0)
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
    select r.fds_khbm, r.fds_fcbm from tb_zl_rzdjb r
    where r.fds_fcbm is not null
      and not exists (select 1 from tb_zl_rzdjb o where o.fds_khbm = r.fds_khbm and o.fds_fcbm = r.fds_fcbm and o.fds_djbh < r.fds_djbh)
    union all
    select l.fds_khbm, l.fds_fcbm from tb_zl_zljlb l
    where l.fds_fcbm is not null
      and not exists (select 1 from tb_zl_rzdjb o where o.fds_khbm = l.fds_khbm and o.fds_fcbm = l.fds_fcbm)
      and not exists (select 1 from tb_zl_zljlb o where o.fds_khbm = l.fds_khbm and o.fds_fcbm = l.fds_fcbm and o.fds_zlbm < l.fds_zlbm)
    union all
    select n.fds_khbm, null from tb_zl_khzhb n
    where not exists (select 1 from tb_zl_rzdjb o where o.fds_khbm = n.fds_khbm and o.fds_fcbm is not null)
      and not exists (select 1 from tb_zl_zljlb o where o.fds_khbm = n.fds_khbm and o.fds_fcbm is not null)
) u
join tb_zl_khzhb z on z.fds_khbm = u.fds_khbm
left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm
