-- The sales module's contract templates: the one named like the sample chosen for the sales
-- contract template "03" carries fds_yzcs "1", every other "0".
create table tb_xs_htmb (
    fds_yzmc varchar(30),
    fds_yzcs varchar(1)
);
