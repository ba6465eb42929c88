-- On PostgreSQL the payer-account view stays as the earlier migration made it: its planner reads a
-- room's registrations once for all the room's ties there, and a room's payers come sooner than
-- through the one pass over each account that the SQLite text takes.
drop view v_zl_khzhb;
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
    select z.fds_zhbm, z.fds_khbm, z.fdb_scbs, r.fds_fcbm, r.fdb_scbs as tie_scbs
    from tb_zl_rzdjb r
    join tb_zl_khzhb z on z.fds_khbm = r.fds_khbm
    where r.fds_fcbm is not null
      and not exists (select 1 from tb_zl_rzdjb o where o.fds_khbm = r.fds_khbm and o.fds_fcbm = r.fds_fcbm and o.fds_djbh < r.fds_djbh)
    union all
    select z.fds_zhbm, z.fds_khbm, z.fdb_scbs, l.fds_fcbm, l.fdb_scbs
    from tb_zl_zljlb l
    join tb_zl_khzhb z on z.fds_khbm = l.fds_khbm
    where l.fds_fcbm is not null
      and not exists (select 1 from tb_zl_rzdjb o where o.fds_khbm = l.fds_khbm and o.fds_fcbm = l.fds_fcbm)
      and not exists (select 1 from tb_zl_zljlb o where o.fds_khbm = l.fds_khbm and o.fds_fcbm = l.fds_fcbm and o.fds_zlbm < l.fds_zlbm)
    union all
    select z.fds_zhbm, z.fds_khbm, z.fdb_scbs, null, 1
    from tb_zl_khzhb z
    where not exists (select 1 from tb_zl_rzdjb o where o.fds_khbm = z.fds_khbm and o.fds_fcbm is not null)
      and not exists (select 1 from tb_zl_zljlb o where o.fds_khbm = z.fds_khbm and o.fds_fcbm is not null)
) u
left join tb_zl_khdab k on k.fds_khbm = u.fds_khbm
