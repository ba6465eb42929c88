-- The cashier's hand-in "出纳扎帐" (module 02_08) opens from the collection desk, not from a main-menu
-- item, so it has no place in the menu; storing and printing a hand-in are its guarded operations.
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('02_08', '出纳扎帐', '02', null, null);
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('02_08_02', '数据存盘', '02_08');
insert into cent_gn_mk (gn_mk_id, gn_mk_name, mk_id) values ('02_08_06', '数据打印', '02_08');
