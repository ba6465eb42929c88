// The conversions of the register: projects, developers, property types, buildings and rooms.
#include "syslib/salesimport/import_rows.h"
#include "syslib/salesimport/w_sltowy_interface.h"

#include "fun/globals.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"

namespace vq {

using namespace salesimport;

namespace {

const QString kProjects = QStringLiteral(
    "select fds_xmbm, fds_xmdm, fds_xmmc, fds_ssqy, fds_xmdz, fdn_zdmj, fdn_hsmj, fdn_cwsl, fds_kfsbm, fdn_zzyfmj, "
    "fdn_bgyfmj, fdn_syyfmj, fdn_qtyfmj, fds_sssj, fds_czybm, fds_ywdbm from tb_zl_xmb where fdb_scbs = 0 order by fds_sssj");

const QString kDevelopers = QStringLiteral(
    "select fds_kfsbm, fds_kfsmc, fds_zjm, fds_yzbm, fds_szdz, fds_yyzz, fds_zzzs, fds_frdb, fds_frdh, fds_dlr, fds_dlrdh, "
    "fds_jgyh, fds_zhmc, fds_zhbm, fds_zzdj, fds_khyh, fds_sh, fds_czybm, fds_ywdbm, fds_frdbzw, fds_wtdlrzw, fds_dlrdz, "
    "fds_dlryb from tb_zl_kfsb where fdb_scbs = 0");

const QString kTypes = QStringLiteral("select fds_lxbm, fds_lxmc, fdb_fdgm, fdb_csbs, fds_czybm, fds_ywdbm from tb_zl_wylxb where fdb_scbs = 0");

const QString kBuildings = QStringLiteral(
    "select fds_xmbm, fds_dlbm, fds_dldm, fds_dlmc, fds_dldh, fds_dljg, fds_dlyt, fdn_dlcs, fdn_dscs, fdn_dxcs, fdn_zdmj, "
    "fdn_jzmj, fdn_zsmj, fdn_dxmj, fdn_symj, fdn_lhmj, fdn_fcts, fdn_cwsl, fdn_dtsl, fds_kfsbm, fds_sjdw, fds_sgdw, "
    "fds_gcjl, fds_cqz, fds_ghxkz, fds_kgxkz, fdb_tpbz, fdb_scbs, fds_czybm, fds_ywdbm, fds_dzh, fds_jdmj, fds_jdftxs, "
    "fds_gymj, fds_gymjftxs, fds_kgqdrq, fds_jgrqdrq, fds_jfqdrq from tb_zl_dlb where fdb_scbs = 0");

const QString kRooms = QStringLiteral(
    "select fds_fjh, fds_xmbm, fds_dlbm, fds_fcbm, fds_dyhm, fds_fchm, fds_fclc, fds_fcjg, fds_wylx, fds_fjjg, fds_fjcx, "
    "fds_fjwz, fds_qtys1, fds_qtys2, fds_qtys3, fds_qslx, fds_fczt, fds_ffzt, fds_ppss, fds_zxzk, fds_bz, fds_czybm, "
    "fds_ywdbm, "
    "(select h.fds_hxmc from tb_zl_hxb h where h.fds_hxbm = tb_zl_fczlb.fds_hxbm) as fds_hxmc, "
    "(select d.fds_sjmc from tb_gy_xtzdwh d where d.fds_zdbm = (select h.fds_txbm from tb_zl_hxb h "
    "where h.fds_hxbm = tb_zl_fczlb.fds_hxbm)) as fds_txmc "
    "from tb_zl_fczlb where fdb_scbs = 0");

// The highest serial of this business point's codes: the greatest last three characters, as text.
int highestSerial(const QString &table, const QString &column)
{
    // `table` and `column` are this file's own names.
    const QVariant v = sqlca().selectValue(QStringLiteral("select max(substr(%2, length(%2) - 2, 3)) from %1 where fds_ywdbm = ?")
                                               .arg(table, column),
                                           {gs_ywdbm});
    return v.isNull() ? 0 : text::trim(v.toString()).toInt();
}

bool hasRows(const QString &table, const QString &column)
{
    const QVariant v = sqlca().selectValue(QStringLiteral("select count(%2) from %1").arg(table, column));
    return v.toLongLong() > 0;
}

// A record of the kind imported by an earlier run: its stored pair, deleted ones included.
bool storedPair(const QString &oldCode, const QString &kind)
{
    QVariantList row;
    return sqlca().selectInto(QStringLiteral("select fds_sjmc from tb_gy_xtzdwh where fds_bm = ? and fds_sjmc = ? and fds_bz = ?"),
                              {QStringLiteral("037"), oldCode, kind}, row)
               == 0
        && !text::trim(row.value(0).toString()).isEmpty();
}

QString serialCode(int serial)
{
    return gs_ywdbm + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
}

// A project's code in this system: renumbered in this run, else by an earlier one, else as it was.
QString projectCode(const PairIndex &thisRun, const PairIndex &stored, const QString &old)
{
    QString now = thisRun.newCode(old, QStringLiteral("xm"));
    if (now.isNull())
        now = stored.newCode(old, QStringLiteral("xm"));
    return now.isNull() ? old : now;
}

// Projects and developers: renumbered when this system holds any, each with a pair of its kind.
struct SerialKind {
    const QString &query;
    const char *table;
    const char *key;
    const char *kind;
};

// The serial import both projects and developers run; -1 when a code outgrows its column
// (`tooMany`) or a value does not fit its column here (`refused`).
int serialImport(const SerialKind &k, dw::DataStore &source, dw::DataStore &target, bool renumber,
                 PairIndex &stored, PairIndex &thisRun, bool &tooMany, QString &refused)
{
    QStringList cols, types;
    w_sltowy_interface::wf_getzhzd(cols, target, types, source);
    const std::vector<Column> plan = columnPlan(cols, types, source, target);
    const QString key = QString::fromLatin1(k.key);
    const QString kind = QString::fromLatin1(k.kind);
    int serial = renumber ? highestSerial(QString::fromLatin1(k.table), key) : 0;
    const Stamp stamp(target);
    tooMany = false;
    for (int r = 1; r <= source.rowCount() && !tooMany; ++r) {
        const int row = copyRow(source, r, target, plan, [&](const Column &c, QString &value, int) {
            if (c.name != key)
                return true;
            const QString old = text::trim(value);
            if (storedPair(old, kind))
                return false;
            QString now = old;
            if (renumber) {
                if (++serial > 999) {
                    tooMany = true;
                    return false;
                }
                now = serialCode(serial);
                thisRun.add(old, now, kind);
            }
            stored.add(old, now, kind);
            value = now;
            return true;
        }, &refused);
        if (row < 0)
            return -1;
        if (row > 0)
            stamp(target, row);
    }
    return tooMany ? -1 : 1;
}

} // namespace

int w_sltowy_interface::sourceAndTarget(const QString &query, const QString &table, dw::DataStore &source, dw::DataStore &target)
{
    if (wf_create(query, source, *itrans_sl, true) == -1)
        return -1;
    if (readAll(source, table) == -1)
        return -1;
    return wf_create(query, target, sqlca());
}

int w_sltowy_interface::wf_xm()
{
    dw::DataStore source, target;
    if (sourceAndTarget(kProjects, QStringLiteral("tb_zl_xmb"), source, target) == -1)
        return -1;
    ib_changed = hasRows(QStringLiteral("tb_zl_xmb"), QStringLiteral("fds_xmbm"));
    PairIndex stored(*dw_1->dataStore(), "fds_sjmc", "fds_zjm", "fds_bz");
    PairIndex thisRun(*dw_2->dataStore(), "fds_xmbm", "fds_curbm", "fds_lx");
    bool overflow = false;
    QString refused;
    if (serialImport({kProjects, "tb_zl_xmb", "fds_xmbm", "xm"}, source, target, ib_changed, stored, thisRun, overflow, refused) == -1 && !overflow)
        return refuseValue(QStringLiteral("tb_zl_xmb"), refused);
    if (overflow)
        return tooMany();
    // Parents renumbered in this run take their new codes.
    for (int r = 1; r <= target.rowCount(); ++r) {
        const QString parent = thisRun.newCode(text::trim(target.getItemString(r, QStringLiteral("fds_sssj"))), QStringLiteral("xm"));
        if (!parent.isNull())
            target.setItem(r, QStringLiteral("fds_sssj"), parent);
    }
    fillPage(dw_3, target);
    return 1;
}

int w_sltowy_interface::wf_kfs()
{
    dw::DataStore source, target;
    if (sourceAndTarget(kDevelopers, QStringLiteral("tb_zl_kfsb"), source, target) == -1)
        return -1;
    const bool renumber = hasRows(QStringLiteral("tb_zl_kfsb"), QStringLiteral("fds_kfsbm"));
    PairIndex stored(*dw_1->dataStore(), "fds_sjmc", "fds_zjm", "fds_bz");
    PairIndex thisRun(*dw_2->dataStore(), "fds_xmbm", "fds_curbm", "fds_lx");
    bool overflow = false;
    QString refused;
    if (serialImport({kDevelopers, "tb_zl_kfsb", "fds_kfsbm", "kfs"}, source, target, renumber, stored, thisRun, overflow, refused) == -1 && !overflow)
        return refuseValue(QStringLiteral("tb_zl_kfsb"), refused);
    if (overflow)
        return tooMany();
    // The projects of this run name their developers' new codes.
    dw::DataStore *projects = dw_3->dataStore();
    for (int r = 1; r <= projects->rowCount(); ++r) {
        const QString now = thisRun.newCode(text::trim(projects->getItemString(r, QStringLiteral("fds_kfsbm"))), QStringLiteral("kfs"));
        if (!now.isNull())
            projects->setItem(r, QStringLiteral("fds_kfsbm"), now);
    }
    fillPage(dw_6, target);
    return 1;
}

int w_sltowy_interface::wf_wylx()
{
    dw::DataStore source;
    if (wf_create(kTypes, source, *itrans_sl) == -1)
        return -1;
    if (readAll(source, QStringLiteral("tb_zl_wylxb")) == -1)
        return -1;
    dw::DataStore *types = dw_8->dataStore();
    dw_8->setTransObject(&sqlca());
    if (readAll(*types, QStringLiteral("tb_zl_wylxb")) == -1)
        return -1;
    m_revivals.clear();
    const Stamp stamp(*types);
    QSet<QString> codes;
    for (int r = 1; r <= types->rowCount(); ++r)
        codes.insert(text::trim(types->getItemString(r, QStringLiteral("fds_lxbm"))));
    for (int r = 1; r <= source.rowCount(); ++r) {
        const QString code = gs_ywdbm + lastChars(text::trim(source.getItemString(r, QStringLiteral("fds_lxbm"))), 3);
        if (codes.contains(code))
            continue;
        codes.insert(code);
        const QString name = source.getItemString(r, QStringLiteral("fds_lxmc"));
        const QVariant fdgm = source.getItem(r, QStringLiteral("fdb_fdgm"));
        // A type deleted here comes back under its code instead of a second row the key refuses.
        QVariantList held;
        if (sqlca().selectInto(QStringLiteral("select fdb_scbs from tb_zl_wylxb where fds_lxbm = ?"), {code}, held) == 0) {
            m_revivals.push_back({code, name, fdgm});
            continue;
        }
        const int row = types->insertRow(0);
        types->setItem(row, QStringLiteral("fds_lxbm"), code);
        types->setItem(row, QStringLiteral("fds_lxmc"), name);
        types->setItem(row, QStringLiteral("fdb_fdgm"), fdgm);
        types->setItem(row, QStringLiteral("fdb_scbs"), 0);
        stamp(*types, row);
    }
    return 1;
}

int w_sltowy_interface::wf_dl()
{
    dw::DataStore source, target;
    if (sourceAndTarget(kBuildings, QStringLiteral("tb_zl_dlb"), source, target) == -1)
        return -1;
    QStringList cols, types;
    wf_getzhzd(cols, target, types, source);
    const std::vector<Column> plan = columnPlan(cols, types, source, target);
    PairIndex stored(*dw_1->dataStore(), "fds_sjmc", "fds_zjm", "fds_bz");
    PairIndex thisRun(*dw_2->dataStore(), "fds_xmbm", "fds_curbm", "fds_lx");
    const QString dl = QStringLiteral("dl");
    const Stamp stamp(target);
    QString refused;
    for (int r = 1; r <= source.rowCount(); ++r) {
        const int row = copyRow(source, r, target, plan, [&](const Column &c, QString &value, int out) {
            if (c.name == u"fds_xmbm" && ib_changed) {
                value = projectCode(thisRun, stored, text::trim(value));
            } else if (c.name == u"fds_dlbm") {
                const QString old = text::trim(value);
                if (ib_changed) {
                    if (stored.find(old, dl) > 0)
                        return false;
                    value = text::trim(target.getItemString(out, QStringLiteral("fds_xmbm"))) + lastChars(old, 3);
                    stored.add(old, value, dl);
                } else if (stored.find(old, dl) == 0) {
                    // A first import records its buildings too, so that a later run skips them and their rooms.
                    stored.add(old, old, dl);
                }
            }
            return true;
        }, &refused);
        if (row < 0)
            return refuseValue(QStringLiteral("tb_zl_dlb"), refused);
        if (row > 0)
            stamp(target, row);
    }
    fillPage(dw_4, target);
    return 1;
}

int w_sltowy_interface::wf_fc()
{
    dw::DataStore source;
    if (wf_create(kRooms, source, *itrans_sl, true) == -1)
        return -1;
    if (readAll(source, QStringLiteral("tb_zl_fczlb")) == -1)
        return -1;
    // The rooms go straight onto their page: the page's layout is the target's.
    dw_5->setTransObject(&sqlca());
    dw_5->reset();
    dw::DataStore &target = *dw_5->dataStore();
    QStringList cols, types;
    wf_getzhzd(cols, target, types, source);
    const std::vector<Column> plan = columnPlan(cols, types, source, target);
    PairIndex stored(*dw_1->dataStore(), "fds_sjmc", "fds_zjm", "fds_bz");
    PairIndex thisRun(*dw_2->dataStore(), "fds_xmbm", "fds_curbm", "fds_lx");
    // The room's columns the conversion reads and writes, looked up once for all rooms.
    const int wylxColumn = target.columnNumber(QStringLiteral("fds_wylx"));
    const int xmbmColumn = target.columnNumber(QStringLiteral("fds_xmbm"));
    const int dlbmColumn = target.columnNumber(QStringLiteral("fds_dlbm"));
    const int fcbmColumn = target.columnNumber(QStringLiteral("fds_fcbm"));
    int areaColumns[5] = {};
    {
        const char *areas[] = {"fdn_jzmj", "fdn_tnmj", "fdn_gtmj", "fdn_gtxs", "fdn_symj"};
        for (int i = 0; i < 5; ++i)
            areaColumns[i] = target.columnNumber(QString::fromLatin1(areas[i]));
    }
    // A house type's areas as its rooms' columns hold them, converted once per type; the first value
    // that does not convert is kept with its column, so that a room taking the type stops the run.
    struct Areas {
        QVariantList values;
        int bad = -1;
        QString badText;
    };
    auto asStored = [&](const QVariantList &raw) {
        Areas out;
        for (int i = 0; i < 5; ++i) {
            bool ok = false;
            const QVariant v = dw::DataStore::convert(raw.value(i), target.columnType(areaColumns[i]), &ok);
            out.values << (ok ? v : QVariant());
            if (!ok && out.bad < 0) {
                out.bad = i;
                out.badText = raw.value(i).toString();
            }
        }
        return out;
    };
    const Stamp stamp(target);
    // The rooms' house types and the house types' areas, read once for the run: the sales database
    // is only read, so a lookup per room would find the same.
    QHash<QString, QString> houseTypes;
    {
        auto c = itrans_sl->open(QStringLiteral("select fds_fcbm, fds_hxbm from tb_zl_fczlb"));
        int got = c ? c->fetch() : -1;
        for (; got == 0; got = c->fetch()) {
            const QString room = text::trim(c->value(0).toString());
            if (!houseTypes.contains(room))
                houseTypes.insert(room, text::trim(c->value(1).toString()));
        }
        if (got != 100)
            return refuseRead(QStringLiteral("tb_zl_fczlb"), itrans_sl->SQLErrText);
    }
    const char *const typeColumns[] = {"fdn_xsmj", "fdn_tnmj", "fdn_gtmj", "fdn_gtxs", "fdn_symj"};
    QHash<QString, Areas> typeAreas;
    {
        auto c = itrans_sl->open(QStringLiteral("select fds_hxbm, fdn_xsmj, fdn_tnmj, fdn_gtmj, fdn_gtxs, fdn_symj from tb_zl_hxb"));
        int got = c ? c->fetch() : -1;
        for (; got == 0; got = c->fetch()) {
            const QString type = text::trim(c->value(0).toString());
            if (!typeAreas.contains(type))
                typeAreas.insert(type, asStored({c->value(1), c->value(2), c->value(3), c->value(4), c->value(5)}));
        }
        if (got != 100)
            return refuseRead(QStringLiteral("tb_zl_hxb"), itrans_sl->SQLErrText);
    }
    const Areas none = asStored({0, 0, 0, 0, 0});
    const Areas *unfit = nullptr;
    QString unfitType;
    QString refused;
    for (int r = 1; r <= source.rowCount(); ++r) {
        shake(r);
        const int row = copyRow(source, r, target, plan, [&](const Column &c, QString &value, int out) {
            if (c.target == wylxColumn) {
                value = gs_ywdbm + lastChars(text::trim(value), 3);
            } else if (c.target == xmbmColumn && ib_changed) {
                value = projectCode(thisRun, stored, text::trim(value));
            } else if (c.target == dlbmColumn && ib_changed) {
                // Only rooms of buildings this run converted: the others came with their buildings before.
                const QString old = text::trim(value);
                const int pair = stored.find(old, QStringLiteral("dl"));
                if (pair == 0 || !stored.isNew(pair))
                    return false;
                value = text::trim(target.getItemString(out, xmbmColumn)) + lastChars(old, 3);
            } else if (c.target == fcbmColumn) {
                const QString old = text::trim(value);
                const QString type = houseTypes.value(old);
                const auto known = type.isEmpty() ? typeAreas.constEnd() : typeAreas.constFind(type);
                const Areas &area = known == typeAreas.constEnd() ? none : *known;
                if (area.bad >= 0) {
                    unfit = &area;
                    unfitType = type;
                    return false;
                }
                for (int i = 0; i < 5; ++i)
                    target.setItem(out, areaColumns[i], area.values[i]);
                value = text::trim(target.getItemString(out, dlbmColumn)) + lastChars(old, 3);
            }
            return true;
        }, &refused);
        if (unfit)
            return refuseValue(QStringLiteral("tb_zl_hxb"), QStringLiteral("中户型“%1”的“%2”的值“%3”不是有效的数值")
                                                                 .arg(unfitType, QString::fromLatin1(typeColumns[unfit->bad]), unfit->badText));
        if (row < 0)
            return refuseValue(QStringLiteral("tb_zl_fczlb"), refused);
        if (row > 0)
            stamp(target, row);
    }
    target.acceptText();
    return 1;
}

} // namespace vq
