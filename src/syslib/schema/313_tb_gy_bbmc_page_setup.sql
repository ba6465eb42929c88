-- The stored page layout of a report: orientation (0 printer default, 1 landscape, 2 portrait) and
-- paper code (0 printer default), as the page set-up stores them.
alter table tb_gy_bbmc add column fdn_dyfx int default 0;
alter table tb_gy_bbmc add column fdn_dysz int default 0
