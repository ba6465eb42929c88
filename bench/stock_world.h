#pragma once
// What the stock benches fill first, inside their own transaction: the superuser, one part
// category, `warehouses` warehouses of business point 001 and `parts` parts with a number, a name
// and a mnemonic code each.

#include "bench_support.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"

#include <QTemporaryDir>

namespace vq::bench {

// The stock benches' session: a database of the whole schema in `dir`, the super user of business
// point 001 logged in, every live warehouse in use; its handle, or null.
inline sqlite3 *stockSession(const QTemporaryDir &dir)
{
    Transaction &t = sqlca();
    if (!schemaDatabase(t, dir.filePath(QStringLiteral("stock.db"))))
        return nullptr;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_czyxm = QStringLiteral("超级用户");
    gs_ts = QStringLiteral("信息提示");
    gs_sqck = QStringLiteral(" in (select fds_ckbm from tb_zl_ckb where fdb_scbs = 0)");
    return sqliteHandle(t);
}

inline QByteArray code(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')).toUtf8();
}

inline void stockWorld(sqlite3 *db, int warehouses, int parts)
{
    exec(db, "insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fdb_scbs, fdb_gzz) values ('00000000', 'GUEST', '超级用户', 0, 0)");
    exec(db, "insert into tb_zl_pzflb (fds_flbm, fds_fjbm, fds_flmc, fdb_scbs) values ('01', '001', '五金', 0)");
    sqlite3_stmt *c = prepare(db, "insert into tb_zl_ckb (fds_ckbm, fds_ckbh, fds_ckmc, fdb_scbs, fds_ywdbm) values (?, ?, ?, 0, '001')");
    for (int w = 1; w <= warehouses; ++w) {
        bindText(c, 1, "001" + code(w, 2));
        bindText(c, 2, "K" + code(w, 2));
        bindText(c, 3, "库" + code(w, 2));
        step(db, c);
    }
    sqlite3_stmt *p = prepare(db, "insert into tb_zl_wlml (fds_wlbm, fds_wlbh, fds_wlmc, fds_zjm, fds_wlgg, fds_flbm, fds_ckdw, "
                                  "fdb_scbs, fdb_tybs, fds_ywdbm) values (?, ?, ?, ?, '六角', '01', '个', 0, 0, '001')");
    for (int i = 1; i <= parts; ++i) {
        bindText(p, 1, code(i, 8));
        bindText(p, 2, code(i, 6));
        bindText(p, 3, "配件" + code(i, 6));
        bindText(p, 4, "PJ" + code(i, 6));
        step(db, p);
    }
    sqlite3_finalize(c);
    sqlite3_finalize(p);
}

} // namespace vq::bench
