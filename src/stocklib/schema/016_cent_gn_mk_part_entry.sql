-- The part entry's two guarded buttons (the part number and the prices), offered under the
-- 物料管理 module that opens the catalogue, so that they can be granted.
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('08_07_01', '配件编号', '06_07');
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('08_07_02', '价格修改', '06_07')
