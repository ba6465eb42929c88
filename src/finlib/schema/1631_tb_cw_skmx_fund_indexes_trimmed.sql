-- The funds' sums read a fee item's receipt lines with the item compared trimmed, as every
-- statement compares a tie's code: by the trimmed item, the receipt and the amount, so the index
-- alone answers them as tb_cw_skmx_ejfybm did.
create index tb_cw_skmx_ejfybm_trimmed on tb_cw_skmx (trim(fds_ejfybm), fds_sklsh, fdn_mxje);
