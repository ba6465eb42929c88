-- The modules: one row per main-menu item that opens a working window, with the item's place in
-- the frame menu (group_menu_num: the group's entry counted from 1, the base menu's three drop-downs
-- first; mk_menu_num: the item's place in the group, separators counted) by which the module bar
-- fires it. mk_power only carries the rights window's tick. The rows come with the database.
create table cent_mk (
    mk_id varchar(9) not null primary key,
    mk_name varchar(30),
    group_id varchar(9),
    group_menu_num int,
    mk_menu_num int,
    mk_power char(1) default 'F'
);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('01_01', '管理区资料', '01', 4, 1);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('01_02', '房产资料', '01', 4, 2);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('01_03', '客户资料', '01', 4, 3);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('01_05', '房产大中修', '01', 4, 4);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('06_01', '设备管理', '06', 5, 1);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('06_02', '保安管理', '06', 5, 2);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('06_07', '物料管理', '06', 5, 3);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('06_08', '有偿服务', '06', 5, 4);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('06_10', '二次装修', '06', 5, 5);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('06_12', '固定资产', '06', 5, 6);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('06_15', '报修管理', '06', 5, 7);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('02_01', '收费项目设置', '02', 6, 1);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('02_03', '票据领退管理', '02', 6, 2);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('02_04', '费用录入', '02', 6, 3);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('02_07', '财务收款', '02', 6, 4);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('02_09', '收据查询', '02', 6, 5);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('02_10', '欠款催收', '02', 6, 6);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('02_11', '月结处理', '02', 6, 7);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('02_12', '缴款通知单', '02', 6, 8);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('09_01', '租赁定价', '09', 8, 1);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('09_02', '租赁登记', '09', 8, 2);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('09_03', '租赁图文查询', '09', 8, 3);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('09_04', '租赁报表', '09', 8, 4);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('03_01', '房产资料报表', '03', 9, 1);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('03_02', '客户资料报表', '03', 9, 2);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('03_03', '财务报表', '03', 9, 3);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('03_04', '综合报表', '03', 9, 5);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('04_01', '系统字典维护', '04', 10, 1);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('04_02', '物业类型维护', '04', 10, 2);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('04_03', '机构部门维护', '04', 10, 3);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('04_04', '操作员维护', '04', 10, 4);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('04_05', '币种维护', '04', 10, 5);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('05_01', '系统参数', '05', 11, 1);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('05_02', '用户权限', '05', 11, 2);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('05_03', '系统初始化', '05', 11, 4);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('05_04', '数据备份', '05', 11, 5);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('05_05', '数据恢复', '05', 11, 6);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('05_06', '系统出错日志', '05', 11, 8);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('05_07', '系统登录日志', '05', 11, 9);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('05_09', '套打位置调整', '05', 11, 12);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('05_10', '售楼数据接口', '05', 11, 15);
insert into cent_mk (mk_id, mk_name, group_id, group_menu_num, mk_menu_num) values ('05_11', '数据传输', '05', 11, 16)
