-- What a receipt's batches have gone back to the supplier: the return lines of one receipt and
-- material, read for every batch a requisition's confirm draws from.
create index tb_wl_rckmxb_returned on tb_wl_rckmxb (fds_rkbm, fds_clbh)
