-- The functions a notice formula can call, as the formula editor's function list offers them: the
-- text put into the formula with its placeholder, the caption naming the arguments, and the
-- description the editor's help shows.
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs, fds_hssm) values ('f_xxzdx(数值)', '大写金额(数值)', 0, '大写金额(数值)：把数值写成人民币大写金额，如 f_xxzdx(123.45) 得到“壹佰贰拾叁元肆角伍分”。把“数值”换成金额字段或算式。');
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs, fds_hssm) values ('round(数值,位数)', '四舍五入(数值,位数)', 0, '四舍五入(数值,位数)：把数值四舍五入到指定的小数位数，如 round(12.345,2) 得到 12.35。把“数值,位数”换成字段或算式和位数。');
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs, fds_hssm) values ('truncate(数值,位数)', '截取(数值,位数)', 0, '截取(数值,位数)：把数值截到指定的小数位数，多余的位数舍去，如 truncate(12.349,2) 得到 12.34。把“数值,位数”换成字段或算式和位数。');
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs, fds_hssm) values ('abs(数值)', '绝对值(数值)', 0, '绝对值(数值)：数值的绝对值，如 abs(-5) 得到 5。把“数值”换成字段或算式。');
