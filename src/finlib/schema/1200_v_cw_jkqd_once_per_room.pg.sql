-- One notice per room and payer: the payer's name is read from the account itself, not from the
-- payer-account view, which has a row for each room of the account. The view as it stands (the
-- first start's, or the fee-item set-up's with its columns per item) keeps its columns; only that
-- join is replaced.
do 'declare
    def text;
begin
    if to_regclass(''v_cw_jkqd'') is null then
        return;
    end if;
    def := pg_get_viewdef(''v_cw_jkqd''::regclass);
    if position(''v_zl_khzhb e'' in def) = 0 then
        return;
    end if;
    def := replace(def, ''JOIN v_zl_khzhb e ON'', ''JOIN (tb_zl_khzhb z JOIN tb_zl_khdab e ON z.fds_khbm = e.fds_khbm) ON'');
    def := replace(def, ''e.fds_zhbm'', ''z.fds_zhbm'');
    drop view v_cw_jkqd;
    execute ''create view v_cw_jkqd as '' || def;
end'
