-- Payer accounts with their customer and the rooms the customer is tied to: one row per account and
-- room. A customer is tied to a room by a registration or a lease; the account is a current payer of
-- the room (fdb_lskh 0) while one of those ties is live, a former payer (1) once all are history. An
-- account whose customer was never tied to a room is listed once, without a room, as former.
-- fds_rzlx is the kind of the live tie ("0" owner, "1" tenant, "2" member), else of any.
create view v_zl_khzhb as
select z.fds_zhbm, z.fds_khbm, k.fds_khmc, t.fds_fcbm, k.fds_zjm, z.fdb_scbs,
       coalesce(t.fdb_lskh, 1) as fdb_lskh,
       coalesce(t.live_rzlx, t.any_rzlx) as fds_rzlx,
       k.fds_khxb, k.fds_lxdh
from tb_zl_khzhb z
left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm
left join (
    select u.fds_khbm, u.fds_fcbm, min(u.fdb_scbs) as fdb_lskh,
           min(case when u.fdb_scbs = 0 then u.fds_rzlx end) as live_rzlx, min(u.fds_rzlx) as any_rzlx
    from (
        select r.fds_khbm, r.fds_fcbm, r.fdb_scbs, r.fds_rzlx from tb_zl_rzdjb r
        union all
        select l.fds_khbm, l.fds_fcbm, l.fdb_scbs, '1' from tb_zl_zljlb l
    ) u
    where u.fds_fcbm is not null
    group by u.fds_khbm, u.fds_fcbm
) t on t.fds_khbm = z.fds_khbm
