-- Line amounts are exact products of a four-decimal price and a quantity: kept at four decimals.
alter table tb_kcgl_rckmx alter column fdn_je type numeric(18,4);
alter table tb_kcgl_rckmx alter column fdn_sfje type numeric(18,4)
