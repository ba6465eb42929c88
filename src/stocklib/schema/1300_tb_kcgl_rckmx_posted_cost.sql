-- The cost an issue line was posted at, to the fen, written when its document is approved: a unit
-- cost of four places cannot always carry what the lots drawn were worth. Null on receipts and on
-- issues posted before the lines kept it.
alter table tb_kcgl_rckmx add column fdn_cbje numeric(18,2)
