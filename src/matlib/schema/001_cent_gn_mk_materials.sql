-- The materials sheet's rights under the 物料管理 module; its menu item 材料管理 carries that module.
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('06_07_01', '修改数据', '06_07');
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('06_07_02', '数据存盘', '06_07');
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('06_07_03', '增加记录', '06_07');
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('06_07_04', '拷加记录', '06_07');
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('06_07_05', '删除记录', '06_07');
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('06_07_06', '数据打印', '06_07');
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('06_07_07', '统计报表', '06_07')
