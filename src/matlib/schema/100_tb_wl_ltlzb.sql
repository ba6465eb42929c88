-- Requisitions (L) and returns from use (T): one header table for both kinds. The key is the kind
-- letter, the business point code and five digits; the number (LL or TL, the month, three digits)
-- is the one the operator sees, and belongs to one document of its kind. A confirmed document
-- (fdb_sx 1) is final; fds_llbm and fds_lldh name, on a return, the requisition it comes back from.
create table tb_wl_ltlzb (
    fds_ltbm char(9) not null primary key,
    fds_ltfl char(1),
    fds_ltdh char(20),
    fdd_ltrq datetime,
    fds_jbr char(16),
    fds_pzr char(16),
    fds_ltlx char(4),
    fds_gzdh char(20),
    fds_khmc char(30),
    fds_fjh char(20),
    fds_lxdh char(20),
    fds_llr char(16),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8),
    fdb_sx int default 0,
    fds_llbm char(9),
    fds_lldh char(20)
);
create unique index tb_wl_ltlzb_number on tb_wl_ltlzb (fds_ltdh, fds_ltfl)
