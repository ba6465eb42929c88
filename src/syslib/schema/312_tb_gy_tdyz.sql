-- The pages of the templates' sample sheets: one row per template, sample sheet and page, listed by
-- fdn_szym; each page names its display layout (fds_xsck) and its print layout (fds_sjck, one page's
-- alone), entries of the template library file, or held in fdt_tdyf when the template keeps its
-- layouts in the database. The first page is "第一页". Delivered rows carry fdb_csbs 1.
create table tb_gy_tdyz (
    fds_tdbm varchar(6) not null,
    fds_yzmc varchar(30) not null,
    fds_ys varchar(20) not null,
    fdn_szym int,
    fds_xsck varchar(40),
    fds_sjck varchar(40),
    fdb_yzlx varchar(1),
    fdt_tdyf blob,
    fdb_csbs int default 0,
    primary key (fds_tdbm, fds_yzmc, fds_ys)
);
create unique index tb_gy_tdyz_sjck on tb_gy_tdyz (fds_sjck);
-- The payment notice's layouts shipped in vqwy_td.pbl.
insert into tb_gy_tdyz (fds_tdbm, fds_yzmc, fds_ys, fdn_szym, fds_xsck, fds_sjck, fdb_yzlx, fdb_csbs) values ('04', '缴款通知单', '第一页', 1, 'd_cw_jktzd', 'd_cw_jktzd_td', '1', 1)
