-- One picture for each project and each building: an image file's bytes unchanged; null: none yet.
alter table tb_zl_xmb add column fdi_xmtz blob;
alter table tb_zl_dlb add column fdi_dltz blob
