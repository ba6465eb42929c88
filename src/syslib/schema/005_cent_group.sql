-- The permission groups: one row per group of the main menu. group_menuid is the group's place in
-- the frame menu's item list (the base menu's three drop-downs first); cbx only carries the rights
-- window's tick and is never written back. The rows come with the database.
create table cent_group (
    group_id varchar(9) not null primary key,
    group_name varchar(30),
    group_menuid int,
    cbx char(1) default 'F'
);
insert into cent_group (group_id, group_name, group_menuid) values ('01', '资料管理', 4);
insert into cent_group (group_id, group_name, group_menuid) values ('06', '日常工作', 5);
insert into cent_group (group_id, group_name, group_menuid) values ('02', '财务管理', 6);
insert into cent_group (group_id, group_name, group_menuid) values ('07', '行政办公', 7);
insert into cent_group (group_id, group_name, group_menuid) values ('09', '租赁管理', 8);
insert into cent_group (group_id, group_name, group_menuid) values ('03', '统计报表', 9);
insert into cent_group (group_id, group_name, group_menuid) values ('04', '基础数据管理', 10);
insert into cent_group (group_id, group_name, group_menuid) values ('05', '系统管理', 11)
