-- Repair orders as the repair side keeps them: the customer, the work-order number and the vehicle
-- of each. The requisition query shows them beside the documents that name the order; nothing
-- here writes them.
create table tb_wx_wxdjb (
    fds_djbm char(50) not null primary key,
    fds_khbm char(10),
    fds_gdbh varchar(30),
    fds_clbm char(10)
)
