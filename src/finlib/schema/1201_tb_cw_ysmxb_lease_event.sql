-- The lease payment event (tb_cz_fksjb) a rent receivable is billed under: the desk hands it on to
-- the receipt line, so the lease's events show what was collected on each.
alter table tb_cw_ysmxb add column fds_zlmxbm char(18)
