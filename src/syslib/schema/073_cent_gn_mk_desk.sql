-- The collection desk's receivables page and its edit mode take rights of their own.
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('02_07_01', '修改数据', '02_07');
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('02_07_08', '应收款', '02_07');
