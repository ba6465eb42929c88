// Planted for the ties sweep: a transaction object of a name no sweep was told, writing under a tie
// in a transaction of its own.
void w_planted_link::store(const QString &code)
{
    std::unique_ptr<Transaction> link = openLink();
    link->begin();
    link->execute(QStringLiteral("insert into tb_zl_dlb (fds_dlbm, fds_xmbm) values (?, ?)"), {code, code.left(6)});
    link->commit();
}
