-- The dictionary types: one row per coded pick list, grouped by kind for the type tree. The rows
-- are data delivered with the database; no form writes them.
create table tb_gy_xtzdb (
    fds_bm varchar(3) not null primary key,
    fds_mc varchar(30),
    fds_lx varchar(30)
);
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('001', '套型', '房产');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('002', '结构', '房产');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('003', '产地(查询)', '库存');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('004', '设施名称', '房产');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('005', '房间朝向', '房产');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('006', '入库类型', '库存');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('008', '文化程度', '客户');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('009', '单位性质', '客户');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('010', '所属行业', '客户');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('016', '证件名称', '客户');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('017', '籍贯', '客户');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('018', '职业', '客户');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('019', '政治面貌', '人事');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('020', '结算方式', '财务');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('021', '银行', '财务');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('022', '房间景观', '房产');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('023', '权属类型', '房产');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('035', '民族', '客户');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('037', '售楼导入', '售楼接口');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('038', '岗位', '人事');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('040', '保安岗位', '保安');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('041', '巡查项目', '保安');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('043', '增加方式', '固定资产');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('044', '资产类别', '固定资产');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('045', '折旧方法', '固定资产');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('046', '使用情况', '固定资产');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('047', '进货类别', '物料');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('048', '发票类型', '物料');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('054', '作业分类', '有偿服务');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('058', '总表类型', '抄表');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('059', '验收项目', '房产');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('060', '产地', '库存');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('061', '品牌', '库存');
insert into tb_gy_xtzdb (fds_bm, fds_mc, fds_lx) values ('062', '厂家', '库存')
