-- "收费设置" takes the fourth place of 资料管理, after 客户资料; 房产大中修 moves to the fifth.
update cent_mk set mk_menu_num = 5 where mk_id = '01_05';
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('01_04', '收费设置', '01', 4, 4);
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('01_04_01', '修改数据', '01_04');
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('01_04_02', '数据存盘', '01_04');
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('01_04_03', '增加记录', '01_04');
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('01_04_05', '删除记录', '01_04');
