-- The login log: one row per login and exit of an operator; fdnsno is the number the database
-- gives each row.
create table tb_gy_login (
    fdsczybh char(8),
    fdsczyxm char(8),
    fdshostname char(20),
    fdswin_no char(2),
    fdsapp_name char(56),
    fddenter datetime,
    fdddepart datetime,
    fdsusesys char(7),
    fdscheck char(1),
    fdnsno identity,
    fdsmemo char(30)
)
